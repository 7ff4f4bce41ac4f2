// The saved search list's count run over the 50,000-property file: 50 saved searches
// counted row by row (yielding between rows), against the same COUNT(*) statements run
// directly on one connection in the same run.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "support/PropertyFixture.h"
#include "platform/db/Recordset.h"
#include "property/search/fFindList.h"
#include "ui/grid/FlexGrid.h"
#include "support/WidgetBenchMain.h"

namespace {

// The fifty statements all differ. The lower rent repeats after 25 entries, but i and i + 25 never
// share a 種別, because 25 is not a multiple of 3. For i = 7 the conditions are 種別=1 and a rent from
// 68000 to 118000 (68000 + 30000 + 2 * 10000).
QStringList savedSearches() {
    QStringList sqls;
    for (int i = 0; i < 50; ++i) {
        const int from = 40000 + (i % 25) * 4000;
        sqls << QStringLiteral("SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 種別=%1 AND 賃料>=%2 AND 賃料<=%3")
                    .arg(i % 3)
                    .arg(from)
                    .arg(from + 30000 + (i % 5) * 10000);
    }
    return sqls;
}

void BM_CountRunVersusDirectCounts(benchmark::State& state) {
    // Called for its effect alone: the shared property file has to exist before the main database
    // is opened below.
    PropertyFixture::shared();
    const QStringList sqls = savedSearches();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Saved searches already in the table are removed, so the list holds exactly the fifty
        // written here.
        db.execute(QStringLiteral("DELETE FROM 検索条件マスタ"));
        for (int i = 0; i < sqls.size(); ++i)
            db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, タイトル, 検索SQL, 物件モード, 並び順) VALUES (?,?,?,-1,?)"),
                       {i + 1, QStringLiteral("条件%1").arg(i + 1), sqls[i], i + 1});
        // The connection is closed before a list window or a direct count opens its own.
        db.close();
    }
    QDir().mkpath(AppFolder() + QStringLiteral("system"));
    auto run = [] {
        fFindList l;
        l.SysPath = AppFolder() + QStringLiteral("system\\");
        l.BukkenMode = true;
        l.CallMode = 0;
        double ms = 0;
        // The hook writes into the local ms, so it is valid only during this call of run. Each
        // call sets a fresh hook, and the last one is cleared after the measurement.
        fFindList::setShowHook([&](fFindList& w) {
            w.countBox()->setChecked(true);
            // Only CountRun is timed; opening the window and ticking the count box stay outside.
            QElapsedTimer t;
            t.start();
            w.CountRun();
            ms = double(t.nsecsElapsed()) / 1e6;
            benchmark::DoNotOptimize(w.grid()->TextMatrix(50, 2));
        });
        l.Show();
        // The hook must have run by the time Show returns, or this gives 0.
        return ms;
    };
    // Unlike the window's figure, this time includes opening and closing the connection.
    auto direct = [&sqls] {
        QElapsedTimer t;
        t.start();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        long total = 0;
        for (const QString& sql : sqls) {
            // The saved statement is wrapped unchanged as a subquery, so the same conditions are
            // counted.
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM (") + sql + u')',
                                                 ldb::RecordsetKind::ForwardOnly);
            total += rs[u"n"].value().toLongLong();
            rs.close();
        }
        db.close();
        benchmark::DoNotOptimize(total);
        return double(t.nsecsElapsed()) / 1e6;
    };
    // One unrecorded pass of each side comes first, so neither is charged alone for cold caches.
    run();
    direct();
    double counted = 1e300, plain = 1e300;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            counted = std::min(counted, run());
            plain = std::min(plain, direct());
        }
    fFindList::setShowHook({});
    state.counters["run_ms"] = counted;
    state.counters["direct_ms"] = plain;
    state.counters["ratio"] = counted / plain;
    std::fprintf(stderr, "count run %.1f ms, direct counts %.1f ms, ratio %.2f\n", counted, plain, counted / plain);
    // With direct counts of 500 ms the count run may take up to 600 ms.
    if (counted > 1.2 * plain)
        state.SkipWithError("the count run takes more than 1.2 times the direct counts");
}
BENCHMARK(BM_CountRunVersusDirectCounts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
