// The folder commands of the mail window's folder tree (rename, delete, empty the
// deleted folder, create), the folder dialog in both modes, the folder correction
// run and the compaction of the mail database, on a small mail box opened from the
// main menu.

#include "mail_window/MailWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QLayout>
#include <QTimer>
#include <QTreeWidget>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/dialogs/dProgressBox.h"
#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "mail/fFolderMake.h"
#include "mail/mMail_folders.h"
#include "platform/os/AppEnv.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "support/ForcedFailure.h"

namespace {

// Runs act on the modal dialog once it is shown.
void whenModal(std::function<void(QWidget&)> act) {
    // A zero timer fires only when an event loop runs, so the call has to come before the command
    // that opens the dialog. The command then blocks in the dialog's own loop, and act runs from
    // inside that loop. The timer is single shot: each showing needs a new call.
    QTimer::singleShot(0, [act] {
        // act is copied into the timer's lambda because this function has returned by the time it
        // runs. What act itself captures by reference has to live until the dialog closes; the
        // callers manage that because the command they start next blocks until then.
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT leaves only this lambda: the test is marked as failed, act is skipped,
        // and the test body goes on after the command.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

class FolderCommandsTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        // The fixed day turns up in file names that tests look for: MailDel20160614.log for the
        // delete log and 16.06.14Q5TavMailDB.mdb for the backup. Another date here needs both
        // changed.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 0)));
        // Account 1 is the one the rows of mail() refer to.
        exec(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, 規定) VALUES (1, 0, 'user1', -1)"));
    }
    // A mail row (and its file in fileFolder, default its own folder; none for "-").
    void mail(const QString& goid, const QString& folder, const QString& fileFolder = {}) {
        exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 件名, 受信日, 受信時間, アカウントID) "
                            "VALUES (?, 1, ?, ?, '2016/06/01', '09:00:00', 1)"),
             {goid, folder, QStringLiteral("件名") + goid});
        if (fileFolder != u"-")
            file((fileFolder.isEmpty() ? folder : fileFolder) + goid + QStringLiteral(".eml"));
    }
    // Most tests make no folder for these paths first and count on writeFile to create the
    // parents.
    void file(const QString& relative) {
        writeFile(app.path(QStringLiteral("mail\\") + relative), "From: a@example.jp\r\n\r\nbody\r\n");
    }
    void rule(int no, const QString& folder) {
        exec(QStringLiteral("INSERT INTO 仕訳マスタ (ルールNo, 仕訳名称, 保存フォルダ) VALUES (?, ?, ?)"),
             {no, QStringLiteral("ルール%1").arg(no), folder});
    }
    // Makes an empty folder with its parents and adds no row, for tests that need only a node in
    // the tree.
    void folder(const QString& relative) { QDir().mkpath(app.path(QStringLiteral("mail\\") + relative)); }
    bool exists(const QString& relative) { return QFileInfo::exists(app.path(QStringLiteral("mail\\") + relative)); }
    QString folderOf(const QString& goid) {
        return query(QStringLiteral("SELECT 保存フォルダ FROM メールフォルダ WHERE GOID='") + goid + u'\'').value(0, QStringLiteral("<none>"));
    }
    QString ruleFolder(int no) {
        return query(QStringLiteral("SELECT 保存フォルダ FROM 仕訳マスタ WHERE ルールNo=%1").arg(no)).value(0);
    }
    // Opens the path of nodes down to a folder and selects it.
    void select(fMailMast* w, const QString& relative) {
        mMail::ExpandFolderPath(*w->mailTree(), relative, w->MailBoxKey());
        QTreeWidgetItem* n = w->mailTree()->node(w->MailBoxKey() + relative);
        // This ASSERT leaves only the helper. The caller goes on with whatever was selected
        // before, so later failures in the same test may just follow from this one.
        ASSERT_NE(n, nullptr) << relative.toStdString();
        // Sets the current node and no more; a test that needs the folder's mail list calls
        // FolderNodeClicked itself.
        w->mailTree()->setCurrentItem(n);
    }
    // Renames the selected folder through the rename dialog (typed text), or backs out.
    void rename(fMailMast* w, const QString& typed, bool backOut = false) {
        // Both values are captured by copy, since the lambda runs later, while RenameMailFolder is
        // blocked in the dialog.
        whenModal([typed, backOut](QWidget& d) {
            d.findChild<VbTextBox*>(QStringLiteral("TxRepear"))->setText(typed);
            d.findChild<QPushButton*>(backOut ? QStringLiteral("ssBack") : QStringLiteral("pbSet"))->click();
            // A name that is refused can leave the dialog open. Without this way out
            // RenameMailFolder would not return and the test would hang.
            if (d.isVisible())
                d.findChild<QPushButton*>(QStringLiteral("ssBack"))->click();
        });
        w->RenameMailFolder();
    }
    // Gives an empty title when no box came up, so a table of cases can write "" for "no message".
    // That holds only if boxes was cleared before the command.
    QString lastTitle() const { return boxes.isEmpty() ? QString() : boxes.last().title; }
};

