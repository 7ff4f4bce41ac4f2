// Receiving: fetching 200 messages of 20 KB each from the in-process POP3 server into
// download files must take at most twice as long as reading the same bytes raw over a
// loopback socket. Both are timed in one run; "ratio" is the fetch time over the raw time.
// "ratio_to_bare_retr" compares with a bare client that sends the same 200 RETR commands
// to the same server and only waits for each answer (the round trips without lines or files).
// BM_SilenceTimeOut: how long a client takes to give up on a silent server.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "platform/mail/Pop3Client.h"
#include "support/FakeMailServers.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kMessages = 200;
constexpr int kMessageBytes = 20 * 1024;

QList<QByteArray> maildrop() {
    QList<QByteArray> out;
    for (int m = 0; m < kMessages; ++m) {
        QByteArray message = "From: sender@example.jp\r\nTo: office@example.jp\r\nSubject: message " +
                             QByteArray::number(m) + "\r\n\r\n";
        int line = 0;
        while (message.size() < kMessageBytes) {
            QByteArray text = (line % 50 == 0 ? "." : "") + QByteArray(72, char('a' + (line % 26)));
            message += text + "\r\n";
            ++line;
        }
        out.append(message);
    }
    return out;
}

// Fetches every message into its own file; nanoseconds.
double fetchAll(FakeMail::Pop3Server& server, const QString& folder) {
    FakeMail::TestSocketFactory factory;
    factory.route(QStringLiteral("mail.test"), 0, server.port());
    QElapsedTimer clock;
    clock.start();
    Pop3Client pop;
    pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), 110);
    for (int n = 1; n <= pop.messageCount(); ++n)
        pop.retrieveToFile(QString::number(n), folder + u'/' + QString::number(n) + QStringLiteral(".eml"));
    pop.logout();
    return double(clock.nsecsElapsed());
}

// Reads the same bytes from a plain loopback connection; nanoseconds.
double readRaw(const QByteArray& bytes) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        peer->write(bytes);
        QObject::connect(peer, &QTcpSocket::bytesWritten, peer, [peer] {
            if (peer->bytesToWrite() == 0)
                peer->disconnectFromHost();
        });
    });
    QElapsedTimer clock;
    clock.start();
    QTcpSocket client;
    qint64 received = 0;
    QEventLoop loop;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] {
        received += client.readAll().size();
        if (received >= bytes.size())
            loop.quit();
    });
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    loop.exec();
    return double(clock.nsecsElapsed());
}

// For scale: a bare client of the same server that sends the same RETR commands and
// only waits for each answer's end, reading nothing into lines or files; nanoseconds.
double retrBare(FakeMail::Pop3Server& server) {
    QElapsedTimer clock;
    clock.start();
    QTcpSocket client;
    QByteArray pending;
    QEventLoop loop;
    QByteArray awaited;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] {
        pending += client.readAll();
        if (pending.endsWith(awaited)) {
            pending.clear();
            loop.quit();
        }
    });
    auto ask = [&](const QByteArray& command, const QByteArray& end) {
        awaited = end;
        if (!command.isEmpty())
            client.write(command);
        loop.exec();
    };
    client.connectToHost(QHostAddress::LocalHost, server.port());
    ask({}, "\r\n");
    ask("USER user\r\n", "\r\n");
    ask("PASS secret\r\n", "\r\n");
    for (int n = 1; n <= kMessages; ++n)
        ask("RETR " + QByteArray::number(n) + "\r\n", "\r\n.\r\n");
    ask("QUIT\r\n", "\r\n");
    return double(clock.nsecsElapsed());
}

void BM_FetchVersusRaw(benchmark::State& state) {
    const QList<QByteArray> drop = maildrop();
    QByteArray all;
    for (const QByteArray& m : drop)
        all += m;
    double fetchNs = 0;
    double rawNs = 0;
    double bareNs = 0;
    for (auto _ : state) {
        QTemporaryDir dir(qEnvironmentVariable("BENCH_DIR", QDir::tempPath()) + QStringLiteral("/pop3-XXXXXX"));
        FakeMail::Pop3Server server(drop);
        fetchNs += fetchAll(server, dir.path());
        rawNs += readRaw(all);
        FakeMail::Pop3Server bareServer(drop);
        bareNs += retrBare(bareServer);
    }
    state.counters["fetch_ms"] = fetchNs / 1e6 / double(state.iterations());
    state.counters["raw_ms"] = rawNs / 1e6 / double(state.iterations());
    state.counters["bare_retr_ms"] = bareNs / 1e6 / double(state.iterations());
    state.counters["ratio"] = rawNs > 0 ? fetchNs / rawNs : 0;
    state.counters["ratio_to_bare_retr"] = bareNs > 0 ? fetchNs / bareNs : 0;
}
BENCHMARK(BM_FetchVersusRaw)->Unit(benchmark::kMillisecond)->Iterations(10);

// A server that falls silent after the log-in, with the client's time-out at 400 ms: the
// figure is how long the client takes to give up ("over_timeout_ms": past the 400 ms).
void BM_SilenceTimeOut(benchmark::State& state) {
    double overMs = 0;
    for (auto _ : state) {
        FakeMail::Pop3Server server(maildrop().mid(0, 1));
        server.silentOn("STAT");
        FakeMail::TestSocketFactory factory;
        factory.route(QStringLiteral("mail.test"), 0, server.port());
        Pop3Client pop;
        pop.setTimeout(400);
        QElapsedTimer clock;
        clock.start();
        try {
            pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), 110);
        } catch (const std::exception&) {
        }
        overMs += double(clock.elapsed() - 400);
    }
    state.counters["over_timeout_ms"] = overMs / double(state.iterations());
}
BENCHMARK(BM_SilenceTimeOut)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
