// The save command: class moves with their history and file steps, the rent history,
// new and copied properties, the refusals before anything is written, and the
// failures that roll the whole save back; the kind dialog's warnings and question.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "CommandsFixture.h"
#include "core/config/cImageObject.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/os/AppEnv.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "property/commands/fEstKindChg.h"
#include "support/ForcedFailure.h"

namespace {

// A log entry is command, window and detail. The command is the save button's caption with its
// leading blanks; a copy logs ｺﾋﾟｰ作成 instead.
const QString kLogged = u"   登録|物件マスタ|物件No-501"_qs;

// Catches the picture file steps of a save through a hook and keeps them as text in steps, so a
// test can compare which files would be moved or copied without having any.
class SaveTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        fEstMastEx::setImageFileHook([this](const fEstMastEx::ImageFileStep& s) {
            // Depth 0 means that no transaction is open. File steps cannot be rolled back with the
            // database, so a step taken inside the transaction could leave pictures moved for a
            // save that failed.
            EXPECT_EQ(ldb::Engine::instance().defaultWorkspace().depth(), 0) << "files follow the commit";
            steps << (s.copy ? u"copy %1>%2"_qs.arg(s.number).arg(s.target)
                             : u"move %1 slot %2 %3>%4"_qs.arg(s.number).arg(s.slot).arg(s.oldClass).arg(s.newClass));
        });
    }
    void TearDown() override {
        // The hook captures this fixture and is set for the class, so it has to be emptied before
        // the fixture goes.
        fEstMastEx::setImageFileHook({});
        CommandsTest::TearDown();
    }
    // The shown property moved to another class through the class command.
    void chooseClass(fEstMastEx* w, int cls) {
        // Enough Yes answers for the questions the class change may ask. Those left over, the
        // boxes and the log are cleared afterwards, so the save that follows is judged by itself.
        answers = {MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes};
        combo(w, u"cobClass"_qs)->setListIndex(cls);
        answers.clear();
        clearBoxes();
        log.clear();
    }
    QStringList steps;
};

// A class change with the rows, rebuild records and file steps expected after the save.
struct ClassMove {
    const char* name;
    int from, to;
    bool togglePhoto; // the first photo's web flag switched before the save
    const char16_t* where; // T_取扱物件|T_不要物件 rows of 501 afterwards
    const char16_t* deleted; // rebuild records
    QStringList moves;
};

class SaveClassMove : public SaveTest, public ::testing::WithParamInterface<ClassMove> {};

// Follows one save through all its traces: the row's table, the rebuild record, the class history,
// the file steps, the log, and the window's own reference values.
TEST_P(SaveClassMove, MovesTheRowRecordsTheHistoryAndMovesFilesAfterTheCommit) {
    const ClassMove& c = GetParam();
    // Class 0 needs no preparation; another starting class has to be stored before the window
    // reads the property.
    if (c.from != 0)
        storeInClass(501, c.from);
    exec(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (501, 0, '鍵交換', 15000, '円')");
    fEstMastEx* w = openOn(501);
    chooseClass(w, c.to);
    // Flipped after the class was chosen and just before the save, so the stored and the shown
    // flags differ in exactly one slot.
    if (c.togglePhoto)
        w->PhotoFlags[0].publish = !w->PhotoFlags[0].publish;
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    // The second count also asks for the new class, so 0|1 says both that the row left the first
    // table and that it was stored with the right class in the other.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号=501"_qs) + u'|'
                  + one(u"SELECT COUNT(*) FROM T_不要物件 WHERE 物件番号=501 AND 物件分類=?"_qs, {c.to}),
              QString::fromUtf16(c.where));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 削除履歴マスタ"_qs), QString::fromUtf16(c.deleted));
    EXPECT_EQ(rows(u"SELECT 物件番号, 分類, 日付 FROM 物件分類変更履歴"_qs),
              QStringList{u"501|%1|2026/06/14"_qs.arg(c.to)});
    EXPECT_EQ(steps, c.moves);
    EXPECT_EQ(log, QStringList{kLogged});
    // The combo's tag holds the class as stored. It has to follow the save, or the next one would
    // take the same move for a new change.
    EXPECT_EQ(combo(w, u"cobClass"_qs)->tag(), QString::number(c.to));
    EXPECT_EQ(w->CheckModified(2), 0) << "the saved values are the new reference";
}

