// Refresh of a 200-item check list and of a 100-line x 30-station zone grid, each
// against writing the same names and pictures straight into a free grid's cells.
// Each Refresh must stay within 3x its direct write, measured in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/cVFCheckPluralZone.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kItems = 200;
constexpr int kLines = 100, kStations = 30;

// The fastest of a few runs, in microseconds.
template <typename F>
double best(F&& f, int runs = 5) {
    // Larger than any real time, so the first run replaces it.
    double out = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // Nanoseconds divided by 1,000 give microseconds. The minimum is kept because
        // interruptions can only lengthen a run.
        out = qMin(out, t.nsecsElapsed() / 1000.0);
    }
    return out;
}

// The check list's own layout: per item a picture, a state and a name column.
void directChecklist(FlexGrid& g, const QPixmap& on, const QPixmap& off) {
    // Redrawing stays off until all cells are written, so the grid need not repaint for each one.
    g.setRedraw(0);
    // Shrinking to one row and one column first drops the cells of the previous run, so each
    // repetition fills the grid afresh. It then grows to 21 rows and 31 columns: 20 rows of ten
    // items, three columns an item, and one leading row and column.
    g.setRows(1);
    g.setCols(1);
    g.setRows(kItems / 10 + 1);
    g.setCols(3 * 10 + 1);
    for (int i = 0; i < kItems; ++i) {
        // Ten items share a row. Item index 13 lands in row 2 with its picture in column 10, its
        // state in column 11 and its name in column 12.
        const int r = i / 10 + 1, c = 3 * (i % 10) + 1;
        g.setCellPicture(r, c, i % 3 ? off : on, 4);
        g.setCellData(r, c + 1, QString::number(i + 1));
        g.setCellChecked(r, c + 1, i % 3 ? FlexGrid::Unchecked : FlexGrid::Checked);
        g.setTextMatrix(r, c + 2, QStringLiteral("特色%1").arg(i + 1));
    }
    // Only the name columns 3, 6 and so on up to 30 are sized to their text.
    for (int p = 0; p < 10; ++p)
        g.AutoSize(3 * p + 3);
    g.setRedraw(1);
}

// Writes each line's name on a row of its own, with its stations three to a row beneath it in
// columns 3 to 5.
void directZone(FlexGrid& g) {
    g.setRedraw(0);
    g.setRows(1);
    g.setCols(6);
    // One name row and 30 / 3 = 10 station rows make 11 rows a line, so 100 lines and the leading
    // row need 1,101. The division is exact only while kStations is a multiple of 3.
    const int rowsPerLine = 1 + kStations / 3;
    g.setRows(kLines * rowsPerLine + 1);
    int r = 1;
    for (int l = 0; l < kLines; ++l) {
        g.setTextMatrix(r, 1, QStringLiteral(" 路線%1").arg(l + 1));
        g.setCellChecked(r, 1, FlexGrid::TSUnchecked);
        ++r;
        for (int s = 0; s < kStations; ++s) {
            if (s > 0 && s % 3 == 0)
                ++r;
            g.setTextMatrix(r, 3 + s % 3, QStringLiteral(" 駅%1").arg(s + 1));
            g.setCellChecked(r, 3 + s % 3, FlexGrid::TSUnchecked);
        }
        ++r;
    }
    g.AutoSize(3, 5);
    g.setRedraw(1);
}

void BM_ChecklistRefreshVersusDirect(benchmark::State& state) {
    FlexGrid direct(QStringLiteral("direct")), bound(QStringLiteral("bound"));
    cVFCheckGrid list;
    list.setSourceVSFlexGridL(&bound);
    // Items count from 1 here, so i % 3 == 1 checks the same ones as index % 3 == 0 in
    // directChecklist: items 1, 4, 7 and onwards.
    for (int i = 1; i <= kItems; ++i)
        list.CheckItems()->Add(QString::number(i), QStringLiteral("特色%1").arg(i))->setValue(i % 3 == 1);
    list.setColumnCount(10);
    // The pictures are made once outside the timing, so the direct side pays only for placing
    // them.
    const QPixmap on = cVFCheckGrid::checkPicture(true, true), off = cVFCheckGrid::checkPicture(false, true);
    double a = 0, b = 0;
    for (auto _ : state) {
        a = best([&] { directChecklist(direct, on, off); });
        b = best([&] { list.Refresh(); });
    }
    state.counters["direct_us"] = a;
    state.counters["refresh_us"] = b;
    state.counters["ratio"] = b / a;
    std::fprintf(stderr, "check list: direct %.0f us, Refresh %.0f us, ratio %.2f\n", a, b, b / a);
    if (b > 3 * a)
        state.SkipWithError("check-list Refresh takes more than 3 times the direct write");
}
BENCHMARK(BM_ChecklistRefreshVersusDirect)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ZoneRefreshVersusDirect(benchmark::State& state) {
    FlexGrid direct(QStringLiteral("direct")), bound(QStringLiteral("bound"));
    cVFCheckPluralZone zone;
    zone.setSourceVSFlexGridL(&bound);
    for (int l = 1; l <= kLines; ++l) {
        auto line = zone.items()->Add(QString::number(l), QStringLiteral("路線%1").arg(l));
        line->setNumber(l);
        // Station keys 1 to 30 repeat under every line, as each line has its own SubItems
        // collection.
        for (int s = 1; s <= kStations; ++s)
            line->SubItems().Add(QString::number(s), QStringLiteral("駅%1").arg(s))->setNumber(s);
    }
    double a = 0, b = 0;
    for (auto _ : state) {
        a = best([&] { directZone(direct); });
        b = best([&] { zone.Refresh(false); });
    }
    state.counters["direct_us"] = a;
    state.counters["refresh_us"] = b;
    state.counters["ratio"] = b / a;
    std::fprintf(stderr, "zone grid: direct %.0f us, Refresh %.0f us, ratio %.2f\n", a, b, b / a);
    if (b > 3 * a)
        state.SkipWithError("zone Refresh takes more than 3 times the direct write");
}
BENCHMARK(BM_ZoneRefreshVersusDirect)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