// A rename killed after the folder moved, before its rows' commit: the next start puts
// the folder back where the rows say.
TEST_F(FolderCommandsTest, ARenameKilledBeforeItsCommitHasItsFolderBackAtTheNextStart) {
    mail(QStringLiteral("{a1}"), QStringLiteral("受信フォルダ\\abc\\"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    select(w, QStringLiteral("受信フォルダ\\abc\\"));
    // The child gets a copy of the open window and can die in the middle of the command, while the
    // parent keeps its own memory untouched. The two share only what is on disk, which is what the
    // parent checks afterwards.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Killed where the way back leaves with the rows: the folder has moved.
        ldb::Database db;
        // A TEMP trigger and a registered function belong to one SQLite connection. The kill works
        // only because the rename writes through the connection reached here.
        mShellKt::OpenMainDatabase(db, true);
        sqlite3* handle = db.connection()->handle();
        // _exit ends the process on the spot: no destructor or exit handler runs, so nothing gets
        // the chance to commit or roll back the open transaction in an orderly way. Code 0 tells
        // the parent that this point was reached.
        sqlite3_create_function(handle, "kill_here", 0, SQLITE_UTF8, nullptr,
                                [](sqlite3_context*, int, sqlite3_value**) { ::_exit(0); }, nullptr, nullptr);
        // Deleting the journal row is the step that belongs to the same transaction as the changed
        // mail rows. BEFORE DELETE stops there, with the folder moved on disk and the rows not yet
        // committed.
        sqlite3_exec(handle, "CREATE TEMP TRIGGER kill_at_commit BEFORE DELETE ON main.\"ファイル作業\" "
                             "BEGIN SELECT kill_here(); END", nullptr, nullptr, nullptr);
        // Comes back only if the trigger did not fire, and the exit code 1 below then fails the
        // parent's check. Either way the child ends with _exit and does not run on into the
        // remaining tests.
        rename(w, QStringLiteral("xyz"));
        ::_exit(1);
    }
    int status = 0;
    // The parent waits for the child's end before it reads rows and files; otherwise it could look
    // while the rename is still under way.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A crash by signal fails WIFEXITED and a rename that ran to its end gives 1, so only the kill
    // in the trigger passes.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the rename reached its commit";
    // Here row and disk disagree: the row still says abc while the file lies in xyz. This is the
    // state the journal has to mend, and without it the checks further down would prove nothing.
    EXPECT_EQ(folderOf(QStringLiteral("{a1}")), QStringLiteral("受信フォルダ\\abc\\"));
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\xyz\\{a1}.eml"))) << "moved before the kill";

    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    // The folder counts as one move, whatever it holds.
    EXPECT_EQ(FileJournal::finishAll(db).moved, 1);  // the next start
    mShellKt::CloseObjects(db);
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\abc\\{a1}.eml")));
    EXPECT_FALSE(exists(QStringLiteral("受信フォルダ\\xyz")));
    // The journal row has to go with the repair, or each later start would find the same work
    // again.
    EXPECT_EQ(count(QStringLiteral("SELECT 番号 FROM ファイル作業")), 0);
}

// The folders are picked for near misses. abcd starts with abc, so a prefix match without the
// closing backslash would carry {d1} and rule 2 along with the rename of abc\. The steps build on
// each other: the names xyz and C made here are the ones the refusals below run into.
TEST_F(FolderCommandsTest, RenameMovesTheFolderItsMailsRulesAndNodesAndNothingElse) {
    mail(QStringLiteral("{a1}"), QStringLiteral("受信フォルダ\\abc\\"));
    mail(QStringLiteral("{a2}"), QStringLiteral("受信フォルダ\\abc\\sub\\"));
    mail(QStringLiteral("{d1}"), QStringLiteral("受信フォルダ\\abcd\\"));
    // In an Access Like pattern # stands for any one digit, so A#B used as a pattern would also
    // catch A1B, the folder of {h2}.
    mail(QStringLiteral("{h1}"), QStringLiteral("受信フォルダ\\A#B\\"));
    mail(QStringLiteral("{h2}"), QStringLiteral("受信フォルダ\\A1B\\"));
    mail(QStringLiteral("{q1}"), QStringLiteral("受信フォルダ\\O'Neil\\"));
    rule(1, QStringLiteral("受信フォルダ\\abc\\sub\\"));
    rule(2, QStringLiteral("受信フォルダ\\abcd\\"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);

    // Loads the node of sub before abc is selected, so the rename meets a child that is already in
    // the tree.
    select(w, QStringLiteral("受信フォルダ\\abc\\sub\\"));
    select(w, QStringLiteral("受信フォルダ\\abc\\"));
    rename(w, QStringLiteral("xyz"));
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\xyz\\sub\\{a2}.eml")));
    EXPECT_FALSE(exists(QStringLiteral("受信フォルダ\\abc")));
    EXPECT_EQ(folderOf(QStringLiteral("{a1}")), QStringLiteral("受信フォルダ\\xyz\\"));
    EXPECT_EQ(folderOf(QStringLiteral("{a2}")), QStringLiteral("受信フォルダ\\xyz\\sub\\"));
    EXPECT_EQ(ruleFolder(1), QStringLiteral("受信フォルダ\\xyz\\sub\\"));
    EXPECT_EQ(folderOf(QStringLiteral("{d1}")), QStringLiteral("受信フォルダ\\abcd\\"));
    EXPECT_EQ(ruleFolder(2), QStringLiteral("受信フォルダ\\abcd\\"));
    // The search box shows the selected folder's path and has to follow the new name, or the next
    // search would name a folder that is gone.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("ID_SEARCH_FOLDER"))->text(), QStringLiteral("受信フォルダ\\xyz\\"));
    EXPECT_NE(w->mailTree()->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\xyz\\")), nullptr);
    EXPECT_TRUE(boxes.isEmpty());

    // Wildcards and quotes of a folder name match only themselves.
    select(w, QStringLiteral("受信フォルダ\\A#B\\"));
    rename(w, QStringLiteral("C"));
    EXPECT_EQ(folderOf(QStringLiteral("{h1}")), QStringLiteral("受信フォルダ\\C\\"));
    EXPECT_EQ(folderOf(QStringLiteral("{h2}")), QStringLiteral("受信フォルダ\\A1B\\"));
    select(w, QStringLiteral("受信フォルダ\\O'Neil\\"));
    rename(w, QStringLiteral("Q"));
    EXPECT_EQ(folderOf(QStringLiteral("{q1}")), QStringLiteral("受信フォルダ\\Q\\"));

    // Nothing changes: backed out, empty, blank-padded or unchanged names, a case-only
    // twin of a sibling (refused as an existing folder).
    struct Case {
        const char* typed;
        bool backOut;
        const char* errorTitle;
    };
    // An empty title means that nothing is said. "  abcd " is the current name once trimmed and "
    // " is empty, so both end quietly. XYZ meets the xyz made above in other capitals, and C the
    // folder renamed from A#B, so both are refused with a message.
    const Case cases[] = {{"zzz", true, ""},  {"", false, ""},     {"   ", false, ""},
                          {"abcd", false, ""}, {"  abcd ", false, ""}, {"XYZ", false, "フォルダ名称変更エラー"},
                          {"C", false, "フォルダ名称変更エラー"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // lastTitle() reads the last box, so one left from the previous case would pass for this
        // one's.
        boxes.clear();
        select(w, QStringLiteral("受信フォルダ\\abcd\\"));
        rename(w, QString::fromUtf8(c.typed), c.backOut);
        EXPECT_EQ(lastTitle(), QString::fromUtf8(c.errorTitle));
        EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\abcd\\{d1}.eml")));
        EXPECT_EQ(folderOf(QStringLiteral("{d1}")), QStringLiteral("受信フォルダ\\abcd\\"));
        EXPECT_EQ(ruleFolder(2), QStringLiteral("受信フォルダ\\abcd\\"));
    }
    // xyz stands on disk at this point, so this check also depends on the lookup telling capitals
    // apart.
    EXPECT_FALSE(exists(QStringLiteral("受信フォルダ\\XYZ")));

    // A failing database keeps the disk folder under its old name.
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        // The condition 1 holds for every row, so any update of a rule fails. Rule 2 files into
        // abcd, which means that renaming abcd has to write this table and runs into the failure.
        // It is set through a connection of its own, closed before the window's command runs.
        failWritesWhen(db, QStringLiteral("仕訳マスタ"), "UPDATE", QStringLiteral("1"));
        db.close();
    }
    boxes.clear();
    select(w, QStringLiteral("受信フォルダ\\abcd\\"));
    rename(w, QStringLiteral("efg"));
    // A refused name and a failed write share this title; the checks of disk and row below show
    // that the move was undone.
    EXPECT_EQ(lastTitle(), QStringLiteral("フォルダ名称変更エラー"));
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\abcd\\{d1}.eml")));
    EXPECT_FALSE(exists(QStringLiteral("受信フォルダ\\efg")));
    EXPECT_EQ(folderOf(QStringLiteral("{d1}")), QStringLiteral("受信フォルダ\\abcd\\"));
}

TEST_F(FolderCommandsTest, ChildKeysFollowARenamedNode) {
    folder(QStringLiteral("受信フォルダ\\abc\\sub\\deep"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // Selecting the deepest folder brings abc, sub and deep into the tree, so there are loaded
    // children to rekey at two depths.
    select(w, QStringLiteral("受信フォルダ\\abc\\sub\\deep\\"));
    MailFolderTree* tree = w->mailTree();
    QTreeWidgetItem* abc = tree->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\abc\\"));
    QTreeWidgetItem* deep = tree->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\abc\\sub\\deep\\"));
    // Called directly, without a rename: the disk still has abc, and only the keys in the tree
    // change.
    w->ReplaceChildKeys(abc, QStringLiteral("受信フォルダ\\abc\\"), QStringLiteral("受信フォルダ\\xyz\\"));
    EXPECT_EQ(tree->key(deep), w->MailBoxKey() + QStringLiteral("受信フォルダ\\xyz\\sub\\deep\\"));
    // Lookup by the new key has to give the very same item. The tree maps key to item and item to
    // key, and both directions must change together.
    EXPECT_EQ(tree->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\xyz\\sub\\deep\\")), deep);
    EXPECT_EQ(tree->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\abc\\sub\\")), nullptr);
    EXPECT_EQ(tree->key(abc), w->MailBoxKey() + QStringLiteral("受信フォルダ\\abc\\")); // the node's own key is the caller's
}

// Each stage starts from what the one before it left: the cancelled question leaves abc in place,
// the moves fill 削除済, and the final deletion takes the abc that was moved there.
TEST_F(FolderCommandsTest, DeleteMovesIntoTheDeletedFolderOrDeletesForGood) {
    mail(QStringLiteral("{a1}"), QStringLiteral("受信フォルダ\\abc\\"));
    mail(QStringLiteral("{a2}"), QStringLiteral("受信フォルダ\\abc\\sub\\"));
    mail(QStringLiteral("{d1}"), QStringLiteral("受信フォルダ\\abcd\\"));
    mail(QStringLiteral("{s1}"), QStringLiteral("送信済フォルダ\\abc\\"));
    mail(QStringLiteral("{u1}"), QStringLiteral("未送信フォルダ\\ABC\\"));
    rule(1, QStringLiteral("受信フォルダ\\abc\\"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);

    // Cancel changes nothing.
    answer = MsgBox::vbCancel;
    select(w, QStringLiteral("受信フォルダ\\abc\\"));
    w->DeleteMailFolder(false);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択したフォルダを削除しますか？"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("フォルダ削除確認"));
    // The second button of an OK/Cancel box is Cancel, so a hasty Enter leaves the folder alone.
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\abc\\{a1}.eml")));
    EXPECT_EQ(folderOf(QStringLiteral("{a1}")), QStringLiteral("受信フォルダ\\abc\\"));

    // Three folders named abc (one in capitals) go to abc, abc1 and abc2.
    answer = MsgBox::vbOK;
    // The order of the rows decides the names. The first abc finds its name free; the second finds
    // abc taken and becomes abc1; ABC clashes with abc regardless of capitals, finds 1 taken too
    // and becomes ABC2, keeping its own capitals.
    const struct {
        const char* from;
        const char* goid;
        const char* to;
    } moves[] = {{"受信フォルダ\\abc\\", "{a1}", "削除済\\abc\\"},
                 {"送信済フォルダ\\abc\\", "{s1}", "削除済\\abc1\\"},
                 {"未送信フォルダ\\ABC\\", "{u1}", "削除済\\ABC2\\"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from);
        select(w, QString::fromUtf8(m.from));
        w->DeleteMailFolder(false);
        EXPECT_FALSE(exists(QString::fromUtf8(m.from)));
        EXPECT_EQ(folderOf(QString::fromUtf8(m.goid)), QString::fromUtf8(m.to));
        // Row and file are checked against the same target, since a suffix given to only one of
        // them would part the mail from its file.
        EXPECT_TRUE(exists(QString::fromUtf8(m.to) + QString::fromUtf8(m.goid) + QStringLiteral(".eml")));
        EXPECT_EQ(w->mailTree()->node(w->MailBoxKey() + QString::fromUtf8(m.from)), nullptr);
    }
    EXPECT_EQ(folderOf(QStringLiteral("{a2}")), QStringLiteral("削除済\\abc\\sub\\"));
    EXPECT_EQ(folderOf(QStringLiteral("{d1}")), QStringLiteral("受信フォルダ\\abcd\\")); // the sibling stays
    EXPECT_EQ(ruleFolder(1), QStringLiteral("受信フォルダ\\abc\\"));                   // rules are left alone
    select(w, QStringLiteral("削除済\\abc1\\"));
    // Selecting the node does not fill the list, so the click is made by hand. The mail has to be
    // listed under the numbered name abc1.
    w->FolderNodeClicked(w->mailTree()->currentItem());
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("{s1}")});

    // A path holding 削除済\ goes for good, with one log line per row.
    exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アカウントID) VALUES ('{a2}', 1, '削除済\\abc\\sub\\', 1)"));
    boxes.clear();
    select(w, QStringLiteral("削除済\\abc\\"));
    w->DeleteMailFolder(false);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt,
              QStringLiteral("選択したフォルダを削除するとその中のメールデータも復元できなくなります。\r\n削除しますか？"));
    EXPECT_FALSE(exists(QStringLiteral("削除済\\abc")));
    EXPECT_EQ(folderOf(QStringLiteral("{a1}")), QStringLiteral("<none>"));
    EXPECT_EQ(folderOf(QStringLiteral("{a2}")), QStringLiteral("<none>"));
    EXPECT_EQ(folderOf(QStringLiteral("{s1}")), QStringLiteral("削除済\\abc1\\"));
    QFile log(app.path(QStringLiteral("MailDel20160614.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Three rows go, not three mails: {a1}, {a2} and the second row for {a2} inserted above.
    // Counting files would give two.
    EXPECT_EQ(log.readAll().count('\n'), 3);

    // A user folder named 削除済 elsewhere counts too; a failing database puts it back.
    mail(QStringLiteral("{x1}"), QStringLiteral("受信フォルダ\\削除済\\x\\"));
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        // Only the delete of {x1} fails, so the deletion gets as far as the rows before it has to
        // turn back.
        failWritesWhen(db, QStringLiteral("メールフォルダ"), "DELETE", QStringLiteral("OLD.GOID='{x1}'"));
        db.close();
    }
    // The folder was put on disk after the window had read its tree, so the tree is read again
    // before select looks for the node.
    w->RefreshList(-1);
    boxes.clear();
    select(w, QStringLiteral("受信フォルダ\\削除済\\"));
    w->DeleteMailFolder(false);
    // The first box is the question, the second the error.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("フォルダ削除エラー"));
    // {x1} lies one level below the folder being deleted, so this shows that the whole subtree is
    // back in place.
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\削除済\\x\\{x1}.eml")));
    EXPECT_EQ(folderOf(QStringLiteral("{x1}")), QStringLiteral("受信フォルダ\\削除済\\x\\"));
}

// A final folder deletion that fails after its mails' rows went (the folder's owed
// removal cannot be recorded) rolls back: the mails are back, and the delete log lists
// none of them.
TEST_F(FolderCommandsTest, AFinalDeletionThatRollsBackLogsNoMail) {
    mail(QStringLiteral("{g1}"), QStringLiteral("削除済\\zzz\\"));
    mail(QStringLiteral("{g2}"), QStringLiteral("削除済\\zzz\\"));
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        // Lets other journal entries through and fails just the one that records the owed removal.
        // By then the mails' rows are already deleted inside the transaction, so there is
        // something to roll back.
        failWritesWhen(db, QStringLiteral("ファイル作業"), "INSERT", QStringLiteral("NEW.種類=2"));
        db.close();
    }
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    select(w, QStringLiteral("削除済\\zzz\\"));
    answer = MsgBox::vbOK;
    w->DeleteMailFolder(false);
    EXPECT_EQ(lastTitle(), QStringLiteral("フォルダ削除エラー"));
    EXPECT_EQ(folderOf(QStringLiteral("{g1}")), QStringLiteral("削除済\\zzz\\"));
    EXPECT_EQ(folderOf(QStringLiteral("{g2}")), QStringLiteral("削除済\\zzz\\"));
    EXPECT_TRUE(exists(QStringLiteral("削除済\\zzz\\{g1}.eml")));
    // The file must not exist at all, which is stricter than being empty. Lines written while the
    // rows are being deleted would outlast the rollback, so the log has to wait for the commit.
    EXPECT_FALSE(QFileInfo::exists(app.path(QStringLiteral("MailDel20160614.log"))));
}

// A final deletion whose folder cannot be removed after the rows' commit has still
// deleted the mails: no error box, the node goes, and the hidden folder stays owed to
// the journal, which removes it once it can.
TEST_F(FolderCommandsTest, AFinalDeletionWhoseFolderStaysOwesTheFolderAndReportsNoFailure) {
    mail(QStringLiteral("{a1}"), QStringLiteral("削除済\\abc\\"));
    // A file inside held makes the block hold: the contents of an immutable folder cannot be
    // unlinked, and neither can the folder itself. Its parent abc can still be renamed, so the
    // deletion gets past setting the folder aside.
    file(QStringLiteral("削除済\\abc\\held\\x.txt"));
    const QString held = app.path(QStringLiteral("mail\\削除済\\abc\\held"));
    // chattr needs the rights and a file system that knows the flag; where either is lacking, the
    // test is skipped.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), held}) != 0)
        GTEST_SKIP() << "no immutable folders here";
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    select(w, QStringLiteral("削除済\\abc\\"));
    answer = MsgBox::vbOK;
    w->DeleteMailFolder(false);
    const QStringList owed = query(QStringLiteral("SELECT 先 FROM ファイル作業 WHERE 種類=2"));
    // The folder is hidden beside its old place under a name with the process number: for process
    // 4711 it is 削除済\.deleting-4711-abc.
    const QString aside = app.path(QStringLiteral("mail\\削除済\\.deleting-") +
                                   QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-abc"));
    // The flag sits on held itself and moved with it, so it is cleared under the new path. This
    // comes before the first ASSERT after the deletion, because leaving the test early with the
    // flag set would keep the temporary folder from being cleared away.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), aside + QStringLiteral("/held")});
    // The single box is the question; an error box would make it two.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("フォルダ削除確認"));
    EXPECT_EQ(folderOf(QStringLiteral("{a1}")), QStringLiteral("<none>"));
    EXPECT_EQ(w->mailTree()->node(w->MailBoxKey() + QStringLiteral("削除済\\abc\\")), nullptr);
    EXPECT_FALSE(exists(QStringLiteral("削除済\\abc")));
    ASSERT_EQ(owed.size(), 1);
    EXPECT_TRUE(owed[0].contains(QStringLiteral(".deleting-"))) << owed[0].toStdString();
    // The folder must still be there now, or its absence after the journal's run would prove
    // nothing.
    ASSERT_TRUE(QFileInfo::exists(aside));

    // The journal's next finish takes the folder away.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    FileJournal::finishAll(db);
    db.close();
    EXPECT_FALSE(QFileInfo::exists(aside));
    // The debt is struck off along with the folder.
    EXPECT_TRUE(query(QStringLiteral("SELECT 先 FROM ファイル作業")).isEmpty());
}

// A folder a final deletion set aside (its removal still owed) is no mail folder: no
// rebuild of the tree shows it, nor an expander for it; a user's folder named with a
// leading dot still shows.
TEST_F(FolderCommandsTest, FoldersSetAsideStayOutOfTheTree) {
    // One folder set aside lies at the top of the mail box and one below 削除済, since the two levels
    // are filled at different moments: the top by the refresh, the lower one when its parent
    // opens.
    folder(QStringLiteral(".deleting-1-abc"));
    file(QStringLiteral(".deleting-1-abc\\{x}.eml"));
    folder(QStringLiteral("削除済\\.deleting-2-old"));
    // Shows that the filter goes by the .deleting- prefix and not by the leading dot alone.
    folder(QStringLiteral(".mine"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->RefreshList(-1);
    MailFolderTree* tree = w->mailTree();
    QTreeWidgetItem* deleted = tree->node(w->MailBoxKey() + QStringLiteral("削除済\\"));
    ASSERT_NE(deleted, nullptr);
    // Opening the node makes the tree read its sub folders, so the check covers what is loaded on
    // expanding too.
    deleted->setExpanded(true);
    QStringList keys;
    // The iterator visits collapsed nodes as well, so the list holds every node in the tree and
    // not just the visible ones.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        keys << tree->key(*it);
    EXPECT_FALSE(keys.join(u';').contains(QStringLiteral(".deleting-"))) << keys.join(u';').toStdString();
    EXPECT_TRUE(keys.contains(w->MailBoxKey() + QStringLiteral(".mine\\")));
    // No child at all also rules out a placeholder child, which would give the node an expander.
    EXPECT_EQ(deleted->childCount(), 0);
    // On disk 削除済 does hold a folder, .deleting-2-old, so false means that this check applies the
    // same filter as the tree.
    EXPECT_FALSE(mMail::HasSubFolders(w->MailBoxKey() + QStringLiteral("削除済\\")));
}

TEST_F(FolderCommandsTest, EmptyingTheDeletedFolderRemovesItsMailsAndLoadedSubFolders) {
    mail(QStringLiteral("{t1}"), QStringLiteral("削除済\\"));
    mail(QStringLiteral("{t2}"), QStringLiteral("削除済\\"));
    mail(QStringLiteral("{o1}"), QStringLiteral("削除済\\old\\"));
    mail(QStringLiteral("{o2}"), QStringLiteral("削除済\\old2\\"));
    mail(QStringLiteral("{i1}"), QStringLiteral("受信フォルダ\\"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // Right-clicked from the inbox's list: the deleted folder's own mails are counted.
    select(w, QStringLiteral("受信フォルダ\\"));
    w->FolderNodeClicked(w->mailTree()->currentItem());
    // Selected without a click, so the list still shows the inbox with its one mail. A count taken
    // from the list would say 1 instead of the 2 expected below.
    select(w, QStringLiteral("削除済\\"));

    answer = MsgBox::vbCancel;
    w->EmptyDeletedFolder();
    ASSERT_EQ(boxes.size(), 1);
    // The 2 are {t1} and {t2}. {o1} and {o2} in the sub folders are not counted in the question,
    // though OK deletes them as well.
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("2件のメールを削除すると復元できなくなります。\r\n削除しますか？"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("メール削除確認"));
    // Five rows were put in and all of them are still there after Cancel.
    EXPECT_EQ(query(QStringLiteral("SELECT GOID FROM メールフォルダ")).size(), 5);

    answer = MsgBox::vbOK;
    w->EmptyDeletedFolder();
    // Only the inbox mail is left, so the sub folders' rows went together with their folders.
    EXPECT_EQ(query(QStringLiteral("SELECT GOID FROM メールフォルダ ORDER BY GOID")), QStringList{QStringLiteral("{i1}")});
    EXPECT_FALSE(exists(QStringLiteral("削除済\\{t1}.eml")));
    EXPECT_FALSE(exists(QStringLiteral("削除済\\old")));
    EXPECT_FALSE(exists(QStringLiteral("削除済\\old2")));
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\{i1}.eml")));

    // With no mail the question still comes, with 0.
    boxes.clear();
    // The answer is still OK, so this run also empties a folder that holds nothing and must do so
    // without an error box.
    w->EmptyDeletedFolder();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("0件")));
}

// Both modes use one shared dialog object. Its results are read from that object after the showing
// has ended, so a value left by an earlier showing would be seen here.
TEST_F(FolderCommandsTest, TheFolderDialogCreatesFoldersAndChoosesDestinations) {
    folder(QStringLiteral("受信フォルダ\\abc"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    fFolderMake& dialog = fFolderMake::instance();
    const QString box = w->MailBoxKey();

    // Create mode: three refusals, then a new folder below the chosen parent.
    struct Case {
        const char* name;
        const char* title;
        bool made;
    };
    // Blanks count as no name. ABC is refused because of the abc made above, so the comparison
    // ignores capitals. The last name shows that a space inside a name is allowed.
    const Case cases[] = {{"", "フォルダ名未入力", false},          {"  ", "フォルダ名未入力", false},
                          {"a#b", "フォルダ名使用不可", false},     {"x\"y", "フォルダ名使用不可", false},
                          {"abc", "フォルダ同一名称", false},       {"ABC", "フォルダ同一名称", false},
                          {"新しい フォルダ", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        bool stayed = false;
        // The lambda captures by reference, which works because MakeFolderCommand returns only
        // after the dialog has closed, with stayed and c still in scope.
        whenModal([&](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("新しいフォルダの作成"));
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblNewFolder"))->text(), QStringLiteral("新しくフォルダを作成する場所"));
            auto* tree = d.findChild<MailFolderTree*>(QStringLiteral("ssTree"));
            EXPECT_EQ(tree->key(tree->currentItem()), box + QStringLiteral("受信フォルダ\\"));
            d.findChild<QLineEdit*>(QStringLiteral("txtFolderName"))->setText(QString::fromUtf8(c.name));
            d.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
            // Read before Cancel is pressed, since Cancel hides the dialog as well. A refused name
            // has to leave the dialog open for another try.
            stayed = d.isVisible();
            if (stayed)
                d.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
        });
        // The timer is already pending here. Nothing between whenModal and the command may run the
        // event loop, or act would look for a dialog that is not open yet.
        select(w, QStringLiteral("受信フォルダ\\"));
        w->MakeFolderCommand();
        EXPECT_EQ(stayed, !c.made);
        EXPECT_EQ(dialog.MakeFolder(), c.made);
        EXPECT_EQ(lastTitle(), QString::fromUtf8(c.title));
    }
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\新しい フォルダ")));
    // Creating a folder writes no mail row; an empty folder exists on disk only.
    EXPECT_EQ(query(QStringLiteral("SELECT GOID FROM メールフォルダ")).size(), 0);
    // The tree is read again with the folder open and selected.
    EXPECT_EQ(w->mailTree()->key(w->mailTree()->currentItem()), box + QStringLiteral("受信フォルダ\\"));
    EXPECT_NE(w->mailTree()->node(box + QStringLiteral("受信フォルダ\\新しい フォルダ\\")), nullptr);

    // Destination mode: the mail box is refused; a folder is returned with its "\";
    // Cancel returns nothing.
    boxes.clear();
    whenModal([&](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("移動先"));
        EXPECT_FALSE(d.findChild<QLineEdit*>(QStringLiteral("txtFolderName"))->isVisible());
        auto* tree = d.findChild<MailFolderTree*>(QStringLiteral("ssTree"));
        EXPECT_EQ(tree->key(tree->currentItem()), box + QStringLiteral("受信フォルダ\\abc\\"));
        // The tree is no tab stop; a click still focuses it.
        EXPECT_EQ(tree->focusPolicy(), Qt::ClickFocus);
        // The key without any folder after it is the mail box node itself. The refusal and the
        // accepted choice happen in one showing: the first OK leaves the dialog open, the second
        // closes it.
        tree->setCurrentItem(tree->node(box));
        d.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
        EXPECT_TRUE(d.isVisible());
        tree->setCurrentItem(tree->node(box + QStringLiteral("削除済\\")));
        d.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
    });
    // The choice comes back as a full tree key, mail box part included, and not as the relative
    // folder the rows store. A caller that writes rows has to cut the front off.
    EXPECT_EQ(fFolderMake::ChooseDestination(w, QStringLiteral("mail\\"), box + QStringLiteral("受信フォルダ\\abc\\"),
                                             QStringLiteral("移動先"), QStringLiteral("移動先のフォルダ")),
              box + QStringLiteral("削除済\\"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("メールBoxには移動できません。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("移動不可"));
    whenModal([](QWidget& d) { d.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click(); });
    // Cancel gives an empty string, which no folder key can be, so a caller can tell it from a
    // choice.
    EXPECT_EQ(fFolderMake::ChooseDestination(w, QStringLiteral("mail\\"), box, QStringLiteral("移動先"), QString()), QString());
    // OK is no default button: Enter in the tree chooses nothing.
    boxes.clear();
    bool stayed = false;
    whenModal([&](QWidget& d) {
        auto* tree = d.findChild<MailFolderTree*>(QStringLiteral("ssTree"));
        tree->setFocus();
        tree->setCurrentItem(tree->node(box + QStringLiteral("削除済\\")));
        // If a button were the default, the dialog would take this key as a press and return 削除済
        // at once.
        QTest::keyClick(tree, Qt::Key_Return);
        stayed = d.isVisible();
        d.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    });
    EXPECT_EQ(fFolderMake::ChooseDestination(w, QStringLiteral("mail\\"), box, QStringLiteral("移動先"), QString()), QString());
    EXPECT_TRUE(stayed) << "Enter in the tree pressed OK";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FolderCommandsTest, TheFolderDialogRefusesTabsAndReportsAFolderItCannotMake) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    fFolderMake& dialog = fFolderMake::instance();
    const QString box = w->MailBoxKey();
    // A file where the folder would go: the folder cannot be made (also for root).
    QFile blocker(AppEnv::nativePath(box + QStringLiteral("受信フォルダ\\new")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QString parent, name, title;
    };
    // "ab" with a tab at its end has to be refused rather than trimmed to "ab", so the check for
    // forbidden characters must see the name with its tab. "new" passes the checks of the name and
    // fails only when the folder is to be made.
    const Case cases[] = {{QStringLiteral("受信フォルダ\\"), QStringLiteral("a\tb"), QStringLiteral("フォルダ名使用不可")},
                          {QStringLiteral("受信フォルダ\\"), QStringLiteral("ab\t"), QStringLiteral("フォルダ名使用不可")},
                          {QStringLiteral("受信フォルダ\\"), QStringLiteral("a|b"), QStringLiteral("フォルダ名使用不可")},
                          {QStringLiteral("受信フォルダ\\"), QStringLiteral("new"), QStringLiteral("エラー情報")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        boxes.clear();
        bool stayed = false;
        whenModal([&](QWidget& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtFolderName"))->setText(c.name);
            d.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
            stayed = d.isVisible();
            // Pressed without a condition, since each of these four cases leaves the dialog open.
            d.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
        });
        select(w, c.parent);
        w->MakeFolderCommand();
        EXPECT_TRUE(stayed);
        EXPECT_FALSE(dialog.MakeFolder());
        EXPECT_EQ(lastTitle(), c.title);
    }
    // boxes was cleared at the start of each round, so this is the message of the last case, the
    // folder that could not be made.
    EXPECT_TRUE(boxes.value(0).prompt.startsWith(QStringLiteral("ErrNumber：")));

    // Destination mode without a caption or prompt of the caller's.
    whenModal([&](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("フォルダ移動"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblNewFolder"))->text(), QStringLiteral("メールの移動先"));
        d.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
    });
    // An empty caption and prompt bring up the dialog's own texts. Pressing OK at once returns the
    // start folder unchanged.
    EXPECT_EQ(fFolderMake::ChooseDestination(w, QStringLiteral("mail\\"), box + QStringLiteral("受信フォルダ\\"), QString(),
                                             QString()),
              box + QStringLiteral("受信フォルダ\\"));
}

// Enter in the name box moves on to OK without pressing it, and Enter there then
// presses it; every showing starts at the defaults, whatever the last caller set.
TEST_F(FolderCommandsTest, TheFolderDialogKeepsEnterToItsControlsAndStartsAtItsDefaults) {
    folder(QStringLiteral("受信フォルダ\\abc"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    fFolderMake& dialog = fFolderMake::instance();
    const QString box = w->MailBoxKey();
    bool stayed = false;
    bool okFocused = false;
    whenModal([&](QWidget& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtFolderName"));
        // The focus is read before any key is sent, so it shows where the dialog puts it on
        // opening.
        EXPECT_EQ(d.focusWidget(), name) << "the name box is the first stop";
        name->setText(QStringLiteral("作業"));
        QTest::keyClick(name, Qt::Key_Return);
        stayed = d.isVisible();
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("pbOK"));
        // Noted before OK is pressed, as the press closes the dialog.
        okFocused = d.focusWidget() == ok;
        // Space presses the button that has the focus in Qt, default or not, so this goes through
        // the button and not through a default of the dialog.
        QTest::keyClick(ok, Qt::Key_Space);
    });
    select(w, QStringLiteral("受信フォルダ\\"));
    w->MakeFolderCommand();
    EXPECT_TRUE(stayed) << "Enter in the name box pressed OK";
    EXPECT_TRUE(okFocused);
    EXPECT_TRUE(dialog.MakeFolder());
    EXPECT_TRUE(exists(QStringLiteral("受信フォルダ\\作業")));

    // A destination showing with the caller's caption, prompt and start folder...
    whenModal([&](QWidget& d) { d.findChild<QPushButton*>(QStringLiteral("pbOK"))->click(); });
    EXPECT_EQ(fFolderMake::ChooseDestination(w, QStringLiteral("mail\\"), box + QStringLiteral("受信フォルダ\\abc\\"),
                                             QStringLiteral("仕訳ルール"), QStringLiteral("フォルダの選択")),
              box + QStringLiteral("受信フォルダ\\abc\\"));
    // The showing before this one made a folder and left true; a destination showing has to set it
    // back.
    EXPECT_FALSE(dialog.MakeFolder());
    // ...leaves nothing to the next one, which sets only the mode and the mail box.
    QString title, prompt, current;
    whenModal([&](QWidget& d) {
        title = d.windowTitle();
        auto* label = d.findChild<QLabel*>(QStringLiteral("lblNewFolder"));
        prompt = label->text();
        auto* tree = d.findChild<MailFolderTree*>(QStringLiteral("ssTree"));
        current = tree->key(tree->currentItem());
        // the prompt stands where the name row stood; the tree 2 pixels below it and 5
        // pixels above OK
        EXPECT_EQ(label->y(), d.layout()->contentsMargins().top());
        // In Qt bottom() is top + height - 1, the last row inside the rectangle, hence the further
        // 1. With the label's bottom at 29 and the tree's top at 32, rows 30 and 31 lie between:
        // 32 - 29 - 1 = 2.
        EXPECT_EQ(tree->geometry().top() - label->geometry().bottom() - 1, 2);
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("pbOK"))->geometry().top() - tree->geometry().bottom() - 1, 5);
        d.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    });
    dialog.setMailFolder(QStringLiteral("mail\\"));
    // Mode 2 is the destination mode, as the caption checked below shows. Mail folder and mode are
    // set before Show, which blocks until the dialog closes.
    dialog.setLoadMode(2);
    dialog.Show(w);
    EXPECT_EQ(title, QStringLiteral("フォルダ移動"));
    EXPECT_EQ(prompt, QStringLiteral("メールの移動先"));
    // With no start folder given, the mail box itself is selected, and not the abc of the showing
    // before.
    EXPECT_EQ(current, box);
    EXPECT_EQ(dialog.MoveFolder(), QString());
    // A showing whose caller sets no mode shows the tree only: OK does nothing.
    stayed = false;
    whenModal([&](QWidget& d) {
        d.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
        stayed = d.isVisible();
        d.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    });
    // No mode is set here although the last showing used 2, so the check that OK does nothing also
    // shows that the mode does not carry over.
    dialog.setMailFolder(QStringLiteral("mail\\"));
    dialog.Show(w);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(dialog.MakeFolder());
    EXPECT_EQ(dialog.MoveFolder(), QString());
}

TEST_F(FolderCommandsTest, TheMenuRunsTheCommandOfItsItems) {
    folder(QStringLiteral("受信フォルダ\\abc\\sub"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    select(w, QStringLiteral("受信フォルダ\\abc\\"));
    QTreeWidgetItem* abc = w->mailTree()->currentItem();
    // Selecting may leave the node open; it is closed so that the Open item has something to do.
    abc->setExpanded(false);
    // Comes before the first trigger, since preparing the menu is what connects its items to the
    // commands.
    ASSERT_TRUE(w->PrepareFolderMenu());
    auto* menu = w->findChild<QMenu*>(QStringLiteral("mnu_popup"));
    menu->findChild<QAction*>(QStringLiteral("mnu_Open_Folder"))->trigger();
    EXPECT_TRUE(abc->isExpanded());
    answer = MsgBox::vbOK;
    ASSERT_TRUE(w->PrepareFolderMenu()); // a second preparation connects nothing twice
    menu->findChild<QAction*>(QStringLiteral("mnu_Folder_Delete"))->trigger();
    // A single question means that the command ran once; a doubled connection would have asked
    // twice.
    EXPECT_EQ(boxes.size(), 1);
    // The folder holds no mails, so this covers moving a branch that exists on disk only.
    EXPECT_TRUE(exists(QStringLiteral("削除済\\abc\\sub")));
}

// Records the titles of the progress windows as they are shown.
class ProgressTitles : public QObject {
public:
    QStringList titles;
    // Installed on the application, the filter sees the events of every object, so only Show
    // events of progress boxes are picked out. It returns false throughout, which lets each event
    // go on to its receiver. The title is taken at the moment of showing, so it has to be set
    // before that.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<dProgressBox*>(o))
                titles << box->windowTitle();
        return false;
    }
};

// Each mail is one kind of match between row and file. Only {moved} and {deep} have a file in a
// folder other than their row's that the run looks into, so only those two may be written.
TEST_F(FolderCommandsTest, TheCorrectionRunWritesTheFolderEachFileLiesIn) {
    mail(QStringLiteral("{moved}"), QStringLiteral("受信フォルダ\\"), QStringLiteral("受信フォルダ\\取引先\\"));
    mail(QStringLiteral("{ok}"), QStringLiteral("受信フォルダ\\"));
    mail(QStringLiteral("{case}"), QStringLiteral("受信フォルダ\\取引先\\"), QStringLiteral("-"));
    // The extension in capitals must still be matched. The row is already right, so a correct
    // match writes nothing.
    file(QStringLiteral("受信フォルダ\\取引先\\{case}.EML"));
    mail(QStringLiteral("{nofile}"), QStringLiteral("送信済フォルダ\\"), QStringLiteral("-"));
    // A file without a row gives the run nothing to correct and must not stop it.
    file(QStringLiteral("受信フォルダ\\{norow}.eml"));
    mail(QStringLiteral("{tmp}"), QStringLiteral("受信フォルダ\\"), QStringLiteral("-"));
    // Files under tmp and directly in the mail box root are passed over: {tmp} and {root} keep the
    // inbox in their rows, although a matching file lies elsewhere.
    file(QStringLiteral("tmp\\{tmp}.eml"));
    mail(QStringLiteral("{root}"), QStringLiteral("受信フォルダ\\"), QStringLiteral("-"));
    file(QStringLiteral("{root}.eml"));
    // 空 holds no mail itself, only the folder 中, so the run has to go down through a folder
    // without files.
    mail(QStringLiteral("{deep}"), QStringLiteral("受信フォルダ\\"), QStringLiteral("空\\中\\"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);

    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    // Every write of a row is recorded.
    ASSERT_EQ(sqlite3_exec(db.connection()->handle(),
                           "CREATE TABLE written (goid TEXT); CREATE TRIGGER track AFTER UPDATE ON \"メールフォルダ\" "
                           "BEGIN INSERT INTO written VALUES (NEW.GOID); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ProgressTitles progress;
    qApp->installEventFilter(&progress);
    // Runs on the connection opened above. The trigger is stored in the database, so a write would
    // be recorded whichever connection made it.
    w->CorrectMailFolder(db, QString());
    qApp->removeEventFilter(&progress);
    db.close();

    const struct {
        const char* goid;
        const char* folder;
    } expected[] = {{"{moved}", "受信フォルダ\\取引先\\"}, {"{ok}", "受信フォルダ\\"},     {"{case}", "受信フォルダ\\取引先\\"},
                    {"{nofile}", "送信済フォルダ\\"},      {"{tmp}", "受信フォルダ\\"},    {"{root}", "受信フォルダ\\"},
                    {"{deep}", "空\\中\\"}};
    for (const auto& e : expected)
        EXPECT_EQ(folderOf(QString::fromUtf8(e.goid)), QString::fromUtf8(e.folder)) << e.goid;
    QStringList written = query(QStringLiteral("SELECT goid FROM written"));
    written.sort();
    // The trigger fires even when a row is set to the value it already has, so this list also
    // rules out needless writes that the comparison of folders above cannot show.
    EXPECT_EQ(written, (QStringList{QStringLiteral("{deep}"), QStringLiteral("{moved}")}));
    // Sorted because the order in which the run walks the folders is not part of the check. No
    // title appears for 空, which has no file of its own, nor for tmp.
    progress.titles.sort();
    EXPECT_EQ(progress.titles,
              (QStringList{QStringLiteral("中処理中"), QStringLiteral("取引先処理中"), QStringLiteral("受信フォルダ処理中")}));
    EXPECT_FALSE(dProgressBox::isLoaded());
}

// ---- Compaction of the mail database.

QString dbFile(const TempAppFolder& app, const char* name) { return app.path(QStringLiteral("db\\") + QString::fromUtf8(name)); }

// The marker texts of a mail database file, opened with the password.
QStringList markers(const QString& path) {
    ldb::Database db = ldb::Engine::instance().defaultWorkspace().openDatabase(
        path, false, false, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    // The mails' ids serve as the markers. Sorting them gives a fixed list to compare, whatever
    // order compaction leaves the rows in.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT GOID FROM メールフォルダ ORDER BY GOID"), ldb::RecordsetKind::Snapshot);
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs[0].text();
    // Both are closed before returning, since the tests compact the same file again and an open
    // handle could stand in the way of that.
    rs.close();
    db.close();
    return out;
}

TEST_F(FolderCommandsTest, CompactionKeepsTheDaysBackupAndRefusesWhatItCannotDoSafely) {
    mail(QStringLiteral("{1}"), QStringLiteral("受信フォルダ\\"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    const QString live = dbFile(app, "Q5TavMailDB.mdb");
    const QString backup = dbFile(app, "16.06.14Q5TavMailDB.mdb");
    // Has to be built the same way as in the compaction itself: the "stale" case puts a file under
    // exactly this name to get in its way.
    const QString temporary = ProcessFiles::privatePath(live, QStringLiteral(".compact"));

    EXPECT_TRUE(w->MailDbCompact());
    EXPECT_TRUE(boxes.isEmpty());
    // Backup and live file are both opened and read, so a swap that left one of them empty would
    // be noticed.
    EXPECT_EQ(markers(backup), QStringList{QStringLiteral("{1}")});
    EXPECT_EQ(markers(live), QStringList{QStringLiteral("{1}")});
    EXPECT_FALSE(QFileInfo::exists(temporary));
    // A second run that day replaces the backup.
    mail(QStringLiteral("{2}"), QStringLiteral("受信フォルダ\\"));
    EXPECT_TRUE(w->MailDbCompact());
    // The backup has to hold {2} as well; one kept from the first run would show {1} alone.
    EXPECT_EQ(markers(backup), (QStringList{QStringLiteral("{1}"), QStringLiteral("{2}")}));
    EXPECT_EQ(markers(live), (QStringList{QStringLiteral("{1}"), QStringLiteral("{2}")}));

    // Refusals: nothing is renamed.
    QFile::remove(backup);
    const QString lockFile = dbFile(app, "Q5TavMailDB.ldb");
    struct Case {
        const char* what;
        const char* title;
    };
    // "stale" comes last because its file is left lying after the case. Placed earlier, it would
    // make the following cases fail for its reason instead of their own.
    const Case cases[] = {{"busy", "自動受信処理中"}, {"held", "エラー情報"}, {"stale", "エラー情報"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        int fd = -1;
        // A running receive is recognised by this text in the Tag, so the odd spelling has to stay
        // as it is.
        if (qstrcmp(c.what, "busy") == 0)
            w->pop().Tag = QStringLiteral("Proccessing...");
        if (qstrcmp(c.what, "held") == 0) { // another process has the file open
            fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT, 0666);
            // flock ties a lock to the opened file and not to the process, so a second open here
            // clashes with the compaction's own just as another program's would.
            ASSERT_EQ(::flock(fd, LOCK_SH), 0);
        }
        if (qstrcmp(c.what, "stale") == 0) {
            QFile f(temporary);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("left over");
        }
        EXPECT_FALSE(w->MailDbCompact());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes[0].buttons, MsgBox::vbCritical);
        if (qstrcmp(c.title, "エラー情報") == 0)
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("メールデータベースの最適化に失敗しました。\r\n"
                                                      "メール関連の画面が全て閉じられているか確認してください。"));
        // Moving the live file to the backup name is part of the swap, so no backup means that the
        // refusal came before any rename or was fully undone.
        EXPECT_FALSE(QFileInfo::exists(backup));
        EXPECT_EQ(markers(live), (QStringList{QStringLiteral("{1}"), QStringLiteral("{2}")}));
        // Both obstacles are cleared after each round, so the next case meets only its own.
        w->pop().Tag.clear();
        if (fd >= 0)
            ::close(fd);
    }
    EXPECT_TRUE(QFileInfo::exists(temporary)); // left for the start's clean-up, which knows whose it is
    // Taken away by hand, since the swap below uses the same temporary name and would otherwise
    // stumble over this file.
    QFile::remove(temporary);

    // A failing last rename puts the database back under its name.
    const QString connect = QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword"));
    // The rename passed in refuses only the move that starts from the temporary file. The live
    // file therefore goes to the backup name, the compacted one fails to take its place, and the
    // move back from the backup name succeeds because its source is another file.
    EXPECT_THROW(ldb::Engine::instance().compactAndSwapDatabase(
                     live, temporary, backup, connect,
                     [&](const QString& from, const QString& to) { return from != temporary && QFile::rename(from, to); }),
                 ldb::DbError);
    // The backup name is free again because that file was moved back to be the live one. The
    // compacted copy is gone too, so a later run finds nothing in its way.
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_EQ(markers(live), (QStringList{QStringLiteral("{1}"), QStringLiteral("{2}")}));
}

} // namespace
