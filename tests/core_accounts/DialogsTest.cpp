/*
 * Drives the log-in, account editor and password dialogs through their real controls, found by
 * object name. Most tests call Form_Load and the click handlers directly, so a result can be read
 * right after the call: -1 means not confirmed, 0 confirmed. Where a dialog runs its own modal
 * loop, a timer is queued first and acts on the dialog from inside that loop. Message boxes go to
 * the fixture's handler, except in the focus test, which needs the real box. Several tests then
 * read the database or the edited entry to see what a dialog left behind.
 */
#include "AccountFixture.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTest>
#include <QTimer>

#include "core/accounts/AccountTables.h"
#include "core/accounts/FirstAdminPasswordDialog.h"
#include "core/accounts/PasswordBox.h"
#include "core/accounts/dPassInp.h"
#include "core/accounts/dPassSet.h"
#include "core/accounts/dSVPassInp.h"
#include "core/accounts/dSVPassSet.h"
#include "core/accounts/fAccountUser.h"
#include "core/accounts/fUserInput.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageService.h"
#include "shell/startup/KtMain.h"
#include "platform/vb/VbError.h"
#include "ui/grid/cItemStruct.h"
#include "ui/FormIcon.h"
#include "support/WindowManagerRun.h"

#include <QGuiApplication>

namespace {

// The lookup is by object name, so renaming a control in a dialog shows up here with the missing
// name in the failure text. EXPECT is used because the ASSERT macros need a function that returns
// void.
template <typename W>
VbTextBox* box(W& w, const char* name) {
    auto* b = w.template findChild<VbTextBox*>(QString::fromUtf8(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

class LogInDialogTest : public AccountFixture {};

TEST_F(LogInDialogTest, NameMismatchWrongPasswordAndSuccess) {
    addAccount(1, QStringLiteral("tanaka"), StoredPassword::hash(QStringLiteral("pw1")), 1, QStringLiteral("田中"));
    addAccount(2, QStringLiteral("suzuki"), StoredPassword::hash(QStringLiteral("pw2")), 2, QStringLiteral("鈴木"));
    fUserInput dlg;
    // Loading fills the boxes from the user name and the account found for it. The second box
    // joins the account's user name with the name of its authority, so level 1 gives 田中（管理者）.
    dlg.Form_Load();
    EXPECT_EQ(box(dlg, "TxInput(0)")->text(), QStringLiteral("tanaka"));
    EXPECT_EQ(box(dlg, "TxInput(1)")->text(), QStringLiteral("田中（管理者）"));
    EXPECT_EQ(box(dlg, "TxInput(2)")->echoMode(), QLineEdit::Password);

    // The account and its password are both right here; the log-in is refused only because the
    // computer's user is tanaka.
    box(dlg, "TxInput(0)")->setText(QStringLiteral("suzuki"));
    box(dlg, "TxInput(2)")->setText(QStringLiteral("pw2"));
    dlg.SSCmdLogIn_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("コンピュータのユーザー名と一致しません。"));
    EXPECT_EQ(titles.last(), QStringLiteral("認証エラー"));
    // The result stays at -1 through refused attempts, so the same dialog can be used for the next
    // try.
    EXPECT_EQ(dlg.result(), -1);

    // Letter case of the login name counts against the user name.
    box(dlg, "TxInput(0)")->setText(QStringLiteral("TANAKA"));
    box(dlg, "TxInput(2)")->setText(QStringLiteral("pw1"));
    dlg.SSCmdLogIn_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("コンピュータのユーザー名と一致しません。"));

    box(dlg, "TxInput(0)")->setText(QStringLiteral("tanaka"));
    // A trailing blank, other letter case and an empty password all count as wrong: the typed text
    // is neither trimmed nor folded. After each one the box is emptied and the button is enabled
    // again for another attempt.
    for (const char* wrong : {"pw1 ", "PW1", ""}) {
        box(dlg, "TxInput(2)")->setText(QString::fromLatin1(wrong));
        dlg.SSCmdLogIn_Click();
        EXPECT_EQ(messages.last(), QStringLiteral("ログイン名またはパスワードが正しくありません。")) << wrong;
        EXPECT_TRUE(box(dlg, "TxInput(2)")->text().isEmpty());
        EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("SSCmdLogIn"))->isEnabled());
    }
    // Taken before the successful try, so the later comparison shows that a log-in that succeeds
    // opens no message box.
    const int shown = int(messages.size());
    box(dlg, "TxInput(2)")->setText(QStringLiteral("pw1"));
    dlg.SSCmdLogIn_Click();
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(messages.size(), shown);
}

