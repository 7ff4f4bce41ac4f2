// What an account remembers of its servers' TLS: a server that upgraded one session
// (STLS / STARTTLS) and offers no TLS to the next gets no password and no AUTH, and the
// user sees why; a server that never offered TLS keeps working, its first clear log-in
// written once to the text log. The memory is the account's row and loads with it.
#include "mail/ReceiveFixture.h"

#include "core/log/cLogger2.h"
#include "platform/mail/Pop3Client.h"
#include "platform/text/TextCodec.h"

namespace {

const QString kWithdrawn = QStringLiteral("サーバーが暗号化通信に応じませんでした。パスワードは送信していません。");

class MailTlsMemoryTest : public ReceiveFixture {
protected:
    void SetUp() override {
        ReceiveFixture::SetUp();
        factory.route(QStringLiteral("mail.test"), 110, pop3.port());
        factory.route(QStringLiteral("mail.test"), 587, server.port());
        receiver->SetPop(&pop);
        account->setTlsState(cMailData::Server::Pop3, cMailData::TlsNotSeen);
        account->setTlsState(cMailData::Server::Smtp, cMailData::TlsNotSeen);
        // CRAM-MD5 would send only a digest of the password: these servers take it itself.
        server.mechanisms = {QStringLiteral("PLAIN"), QStringLiteral("LOGIN")};
        account->setPop3(QStringLiteral("mail.test"));
        account->setPOP3PortNo(QStringLiteral("110"));
        account->setSmtp(QStringLiteral("mail.test"));
        account->setSMTPPortNo(QStringLiteral("587"));
        account->setSMTP_Attestation(cMailData::SameAsPop3);
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名) VALUES (7, 0, 'user')"));
        Logger().setOutputPath(log);
        Logger().setOutputLevel(cLogger2::Info);
        Logger().setAllowOutput(true);
    }
    void TearDown() override {
        Logger().setAllowOutput(false);
        ReceiveFixture::TearDown();
    }

    qint16 receive() { return receiver->MailReadEx(false, nullptr); }
    bool send() { return sender(QStringLiteral("taro@example.jp"))->MailSendEx(); }
    qint64 stored(const QString& column) {
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT ") + column +
                                                   QStringLiteral(" FROM メールアカウントマスタ WHERE 番号=7"),
                                               ldb::RecordsetKind::Snapshot);
        const qint64 v = rs.field(0).toLong();
        rs.close();
        return v;
    }
    // How many lines of the text log hold the text.
    int logLines(const QString& text) const {
        QFile file(AppEnv::nativePath(log));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return int(TextCodec::fromCp932(file.readAll()).count(text));
    }
    bool shown(const QString& text) const {
        for (const MsgBox::Request& r : boxes)
            if (r.prompt.contains(text))
                return true;
        return false;
    }

    FakeMail::Pop3Server pop3;
    Pop3Client pop;
    FakeMail::TestSocketFactory factory;
    const QString log = AppFolder() + QStringLiteral("tls.log");
};

} // namespace

TEST_F(MailTlsMemoryTest, APop3ServerThatOfferedTlsOnceGetsNoPasswordWithoutIt) {
    pop3.setTls(FakeMail::Tls::Upgrade);
    EXPECT_EQ(receive(), 0);
    EXPECT_TRUE(pop3.sawTls());
    EXPECT_EQ(account->TlsState(cMailData::Server::Pop3), cMailData::TlsOffered);
    EXPECT_EQ(stored(QStringLiteral("POP3暗号化")), cMailData::TlsOffered);
    EXPECT_EQ(stored(QStringLiteral("SMTP暗号化")), cMailData::TlsNotSeen);
    cMailData loaded;
    loaded.GetMailInfo(7);
    EXPECT_EQ(loaded.TlsState(cMailData::Server::Pop3), cMailData::TlsOffered);

    // The offer is gone: the session ends after CAPA, the user sees why.
    pop3.setTls(FakeMail::Tls::None);
    pop3.log.clear();
    boxes.clear();
    EXPECT_EQ(receive(), -1);
    EXPECT_TRUE(pop3.received("CAPA"));
    EXPECT_FALSE(pop3.received("USER"));
    EXPECT_FALSE(pop3.received("PASS"));
    EXPECT_TRUE(shown(kWithdrawn));
    EXPECT_EQ(pop.State(), 0);

    // The log-in alone (POP before SMTP) is held to the same.
    pop3.log.clear();
    boxes.clear();
    EXPECT_TRUE(receiver->OnlyLogin());
    EXPECT_FALSE(pop3.received("PASS"));
    EXPECT_TRUE(shown(kWithdrawn));
}

