// The property register's list on the 50,000-property file, in one run: the first
// list of the kind with the row limit 100 against the same first list unlimited (the
// list of 全て, both tables), and the summary counts against a plain count of the
// kind's rows in both tables.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "property/register/fEstMastEx.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The benchmark opens the register window, switches it to the list of 全て and reuses that list's
// SQL for its searches. Each of three rounds times an unlimited search, a limited one, the summary
// and a pair of plain counts, in that order and on the same window. The fastest time of each is
// kept, and the two ratios built from them decide whether the run fails.
double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void BM_FirstListAndSummary(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->ctl<QPushButton>(QStringLiteral("pbChange"), 2)->click(); // 全て
    // The SQL is read after the click, so it is the statement of the list chosen there.
    const QString sql = w->listGrid()->dataSource()->recordSource();
    // The huge starting values make sure the first measurement replaces them.
    double unlimited = 1e300, limited = 1e300, summary = 1e300, count = 1e300;
    qint32 allRows = 0, limitedRows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            // The flag is cleared before each of the two searches, so that both start from the
            // same state in every round.
            w->FirstListDone = false;
            w->AllowLoadLimitSelect = 0;
            QElapsedTimer t;
            t.start();
            allRows = w->DBQuery_Search(sql, true, false);
            unlimited = std::min(unlimited, msSince(t));

            w->FirstListDone = false;
            // The limit is switched on again in each round, because the unlimited search above has
            // set it to 0.
            w->AllowLoadLimitSelect = 1;
            w->LoadLimitSelectCount = 100;
            t.start();
            limitedRows = w->DBQuery_Search(sql, true, false);
            limited = std::min(limited, msSince(t));

            t.start();
            w->DBQuery_Summary();
            summary = std::min(summary, msSince(t));

            // The database is fetched before the timer restarts, so only the counting is measured.
            ldb::Database db = w->listGrid()->dataSource()->database();
            t.start();
            // The measured time is the sum for both tables, including opening and closing each
            // recordset.
            for (const char* table : {"T_取扱物件", "T_不要物件"}) {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 件数 FROM ") + QString::fromUtf8(table)
                                                         + QStringLiteral(" WHERE 種別=0"),
                                                     ldb::RecordsetKind::ForwardOnly);
                benchmark::DoNotOptimize(rs[u"件数"].value());
                rs.close();
            }
            count = std::min(count, msSince(t));
        }
    }
    // The window is closed and its pending events are handled before the results are reported.
    w->close();
    QApplication::processEvents();
    state.counters["unlimited_ms"] = unlimited;
    state.counters["limited_ms"] = limited;
    state.counters["summary_ms"] = summary;
    state.counters["count_ms"] = count;
    std::fprintf(stderr, "first list 全て: unlimited %.1f ms (%d rows), limit 100 %.1f ms (%d rows), ratio %.3f\n",
                 unlimited, allRows, limited, limitedRows, limited / unlimited);
    std::fprintf(stderr, "summary %.1f ms, plain counts %.1f ms, ratio %.2f\n", summary, count, summary / count);
    // With an unlimited list of 500 ms, the limited one may take up to 100 ms. If both limits are
    // passed, only this one is reported.
    if (limited > 0.2 * unlimited)
        state.SkipWithError("the limited first list takes more than 0.2 x the unlimited one");
    else if (summary > 5 * count)
        state.SkipWithError("the summary takes more than 5 x the plain counts");
}
// One iteration is enough, as the repeats are inside the function.
BENCHMARK(BM_FirstListAndSummary)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The window needs a QApplication, so the support helper runs the benchmarks.
int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