// From 0 to 2 one step with slot -1 is expected and one rebuild record. From 1 to 3 no record is
// written, and the flipped first photo gives a single step for slot 4, which is the image index of
// photo 0.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveClassMove,
    ::testing::Values(ClassMove{"NormalToLetLeavesTheTableWithItsFees", 0, 2, false, u"0|1", u"1",
                                {u"move 501 slot -1 0>2"_qs}},
                      ClassMove{"NegotiationToWithdrawnStaysAndMovesChangedSlots", 1, 3, true, u"0|1", u"0",
                                {u"move 501 slot 4 1>3"_qs}}),
    [](const auto& info) { return std::string(info.param.name); });

// A save killed right after its commit, before it moved the pictures of the new class:
// the next start moves them, so the stored class finds its files.
TEST_F(SaveTest, PictureMovesOfASaveKilledAfterItsCommitAreDoneAtTheNextStart) {
    fEstMastEx* w = openOn(501);
    chooseClass(w, 2);
    QList<PublishFlag> before, after;
    QList<qint32> memberBefore, memberAfter;
    // True gives the flags as stored, false those now shown. A picture's path depends on them as
    // well as on the class, so the source is built from the first set and the target from the
    // second.
    w->SlotFlags(true, before, memberBefore);
    w->SlotFlags(false, after, memberAfter);
    const QString from = AppEnv::nativePath(ImageObject().ImagePath(501, 5, 0, before[5], memberBefore[5]));
    const QString to = AppEnv::nativePath(ImageObject().ImagePath(501, 5, 2, after[5], memberAfter[5]));
    // If both paths were the same, the checks for a moved file below would prove nothing.
    ASSERT_NE(from, to);
    QDir().mkpath(QFileInfo(from).absolutePath());
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("picture");
    }
    // The picture was written directly to the folder, past ImageObject, so what it remembers about
    // folder contents must be dropped before the save looks for the file.
    ImageObject().forgetFolderEntries();
    // The save runs in a child process, which can die at its first file step while the test goes
    // on. The child leaves by _exit, which runs no destructors and no TearDown, so the database
    // and files it shares with the parent stay as the kill left them.
    const pid_t pid = ::fork();
    if (pid == 0) {
        fEstMastEx::setImageFileHook([](const fEstMastEx::ImageFileStep&) { ::_exit(0); });  // killed here
        w->BukkenTouroku();
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Exit code 0 comes only from the hook. If BukkenTouroku returned without reaching a file
    // step, the child ends with 1 and the test stops here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save reached its file steps";
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件 WHERE 物件番号=501 AND 物件分類=2"_qs), u"1"_qs);
    EXPECT_TRUE(QFile::exists(from)) << "nothing moved before the kill";
    // The pending move was written to this table along with the save. That row is all the next
    // start has to know what is still to be done.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM ファイル作業"_qs), u"1"_qs);

    // The next start.
    ldb::Database main;
    mShellKt::OpenMainDatabase(main);
    // Does the recorded move and reports it as one. Afterwards the file is at its new path with
    // the same content and the table is empty, so a further start would not repeat the work.
    EXPECT_EQ(FileJournal::finishAll(main, FileJournal::kMainTable).moved, 1);
    mShellKt::CloseObjects(main);
    EXPECT_FALSE(QFile::exists(from));
    QFile moved(to);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("picture"));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM ファイル作業"_qs), u"0"_qs);
}

