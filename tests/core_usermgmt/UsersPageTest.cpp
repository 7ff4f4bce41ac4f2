/*
 * Tests the account page of fAccountManage: creating, editing and deleting are followed through
 * the table, the grid, the messages and the log, together with the last-administrator rule, the
 * password change and the lock. Tests that call open() get a scripted editor fed from a list of
 * edits, and they add their accounts before it, since loading fills the grid. Other tests go
 * through OpenWindow or the window registry, where the "Management" lock is held and the owner
 * disabled until the window closes.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QTableWidget>
#include <QTest>

#include "UserMgmtFixture.h"
#include "core/accounts/AccountManagement.h"
#include "ui/WindowRegistry.h"
#include "core/accounts/cAccountUsers.h"
#include "core/accounts/fAccountUser.h"
#include "platform/db/Workspace.h"
#include "support/ForcedFailure.h"

namespace {

// An account editor that fills the entry as the dialog would on OK.
struct Edit {
    QString login;
    QString user;
    int level = 2;
    // 0 stands for no store.
    int store = 0;
    QString remarks;
};

} // namespace

class UsersPageTest : public UserMgmtFixture {
protected:
    void open(fAccountManage& w) {
        // Returns 0 after filling the entry, as OK does, or -1, as a cancel does, once the queue
        // is empty. The title is recorded in both cases.
        w.setAccountEditor([this](const cAccountUsers::Entry& e, cAccountUsers*, cItemStruct*, const QString& title) {
            editorTitles << title;
            if (edits.isEmpty())
                return -1;
            const Edit x = edits.takeFirst();
            e->setName(x.login);
            e->setUserName(x.user);
            e->setAttrib(x.level);
            e->setUsing(x.store);
            e->setTag(x.remarks);
            return 0;
        });
        ASSERT_TRUE(w.Form_Load(&owner));
    }
    static QTableWidget* grid(fAccountManage& w) { return w.findChild<QTableWidget*>(QStringLiteral("vfUserList")); }
    static QPushButton* button(fAccountManage& w, const char* name) {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static void selectRow(fAccountManage& w, int row) { grid(w)->setCurrentCell(row, 0); }

    QWidget owner;
    QList<Edit> edits;
    QStringList editorTitles;
};

TEST_F(UsersPageTest, CreateEditAndDeleteWriteAtOnceAndLog) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    fAccountManage w;
    open(w);
    // One account makes two rows, because the grid ends with a free slot in which the next account
    // can be created.
    ASSERT_EQ(grid(w)->rowCount(), 2);
    EXPECT_EQ(grid(w)->item(1, 1)->text(), QStringLiteral("< 未登録 >"));
    selectRow(w, 1);
    EXPECT_EQ(button(w, "pbUserEdit")->text(), QStringLiteral(" 作成"));
    EXPECT_FALSE(button(w, "pbUserDel")->isEnabled());

    // Creating in the last, free slot: written at once, and a new free slot appears.
    edits << Edit{QStringLiteral("suzuki"), QStringLiteral("鈴木"), 2};
    w.pbUserEdit_Click();
    // The licence number is the row plus one: row 1 is licence 2.
    EXPECT_EQ(editorTitles.value(0), QStringLiteral("ユーザー作成 ( ライセンスNo.2 )"));
    EXPECT_EQ(accountStores(), (QStringList{QStringLiteral("tanaka:0"), QStringLiteral("suzuki:0")}));
    ASSERT_EQ(grid(w)->rowCount(), 3);
    EXPECT_EQ(grid(w)->item(1, 2)->text(), QStringLiteral("suzuki"));
    EXPECT_EQ(grid(w)->item(1, 3)->text(), QStringLiteral("物件＋顧客"));
    EXPECT_EQ(grid(w)->currentRow(), 1);
    EXPECT_EQ(button(w, "pbUserEdit")->text(), QStringLiteral(" 編集"));
    EXPECT_TRUE(button(w, "pbUserDel")->isEnabled());

    // The new account stayed the current row, so the same command now edits it and needs no new
    // selection.
    edits << Edit{QStringLiteral("suzuki"), QStringLiteral("鈴木一郎"), 3};
    w.pbUserEdit_Click();
    EXPECT_EQ(editorTitles.value(1), QStringLiteral("ユーザー編集 ( ライセンスNo.2 )"));
    EXPECT_EQ(column(QStringLiteral("SELECT 使用者名 FROM VPN管理者マスタ WHERE ライセンスNO=2")), QStringLiteral("鈴木一郎"));

    answers << MsgBox::vbYes;
    w.pbUserDel_Click();
    EXPECT_EQ(titles.value(0), QStringLiteral("ユーザー削除 ( ライセンスNo.2 )"));
    EXPECT_TRUE(messages.value(0).startsWith(QStringLiteral("このライセンスを使用する (鈴木一郎) を削除します。")));
    EXPECT_EQ(accountStores(), QStringList{QStringLiteral("tanaka:0")});
    // Slot 2 is free again and is itself the last row, so the free slot 3 behind it is no longer
    // shown.
    EXPECT_EQ(grid(w)->rowCount(), 2);

    // Each record gives the user name before the login, and the deletion carries the name as last
    // edited.
    EXPECT_EQ(log, (QStringList{QStringLiteral("Check-In|ユーザー管理"),
                                QStringLiteral("追加|ユーザー管理|ユーザー登録|鈴木|suzuki"),
                                QStringLiteral("変更|ユーザー管理|ユーザー登録|鈴木一郎|suzuki"),
                                QStringLiteral("削除|ユーザー管理|ユーザー登録|鈴木一郎|suzuki")}));
}

TEST_F(UsersPageTest, AFailedWriteStoresNothingLogsNothingAndReadsTheListAgain) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    // From here on an INSERT into the account table fails. It is set after addAccount, whose own
    // INSERT has to succeed.
    failWritesWhen(db, QStringLiteral("VPN管理者マスタ"), "INSERT", QStringLiteral("1"));
    fAccountManage w;
    open(w);
    selectRow(w, 1);
    edits << Edit{QStringLiteral("suzuki"), QStringLiteral("鈴木"), 2};
    w.pbUserEdit_Click();
    EXPECT_EQ(titles.last(), QStringLiteral("ユーザー登録"));
    EXPECT_EQ(accountStores(), QStringList{QStringLiteral("tanaka:0")});
    EXPECT_EQ(grid(w)->rowCount(), 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("Check-In|ユーザー管理")});
    // A failed write must not leave a transaction open, or later writes would become part of it.
    EXPECT_EQ(db.workspace()->depth(), 0);
    EXPECT_TRUE(w.commandsEnabled());
}

TEST_F(UsersPageTest, CancelledEditorAndNoToDeleteWriteNothing) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    addAccount(2, QStringLiteral("sato"), 2);
    fAccountManage w;
    open(w);
    selectRow(w, 1);
    w.pbUserEdit_Click();  // no scripted edit: the editor is cancelled
    answers << MsgBox::vbNo;
    w.pbUserDel_Click();
    EXPECT_EQ(accountStores(), (QStringList{QStringLiteral("tanaka:0"), QStringLiteral("sato:0")}));
    // Neither the cancel nor the No may move the selection.
    EXPECT_EQ(grid(w)->currentRow(), 1);
    EXPECT_EQ(log, QStringList{QStringLiteral("Check-In|ユーザー管理")});
}

// The account editor belongs to the desktop, not to the management window, and stands in
// the middle of the screen wherever that window is.
TEST_F(UsersPageTest, TheAccountEditorIsTheDesktopsCentredOnTheScreen) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    fAccountManage w;
    // open() is not used here, so the command shows the real account editor.
    ASSERT_TRUE(w.Form_Load(&owner));
    // In the corner of the screen, where an editor centred on its window would not also be centred
    // on the screen.
    w.move(0, 0);
    w.show();
    selectRow(w, 0);
    bool seen = false;
    // Queued before the command, whose modal editor would otherwise wait for input that does not
    // come.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<fAccountUser*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // The assertion above leaves only the lambda, so this flag tells the test that the checks
        // below were reached.
        seen = true;
        EXPECT_EQ(editor->parentWidget(), nullptr);
        const QRect screen = editor->screen()->availableGeometry();
        // Centres are whole pixels, so a small difference is allowed: 4 in all, across and down
        // together.
        EXPECT_LE((editor->geometry().center() - screen.center()).manhattanLength(), 4);
        editor->pbClose_Click();
    });
    w.pbUserEdit_Click();
    EXPECT_TRUE(seen);
}

TEST_F(UsersPageTest, TheLastAdministratorCanNeitherBeDeletedNorDemoted) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    addAccount(2, QStringLiteral("sato"), 2);
    fAccountManage w;
    open(w);
    selectRow(w, 0);
    // No answer is queued because the deletion is refused with a message before any question is
    // asked.
    w.pbUserDel_Click();
    EXPECT_EQ(messages.value(0), QStringLiteral("最低１人は管理者が必要のため削除できません。"));
    EXPECT_EQ(titles.value(0), QStringLiteral("ユーザー削除"));

    edits << Edit{QStringLiteral("tanaka"), QStringLiteral("田中"), 2};
    // The demotion is refused only after the editor has returned OK with level 2.
    w.pbUserEdit_Click();
    EXPECT_EQ(messages.value(1), QStringLiteral("最低１人は管理者が必要のため変更できません。"));
    EXPECT_EQ(column(QStringLiteral("SELECT 権限番号 FROM VPN管理者マスタ WHERE ライセンスNO=1")), QStringLiteral("1"));
    // The list in memory must hold level 1 as well as the table, although the scripted editor set
    // 2 on the entry it was given.
    EXPECT_EQ(w.users()->Item(1)->attrib(), 1);
    EXPECT_EQ(accountStores().size(), 2);
}

TEST_F(UsersPageTest, OneOfTwoAdministratorsCanBeDeleted) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    addAccount(2, QStringLiteral("sato"), 1);
    fAccountManage w;
    open(w);
    // The account deleted is tanaka's, the login user's own; sato, also at level 1, remains as the
    // administrator the rule asks for.
    selectRow(w, 0);
    answers << MsgBox::vbYes;
    w.pbUserDel_Click();
    EXPECT_EQ(accountStores(), QStringList{QStringLiteral("sato:0")});
    // The row of a deleted account stays as a free slot: its login is blank, which keeps it out of
    // accountStores(), and its flags are back to 200 zeros.
    EXPECT_EQ(column(QStringLiteral("SELECT 顧客DBNO FROM VPN管理者マスタ WHERE ライセンスNO=1")), QString(200, u'0'));
}

TEST_F(UsersPageTest, AdministratorPasswordChangeStoresAHashAndLogs) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    fAccountManage w;
    open(w);
    QString offered;
    // The password is passed by reference: the new one is written into it, and 0 tells the window
    // to store it.
    w.setPasswordChanger([&](QString& password, const QString&) {
        offered = password;
        password = QStringLiteral("New-pass1");
        return short(0);
    });
    // Yes is for the warning and OK for the message that reports the change, in that order.
    answers << MsgBox::vbYes << MsgBox::vbOK;
    w.pbPassword_Click();
    const QString stored = column(QStringLiteral("SELECT 管理者パスワード FROM VPN共通定義マスタ WHERE VPNID=1"));
    EXPECT_TRUE(StoredPassword::isHashed(stored));
    EXPECT_TRUE(StoredPassword::matches(stored, QStringLiteral("New-pass1")));
    EXPECT_EQ(messages.value(1), QStringLiteral("管理用パスワードを変更しました。"));
    // mid(1) leaves out the window's own Check-In, which is the first record.
    EXPECT_EQ(log.mid(1), (QStringList{QStringLiteral("Check-In|管理用パスワード変更"),
                                       QStringLiteral("Pass変更|管理用パスワード変更|パスワード変更"),
                                       QStringLiteral("Check-Out|管理用パスワード変更")}));

    // No to the warning writes no record; a cancelled dialog still checks in and out.
    log.clear();
    answers << MsgBox::vbNo;
    w.pbPassword_Click();
    EXPECT_TRUE(log.isEmpty());
    w.setPasswordChanger([](QString&, const QString&) { return short(-1); });
    answers << MsgBox::vbYes;
    w.pbPassword_Click();
    EXPECT_EQ(log, (QStringList{QStringLiteral("Check-In|管理用パスワード変更"),
                                QStringLiteral("Check-Out|管理用パスワード変更")}));
}

TEST_F(UsersPageTest, TheManagementLockIsHeldWhileTheWindowIsOpen) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    ASSERT_FALSE(managementLocked());
    fAccountManage* w = AccountManagement::OpenWindow(&owner);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(managementLocked());
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(w->isVisible());

    answers << MsgBox::vbNo;
    // The result says whether the window closed. After a No it is still open, so the lock stays
    // held.
    EXPECT_FALSE(w->pbClose_Click());
    EXPECT_TRUE(managementLocked());
    answers << MsgBox::vbYes;
    EXPECT_TRUE(w->pbClose_Click());
    EXPECT_FALSE(managementLocked());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(log.last(), QStringLiteral("Check-Out|ユーザー管理"));
}

TEST_F(UsersPageTest, AWindowThatCannotReadTheAccountsGivesTheLockBack) {
    db.execute(QStringLiteral("DROP TABLE VPN管理者マスタ"));
    // Takes the lock beforehand under the name WindowsUserName() gives, so that there is one to
    // give back: the check below passes only if the failed opening has released it.
    SysLib::SetProtectLock(QStringLiteral("Management"), WindowsUserName());
    EXPECT_EQ(AccountManagement::OpenWindow(&owner), nullptr);
    EXPECT_FALSE(managementLocked());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(titles.value(0), QStringLiteral("ユーザー管理"));
}

TEST_F(UsersPageTest, TheWindowHasNoLeastSize) {
    fAccountManage w;
    open(w);
    w.show();
    // The size is changed only once the window is on screen, so that its layout has taken effect
    // and could hold the window larger.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.resize(120, 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(120, 90));
}

TEST_F(UsersPageTest, TheMainMenuOpensTheWindowThroughTheRegistry) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    // Puts the factory into the global registry under the class name, which is how the open call
    // below finds it.
    AccountManagement::registerWindow();
    FeatureRequest request;
    request.menu = &owner;
    QWidget* window = nullptr;
    ASSERT_TRUE(WindowRegistry::open(QStringLiteral("fAccountManage"), request, window));
    ASSERT_NE(qobject_cast<fAccountManage*>(window), nullptr);
    EXPECT_TRUE(managementLocked());
    EXPECT_FALSE(owner.isEnabled());
    window->close();  // closed by the program: no question
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(managementLocked());
    EXPECT_TRUE(owner.isEnabled());
    // The registry outlives the test, so the factory is taken out again.
    WindowRegistry::unregisterFactory(QStringLiteral("fAccountManage"));
}

// A typed digit, letter or kana moves no row, so no other account loads and the edit and
// delete buttons keep acting on the row the user picked.
TEST_F(UsersPageTest, TypedTextMovesNoAccountRow) {
    addAccount(1, QStringLiteral("tanaka"), 1);
    addAccount(2, QStringLiteral("suzuki"), 2);
    fAccountManage w;
    open(w);
    w.show();
    QTableWidget* g = grid(w);
    ASSERT_EQ(g->rowCount(), 3);
    selectRow(w, 0);
    // An item view in Qt normally jumps to a row whose text begins with what is typed. The grid
    // gets the focus so that the keys are handled there.
    g->setFocus();
    const QString caption = button(w, "pbUserEdit")->text();
    QTest::keyClick(g, Qt::Key_2);
    QTest::keyClick(g, Qt::Key_3);
    // Kana arrive as committed input-method text and not as key presses, a separate way into the
    // grid that has to be tested as well.
    QInputMethodEvent kana;
    kana.setCommitString(QStringLiteral("す"));
    QApplication::sendEvent(g, &kana);
    QApplication::processEvents();
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(button(w, "pbUserEdit")->text(), caption);
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("tanakaさん"));
}
