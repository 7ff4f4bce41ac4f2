// The website basic settings window over 100 lines of 50 stations each, 50 featured
// categories and 100 search-condition pages of each kind: opening it (fails beyond 2 s), and saving the 5,000
// stations' three display flags against a bare bound UPDATE loop over the same keys in one transaction (fails
// beyond 3 times the loop).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/os/AppEnv.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "webui/settings/StationDisplayTable.h"
#include "webui/settings/fInfoHp.h"

#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

// The code seeds one database with lines, stations, featured categories and pages, and both
// benchmarks share it through setup(). The first benchmark opens, times and deletes the settings
// window three times. The second loads the station table once, then alternates a save through that
// table with a plain UPDATE loop. Both keep their fastest run and report a failure through
// SkipWithError when a limit is passed. The featured and page counts below apply to each of three
// kinds, so they give 150 and 300 rows.
constexpr int kLines = 100;
constexpr int kStations = 50;
constexpr int kFeatured = 50;
constexpr int kPages = 100;

// The base class is constructed before db and before the constructor body, and db is destroyed
// before the base, so the database is gone by the time the base is torn down.
struct Setup : BenchSupport::DataFolder {
    Setup() {
        mShellKt::OpenMainDatabase(db);
        // All 5,550 inserts share one transaction, which costs one commit instead of one per row.
        ldb::Transaction tx(db);
        for (int l = 1; l <= kLines; ++l) {
            db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (?, ?, ?)"),
                       {l, QStringLiteral("沿線%1").arg(l), l - 1});
            // Station numbers restart at 1 on every line, so a station is identified only by line
            // and station number together. bareLoop uses the same pair in its WHERE clause.
            for (int s = 1; s <= kStations; ++s)
                db.execute(
                    QStringLiteral(
                        "INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, HP表示, HP表示J, HP表示P) "
                        "VALUES (?, ?, ?, ?, True, False, True)"),
                    {l, s, QStringLiteral("駅%1-%2").arg(l).arg(s), s});
        }
        for (int k = 0; k < 3; ++k)
            for (int n = 0; n < kFeatured; ++n)
                db.execute(
                    QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, "
                                   "HP表示) VALUES (?, ?, ?, ?, True)"),
                    {k, n, QStringLiteral("特選%1").arg(n), QStringLiteral("toku%1_%2").arg(k).arg(n)});
        // The kind is folded into the page number: k = 2 and n = 5 give 2005 and the file name
        // search2005. The ranges 1 to 100, 1001 to 1100 and 2001 to 2100 stay apart as long as
        // kPages is below 1000.
        for (int k = 0; k < 3; ++k)
            for (int n = 1; n <= kPages; ++n)
                db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, タイトル, 検索SQL, "
                                          "物件種別, 並び順, 表示名, ファイル名, "
                                          "ページ公開, HP表示, 分類) VALUES (?, True, ?, 'SELECT * FROM "
                                          "T_取扱物件', ?, ?, ?, ?, True, True, 5)"),
                           {k * 1000 + n, QStringLiteral("条件%1").arg(n), k, n,
                            QStringLiteral("表示%1").arg(n), QStringLiteral("search%1").arg(k * 1000 + n)});
        tx.commit();
        // The masters are loaded only after the commit, when the seeded rows are in place.
        mShellKt::LoadMasterData(db);
        const QDir shipped(AppEnv::sharePath(QStringLiteral("Html/option")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/option")));
        // If the shipped folder is absent the list is empty and nothing is copied. QFile::copy
        // does not overwrite a file that is already there.
        for (const QString& name : shipped.entryList({QStringLiteral("*.gif")}, QDir::Files))
            QFile::copy(shipped.filePath(name), AppEnv::appPath(QStringLiteral("Html/option/") + name));
        // Messages are answered with OK in code, so a run needs nobody at the screen.
        MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    }
    ldb::Database db;
};

