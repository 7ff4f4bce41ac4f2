// The selected image's details, the change guard, registration with its file moves,
// the image record check, delete all with its backup, and the tool commands.

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PhotoFixture.h"
#include "core/dialogs/dProgressBox.h"
#include "core/os/FileJournal.h"
#include "platform/db/Connection.h"
#include "photo/cThumsPicture.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "support/ForcedFailure.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Drives the window as a user would, with clicks, keys and tool bar commands, and compares three
// records of the outcome: the rows of 画像マスタ, the picture files in the slot folders and the calls
// the owner received. The reply to message boxes is set in answer beforehand and the boxes shown
// collect in boxes, so a test prepares both ahead of the step it looks at. Photos 1 to 3 lie in
// slots 4 to 6, and the publish flags of a row decide which folder holds its file. The failure
// tests check that rows and files still agree afterwards.
class RegistrationTest : public PhotoFixture {
protected:
    // Hands the clock a null time after each test, before the base class cleans up, so the fixed
    // 2016 time of the delete-all tests does not stay for the next test.
    void TearDown() override {
        Clock::setFixed(QDateTime());
        PhotoFixture::TearDown();
    }
    QString panel(fPictMast* w, int i) { return w->findChild<QLabel*>(QStringLiteral("StatusBar1(%1)").arg(i))->text(); }
    QListWidget* list(fPictMast* w) { return w->findChild<QListWidget*>(QStringLiteral("listpict")); }
    VbTextBox* box(fPictMast* w, const char* name) { return w->findChild<VbTextBox*>(QString::fromLatin1(name)); }
    QToolButton* toggle(fPictMast* w, const char* name) { return w->findChild<QToolButton*>(QString::fromLatin1(name)); }
    // Clicks in the viewport, so that selection, details and change guard run as they do for a
    // user. row is a list position from 0; the same image is in grid row + 1, below the heading.
    void clickThumb(fPictMast* w, int row) {
        QListWidget* l = list(w);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }
    qint64 count(const QString& where) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE ") + where);
    }
};

