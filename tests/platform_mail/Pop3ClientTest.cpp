// The POP3 client: a scripted log-in, listing, download and deletion; the errors a
// pass meets (server refusals, silence, refused and unknown servers, failed TLS); the
// trace that never holds the password; and, against the in-process server, that
// deletions take effect only through QUIT and that downloads keep the maildrop's bytes.
#include <gtest/gtest.h>

#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/mail/MailError.h"
#include "platform/mail/Pop3Client.h"
#include "support/FakeMailServers.h"
#include "support/ScriptedMailSocket.h"

namespace {

// An unopenable file reads as empty, the same as an empty one. A check that something is absent
// therefore proves nothing on its own and needs a check beside it that finds expected text.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns a throw into a number to compare: the AppError's number, or 0 when f returns normally. The
// description is written only when an AppError arrives, so it keeps its earlier value otherwise.
// Exceptions of other types pass through to the test framework.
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

// Server lines in the order the client uses them up: the greeting, the CAPA listing up to its lone
// dot, then one reply each for STLS, USER, PASS and STAT. The last line, "+OK 2 320", is what
// makes messageCount() 2. Since STLS is in the listing, every test that starts from this script
// goes through the upgrade.
const QStringList kLogIn{"+OK ready", "+OK capabilities", "USER", "TOP", "STLS", ".", "+OK begin TLS",
                         "+OK",       "+OK logged in",    "+OK 2 320"};

} // namespace

TEST(Pop3Client, ScriptedPassUpgradesListsFetchesDeletesAndQuits) {
    QTemporaryDir dir;
    ScriptedConversation talk(kLogIn);
    // Replies are queued before the client sends anything, so they have to stand in the exact
    // order of the commands below. An extra or missing line would shift every later reply onto the
    // wrong command.
    talk.server << "+OK" << "Subject: one" << "" << "."   // TOP 1 0
                << "+OK" << "Subject: two" << "" << "."   // TOP 2 0
                << "+OK" << "Subject: two" << "" << "..dot line" << "body" << "." // RETR 2
                << "+OK" << "+OK"                          // DELE 1, DELE 2
                << "+OK bye";

    Pop3Client pop;
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    // The two strings are the markers put before sent and received text. Tracing starts before the
    // log-in so that the greeting and the PASS line fall inside it.
    ASSERT_TRUE(pop.startTrace(trace, false, true, QStringLiteral("\r\n--->"), QStringLiteral("\r\n<---")));
    pop.login(QStringLiteral("pop.example.jp"), QStringLiteral("user"), QStringLiteral("s3cret!"), 110);
    EXPECT_EQ(pop.State(), 2);
    EXPECT_TRUE(talk.upgraded);
    EXPECT_FALSE(talk.implicitTls);
    EXPECT_EQ(pop.messageCount(), 2);

    // With false the listing asks for TOP n 0, headers without body lines, which is enough for the
    // subjects.
    pop.retrieveList(false);
    ASSERT_EQ(pop.listCount(), 2);
    EXPECT_EQ(pop.message(1).subject(), QStringLiteral("one"));
    EXPECT_EQ(pop.message(2).subject(), QStringLiteral("two"));

    const QString file = dir.filePath(QStringLiteral("2.eml"));
    pop.retrieveToFile(QStringLiteral("2"), file);
    // The download undoes the dot-stuffing: "..dot line" on the wire becomes ".dot line" in the
    // file. The closing lone dot is not written, and each line ends in CRLF.
    EXPECT_EQ(readAll(file), QByteArray("Subject: two\r\n\r\n.dot line\r\nbody\r\n"));

    pop.deleteMessages(QStringLiteral("1,2"));
    pop.logout();
    pop.stopTrace();
    EXPECT_EQ(pop.State(), 0);
    // The recorded lines are compared as a whole, so an added, missing or reordered command fails
    // here. "1,2" has to become two DELE commands, and the server does get the real password,
    // unlike the trace.
    EXPECT_EQ(talk.client, (QStringList{"CAPA", "STLS", "USER user", "PASS s3cret!", "STAT", "TOP 1 0", "TOP 2 0",
                                        "RETR 2", "DELE 1", "DELE 2", "QUIT"}));

    const QByteArray traced = readAll(trace);
    EXPECT_TRUE(traced.contains("\r\n--->\r\nCAPA\r\n"));
    EXPECT_TRUE(traced.contains("\r\n<---\r\n+OK ready\r\n"));
    // The mask has eight characters and the password seven, so the trace does not give away the
    // length either.
    EXPECT_TRUE(traced.contains("PASS ********\r\n"));
    EXPECT_FALSE(traced.contains("s3cret"));
}

