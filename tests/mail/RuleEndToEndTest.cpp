// A sorting rule made in the options window's editor files a received mail into its
// folder and forwards it, through the in-process POP3 and SMTP servers.
#include "mail/ReceiveFixture.h"

#include <QPushButton>
#include <QWidget>

#include "mail/fMailToolsRequests.h"
#include "mail/mMail_receive.h"
#include "mail/settings/fMailRule.h"
#include "platform/controls/VbTextBox.h"
#include "platform/mail/Pop3Client.h"
#include "ui/WindowRegistry.h"

namespace {

class RuleEndToEndTest : public ReceiveFixture {};

TEST_F(RuleEndToEndTest, ARuleMadeInTheEditorFilesAndForwardsAReceivedMail) {
    fMailRule::registerWindow();
    QWidget owner;
    QWidget* w = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner},
                                     fMailRuleRequest{.SysMail = AppFolder() + QStringLiteral("system\\office01SysMail.ini"),
                                                      .MailFolder = QStringLiteral("mail\\")},
                                     w));
    auto* options = qobject_cast<fMailRule*>(w);
    ASSERT_NE(options, nullptr);
    const auto box = [options](const char* name) { return options->findChild<VbTextBox*>(QString::fromLatin1(name)); };
    box("txtRuleName")->setText(QStringLiteral("見積依頼"));
    box("txtSendFrom")->setText(QStringLiteral("sales"));
    box("txtSubject")->setText(QStringLiteral("見積"));
    box("txtSaveFolder")->setText(QStringLiteral("受信フォルダ\\見積\\"));
    box("txtTransAddress")->setText(QStringLiteral("boss@example.jp"));
    options->findChild<QPushButton*>(QStringLiteral("pbSave"))->click();
    options->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();

    FakeMail::Pop3Server pop3({plainMail("Sales <sales@example.jp>", "=?UTF-8?B?" + QStringLiteral("見積のお願い").toUtf8().toBase64() + "?=",
                                         "body"),
                               plainMail("Other <other@example.jp>", "=?UTF-8?B?" + QStringLiteral("見積").toUtf8().toBase64() + "?=",
                                         "body", "X-Dummy: 1\r\n")
                                   .replace("<m1@example.jp>", "<m2@example.jp>")});
    Pop3Client pop;
    receiver->SetPop(&pop);
    account->setPop3(QStringLiteral("127.0.0.1"));
    account->setPOP3PortNo(QString::number(pop3.port()));
    EXPECT_EQ(receiver->MailReadEx(false, nullptr), 2);
    QStringList filed = rows({QStringLiteral("差出人"), QStringLiteral("保存フォルダ")}, QStringLiteral("フラグ=0"));
    filed.sort();
    ASSERT_EQ(filed.size(), 2);
    EXPECT_TRUE(filed.contains(QStringLiteral("Sales|受信フォルダ\\見積\\"))) << filed.join(u' ').toStdString();
    EXPECT_FALSE(filed.contains(QStringLiteral("Other|受信フォルダ\\見積\\"))) << filed.join(u' ').toStdString();
    EXPECT_EQ(deliveries(), QStringList{QStringLiteral("boss@example.jp")});
    WindowRegistry::unregisterFactory(QStringLiteral("fMailRule"));
}

} // namespace
