/*
 * Checks the entry of the first administrator password at two levels: the dialog alone, by filling
 * its two boxes and calling its OK handler, and ConfirmAdminPassword, which shows the dialog
 * modally and returns 0 or -1. The modal tests queue a zero-delay timer before that call, since
 * their own code does not run again until the dialog has closed.
 */
#include <QApplication>
#include <QTimer>

#include "UserMgmtFixture.h"
#include "core/accounts/AccountManagement.h"
#include "core/accounts/FirstAdminPasswordDialog.h"
#include "platform/controls/VbTextBox.h"

class AdminPasswordEntryTest : public UserMgmtFixture {
protected:
    static void type(QDialog* d, const QString& first, const QString& second) {
        d->findChild<VbTextBox*>(QStringLiteral("txtNewCode"))->setText(first);
        d->findChild<VbTextBox*>(QStringLiteral("txtNewCode2"))->setText(second);
    }
};

TEST_F(AdminPasswordEntryTest, TheNewPasswordFollowsThePasswordRules) {
    struct Case {
        QString first, second, message;
    };
    // The last two rows put the same text in both boxes, so a mismatch cannot be what refuses
    // them: the message has to come from the character checks.
    const Case cases[] = {
        {QString(), QString(), QStringLiteral("新しいパスワードを入力してください。")},
        {QStringLiteral("abc"), QString(), QStringLiteral("新しいパスワード(確認用)を入力してください。")},
        {QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("パスワードが間違っています。確認してください。")},
        {QStringLiteral("ａbc"), QStringLiteral("ａbc"), QStringLiteral("パスワードに全角文字は入力できません。")},
        {QStringLiteral("a bc"), QStringLiteral("a bc"), QStringLiteral("パスワードに不正な文字が入力されています。")},
    };
    FirstAdminPasswordDialog d;
    for (const Case& c : cases) {
        // One dialog serves all the cases, so it is loaded again for each, and the messages are
        // emptied to make value(0) this case's own.
        d.Form_Load();
        messages.clear();
        type(&d, c.first, c.second);
        d.cmdOk_Click();
        EXPECT_EQ(messages.value(0), c.message) << c.first.toStdString();
        EXPECT_EQ(d.result(), -1);
    }
    d.Form_Load();
    type(&d, QStringLiteral("Abc-123@x"), QStringLiteral("Abc-123@x"));
    d.cmdOk_Click();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.newPassword(), QStringLiteral("Abc-123@x"));
}

TEST_F(AdminPasswordEntryTest, WithoutAStoredPasswordOneIsSetBeforeTheWindowOpens) {
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FirstAdminPasswordDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        type(d, QStringLiteral("first-1"), QStringLiteral("first-1"));
        d->cmdOk_Click();
    });
    EXPECT_EQ(AccountManagement::ConfirmAdminPassword(), 0);
    const QString stored = column(QStringLiteral("SELECT 管理者パスワード FROM VPN共通定義マスタ WHERE VPNID=1"));
    // The column holds a hash and not the typed text, so the comparison goes through matches().
    EXPECT_TRUE(StoredPassword::isHashed(stored));
    EXPECT_TRUE(StoredPassword::matches(stored, QStringLiteral("first-1")));
}

TEST_F(AdminPasswordEntryTest, CancellingTheFirstPasswordStoresNothing) {
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FirstAdminPasswordDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->cmdCancel_Click();
    });
    EXPECT_EQ(AccountManagement::ConfirmAdminPassword(), -1);
    EXPECT_EQ(column(QStringLiteral("SELECT 管理者パスワード FROM VPN共通定義マスタ WHERE VPNID=1")), QString());
}
