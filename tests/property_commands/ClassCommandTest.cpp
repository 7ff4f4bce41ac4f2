// The class combo's command (questions, dates, colours, the posted video) and the
// class history box.

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "CommandsFixture.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "webui/sns/cSNSHelper.h"
#include "core_os/FakeLauncher.h"

namespace {

// Follows a class change from the combo through the question to the dates, colours and, after a
// save, the tables. Choosing an entry runs the command at once, so answers must be queued before
// the index is set. An accepted change stays in the window until BukkenTouroku writes it and adds
// a history row. Some changes also offer to remove the posted video, which adds a line to a delete
// list and starts a plug-in that the tests replace with a recording launcher. The last test reads
// the history back as text.
struct ClassCase {
    const char* name;
    // Both classes are also positions in the combo: 0 通常, 1 商談中, 2 成約済, 3 部屋止め.
    int from;
    int to;
    int answer;
    const char16_t* question;
    int shown;             // the class the combo shows afterwards
    const char16_t* dates; // 成約日|登録日 afterwards (stored: 26/06/10|26/05/01)
    // The lowest byte is red, so 0x0000FF is red, 0xFF0000 blue and 0x00FFFF yellow.
    unsigned int back;     // BGR
};

class ClassChoice : public CommandsTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ClassChoice, AsksSetsTheDatesAndColours) {
    const ClassCase& c = GetParam();
    // The full property is already in class 0. Any other starting class needs the row in T_不要物件.
    if (c.from != 0)
        storeInClass(501, c.from);
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->LoadedClass, c.from);
    clearBoxes();
    answers = {c.answer};
    combo(w, u"cobClass"_qs)->setListIndex(c.to);
    EXPECT_EQ(boxes, QStringList{QString::fromUtf16(c.question) + u"\r\nよろしいですか？"_qs});
    EXPECT_EQ(titles, QStringList{u"物件分類設定"_qs});
    EXPECT_EQ(combo(w, u"cobClass"_qs)->listIndex(), c.shown);
    // The remembered class has to agree with the combo after either answer, so a refused change
    // puts both back.
    EXPECT_EQ(w->LoadedClass, c.shown);
    EXPECT_EQ(text(w, u"txtKDate(2)"_qs) + u'|' + text(w, u"txtKDate(3)"_qs), QString::fromUtf16(c.dates));
    EXPECT_EQ(VbControl::backColor(combo(w, u"cobClass"_qs)), c.back);
    // nothing is written before the save
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件分類変更履歴"_qs), u"0"_qs);
}

