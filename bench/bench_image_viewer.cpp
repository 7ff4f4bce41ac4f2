// The image dialog opening a 4000 x 3000 JPEG as a free file up to the first paint of
// its workspace (start-up with the settings pass, reading, the 24-bit picture, the
// fitted drawing), against decoding the same file with QImageReader alone, in the
// same run. The opening may take at most twice the bare decoding, and under 400 ms.
// The save panel's size estimate of a 1600 x 1200 picture (the encoding in memory,
// the size figures, the work file and the preview) against one in-memory encoding of
// the same picture: at most 1.5 times. A 45-degree rotation of 4096 x 3072 onto a grown
// picture with a background at most 3 times a plain QImage::transformed of it, and the
// 12-pass text watermark on 2048 x 1536 under 600 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

#include "core/config/SettingsPaths.h"
#include "shell/startup/KtMain.h"
#include "image/cJpegParams.h"
#include "image/viewer/dImageViewEx.h"
#include "platform/image/JpegWriter.h"
#include "platform/image/PictureEdit.h"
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

void BM_SizeEstimate(benchmark::State& state) {
    QTemporaryDir dir;
    ldb::Database db;
    BenchSupport::openUserFolder(dir.path(), db);
    KtMain::InitImageStore();
    QImage photo(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 7) & 255, (y * 5) & 255, ((x * y) >> 6) & 255);
    }
    const QString file = dir.path() + QStringLiteral("/photo.jpg");
    photo.save(file, "JPG", 85);

    dImageViewEx& d = dImageViewEx::instance();
    d.SystemDataFile = SettingsPaths::sysDatFile();
    double estimateMs = 0, encodeMs = 0;
    bool estimated = false;
    dImageViewEx::setShownHook([&](dImageViewEx& v) {
        // Quality first: one encoding per estimate (size first searches on purpose).
        v.Settings.JpegParamSets[QStringLiteral("MASTER")].setSavePriority(0);
        v.ToolbarCommand(QStringLiteral("ID_Save_Option"));
        const cJpegParams& set = v.JpegParamsFor(-1);
        JpegWriter::Options options;
        options.quality = set.JpegQuantum();
        options.subsampling = set.JpegSubsamp();
        options.progressive = set.JpegProgressive() != 0;
        const QImage shown = v.picture();
        const auto best = BenchSupport::bestOfInterleavedNs(
            5, [&] { v.ShowSizeEstimate(-1); },
            [&] {
                QByteArray bytes = JpegWriter::encode(shown, options);
                benchmark::DoNotOptimize(bytes);
            });
        estimated = !v.lastEncoding().isEmpty();
        estimateMs = best.first / 1e6;
        encodeMs = best.second / 1e6;
    });
    for (auto _ : state)
        d.ExtendViewDlg(nullptr, file, true);
    dImageViewEx::setShownHook({});
    if (!estimated)
        state.SkipWithError("no estimate was made");
    state.counters["estimate_ms"] = estimateMs;
    state.counters["encode_ms"] = encodeMs;
    state.counters["ratio"] = estimateMs / encodeMs;
}
BENCHMARK(BM_SizeEstimate)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AnyRotation(benchmark::State& state) {
    QImage big(4096, 3072, QImage::Format_RGB888);
    for (int y = 0; y < big.height(); ++y) {
        uchar* line = big.scanLine(y);
        for (int x = 0; x < big.width() * 3; ++x)
            line[x] = uchar((x * 7 + y * 3) & 255);
    }
    double rotateMs = 0, plainMs = 0;
    QSize grown;
    for (auto _ : state) {
        const auto best = BenchSupport::bestOfInterleavedNs(
            3,
            [&] {
                const QImage turned = PictureEdit::rotate(big, 4500, QColor(Qt::white), false);
                grown = turned.size();
            },
            [&] {
                QImage plain = big.transformed(QTransform().rotate(-45), Qt::SmoothTransformation);
                benchmark::DoNotOptimize(plain);
            });
        rotateMs = best.first / 1e6;
        plainMs = best.second / 1e6;
    }
    if (grown.width() < 5068)
        state.SkipWithError("the turned picture did not grow");
    state.counters["rotate_ms"] = rotateMs;
    state.counters["transformed_ms"] = plainMs;
    state.counters["ratio"] = rotateMs / plainMs;
}
BENCHMARK(BM_AnyRotation)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Watermark(benchmark::State& state) {
    QImage photo(2048, 1536, QImage::Format_RGB888);
    photo.fill(QColor(90, 120, 150));
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(48);
    double ms = 0;
    bool ok = false;
    for (auto _ : state) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QImage copy = photo.copy();
            QElapsedTimer t;
            t.start();
            ok = PictureEdit::textWatermark(copy, copy.rect(), QStringLiteral("サンプル物件 ©2026"), font, 12);
            best = std::min(best, t.nsecsElapsed());
        }
        ms = best / 1e6;
    }
    if (!ok)
        state.SkipWithError("the watermark failed");
    state.counters["watermark_ms"] = ms;
}
BENCHMARK(BM_Watermark)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
