// The image dialog opening a 4000 x 3000 JPEG as a free file up to the first paint of
// its workspace (start-up with the settings pass, reading, the 24-bit picture, the
// fitted drawing), against decoding the same file with QImageReader alone, in the
// same run. The opening may take at most twice the bare decoding, and under 400 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

#include "core/config/SettingsPaths.h"
#include "core/startup/KtMain.h"
#include "image/viewer/dImageViewEx.h"
#include "platform/os/AppEnv.h"
#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

void BM_OpenToFirstPaint(benchmark::State& state) {
    QTemporaryDir dir;
    ldb::Database db;
    BenchSupport::openUserFolder(dir.path(), db);
    KtMain::InitImageStore();
    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            line[x] = qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255);
    }
    const QString file = dir.path() + QStringLiteral("/big.jpg");
    big.save(file, "JPG", 85);

    dImageViewEx& d = dImageViewEx::instance();
    d.SystemDataFile = SettingsPaths::sysDatFile();
    QElapsedTimer timer;
    qint64 painted = std::numeric_limits<qint64>::max();
    dImageViewEx::setShownHook([&](dImageViewEx& v) {
        v.findChild<QWidget*>(QStringLiteral("ImageKit1"))->repaint();
        painted = std::min(painted, timer.nsecsElapsed());
    });
    bool shown = false;
    double openMs = 0, bareMs = 0;
    for (auto _ : state) {
        const auto best = BenchSupport::bestOfInterleavedNs(
            3,
            [&] {
                timer.start();
                d.ExtendViewDlg(nullptr, file, true);
                shown = !d.SourceFile.isEmpty();
            },
            [&] {
                QImageReader reader(file);
                QImage img = reader.read();
                benchmark::DoNotOptimize(img);
            });
        // The opening's figure is its best time to the first paint, not to the close.
        openMs = painted / 1e6;
        bareMs = best.second / 1e6;
    }
    dImageViewEx::setShownHook({});
    if (!shown)
        state.SkipWithError("the picture was not shown");
    state.counters["open_ms"] = openMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = openMs / bareMs;
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
