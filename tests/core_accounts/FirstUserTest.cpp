// The first user of a new installation, created at log-in.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AccountFixture.h"
#include "core/accounts/fAccountUser.h"
#include "shell/startup/KtMain.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Workspace.h"
#include "support/ForcedFailure.h"

namespace {

// The account editor opens modally inside UserLogIn, which returns only after the editor has
// closed. The tests therefore queue what the user does beforehand and look at the stored rows
// afterwards.
class FirstUserTest : public AccountFixture {
protected:
    // Fills the account editor once it is open and presses its OK button.
    void createInTheEditor() {
        // A zero timer fires only once an event loop runs, here the editor's own. It must be set
        // before UserLogIn is called; set afterwards, it would come too late to fill in anything.
        QTimer::singleShot(0, [this] {
            auto* dlg = qobject_cast<fAccountUser*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->findChild<VbTextBox*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Abc-123"));
            dlg->findChild<VbTextBox*>(QStringLiteral("txtPassword2"))->setText(QStringLiteral("Abc-123"));
            // Queued before the click because the question comes up while pbOk_Click is still
            // running.
            answers << MsgBox::vbYes;  // the empty user name becomes the login name
            dlg->pbOk_Click();
        });
    }
    qint64 accounts() {
        // Rows with an empty ログイン名 are left out, so only named accounts count.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM VPN管理者マスタ WHERE ログイン名<>''"),
                                             ldb::RecordsetKind::Snapshot);
        return rs.field(0).toLong();
    }
};

} // namespace

TEST_F(FirstUserTest, IsStoredAsAdministrator) {
    createInTheEditor();
    EXPECT_EQ(KtMain::UserLogIn(), 0);
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(titles.last(), QStringLiteral("ユーザー登録完了"));
}

// The first administrator starts from the system user's name and may type another.
TEST_F(FirstUserTest, TheLoginNameIsPresetAndMayBeChanged) {
    QTimer::singleShot(0, [this] {
        auto* dlg = qobject_cast<fAccountUser*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* login = dlg->findChild<VbTextBox*>(QStringLiteral("txtLoginID"));
        EXPECT_EQ(login->text(), QStringLiteral("tanaka"));
        EXPECT_TRUE(QTest::qWaitFor([login] { return login->hasFocus(); }, 5000));
        // The preset name is selected first so that the typed text replaces it; without this
        // "office" would be added to "tanaka".
        login->selectAll();
        QTest::keyClicks(login, QStringLiteral("office"));
        dlg->findChild<VbTextBox*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Abc-123"));
        dlg->findChild<VbTextBox*>(QStringLiteral("txtPassword2"))->setText(QStringLiteral("Abc-123"));
        answers << MsgBox::vbYes;
        dlg->pbOk_Click();
    });
    EXPECT_EQ(KtMain::UserLogIn(), 0);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ログイン名 FROM VPN管理者マスタ WHERE ログイン名<>''"),
                                         ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("office"));
}

TEST_F(FirstUserTest, AFailedWriteStoresNoAccountAndEndsTheLogIn) {
    // Both INSERT and UPDATE are made to fail, so the result does not depend on which of them
    // stores the account.
    failWritesWhen(db, QStringLiteral("VPN管理者マスタ"), "INSERT", QStringLiteral("1"));
    failWritesWhen(db, QStringLiteral("VPN管理者マスタ"), "UPDATE", QStringLiteral("1"));
    createInTheEditor();
    EXPECT_EQ(KtMain::UserLogIn(), -1);
    EXPECT_EQ(accounts(), 0);
    EXPECT_EQ(titles.last(), QStringLiteral("ユーザーログイン"));
    // Depth 0 shows that the failed write left no nested workspace level behind.
    EXPECT_EQ(db.workspace()->depth(), 0);
}
