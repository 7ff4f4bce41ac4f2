// Reading a 500-row new REINS file (CP932, CR LF, a header and 193 fields a line, some
// quoted) against decoding and splitting the same bytes with the record reader alone,
// in the same run; then the peak memory of reading a 32,767-row file, measured in a
// child process of its own. The main prints the ratio of the two medians and the peak.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "exchange/reins/ReinsReader.h"
#include "exchange/reins/ReinsRecordReader.h"
#include "platform/text/TextCodec.h"
#include "support/ReinsFigures.h"

namespace {

constexpr int kRows = 500;
constexpr int kFields = 193;

QByteArray newReinsFile(int rows) {
    QStringList head;
    for (int i = 0; i < kFields; ++i)
        head << QStringLiteral("項目%1").arg(i);
    QString text = head.join(u',') + QStringLiteral("\r\n");
    for (int i = 0; i < rows; ++i) {
        QStringList f;
        f.resize(kFields);
        f[0] = QStringLiteral("1000%1").arg(i, 8, 10, QChar(u'0'));
        f[2] = QString::number(1 + i % 5);
        f[3] = QString::number(1 + i % 4);
        f[4] = i % 10 == 0 ? QStringLiteral("\"○○不動産,本店\"") : QStringLiteral("\"○○不動産\"");
        f[5] = QStringLiteral("03-1234-5678");
        f[6] = QStringLiteral("山田");
        f[7] = QStringLiteral("090-1111-2222");
        f[8] = QStringLiteral("info@example.jp");
        f[14] = QStringLiteral("東京都");
        f[15] = QStringLiteral("新宿区");
        f[16] = QStringLiteral("西新宿%1丁目").arg(1 + i % 8);
        f[17] = QStringLiteral("%1-%2").arg(1 + i % 20).arg(1 + i % 9);
        f[18] = QStringLiteral("\"ハイツ新宿%1\"").arg(i % 50);
        f[19] = QString::number(101 + i % 400);
        f[22] = QStringLiteral("JR山手線");
        f[23] = QStringLiteral("新宿");
        f[24] = QString::number(1 + i % 15);
        f[26] = i % 3 == 0 ? QStringLiteral("5") : QString();
        for (int p : {35, 37, 39, 40, 101, 104, 163, 178})
            f[p] = QString::number(1 + i % 3);
        f[38] = QStringLiteral("2016%1").arg(1 + i % 12, 2, 10, QChar(u'0'));
        f[48] = QString::number(50000 + i % 100 * 1000);
        f[50] = QString::number(8000 + i % 300);
        f[57] = QString::number(1 + i % 3);
        f[59] = QStringLiteral("1.0");
        f[60] = QString::number(10 + i % 10);
        f[61] = QString::number(1 + i % 2);
        f[73] = i % 4 == 0 ? QString() : QString::number(18.5 + i % 60);
        f[74] = QString::number(20 + i % 60);
        f[92] = i % 5 == 0 ? QStringLiteral("0") : QString::number(3000 + i % 5 * 1000);
        f[95] = QStringLiteral("5000");
        f[102] = i % 2 == 0 ? QStringLiteral("54000") : QString();
        f[103] = QStringLiteral("1");
        f[106] = QStringLiteral("15000");
        f[130] = QString::number(1 + i % 9);
        f[131] = QString::number(1 + i % 4);
        for (int g = 0; g < 3; ++g) {
            f[134 + 4 * g] = QString::number(1 + g);
            f[135 + 4 * g] = QString::number(1 + (i + g) % 9);
            f[136 + 4 * g] = QStringLiteral("6");
            f[137 + 4 * g] = QStringLiteral("1");
        }
        f[164] = QString::number(10000 + i % 5 * 1000);
        f[170] = QString::number(1 + i % 9);
        f[173] = QString::number(2 + i % 20);
        f[175] = QString::number(1 + i % 10);
        f[176] = QStringLiteral("%1%2").arg(1970 + i % 50).arg(1 + i % 12, 2, 10, QChar(u'0'));
        f[189] = QStringLiteral("\"ペット相談・楽器不可・二人入居可\"");
        f[190] = QStringLiteral("駅まで平坦");
        f[192] = QString::number(10 + i % 90);
        text += f.join(u',') + QStringLiteral("\r\n");
    }
    return TextCodec::toCp932(text);
}

const QByteArray& file() {
    static const QByteArray bytes = newReinsFile(kRows);
    return bytes;
}

ReinsReadOptions options() {
    ReinsReadOptions o;
    o.reinsArea = 5;
    o.opAddress = 1;
    return o;
}

qsizetype decodeAndSplit(const QByteArray& bytes) { return ReinsFigures::decodeAndSplit(bytes, kFields); }

void BM_ReadNewReinsFile(benchmark::State& state) {
    for (auto _ : state) {
        const ReinsReadResult r = ReinsReader::ReadNewReinsFile(file(), options());
        if (r.count != kRows)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_ReadNewReinsFile)->Unit(benchmark::kMillisecond);

void BM_DecodeAndSplit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAndSplit(file()));
}
BENCHMARK(BM_DecodeAndSplit)->Unit(benchmark::kMillisecond);

void printFigures() {
    ReinsFigures::print("500-row new REINS file", file(), kFields, [] { return ReinsReader::ReadNewReinsFile(file(), options()).count; });
}

// The largest file the reader takes, read in a child process: its peak resident memory,
// and the resident memory it started with (the program and the file's bytes).
void printPeakMemory() {
    const QByteArray bytes = newReinsFile(32767);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const ReinsReadResult r = ReinsReader::ReadNewReinsFile(bytes, options());
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        std::printf("32,767-row new REINS file (%lld bytes): %d rows, peak %.1f MB (child start %.1f MB)\n",
                    static_cast<long long>(bytes.size()), r.count, double(after.ru_maxrss) / 1024.0,
                    double(before.ru_maxrss) / 1024.0);
        std::fflush(stdout);
        _exit(r.count == 32767 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    printPeakMemory();
    benchmark::Shutdown();
    return 0;
}
