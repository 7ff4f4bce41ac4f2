// Reading a 500-row east REINS file (CP932, CR LF, 101 fields a line, some quoted)
// against decoding and splitting the same bytes with the record reader alone, in the
// same run. The main prints the ratio of the two medians.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "exchange/reins/ReinsReader.h"
#include "exchange/reins/ReinsRecordReader.h"
#include "platform/text/TextCodec.h"
#include "support/ReinsFigures.h"
#include "platform/os/Allocator.h"

namespace {

// Generates the file's bytes in memory and feeds the same array to the full reader and to the bare
// decode-and-split. The two benchmarks time them separately. After they have run, main calls
// printFigures, which measures both again for the printed ratio. The field count 101 appears in
// the generator, in decodeAndSplit and in printFigures, and has to agree in all three.
constexpr int kRows = 500;

QByteArray eastFile() {
    QString text;
    for (int i = 0; i < kRows; ++i) {
        QStringList f;
        // Indexes 0 to 100 exist from here on. Fields not assigned below stay empty but still get
        // their comma, so each line has its full width.
        f.resize(101);
        // The quotes are part of the field. Row 7 gives "100000000007", twelve digits, different
        // for each row.
        f[1] = QStringLiteral("\"1000%1\"").arg(i, 8, 10, QChar(u'0'));
        f[2] = QStringLiteral("2016/03");
        // Rows 0, 7, 14 and so on, 72 of the 500, carry the other code.
        f[3] = i % 7 == 0 ? QStringLiteral("5") : QStringLiteral("1");
        f[4] = QString::number(1 + i % 2);
        f[5] = QStringLiteral("%1").arg(1 + i % 15, 2, 10, QChar(u'0'));
        f[6] = QString::number(5 + (i % 40) * 0.25);
        f[9] = QString::number(18 + i % 60);
        f[13] = QString::number(100 + i % 50);
        f[14] = QString::number(i % 30);
        f[15] = QStringLiteral("東京都新宿区西新宿");
        f[16] = QStringLiteral("\"%1丁目%2番\"").arg(1 + i % 8).arg(i % 20);
        f[17] = QStringLiteral("新宿駅徒歩%1分").arg(i % 15);
        f[18] = QString::number(i % 10);
        f[19] = QString::number(i % 20);
        f[20] = QString::number(i * 3 % 1200);
        f[23] = QStringLiteral("0%1").arg(1 + i % 9);
        f[24] = QString::number(1 + i % 4);
        // Two two-digit numbers side by side: row 5 gives 1506.
        f[34] = QStringLiteral("%1%2").arg(10 + i % 80).arg(1 + i % 12, 2, 10, QChar(u'0'));
        f[41] = QString::number(i % 5 * 1000);
        // Every tenth row has a comma inside the quotes. A splitter that ignored the quotes would
        // find 102 fields there.
        f[43] = i % 10 == 0 ? QStringLiteral("\"○○不動産,Inc.\"") : QStringLiteral("○○不動産");
        f[44] = QStringLiteral("03-1234-5678");
        f[45] = QStringLiteral("\"エアコン・バス・トイレ別\"");
        for (int p : {48, 49, 51, 56, 61})
            f[p] = QString::number(1 + i % 3);
        f[50] = QStringLiteral("0000");
        f[57] = QString::number(3 + i % 20);
        f[59] = QString::number(1 + i % 3);
        f[60] = QString::number(20 + i % 30);
        f[62] = QStringLiteral("6");
        f[63] = QStringLiteral("1");
        f[64] = QStringLiteral("8");
        f[65] = QStringLiteral("2");
        // Three groups of three fields, starting at 67, 71 and 75. Fields 70 and 74 between them
        // stay empty.
        for (int g : {67, 71, 75}) {
            f[g] = QString::number(1 + (i + g) % 4);
            f[g + 1] = QStringLiteral("6");
            f[g + 2] = QStringLiteral("1");
        }
        f[82] = QString::number(1 + i % 7);
        f[92] = QStringLiteral("ペット相談・楽器不可・二人入居可");
        f[97] = QString::number(10000 + i % 5 * 1000);
        text += f.join(u',') + QStringLiteral("\r\n");
    }
    // The text is encoded here so that both sides have to decode CP932 as they would from a disk
    // file.
    return TextCodec::toCp932(text);
}

const QByteArray& file() {
    // Built on the first call and kept, so all callers read identical bytes.
    static const QByteArray bytes = eastFile();
    return bytes;
}

qsizetype decodeAndSplit(const QByteArray& bytes) { return ReinsFigures::decodeAndSplit(bytes, 101); }

void BM_ReadEastFile(benchmark::State& state) {
    for (auto _ : state) {
        const ReinsReadResult r = ReinsFigures::readBytes(&ReinsReader::ReadEastFile, file(), {});
        // A reader that dropped rows would look fast, so a wrong count is reported as an error.
        if (r.count != kRows)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_ReadEastFile)->Unit(benchmark::kMillisecond);

void BM_DecodeAndSplit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAndSplit(file()));
}
BENCHMARK(BM_DecodeAndSplit)->Unit(benchmark::kMillisecond);

void printFigures() {
    ReinsFigures::print("500-row east file", file(), 101, [] { return ReinsFigures::readBytes(&ReinsReader::ReadEastFile, file(), {}).count; });
}

} // namespace

int main(int argc, char** argv) {
    // Set before any measuring, so the same allocator behaviour applies to both sides.
    Allocator::returnSmallBlocksAtOnce();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs after the registered benchmarks, whichever of them the command line selected.
    printFigures();
    benchmark::Shutdown();
    return 0;
}
