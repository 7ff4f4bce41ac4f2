// Receiving: fetching 200 messages of 20 KB each from the in-process POP3 server into
// download files must take at most twice as long as reading the same bytes raw over a
// loopback socket. Both are timed in one run; "ratio" is the fetch time over the raw time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "platform/mail/Pop3Client.h"
#include "support/FakeMailServers.h"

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

void BM_FetchVersusRaw(benchmark::State& state) {
    const QList<QByteArray> drop = maildrop();
    QByteArray all;
    for (const QByteArray& m : drop)
        all += m;
    double fetchNs = 0;
    double rawNs = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        FakeMail::Pop3Server server(drop);
        fetchNs += fetchAll(server, dir.path());
        rawNs += readRaw(all);
    }
    state.counters["fetch_ms"] = fetchNs / 1e6 / double(state.iterations());
    state.counters["raw_ms"] = rawNs / 1e6 / double(state.iterations());
    state.counters["ratio"] = rawNs > 0 ? fetchNs / rawNs : 0;
}
BENCHMARK(BM_FetchVersusRaw)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
