/*
 * Times CP932 encoding of full-width, half-width and ASCII text, repeated ten times to lengthen
 * it.
 */
#include <benchmark/benchmark.h>

#include "platform/text/TextCodec.h"

static void BM_Cp932Encode(benchmark::State& state) {
    const QString text = QStringLiteral("東京都港区六本木１－２－３ ｱﾊﾟｰﾄ 101号室").repeated(10);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextCodec::toCp932(text));
}
BENCHMARK(BM_Cp932Encode);

BENCHMARK_MAIN();