Setup& setup() {
    // The static is built on the first call and reused afterwards. Both benchmarks call setup()
    // before their loops, which keeps the seeding out of the measured time.
    static Setup s;
    return s;
}

void BM_OpenWindow(benchmark::State& state) {
    setup();
    qint64 best = std::numeric_limits<qint64>::max();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto* w = new fInfoHp();
        w->Form_Load();
        // Handling the pending events before reading the timer counts the work that opening has
        // queued, not just the Form_Load call.
        QApplication::processEvents();
        best = std::min(best, t.nsecsElapsed());
        // Deleting the window is left out of the library's time, and best has already been taken
        // by then.
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
    state.counters["best_ms"] = double(best) / 1e6;
    std::fprintf(stderr, "opening %.1f ms\n", double(best) / 1e6);
    // best is in nanoseconds, so the limit is 2 s. Since it is the minimum, one fast opening out
    // of three is enough to pass.
    if (best > 2'000'000'000)
        state.SkipWithError("opening the window takes more than 2 s");
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every station's flags flipped for kind 1, then saved in one transaction.
void saveTable(ldb::Database& db, StationDisplayTable& table, bool on) {
    for (int i = 0; i < table.rows().size(); ++i)
        table.setShown(i, 1, on);
    // The flags above are changed before the transaction begins, yet the caller's timer covers
    // them too, so the measured save includes setting them.
    ldb::Transaction tx(db);
    benchmark::DoNotOptimize(table.save(db));
    tx.commit();
}

// The baseline takes its keys from the loaded table, so it visits the same stations as the save,
// but it leaves the table's rows untouched. Its commit is timed as well, which matches saveTable.
void bareLoop(ldb::Database& db, const StationDisplayTable& table, bool on) {
    ldb::Transaction tx(db);
    for (const StationDisplayTable::Row& r : table.rows())
        db.execute(QStringLiteral("UPDATE 駅名マスタ SET HP表示J=? WHERE 沿線番号=? AND 駅番号=?"),
                   {on, r.lineNo, r.stationNo});
    tx.commit();
}

void BM_SaveStationsRatio(benchmark::State& state) {
    Setup& s = setup();
    StationDisplayTable table;
    table.load(s.db);
    // The benchmark is registered with one iteration, so these rounds supply the repeats from
    // which each side's minimum is taken.
    constexpr int kRounds = 5;
    qint64 saveNs = std::numeric_limits<qint64>::max();
    qint64 loopNs = std::numeric_limits<qint64>::max();
    bool on = true;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            on = !on;
            QElapsedTimer t;
            t.start();
            saveTable(s.db, table, on);
            saveNs = std::min(saveNs, t.nsecsElapsed());
            t.restart();
            bareLoop(s.db, table, !on);
            loopNs = std::min(loopNs, t.nsecsElapsed());
        }
    }
    // The two minimums may come from different rounds. A best save of 30 ms against a best loop of
    // 20 ms gives 1.5, within the limit of 3.
    const double ratio = double(saveNs) / double(loopNs);
    state.counters["save_ms"] = double(saveNs) / 1e6;
    state.counters["loop_ms"] = double(loopNs) / 1e6;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "%d station flags: save %.1f ms, bare UPDATE loop %.1f ms, ratio %.2f\n",
                 int(table.rows().size()), double(saveNs) / 1e6, double(loopNs) / 1e6, ratio);
    // The row count is checked before the ratio, because a ratio over fewer than 100 x 50 = 5,000
    // stations would not answer the question.
    if (table.rows().size() != kLines * kStations)
        state.SkipWithError("the table did not load every station");
    else if (ratio > 3.0)
        state.SkipWithError("saving takes more than 3 times the bare UPDATE loop");
}
BENCHMARK(BM_SaveStationsRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Widgets need a QApplication, so the run goes through the support helper instead of
// BENCHMARK_MAIN.
int main(int argc, char** argv) {
    return BenchSupport::runWithApplication(argc, argv);
}