TEST_F(LogInDialogTest, EmptyLoginNameAndUserWithoutAccount) {
    fUserInput dlg;
    dlg.Form_Load();
    // No account row exists for tanaka, so there is no user name to show. The log-in then fails
    // with the same message as a wrong password.
    EXPECT_TRUE(box(dlg, "TxInput(1)")->text().isEmpty());
    box(dlg, "TxInput(2)")->setText(QStringLiteral("x"));
    dlg.SSCmdLogIn_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("ログイン名またはパスワードが正しくありません。"));
    // The password box holds no valid password either, so this message shows that the missing
    // login name is reported first.
    box(dlg, "TxInput(0)")->clear();
    dlg.SSCmdLogIn_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("ログイン名を入力してください。"));
    EXPECT_EQ(titles.last(), QStringLiteral("ログイン名エラー"));
}

TEST_F(LogInDialogTest, ClearTextPasswordLogsInOnceThenIsStoredHashed) {
    // The stored value is plain text, not a hash. A successful log-in replaces it in the row,
    // which the test reads back from the database.
    addAccount(1, QStringLiteral("tanaka"), QStringLiteral("legacy1"), 1);
    fUserInput dlg;
    dlg.Form_Load();
    box(dlg, "TxInput(2)")->setText(QStringLiteral("legacy1"));
    dlg.SSCmdLogIn_Click();
    EXPECT_EQ(dlg.result(), 0);
    const QString stored = storedPassword(1);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("legacy1")));
    // A second dialog loads the row again, so this log-in is checked against the new hash instead
    // of the old clear text.
    fUserInput again;
    again.Form_Load();
    box(again, "TxInput(2)")->setText(QStringLiteral("legacy1"));
    again.SSCmdLogIn_Click();
    EXPECT_EQ(again.result(), 0);
}

// The password box takes the focus when the dialog becomes active, not when a box of the
// dialog or another program gives the activation back: the login name asked for by the box
// is typed into the login box.
TEST_F(LogInDialogTest, TheLoginNameAskedForByTheBoxIsTypedIntoTheLoginBox) {
    // The fixture's handler answers without opening a window, so activation would not move and the
    // focus rule would go untested.
    MsgBox::setHandler({});  // the real box, answered by a click
    fUserInput dlg;
    dlg.Form_Load();
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    VbTextBox* login = box(dlg, "TxInput(0)");
    VbTextBox* password = box(dlg, "TxInput(2)");
    // The first activation puts the focus in the password box. The test then moves it to the login
    // box by a click, as a user would.
    EXPECT_EQ(QApplication::focusWidget(), password);
    QTest::mouseClick(login, Qt::LeftButton);
    login->selectAll();
    QTest::keyClick(login, Qt::Key_Delete);
    ASSERT_TRUE(login->text().isEmpty());
    QString asked;
    // The click on the log-in button returns only after the message box has closed, so the answer
    // is queued beforehand. The prompt is copied before the click, while the box still exists.
    QTimer::singleShot(50, [&asked] {
        if (auto* shown = qobject_cast<MessageDialog*>(QApplication::activeModalWidget())) {
            asked = shown->findChild<QLabel*>(QStringLiteral("lbPrompt"))->text();
            QTest::mouseClick(shown->button(0), Qt::LeftButton);
        }
    });
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("SSCmdLogIn")), Qt::LeftButton);
    EXPECT_EQ(asked, QStringLiteral("ログイン名を入力してください。"));
    QTest::qWait(20);
    ASSERT_TRUE(dlg.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), login);
    // The name is typed in two halves, "tana" after the message box closes and "ka" after the
    // dialog is activated again. Only if the focus stays in the login box, with the text neither
    // selected nor replaced, do they join to "tanaka".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("tana"));
    // another program, then back
    QApplication::setActiveWindow(nullptr);
    QTest::qWait(20);
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ka"));
    EXPECT_EQ(login->text(), QStringLiteral("tanaka"));
    EXPECT_TRUE(password->text().isEmpty());
}

// Adds the authority and store names that the editor needs for its lists, and a reader for the
// account slots. The entries belong to the list returned by read, so a test keeps that list for as
// long as its dialog works on an entry.
class AccountEditorTest : public AccountFixture {
protected:
    void SetUp() override {
        // The base step opens db, which the next line reads from.
        AccountFixture::SetUp();
        AccountTables::ReadTable_Defines(db, names);
    }
    std::unique_ptr<cAccountUsers> read() {
        std::unique_ptr<cAccountUsers> users;
        AccountTables::ReadTable_Users(db, users);
        return users;
    }
    std::unique_ptr<cItemStruct> names;
};

