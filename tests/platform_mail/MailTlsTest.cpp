// TLS of the mail clients against the in-process servers and the test CA: 995 and
// 465 speak TLS from the first byte, STLS and STARTTLS upgrade when offered, an
// untrusted certificate is an error before any credential leaves the client, a server
// without TLS stays plain, and unknown names fail without a look-up.
#include <gtest/gtest.h>

#include "platform/mail/MailError.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "support/FakeMailServers.h"

namespace {

// Turns the outcome of f into a number the tests can compare: 0 when it returns, the error's own
// number when it throws an AppError. Exceptions of other types pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

struct Case {
    const char* name;
    // Picks the protocol: true for POP3, false for SMTP. It selects both the client and the fake
    // server, so the two match.
    bool pop;
    FakeMail::Tls tls;
    // The port the client is told to use, not the one the fake server listens on; a route joins
    // the two.
    qint32 port;
};

const QList<Case> kCases{
    {"POP3 995", true, FakeMail::Tls::Implicit, 995},
    {"POP3 STLS", true, FakeMail::Tls::Upgrade, 110},
    {"SMTP 465", false, FakeMail::Tls::Implicit, 465},
    {"SMTP STARTTLS", false, FakeMail::Tls::Upgrade, 587},
    {"POP3 plain", true, FakeMail::Tls::None, 110},
    {"SMTP plain", false, FakeMail::Tls::None, 25},
};

// Logs in (and out) to the server for the case through "mail.test":<port>.
int logInOut(const Case& c, FakeMail::Server& server, bool& encrypted) {
    // Nothing hands the factory to the clients, so it works by being alive. It has to exist before
    // the login and stay in scope until the logout.
    FakeMail::TestSocketFactory factory;
    factory.route(QStringLiteral("mail.test"), static_cast<quint16>(c.port), server.port());
    return errorOf([&] {
        if (c.pop) {
            Pop3Client pop;
            pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), c.port);
            // Read between login and logout, while the session is open. When login throws, this
            // line is skipped and the caller's variable keeps the value it came with.
            encrypted = pop.isEncrypted();
            pop.logout();
        } else {
            SmtpClient smtp;
            smtp.login(QStringLiteral("mail.test"), c.port, QStringLiteral("user"), QStringLiteral("secret"));
            encrypted = smtp.isEncrypted();
            smtp.logout();
        }
    });
}

std::unique_ptr<FakeMail::Server> serverFor(const Case& c, FakeMail::Certificate certificate) {
    std::unique_ptr<FakeMail::Server> server;
    if (c.pop)
        server = std::make_unique<FakeMail::Pop3Server>();
    else
        server = std::make_unique<FakeMail::SmtpServer>();
    // TLS mode and certificate are set before the server is returned, so they are in place before
    // a client can connect.
    server->setTls(c.tls, certificate);
    return server;
}

} // namespace

TEST(MailTls, TrustedServersAreReachedEncryptedAndPlainOnesStayPlain) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto server = serverFor(c, FakeMail::Certificate::Trusted);
        bool encrypted = false;
        EXPECT_EQ(logInOut(c, *server, encrypted), 0);
        EXPECT_EQ(encrypted, c.tls != FakeMail::Tls::None);
        EXPECT_EQ(server->sawTls(), c.tls != FakeMail::Tls::None);
        // A QUIT that arrived shows that logout spoke to the server and did not just drop the
        // connection.
        EXPECT_TRUE(server->received("QUIT"));
    }
}

TEST(MailTls, AnUntrustedCertificateStopsBeforeAnyCredential) {
    for (const Case& c : kCases) {
        if (c.tls == FakeMail::Tls::None)
            continue;
        SCOPED_TRACE(c.name);
        auto server = serverFor(c, FakeMail::Certificate::Untrusted);
        bool encrypted = false;
        EXPECT_EQ(logInOut(c, *server, encrypted), MailError::TlsFailed);
        // One list serves both protocols: USER and PASS are POP3 verbs, AUTH and MAIL are SMTP
        // ones.
        for (const char* verb : {"USER", "PASS", "AUTH", "MAIL"})
            EXPECT_FALSE(server->received(verb)) << verb;
    }
}

TEST(MailTls, UnknownNamesFailWithoutALookUp) {
    // No route is added, so the factory knows no name at all and both logins have to end in
    // HostNotFound.
    FakeMail::TestSocketFactory factory;
    Pop3Client pop;
    EXPECT_EQ(errorOf([&] { pop.login(QStringLiteral("no-such-host.invalid"), QStringLiteral("u"), QStringLiteral("p"), 110); }),
              MailError::HostNotFound);
    SmtpClient smtp;
    EXPECT_EQ(errorOf([&] { smtp.login(QStringLiteral("no-such-host.invalid"), 25); }), MailError::HostNotFound);
}

