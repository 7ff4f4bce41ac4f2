// A sorting rule made in the options window's editor files a received mail into its
// folder and forwards it, through the in-process POP3 and SMTP servers.
#include "mail/ReceiveFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QWidget>

#include "mail/fMailToolsRequests.h"
#include "mail/mMail_receive.h"
#include "mail/settings/fMailRule.h"
#include "platform/controls/VbTextBox.h"
#include "platform/mail/Pop3Client.h"
#include "ui/WindowRegistry.h"

namespace {

// Runs sorting rules through a whole receive pass: mails are fetched from a fake POP3 server,
// matched, filed in the mail database and forwarded through the fake SMTP server. One test enters
// its rule in the editor window, so that what the editor saves is what the receiver reads; the
// other inserts the rule directly and makes the forward fail. Results are read from the mail
// table, the server's deliveries and the recorded message boxes.
class RuleEndToEndTest : public ReceiveFixture {};

TEST_F(RuleEndToEndTest, ARuleMadeInTheEditorFilesAndForwardsAReceivedMail) {
    // The window can be opened by request only once its factory is registered; the test's last
    // line takes the factory out again.
    fMailRule::registerWindow();
    QWidget owner;
    QWidget* w = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner},
                                     fMailRuleRequest{.SysMail = AppFolder() + QStringLiteral("system\\office01SysMail.ini"),
                                                      .MailFolder = QStringLiteral("mail\\")},
                                     w));
    auto* options = qobject_cast<fMailRule*>(w);
    ASSERT_NE(options, nullptr);
    // Looks a text box up by its object name. An unknown name gives a null pointer, which the
    // calls below would dereference.
    const auto box = [options](const char* name) { return options->findChild<VbTextBox*>(QString::fromLatin1(name)); };
    box("txtRuleName")->setText(QStringLiteral("見積依頼"));
    box("txtSendFrom")->setText(QStringLiteral("sales"));
    box("txtSubject")->setText(QStringLiteral("見積"));
    box("txtSaveFolder")->setText(QStringLiteral("受信フォルダ\\見積\\"));
    box("txtTransAddress")->setText(QStringLiteral("boss@example.jp"));
    // click() runs the connected slots before it returns, so saving is finished before the window
    // is cancelled and the receive pass starts.
    options->findChild<QPushButton*>(QStringLiteral("pbSave"))->click();
    options->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    // The fixture records each message box; an empty list means that saving raised no complaint.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();

    // The first mail meets both conditions, the second only the subject, so it shows that sender
    // and subject must both match. plainMail gives every mail the same Message-ID, hence the
    // replacement in the second.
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
    // Both mails must be filed; the one without a match only has to be outside the rule's folder.
    ASSERT_EQ(filed.size(), 2);
    EXPECT_TRUE(filed.contains(QStringLiteral("Sales|受信フォルダ\\見積\\"))) << filed.join(u' ').toStdString();
    EXPECT_FALSE(filed.contains(QStringLiteral("Other|受信フォルダ\\見積\\"))) << filed.join(u' ').toStdString();
    // Exactly one delivery: the mail that did not match is not forwarded.
    EXPECT_EQ(deliveries(), QStringList{QStringLiteral("boss@example.jp")});
    WindowRegistry::unregisterFactory(QStringLiteral("fMailRule"));
}

// A forward that cannot be prepared after the batch's commit (the attachment copies
// cannot be written) leaves the mail filed and tells the user which mail it was.
TEST_F(RuleEndToEndTest, AForwardThatCannotBePreparedIsNamedToTheUser) {
    rule(1, 1, "(アドレス Like '*@*')", "案件\\", true, "boss@example.jp");
    // the pass's work folder is taken by a file: the copies cannot be written
    const QString work = AppEnv::nativePath(receiver->AutoSendFolder());
    // A path ending in a slash names a folder and could not be opened as a file, so the slash is
    // cut off.
    const QString workFile = work.endsWith(u'/') ? work.chopped(1) : work;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(workFile).path()));
    {
        // Leaving the block closes the file but keeps it on disk, so the folder of that name
        // cannot be created during the pass.
        QFile blocker(workFile);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // Built by hand because plainMail makes no attachments, and it is the attachment's copy that
    // has to fail. The local name hides the fixture's mail database in this test; rule() and
    // rows() still use the database.
    QByteArray mail = "Received: from mx.example.jp by office.example.jp; Tue, 14 Jun 2016 09:00:01 +0900\r\nFrom: Hanako <hanako@example.jp>\r\nTo: office@example.jp\r\nSubject: Weekly report\r\n"
                      "Date: Tue, 14 Jun 2016 09:00:00 +0900\r\nMessage-ID: <m1@example.jp>\r\nMIME-Version: 1.0\r\n"
                      "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
                      "--m\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nplain text\r\n"
                      "--m\r\nContent-Type: application/octet-stream; name=\"a.bin\"\r\n"
                      "Content-Transfer-Encoding: base64\r\n\r\nAAEC\r\n--m--\r\n";
    FakeMail::Pop3Server pop3({mail});
    Pop3Client pop;
    receiver->SetPop(&pop);
    account->setPop3(QStringLiteral("127.0.0.1"));
    account->setPOP3PortNo(QString::number(pop3.port()));
    // The mail still counts as received although its forward fails.
    EXPECT_EQ(receiver->MailReadEx(false, nullptr), 1);
    EXPECT_EQ(rows({QStringLiteral("保存フォルダ")}, QStringLiteral("フラグ=0")), QStringList{QStringLiteral("案件\\")});
    EXPECT_TRUE(server.delivered.isEmpty());
    QStringList told;
    // Other boxes may appear during the pass; only those that start with the failed-forward
    // message are collected, and there must be exactly one.
    for (const MsgBox::Request& b : std::as_const(boxes))
        if (b.prompt.startsWith(QStringLiteral("自動転送メールを送信できませんでした。")))
            told << b.prompt;
    // ASSERT, not EXPECT, because the lines below read the first entry and an empty list has none.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("hanako@example.jp"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("件名：Weekly report"))) << told[0].toStdString();
}

} // namespace