TEST_F(AccountEditorTest, FirstAccountHasThePresetLoginAndAdministratorAuthority) {
    auto users = read();
    auto entry = users->Item(1);
    // The caller puts the preset into the entry before Form_Load, and the dialog shows it as an
    // editable login name.
    entry->setName(WindowsUserName());
    fAccountUser dlg;
    dlg.Form_Load(entry, users.get(), names.get(), QStringLiteral("新規ユーザー作成"));
    auto* login = box(dlg, "txtLoginID");
    EXPECT_EQ(login->text(), QStringLiteral("tanaka"));
    EXPECT_FALSE(login->isReadOnly());
    auto* authority = dlg.findChild<VbComboBox*>(QStringLiteral("cobAuthority"));
    // With no administrator yet, the first account gets that authority and the choice is locked.
    EXPECT_FALSE(authority->isEnabled());
    EXPECT_EQ(authority->text(), QStringLiteral("管理者"));
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("pbOk"))->text(), QStringLiteral("作成"));
    box(dlg, "txtPassword")->setText(QStringLiteral("Abc-123"));
    box(dlg, "txtPassword2")->setText(QStringLiteral("Abc-123"));
    // Queued before the click, because pbOk_Click asks while it runs.
    answers << MsgBox::vbYes;  // the empty user name becomes the login name
    dlg.pbOk_Click();
    ASSERT_EQ(dlg.result(), 0);
    // Confirming changes the entry in memory only as far as this test relies on; the row is
    // written by the call to WriteTable_Users below.
    EXPECT_EQ(entry->Name(), QStringLiteral("tanaka"));
    EXPECT_EQ(entry->UserName(), QStringLiteral("tanaka"));
    EXPECT_EQ(entry->attrib(), 1);
    EXPECT_TRUE(entry->Password().startsWith(QStringLiteral("$argon2id$")));
    entry->setAction(2);
    // WriteTable_Users passes over entries whose Flags is false, so the entry has to be marked
    // before the write.
    entry->setFlags(true);
    AccountTables::WriteTable_Users(db, *users);
    EXPECT_TRUE(StoredPassword::matches(storedPassword(1), QStringLiteral("Abc-123")));
    EXPECT_FALSE(storedPassword(1).contains(QStringLiteral("Abc-123")));
}

