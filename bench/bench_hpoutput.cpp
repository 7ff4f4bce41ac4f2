// The whole website output run as the 出力 button starts it (パソコンへ出力, the built-in
// generators: style sheets, station and area lists of the public area, detail pages)
// over a new data folder with N published properties, each with a floor plan and a
// photo file, on 5 lines of 8 stations in 4 areas, against a floor measured in the same
// run: the bytes of every file the run wrote put back into the same files with plain
// writes and one sync. Each round starts a new operation log as the first run of a
// month does. BM_Output/N reports the ratio (best run over best floor of the rounds),
// the seconds and the cores the run used (its CPU time over its wall time).
//
//     bench_bench_hpoutput --benchmark_filter=BM_Output/10000
//     taskset -c 0 bench_bench_hpoutput --benchmark_filter=BM_Output/10000   (one core)
//     BENCH_PAGE_WORKERS=1 bench_bench_hpoutput ...   (the pages on the run's thread alone)
//     BENCH_BUSY_DISK_MB=400 bench_bench_hpoutput ...   (a busy disk; see longest_wait_ms,
//                                                         the window's longest wait)
//     BENCH_WAIT_MS=16 bench_bench_hpoutput ...   (the waits listed: over 16 ms, not 100)
//     BENCH_STALL_STACKS=1 BENCH_WAIT_MS=12 ...    (and the window thread's stacks in each)
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/config/cImageObject.h"
#include "core/log/mLogData.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "web/Html.h"
#include "web/IHpSiteGenerators.h"
#include "webui/fHpWin.h"

#include "support/RunQueueWait.h"
#include "support/StallStacks.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kLines = 5;
constexpr int kStationsPerLine = 8;
constexpr int kAreas = 4;

using BenchSupport::stationName;

class Fixture {
public:
    explicit Fixture(int count) : m_count(count) {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();
        SysFile::LoadConfig();
        BenchSupport::addPublishedProperties(db, count, QByteArrayLiteral("jpeg"));
        ldb::Transaction tx(db);
        for (int n = 1; n <= count; ++n) {
            const int line = n % kLines + 1;
            const int station = n / kLines % kStationsPerLine + 1;
            db.execute(QStringLiteral("UPDATE T_取扱物件 SET 種別=?, 種目コード=?, 沿線番号=?, 駅番号=?, 沿線=?, 駅名=? WHERE 物件番号=?"),
                       {n % 9 == 8 ? 2 : n % 5 == 4 ? 1 : 0, n % 2 == 0 ? QStringLiteral("10") : QStringLiteral("01"), line, station,
                        QStringLiteral("線%1").arg(line), stationName(line, station), n});
            // The photo rows of every property have their files (the helper gives every tenth).
            if (n % 10 != 0)
                for (int slot : {1, 4}) {
                    const QString path = AppEnv::nativePath(ImageObject().ImagePath(n, slot, 0, PublishFlag::Yes, 0));
                    QDir().mkpath(QFileInfo(path).absolutePath());
                    QFile f(path);
                    if (f.open(QIODevice::WriteOnly))
                        f.write("jpeg");
                }
        }
        BenchSupport::addShownStations(db, kLines, kStationsPerLine);
        for (int a = 1; a <= kAreas; ++a)
            db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P) VALUES (?, ?, True, True, True)"),
                       {a, QStringLiteral("地区%1").arg(a)});
        for (int s = 0; s < kLines * kStationsPerLine; ++s)
            db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (?, ?, ?)"),
                       {s % kAreas + 1, s / kStationsPerLine + 1, s % kStationsPerLine + 1});
        tx.commit();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        HpGeneralSetting.Visible = {true, true, true, true, true};
        HpGeneralSetting.AreaList = 1;
        MsgBox::setHandler([](const MsgBox::Request& r) {
            if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
                std::fprintf(stderr, "box: %s\n", qPrintable(r.prompt));
            return int(MsgBox::vbOK);
        });
        Html::InstallSiteGenerators(nullptr);
        Html::SetPageWorkers(qEnvironmentVariableIntValue("BENCH_PAGE_WORKERS"));
        mLogData::LoggingOn = true;
    }
    ~Fixture() { db.close(); }

    int count() const { return m_count; }
    ldb::Database db;

private:
    QTemporaryDir m_dir;
    int m_count;
};