TEST_F(RegistrationTest, DetailsOfTheSelectedImage) {
    // An 800 x 600 picture, and a small one in a file of exactly 1,536 bytes.
    row(1234, 2, 1, 1, 1, QStringLiteral("南向き"));
    picture(QStringLiteral("Html\\kaiin\\4\\1234p4.jpg"), 800, 600, Qt::gray);
    photo(1234, 2, 2, 16, 16);
    {
        QFile f(native(QStringLiteral("Html\\5\\1234p5.jpg")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Bytes after the end of a JPEG do not disturb its decoding, so zeros can fill the file up
        // to 1,536 bytes, shown as 1.5 KB (1536 / 1024). This check keeps the padding length from
        // going negative.
        ASSERT_LE(f.size(), 1536);
        f.write(QByteArray(int(1536 - f.size()), '\0'));
    }
    fPictMast* w = open(1234);
    EXPECT_EQ(panel(w, 2), QStringLiteral("画像ﾌｧｲﾙ : 1234p4.jpg"));
    EXPECT_EQ(panel(w, 3), QStringLiteral("画像ｻｲｽﾞ : 800 × 600 × 24bit"));
    EXPECT_EQ(box(w, "txtComment")->text(), QStringLiteral("南向き"));
    EXPECT_EQ(toggle(w, "srPictOpen")->text(), QStringLiteral("会　員"));
    EXPECT_EQ(toggle(w, "srHpopen")->text(), QStringLiteral("公　開"));
    w->ShowPhotoDetails(5);
    EXPECT_EQ(panel(w, 4), QStringLiteral("ﾌｧｲﾙｻｲｽﾞ : 1.5 KB ( 1,536 バイト )"));
    EXPECT_EQ(toggle(w, "srPictOpen")->text(), QStringLiteral("一　般"));

    // A pasted line break disappears.
    box(w, "txtComment")->setText(QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(box(w, "txtComment")->text(), QStringLiteral("一行目二行目"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbComment"))->text(), QStringLiteral("6 / 50 文字"));

    // A row gone from the table: the message; an unreadable file: no file facts.
    boxes.clear();
    exec(QStringLiteral("DELETE FROM 画像マスタ WHERE 表示順=2"));
    // Slot 5 is photo 2, whose row is gone while its file is still there: the details start from
    // the row, and a file alone is not enough.
    w->ShowPhotoDetails(5);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("画像レコードが見つかりませんでした。")));
    put(QStringLiteral("Html\\kaiin\\4\\1234p4.jpg"), "not a picture");
    w->ShowPhotoDetails(4);
    EXPECT_TRUE(panel(w, 3).isEmpty());
    EXPECT_TRUE(panel(w, 4).isEmpty());
}

// The details follow a thumbnail chosen with the keys (the arrows do not move the
// selection; End and Home do).
TEST_F(RegistrationTest, TheDetailsFollowAThumbnailChosenWithTheKeys) {
    for (int order = 1; order <= 3; ++order) {
        photo(1234, 2, order);
        exec(QStringLiteral("UPDATE 画像マスタ SET コメント='写真%1の説明' WHERE 種類=2 AND 表示順=%1").arg(order));
    }
    fPictMast* w = open(1234);
    QListWidget* l = list(w);
    ASSERT_EQ(l->count(), 3);
    clickThumb(w, 0);
    ASSERT_EQ(box(w, "txtComment")->text(), QStringLiteral("写真1の説明"));
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(w->oThumbnail()->selected(), QStringLiteral("1"));
    EXPECT_EQ(box(w, "txtComment")->text(), QStringLiteral("写真1の説明"));
    QTest::keyClick(l, Qt::Key_End);
    EXPECT_EQ(w->oThumbnail()->selected(), QStringLiteral("3"));
    EXPECT_EQ(box(w, "txtComment")->text(), QStringLiteral("写真3の説明"));
    QTest::keyClick(l, Qt::Key_Home);
    EXPECT_EQ(box(w, "txtComment")->text(), QStringLiteral("写真1の説明"));
}

TEST_F(RegistrationTest, TheChangeGuardKeepsTheEditAndTheSelection) {
    photo(1234, 2, 1);
    photo(1234, 2, 2);
    photo(1234, 1, 1);
    fPictMast* w = open(1234);
    box(w, "txtEasy_Comment")->setText(QStringLiteral("新しい"));
    answer = MsgBox::vbNo;
    boxes.clear();
    // No must leave everything as it was before this click: the selection is still key 1 and the
    // typed text stands.
    clickThumb(w, 1);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes[0].title, QStringLiteral("変更内容未登録"));
    EXPECT_EQ(box(w, "txtEasy_Comment")->text(), QStringLiteral("新しい"));
    EXPECT_EQ(w->oThumbnail()->selected(), QStringLiteral("1"));

    // A refused switch to the plans: the photos stay, asked once.
    boxes.clear();
    w->ssBar()->tool(QStringLiteral("ID_Madori"))->trigger();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(w->CurrentCategory, 2);
    // A refused switch must leave the tool bar in step with the category: ID_Picture pressed and
    // ID_Madori released, although ID_Madori is the one that was triggered.
    EXPECT_EQ(w->ssBar()->toolState(QStringLiteral("ID_Picture")), 1);
    EXPECT_EQ(w->ssBar()->toolState(QStringLiteral("ID_Madori")), 0);

    // Yes drops the edit.
    answer = MsgBox::vbYes;
    boxes.clear();
    w->ssBar()->tool(QStringLiteral("ID_Madori"))->trigger();
    EXPECT_EQ(w->CurrentCategory, 1);

    // The unsaved-change check: Yes goes on and leaves the edits on the panel.
    box(w, "txtEasy_Comment")->setText(QStringLiteral("残す"));
    boxes.clear();
    EXPECT_FALSE(w->ConfirmDiscardChanges());
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(box(w, "txtEasy_Comment")->text(), QStringLiteral("残す"));
    answer = MsgBox::vbNo;
    // The result reads as a stop sign: true after No tells the caller to stay, false after Yes
    // lets it go on.
    EXPECT_TRUE(w->ConfirmDiscardChanges());
    // The edit is still on the panel, so a question raised by the close below is answered with
    // Yes.
    answer = MsgBox::vbYes;

    // Read-only never asks.
    w->close();
    fPictMast* ro = open(1234, 2);
    box(ro, "txtEasy_Comment")->setText(QStringLiteral("x"));
    boxes.clear();
    EXPECT_FALSE(ro->ConfirmDiscardChanges());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(RegistrationTest, AddingAnImageAsksAboutUnregisteredEditsFirst) {
    photo(1234, 2, 1);
    photo(1234, 2, 2);
    fPictMast* w = open(1234);
    const QString stored = box(w, "txtEasy_Comment")->text();
    const qint32 slot = w->CurrentSlot;
    box(w, "txtEasy_Comment")->setText(QStringLiteral("新しい"));
    // No: the edit and the shown image stay, nothing is added.
    answer = MsgBox::vbNo;
    boxes.clear();
    w->ssBar()->tool(QStringLiteral("ID_Open"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("変更内容未登録"));
    EXPECT_EQ(box(w, "txtEasy_Comment")->text(), QStringLiteral("新しい"));
    EXPECT_EQ(w->CurrentSlot, slot);
    // Yes: the edit is dropped before the image is added.
    answer = MsgBox::vbYes;
    boxes.clear();
    w->ssBar()->tool(QStringLiteral("ID_Open"))->trigger();
    // One box for the whole command: the guard does not ask a second time once the edit has been
    // dropped.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(box(w, "txtEasy_Comment")->text(), stored);
    EXPECT_NE(w->CurrentSlot, slot) << "the next free slot was taken for the new image";
}

TEST_F(RegistrationTest, RegistrationMovesTheFileAndTellsTheOwner) {
    photo(1234, 2, 2);   // slot 5, published
    fPictMast* w = open(1234);
    // Takes the photo off publication. Its folder has to follow the flag, from Html\5 to Jpeg\5,
    // with the file name unchanged.
    toggle(w, "srHpopen")->setChecked(false);
    box(w, "txtComment")->setText(QStringLiteral("駅近"));
    w->findChild<QPushButton*>(QStringLiteral("pbTouroku"))->click();
    EXPECT_EQ(count(QStringLiteral("物件番号=1234 AND 表示順=2 AND 公開=0 AND コメント='駅近'")), 1);
    EXPECT_FALSE(exists(QStringLiteral("Html\\5\\1234p5.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Jpeg\\5\\1234p5.jpg")));
    ASSERT_GE(owner->calls.size(), 1);
    EXPECT_EQ(owner->calls[0], QStringLiteral("UpdateGazouCode(1234,5,0,1,画像保存,False)"));
    EXPECT_TRUE(owner->calls.contains(QStringLiteral("UpdateDragAndDropScroll_Add(2,True,5)")));
    EXPECT_TRUE(w->isEnabled());
}

// Several thumbnails: each keeps its own comments, and the owner hears the registered
// slots in list order; apply to all hands over no slot list.
TEST_F(RegistrationTest, TheOwnerHearsTheRegisteredSlots) {
    row(1234, 2, 1, 1, 0, QStringLiteral("一"));
    photo(1234, 2, 2);
    row(1234, 2, 3, 1, 0, QStringLiteral("三"));
    for (int slot : {4, 6})
        picture(QStringLiteral("Html\\%1\\1234p%1.jpg").arg(slot), 16, 16, Qt::gray);
    fPictMast* w = open(1234);
    clickThumb(w, 0);
    QListWidget* l = list(w);
    // Control adds the third thumbnail to the first and leaves slot 5 between them out. That row
    // must stay published, hence the count of 2 unpublished rows below.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, l->visualItemRect(l->item(2)).center());
    ASSERT_EQ(w->oThumbnail()->IsMultiSelectCount(), 2);
    toggle(w, "srHpopen")->setChecked(false);
    owner->calls.clear();
    w->findChild<QPushButton*>(QStringLiteral("pbTouroku"))->click();
    EXPECT_EQ(count(QStringLiteral("物件番号=1234 AND 公開=0")), 2);
    EXPECT_EQ(count(QStringLiteral("表示順=1 AND コメント='一'")), 1);
    EXPECT_EQ(count(QStringLiteral("表示順=3 AND コメント='三'")), 1);
    // Two images give one UpdateGazouCode, with slot 6, the later of the two, while the scroll
    // call carries both as 4,6. The whole list is compared, so an extra call or another order
    // fails too.
    EXPECT_EQ(owner->calls, QStringList({QStringLiteral("UpdateGazouCode(1234,6,0,1,画像保存,False)"),
                                         QStringLiteral("UpdateDragAndDropScroll_Add(2,True,4,6)")}));

    w->findChild<QCheckBox*>(QStringLiteral("chkAllData"))->click();
    ASSERT_TRUE(w->AllImagesMode);
    owner->calls.clear();
    w->findChild<QPushButton*>(QStringLiteral("pbTouroku"))->click();
    // When applied to all, the call carries slot 1 and True in place of the slot of a registered
    // image.
    EXPECT_EQ(owner->calls, QStringList({QStringLiteral("UpdateGazouCode(1234,1,0,1,画像保存,True)"),
                                         QStringLiteral("UpdateDragAndDropScroll_Add(2,True)")}));
}

TEST_F(RegistrationTest, AFailedMoveInAnAllImagesRegistrationChangesNothing) {
    for (int order = 1; order <= 3; ++order)
        photo(1234, 2, order);
    // The target of the second file cannot be taken: a folder with something in it.
    put(QStringLiteral("Jpeg\\5\\1234p5.jpg\\inside"));
    fPictMast* w = open(1234);
    w->findChild<QCheckBox*>(QStringLiteral("chkAllData"))->click();
    ASSERT_TRUE(w->AllImagesMode);
    toggle(w, "srHpopen")->setChecked(false);
    boxes.clear();
    w->findChild<QPushButton*>(QStringLiteral("pbTouroku"))->click();
    // Slot 4 comes before the blocked slot 5, so its file may already have moved when the failure
    // comes. It has to be in Html again and gone from Jpeg, and no row may say unpublished.
    EXPECT_EQ(count(QStringLiteral("物件番号=1234 AND 公開=1")), 3);
    for (int slot : {4, 5, 6})
        EXPECT_TRUE(exists(QStringLiteral("Html\\%1\\1234p%1.jpg").arg(slot))) << slot;
    EXPECT_FALSE(exists(QStringLiteral("Jpeg\\4\\1234p4.jpg")));
    EXPECT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(owner->calls.filter(QStringLiteral("UpdateGazouCode")).isEmpty());
}

// A registration killed after its files moved, before its rows' commit: the next
// start moves the files back to where the stored rows put them.
TEST_F(RegistrationTest, FilesOfARegistrationKilledBeforeItsCommitGoBackAtTheNextStart) {
    for (int order = 1; order <= 3; ++order)
        photo(1234, 2, order);
    fPictMast* w = open(1234);
    w->findChild<QCheckBox*>(QStringLiteral("chkAllData"))->click();
    toggle(w, "srHpopen")->setChecked(false);
    // fork copies the open window and the database connection. The child does the registration and
    // dies in it; the parent goes back to the database after waitpid, so the two do not use it at
    // the same time.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Killed where the way back of the files leaves with the rows: every file has moved.
        sqlite3* handle = db.connection()->handle();
        // _exit ends the process at once, with no destructors and no commit, which leaves the
        // moved files and the open transaction as a kill would. Status 0 tells the parent that
        // this point was reached.
        sqlite3_create_function(handle, "kill_here", 0, SQLITE_UTF8, nullptr,
                                [](sqlite3_context*, int, sqlite3_value**) { ::_exit(0); }, nullptr, nullptr);
        // The rows of ファイル作業 hold the way back of the files and are deleted in the same
        // transaction that changes the photo rows. A trigger before that delete therefore fires
        // after the moves and ahead of the commit. Being TEMP, it belongs to the child's
        // connection and does not become part of the main database.
        sqlite3_exec(handle, "CREATE TEMP TRIGGER kill_at_commit BEFORE DELETE ON main.\"ファイル作業\" "
                             "BEGIN SELECT kill_here(); END", nullptr, nullptr, nullptr);
        // If the trigger does not fire, the click returns and the child ends with status 1.
        // Without that exit it would run on into the parent's checks.
        w->findChild<QPushButton*>(QStringLiteral("pbTouroku"))->click();
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the registration reached its commit";
    // The uncommitted transaction ended with the child, so the database still shows the old rows
    // while the files already lie in Jpeg.
    EXPECT_EQ(count(QStringLiteral("物件番号=1234 AND 公開=1")), 3) << "the rows stayed";
    for (int slot : {4, 5, 6})
        EXPECT_TRUE(exists(QStringLiteral("Jpeg\\%1\\1234p%1.jpg").arg(slot))) << "moved before the kill: " << slot;

    // The entries outlived the kill, so they were committed before the files moved. finishAll uses
    // them to undo the three moves and leaves the table empty, so a later start has nothing to
    // repeat.
    EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).moved, 3);  // the next start
    for (int slot : {4, 5, 6}) {
        EXPECT_TRUE(exists(QStringLiteral("Html\\%1\\1234p%1.jpg").arg(slot))) << slot;
        EXPECT_FALSE(exists(QStringLiteral("Jpeg\\%1\\1234p%1.jpg").arg(slot))) << slot;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ファイル作業")), 0);
}

TEST_F(RegistrationTest, TheRecordCheckKeepsTheFirstRowWithAFile) {
    for (int order = 1; order <= 3; ++order)
        photo(1234, 2, order);
    row(1234, 2, 1, 1, 0);            // a second row of photo 1
    row(1234, 2, 1, 0, 0);            // a third one, whose file (Jpeg) is missing
    row(1234, 2, 9, 1, 0);            // a group without a file
    for (int order = 10; order <= 24; ++order)
        row(1234, 2, order, 1, 0);    // 21 rows in all: the progress window shows
    fPictMast* w = open(1234);
    answer = MsgBox::vbYes;
    w->pbPhotocheck_Click();
    // Three rows claim photo 1. One whose file exists stays, and photos 2 and 3 keep theirs; the
    // group of photo 9 and the fifteen rows from 10 to 24 go whole.
    EXPECT_EQ(count(QStringLiteral("物件番号=1234 AND 表示順=1")), 1);
    EXPECT_EQ(count(QStringLiteral("物件番号=1234")), 3);

    // A failure in the clean-up leaves every row.
    for (int order : {1, 9})
        row(1234, 2, order, 1, 0);
    // The extra row of photo 1 may be deleted before the forced failure at photo 9. Five rows
    // afterwards show that such a deletion is taken back with the rest.
    failWritesWhen(db, QStringLiteral("画像マスタ"), "DELETE", QStringLiteral("OLD.表示順=9"));
    boxes.clear();
    // Called directly and not through the button, so the single box is the error and not a
    // question.
    w->CheckDuplicateRecords();
    EXPECT_EQ(count(QStringLiteral("物件番号=1234")), 5);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
}

TEST_F(RegistrationTest, NoCommandOfAnotherWindowRunsInsideTheRecordChecksDeletion) {
    photo(1234, 2, 1);
    for (int order = 1; order <= 21; ++order)
        row(1234, 2, order, 1, 0);   // 22 rows, 21 of them to delete: the progress window shows
    fPictMast* w = open(1234);
    w->ssBar()->tool(QStringLiteral("ID_Record"))->trigger();
    answer = MsgBox::vbYes;
    // Another window's command that the user clicks while the check runs.
    QWidget other;
    auto* save = new QPushButton(QStringLiteral("登録"), &other);
    other.show();
    int inside = 0, clicks = 0;
    QObject::connect(save, &QPushButton::clicked, [&] {
        ++clicks;
        // sqlite3_get_autocommit returns 0 while a transaction is open, so inside counts the
        // clicks that ran in the middle of the deletion.
        if (sqlite3_get_autocommit(db.connection()->handle()) == 0)
            ++inside;
    });
    QTimer presser;
    // Through the window system, as a user's click arrives.
    QObject::connect(&presser, &QTimer::timeout, save, [save, &other] {
        if (dProgressBox::isLoaded())
            QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, save->geometry().center());
    });
    // A zero interval fires whenever events are processed, so also during the check if it
    // processes events while its progress window is up.
    presser.start(0);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbPhotocheck")), Qt::LeftButton);
    presser.stop();
    EXPECT_EQ(count(QStringLiteral("物件番号=1234")), 1);
    EXPECT_EQ(inside, 0) << clicks << " clicks";
}

TEST_F(RegistrationTest, DeleteAllKeepsABackupAndTheRowsOfFilesThatStay) {
    // The fixed time makes the backup names predictable: the folder 20160614, then 1234, and
    // 20160614_153045_ in front of the file name.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(15, 30, 45)));
    photo(1234, 2, 2);   // slot 5
    photo(1234, 2, 3);   // slot 6, whose backup name is taken by a folder: it cannot move
    row(1234, 2, 4, 1, 0);   // no file
    put(QStringLiteral("Temp\\PhotoAllDel\\20160614\\1234\\20160614_153045_1234p6.jpg\\x"));
    fPictMast* w = open(1234);
    answer = MsgBox::vbYes;
    boxes.clear();
    w->ssBar()->tool(QStringLiteral("ID_ALLDelete"))->trigger();
    EXPECT_TRUE(exists(QStringLiteral("Temp\\PhotoAllDel\\20160614\\1234\\20160614_153045_1234p5.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Html\\5\\1234p5.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Html\\6\\1234p6.jpg")));
    // The file of photo 2 moved and photo 4 had none, so both rows go. Photo 3 keeps its row
    // because its file could not leave slot 6; without the row, nothing in the table would name
    // that file.
    EXPECT_EQ(count(QStringLiteral("物件番号=1234")), 1);
    EXPECT_EQ(count(QStringLiteral("物件番号=1234 AND 表示順=3")), 1);
    EXPECT_EQ(boxes.size(), 2);   // the question, then the file that stayed
    EXPECT_TRUE(owner->calls.contains(QStringLiteral("UpdateGazouCode(1234,1,0,1,画像削除,True)")));
    EXPECT_EQ(list(w)->count(), 1);

    // No: nothing happens.
    answer = MsgBox::vbNo;
    w->ssBar()->tool(QStringLiteral("ID_ALLDelete"))->trigger();
    EXPECT_EQ(count(QStringLiteral("物件番号=1234")), 1);
}

// The rows cannot be deleted: every file comes back from the backup into its slot,
// the rows stay and the owner is not told of a deletion.
TEST_F(RegistrationTest, AFailedDeleteAllPutsTheFilesBackAndKeepsTheRows) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(15, 30, 45)));
    photo(1234, 2, 2);   // slot 5
    photo(1234, 2, 3);   // slot 6
    fPictMast* w = open(1234);
    // The failure comes at the row of photo 3, when the files already lie in the backup. Both
    // moves, and the deletion of photo 2's row if it came first, have to be undone.
    failWritesWhen(db, QStringLiteral("画像マスタ"), "DELETE", QStringLiteral("OLD.表示順=3"));
    owner->calls.clear();
    answer = MsgBox::vbYes;
    boxes.clear();
    w->ssBar()->tool(QStringLiteral("ID_ALLDelete"))->trigger();
    EXPECT_TRUE(exists(QStringLiteral("Html\\5\\1234p5.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Html\\6\\1234p6.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Temp\\PhotoAllDel\\20160614\\1234\\20160614_153045_1234p5.jpg")));
    EXPECT_EQ(count(QStringLiteral("物件番号=1234")), 2);
    ASSERT_EQ(boxes.size(), 2);   // the question, then the error
    EXPECT_EQ(boxes[1].title, QStringLiteral("全画像削除"));
    for (const QString& call : std::as_const(owner->calls))
        EXPECT_FALSE(call.contains(QStringLiteral("画像削除"))) << call.toStdString();
}