TEST_F(AccountEditorTest, CreateChecksInOrder) {
    addAccount(1, QStringLiteral("Admin"), StoredPassword::hash(QStringLiteral("a")), 1);
    auto users = read();
    auto entry = users->Item(2);
    struct Case { const char* login; const char* pw; const char* pw2; const char* message; };
    // Each row passes the checks of the rows before it and fails at the next one, which fixes
    // their order. "ADMIN" collides with the stored "Admin", so duplicates are found regardless of
    // letter case. No authority is chosen in any row, yet only the last one reports it, so that
    // check comes after the password checks.
    const Case cases[] = {
        {"", "a", "a", "ログイン名を入力してください。"},
        {"ADMIN", "a", "a", "同じログイン名が既に存在します\n違う名前にして下さい"},
        {"b", "", "", "パスワードを入力してください。"},
        {"b", "a", "", "パスワード(確認用)を入力してください。"},
        {"b", "a", "b", "パスワードが間違っています。確認してください。"},
        {"b", "a b", "a b", "パスワードに不正な文字が入力されています。"},
        {"b", "ａ", "ａ", "パスワードに全角文字は入力できません。"},
        {"b", "a", "a", "権限を選択してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new dialog for each case keeps text from an earlier case from deciding the outcome.
        fAccountUser dlg;
        dlg.Form_Load(entry, users.get(), names.get(), QStringLiteral("ユーザー作成"));
        // An administrator exists already, so a second account may have any authority and the list
        // is open.
        EXPECT_TRUE(dlg.findChild<VbComboBox*>(QStringLiteral("cobAuthority"))->isEnabled());
        box(dlg, "txtLoginID")->setText(QString::fromUtf8(c.login));
        box(dlg, "txtPassword")->setText(QString::fromUtf8(c.pw));
        box(dlg, "txtPassword2")->setText(QString::fromUtf8(c.pw2));
        dlg.pbOk_Click();
        EXPECT_EQ(messages.last(), QString::fromUtf8(c.message));
        EXPECT_EQ(dlg.result(), -1);
    }
    // All cases share one entry, so this shows that no refused attempt wrote into it.
    EXPECT_FALSE(entry->Flags());
    EXPECT_TRUE(entry->Name().isEmpty());
}

TEST_F(AccountEditorTest, EditingKeepsOrChangesThePassword) {
    addAccount(1, QStringLiteral("admin"), StoredPassword::hash(QStringLiteral("old1")), 1);
    auto users = read();
    auto entry = users->Item(1);
    const QString before = entry->Password();
    {
        fAccountUser dlg;
        dlg.Form_Load(entry, users.get(), names.get(), QStringLiteral("編集"));
        EXPECT_FALSE(dlg.findChild<VbComboBox*>(QStringLiteral("cobAuthority"))->isEnabled());  // last administrator
        // When an existing account is edited the password box is locked; a change goes through
        // pbPassword2_Click instead.
        EXPECT_FALSE(box(dlg, "txtPassword")->isEnabled());
        box(dlg, "txtUserName")->setText(QStringLiteral("管理 太郎"));
        box(dlg, "txtLoginID")->setText(QStringLiteral("ADMIN"));  // its own name is no duplicate
        dlg.pbOk_Click();
        ASSERT_EQ(dlg.result(), 0);
        // The whole stored string is compared. Hashing the same password again would give a
        // different salt and fail here.
        EXPECT_EQ(entry->Password(), before);
        EXPECT_EQ(entry->Using(), 0);
    }
    fAccountUser dlg;
    QString seen;
    // Stands in for the password change dialog, which would otherwise wait for input. It receives
    // the current password by reference, puts the new one in its place and returns 0 for a
    // completed change.
    dlg.setPasswordChanger([&](QString& pw, const QString&) {
        seen = pw;
        pw = QStringLiteral("new-2");
        return short(0);
    });
    dlg.Form_Load(entry, users.get(), names.get(), QStringLiteral("編集"));
    dlg.pbPassword2_Click();
    // The changer was handed the value stored in the entry, which is the hash and not the clear
    // text.
    EXPECT_EQ(seen, before);
    EXPECT_EQ(messages.last(), QStringLiteral("ログインパスワードを変更しました。"));
    // The new password is looked for in the entry after the editor itself has been confirmed.
    dlg.pbOk_Click();
    ASSERT_EQ(dlg.result(), 0);
    EXPECT_TRUE(StoredPassword::matches(entry->Password(), QStringLiteral("new-2")));
}

TEST_F(AccountEditorTest, ApostrophesAndBarsDisappear) {
    auto users = read();
    fAccountUser dlg;
    dlg.Form_Load(users->Item(1), users.get(), names.get(), QStringLiteral("x"));
    // The text is set by code, so the two characters are removed from set text as well as from
    // typed text: "a'b|c" leaves "abc".
    box(dlg, "txtUserName")->setText(QStringLiteral("a'b|c"));
    EXPECT_EQ(box(dlg, "txtUserName")->text(), QStringLiteral("abc"));
}

TEST_F(AccountEditorTest, TheDownArrowOpensBothLists) {
    auto users = read();
    fAccountUser dlg;
    dlg.Form_Load(users->Item(1), users.get(), names.get(), QStringLiteral("x"));
    dlg.show();
    for (const char* name : {"cobStore", "cobAuthority"}) {
        auto* list = dlg.findChild<VbComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        // In an empty database the authority list is locked for the first account. A disabled
        // control takes neither focus nor keys, so it is enabled here.
        list->setEnabled(true);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_TRUE(list->view()->isVisible()) << name;
        // An open list would catch the key meant for the next one.
        list->hidePopup();
    }
}

// Covers the administrator password dialogs themselves: where they open, the order of their checks
// and what they hand back. Which characters they accept is tested by PasswordRuleTest.
class AdminPasswordDialogsTest : public AccountFixture {};

// ---- one rule for the characters of every password ----

class PasswordRuleTest : public AccountFixture {};

// Under a window manager the protected-function password box is 360 x 130 with the
// manager's own frame, its controls inside, centred on the screen.
TEST_F(PasswordRuleTest, UnderAWindowManagerThePasswordBoxIsItsOuterSizeCentred) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    dPassInp ask;
    QRect outer, inside, ok, text;
    // ShowDlg does not return until the dialog closes, so this timer measures from inside its loop
    // and then cancels. The sizes are copied out and compared afterwards, when the dialog is no
    // longer shown.
    QTimer::singleShot(0, &ask, [&] {
        EXPECT_TRUE(WindowManagerRun::waitUntilFramed(&ask));
        outer = ask.frameGeometry();
        inside = ask.rect();
        ok = ask.findChild<QPushButton*>(QStringLiteral("cmdOk"))->geometry();
        text = box(ask, "txtInputText")->geometry();
        ask.cmdCancel_Click();
    });
    ask.ShowDlg(QString());
    EXPECT_EQ(outer.size(), QSize(360, 130)) << "inside " << inside.width() << " x " << inside.height();
    // QRect counts right and bottom as the last pixel inside, so 1 is added to get the edge. With
    // an inner width of 350, the button would end at pixel 339, which leaves the margin of 10.
    EXPECT_EQ(ok.right() + 1, inside.width() - 10);
    EXPECT_EQ(text.bottom() + 1, inside.height() - 10);
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    // Centres are whole pixels, so an odd difference in size can put them one pixel apart.
    EXPECT_LE(std::abs(outer.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - area.center().y()), 1);
}

