// The agent key of a mail started from the agent register: the template's agent name
// reaches the real compose window filled in.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "mail/compose/fMailSend.h"
#include "mail/templates/fSignChoice.h"

#include "agent/AgentListFixture.h"

namespace {

// Starts a mail from the register and reads the text that arrives in the real compose window. Two
// windows need an answer on the way: a show hook presses the template choice's button, and a timer
// reads and closes the compose window. Both are set up before the mail button's handler is called,
// because that call returns only when the windows are closed. Mail mode and current recipient are
// globals, so they are put back afterwards.
class AgentRecipient : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        savedMode = ConfigSetting.OutlookMode;
        ConfigSetting.OutlookMode = 2;
        CurrentRecipient = CurrentRecipientType{};
        fMailSend::registerWindow();
    }
    void TearDown() override {
        fSignChoice::setShowHook({});
        ConfigSetting.OutlookMode = savedMode;
        CurrentRecipient = CurrentRecipientType{};
        AgentListTest::TearDown();
    }
    int savedMode = 0;
};

TEST_F(AgentRecipient, AMailFromTheRegisterHasTheAgentNameOfItsTemplateFilledIn) {
    addAgent(7, 1, QStringLiteral("元付商事"));
    db.execute(QStringLiteral("INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作,件名,本体,規定) "
                              "VALUES (1,1,1,1,'ご案内','[[ %業者名% ]] 御中',True)"));
    fAgentMastEx* w = openRegister();
    ASSERT_NE(w, nullptr);
    loadAgent(w, 7);
    text(w, QStringLiteral("txtEmail(0)"))->setText(QStringLiteral("a@b.jp"));
    fSignChoice::setShowHook([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("pbSet"))->click(); });
    // The compose window is modal: read it and close it from the event loop it runs.
    QString body;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(top); c && c->isVisible()) {
                // The text is copied before close(), while the edit box surely exists.
                body = c->findChild<QTextEdit*>(QStringLiteral("txtBody"))->toPlainText();
                c->setChangeState(QStringLiteral("1"));
                c->close();
            }
    });
    poll.start(20);
    w->pbMailGyousya_Click(0);
    poll.stop();
    // The whole mark, brackets and blanks included, is replaced: "[[ %業者名% ]] 御中" becomes "元付商事
    // 御中".
    EXPECT_TRUE(body.startsWith(QStringLiteral("元付商事 御中"))) << body.toStdString();
}

} // namespace
