// The sheet editor's canvas: a repaint with 50 placed pictures (each decoded once into
// its own picture) against drawing the same pictures straight onto a bare QImage, and
// 200 drag steps of one picture with a repaint after each. The ratio and the drag time
// are printed at the end.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "shell/startup/KtMain.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/os/AppEnv.h"
#include "sheet/edit/dDrawEdit.h"
#include "ui/Twips.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kObjects = 50;

// Declaring dir first means it is destroyed last, so the folder with the JPEG files outlives the
// other members. The constructor fills two parallel sets from the same files: items in the
// editor's shared draw objects, and ready images in straight.
struct Fixture {
    QTemporaryDir dir;
    std::vector<std::pair<QRect, QImage>> straight;   // the same pictures, drawn directly
    Fixture() {
        AppEnv::setAppFolder(dir.path());
        KtMain::InitImageStore();
        TwipsPerPixel = 15;
        QDir().mkpath(dir.path() + QStringLiteral("/Jpeg"));
        dDrawEdit& e = dDrawEdit::instance();
        e.setEditMode(0);
        cDrawObject& objects = e.drawObjects();
        for (int i = 0; i < kObjects; ++i) {
            const QString file = dir.path() + QStringLiteral("/Jpeg/p%1.jpg").arg(i);
            QImage source(320, 240, QImage::Format_RGB32);
            // The largest hue is 49 * 7 = 343, below 360, so the modulo never wraps here and each
            // picture gets its own colour.
            source.fill(QColor::fromHsv((i * 7) % 360, 200, 200));
            source.save(file, "JPG");
            const QString key = QString::number(i + 1);
            const cDrawObject::Item_t item = objects.Add(key, QStringLiteral("写真%1").arg(i + 1));
            item->setKey(key);
            item->setName(QStringLiteral("写真%1").arg(i + 1));
            item->setObjectType(0);
            item->setOrder(i + 1);
            item->setPath(file);
            // Source sizes are in twips: at 15 twips per pixel, 320 pixels become 4800.
            item->setsrcWidth(320 * 15);
            item->setsrcHeight(240 * 15);
            // Ten pictures to a row, using integer division for the row. Picture 23 is in column
            // 3, row 2, so it lies at 2700, 3000 twips, which is pixel 180, 200. Columns are 60
            // pixels apart but pictures are 200 wide, so neighbours overlap heavily and the
            // drawing order shows.
            item->setdstLeft(static_cast<float>((i % 10) * 900));
            item->setdstTop(static_cast<float>((i / 10) * 1500));
            item->setdstWidth(3000);
            item->setdstHeight(2250);
            e.CreatePicturehDC(*item);
            // The reference image is read back from the saved JPEG, so both sides start from the
            // same compressed picture, and decoding stays out of direct().
            QImage cached(320, 240, QImage::Format_RGB32);
            cached.fill(Qt::white);
            QPainter p(&cached);
            p.drawImage(cached.rect(), QImage(file));
            // The painter has to let go of the image before it is copied into the list.
            p.end();
            // This is the item's rectangle in pixels: 3000 by 2250 twips divided by 15 gives 200
            // by 150. Change both places together, or the two sides no longer draw the same
            // layout.
            straight.push_back({QRect((i % 10) * 60, (i / 10) * 100, 200, 150), cached});
        }
    }
    // A new image is allocated on each call, as in direct(), so that cost is on both sides of the
    // ratio.
    QImage repaint() const {
        dDrawEdit& e = dDrawEdit::instance();
        QImage image(e.canvas()->size(), QImage::Format_RGB32);
        QPainter p(&image);
        e.paintCanvas(p, image.rect());
        return image;
    }
    QImage direct() const {
        QImage image(dDrawEdit::instance().canvas()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawn from last to first, so picture 0 ends up on top. Each draw also scales 320x240
        // down to 200x150 with smoothing.
        for (auto it = straight.rbegin(); it != straight.rend(); ++it)
            p.drawImage(it->first, it->second);
        return image;
    }
};

Fixture& fixture() {
    // Built on the first call rather than at program start, and only once, so the 50 items are not
    // added to the shared editor a second time.
    static Fixture f;
    return f;
}

void BM_EditorRepaint50(benchmark::State& state) {
    for (auto _ : state) {
        QImage image = fixture().repaint();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DirectDraw50(benchmark::State& state) {
    for (auto _ : state) {
        QImage image = fixture().direct();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_EditorRepaint50)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_DirectDraw50)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char** argv) {
    // Measured after the benchmarks, while the application still stands.
    return BenchSupport::runWithApplication(argc, argv, [] {
        Fixture& f = fixture();
        const double editor = BenchSupport::millisecondsEach([&] { f.repaint(); }, 50);
        const double straight = BenchSupport::millisecondsEach([&] { f.direct(); }, 50);
        // 200 drag steps of the front picture, each followed by a repaint.
        dDrawEdit& e = dDrawEdit::instance();
        e.canvasPress(Qt::LeftButton, {}, 100, 100);
        // The point 100, 100 lies inside picture 0, whose top left corner is at 0, 0.
        e.canvasPress(Qt::LeftButton, {}, 100, 100);
        // Each step paints what the canvas asks for (the outline's old and new places).
        QImage screen = f.repaint();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) {
            // The last step, i = 199, reaches 3085, 1095. The release below uses the same point,
            // so it adds no further movement.
            e.canvasMove(Qt::LeftButton, 100.0f + i * 15, 100.0f + i * 5);
            QPainter p(&screen);
            e.paintCanvas(p, e.dirtyRect());
        }
        e.canvasRelease(Qt::LeftButton, 100.0f + 199 * 15, 100.0f + 199 * 5);
        const double drag = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("repaint of %d pictures %.3f ms, straight %.3f ms, ratio %.2f (limit 2); 200 drag steps %.1f ms "
                    "(limit 1000)\n",
                    kObjects, editor, straight, editor / straight, drag);
        // This has to stay after the last use of e and f.repaint(), which work on the editor
        // instance.
        delete dDrawEdit::loaded();
    });
}
