// The delete command: what a delete removes, writes and leaves, the refusals that
// change nothing, the failures that roll everything back, and the video removal that
// follows the commit.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <QApplication>
#include <QTimer>

#include "CommandsFixture.h"
#include "core/accounts/dPassInp.h"
#include "core/config/cImageObject.h"
#include "core_os/FakeLauncher.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "support/ForcedFailure.h"
#include "support/ExistingFiles.h"
#include "webui/sns/cSNSHelper.h"

namespace {

// The one log entry of a successful delete: operation, table and property number. Tests that
// expect a refusal or a rollback compare with an empty log or with another entry instead.
const QString kLogged = u"削除|物件マスタ|物件No-501"_qs;

// Gives property 501 something in every place the delete has to reach: its histories, its costs, a
// link to a building and a document folder.
class DeleteTest : public CommandsTest {
protected:
    // The base fixture has to run first, since the inserts need its database. Building 7 links 501
    // and 502, so a correct delete leaves one link behind and a delete of all the building's links
    // would show.
    void SetUp() override {
        CommandsTest::SetUp();
        exec(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (7, '青山ハイツ', 0, 0)");
        exec(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 501)");
        exec(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 502)");
        exec(u"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (501, 0, '2026/06/01')");
        exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 単位, 金額, 金額変更前) VALUES (501, 1, '円', 80000, 75000)");
        exec(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (501, 0, '鍵交換', 15000, '円')");
        // The folder gets a file because removing an empty folder would not prove that its
        // contents go too.
        QDir().mkpath(docs());
        QFile f(docs() + u"/plan.pdf"_qs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString docs() const { return AppEnv::nativePath(AppFolder() + u"FileManager\\501"_qs); }
    // The rows a delete removes or writes, in one line.
    QString dependentRows() {
        // The order is property row, class history, price history, costs, building links, then the
        // two deletion histories. Links are counted for the whole building, so a completed delete
        // reads 0|0|0|0|1|1|1: four groups gone, the link of 502 left, and one row in each
        // deletion history.
        return one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号=501"_qs) + u'|'
               + one(u"SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=501"_qs) + u'|'
               + one(u"SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=501"_qs) + u'|'
               + one(u"SELECT COUNT(*) FROM T_取扱物件諸費用 WHERE 物件番号=501"_qs) + u'|'
               + one(u"SELECT COUNT(*) FROM 棟物件 WHERE 棟番号=7"_qs) + u'|'
               + one(u"SELECT COUNT(*) FROM 削除履歴マスタ WHERE 物件番号=501"_qs) + u'|'
               + one(u"SELECT COUNT(*) FROM 物件削除履歴 WHERE 物件番号=501"_qs);
    }
    // dependentRows before a delete, and after one that was refused or rolled back: both links are
    // there and no deletion history exists.
    static constexpr const char16_t* kKept = u"1|1|1|1|2|0|0";
    // Clears what opening the window recorded, so that the boxes and log entries checked later
    // come from the delete alone.
    fEstMastEx* shown() {
        fEstMastEx* w = openOn(501);
        clearBoxes();
        log.clear();
        return w;
    }
};

TEST_F(DeleteTest, RemovesTheRowsTheBuildingLinkAndTheFilesAndShowsANewRecord) {
    fEstMastEx* w = shown();
    // a picture of the first and of the last slot, where the loaded flags put them
    QList<PublishFlag> web;
    QList<qint32> member;
    // The path of a picture depends on its publish and member flags. They are taken from the
    // window itself, so the files are put exactly where the delete will look for them.
    w->SlotFlags(true, web, member);
    QStringList pictures;
    for (int slot : {4, 27}) {
        pictures << AppEnv::nativePath(ImageObject().ImagePath(501, slot, 0, web.value(slot), member.value(slot)));
        QDir().mkpath(QFileInfo(pictures.last()).path());
        QFile f(pictures.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    answers = {MsgBox::vbYes};
    // Index 3 of the operator buttons is the delete command; it goes through the same question as
    // BukkenDelete called directly.
    w->pbOperator_Click(3);
    for (const QString& p : pictures)
        EXPECT_FALSE(QFile::exists(p)) << p.toStdString();
    EXPECT_EQ(boxes, QStringList{u"選択された物件情報を削除します。\r\nよろしいですか？"_qs});
    EXPECT_EQ(titles, QStringList{u"物件情報削除"_qs});
    EXPECT_EQ(dependentRows(), u"0|0|0|0|1|1|1"_qs);
    // The remaining building has lost a property, so the delete marks it as changed: 棟情報更新 goes
    // from 0 to 1.
    EXPECT_EQ(one(u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=7"_qs), u"1"_qs);
    EXPECT_FALSE(QFileInfo::exists(docs()));
    EXPECT_EQ(log, QStringList{kLogged});
    // State 1 is a new property. The window must leave the deleted record, otherwise a later save
    // could still refer to number 501.
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_TRUE(box(w, u"txtBukkenNo"_qs)->text().isEmpty());
    // at once again: no property is shown any more
    clearBoxes();
    // The missing number is told before the confirmation, so no question appears and no answer has
    // to be prepared.
    w->pbOperator_Click(3);
    EXPECT_EQ(boxes, QStringList{u"物件番号が未設定です！！"_qs});
}

// More photos than the slots counted for a property without image rows: every one of
// them goes, photos 21 and up included, and no removal stays owed.
TEST_F(DeleteTest, EveryPhotoGoesAlsoPastTheTwentieth) {
    QStringList pictures;
    // 25 photos are five more than the twenty that a property has slots for without image rows. A
    // delete that walks the fixed slots would leave photos 21 to 25 on disk.
    for (int order = 1; order <= 25; ++order) {
        exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 2, ?, 1, 0)", {order});
        // The display order is not the slot: photo 1 sits in slot 4 and photo 20 in slot 27.
        // PictureFolder does the conversion for kind 2, photos.
        const qint32 slot = ImageObject().PictureFolder(2, order).toInt();
        // Published and not members-only, matching the 1 and 0 of the row inserted above. With
        // other flags the file could lie in a different place from the one the delete derives from
        // the row.
        pictures << AppEnv::nativePath(ImageObject().ImagePath(501, slot, 0, PublishFlag::Yes, 0));
        QDir().mkpath(QFileInfo(pictures.last()).path());
        QFile f(pictures.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    fEstMastEx* w = shown();
    answers = {MsgBox::vbYes};
    w->pbOperator_Click(3);
    EXPECT_EQ(boxes, QStringList{u"選択された物件情報を削除します。\r\nよろしいですか？"_qs});
    // existingFiles names the files that are still there, so a failure shows which photos were
    // left behind; an empty text means none.
    EXPECT_EQ(existingFiles(pictures), QString());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM ファイル作業"_qs), u"0"_qs);
}

// Each class has its own property table and its own costs table. The delete has to follow the
// stored class in both, so a costs row is added to T_不要物件諸費用 as well.
TEST_F(DeleteTest, APropertyOfAnotherClassLeavesItsOwnTable) {
    storeInClass(501, 2);
    exec(u"INSERT INTO T_不要物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (501, 0, '鍵交換', 15000, '円')");
    fEstMastEx* w = shown();
    answers = {MsgBox::vbYes};
    w->BukkenDelete();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件 WHERE 物件番号=501"_qs), u"0"_qs);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件諸費用 WHERE 物件番号=501"_qs), u"0"_qs);
    EXPECT_EQ(log, QStringList{kLogged});
}

// One way for a delete to stop early. The boxes list also fixes how far it got: without kAsk it
// stopped before the confirmation.
struct Refusal {
    const char* name;
    int level;         // the user's level (3 refuses the register)
    QString number;    // typed into the number field ("-" keeps the shown one)
    QList<int> answer; // to the confirmation
    QStringList boxes;
    QStringList log;
};

class DeleteRefusal : public DeleteTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DeleteRefusal, ChangesNothing) {
    const Refusal& c = GetParam();
    fEstMastEx* w = shown();
    // Lowered only after the window is open, so the refusal must come from a check made at the
    // delete itself.
    store.level = c.level;
    if (c.number != u"-")
        box(w, u"txtBukkenNo"_qs)->setText(c.number);
    answers = c.answer;
    w->BukkenDelete();
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(dependentRows(), QString::fromUtf16(kKept));
    // The rows alone are not enough: a delete that removed the files before it was refused would
    // pass the count above.
    EXPECT_TRUE(QFileInfo::exists(docs()));
}

const QString kAsk = u"選択された物件情報を削除します。\r\nよろしいですか？"_qs;
const QString kWrong = u"物件番号が違います！！"_qs;

// The cases together fix the order of the checks. Right, missing number and malformed number stop
// the delete before the question. Number 777 is well formed, so it is asked first and reported as
// wrong when no row is found. The malformed one has a Yes prepared that is never used.
INSTANTIATE_TEST_SUITE_P(
    Delete, DeleteRefusal,
    ::testing::Values(Refusal{"RefusedRight", 3, u"-"_qs, {}, {u"削除する権限がありません。"_qs}, {u"削除|物件マスタ|権限なし"_qs}},
                      Refusal{"NoNumber", 1, QString(), {}, {u"物件番号が未設定です！！"_qs}, {}},
                      Refusal{"PastedPath", 1, u"12/../.."_qs, {MsgBox::vbYes}, {kWrong}, {}},
                      Refusal{"UnknownRow", 1, u"777"_qs, {MsgBox::vbYes}, {kAsk, kWrong}, {}},
                      Refusal{"AnsweredNo", 1, u"-"_qs, {MsgBox::vbNo}, {kAsk}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers the password question that opens next: OK with an empty entry (no password
// is set here) or Cancel.
void answerPassword(bool ok) {
    // Has to be called before the delete: the password dialog runs its own event loop and blocks
    // the caller. The zero timer fires inside that loop, when the dialog is the active modal
    // widget, and closes it.
    QTimer::singleShot(0, [ok] {
        auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
        // Stops here if another modal widget, or none, is open, as the calls below would go
        // through a null pointer.
        ASSERT_NE(d, nullptr);
        if (ok)
            d->cmdOk_Click();
        else
            d->cmdCancel_Click();
    });
}

TEST_F(DeleteTest, ThePasswordFollowsTheConfirmationWhenTheOfficeAsksForIt) {
    fEstMastEx* w = shown();
    // 0 switches the password question on; the other tests never see it.
    w->DeletePassword = 0;
    answers = {MsgBox::vbYes};
    answerPassword(false);
    // A Yes to the confirmation followed by Cancel at the password must count as no delete at all:
    // nothing removed, nothing logged, and the same window can try again.
    w->BukkenDelete();
    EXPECT_EQ(dependentRows(), QString::fromUtf16(kKept));
    EXPECT_TRUE(log.isEmpty());
    answers = {MsgBox::vbYes};
    answerPassword(true);
    w->BukkenDelete();
    EXPECT_EQ(dependentRows(), u"0|0|0|0|1|1|1"_qs);
}

TEST_F(DeleteTest, AFailingRecordDeleteRollsEverythingBack) {
    // Lets the database refuse only the deletion of the 501 row itself. Steps that ran before it
    // in the same transaction then have to be undone.
    failWritesWhen(db, u"T_取扱物件"_qs, "DELETE", u"OLD.物件番号=501"_qs);
    fEstMastEx* w = shown();
    box(w, u"txtYoutubeID"_qs)->setText(u"abcdefghijk"_qs);
    w->YoutubeMessage = 0;
    FakeLauncher launcher;
    // Two answers, for the delete and for the video. The video question comes before the database
    // work, so the error is the third box.
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    w->BukkenDelete();
    ASSERT_EQ(boxes.size(), 3) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes[2].startsWith(u"エラー番号："_qs)) << boxes[2].toStdString();
    EXPECT_EQ(dependentRows(), QString::fromUtf16(kKept));
    // The building mark is written by the same transaction, so it has to fall back to 0 with the
    // rest.
    EXPECT_EQ(one(u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=7"_qs), u"0"_qs);
    EXPECT_TRUE(QFileInfo::exists(docs()));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty()) << "the video stays online";
    // The list of videos to delete may only be written after the commit; otherwise the video would
    // vanish while its property stays.
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(cSNSHelper::DeleteListPath())));
    // After a rollback the window still shows the property with its unsaved video ID, so the user
    // can repeat the command.
    EXPECT_EQ(box(w, u"txtYoutubeID"_qs)->text(), u"abcdefghijk"_qs);
    EXPECT_EQ(box(w, u"txtBukkenNo"_qs)->text(), u"501"_qs);
}

class DeleteVideo : public DeleteTest {
protected:
    void SetUp() override {
        DeleteTest::SetUp();
        QFile f(plugin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // Marks the script as executable, so that it can pass for an installed program.
        QFile::setPermissions(plugin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cSNSHelper::setYoutubeProgram(plugin);
    }
    void TearDown() override {
        // The program path is static and outlives the test. Without the reset, later tests would
        // see a path into a temporary folder that no longer exists.
        cSNSHelper::setYoutubeProgram(QString());
        DeleteTest::TearDown();
    }
    QByteArray deleteList() {
        QFile f(AppEnv::nativePath(cSNSHelper::DeleteListPath()));
        // "(none)" tells a list that was never written from one that exists but is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    // Must stay above plugin: members are initialised in declaration order, and the path of plugin
    // is built from this folder.
    QTemporaryDir bin;
    QString plugin = bin.path() + u"/k-youtube"_qs;
    FakeLauncher launcher;
};

// The ID has the eleven characters of a real one, including the - and _ that a check for letters
// and digits alone would refuse.
TEST_F(DeleteVideo, YesQueuesTheVideoAfterTheCommitAndStartsThePlugin) {
    fEstMastEx* w = shown();
    w->YoutubeMessage = 0;
    box(w, u"txtYoutubeID"_qs)->setText(u"dQw4w9WgX_-"_qs);
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    w->BukkenDelete();
    ASSERT_EQ(titles.size(), 2) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(titles[1], u"Youtube動画"_qs);
    // One line per video: property number, blank, ID, CR LF. The number comes from the deleted
    // record, so it has to be kept until after the window has changed to a new one.
    EXPECT_EQ(deleteList(), QByteArray("501 dQw4w9WgX_-\r\n"));
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(dependentRows(), u"0|0|0|0|1|1|1"_qs);
    EXPECT_TRUE(box(w, u"txtYoutubeID"_qs)->text().isEmpty());
}

// Cases in which the property goes but no video is queued. asked counts all boxes: 1 is the delete
// confirmation alone, 3 adds the video question and the notice that the video was kept.
struct VideoCase {
    const char* name;
    int youtubeMessage;
    QString id;
    int asked; // boxes shown
    bool toldKept = false; // the last box says the video could not be deleted
};

class DeleteVideoKept : public DeleteVideo, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(DeleteVideoKept, WritesNoLine) {
    const VideoCase& c = GetParam();
    fEstMastEx* w = shown();
    w->YoutubeMessage = qint16(c.youtubeMessage);
    box(w, u"txtYoutubeID"_qs)->setText(c.id);
    // Both answers are prepared in every case, although the cases with one box use only the first.
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    w->BukkenDelete();
    EXPECT_EQ(boxes.size(), c.asked) << boxes.join(u'\n').toStdString();
    // last() must not be called on an empty list, and the EXPECT_EQ above does not stop the test
    // when no box came up.
    if (c.toldKept && !boxes.isEmpty()) {
        EXPECT_TRUE(boxes.last().startsWith(u"Youtubeの動画IDではないため、動画を削除できませんでした。"_qs))
            << boxes.last().toStdString();
        EXPECT_EQ(titles.last(), u"Youtube動画"_qs);
    }
    EXPECT_EQ(deleteList(), QByteArray("(none)"));
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_EQ(log, QStringList{kLogged}) << "the property is deleted all the same";
}

// An ID is written to a line-based list, so it must be a plain video ID. "abc\r\n999 x" would
// otherwise add a second line that reads as an entry for property 999. With the message switched
// off (1) or no ID, the video question is skipped entirely.
INSTANTIATE_TEST_SUITE_P(Delete, DeleteVideoKept,
                         ::testing::Values(VideoCase{"MessageSwitchedOff", 1, u"dQw4w9WgX_-"_qs, 1},
                                           VideoCase{"LineBreakInTheId", 0, u"abc\r\n999 x"_qs, 3, true},
                                           VideoCase{"AnAddress", 0, u"https://youtu.be/dQw4w9WgX_-"_qs, 3, true},
                                           VideoCase{"NoId", 0, QString(), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
