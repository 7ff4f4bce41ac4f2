// The property register window opened from the main menu on the 50,000-property file:
// from the menu's button to the first list shown, against running and binding that
// list's query alone on the same grid, in the same run; the list refresh against the
// bare re-query and bind of its list text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>

#include "support/AdminSession.h"
#include "core/accounts/cStoreContext.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/dialogs/MessageService.h"
#include "property/register/fEstMastEx.h"
#include "support/PropertyFixture.h"
#include "ui/grid/FlexGrid.h"
#include "support/WidgetBenchMain.h"

namespace {

// Both benchmarks open the real register window with the main menu's button and time it against
// its own list query. The comparison source copies the database name, connect string and record
// source from the grid, so it runs the query the window is using. Times are the smallest of
// several rounds, starting from 1e300 so that the first reading replaces it. The window is found
// through its shared instance after the click and closed before the verdict. A broken limit is
// reported through SkipWithError, after the counters and the printed line.
void BM_MenuToFirstList(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    double open = 1e300, query = 1e300;
    qint64 rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            menu.ButtonClick(QStringLiteral("pbEstMast"));
            // The clock stops as soon as the click returns, so work still waiting in the event
            // queue is not counted.
            open = std::min(open, double(t.nsecsElapsed()) / 1e6);
            fEstMastEx* w = fEstMastEx::sharedInstance(false);
            if (w == nullptr) {
                state.SkipWithError("the window did not open");
                return;
            }
            FlexGrid* grid = w->listGrid();
            rows = grid->Rows() - 1;
            // the same list's query alone, bound to the same grid
            const QString sql = grid->dataSource()->recordSource();
            // This source lives for one round only, while the grid belongs to the window; the grid
            // has to let go of it before the round ends.
            ldb::DataSource alone;
            alone.setDatabaseName(grid->dataSource()->databaseName());
            alone.setConnect(grid->dataSource()->connect());
            alone.setRecordSource(sql);
            QElapsedTimer q;
            q.start();
            alone.refresh();
            grid->setDataSource(&alone);
            query = std::min(query, double(q.nsecsElapsed()) / 1e6);
            // Without this the grid would keep a pointer to a destroyed object while the window
            // closes.
            grid->setDataSource(nullptr);
            w->close();
            // Pending close events run here, outside both timers, so the next click does not pay
            // for them.
            QApplication::processEvents();
        }
    }
    state.counters["open_ms"] = open;
    state.counters["query_ms"] = query;
    state.counters["ratio"] = open / query;
    state.counters["rows"] = double(rows);
    std::fprintf(stderr, "open %.1f ms, query %.1f ms, rows %lld\n", open, query, static_cast<long long>(rows));
    // The ratio is tested first, so a run that breaks both limits reports only that one. Opening
    // in 900 ms against a 250 ms query fails here (limit 750); against a 400 ms query it passes
    // here (limit 1200) and fails the 800 ms test.
    if (open > 3 * query)
        state.SkipWithError("opening takes more than 3 times the list query alone");
    else if (open >= 800)
        state.SkipWithError("opening takes 800 ms or more");
}
// One iteration is enough because the function does its own three rounds. The time the library
// prints covers all of them and the comparison queries, so the counters are the figures to read.
BENCHMARK(BM_MenuToFirstList)->Unit(benchmark::kMillisecond)->Iterations(1);

// The list refresh (re-query, bind, the shown property found again at the top) against
// the bare re-query and bind of the same list text, best of five each.
void BM_ListRefresh(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    menu.ButtonClick(QStringLiteral("pbEstMast"));
    fEstMastEx* w = fEstMastEx::sharedInstance(false);
    if (w == nullptr) {
        state.SkipWithError("the window did not open");
        return;
    }
    FlexGrid* grid = w->listGrid();
    const int keyCol = grid->ColIndex(QStringLiteral("物件番号"));
    // Row 0 is the heading. With 50,000 properties Rows() is 50,001 and this gives row 25,001, far
    // enough down that the list must scroll to bring it to the top.
    const int middle = (grid->Rows() - 1) / 2 + 1;
    const QString shown = grid->TextMatrix(middle, keyCol);
    // The number goes into the window's own text box; after each timed refresh the top row must
    // show this property again.
    w->ctl<VbTextBox>(QStringLiteral("txtBukkenNo"))->setText(shown);
    double refresh = 1e300, bare = 1e300, store = 1e300, query = 1e300, restore = 1e300;
    bool found = true;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            w->ListRefresh();
            refresh = std::min(refresh, double(t.nsecsElapsed()) / 1e6);
            // One miss keeps found false for the rest of the run. The check comes after the time
            // is taken.
            found = found && grid->TextMatrix(grid->TopRow(), keyCol) == shown;
        }
        // the refresh's three steps one by one
        for (int i = 0; i < 5; ++i) {
            // Each step keeps its own minimum, possibly from different rounds, so the three
            // figures need not add up to refresh_ms.
            QElapsedTimer t;
            t.start();
            // The position is stored before the query refills the list and restored after it, with
            // the same 1 passed to both calls.
            w->StoreListPosition(1, false);
            store = std::min(store, double(t.nsecsElapsed()) / 1e6);
            t.restart();
            w->DBQuery_Search();
            query = std::min(query, double(t.nsecsElapsed()) / 1e6);
            t.restart();
            w->RestoreListPosition(1);
            restore = std::min(restore, double(t.nsecsElapsed()) / 1e6);
        }
        ldb::DataSource* own = grid->dataSource();
        for (int i = 0; i < 5; ++i) {
            ldb::DataSource alone;
            alone.setDatabaseName(own->databaseName());
            alone.setConnect(own->connect());
            alone.setRecordSource(own->recordSource());
            QElapsedTimer q;
            q.start();
            alone.refresh();
            grid->setDataSource(&alone);
            bare = std::min(bare, double(q.nsecsElapsed()) / 1e6);
            // The window's own source goes back before the local one is destroyed, and outside the
            // timing, so the next round and the closing window find the grid as it was.
            grid->setDataSource(own);
        }
    }
    state.counters["refresh_ms"] = refresh;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = refresh / bare;
    state.counters["store_ms"] = store;
    state.counters["query_ms"] = query;
    state.counters["restore_ms"] = restore;
    std::fprintf(stderr, "refresh %.1f ms (store %.1f, query %.1f, restore %.1f), bare re-query and bind %.1f ms, "
                 "ratio %.2f, rows %d\n", refresh, store, query, restore, bare, refresh / bare, grid->Rows() - 1);
    w->close();
    QApplication::processEvents();
    // A lost position is reported ahead of the time limits. With a bare time of 400 ms, a refresh
    // of 520 ms stays under 1.5 times (600) but fails the 500 ms limit.
    if (!found)
        state.SkipWithError("the shown property was not at the top after a refresh");
    else if (refresh > 1.5 * bare)
        state.SkipWithError("the refresh takes more than 1.5 times the bare re-query and bind");
    else if (refresh >= 500)
        state.SkipWithError("the refresh takes 500 ms or more");
}
BENCHMARK(BM_ListRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
