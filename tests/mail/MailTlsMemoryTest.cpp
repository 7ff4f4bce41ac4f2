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

TEST_F(MailTlsMemoryTest, ServersWithoutTlsKeepWorkingAndTheFirstClearLogInIsLogged) {
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        EXPECT_EQ(receive(), 0);
        EXPECT_TRUE(send());
    }
    EXPECT_TRUE(pop3.received("PASS"));
    EXPECT_TRUE(server.received("AUTH"));
    EXPECT_EQ(server.delivered.size(), 2);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(logLines(QStringLiteral("POP3サーバー mail.test に暗号化されていない接続でログインしました。")), 1);
    EXPECT_EQ(logLines(QStringLiteral("SMTPサーバー mail.test に暗号化されていない接続でログインしました。")), 1);
    EXPECT_EQ(stored(QStringLiteral("POP3暗号化")), cMailData::ClearLoginLogged);
    EXPECT_EQ(stored(QStringLiteral("SMTP暗号化")), cMailData::ClearLoginLogged);

    // A server that starts offering TLS is held to it from then on.
    pop3.setTls(FakeMail::Tls::Upgrade);
    EXPECT_EQ(receive(), 0);
    EXPECT_EQ(stored(QStringLiteral("POP3暗号化")), cMailData::TlsOffered);
}