TEST_F(SaveTest, TheFeeRowsLeaveWithTheRow) {
    exec(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (501, 0, '鍵交換', 15000, '円')");
    fEstMastEx* w = openOn(501);
    chooseClass(w, 2);
    ASSERT_TRUE(w->BukkenTouroku());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件諸費用 WHERE 物件番号=501"_qs), u"0"_qs);
}

// From 80,000 to 85,000 with Yes: the history gets both amounts, the entry in the sent list is
// flagged as changed, and the history button turns yellow.
TEST_F(SaveTest, ARentChangeIsRecordedOnYesAndLoggedAfterTheCommit) {
    exec(u"UPDATE T_取扱物件 SET 賃料=80000 WHERE 物件番号=501");
    exec(u"INSERT INTO 送信済みリスト (顧客番号, 物件番号, 賃料変更Flg) VALUES (9, 501, False)");
    fEstMastEx* w = openOn(501);
    clearBoxes();
    box(w, u"txtChinryo"_qs)->setText(u"85,000"_qs);
    answers = {MsgBox::vbYes};
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(boxes, QStringList{u"賃料が80,000円 から 85,000円 に変更されています。\r\n賃料変更履歴に登録しますか？"_qs});
    EXPECT_EQ(titles, QStringList{u"賃料変更通知"_qs});
    EXPECT_EQ(rows(u"SELECT 物件No, 属性, 単位, 金額, 金額変更前, HP掲載 FROM 価格履歴マスタ"_qs),
              QStringList{u"501|1|円|85000|80000|False"_qs});
    EXPECT_EQ(one(u"SELECT 賃料変更Flg FROM 送信済みリスト WHERE 物件番号=501"_qs), u"True"_qs);
    EXPECT_EQ(VbControl::backColor(w->ctl<QPushButton>(u"pbHistory"_qs)), 0x00FFFFu);
    // The order matters: the save itself is logged first, then the automatic history entry.
    EXPECT_EQ(log, (QStringList{kLogged, u"履歴自動更新|物件マスタ|物件No-501"_qs}));

    // a second save asks nothing: the saved rent is the new reference
    clearBoxes();
    log.clear();
    ASSERT_TRUE(w->BukkenTouroku());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(log, QStringList{kLogged});
}

// With no earlier rent there is nothing to compare, so no question is asked and no price row is
// written, yet the history line still goes to the log.
TEST_F(SaveTest, ARentFromNothingIsLoggedWithoutAQuestion) {
    fEstMastEx* w = openOn(501);
    clearBoxes();
    box(w, u"txtChinryo"_qs)->setText(u"50,000"_qs);
    ASSERT_TRUE(w->BukkenTouroku());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs), u"0"_qs);
    EXPECT_EQ(log, (QStringList{kLogged, u"履歴自動更新|物件マスタ|物件No-501"_qs}));
}

// Makes a write fail late in the save, once in the rent history and once in the image rows. The
// property row, the history and the log must then look as if the save had never begun, while the
// form keeps what the user typed.
TEST_F(SaveTest, AFailureInsideRollsEverythingBackAndKeepsTheInput) {
    struct Failure {
        const char16_t* table;
        const char* event;
    };
    // the rent history, the image rows' flags (a property with images keeps its code)
    for (const Failure& f : {Failure{u"価格履歴マスタ", "INSERT"}, Failure{u"画像マスタ", "UPDATE"}}) {
        SCOPED_TRACE(QString::fromUtf16(f.table).toStdString());
        // Each round sets the tables up afresh, so the second does not depend on what the first
        // left.
        exec(u"DELETE FROM 画像マスタ");
        // The image code is 29 characters, 00001 and 24 zeros. It is compared again after the
        // failure to show that the image part was rolled back as well.
        exec(u"UPDATE T_取扱物件 SET 賃料=80000, 画像有無コード=?, 画像公開方式=1 WHERE 物件番号=501",
             {u"00001"_qs + QString(24, u'0')});
        exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 2, 1, 1, 0)");
        // The condition 1 is true for each row, so the first write of this kind to the table
        // fails.
        failWritesWhen(db, QString::fromUtf16(f.table), f.event, u"1"_qs);
        fEstMastEx* w = openOn(501);
        clearBoxes();
        log.clear();
        box(w, u"txtChinryo"_qs)->setText(u"85,000"_qs);
        box(w, u"txtBukken"_qs)->setText(u"赤坂ハイツ"_qs);
        answers = {MsgBox::vbYes};
        EXPECT_FALSE(w->BukkenTouroku());
        // At least two boxes: the rent question, answered with Yes, and the error box, which has
        // to be the last.
        EXPECT_TRUE(boxes.size() >= 2 && boxes.last().startsWith(u"エラー番号："_qs)) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(one(u"SELECT 物件名, 賃料, 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs),
                  u"青山ハイツ|80000|00001"_qs + QString(24, u'0'));
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs), u"0"_qs);
        EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
        EXPECT_EQ(text(w, u"txtBukken"_qs), u"赤坂ハイツ"_qs);
        // The forced failures are database triggers. They stay until dropped and would make the
        // next round fail at the wrong table.
        for (int i = 1; i < 20; ++i) // the forced failure of this round ends with it
            sqlite3_exec(db.connection()->handle(), u"DROP TRIGGER IF EXISTS forced_failure_%1"_qs.arg(i).toUtf8().constData(),
                         nullptr, nullptr, nullptr);
        w->close();
        QCoreApplication::processEvents();
    }
}