TEST_F(PasswordRuleTest, EveryBoxThatSetsOrAsksForAPasswordTakesTheSameCharacters) {
    dSVPassSet adminSet;
    FirstAdminPasswordDialog firstAdmin;
    dPassSet protectSet;
    dPassInp protectAsk;
    // Only the old-password box of the change dialog belongs here; its boxes for the new password
    // take a narrower set and have their own test.
    const QList<VbTextBox*> boxes = {box(adminSet, "txtOldCode"),
                                     box(firstAdmin, "txtNewCode"), box(firstAdmin, "txtNewCode2"),
                                     box(protectSet, "txtNewCode"), box(protectAsk, "txtInputText")};
    for (VbTextBox* b : boxes) {
        // Names the dialog and the box in any failure, since the same control name occurs in more
        // than one dialog.
        SCOPED_TRACE(b->window()->objectName().toStdString() + " " + b->objectName().toStdString());
        b->clear();
        // Blanks, tabs, full-width and half-width kana never get in; every printable
        // ASCII character does, apostrophe and bar included.
        b->typeText(QStringLiteral("S e\tc日ｱ#~!'|"));
        EXPECT_EQ(b->text(), QStringLiteral("Sec#~!'|"));
        b->clear();
        // The same rule is tried again with key events sent to the box, besides the typeText path
        // above.
        QTest::keyClicks(b, QStringLiteral("Secret#123"));
        EXPECT_EQ(b->text(), QStringLiteral("Secret#123"));
    }
}

// The log-in box drops only Enter: a blank or a full-width character is typed and the
// password then fails as any wrong one.
TEST_F(PasswordRuleTest, TheLogInBoxTakesEveryCharacterButEnter) {
    addAccount(1, QStringLiteral("tanaka"), StoredPassword::hash(QStringLiteral("pw1")), 1);
    fUserInput logIn;
    logIn.Form_Load();
    VbTextBox* b = box(logIn, "TxInput(2)");
    b->clear();
    b->typeText(QStringLiteral("pw1 ｱ#\r"));
    // Only the \r at the end is gone; the blank, the half-width kana and the symbol are kept.
    EXPECT_EQ(b->text(), QStringLiteral("pw1 ｱ#"));
    b->clear();
    b->typeText(QStringLiteral("pw1 "));
    // The stored password is "pw1", so the typed blank is compared too and makes it wrong.
    logIn.SSCmdLogIn_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("ログイン名またはパスワードが正しくありません。"));
    EXPECT_EQ(logIn.result(), -1);
}

// The administrator password question takes every character but Enter, as the log-in
// box: a clear-text password of an older installation with a blank or a full-width
// character is typed and confirmed.
TEST_F(PasswordRuleTest, TheAdministratorQuestionTakesEveryCharacterButEnter) {
    // Holds full-width characters, a blank, a half-width kana and a symbol, none of which may be
    // lost on the way to the comparison.
    const QString old = QStringLiteral("管理 ｱ#1");
    dSVPassInp ask;
    // Given as clear text and set before Form_Load; cmdOk_Click compares what was typed with it.
    ask.setPassword(old);
    ask.Form_Load();
    VbTextBox* b = box(ask, "txtInputText");
    b->typeText(old);
    EXPECT_EQ(b->text(), old);
    ask.cmdOk_Click();
    // The messages shown so far are added to a failure, to tell which check refused the text.
    EXPECT_EQ(ask.result(), 0) << messages.join(u'/').toStdString();
}

