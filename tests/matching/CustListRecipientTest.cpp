// The customer keys of a mail to a customer opened from the customer matching list: the
// template's customer name reaches the real compose window filled in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/compose/fMailSend.h"
#include "mail/templates/fSignChoice.h"
#include "matching/list/fCustList.h"
#include "matching/window/fCustMatch.h"
#include "matching/wish/fKibouPrev.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Follows a mail from the customer list through the matching window into the real compose window
// and checks that the template's placeholder has become the listed customer's name. The windows
// share process-wide settings and the current customer and recipient, so the fixture resets that
// state for the test and puts it back afterwards. The compose window is modal and blocks the click
// that opens it; a timer reads its text and closes it from inside that wait.
class CustListRecipient : public ::testing::Test {
protected:
    void SetUp() override {
        savedConfig = ConfigSetting;
        savedCustomer = CurrentCustomer;
        ConfigSetting = ConfigSettingType{};
        ConfigSetting.CCodeMode = 1;
        ConfigSetting.OutlookMode = 2;
        // Default placements keep positions stored by earlier tests from affecting the two
        // windows.
        WindowStateTable[fCustList::kWindowEntry] = WindowPlacement{};
        WindowStateTable[fCustMatch::kWindowEntry] = WindowPlacement{};
        CurrentRecipient = CurrentRecipientType{};
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Answers each message box with OK, so none waits for a user, and keeps the prompts; the
        // test expects none.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            return int(MsgBox::vbOK);
        });
        fCustList::registerWindow();
        fCustMatch::registerWindow();
        fMailSend::registerWindow();
        CustListQuery = ListQuery{};
    }
    void TearDown() override {
        fSignChoice::setShowHook({});
        // The list holds guarded pointers, and each is tested again before the delete because
        // destroying one window may already have taken another with it.
        for (const auto& w : TestWindows::topLevel<fCustMatch>())
            if (w)
                delete w.data();
        fKibouPrev::unloadShared();
        delete fCustList::sharedInstance(false);
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        WindowRegistry::unregisterFactory(QStringLiteral("fCustMatch"));
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        CustListQuery = ListQuery{};
        CurrentRecipient = CurrentRecipientType{};
        // Put back after the windows are gone, so nothing they do while closing can overwrite the
        // restored values.
        CurrentCustomer = savedCustomer;
        ConfigSetting = savedConfig;
    }

    // The body of the compose window that `start` opens modally; the window is closed.
    static QString composedBody(const std::function<void()>& start) {
        QString body;
        QTimer poll;
        // This runs in the event loop of the modal window while start() has not yet returned.
        // Closing the window here is what lets start() return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<fMailSend*>(top); c && c->isVisible()) {
                    body = c->findChild<QTextEdit*>(QStringLiteral("txtBody"))->toPlainText();
                    c->setChangeState(QStringLiteral("1"));
                    c->close();
                }
        });
        poll.start(20);
        start();
        // If no compose window shows up and start() returns, the body stays empty and the caller's
        // comparison fails.
        poll.stop();
        return body;
    }

    TempAppFolder folder;
    ldb::Database db;
    ConfigSettingType savedConfig;
    CurrentCustomerRecord savedCustomer;
    QStringList messages;
};

TEST_F(CustListRecipient, AMailFromTheMatchingWindowOfAListedCustomerHasItsNameFilledIn) {
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,氏名フリガナ,Email,Email送信) "
                              "VALUES (7,'C7','山田太郎','ヤマダ','a@x.jp',True)"));
    db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別) VALUES (7,1,0)"));
    // The body is a placeholder followed by " 様", so the customer 山田太郎 must give "山田太郎 様", with
    // brackets and percent signs gone and the blank kept.
    db.execute(QStringLiteral("INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作,件名,本体,規定) "
                              "VALUES (1,1,1,1,'ご案内','[[ %顧客名% ]] 様',True)"));
    CustListQuery = ListQuery{QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("ASC"), QString()};
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fCustListRequest{.FromSearch = true}, opened));
    auto* list = static_cast<fCustList*>(opened);
    FlexGrid* g = list->grid();
    const int noCol = g->ColIndex(QStringLiteral("顧客番号"));
    // The search begins at row 2, and the assertion below takes any smaller result, including not
    // found, as a failure.
    const int row = g->FindRow(QStringLiteral("7"), 2, noCol);
    ASSERT_GE(row, 2);
    // Set before the row is opened, so that opening it also brings up the matching window expected
    // below.
    list->findChild<QCheckBox*>(QStringLiteral("chkLinkCustMatch"))->setChecked(true);
    list->OpenAt(row, noCol);
    const auto matching = TestWindows::topLevel<fCustMatch>();
    ASSERT_EQ(matching.size(), 1);
    // The signature choice is confirmed by the hook as soon as it is shown; otherwise the dialog
    // would wait for a user before the mail could be composed.
    fSignChoice::setShowHook([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("pbSet"))->click(); });
    const QString body = composedBody([&] { matching[0]->findChild<QPushButton*>(QStringLiteral("pbMail"))->click(); });
    // Only the beginning is compared, so text that follows the greeting does not matter.
    EXPECT_TRUE(body.startsWith(QStringLiteral("山田太郎 様"))) << body.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
}

} // namespace