// A save that fails inside its transaction shows its box once the transaction has rolled
// back (another PC's saves wait for nothing), and writes nothing.
TEST_F(SaveTest, TheBoxOfASaveThatFailsInsideFollowsTheRollback) {
    // A reason for the save to fail once it has started, put in place after the window has loaded
    // the property.
    struct Case {
        const char* name;
        std::function<void()> before;  // what another PC (or the file) did meanwhile
        QString box;                   // the start of the last box
    };
    const Case cases[] = {
        {"removed by another PC", [&] { exec(u"DELETE FROM T_取扱物件 WHERE 物件番号=501"); }, u"物件番号が違います！！"_qs},
        {"the row cannot be written", [&] { failWritesWhen(db, u"T_取扱物件"_qs, "UPDATE", u"NEW.物件番号=501"_qs); },
         u"エラー番号："_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fEstMastEx* w = openOn(501);
        clearBoxes();
        log.clear();
        box(w, u"txtBukken"_qs)->setText(u"赤坂ハイツ"_qs);
        // Runs after the typing and right before the save, so the window still holds a row that
        // has meanwhile been removed or become unwritable.
        c.before();
        EXPECT_FALSE(w->BukkenTouroku());
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes.last().startsWith(c.box)) << boxes.join(u'\n').toStdString();
        // Searched by the new name and not by number, so a row written under another number would
        // be found too.
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件名='赤坂ハイツ'"_qs), u"0"_qs);
        EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
        // The forced failure goes before the property is put back. The delete below covers the
        // round in which the row survived, so that adding 501 again does not meet a duplicate.
        clearForcedFailures(db);
        w->close();
        QCoreApplication::processEvents();
        exec(u"DELETE FROM T_取扱物件 WHERE 物件番号=501");
        addFullProperty(501, u"T_取扱物件"_qs);
    }
}

// Two refusals, each with exactly one box. The missing right is logged even though nothing is
// saved, and the unchanged 編集日 proves that neither attempt touched the row.
TEST_F(SaveTest, RefusalsComeBeforeTheInputCheckAndWriteNothing) {
    fEstMastEx* w = openOn(501);
    clearBoxes();
    store.level = 3;
    EXPECT_FALSE(w->BukkenTouroku());
    EXPECT_EQ(boxes, QStringList{u"登録する権限がありません。"_qs});
    EXPECT_EQ(log, QStringList{u"   登録|物件マスタ|権限なし"_qs});
    store.level = 1;
    clearBoxes();
    // Two faults at once: no number and an impossible date. Only the box for the number may come,
    // which shows that this check stops the save before the input check sees the date.
    box(w, u"txtBukkenNo"_qs)->setText(QString());
    box(w, u"txtKDate(0)"_qs)->setText(u"99/99/99"_qs);
    EXPECT_FALSE(w->BukkenTouroku());
    EXPECT_EQ(boxes, QStringList{u"物件番号が未設定です！！"_qs});
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/01 09:00:00"_qs);
}