// An account's password, as the change dialog's new one, takes letters, digits and
// - / * + @ _ only; a pasted apostrophe or bar goes at once, and a set text with another
// character is refused when confirmed.
TEST_F(PasswordRuleTest, TheAccountEditorsPasswordsTakeTheNarrowerSet) {
    std::unique_ptr<cItemStruct> names;
    AccountTables::ReadTable_Defines(db, names);
    std::unique_ptr<cAccountUsers> users;
    AccountTables::ReadTable_Users(db, users);
    fAccountUser dlg;
    dlg.Form_Load(users->Item(1), users.get(), names.get(), QStringLiteral("ユーザー作成"));
    for (const char* name : {"txtPassword", "txtPassword2"}) {
        SCOPED_TRACE(name);
        VbTextBox* b = box(dlg, name);
        b->typeText(QStringLiteral("Ab9-/*+@_ #~!$'|\\ｱ"));
        // The first nine characters are all in the set; everything from the blank onward is
        // dropped as it is typed.
        EXPECT_EQ(b->text(), QStringLiteral("Ab9-/*+@_"));
        b->setText(QStringLiteral("x'y|z"));
        EXPECT_EQ(b->text(), QStringLiteral("xyz"));
    }
    box(dlg, "txtLoginID")->setText(QStringLiteral("b"));
    // Text set by code loses only apostrophes and bars, so "#", "!" and "." stay in the box until
    // pbOk_Click refuses them. Both boxes get the same text, so the mismatch check cannot be what
    // stops it.
    for (const char* pw : {"new#1", "a!b", "a.b"}) {
        box(dlg, "txtPassword")->setText(QString::fromLatin1(pw));
        box(dlg, "txtPassword2")->setText(QString::fromLatin1(pw));
        dlg.pbOk_Click();
        EXPECT_EQ(messages.last(), QStringLiteral("パスワードに不正な文字が入力されています。")) << pw;
        // No authority has been picked in this dialog, but the character check comes earlier and
        // decides the message.
        EXPECT_EQ(dlg.result(), -1);
    }
}

// The change dialog's new password takes letters, digits and - / * + @ _ only; a
// pasted apostrophe or bar goes at once.
TEST_F(PasswordRuleTest, TheChangeDialogsNewPasswordTakesItsNarrowerSet) {
    dSVPassSet dlg;
    // The current password contains "#", which the new-password boxes would not accept. The
    // old-password box has to take it, or such a password could not be replaced.
    dlg.Form_Load(StoredPassword::hash(QStringLiteral("cur#1")), QStringLiteral("管理用パスワード変更"));
    for (const char* name : {"txtNewCode", "txtNewCode2"}) {
        SCOPED_TRACE(name);
        VbTextBox* b = box(dlg, name);
        b->typeText(QStringLiteral("Ab9-/*+@_ #~!'|\\"));
        EXPECT_EQ(b->text(), QStringLiteral("Ab9-/*+@_"));
        b->setText(QStringLiteral("x'y|z"));
        EXPECT_EQ(b->text(), QStringLiteral("xyz"));
    }
    box(dlg, "txtOldCode")->typeText(QStringLiteral("cur#1"));
    EXPECT_EQ(box(dlg, "txtOldCode")->text(), QStringLiteral("cur#1"));

    box(dlg, "txtNewCode")->setText(QStringLiteral("new#1"));
    box(dlg, "txtNewCode2")->setText(QStringLiteral("new#1"));
    // The old password is right and the two new ones agree, so only the character check is left to
    // refuse this.
    dlg.cmdOk_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("パスワードに不正な文字が入力されています。"));
    EXPECT_EQ(dlg.result(), -1);
}

