// The customer keys of a mail started from the customer register: the template's
// customer name reaches the real compose window filled in.
#include <QDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "mail/compose/fMailSend.h"
#include "mail/templates/fSignChoice.h"
#include "platform/controls/VbCheckBox.h"

#include "RegisterWindowFixture.h"

namespace {

// Adds to the register window fixture the state that a mail from the register depends on:
// OutlookMode 2 and an empty CurrentRecipient. Both are globals, so TearDown puts the mode back
// and empties the recipient again.
class CustRecipient : public RegisterWindowFixture {
protected:
    void SetUp() override {
        RegisterWindowFixture::SetUp();
        savedMode = ConfigSetting.OutlookMode;
        ConfigSetting.OutlookMode = 2;
        CurrentRecipient = CurrentRecipientType{};
    }
    void TearDown() override {
        // The hook is static and would outlive the test, so it is replaced by an empty one.
        fSignChoice::setShowHook({});
        ConfigSetting.OutlookMode = savedMode;
        CurrentRecipient = CurrentRecipientType{};
        RegisterWindowFixture::TearDown();
    }
    int savedMode = 0;
};

TEST_F(CustRecipient, AMailFromTheRegisterHasTheCustomerNameOfItsTemplateFilledIn) {
    addCustomer(7, QStringLiteral("山田太郎"));
    // The body holds the key as "[[ %顧客名% ]] 様". Brackets and inner spaces go with the key, so
    // customer 7 gives "山田太郎 様".
    db.execute(QStringLiteral("INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作,件名,本体,規定) "
                              "VALUES (1,1,1,1,'ご案内','[[ %顧客名% ]] 様',True)"));
    fCustMast* w = openOn(QStringLiteral("7"));
    ASSERT_NE(w, nullptr);
    w->ctl<VbTextBox>(QStringLiteral("txtEmail"), 0)->setText(QStringLiteral("a@x.jp"));
    w->ctl<VbCheckBox>(QStringLiteral("chkEmailCheck"), 0)->setValue(1);
    // Answers the signature choice by pressing pbSet, so no user is needed.
    fSignChoice::setShowHook([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("pbSet"))->click(); });
    // The compose window is modal: read it and close it from the event loop it runs.
    QString subject, body;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(top); c && c->isVisible()) {
                body = c->findChild<QTextEdit*>(QStringLiteral("txtBody"))->toPlainText();
                c->setChangeState(QStringLiteral("1"));
                c->close();
            }
    });
    // Must run before the click below, which does not return until the poll has closed the compose
    // window.
    poll.start(20);
    w->ctl<QPushButton>(QStringLiteral("pbMailSend"))->click();
    poll.stop();
    EXPECT_TRUE(body.startsWith(QStringLiteral("山田太郎 様"))) << body.toStdString();
}

} // namespace