// The counter stands at 120: the save takes that number and leaves 121 for the next. A new
// property has no earlier files, so no file step is expected.
TEST_F(SaveTest, ANewPropertyTakesTheCounterAndToday) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->SetModeNew();
    ASSERT_EQ(w->RegisterState, 1);
    box(w, u"txtBukken"_qs)->setText(u"新築コーポ"_qs);
    clearBoxes();
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    // stored under 120; the window is ready for the next new property
    EXPECT_EQ(w->LastSavedBukkenNo, 120);
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_EQ(text(w, u"txtBukkenNo"_qs), QString());
    EXPECT_EQ(one(u"SELECT 物件番号 FROM 共通定義マスタ"_qs), u"121"_qs);
    EXPECT_EQ(one(u"SELECT 物件名, 登録日 FROM T_取扱物件 WHERE 物件番号=120"_qs), u"新築コーポ|26/06/14"_qs);
    EXPECT_EQ(rows(u"SELECT 物件番号, 分類 FROM 物件分類変更履歴"_qs), QStringList{u"120|0"_qs});
    EXPECT_EQ(log, QStringList{u"   登録|物件マスタ|物件No-120"_qs});
    EXPECT_TRUE(steps.isEmpty());
}

// The first try fails while writing row 120, the second succeeds. The retry must again copy from
// 501, so the number field has to show the source after the failure and not the number that was
// handed out.
TEST_F(SaveTest, ACopyTakesTheSourcesImagesAndMapAndARetryCopiesTheSameSource) {
    exec(u"UPDATE T_取扱物件 SET 画像有無コード=?, 画像公開方式=2 WHERE 物件番号=501", {u"01001"_qs + QString(24, u'0')});
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (501, 2, 1, 1, 1, '外観')");
    exec(u"INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 名称, コメント, 緯度, 経度, GoogleMap公開, 会員公開) "
         u"VALUES (501, 3, '山田ハイツ', '南口から5分', 35.6, 139.7, True, False)");
    // the first copy's row cannot be written
    failWritesWhen(db, u"T_取扱物件"_qs, "INSERT", u"NEW.物件番号=120"_qs);
    fEstMastEx* w = openOn(501);
    w->SetModeCopy();
    ASSERT_EQ(w->RegisterState, 3);
    clearBoxes();
    answers = {MsgBox::vbYes};
    EXPECT_FALSE(w->BukkenTouroku());
    EXPECT_EQ(text(w, u"txtBukkenNo"_qs), u"501"_qs) << "the source is put back";
    // Still the source's own map row alone: the copied one was rolled back with the property.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 緯度経度マスタ"_qs), u"1"_qs);
    EXPECT_TRUE(log.isEmpty());

    clearBoxes();
    answers = {MsgBox::vbYes};
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(boxes, QStringList{u"Googleマップ情報もコピーしますか？"_qs});
    EXPECT_EQ(text(w, u"txtBukkenNo"_qs), u"121"_qs) << "the number handed out first stays used";
    // The copy starts without check dates and with today's registration date, while the image code
    // and the way of publishing come from the source.
    EXPECT_EQ(one(u"SELECT 確認日, 確認予定日, 登録日, 画像有無コード, 画像公開方式 FROM T_取扱物件 WHERE 物件番号=121"_qs),
              u"|~|26/06/14|01001"_qs + QString(24, u'0') + u"|2"_qs);
    EXPECT_EQ(rows(u"SELECT 種類, 表示順, 公開, 画像公開, コメント FROM 画像マスタ WHERE 物件番号=121"_qs),
              QStringList{u"2|1|1|1|外観"_qs});
    EXPECT_EQ(rows(u"SELECT 分類ID, 名称, コメント, 緯度, 経度, GoogleMap公開, 会員公開 FROM 緯度経度マスタ WHERE 物件ID=121"_qs),
              QStringList{u"3|山田ハイツ|南口から5分|35.6|139.7|True|False"_qs});
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 物件分類変更履歴"_qs), QStringList{u"121"_qs});
    // One step only, although there were two tries: the failed one did not get as far as the
    // files.
    EXPECT_EQ(steps, QStringList{u"copy 501>121"_qs});
    EXPECT_EQ(log, QStringList{u"ｺﾋﾟｰ作成|物件マスタ|物件No-121"_qs});
}

