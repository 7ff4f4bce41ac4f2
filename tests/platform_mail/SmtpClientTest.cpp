// The SMTP client: HELO when EHLO is refused, the AUTH mechanism chosen for the
// connection, AUTH payloads kept out of the trace, a refused recipient that ends the
// whole send before DATA, dot-stuffing, and no Bcc in what is transmitted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/mail/MailError.h"
#include "platform/mail/MailLog.h"
#include "platform/mail/SmtpClient.h"
#include "platform/vb/VbError.h"
#include "support/FakeMailServers.h"
#include "support/ScriptedMailSocket.h"

namespace {

// Gives 0 when f returns normally, otherwise the number of the AppError it threw. Other exception
// types are not caught here.
int errorOf(const std::function<void()>& f, QString* description = nullptr) {
    try {
        f();
    } catch (const AppError& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

// One recipient of each kind, so the envelope order and the missing Bcc header can both be
// checked. The text has a line that begins with a dot and a line that is only a dot; the second
// would end DATA early if it went out undoubled.
void fillMessage(SmtpMessage& m) {
    m.setFrom(QStringLiteral("\"店舗\" <shop@example.jp>"));
    m.to().add(QStringLiteral("a@example.jp"));
    m.cc().add(QStringLiteral("b@example.jp"));
    m.bcc().add(QStringLiteral("hidden@example.jp"));
    m.setSubject(QStringLiteral("ご案内"));
    m.setText(QStringLiteral("一行目\r\n.ドットで始まる行\r\n.\r\n最後"));
}

} // namespace

TEST(SmtpClient, FallsBackToHeloWhenEhloIsRefused) {
    // Answers the greeting, EHLO, HELO and QUIT in turn. The 500 to EHLO must lead to HELO on the
    // same connection, not to an error.
    ScriptedConversation talk({"220 hello", "500 5.5.1 unknown command", "250 ok", "221 bye"});
    SmtpClient smtp;
    // A fixed name makes the EHLO and HELO lines predictable on every machine.
    smtp.setLocalHostName(QStringLiteral("pc01"));
    smtp.login(QStringLiteral("smtp.example.jp"), 25);
    EXPECT_FALSE(smtp.extended());
    smtp.logout();
    EXPECT_EQ(talk.client, (QStringList{"EHLO pc01", "HELO pc01", "QUIT"}));
}

TEST(SmtpClient, ChoosesTheMechanismByConnectionAndMasksThePayload) {
    struct Case {
        QStringList offered;
        FakeMail::Tls tls;
        qint32 port;
        QByteArray chosen; // empty: no usable mechanism
    };
    // Without encryption CRAM-MD5 comes first, because it sends a digest and not the password;
    // then PLAIN, then LOGIN. On an encrypted connection PLAIN and LOGIN go before CRAM-MD5,
    // whether TLS was there from the start or came by upgrade. With only GSSAPI on offer the
    // log-in must fail.
    const QList<Case> cases{
        {{"PLAIN", "LOGIN", "CRAM-MD5"}, FakeMail::Tls::None, 587, "CRAM-MD5"},
        {{"PLAIN", "LOGIN"}, FakeMail::Tls::None, 587, "PLAIN"},
        {{"LOGIN"}, FakeMail::Tls::None, 587, "LOGIN"},
        {{"PLAIN", "LOGIN", "CRAM-MD5"}, FakeMail::Tls::Implicit, 465, "PLAIN"},
        {{"LOGIN", "CRAM-MD5"}, FakeMail::Tls::Upgrade, 587, "LOGIN"},
        {{"GSSAPI"}, FakeMail::Tls::None, 587, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered.join(u' ').toStdString() + " port " + std::to_string(c.port));
        QTemporaryDir dir;
        FakeMail::SmtpServer server;
        server.mechanisms = c.offered;
        server.password = QStringLiteral("p@ss-w0rd");
        server.setTls(c.tls);
        FakeMail::TestSocketFactory factory;
        factory.route(QStringLiteral("mail.test"), 0, server.port());

        SmtpClient smtp;
        const QString trace = dir.filePath(QStringLiteral("smtp.txt"));
        smtp.startTrace(trace, false, true, QStringLiteral("\r\n>>>"), QStringLiteral("\r\n<<<"));
        // The error is caught here, not left to end the test, so that the trace is closed on both
        // paths before it is read.
        const int error = errorOf([&] {
            smtp.login(QStringLiteral("mail.test"), c.port, QStringLiteral("user"), QStringLiteral("p@ss-w0rd"));
        });
        smtp.stopTrace();
        // With no usable mechanism the client closes the connection, and there is no AUTH exchange
        // to look for in the trace.
        if (c.chosen.isEmpty()) {
            EXPECT_EQ(error, MailError::NoAuthentication);
            EXPECT_EQ(smtp.State(), 0);
            continue;
        }
        EXPECT_EQ(error, 0);
        EXPECT_EQ(smtp.authMechanism(), c.chosen);
        EXPECT_EQ(server.authenticatedWith, c.chosen);
        EXPECT_EQ(smtp.isEncrypted(), c.tls != FakeMail::Tls::None);
        smtp.logout();

        QFile f(trace);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray traced = f.readAll();
        EXPECT_TRUE(traced.contains("AUTH " + c.chosen));
        EXPECT_TRUE(traced.contains("********"));
        EXPECT_FALSE(traced.contains("p@ss-w0rd"));
        // Base64 hides nothing, so the encoded form must be absent too. LOGIN sends the password
        // encoded by itself. In PLAIN, with an empty authorization identity, the six bytes before
        // it (NUL, "user", NUL) fill two whole base64 groups, so its encoding would show there
        // unchanged as well.
        EXPECT_FALSE(traced.contains(QByteArray("p@ss-w0rd").toBase64()));
        EXPECT_FALSE(traced.contains(QByteArray("user").toBase64())) << "the LOGIN user answer is masked too";
    }
}

TEST(SmtpClient, ARefusedRecipientEndsTheWholeSendBeforeData) {
    FakeMail::SmtpServer server;
    // This is the Cc address, so the To recipient has already been accepted when the refusal
    // comes.
    server.rejectRecipients = {"b@example.jp"};
    FakeMail::TestSocketFactory factory;
    factory.route(QStringLiteral("mail.test"), 0, server.port());

    SmtpClient smtp;
    fillMessage(smtp.Message());
    smtp.login(QStringLiteral("mail.test"), 25);
    QString description;
    EXPECT_EQ(errorOf([&] { smtp.send(); }, &description), MailError::ServerReply);
    // The description is the server's whole reply, with its codes.
    EXPECT_EQ(description, QStringLiteral("550 5.1.1 <b@example.jp>: recipient rejected"));
    // Nothing here calls logout(): send() itself resets the transaction, quits and closes before
    // the error reaches the caller. The accepted recipient gets no mail either.
    EXPECT_EQ(smtp.State(), 0);
    EXPECT_FALSE(server.received("DATA"));
    EXPECT_TRUE(server.received("RSET"));
    EXPECT_TRUE(server.received("QUIT"));
    EXPECT_TRUE(server.delivered.isEmpty());
}

TEST(SmtpClient, DataIsDotStuffedAndCarriesNoBcc) {
    // The EHLO answer takes two lines, "250-" and then "250 ". The four "250 ok" answer MAIL and
    // three RCPT, 354 lets the lines of the mail begin, and "250 queued" follows the closing dot.
    ScriptedConversation talk({"220 hi", "250-mail.test", "250 8BITMIME", "250 ok", "250 ok", "250 ok", "250 ok",
                               "354 go", "250 queued", "221 bye"});
    SmtpClient smtp;
    fillMessage(smtp.Message());
    smtp.login(QStringLiteral("smtp.example.jp"), 25);
    smtp.send();
    smtp.logout();

    // Position 0 is EHLO. The Bcc address has to be in the envelope, or it would get no mail; it
    // is only the transmitted text that must not name it.
    EXPECT_EQ(talk.client.mid(1, 4), (QStringList{"MAIL FROM:<shop@example.jp>", "RCPT TO:<a@example.jp>",
                                                  "RCPT TO:<b@example.jp>", "RCPT TO:<hidden@example.jp>"}));
    const qsizetype data = talk.client.indexOf(QStringLiteral("DATA"));
    // The last lone dot is taken, not the first. If a dot from the text went out undoubled, the
    // body below would still reach to the real end and the loop would find the bad line.
    const qsizetype end = talk.client.lastIndexOf(QStringLiteral("."));
    ASSERT_GT(data, 0);
    ASSERT_GT(end, data);
    // Leaves out the DATA command and the closing dot. DATA stands at 5 here, after EHLO, MAIL and
    // three RCPT, so the body starts at 6.
    const QStringList body = talk.client.mid(data + 1, end - data - 1);
    for (const QString& line : body) {
        EXPECT_FALSE(line.startsWith(QLatin1String("Bcc"), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1String("hidden@"))) << line.toStdString();
        if (line.startsWith(u'.'))
            EXPECT_TRUE(line.startsWith(QLatin1String(".."))) << line.toStdString();
    }
    EXPECT_TRUE(body.contains(QStringLiteral(".."))) << "the lone dot of the text goes out doubled";
    EXPECT_EQ(talk.client.last(), QStringLiteral("QUIT"));
}

TEST(SmtpClient, TheServerReceivesTheMessageAsWritten) {
    FakeMail::SmtpServer server;
    FakeMail::TestSocketFactory factory;
    factory.route(QStringLiteral("mail.test"), 0, server.port());
    SmtpClient smtp;
    fillMessage(smtp.Message());
    smtp.login(QStringLiteral("mail.test"), 25, QStringLiteral("user"), QStringLiteral("secret"));
    smtp.send();
    smtp.logout();
    ASSERT_EQ(server.delivered.size(), 1);
    const auto& mail = server.delivered.first();
    EXPECT_EQ(mail.from, QByteArray("shop@example.jp"));
    // To, Cc and Bcc follow one another in the envelope.
    EXPECT_EQ(mail.recipients, (QList<QByteArray>{"a@example.jp", "b@example.jp", "hidden@example.jp"}));
    // The sent form is compared after the stuffing has been undone, so the dots added for
    // transport must not remain in the stored mail.
    EXPECT_EQ(mail.data, smtp.Message().bytes(SmtpMessage::Copy::Sent));
}

// The hook before the end of DATA runs once the server has the lines but not the
// mail; a hook that throws leaves the server without it and the connection closed.
TEST(SmtpClient, TheServerGetsTheMailOnlyAfterTheHookBeforeTheEndOfData) {
    // The first round lets the hook return, the second makes it throw.
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        FakeMail::SmtpServer server;
        FakeMail::TestSocketFactory factory;
        factory.route(QStringLiteral("mail.test"), 0, server.port());
        SmtpClient smtp;
        fillMessage(smtp.Message());
        smtp.login(QStringLiteral("mail.test"), 25);
        int calls = 0;
        // Starts at -1 so that the 0 expected below can only have been written by the hook.
        qsizetype deliveredAtHook = -1;
        smtp.setBeforeDataEnd([&] {
            ++calls;
            // Gives the server its turn to handle what has already been sent. Without it, a count
            // of 0 could mean merely that the server had not looked yet.
            QCoreApplication::processEvents();
            deliveredAtHook = server.delivered.size();
            // Thrown from inside send(), this must come out to the caller and close the connection
            // before the closing dot is sent.
            if (refuse)
                throw VbError(5, QStringLiteral("not recorded"));
        });
        if (refuse) {
            EXPECT_THROW(smtp.send(), AppError);
            EXPECT_EQ(smtp.State(), 0);
        } else {
            smtp.send();
            smtp.logout();
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(deliveredAtHook, 0);
        // Lets anything still under way arrive, so the 0 after a refusal is not just a result of
        // looking too early.
        QCoreApplication::processEvents();
        EXPECT_EQ(server.delivered.size(), refuse ? 0 : 1);
    }
}

TEST(SmtpClient, ServerFaultsReachTheCallerAndNothingIsDelivered) {
    struct Case {
        const char* name;
        std::function<void(FakeMail::SmtpServer&)> fault;
        int number;
        QString description; // checked when not empty
    };
    // The refused password comes from changing what the server expects, while the client keeps
    // sending "secret". That case and the silence after EHLO stop in the log-in; the other three
    // stop in send().
    const QList<Case> cases{
        {"MAIL refused", [](FakeMail::SmtpServer& s) { s.failOn("MAIL", "451 4.3.0 try again later"); },
         MailError::ServerReply, QStringLiteral("451 4.3.0 try again later")},
        {"DATA refused", [](FakeMail::SmtpServer& s) { s.failOn("DATA", "554 5.5.1 no valid recipients"); },
         MailError::ServerReply, QStringLiteral("554 5.5.1 no valid recipients")},
        {"password refused", [](FakeMail::SmtpServer& s) { s.password = QStringLiteral("other"); },
         MailError::ServerReply, QStringLiteral("535 5.7.8 authentication failed")},
        {"silence after EHLO", [](FakeMail::SmtpServer& s) { s.silentOn("EHLO"); }, MailError::TimedOut, {}},
        {"dropped on RCPT", [](FakeMail::SmtpServer& s) { s.dropOn("RCPT"); }, MailError::ConnectionLost, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMail::SmtpServer server;
        c.fault(server);
        FakeMail::TestSocketFactory factory;
        factory.route(QStringLiteral("mail.test"), 0, server.port());
        SmtpClient smtp;
        smtp.setTimeout(300);
        fillMessage(smtp.Message());
        QString description;
        EXPECT_EQ(errorOf(
                      [&] {
                          smtp.login(QStringLiteral("mail.test"), 587, QStringLiteral("user"), QStringLiteral("secret"));
                          smtp.send();
                      },
                      &description),
                  c.number);
        if (!c.description.isEmpty())
            EXPECT_EQ(description, c.description);
        // The password must not get into error text, which may be shown or logged.
        EXPECT_FALSE(description.contains(QStringLiteral("secret")));
        // Ends a session that the failure left open, without finishing it through logout().
        if (smtp.State() == 2)
            smtp.abort();
        EXPECT_TRUE(server.delivered.isEmpty());
    }
}

// The stored copy written from the bytes a send delivered is the copy built anew, with
// Bcc where the message has one, and logs the same; a failed send leaves no bytes.
TEST(SmtpClient, TheStoredCopyFromTheSentBytesIsTheCopyBuiltAnew) {
    QTemporaryDir dir;
    QStringList logged;
    // Collects the warnings in a list so that those of the two ways of saving can be compared.
    MailLog::setWarnOut([&](const QString& m) { logged.append(m); });
    QFile file(dir.filePath(QStringLiteral("a.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
    // Closing writes the bytes out, so the attachment is complete on disk before a message reads
    // it.
    file.close();
    struct Case {
        const char* name;
        std::function<void(SmtpMessage&)> fill;
    };
    const QList<Case> cases{
        {"text",
         [](SmtpMessage& m) {
             fillMessage(m);
             // fillMessage() always adds a hidden recipient, so the cases without Bcc have to
             // remove it again.
             m.bcc().clear();
         }},
        {"with Bcc", [](SmtpMessage& m) { fillMessage(m); }},
        {"file and characters outside CP932",
         [&](SmtpMessage& m) {
             fillMessage(m);
             m.bcc().clear();
             m.setSubject(QStringLiteral("絵文字😀"));
             m.attachFile(file.fileName());
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMail::SmtpServer server;
        FakeMail::TestSocketFactory factory;
        factory.route(QStringLiteral("mail.test"), 0, server.port());
        SmtpClient smtp;
        c.fill(smtp.Message());
        smtp.login(QStringLiteral("mail.test"), 25);
        smtp.send();
        smtp.logout();
        ASSERT_EQ(server.delivered.size(), 1);
        // The bytes kept by the client are the mail as the server stored it: without stuffing and
        // without Bcc.
        EXPECT_EQ(smtp.lastSentBytes(), server.delivered.first().data);
        // Drops what building and sending logged; only the warnings of the save that follows are
        // to count.
        logged.clear();
        // The number goes up once per case and the next line reuses it, so the first case writes
        // sent1.eml and built1.eml.
        const QString fromSent = dir.filePath(QStringLiteral("sent%1.eml").arg(++n));
        const QString built = dir.filePath(QStringLiteral("built%1.eml").arg(n));
        // Passing the sent bytes lets the copy be made from them. They lack the Bcc, so for a
        // message that has one this path must still put it into the stored copy.
        ASSERT_TRUE(smtp.Message().saveToFile(fromSent, SmtpMessage::Sync::Later, smtp.lastSentBytes()));
        const QStringList loggedFromSent = logged;
        logged.clear();
        ASSERT_TRUE(smtp.Message().saveToFile(built, SmtpMessage::Sync::Later));
        EXPECT_EQ(loggedFromSent, logged);
        QFile a(fromSent), b(built);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray copy = a.readAll();
        EXPECT_EQ(copy, b.readAll());
        // A third comparison, against the stored form in memory, so that two files that are wrong
        // in the same way do not pass.
        EXPECT_EQ(copy, smtp.Message().bytes(SmtpMessage::Copy::Stored));
    }
    // The function set above refers to the local list, so it is taken out before that list goes
    // away.
    MailLog::setWarnOut({});

    FakeMail::SmtpServer server;
    FakeMail::TestSocketFactory factory;
    factory.route(QStringLiteral("mail.test"), 0, server.port());
    SmtpClient smtp;
    fillMessage(smtp.Message());
    smtp.login(QStringLiteral("mail.test"), 25);
    smtp.send();
    smtp.logout();
    // Shows that there were bytes to lose; otherwise the empty result at the end would prove
    // nothing.
    ASSERT_FALSE(smtp.lastSentBytes().isEmpty());
    // Set only after one good send, so the same client first fills its kept bytes and then fails.
    // The old bytes must go, or a caller could store the earlier mail as the copy of this one.
    server.failOn("DATA", "554 5.5.1 no valid recipients");
    smtp.login(QStringLiteral("mail.test"), 25);
    EXPECT_EQ(errorOf([&] { smtp.send(); }), MailError::ServerReply);
    EXPECT_TRUE(smtp.lastSentBytes().isEmpty());
}