TEST_F(RegistrationTest, DeleteSelectedThroughTheWindow) {
    for (int order = 1; order <= 3; ++order)
        photo(1234, 2, order);
    fPictMast* w = open(1234);
    clickThumb(w, 1);
    answer = MsgBox::vbYes;
    w->ssBar()->tool(QStringLiteral("ID_Delete"))->trigger();
    EXPECT_EQ(list(w)->count(), 2);
    EXPECT_EQ(count(QStringLiteral("物件番号=1234")), 2);
    EXPECT_FALSE(exists(QStringLiteral("Html\\5\\1234p5.jpg")));
    EXPECT_TRUE(owner->calls.contains(QStringLiteral("UpdateGazouCode(1234,5,0,1,画像削除,True)")));
    EXPECT_TRUE(owner->calls.contains(QStringLiteral("UpdateGazouCode(1234,1,0,1,画像削除,True)")));
    EXPECT_EQ(w->oThumbnail()->selected().isEmpty(), false);
    EXPECT_EQ(w->findChild<FlexGrid*>(QStringLiteral("VSFlexGridL"))->Rows(), 3);
}

TEST_F(RegistrationTest, ARebuiltImageListClicksTheCurrentPhotoAgainWithoutTheChangeCheck) {
    for (int order = 1; order <= 3; ++order) {
        row(1234, 2, order, 1, 0, QStringLiteral("写真の説明%1").arg(order));
        picture(QStringLiteral("Html\\%1\\1234p%1.jpg").arg(order + 3), 64, 48);
    }
    fPictMast* w = open(1234);
    clickThumb(w, 1);
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSFlexGridL"));
    ASSERT_EQ(grid->Row(), 2);
    box(w, "txtComment")->setText(QStringLiteral("書きかけ"));
    boxes.clear();
    // The thumbnail list reports a changed set (as after its delete).
    emit w->oThumbnail()->ThumbChangeCount(3);
    EXPECT_TRUE(boxes.isEmpty());  // no 変更内容未登録
    EXPECT_EQ(grid->Rows(), 4);
    // The rebuilt grid returns to the row it had: list position 1 is grid row 2, and three images
    // with the heading make the 4 rows above.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(w->CurrentRow, 2);
    // The repeated click reads the row again, so the text typed above is gone and the stored
    // comment stands in its place.
    EXPECT_EQ(box(w, "txtComment")->text(), QStringLiteral("写真の説明2"));
    EXPECT_EQ(panel(w, 2), QStringLiteral("画像ﾌｧｲﾙ : 1234p5.jpg"));
}

