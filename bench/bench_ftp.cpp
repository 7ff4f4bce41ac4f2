// The website upload: sending 2,000 files of 2 KB (20 folders) to a local pyftpdlib server
// with the mirror upload must take at most 1.3 times a bare libcurl loop that sends the
// same files in the same order over one connection; a second mirror run with nothing
// changed at most 5 % of the first. All three are timed in one run against the same
// server; "ratio_first" is the first mirror run over the bare loop, "ratio_second" the
// second over the first. The bare loop goes in the mirror's order (by path, a folder at a
// time): the test server answers files that follow each other in one folder much more
// slowly than files that change folder, so another order would measure the server.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <curl/curl.h>

#include <cstdio>

#include "platform/ftp/FtpMirror.h"
#include "webui_upload/FtpTestServer.h"

namespace {

constexpr int kFiles = 2000;
constexpr int kFolders = 20;
constexpr int kBytes = 2048;

QStringList makeSite(const QString& root) {
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString rel = QStringLiteral("%1/%2.html").arg(i % kFolders).arg(i);
        QDir().mkpath(root + u'/' + QString::number(i % kFolders));
        QFile f(root + u'/' + rel);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(kBytes, char('a' + i % 26)));
        files << rel;
    }
    files.sort();  // the mirror's order
    return files;
}

// The bare loop: one handle, one connection, every file sent as it is.
double bareLoop(int port, const QString& root, const QStringList& files) {
    QElapsedTimer t;
    t.start();
    CURL* h = curl_easy_init();
    curl_easy_setopt(h, CURLOPT_USERNAME, FtpTest::kUser.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, FtpTest::kPassword.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    for (const QString& rel : files) {
        std::FILE* f = std::fopen(QFile::encodeName(root + u'/' + rel).constData(), "rb");
        const QByteArray url = QStringLiteral("ftp://127.0.0.1:%1/bare/%2").arg(port).arg(rel).toUtf8();
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        curl_easy_setopt(h, CURLOPT_READDATA, f);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(kBytes));
        curl_easy_perform(h);
        std::fclose(f);
    }
    curl_easy_cleanup(h);
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_MirrorVersusBareLoop(benchmark::State& state) {
    FtpTest::Server server(FtpTest::Server::Mode::Plain);
    if (server.port() <= 0) {
        state.SkipWithError("the test FTP server did not start");
        return;
    }
    QTemporaryDir work;
    const QString site = work.filePath(QStringLiteral("site"));
    const QStringList files = makeSite(site);
    ftp::Server target;
    target.host = QStringLiteral("127.0.0.1");
    target.port = server.port();
    target.security = ftp::Security::Plain;
    target.user = FtpTest::kUser;
    target.password = FtpTest::kPassword;
    double bare = 0, first = 0, second = 0;
    for (auto _ : state) {
        bare += bareLoop(server.port(), site, files);
        const QString manifest = work.filePath(QStringLiteral("m.lst"));
        QFile::remove(manifest);
        QElapsedTimer t;
        t.start();
        const ftp::MirrorResult r1 = ftp::mirror(target, site, QStringLiteral("site"), manifest, true);
        first += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const ftp::MirrorResult r2 = ftp::mirror(target, site, QStringLiteral("site"), manifest, true);
        second += double(t.nsecsElapsed()) / 1e6;
        if (!r1.ok || r1.uploaded != kFiles || !r2.ok || r2.uploaded != 0)
            state.SkipWithError("the mirror run did not send what it should");
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bare / n;
    state.counters["first_ms"] = first / n;
    state.counters["second_ms"] = second / n;
    state.counters["ratio_first"] = bare > 0 ? first / bare : 0;
    state.counters["ratio_second"] = first > 0 ? second / first : 0;
}
BENCHMARK(BM_MirrorVersusBareLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