TEST_F(PasswordRuleTest, CharacterCheckOfTheSettingBoxes) {
    struct Case { const char* text; const char* message; };
    // An empty message means the text is accepted. Half-width kana is reported as an invalid
    // character, while a full-width letter gets the message about full-width text, so the two
    // cases must be told apart.
    const Case cases[] = {
        {"Secret#123", ""},
        {"!\"$%&'()=~|`{}[]<>?,.;:^\\", ""},
        {"a b", "パスワードに不正な文字が入力されています。"},
        {"ｱ", "パスワードに不正な文字が入力されています。"},
        {"a\tb", "パスワードに不正な文字が入力されています。"},
        {"ａ", "パスワードに全角文字は入力できません。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordBox::characterError(QString::fromUtf8(c.text)), QString::fromUtf8(c.message)) << c.text;
}

// The first start of a new installation: the administrator created with a password
// holding symbols logs in with what was typed.
TEST_F(PasswordRuleTest, FirstAdministratorsPasswordWithSymbolsLogsIn) {
    KtMain::InitStoreContext();
    const QString typed = QStringLiteral("Secret@1-2_3");
    // The two replies are used in this order. The completion message finds the queue empty and
    // gets the default OK.
    answers << MsgBox::vbOK << MsgBox::vbYes;  // no user yet; the empty user name becomes the login name
    // UserLogIn opens the editor in a modal loop, and the timer fires inside it. The handler
    // answers message boxes without a window, so the editor is the active modal widget at that
    // point.
    QTimer::singleShot(0, [typed] {
        auto* dlg = qobject_cast<fAccountUser*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        QTest::keyClicks(box(*dlg, "txtPassword"), typed);
        QTest::keyClicks(box(*dlg, "txtPassword2"), typed);
        dlg->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
    });
    ASSERT_EQ(KtMain::UserLogIn(), 0) << messages.join(u'|').toStdString();
    EXPECT_EQ(titles.last(), QStringLiteral("ユーザー登録完了"));
    // Compared with the full typed text, so a symbol dropped on the way to the row would fail
    // here.
    EXPECT_TRUE(StoredPassword::matches(storedPassword(1), typed));

    // "Secret123" is the typed password "Secret@1-2_3" without its three symbols. It has to be
    // refused, which shows that the symbols are part of the stored password.
    for (const QString& attempt : {QStringLiteral("Secret123"), typed}) {
        QTimer::singleShot(0, [attempt] {
            auto* dlg = qobject_cast<fUserInput*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            QTest::keyClicks(box(*dlg, "TxInput(2)"), attempt);
            dlg->findChild<QPushButton*>(QStringLiteral("SSCmdLogIn"))->click();
            // A refused password leaves the dialog open, so it is cancelled to let UserLogIn
            // return with -1. After a successful log-in it is already closed.
            if (dlg->isVisible())
                dlg->findChild<QPushButton*>(QStringLiteral("SSCmdCancel"))->click();
        });
        EXPECT_EQ(KtMain::UserLogIn(), attempt == typed ? 0 : -1) << attempt.toStdString();
    }
}

// The administrator password dialogs and the account editor open centred on the
// screen, not over the window that opens them; the password dialogs carry the
// program's icon.
TEST_F(AdminPasswordDialogsTest, TheDialogsOpenCentredOnTheScreen) {
    QWidget owner;
    // Small and in the top left corner, so a dialog centred over its owner would land far from the
    // centre of the screen.
    owner.setGeometry(QRect(0, 0, 120, 90));
    owner.show();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Has to be called before ShowDlg, which blocks: it only queues the check, and the check runs
    // once the dialog is up. The centre is captured by reference and outlives each dialog in this
    // test.
    const auto check = [&centre](const char* name, bool programIcon = false) {
        QTimer::singleShot(0, [&centre, name, programIcon] {
            QWidget* dlg = QApplication::activeModalWidget();
            ASSERT_NE(dlg, nullptr) << name;
            // The horizontal and vertical distances are added, so both together may come to 4
            // pixels at most.
            EXPECT_LE((dlg->geometry().center() - centre).manhattanLength(), 4) << name;
            if (programIcon)
                EXPECT_EQ(dlg->windowIcon().pixmap(32).toImage(), FormIcon::icon().pixmap(32).toImage()) << name;
            // Closing the dialog ends its modal loop and lets ShowDlg return to the test.
            dlg->close();
        });
    };
    {
        dSVPassInp dlg(&owner);
        dlg.setPassword(StoredPassword::hash(QStringLiteral("a")));
        check("dSVPassInp", true);
        dlg.ShowDlg();
    }
    {
        dSVPassSet dlg(&owner);
        QString pw = StoredPassword::hash(QStringLiteral("a"));
        check("dSVPassSet", true);
        dlg.ShowDlg(pw, QStringLiteral("管理用パスワード変更"));
    }
    {
        // Gives the editor an existing account to open, as it is shown here in its editing form.
        addAccount(1, QStringLiteral("Admin"), StoredPassword::hash(QStringLiteral("a")), 1);
        std::unique_ptr<cItemStruct> names;
        AccountTables::ReadTable_Defines(db, names);
        std::unique_ptr<cAccountUsers> users;
        AccountTables::ReadTable_Users(db, users);
        fAccountUser dlg(&owner);
        check("fAccountUser");
        dlg.ShowDlg(users->Item(1), users.get(), names.get(), QStringLiteral("編集"));
    }
}

TEST_F(AdminPasswordDialogsTest, InputDialogRetriesAndUpgradesClearText) {
    dSVPassInp dlg;
    // Without a password to compare with, the dialog throws instead of opening, so setPassword has
    // to come before ShowDlg.
    EXPECT_THROW(dlg.ShowDlg(), VbError);  // no password set
    // Stored as clear text and 25 characters long, so a box limited to 20 would cut it and the
    // match below would fail.
    dlg.setPassword(QStringLiteral("Admin12345678901234567890"));
    QString upgraded;
    // Called with the typed text when it matches a clear-text password, which gives the caller the
    // chance to store it in another form.
    dlg.setLegacyUpgrade([&](const QString& typed) { upgraded = typed; });
    dlg.Form_Load();
    auto* text = box(dlg, "txtInputText");
    // As long as the set dialog allows, not 20.
    EXPECT_GE(text->maxLength(), 100);
    dlg.cmdOk_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("パスワードを入力してください。"));
    text->setText(QStringLiteral("wrong"));
    dlg.cmdOk_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("パスワードが間違っています。"));
    // A wrong answer empties the box but leaves the dialog usable, so the next text is tried in
    // the same dialog.
    EXPECT_TRUE(text->text().isEmpty());
    text->setText(QStringLiteral("Admin12345678901234567890"));
    dlg.cmdOk_Click();
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(upgraded, QStringLiteral("Admin12345678901234567890"));
}

