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
#include "support/NewReinsFile.h"
#include "support/ReinsFigures.h"
#include "platform/os/Allocator.h"

namespace {

using NewReinsFile::kFields;
using NewReinsFile::kRows;
using NewReinsFile::newReinsFile;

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
        const ReinsReadResult r = ReinsFigures::readBytes(&ReinsReader::ReadNewReinsFile, file(), options());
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
    ReinsFigures::print("500-row new REINS file", file(), kFields, [] { return ReinsFigures::readBytes(&ReinsReader::ReadNewReinsFile, file(), options()).count; });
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
        const ReinsReadResult r = ReinsFigures::readBytes(&ReinsReader::ReadNewReinsFile, bytes, options());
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
    Allocator::returnSmallBlocksAtOnce();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    printPeakMemory();
    benchmark::Shutdown();
    return 0;
}