TEST_F(RegistrationTest, ToolCommands) {
    fPictMast* w = open(1234);
    boxes.clear();
    w->ssBar()->tool(QStringLiteral("ID_Refresh"))->trigger();
    EXPECT_TRUE(boxes.isEmpty());
    w->ssBar()->tool(QStringLiteral("ID_AutoSecret"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("透かし文字未設定"));
    auto* tools = w->findChild<QWidget*>(QStringLiteral("SSActiveTabs1"));
    EXPECT_FALSE(tools->isVisible());
    w->ssBar()->tool(QStringLiteral("ID_Record"))->trigger();
    EXPECT_TRUE(tools->isVisible());
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("pbPhotocheck"))->isVisible());
    // the panel's own close button hides it again
    QPointer<QWidget> list = w->findChild<QWidget*>(QStringLiteral("listpict"));
    // The list's width while the tool page is open; after the close it must be at least as wide.
    // The QPointer turns null if the list is deleted, and the comparison is then left out.
    const int narrow = list ? list->width() : 0;
    w->findChild<QAbstractButton*>(QStringLiteral("pbToolsClose"))->click();
    EXPECT_FALSE(tools->isVisible());
    if (list)
        EXPECT_GE(list->width(), narrow);
    w->ssBar()->tool(QStringLiteral("ID_Record"))->trigger();
    EXPECT_TRUE(tools->isVisible());
    // The slot is the number between p and the extension. The names below give nullopt for a plan
    // slot, for text that is no number and for a negative one, so a caller gets a photo slot or
    // nothing.
    EXPECT_EQ(w->SlotOfFileName(QStringLiteral("1234p13.jpg")), 13);
    EXPECT_EQ(w->SlotOfFileName(QStringLiteral("1234p1.jpg")), std::nullopt);   // a plan slot
    EXPECT_EQ(w->SlotOfFileName(QStringLiteral("1234p../../x.jpg")), std::nullopt);
    EXPECT_EQ(w->SlotOfFileName(QStringLiteral("1234p-5.jpg")), std::nullopt);
}

} // namespace
