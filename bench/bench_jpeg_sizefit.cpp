// Saving a 1024 x 768 photograph to 100 KB, file size first: the run tries the
// qualities from 100 down until one fits, so its cost is measured against one encode
// at quality 75 of the same picture, in the same run. The counter "ratio" is the
// fitting time divided by (101 - chosen quality) encodes at 75; it should stay at or
// below 1.2 (the fitting adds no work besides the encodes themselves).
#include <QImage>
#include <benchmark/benchmark.h>

#include <chrono>

#include "image/cJpegParams.h"
#include "platform/image/JpegWriter.h"

namespace {

// A photograph-like picture: smooth gradients, edges and grain.
QImage photograph() {
    QImage img(1024, 768, QImage::Format_RGB32);
    unsigned s = 7;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            s = s * 1103515245u + 12345u;
            const int grain = static_cast<int>((s >> 16) & 15);
            const int band = ((x / 128) + (y / 96)) % 2 ? 40 : 0;
            line[x] = qRgb((x / 4 + grain + band) & 255, (y / 3 + grain) & 255, (128 + (x - y) / 8 + grain) & 255);
        }
    }
    return img;
}

double seconds(auto&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SizeFirstSave100KB(benchmark::State& state) {
    const QImage picture = photograph();
    int quality = 0;
    double fit = 0, one = 0;
    for (auto _ : state) {
        one += seconds([&] { benchmark::DoNotOptimize(JpegWriter::encode(picture, {75, 2, false})); });
        fit += seconds([&] { quality = cJpegParams::FindQualityForSize(picture, 100, 2, false); });
    }
    state.counters["quality"] = quality;
    state.counters["ratio"] = quality > 0 ? fit / ((101 - quality) * one) : 0;
}
BENCHMARK(BM_SizeFirstSave100KB)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
