// The image strip's idle tick of the property register (eleven boxes, nine with a
// file, nothing changed) against looking up the same eleven files twice with QFileInfo
// (existence and update time), best of many runs each, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

#include "core/config/cImageObject.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/os/AppEnv.h"
#include "property/register/fEstMastEx.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

// Checks that a timer tick of the register window's image strip is cheap when nothing has changed.
// It opens one property, puts pictures behind nine of the eleven boxes and lets a first tick draw
// them. After that it takes the best of 200 ticks and the best of 200 rounds of plain file
// look-ups. The run fails if an idle tick decodes a picture or takes more than twice the look-ups.
void BM_IdleStripTick(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    const qint32 no = 1;
    auto* w = new fEstMastEx;
    // A negative result means the property did not open, so there is nothing to measure.
    if (w->ShowSingle(no, false, nullptr) < 0) {
        state.SkipWithError("the property did not open");
        return;
    }
    w->ctl<VbCheckBox>(QStringLiteral("chkButtonImage"))->setValue(1);
    cImageObject& images = ImageObject();
    images.setSymbolIndex(-1);
    QStringList files;
    for (int box = 0; box <= 10; ++box) {
        // The box number is not the slot number: path and flags are both looked up by the slot
        // that StripSlot returns.
        const int slot = w->StripSlot(box);
        const std::vector<bool> up = w->GetKoukaiFlagsOld();
        const std::vector<qint32> member = w->GetGazouKoukaiFlagsOld();
        const QString path = AppEnv::nativePath(
            images.SlotFilePath(no, slot, 0, publishFlag(up[size_t(slot)]), member[size_t(slot)]));
        files << path;
        // Boxes 3 and 10 get no file, but their paths are already in the list, so the look-ups
        // cover missing files as well.
        if (box == 3 || box == 10)
            continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "JPG");
    }
    w->tmrInterval_Timer(); // draws every box once
    // Taken after the drawing tick, so any later rise comes from the measured ticks.
    const qint64 decoded = w->StripDecodes;
    double tick = 1e300, lookups = 1e300;
    for (auto _ : state) {
        // Each tick is timed alone and the lowest time kept, so a tick that was interrupted does
        // not count.
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            w->tmrInterval_Timer();
            tick = std::min(tick, double(t.nsecsElapsed()) / 1e3);
        }
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            qint64 sum = 0;
            for (const QString& f : files) {
                const QFileInfo a(f);
                sum += a.exists() ? 1 : 0;
                // QFileInfo caches what it has read, so a second object is needed to make the
                // update time a look-up of its own.
                const QFileInfo b(f);
                sum += b.lastModified().toSecsSinceEpoch() & 1;
            }
            benchmark::DoNotOptimize(sum);
            lookups = std::min(lookups, double(t.nsecsElapsed()) / 1e3);
        }
    }
    state.counters["tick_us"] = tick;
    state.counters["lookups_us"] = lookups;
    state.counters["ratio"] = tick / lookups;
    std::fprintf(stderr, "idle tick %.1f us, 2 x 11 QFileInfo look-ups %.1f us, ratio %.2f, decoded while idle %lld\n",
                 tick, lookups, tick / lookups, static_cast<long long>(w->StripDecodes - decoded));
    // Decoding is tested first and is reported even when the tick is also too slow.
    if (w->StripDecodes != decoded)
        state.SkipWithError("an idle tick decoded a picture");
    else if (tick > 2 * lookups)
        state.SkipWithError("an idle tick takes more than twice the eleven files' look-ups");
    w->close();
    delete w;
    // Handles the events still pending after the window is gone.
    QApplication::processEvents();
}
BENCHMARK(BM_IdleStripTick)->Unit(benchmark::kMicrosecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