// The test day is 26/06/14. Leaving 3 for 0 empties the contract date and registers the property
// anew on that day; leaving 2 for 0 empties the contract date but keeps 26/05/01. Going to 2 or 3
// dates the contract with the test day, and 1 touches neither date. After a No, dates, class and
// colour are as they were loaded.
INSTANTIATE_TEST_SUITE_P(
    Class, ClassChoice,
    ::testing::Values(
        ClassCase{"WithdrawnToNormalRegistersToday", 3, 0, MsgBox::vbYes, u"この物件を「通常」に設定します｡", 0,
                  u"|26/06/14", 0x00FF00},
        ClassCase{"LetToNormalKeepsTheRegistration", 2, 0, MsgBox::vbYes, u"この物件を「通常」に設定します｡", 0,
                  u"|26/05/01", 0x00FF00},
        ClassCase{"NegotiationChangesNoDate", 0, 1, MsgBox::vbYes, u"この物件を「商談中」に設定します｡", 1,
                  u"26/06/10|26/05/01", 0x00FFFF},
        ClassCase{"LetDatesTheContract", 0, 2, MsgBox::vbYes, u"この物件を「成約済」に設定します｡", 2,
                  u"26/06/14|26/05/01", 0xFF0000},
        ClassCase{"NoPutsBackClassAndColours", 3, 0, MsgBox::vbNo, u"この物件を「通常」に設定します｡", 3,
                  u"26/06/10|26/05/01", 0x0000FF},
        ClassCase{"WithdrawWordsTheQuestion", 0, 3, MsgBox::vbYes, u"この物件を「部屋止め」に設定します｡", 3,
                  u"26/06/14|26/05/01", 0x0000FF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, TheShownClassAsksNothingAndANewPropertyStaysNormal) {
    fEstMastEx* w = openOn(501);
    clearBoxes();
    combo(w, u"cobClass"_qs)->setListIndex(0);
    EXPECT_TRUE(boxes.isEmpty());

    fEstMastEx* menu = fEstMastEx::openFromMenu(0);
    clearBoxes();
    answers = {MsgBox::vbYes};
    // Without a property number the choice only brings up a message, and the combo falls back to 0
    // even though Yes was queued.
    combo(menu, u"cobClass"_qs)->setListIndex(2);
    EXPECT_EQ(boxes, QStringList{u"物件番号が未設定です！！"_qs});
    EXPECT_EQ(titles, QStringList{u"物件分類設定"_qs});
    EXPECT_EQ(combo(menu, u"cobClass"_qs)->listIndex(), 0);
    EXPECT_EQ(menu->LoadedClass, 0);
}

TEST_F(CommandsTest, AnAcceptedClassIsSavedIntoTheTableOfTheNewClass) {
    storeInClass(501, 3);
    fEstMastEx* w = openOn(501);
    answers = {MsgBox::vbYes};
    combo(w, u"cobClass"_qs)->setListIndex(0);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(u"SELECT 物件分類, 成約日, 登録日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"0||26/06/14"_qs);
    // The row has moved, not been copied: it must be gone from the old table or the property would
    // exist twice.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件"_qs), u"0"_qs);
    EXPECT_EQ(one(u"SELECT 分類 FROM 物件分類変更履歴"_qs), u"0"_qs);
    // a second save finds the row where the first one put it
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件"_qs), u"1"_qs);
}

class VideoRemoval : public CommandsTest {
protected:
    // Puts a small executable file where the plug-in is expected, because a missing program ends
    // in an error message instead of a start.
    void SetUp() override {
        CommandsTest::SetUp();
        QFile f(plugin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QFile::setPermissions(plugin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cSNSHelper::setYoutubeProgram(plugin);
    }
    // The program path is static, so it is emptied again for the tests that follow.
    void TearDown() override {
        cSNSHelper::setYoutubeProgram(QString());
        CommandsTest::TearDown();
    }
    // A YoutubeMessage of 0 lets the removal question appear and 1 holds it back. Messages from
    // opening are cleared, so box counts start at the class question.
    fEstMastEx* openWithVideo(int youtubeMessage) {
        fEstMastEx* w = openOn(501);
        w->YoutubeMessage = qint16(youtubeMessage);
        box(w, u"txtYoutubeID"_qs)->setText(u"vid 01"_qs);
        clearBoxes();
        return w;
    }
    // The marker text tells a list that was never written from one that exists but is empty.
    QByteArray deleteList() {
        QFile f(AppEnv::nativePath(cSNSHelper::DeleteListPath()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    QTemporaryDir bin;
    // Built from bin, which must stay declared above it because members are initialised in the
    // order of their declaration.
    QString plugin = bin.path() + u"/k-youtube"_qs;
    FakeLauncher launcher;
};

TEST_F(VideoRemoval, IsAskedOnlyWhenTheSettingAllowsAndQueuesTheVideo) {
    fEstMastEx* w = openWithVideo(1);
    answers = {MsgBox::vbYes};
    combo(w, u"cobClass"_qs)->setListIndex(2);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(text(w, u"txtYoutubeID"_qs), u"vid 01"_qs);

    w = openWithVideo(0);
    // The first Yes accepts the class, the second the removal of the video.
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    combo(w, u"cobClass"_qs)->setListIndex(3);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(titles[1], u"Youtube動画"_qs);
    EXPECT_EQ(text(w, u"txtYoutubeID"_qs), QString());
    EXPECT_TRUE(w->isEnabled());
    // One line per video: property number, a space, the id and a line end. The id may itself
    // contain a space, as here.
    EXPECT_EQ(deleteList(), TextCodec::toCp932(u"501 vid 01\r\n"));
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, plugin);
    // Spaces in the list's path are replaced by a marker in the argument passed to the plug-in.
    EXPECT_EQ(launcher.started[0].arguments.first(),
              AppEnv::nativePath(cSNSHelper::DeleteListPath()).replace(u' ', u"|SPACE|"_qs));

    // an aborted request keeps the id
    const QString lock = AppEnv::nativePath(cSNSHelper::LockFilePath());
    QDir().mkpath(QFileInfo(lock).path());
    // The temporary closes at once and leaves an empty file behind. Its existence alone makes the
    // plug-in count as running.
    QFile(lock).open(QIODevice::WriteOnly);
    w = openWithVideo(0);
    answers = {MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbAbort};
    combo(w, u"cobClass"_qs)->setListIndex(2);
    EXPECT_EQ(boxes.size(), 3);
    EXPECT_EQ(text(w, u"txtYoutubeID"_qs), u"vid 01"_qs);
    // Still the one start from the accepted removal above, so the aborted request launched
    // nothing.
    EXPECT_EQ(launcher.started.size(), 1);
    QFile::remove(lock);

    // 商談中 never asks about the video
    w = openWithVideo(0);
    answers = {MsgBox::vbYes};
    combo(w, u"cobClass"_qs)->setListIndex(1);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(VideoRemoval, ALevelThreeUserIsRefusedBeforeTheRequest) {
    fEstMastEx* w = openWithVideo(0);
    store.level = 3;
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    combo(w, u"cobClass"_qs)->setListIndex(2);
    // Class question, video question, then the refusal, which gets the default OK because the
    // queue is empty by then.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2], u"登録する権限がありません。"_qs);
    EXPECT_EQ(log, QStringList{u"登録|物件マスタ|"_qs});
    EXPECT_EQ(text(w, u"txtYoutubeID"_qs), u"vid 01"_qs);
    // The refusal comes before anything is queued: no list was written, and the id stays in its
    // box.
    EXPECT_EQ(deleteList(), QByteArray("(none)"));
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(VideoRemoval, ARunningPluginIsWaitedForOrItsLockIgnored) {
    const QString lock = AppEnv::nativePath(cSNSHelper::LockFilePath());
    QDir().mkpath(QFileInfo(lock).path());
    QFile(lock).open(QIODevice::WriteOnly);
    // Retry while the plug-in still runs, then ignore its lock.
    answers = {MsgBox::vbRetry, MsgBox::vbIgnore};
    cSNSHelper sns;
    sns.setSNSApp(3);
    sns.DeleteData(u"501 a"_qs);
    EXPECT_EQ(titles, (QStringList{u"Youtube投稿機能が起動しています"_qs, u"Youtube投稿機能が起動しています"_qs}));
    // Ignore removes the lock file and goes on to the start, so the two messages lead to a single
    // launch.
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_EQ(launcher.started.size(), 1);
    // Abort leaves everything as it was.
    QFile(lock).open(QIODevice::WriteOnly);
    answers = {MsgBox::vbAbort};
    sns.DeleteData(u"502 b"_qs);
    // The aborted 502 left no line, so the list holds only the first request.
    EXPECT_EQ(deleteList(), QByteArray("501 a\r\n"));
    EXPECT_EQ(launcher.started.size(), 1);
    QFile::remove(lock);
    // Without the plug-in the lines wait in the list.
    cSNSHelper::setYoutubeProgram(bin.path() + u"/none"_qs);
    clearBoxes();
    sns.DeleteData(u"503 c"_qs);
    EXPECT_EQ(boxes, QStringList{u"実行ファイルがありません！"_qs});
    // The new line is added behind the waiting one even though the program could not be started.
    EXPECT_EQ(deleteList(), QByteArray("501 a\r\n503 c\r\n"));
}

// ---- history ----

TEST_F(CommandsTest, TheHistoryListsEveryChangeFromItsPreviousClass) {
    fEstMastEx* w = openOn(501);
    clearBoxes();
    w->ctl<QPushButton>(u"pbFeature(1)"_qs)->click();
    EXPECT_EQ(boxes, QStringList{u"変更履歴はありません。"_qs});
    EXPECT_EQ(titles, QStringList{u"物件分類変更履歴"_qs});

    // Class 7 has no name, so its line stays empty and the next change still starts from 通常. The
    // row of 502 must not appear. The two rows of 2016/06/01 keep the order in which they were
    // inserted, giving 商談中→通常 and then 通常→成約済.
    const QList<std::tuple<int, int, const char16_t*>> rows = {
        {501, 0, u"2016/04/01"}, {501, 7, u"2016/05/01"}, {501, 1, u"2016/05/10"},
        {501, 0, u"2016/06/01"}, {502, 3, u"2016/06/02"}, {501, 2, u"2016/06/01"}};
    for (const auto& [no, cls, day] : rows)
        exec(u"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, ?, ?)", {no, cls, QString::fromUtf16(day)});
    clearBoxes();
    w->pbFeature_Click();
    EXPECT_EQ(boxes, QStringList{u"2016/04/01 : 通常(新規登録)\r\n2016/05/01 : \r\n2016/05/10 : 通常→商談中\r\n"
                                 "2016/06/01 : 商談中→通常\r\n2016/06/01 : 通常→成約済"_qs});

    // a number box that holds no number shows nothing
    clearBoxes();
    // The text must be a number as a whole: 501x is not read as 501, although that property has a
    // history.
    for (const QString& t : {u"501x"_qs, u"0"_qs, QString()}) {
        box(w, u"txtBukkenNo"_qs)->setText(t);
        w->pbFeature_Click();
    }
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
