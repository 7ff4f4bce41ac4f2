// The property search window over the 50,000-property file: the search command (from
// pbSearch to the result list bound, laid out and painted) and a header sort keeping the
// selected row, each against binding the same final statement to a bare list grid in the
// same run.
#include <QApplication>
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "support/PropertyFixture.h"
#include "core/config/ConfigSetting.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "property/search/IEstSrchOwner.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "support/WidgetBenchMain.h"

namespace {

// Window prepares the search window singleton for one benchmark and offers two timings, search()
// through the window's own button and bare() through a fresh grid and data source. Both use the
// same builder, so bare() has to follow a search or sort to bind a matching statement. The
// benchmarks run each path once untimed, alternate them three times, keep the minimum of each and
// judge the ratio before the absolute time.
class Caller : public QWidget, public IEstSrchOwner {
public:
    void DBQuery_Search(const QString&, bool) override {}
};

// The singleton holds addresses of caller, builder and manager. The destructor body runs before
// members are destroyed, so Unload still finds them alive. All instances share that one window, so
// only one should exist at a time.
struct Window {
    Caller caller;
    cSQLEstBuilder builder;
    cGridManager manager;
    fEstSrchEx* w = nullptr;
    explicit Window(bool building = false) {
        PropertyFixture::shared();
        manager.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
        manager.setGridFileBase(QStringLiteral("SysGrid.ini"));
        manager.setUniqueName(QStringLiteral("bench"));
        manager.SetMasterColumnsForInner();
        w = &fEstSrchEx::instance();
        w->setSyubetu(0);
        w->setSQLBuilder(&builder);
        w->setGridManager(&manager);
        w->ShowSearch(&caller, 0, 3, false, building);
        w->resize(1280, 900);
        w->txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("50,000"));
        w->txt(QStringLiteral("txtChinryo2"))->setText(QStringLiteral("150,000"));
    }
    ~Window() { w->Unload(); }
    // pbSearch to the painted list.
    double search() {
        QElapsedTimer t;
        t.start();
        // click() emits the button's signal directly, with no mouse event needed. The grab that
        // follows renders the grid into a pixmap, which brings layout and painting inside the
        // measured time.
        w->button(QStringLiteral("pbSearch"))->click();
        const QImage painted = w->resultGrid()->grab().toImage();
        benchmark::DoNotOptimize(painted.width());
        return double(t.nsecsElapsed()) / 1e6;
    }
    // The same statement bound to a bare list grid, laid out and painted.
    double bare() {
        // Built before the timer starts, so composing the text costs the bare side nothing. The
        // statement reflects whatever conditions the builder holds at this moment.
        const QString sql = builder.Build(true, false, QString());
        QElapsedTimer t;
        t.start();
        ldb::DataSource source;
        FlexGrid grid(QStringLiteral("VSFlexGrid1"));
        grid.resize(1280, 600);
        mShellKt::ConnectDataControl(source);
        grid.setDataSource(&source);
        source.setRecordSource(sql);
        source.refresh();
        grid.show();
        const QImage painted = grid.grab().toImage();
        benchmark::DoNotOptimize(painted.width());
        // Read before the grid is unbound and the source closed, so the teardown is not counted.
        const double ms = double(t.nsecsElapsed()) / 1e6;
        grid.setDataSource(nullptr);
        source.close();
        return ms;
    }
};

void BM_SearchVersusBareList(benchmark::State& state) {
    Window win;
    win.search();  // warm the statement translations and the file cache
    win.bare();
    // A start value far above any real time, so the first round always replaces it.
    double search = 1e300, bare = 1e300;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            search = std::min(search, win.search());
            bare = std::min(bare, win.bare());
        }
    state.counters["search_ms"] = search;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = search / bare;
    state.counters["rows"] = double(win.w->resultGrid()->Rows() - 1);
    std::fprintf(stderr, "search %.1f ms, bare list %.1f ms, ratio %.2f, rows %d\n", search, bare, search / bare,
                 win.w->resultGrid()->Rows() - 1);
    // The ratio is tested first and only one error is set. With a bare list of 300 ms, a search of
    // 440 ms passes and one of 460 ms fails, since the limit is 450.
    if (search > 1.5 * bare)
        state.SkipWithError("the search takes more than 1.5 times the bare list");
    else if (search >= 700)
        state.SkipWithError("the search takes 700 ms or more");
}
// One iteration, because the body makes its own three rounds. The time the library reports covers
// all of them on both sides; the counters hold the single-run figures.
BENCHMARK(BM_SearchVersusBareList)->Unit(benchmark::kMillisecond)->Iterations(1);