TEST(MailTls, ACertificateForAnotherNameIsAnError) {
    FakeMail::Pop3Server server;
    server.setTls(FakeMail::Tls::Implicit);
    FakeMail::TestSocketFactory factory;
    // The route does exist, so the connection is made and the failure comes from the TLS step, not
    // from an unknown host.
    factory.route(QStringLiteral("other.test"), 995, server.port());
    Pop3Client pop;
    EXPECT_EQ(errorOf([&] { pop.login(QStringLiteral("other.test"), QStringLiteral("user"), QStringLiteral("secret"), 995); }),
              MailError::TlsFailed);
    EXPECT_FALSE(server.received("USER"));
}

TEST(MailTls, ARequiredUpgradeThatIsNotOfferedEndsBeforeAnyCredential) {
    const struct {
        Case c;
        int error;
        // True only for STLS and STARTTLS. Ports 995 and 465 meet the TLS requirement too, but
        // they are encrypted from the first byte, so nothing is upgraded.
        bool upgraded;
    } cases[] = {
        {{"POP3 plain", true, FakeMail::Tls::None, 110}, MailError::TlsWithdrawn, false},
        {{"SMTP plain", false, FakeMail::Tls::None, 25}, MailError::TlsWithdrawn, false},
        {{"POP3 STLS", true, FakeMail::Tls::Upgrade, 110}, 0, true},
        {{"SMTP STARTTLS", false, FakeMail::Tls::Upgrade, 587}, 0, true},
        {{"POP3 995", true, FakeMail::Tls::Implicit, 995}, 0, false},
        {{"SMTP 465", false, FakeMail::Tls::Implicit, 465}, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.c.name);
        auto server = serverFor(k.c, FakeMail::Certificate::Trusted);
        FakeMail::TestSocketFactory factory;
        factory.route(QStringLiteral("mail.test"), static_cast<quint16>(k.c.port), server->port());
        // Starts as the opposite of the expected value, so a login that succeeds without the
        // assignment below fails the check.
        bool upgraded = !k.upgraded;
        // Declared outside the lambda so that the session outlives a login that throws and its
        // state can still be read.
        std::unique_ptr<MailSession> session;
        const int error = errorOf([&] {
            if (k.c.pop) {
                auto pop = std::make_unique<Pop3Client>();
                pop->setTlsRequired(true);
                // Ownership moves before the login for the same reason: a local client would be
                // destroyed by the exception. The cast below is needed because the two logins take
                // their arguments in different orders.
                session = std::move(pop);
                static_cast<Pop3Client&>(*session).login(QStringLiteral("mail.test"), QStringLiteral("user"),
                                                         QStringLiteral("secret"), k.c.port);
            } else {
                auto smtp = std::make_unique<SmtpClient>();
                smtp->setTlsRequired(true);
                session = std::move(smtp);
                static_cast<SmtpClient&>(*session).login(QStringLiteral("mail.test"), k.c.port, QStringLiteral("user"),
                                                         QStringLiteral("secret"));
            }
            upgraded = session->upgradedToTls();
        });
        EXPECT_EQ(error, k.error);
        // After a failed login the variable still holds its starting value, so it says nothing and
        // is not compared.
        if (k.error == 0) {
            EXPECT_EQ(upgraded, k.upgraded);
        }
        // The state is 2 after a successful login and 0 after a failed one.
        EXPECT_EQ(session->State(), k.error == 0 ? 2 : 0);
        // Checks both directions: the credential verbs are absent when the login is refused and
        // present when it succeeds.
        for (const char* verb : k.c.pop ? QList<const char*>{"USER", "PASS"} : QList<const char*>{"AUTH"})
            EXPECT_EQ(server->received(verb), k.error == 0) << verb;
    }
    // Without an account SMTP sends nothing secret: a clear server still takes the mail.
    FakeMail::SmtpServer plain;
    FakeMail::TestSocketFactory factory;
    factory.route(QStringLiteral("mail.test"), 25, plain.port());
    SmtpClient smtp;
    smtp.setTlsRequired(true);
    // Same port and same kind of server as the failing "SMTP plain" case above; only the user and
    // password are left out.
    EXPECT_EQ(errorOf([&] { smtp.login(QStringLiteral("mail.test"), 25); }), 0);
    EXPECT_FALSE(smtp.upgradedToTls());
}