// A copy killed after its commit, before its documents and pictures were copied: the
// next start copies them.
TEST_F(SaveTest, TheFilesOfACopyKilledAfterItsCommitAreCopiedAtTheNextStart) {
    exec(u"UPDATE T_取扱物件 SET 画像有無コード=?, 画像公開方式=2 WHERE 物件番号=501", {u"01001"_qs + QString(24, u'0')});
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (501, 2, 1, 1, 1, '外観')");
    // Writes a file with its folders. The ASSERT leaves only this lambda, so a failure is reported
    // but the test itself runs on.
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(AppEnv::nativePath(AppFolder() + u"FileManager\\501\\a\\one.pdf"_qs), "pdf");
    fEstMastEx* w = openOn(501);
    w->SetModeCopy();
    QList<PublishFlag> before, after;
    QList<qint32> memberBefore, memberAfter;
    w->SlotFlags(true, before, memberBefore);
    w->SlotFlags(false, after, memberAfter);
    // Read before the fork: the child's save takes this number and moves the counter on, after
    // which the column would name the next one.
    const qint32 copyNo = one(u"SELECT 物件番号 FROM 共通定義マスタ"_qs).toInt();
    const QString picture = AppEnv::nativePath(ImageObject().ImagePath(501, 4, 0, before[4], memberBefore[4]));
    put(picture, "picture");
    ImageObject().forgetFolderEntries();
    clearBoxes();
    // The same way of killing a save as for the class move: the child ends with 0 inside the first
    // picture step, or with 1 if it never gets there.
    const pid_t pid = ::fork();
    if (pid == 0) {
        fEstMastEx::setImageFileHook([](const fEstMastEx::ImageFileStep&) { ::_exit(0); });  // killed here
        answers = {MsgBox::vbYes};
        w->BukkenTouroku();
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy reached its picture step";
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=?"_qs, {copyNo}), u"1"_qs);
    // Killed before the documents too: the folder the run copied goes.
    const QString copiedDocs = AppEnv::nativePath(AppFolder() + u"FileManager\\"_qs + QString::number(copyNo));
    // The documents are copied before the picture step, so the child has already done them.
    // Removing the folder gives the state of a kill that came earlier, and the next start has to
    // copy both.
    QDir(copiedDocs).removeRecursively();

    // The next start.
    ldb::Database main;
    mShellKt::OpenMainDatabase(main);
    // Two pieces of work: the document folder and the picture.
    EXPECT_EQ(FileJournal::finishAll(main, FileJournal::kMainTable).copied, 2);
    mShellKt::CloseObjects(main);
    // A file that cannot be opened gives a text that matches no expected content, so the
    // comparison shows it as missing and not as empty.
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(bytes(AppEnv::nativePath(ImageObject().ImagePath(copyNo, 4, 0, after[4], memberAfter[4]))), "picture");
    // The source must still have its picture, as a copy does not move it.
    EXPECT_EQ(bytes(picture), "picture");
    EXPECT_EQ(bytes(copiedDocs + u"/a/one.pdf"_qs), "pdf");
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM ファイル作業"_qs), u"0"_qs);
}

// ---- the kind dialog ----

struct DialogRun {
    // What the dialog showed, one entry of each list per kind on offer, so that both lists have
    // the same order.
    QStringList offered, warnings;
    bool okEnabled = false;
};

// Shows the dialog for a kind, reads every entry's warning, then presses OK on the
// last entry with the given answers to the question (and Cancel when it stays open).
int runKindDialog(int kind, DialogRun& run) {
    // ShowDlg waits until the dialog is closed, so the steps are queued first and run from the
    // dialog's own event loop. That is why run is filled by the time ShowDlg returns.
    QTimer::singleShot(0, [&run] {
        // The dialog is made inside ShowDlg and no pointer to it is handed out, so it is looked up
        // among the top-level windows.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<fEstKindChg*>(top);
            if (dialog == nullptr || !dialog->isVisible())
                continue;
            auto* kinds = dialog->findChild<QComboBox*>(u"cmbSyubetu"_qs);
            run.okEnabled = dialog->findChild<QPushButton*>(u"cmdOk"_qs)->isEnabled();
            // The loop ends with the last entry selected, which is the one that OK then takes.
            for (int i = 0; i < kinds->count(); ++i) {
                kinds->setCurrentIndex(i);
                dialog->cmbSyubetu_Click();
                run.offered << kinds->itemText(i);
                run.warnings << dialog->findChild<QLabel*>(u"SSPanel1"_qs)->text();
            }
            dialog->cmdOk_Click();
            // After a No the dialog stays open. Without this Cancel, ShowDlg would not return and
            // the test would hang.
            if (dialog->isVisible())
                dialog->cmdCancel_Click();
        }
    });
    return fEstKindChg::ShowDlg(kind);
}