TEST(Pop3Client, ListingTakesWholeMessagesWhenAskedOrWhenTopIsRefused) {
    ScriptedConversation talk(kLogIn);
    // The refusal of TOP is not an error for the caller: message 1 is fetched again with RETR, and
    // message 2 goes straight to RETR.
    talk.server << "-ERR unknown command"                        // TOP 1 0
                << "+OK" << "Subject: one" << "" << "text" << "." // RETR 1
                << "+OK" << "Subject: two" << "" << "text" << "."; // RETR 2: TOP not tried again
    Pop3Client pop;
    pop.login(QStringLiteral("pop.example.jp"), QStringLiteral("user"), QStringLiteral("pw"), 110);
    pop.retrieveList(false);
    EXPECT_EQ(pop.message(2).subject(), QStringLiteral("two"));
    // Skips the five log-in commands CAPA, STLS, USER, PASS and STAT.
    EXPECT_EQ(talk.client.mid(5), (QStringList{"TOP 1 0", "RETR 1", "RETR 2"}));
}

TEST(Pop3Client, AbortDropsTheConnectionWithoutQuit) {
    ScriptedConversation talk(kLogIn);
    // Answers DELE 1. No reply to a QUIT is scripted, because abort() must not send one.
    talk.server << "+OK";
    Pop3Client pop;
    pop.login(QStringLiteral("pop.example.jp"), QStringLiteral("user"), QStringLiteral("pw"), 110);
    pop.deleteMessages(QStringLiteral("1"));
    pop.abort();
    EXPECT_EQ(pop.State(), 0);
    EXPECT_EQ(talk.aborts, 1);
    EXPECT_FALSE(talk.client.contains(QStringLiteral("QUIT")));
}