std::unique_ptr<Fixture>& current() {
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture& fixture(int count) {
    std::unique_ptr<Fixture>& f = current();
    if (!f || f->count() != count) {
        f.reset();
        f = std::make_unique<Fixture>(count);
    }
    return *f;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Timed {
    qint64 ns = 0;
    double cpu = 0;
    qint64 longestWaitNs = 0;  // the longest time the window's thread served no event
    double longestOwnWaitMs = 0;  // the same less the time it stood ready without a processor
};

// A busy disk: BENCH_BUSY_DISK_MB megabytes written just before the run and not yet on
// the disk, which a wait for the whole file system waits for too.
void busyDisk() {
    const int mb = qEnvironmentVariableIntValue("BENCH_BUSY_DISK_MB");
    if (mb <= 0)
        return;
    QFile f(AppEnv::appPath(QStringLiteral("busy.bin")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QByteArray block(1 << 20, 'x');
    for (int i = 0; i < mb; ++i)
        f.write(block);
}

// One run as the window's button starts it; the window is opened as the menu does.
Timed outputRun() {
    // The first run of a month makes the month's operation log.
    QDir(AppEnv::appPath(QStringLiteral("log"))).removeRecursively();
    auto* window = new fHpWin();
    window->Form_Disp();
    window->findChild<QRadioButton*>(QStringLiteral("opPc"))->setChecked(true);
    QPointer<fHpWin> w = window;
    busyDisk();
    // The window's answering: a tick every 5 ms on its thread; the longest gap between two.
    QTimer ticks;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    double longestOwn = 0;
    double lastQueued = BenchSupport::runQueueWaitMs();
    QElapsedTimer runClock;
    QStringList gaps;  // the waits over 100 ms (BENCH_WAIT_MS), each "<ms> at <ms into the run>"
    const qint64 listedNs = qint64(qEnvironmentVariableIsSet("BENCH_WAIT_MS") ? qEnvironmentVariableIntValue("BENCH_WAIT_MS") : 100)
                            * 1'000'000;
    std::vector<StallStacks::Gap> stalls;
    const auto gap = [&] {
        const qint64 ns = sinceTick.nsecsElapsed();
        const long long endNs = StallStacks::nowNs();
        if (ns > listedNs)
            stalls.push_back({endNs - ns, endNs});
        StallStacks::tick();
        longest = std::max(longest, ns);
        const double queued = BenchSupport::runQueueWaitMs();
        const double own = double(ns) / 1e6 - (queued - lastQueued);
        lastQueued = queued;
        longestOwn = std::max(longestOwn, own);
        if (ns > listedNs)
            gaps << QStringLiteral("%1 ms (own %3) at %2 ms").arg(ns / 1'000'000).arg(runClock.elapsed()).arg(qRound(own));
    };
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        gap();
        sinceTick.restart();
    });
    ticks.start(5);
    sinceTick.start();
    runClock.start();
    const long long runStartNs = StallStacks::nowNs();
    StallStacks::start();
    const double cpu = cpuSeconds();
    QElapsedTimer t;
    t.start();
    w->pbHPout_Click();
    Timed out{t.nsecsElapsed(), cpuSeconds() - cpu, 0};
    ticks.stop();
    gap();
    StallStacks::finish(stalls, runStartNs);
    out.longestWaitNs = longest;
    out.longestOwnWaitMs = longestOwn;
    std::fprintf(stderr, "run of %.3f s, the window's longest wait %.1f ms, waits over %lld ms: %s\n", double(out.ns) / 1e9,
                 double(longest) / 1e6, static_cast<long long>(listedNs / 1'000'000), qPrintable(gaps.join(QStringLiteral(", "))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (w)
        delete w.data();
    return out;
}

// The files the run wrote (changed since it started), with their bytes.
QList<QPair<QString, QByteArray>> writtenSince(const QDateTime& start) {
    QList<QPair<QString, QByteArray>> out;
    QDirIterator it(AppEnv::appPath(QStringLiteral("Html")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().lastModified() < start)
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.append({path, f.readAll()});
    }
    return out;
}

// The floor: the same bytes into the same files, plain writes, one sync at the end.
qint64 plainWrites(const QList<QPair<QString, QByteArray>>& files) {
    QElapsedTimer t;
    t.start();
    for (const auto& [path, bytes] : files) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return -1;
    }
    SafeFile::syncFileSystem(AppEnv::appPath(QStringLiteral("Html")));
    return t.nsecsElapsed();
}

void BM_Output(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    (void)f;
    const int rounds = state.range(0) >= 5000 ? 3 : 2;
    Timed run{std::numeric_limits<qint64>::max(), 0};
    qint64 floor = std::numeric_limits<qint64>::max();
    qint64 longestWait = 0;
    std::vector<double> waits, ownWaits;  // each round's longest
    qint64 bytes = 0;
    qsizetype files = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const QDateTime start = QDateTime::currentDateTime();
            const Timed r = outputRun();
            if (r.ns < run.ns)
                run = r;
            longestWait = std::max(longestWait, r.longestWaitNs);
            waits.push_back(double(r.longestWaitNs) / 1e6);
            ownWaits.push_back(r.longestOwnWaitMs);
            const auto written = writtenSince(start);
            files = written.size();
            bytes = 0;
            for (const auto& w : written)
                bytes += w.second.size();
            const qint64 plain = plainWrites(written);
            if (plain < 0) {
                state.SkipWithError("a plain write failed");
                return;
            }
            floor = std::min(floor, plain);
        }
    }
    const double ratio = double(run.ns) / double(floor);
    const double cores = run.cpu / (double(run.ns) / 1e9);
    state.counters["run_s"] = double(run.ns) / 1e9;
    state.counters["floor_s"] = double(floor) / 1e9;
    state.counters["ratio"] = ratio;
    state.counters["cores_used"] = cores;
    state.counters["files"] = double(files);
    state.counters["longest_wait_ms"] = double(longestWait) / 1e6;
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["median_wait_ms"] = median(waits);      // of the rounds' longest waits
    state.counters["median_own_wait_ms"] = median(ownWaits);
    std::fprintf(stderr,
                 "output run of %lld properties %.3f s, plain writes of its %lld files (%.1f MB) %.3f s, ratio %.2f; "
                 "cores used %.2f of %d; the window's longest wait %.1f ms\n",
                 static_cast<long long>(state.range(0)), double(run.ns) / 1e9, static_cast<long long>(files), double(bytes) / 1e6,
                 double(floor) / 1e9, ratio, cores, QThread::idealThreadCount(), double(longestWait) / 1e6);
    if (files < state.range(0))
        state.SkipWithError("the run did not write a page per property");
}
BENCHMARK(BM_Output)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The real password hash: the run's operation log is made with the system's own cost.
int main(int argc, char** argv) {
    int rc = BenchSupport::runWithApplication(argc, argv);
    current().reset();
    return rc;
}
