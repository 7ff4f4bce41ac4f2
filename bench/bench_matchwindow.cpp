// The matching window's run on 50,000 properties: one wish (kind 0 and a rent band)
// that finds about 5,000 properties through the base query "mch0" fills the matched
// list of a hidden window (no painting), against reading the same rows raw (every
// column of the same query text as text, through the database layer) in the same run.
//
//   Fill  RunMatching of the window: the sent list, the wish's query, the rows into
//         VsMatch with the listed-number check;
//   Raw   the same query opened and every field of every row read as text.
//
// Counters: rows, fill_ms and raw_ms (best of the repetitions) and ratio = fill / raw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/MatchWindowBench.h"
#include "support/MatchingData.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kProperties = 50000;
constexpr int kWanted = 5000;

struct Folder {
    QTemporaryDir dir;
    cCustMatch wish;
    Folder() {
        MatchWindowBench::openFolder(dir.path());
        const std::vector<MatchProperty> rows = MatchingData::generateProperties(kProperties, 20160614u);
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        MatchingData::insertProperties(db, rows);
        db.close();
        wish = MatchWindowBench::wishForRentBand(rows, kWanted);
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_FillMatchedList(benchmark::State& state) {
    Folder& f = folder();
    MatchWindowBench::reportMessages();
    QString sql;
    mMatchingHelper::BuildMatchingQuery(f.wish, sql, false, false);

    auto* w = MatchWindowBench::openWindow(f.wish);

    double bestFill = 1e9, bestRaw = 1e9;
    long rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w->RunMatching();
        bestFill = std::min(bestFill, double(t.nsecsElapsed()) / 1e6);
        bestRaw = std::min(bestRaw, MatchWindowBench::rawRead(sql, rows));
    }
    state.counters["rows"] = double(w->matchList()->Rows() - 1);
    state.counters["raw_rows"] = double(rows);
    state.counters["fill_ms"] = bestFill;
    state.counters["raw_ms"] = bestRaw;
    state.counters["ratio"] = bestFill / bestRaw;
    std::printf("rows %d (raw %ld): fill %.1f ms, raw %.1f ms, ratio %.2f\n", w->matchList()->Rows() - 1, rows,
                bestFill, bestRaw, bestFill / bestRaw);
    delete w;
    MsgBox::setHandler({});
}

BENCHMARK(BM_FillMatchedList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