TEST_F(AdminPasswordDialogsTest, SetDialogChecksInOrder) {
    const QString stored = StoredPassword::hash(QStringLiteral("cur"));
    struct Case { const char* old; const char* n1; const char* n2; const char* message; };
    // The order is: old password present, old password right, new one present, repeat present,
    // both equal, characters allowed. "CUR" fails against "cur", so letter case counts. A wrong
    // old password and a wrong repeat share one message, so the typed values tell these cases
    // apart.
    const Case cases[] = {
        {"", "a", "a", "現在のパスワードを入力してください。"},
        {"CUR", "a", "a", "パスワードが間違っています。確認してください。"},
        {"cur", "", "a", "新しいパスワードを入力してください。"},
        {"cur", "a", "", "新しいパスワード(確認用)を入力してください。"},
        {"cur", "a", "b", "パスワードが間違っています。確認してください。"},
        {"cur", "ｱ", "ｱ", "パスワードに不正な文字が入力されています。"},
        {"cur", "あ", "あ", "パスワードに全角文字は入力できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts from a freshly loaded dialog, so the result of -1 belongs to that case
        // alone.
        dSVPassSet dlg;
        dlg.Form_Load(stored, QStringLiteral("管理用パスワード変更"));
        box(dlg, "txtOldCode")->setText(QString::fromUtf8(c.old));
        box(dlg, "txtNewCode")->setText(QString::fromUtf8(c.n1));
        box(dlg, "txtNewCode2")->setText(QString::fromUtf8(c.n2));
        dlg.cmdOk_Click();
        EXPECT_EQ(messages.last(), QString::fromUtf8(c.message));
        EXPECT_EQ(titles.last(), QStringLiteral("管理用パスワード変更"));
        EXPECT_EQ(dlg.result(), -1);
    }
    dSVPassSet dlg;
    dlg.Form_Load(stored, QStringLiteral("管理用パスワード変更"));
    EXPECT_EQ(box(dlg, "txtNewCode")->maxLength(), 100);
    box(dlg, "txtOldCode")->setText(QStringLiteral("cur"));
    // The new password equals the current one; this is not refused, only put to the user as a
    // question.
    box(dlg, "txtNewCode")->setText(QStringLiteral("cur"));
    box(dlg, "txtNewCode2")->setText(QStringLiteral("cur"));
    // Answering No leaves the dialog unconfirmed with its boxes still filled, so the second click
    // needs no retyping.
    answers << MsgBox::vbNo;
    dlg.cmdOk_Click();
    EXPECT_EQ(dlg.result(), -1);
    EXPECT_EQ(box(dlg, "txtNewCode")->text(), QStringLiteral("cur"));
    answers << MsgBox::vbYes;
    dlg.cmdOk_Click();
    EXPECT_EQ(dlg.result(), 0);
    // The dialog hands back the typed text and not a hash, so hashing is left to whoever stores
    // it.
    EXPECT_EQ(dlg.newPassword(), QStringLiteral("cur"));
}

TEST_F(AdminPasswordDialogsTest, EmptyStoredPasswordCannotBeConfirmed) {
    dSVPassSet dlg;
    // With nothing stored, an empty old password is stopped by the check for missing input and any
    // typed one fails the comparison, as "x" does here. This dialog therefore cannot be confirmed
    // against an empty password.
    dlg.Form_Load(QString(), QStringLiteral("t"));
    box(dlg, "txtOldCode")->setText(QStringLiteral("x"));
    box(dlg, "txtNewCode")->setText(QStringLiteral("y"));
    box(dlg, "txtNewCode2")->setText(QStringLiteral("y"));
    dlg.cmdOk_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("パスワードが間違っています。確認してください。"));
}

} // namespace
