// The list printing screen's property list of 20,000 properties with every row marked in
// its "選択" column, against binding the same query to a bare grid, in the same run
// (best of three each).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DataSource.h"
#include "platform/db/SchemaRegistry.h"
#include "print/report/IEstRept.h"
#include "platform/db/Recordset.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/cSQLEstBuilder.h"
#include "support/AdminSession.h"
#include "support/BestOf.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The figures go out as counters, and the run is marked as failed when the list is wrong or too
// slow. The rows are checked first, because a ratio taken over the wrong rows would mean nothing.
void BM_MarkedListAgainstBareGrid(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    fEstPrnt* w = fEstPrnt::Open(3);
    cSQLEstBuilder* b = w->SQLBuilder();
    b->setWhereParts(QStringLiteral("物件番号<=20000"));
    // The sort order is taken off the statement here because DBQuery_Search receives it
    // separately, through items and order.
    const QString sql = b->Utilities().RemoveSortOrder(b->Build(true, false, QString()));
    const QString items = b->SortParts(), order = b->OrderParts();
    double screen = 0, bare = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        // rows keeps the count returned by the last of the three searches and is checked at the
        // end.
        screen = BenchSupport::bestOfMicroseconds(3, [] {}, [&] { rows = w->DBQuery_Search(sql, items, order, 0, true, false); });
        // Read only after the search, so that the bare grid runs the very statement the screen has
        // just bound.
        const QString text = w->Data1()->recordSource();
        FlexGrid grid(QStringLiteral("bare"));
        ldb::DataSource alone;
        alone.setDatabaseName(w->Data1()->databaseName());
        alone.setConnect(w->Data1()->connect());
        alone.setRecordSource(text);
        bare = BenchSupport::bestOfMicroseconds(3, [] {}, [&] {
            // The refresh belongs to the timed part. Without it the second and third rounds would
            // bind a result already there, and the bare side would look too cheap.
            alone.refresh();
            grid.setDataSource(&alone);
            ldb::Recordset rs = alone.recordset();
            // An empty result has no last row to go to. Otherwise the move to the end and back
            // makes the bare side reach the whole result.
            if (rs.recordCount() != 0) {
                rs.moveLast();
                rs.moveFirst();
            }
        });
        // alone is declared after grid and so is destroyed first. Unbinding here keeps the grid
        // from holding a pointer to a data source that is gone.
        grid.setDataSource(nullptr);
    }
    const int check = w->listGrid()->ColIndex(QStringLiteral("選択"));
    // The mark is looked up in the last grid row only. A column index of 0 or less counts as not
    // marked, and TextMatrix is then not called.
    const bool allMarked = check > 0 && w->listGrid()->TextMatrix(w->listGrid()->Rows() - 1, check) == QStringLiteral("■");
    // The times are in microseconds, so dividing by 1000 gives milliseconds.
    state.counters["screen_ms"] = screen / 1000;
    state.counters["bare_ms"] = bare / 1000;
    state.counters["ratio"] = screen / bare;
    state.counters["rows"] = double(rows);
    std::fprintf(stderr, "screen %.1f ms, bare grid %.1f ms, ratio %.2f, rows %lld\n", screen / 1000, bare / 1000, screen / bare,
                 static_cast<long long>(rows));
    // The grid and the counts have been read into locals by now; nothing below touches the window.
    w->close();
    QApplication::processEvents();
    if (rows != 20000 || !allMarked)
        state.SkipWithError("the list is not the 20,000 marked properties");
    else if (screen > 1.5 * bare)
        state.SkipWithError("the marked list takes more than 1.5 times the bare grid");
}
// One iteration is enough, since the repeats are made inside the loop body.
BENCHMARK(BM_MarkedListAgainstBareGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

// The key table of a run with 10,000 marked rows (keys parsed from the grid, one prepared
// insert in one transaction, then its indexes) against an INSERT ... SELECT of the same keys
// into a table of the same declaration, best of three each.
void BM_KeyTableAgainstInsertSelect(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    fEstPrnt* w = fEstPrnt::Open(3);
    cSQLEstBuilder* b = w->SQLBuilder();
    b->setWhereParts(QStringLiteral("物件番号<=10000"));
    // The search must come before the timing, because MakeDmyTable takes its keys from the marked
    // rows of this grid.
    w->DBQuery_Search(b->Utilities().RemoveSortOrder(b->Build(true, false, QString())), b->SortParts(), b->OrderParts(), 0,
                      true, false);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    double screen = 0, plain = 0;
    for (auto _ : state) {
        screen = BenchSupport::bestOfMicroseconds(3, [] {}, [&] { w->MakeDmyTable(); });
        const QString name = QStringLiteral("tmpdbwk_benchplain");
        plain = BenchSupport::bestOfMicroseconds(
            3,
            [&] {
                // The table is missing on the first round and left over on the later ones.
                // Dropping it lets each INSERT start on an empty table instead of adding another
                // 10,000 keys.
                if (db.tempTableNames().contains(name))
                    db.execute(QStringLiteral("DROP TABLE [") + name + u']');
                ldb::SchemaRegistry::instance().ensureTemp(db, QStringLiteral("tmpdbwk_"), name);
            },
            [&] {
                db.execute(QStringLiteral("INSERT INTO [") + name
                           + QStringLiteral("] (物件ID) SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号<=10000"));
            });
    }
    // A missing report counts as 0 rows and so ends in the error below. The count is read before
    // the window closes.
    const qint64 rows = w->Report() != nullptr ? w->Report()->RecordCnt : 0;
    state.counters["screen_ms"] = screen / 1000;
    state.counters["insert_select_ms"] = plain / 1000;
    state.counters["ratio"] = screen / plain;
    std::fprintf(stderr, "key table %.1f ms, INSERT SELECT %.1f ms, ratio %.2f, rows %lld\n", screen / 1000, plain / 1000,
                 screen / plain, static_cast<long long>(rows));
    w->close();
    QApplication::processEvents();
    // The limit is a factor: with 20 ms for the plain INSERT, the key table may take up to 60 ms.
    if (rows != 10000)
        state.SkipWithError("the key table does not hold the 10,000 marked rows");
    else if (screen > 3 * plain)
        state.SkipWithError("the key table takes more than 3 times the INSERT ... SELECT");
}
BENCHMARK(BM_KeyTableAgainstInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
