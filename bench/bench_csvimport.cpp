// Reading a 10,000-line, 60-column CP932 CSV property file (one quoted address with a
// comma and one written line break in every tenth line, dates to normalise in one column)
// into the import window's preview against a plain decode and split of the same bytes (CP932 decoding, lines at
// CR LF, fields at ","), in the same run. The main prints the medians and their ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "exchange/csv/CsvImportReader.h"
#include "exchange/csv/fCsvGet.h"
#include "platform/text/TextCodec.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/Allocator.h"

namespace {

constexpr int kLines = 10000;
constexpr int kColumns = 60;

QByteArray csvFile() {
    QStringList head{QStringLiteral("物件番号"), QStringLiteral("種別"), QStringLiteral("物件名"), QStringLiteral("住所1"),
                     QStringLiteral("賃料"), QStringLiteral("確認日")};
    while (head.size() < kColumns)
        head << QStringLiteral("項目%1").arg(head.size());
    QString text = head.join(u',') + QStringLiteral("\r\n");
    for (int i = 0; i < kLines; ++i) {
        QStringList f;
        f << QString::number(1000 + i) << QString::number(i % 3) << QStringLiteral("梅田ハイツ%1").arg(i % 40)
          << (i % 10 == 0 ? QStringLiteral("\"大阪府,大阪市北区\"") : QStringLiteral("大阪府大阪市北区梅田%1丁目").arg(1 + i % 5))
          << QString::number(50000 + i % 50 * 1000) << QStringLiteral("2016/6/%1").arg(1 + i % 28);
        // One note a line with a written line break in one line of ten, short texts and
        // numbers in the other columns, as an export of the list printing screen has.
        f << (i % 10 == 0 ? QStringLiteral("日当たり良好|CRLF|ペット相談") : QStringLiteral("日当たり良好"));
        while (f.size() < kColumns + (i % 10 == 0 ? 1 : 0))
            f << (f.size() % 2 ? QString::number(i * 7 % 1000 + f.size()) : QStringLiteral("値%1").arg(f.size()));
        text += f.join(u',') + QStringLiteral("\r\n");
    }
    return TextCodec::toCp932(text);
}

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    Fixture() : path(dir.filePath(QStringLiteral("list.csv"))), bytes(csvFile()) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

fCsvGet& window() {
    static fCsvGet w;
    return w;
}

qsizetype decodeAndSplit(const QByteArray& bytes) {
    const QString text = TextCodec::fromCp932(bytes);
    qsizetype n = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        n += line.split(u',').size();
    return n;
}

int readIntoPreview() {
    QFile f(fixture().path);
    window().ReadCsvFile(fixture().path);
    return window().VsCsv()->Rows() - 1;
}

void BM_ReadIntoPreview(benchmark::State& state) {
    for (auto _ : state)
        if (readIntoPreview() != kLines)
            state.SkipWithError("rows missing");
}
BENCHMARK(BM_ReadIntoPreview)->Unit(benchmark::kMillisecond);

// The reader alone (no grid).
void BM_Read(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CsvImportReader::read(fixture().bytes).rows.size());
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

void BM_DecodeAndSplit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAndSplit(fixture().bytes));
}
BENCHMARK(BM_DecodeAndSplit)->Unit(benchmark::kMillisecond);

void printFigures() {
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::vector<double> reads, splits;
    for (int i = 0; i < 11; ++i) {
        const auto a = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(readIntoPreview());
        const auto b = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(decodeAndSplit(fixture().bytes));
        const auto c = std::chrono::steady_clock::now();
        reads.push_back(ms(a, b));
        splits.push_back(ms(b, c));
    }
    std::sort(reads.begin(), reads.end());
    std::sort(splits.begin(), splits.end());
    const double r = reads[reads.size() / 2], s = splits[splits.size() / 2];
    std::printf("10,000-line 60-column CSV (%lld bytes): into the preview %.1f ms, decode and split %.1f ms, ratio %.2f\n",
                static_cast<long long>(fixture().bytes.size()), r, s, r / s);
}

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    benchmark::Shutdown();
    return 0;
}