TEST_F(MailTlsMemoryTest, AnSmtpServerThatOfferedTlsOnceGetsNoAuthWithoutIt) {
    server.setTls(FakeMail::Tls::Upgrade);
    EXPECT_TRUE(send());
    EXPECT_TRUE(server.sawTls());
    EXPECT_EQ(stored(QStringLiteral("SMTP暗号化")), cMailData::TlsOffered);

    server.setTls(FakeMail::Tls::None);
    server.log.clear();
    boxes.clear();
    EXPECT_FALSE(send());
    EXPECT_TRUE(server.received("EHLO"));
    EXPECT_FALSE(server.received("AUTH"));
    EXPECT_FALSE(server.received("MAIL"));
    EXPECT_EQ(server.delivered.size(), 1);
    EXPECT_TRUE(shown(kWithdrawn));

    // Without an account to log in with, nothing secret would be sent: the mail goes.
    account->setSMTP_Attestation(cMailData::NoAuthentication);
    EXPECT_TRUE(send());
    EXPECT_EQ(server.delivered.size(), 2);
}

TEST_F(MailTlsMemoryTest, ServersWithoutTlsKeepWorkingOnceTheUserLetsThePasswordGo) {
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        EXPECT_EQ(receive(), 0);
        auto s = sender(QStringLiteral("taro@example.jp"));
        s->AskBeforeClearLogin = true;
        EXPECT_TRUE(s->MailSendEx());
    }
    EXPECT_TRUE(pop3.received("PASS"));
    EXPECT_TRUE(server.received("AUTH"));
    EXPECT_EQ(server.delivered.size(), 2);
    ASSERT_EQ(boxes.size(), 2) << "asked once per server";
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("受信（POP3）サーバー「mail.test」")));
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("送信（SMTP）サーバー「mail.test」")));
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("パスワードが暗号化されずに送信されます")));
    EXPECT_EQ(logLines(QStringLiteral("POP3サーバー mail.test に暗号化されていない接続でログインしました。")), 1);
    EXPECT_EQ(logLines(QStringLiteral("SMTPサーバー mail.test に暗号化されていない接続でログインしました。")), 1);
    EXPECT_EQ(stored(QStringLiteral("POP3暗号化")), cMailData::ClearLoginAccepted);
    EXPECT_EQ(stored(QStringLiteral("SMTP暗号化")), cMailData::ClearLoginAccepted);

    // Nobody needs asking now: the resident task and the companion senders log in too.
    pop3.log.clear();
    EXPECT_EQ(receiver->MailReadEx(true, nullptr), 0);
    EXPECT_TRUE(pop3.received("PASS"));
    EXPECT_TRUE(send());
    EXPECT_EQ(boxes.size(), 2);

    // A server that starts offering TLS is held to it from then on.
    pop3.setTls(FakeMail::Tls::Upgrade);
    EXPECT_EQ(receive(), 0);
    EXPECT_EQ(stored(QStringLiteral("POP3暗号化")), cMailData::TlsOffered);
}

TEST_F(MailTlsMemoryTest, ANoIsKeptAndLaterReceivesAreRefusedWithoutAsking) {
    const QString refused = QStringLiteral("暗号化されていない接続でのパスワード送信が許可されていません。");
    answers = {MsgBox::vbNo};
    EXPECT_EQ(receive(), -1);
    EXPECT_TRUE(pop3.received("CAPA"));
    EXPECT_FALSE(pop3.received("USER"));
    EXPECT_FALSE(pop3.received("PASS"));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("暗号化されずに")));
    EXPECT_TRUE(boxes[1].prompt.contains(refused));
    EXPECT_EQ(stored(QStringLiteral("POP3暗号化")), cMailData::ClearLoginDeclined);

    // The next receive is refused without asking again.
    boxes.clear();
    EXPECT_EQ(receive(), -1);
    EXPECT_FALSE(pop3.received("PASS"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(refused));
    cMailData loaded;
    loaded.GetMailInfo(7);
    EXPECT_EQ(loaded.TlsState(cMailData::Server::Pop3), cMailData::ClearLoginDeclined);
}

