// The busy test of the sending windows (every 100 ms): the three lock files of the
// companion senders present and stale, so every file is opened and its stamp read,
// against three bare existence tests of the same files in the same run; and the wait for
// the interlock when it is present.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "platform/os/AppEnv.h"

namespace {

struct Folder {
    QTemporaryDir dir;
    Folder() {
        AppEnv::setAppFolder(dir.path());
        for (const char* name : {"interlock", "reservelock", "eachsenderlock"}) {
            QFile f(AppEnv::appPath(QString::fromLatin1(name)));
            f.open(QIODevice::WriteOnly);
            f.write("2016/06/14 09:05:03\r\nstaff01\r\n");
        }
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_BusyTest(benchmark::State& state) {
    folder();
    cSenderChecker sender;
    sender.setUserName(QStringLiteral("staff01"));
    cEachSenderChecker each;
    each.setUserName(QStringLiteral("staff01"));
    for (auto _ : state) {
        const bool busy = (sender.FileExists(0) && sender.FileArraival(0)) || (each.FileExists() && each.FileArraival());
        benchmark::DoNotOptimize(busy);
    }
}
BENCHMARK(BM_BusyTest);

void BM_ThreeBareExistenceTests(benchmark::State& state) {
    folder();
    const QString paths[] = {AppEnv::appPath(QStringLiteral("interlock")), AppEnv::appPath(QStringLiteral("reservelock")),
                             AppEnv::appPath(QStringLiteral("eachsenderlock"))};
    for (auto _ : state) {
        bool all = true;
        for (const QString& p : paths)
            all = QFile::exists(p) && all;
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_ThreeBareExistenceTests);

// The sender's wait for the interlock when the file is already there: it returns at
// once (the unit test checks that the timer is not read again).
void BM_WaitWithTheInterlockPresent(benchmark::State& state) {
    folder();
    cSenderChecker sender;
    sender.setUserName(QStringLiteral("staff01"));
    for (auto _ : state)
        sender.FileExistsWait(1);
}
BENCHMARK(BM_WaitWithTheInterlockPresent)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