// Runs the dialog for each of the three kinds. The present kind is not offered, so each has two
// targets with a warning of its own.
TEST_F(CommandsTest, TheKindDialogWarnsPerPairAndAsksBeforeTheChange) {
    const QString fix = u"変更後に修正を行ってください。"_qs;
    struct Case {
        int kind;
        QStringList offered;
        QStringList warnings;
    };
    const Case cases[] = {
        {0, {u"事業用"_qs, u"駐車場"_qs},
         {u"居住用から事業用へ変更する場合、賃料、共益費(管理費に変わります)、礼金(円、万円)を税込金額にする必要があります。"_qs + fix,
          u"居住用から駐車場へ変更する場合、賃料などに消費税がかかる場合とかからない場合があります。"_qs + fix}},
        {1, {u"居住用"_qs, u"駐車場"_qs},
         {u"事業用から居住用へ変更する場合、賃料、管理費(共益費に変わります)、礼金(円、万円)を税抜き金額にする必要があります。"_qs + fix,
          u"事業用から駐車場へ変更する場合、賃料などに消費税がかかる場合とかからない場合があります。"_qs + fix}},
        {2, {u"居住用"_qs, u"事業用"_qs},
         {u"駐車場から居住用へ変更する場合、賃料などの消費税の扱いを確認する必要があります。"_qs + fix,
          u"駐車場から事業用へ変更する場合、賃料などを税込金額にする必要があります。"_qs + fix}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DialogRun run;
        clearBoxes();
        answers = {MsgBox::vbYes};
        const int chosen = runKindDialog(c.kind, run);
        EXPECT_EQ(run.offered, c.offered);
        EXPECT_EQ(run.warnings, c.warnings);
        EXPECT_TRUE(run.okEnabled);
        EXPECT_EQ(titles, QStringList{u"種別変更確認"_qs});
        ASSERT_EQ(boxes.size(), 1);
        const QStringList names{u"居住用"_qs, u"事業用"_qs, u"駐車場"_qs};
        // offered[1] is the last entry, the one the run confirmed. For kind 0 the text names 居住用
        // as the present kind and 駐車場 as the new one.
        EXPECT_EQ(boxes[0], u"現在の種別【"_qs + names[c.kind]
                                + u"】から 選択された種別【"_qs + c.offered[1]
                                + u"】へ変更します。\r\n種別が変更されると､種目、特選および特色データはクリアされます｡\r\nよろしいですか？"_qs);
        // The result is the kind and not the position in the list: the last entry is 駐車場, kind 2,
        // except for a parking space, where it is 事業用, kind 1.
        EXPECT_EQ(chosen, c.kind == 2 ? 1 : 2);
    }
    // No keeps the dialog open; the Cancel that follows answers -1
    DialogRun run;
    answers = {MsgBox::vbNo};
    EXPECT_EQ(runKindDialog(0, run), -1);
}

} // namespace