TEST_F(MailTlsMemoryTest, WithNobodyToAskNoPasswordGoesUnencrypted) {
    // The resident task's receive and a companion sender's send, on the first contact.
    EXPECT_EQ(receiver->MailReadEx(true, nullptr), -1);
    EXPECT_TRUE(pop3.received("CAPA"));
    EXPECT_FALSE(pop3.received("PASS"));
    EXPECT_FALSE(send());
    EXPECT_TRUE(server.received("EHLO"));
    EXPECT_FALSE(server.received("AUTH"));
    EXPECT_TRUE(server.delivered.isEmpty());
    for (const MsgBox::Request& r : boxes)
        EXPECT_FALSE(r.prompt.contains(QStringLiteral("送信しますか"))) << "nobody was asked";
    EXPECT_EQ(stored(QStringLiteral("POP3暗号化")), cMailData::TlsNotSeen) << "no answer was given";

    // CRAM-MD5 sends only a digest: nothing to ask, nothing remembered.
    server.mechanisms = {QStringLiteral("PLAIN"), QStringLiteral("CRAM-MD5")};
    EXPECT_TRUE(send());
    EXPECT_EQ(server.authenticatedWith, QByteArray("CRAM-MD5"));
    EXPECT_EQ(stored(QStringLiteral("SMTP暗号化")), cMailData::TlsNotSeen);

    // An SMTP server taking mail without a log-in gets it as before.
    account->setSMTP_Attestation(cMailData::NoAuthentication);
    EXPECT_TRUE(send());
    EXPECT_EQ(server.delivered.size(), 2);
}

// Earlier versions wrote 2 after any clear session, also an SMTP one that sent no
// password (authentication off then). Turned on later, that server is asked once and,
// until then, gets no AUTH from the senders nobody can answer; a clear POP3 log-in
// always sent its password, so a 2 there stays the answer it was.
TEST_F(MailTlsMemoryTest, AnEarlierClearSmtpSessionIsNoAnswerForTheAuthenticationTurnedOnLater) {
    mail.execute(QStringLiteral("UPDATE メールアカウントマスタ SET POP3暗号化=2, SMTP暗号化=2 WHERE 番号=7"));
    cMailData loaded;
    loaded.GetMailInfo(7);
    ASSERT_EQ(loaded.TlsState(cMailData::Server::Smtp), cMailData::ClearSessionBefore);
    account->setTlsState(cMailData::Server::Pop3, cMailData::ClearSessionBefore);
    account->setTlsState(cMailData::Server::Smtp, cMailData::ClearSessionBefore);

    // A companion sender: nobody to ask, no AUTH.
    EXPECT_FALSE(send());
    EXPECT_TRUE(server.received("EHLO"));
    EXPECT_FALSE(server.received("AUTH"));
    EXPECT_TRUE(server.delivered.isEmpty());
    // The resident task's receive: the POP3 answer of before holds.
    EXPECT_EQ(receiver->MailReadEx(true, nullptr), 0);
    EXPECT_TRUE(pop3.received("PASS"));
    for (const MsgBox::Request& r : boxes)
        EXPECT_FALSE(r.prompt.contains(QStringLiteral("送信しますか"))) << "nobody was asked";

    // The compose window's send asks once; the yes is kept apart from the old value.
    boxes.clear();
    answers = {MsgBox::vbYes};
    auto s = sender(QStringLiteral("taro@example.jp"));
    s->AskBeforeClearLogin = true;
    EXPECT_TRUE(s->MailSendEx());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("送信（SMTP）サーバー「mail.test」")));
    EXPECT_TRUE(server.received("AUTH"));
    EXPECT_EQ(stored(QStringLiteral("SMTP暗号化")), cMailData::ClearLoginAccepted);
    EXPECT_EQ(stored(QStringLiteral("POP3暗号化")), cMailData::ClearLoginAccepted) << "the POP3 answer of before, kept";

    // From then on the companion senders log in too.
    EXPECT_TRUE(send());
    EXPECT_EQ(server.delivered.size(), 2);
    EXPECT_EQ(boxes.size(), 1);
}
