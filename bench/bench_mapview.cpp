// Painting the drawn map view with 1,000 local-information marks (icon and label
// each), as the map window shows them, at a window-sized view.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "platform/map/MapView.h"
#include "support/WidgetBenchMain.h"

namespace {

void BM_PaintLocalInfoMarks(benchmark::State& state) {
    MapView view;
    view.resize(1000, 700);
    view.setDpi(96);
    view.openMap();
    view.moveTo({128448450, 503161650, QString()});  // 35.68°N 139.77°E
    const QString sheet = view.createSheet();
    const QString style = view.sheetStyle(sheet);
    view.style(style)->iconId = view.registerIcon(MapView::iconFolder() + QStringLiteral("Map_Google2.ico"));
    const int marks = int(state.range(0));
    view.setDrawingEnabled(false);
    for (int i = 0; i < marks; ++i)
        view.addPoint(sheet, view.positionAt(20 + (i * 37) % 960, 20 + (i * 53) % 660),
                      QStringLiteral("周辺情報 %1").arg(i));
    view.setDrawingEnabled(true);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&target);  // runs the view's paint event
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["marks"] = marks;
}
BENCHMARK(BM_PaintLocalInfoMarks)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