// The building register's search: the same list with its check column "選択" in front.
void BM_BuildingSearchVersusBareList(benchmark::State& state) {
    Window win(true);
    win.search();
    win.bare();
    double search = 1e300, bare = 1e300;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            search = std::min(search, win.search());
            bare = std::min(bare, win.bare());
        }
    state.counters["search_ms"] = search;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = search / bare;
    std::fprintf(stderr, "building mode: search %.1f ms, bare list %.1f ms, ratio %.2f\n", search, bare, search / bare);
    if (search > 1.5 * bare)
        state.SkipWithError("the search takes more than 1.5 times the bare list");
    else if (search >= 700)
        state.SkipWithError("the search takes 700 ms or more");
}
BENCHMARK(BM_BuildingSearchVersusBareList)->Unit(benchmark::kMillisecond)->Iterations(1);

// A header click on 賃料 keeping the selected row (SortCursorPos 1) over the whole
// managed and dormant file of the kind, against binding the sorted statement to a bare
// list grid in the same run.
void BM_HeaderSortKeepingTheRow(benchmark::State& state) {
    Window win;
    // A global setting that outlives this benchmark, so it is put back before the verdict.
    ConfigSetting.SortCursorPos = true;
    // Window's constructor filled in a rent range; emptying both ends lifts it, so the sort works
    // on the larger list.
    win.w->txt(QStringLiteral("txtChinryo1"))->setText(QString());
    win.w->txt(QStringLiteral("txtChinryo2"))->setText(QString());
    win.w->cob(QStringLiteral("cobClass"))->setListIndex(8);
    win.search();
    FlexGrid* g = win.w->resultGrid();
    const int rentCol = g->ColIndex(QStringLiteral("賃料"));
    const int numberCol = g->ColIndex(QStringLiteral("物件番号"));
    g->Select(g->Rows() / 2, 1);
    // The property number identifies the row, because sorting changes its index. With 10,001 grid
    // rows, the selected row is 5000.
    const QString kept = g->TextMatrix(g->Rows() / 2, numberCol);
    auto sortOnce = [&] {
        QElapsedTimer t;
        t.start();
        // Header sections count one lower than grid columns: grid column 5 is section 4. Emitting
        // the signal runs the directly connected slots before the next line.
        emit g->horizontalHeader()->sectionClicked(rentCol - 1);
        const QImage painted = g->grab().toImage();
        benchmark::DoNotOptimize(painted.width());
        return double(t.nsecsElapsed()) / 1e6;
    };
    sortOnce();  // warm
    win.bare();
    double sort = 1e300, bare = 1e300;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            sort = std::min(sort, sortOnce());
            bare = std::min(bare, win.bare());
        }
    // Checked after the warm-up and three timed sorts, so the selection must have survived four in
    // a row.
    const bool keptRow = g->TextMatrix(g->Row(), numberCol) == kept;
    state.counters["sort_ms"] = sort;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = sort / bare;
    state.counters["rows"] = double(g->Rows() - 1);
    std::fprintf(stderr, "header sort %.1f ms, bare list %.1f ms, ratio %.2f, rows %d, row kept %s\n", sort, bare,
                 sort / bare, g->Rows() - 1, keptRow ? "yes" : "no");
    ConfigSetting.SortCursorPos = false;
    if (!keptRow)
        state.SkipWithError("the selected property was not kept");
    else if (sort > 1.5 * bare)
        state.SkipWithError("the header sort takes more than 1.5 times the bare list");
    else if (sort >= 500)
        state.SkipWithError("the header sort takes 500 ms or more");
}
BENCHMARK(BM_HeaderSortKeepingTheRow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