TEST(Pop3Client, LogInFailuresRaiseTheirNumberAndLeaveNoConnection) {
    struct Case {
        const char* name;
        QStringList server;
        // Not 0 makes the opening itself fail with this number, so such cases need no server
        // lines.
        int openError;
        bool tlsWorks;
        int number;
        QString description; // checked when not empty
        // Whether the log-in got as far as USER before it failed.
        bool userSent;
        qint32 port = 110;
    };
    // In the first case the -ERR answers CAPA and is tolerated; the log-in goes on to USER and
    // fails only at PASS. When the upgrade fails, userSent is false: the client does not fall back
    // to sending the name unencrypted. In the dropped case the listing offers no STLS, so USER
    // goes out and meets the close. Port 70000 is above 65535, the highest TCP port, and gives
    // Refused although openError is 0.
    const QList<Case> cases{
        {"password refused", QStringList{"+OK", "-ERR", "+OK", "-ERR [AUTH] invalid password"}, 0, true,
         MailError::ServerReply, QStringLiteral("[AUTH] invalid password"), true},
        {"greeting refused", QStringList{"-ERR too busy"}, 0, true, MailError::ServerReply,
         QStringLiteral("too busy"), false},
        {"connection refused", {}, MailError::Refused, true, MailError::Refused, {}, false},
        {"unknown host", {}, MailError::HostNotFound, true, MailError::HostNotFound, {}, false},
        {"upgrade fails", QStringList{"+OK", "+OK", "STLS", ".", "+OK begin"}, 0, false, MailError::TlsFailed, {},
         false},
        {"dropped", QStringList{"+OK", "+OK", ".", "<close>"}, 0, true, MailError::ConnectionLost, {}, true},
        {"port out of range", {}, 0, true, MailError::Refused, {}, false, 70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedConversation talk(c.server);
        talk.openError = c.openError;
        talk.tlsWorks = c.tlsWorks;
        Pop3Client pop;
        QString description;
        EXPECT_EQ(errorOf([&] { pop.login(QStringLiteral("pop.example.jp"), QStringLiteral("user"),
                                          QStringLiteral("pw"), c.port); },
                          &description),
                  c.number);
        if (!c.description.isEmpty())
            EXPECT_EQ(description, c.description);
        // The scripted text "invalid password" does not contain the letters "pw" in a row, so a
        // match could only come from the password itself.
        EXPECT_FALSE(description.contains(QStringLiteral("pw")));
        EXPECT_EQ(pop.State(), 0);
        EXPECT_EQ(talk.client.contains(QStringLiteral("USER user")), c.userSent);
    }
}

TEST(Pop3Client, ALineBreakInAValueSendsNothingOfIt) {
    // The replies cover the greeting, a refused CAPA and USER. Sent as it stands, the password
    // would reach the server as two lines, "PASS pw" and a command "DELE 1" of its own.
    ScriptedConversation talk({"+OK", "-ERR", "+OK"});
    Pop3Client pop;
    QString description;
    EXPECT_EQ(errorOf([&] { pop.login(QStringLiteral("pop.example.jp"), QStringLiteral("user"),
                                      QStringLiteral("pw\r\nDELE 1"), 110); },
                      &description),
              MailError::ProtocolError);
    EXPECT_FALSE(description.contains(QStringLiteral("pw")));
    // USER has already gone out when the password is turned down, but no part of PASS follows it,
    // not even the piece before the line break.
    EXPECT_EQ(talk.client, (QStringList{"CAPA", "USER user"}));
    EXPECT_EQ(pop.State(), 0);
}

// How long the time-out takes is measured in bench/bench_pop3.cpp.
TEST(Pop3Client, SilenceRaisesTheTimeOut) {
    // The listing is empty, so no upgrade is tried and the silence falls on the reply to USER.
    ScriptedConversation talk({"+OK", "+OK", ".", "<silence>"});
    Pop3Client pop;
    pop.setTimeout(400);
    EXPECT_EQ(errorOf([&] { pop.login(QStringLiteral("pop.example.jp"), QStringLiteral("u"), QStringLiteral("p"), 110); }),
              MailError::TimedOut);
    EXPECT_EQ(pop.State(), 0);
}

// ---- against the in-process server ----

namespace {

// The first two messages hold the lines that dot-stuffing exists for: leading dots, and a lone dot
// in mid-message that would end a download early if it were sent unstuffed. The third is plain,
// and other tests recognise it by its subject.
QList<QByteArray> sampleDrop() {
    return {QByteArray("From: a@example.jp\r\nSubject: first\r\n\r\n.leading dot\r\n..two dots\r\nend\r\n"),
            QByteArray("From: b@example.jp\r\nSubject: second\r\n\r\nline\r\n.\r\nafter a lone dot\r\n"),
            QByteArray("From: c@example.jp\r\nSubject: third\r\n\r\nlast\r\n")};
}

// Runs an event loop for the given milliseconds. A plain sleep would block this thread, and socket
// events due on it would stay unhandled.
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(Pop3Client, DeletionsTakeEffectOnlyThroughQuit) {
    FakeMail::Pop3Server server(sampleDrop());
    FakeMail::TestSocketFactory factory;
    // The log-in below asks for port 110 and is led to the port the server really listens on, so
    // the test needs no fixed or privileged port.
    factory.route(QStringLiteral("mail.test"), 0, server.port());

    Pop3Client pop;
    pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), 110);
    pop.deleteMessages(QStringLiteral("1,2"));
    pop.abort();
    spin(200); // the server sees the connection go
    EXPECT_EQ(server.maildrop.size(), 3);

    // The same client logs in again after abort(). The only difference from the first pass is the
    // ending, logout() in place of abort(), so that alone explains the different result.
    pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), 110);
    pop.deleteMessages(QStringLiteral("1,2"));
    pop.logout();
    ASSERT_EQ(server.maildrop.size(), 1);
    EXPECT_TRUE(server.maildrop.first().contains("Subject: third"));
}

TEST(Pop3Client, DownloadsEqualTheMaildropByteForByte) {
    QTemporaryDir dir;
    QList<QByteArray> drop = sampleDrop();
    // A large one arrives in many chunks, cut anywhere in a line.
    QByteArray big = "Subject: big\r\n\r\n";
    // About 1 MB in lines of changing length. Every seventh line starts with a dot: i = 7 gives
    // ".7" and seven x's. Chunk borders can thus fall beside dots and inside CRLF pairs, where
    // unstuffing goes wrong most easily.
    for (int i = 0; i < 20000; ++i)
        big += (i % 7 == 0 ? "." : "") + QByteArray::number(i) + QByteArray(i % 90, 'x') + "\r\n";
    drop.append(big);
    FakeMail::Pop3Server server(drop);
    FakeMail::TestSocketFactory factory;
    factory.route(QStringLiteral("mail.test"), 0, server.port());

    Pop3Client pop;
    pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), 110);
    ASSERT_EQ(pop.messageCount(), 4);
    for (int n = 1; n <= 4; ++n) {
        const QString file = dir.filePath(QString::number(n));
        pop.retrieveToFile(QString::number(n), file);
        // Message numbers start at 1, list positions at 0.
        EXPECT_EQ(readAll(file), drop.at(n - 1)) << n;
    }
    pop.logout();
    EXPECT_FALSE(server.received("UIDL"));
}

TEST(Pop3Client, ServerFaultsReachTheCaller) {
    struct Case {
        const char* name;
        std::function<void(FakeMail::Pop3Server&)> fault;
        int number;
    };
    // The fault is set before the client connects. A server without TOP expects 0, since the
    // listing falls back to whole messages; the others must end the pass with their own number.
    const QList<Case> cases{
        {"no TOP", [](FakeMail::Pop3Server& s) { s.noTop = true; }, 0},
        {"-ERR to STAT", [](FakeMail::Pop3Server& s) { s.failOn("STAT", "-ERR maildrop locked"); },
         MailError::ServerReply},
        {"silence on TOP", [](FakeMail::Pop3Server& s) { s.silentOn("TOP"); }, MailError::TimedOut},
        {"drop on TOP", [](FakeMail::Pop3Server& s) { s.dropOn("TOP"); }, MailError::ConnectionLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMail::Pop3Server server(sampleDrop());
        c.fault(server);
        FakeMail::TestSocketFactory factory;
        factory.route(QStringLiteral("mail.test"), 0, server.port());
        Pop3Client pop;
        pop.setTimeout(300);
        // Log-in, listing and log-out share one lambda, so the number is caught whichever step
        // fails. The subject check inside runs only when nothing was thrown before it.
        EXPECT_EQ(errorOf([&] {
                      pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), 110);
                      pop.retrieveList(false);
                      EXPECT_EQ(pop.message(3).subject(), QStringLiteral("third"));
                      pop.logout();
                  }),
                  c.number);
        if (c.number)
            EXPECT_EQ(server.maildrop.size(), 3);
    }
}

TEST(Pop3Client, TimersRunWhileTheClientWaits) {
    FakeMail::Pop3Server server(sampleDrop());
    // Name and password are still answered, so the log-in is left waiting for the message count.
    server.silentOn("STAT");
    FakeMail::TestSocketFactory factory;
    factory.route(QStringLiteral("mail.test"), 0, server.port());
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    Pop3Client pop;
    pop.setTimeout(400);
    EXPECT_EQ(errorOf([&] { pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), 110); }),
              MailError::TimedOut);
    // 400 ms of waiting has room for about eight ticks of 50 ms; asking for four allows for a slow
    // machine. A wait that blocked the thread without handling events would leave the count at 0.
    EXPECT_GE(ticks, 4);
    EXPECT_EQ(pop.State(), 0);
}
