// The page encoders on a 10 KB page text (Japanese text with markup signs, CR LF
// lines): HtmlEscape::HtmlText against a plain loop that copies the same characters
// one by one, and PageEncoder::encode against ICU's bare CP932 conversion of the text.
// BM_Ratios times each pair in one run and fails when HtmlText takes more than 3 times
// its loop or PageEncoder more than 2 times the bare conversion.
#include <QElapsedTimer>
#include <QString>
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include "platform/text/IcuConverter.h"
#include "platform/text/HtmlEscape.h"
#include "web/PageEncoder.h"

namespace {

// About 10 KB of a list page's text: property rows with an occasional sign to escape.
const QString& pageText() {
    static const QString text = [] {
        QString t;
        int i = 0;
        while (t.size() * 2 < 10 * 1024) {
            ++i;
            t += QStringLiteral("<td>メゾン・ド・六本木%1号棟 2LDK 賃料85,000円 駅徒歩%2分 築浅・ペット可 A&B商事 \"管理\"</td>\r\n")
                     .arg(i)
                     .arg(i % 15);
        }
        return t;
    }();
    return text;
}

QString copyLoop(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(c);
    return out;
}

QByteArray bareIcu(const QString& text) {
    thread_local IcuConverter::Ptr conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        return IcuConverter::Ptr(ucnv_open("windows-31j", &status));
    }();
    QByteArray out(text.size() * 2 + 16, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(conv.get(), out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(text.utf16()),
                                      int32_t(text.size()), &status);
    out.resize(U_SUCCESS(status) ? n : 0);
    return out;
}

void BM_HtmlText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(HtmlEscape::HtmlText(pageText()));
}
BENCHMARK(BM_HtmlText)->Unit(benchmark::kMicrosecond);

void BM_CopyLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(copyLoop(pageText()));
}
BENCHMARK(BM_CopyLoop)->Unit(benchmark::kMicrosecond);

void BM_PageEncoder(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PageEncoder::encode(pageText()));
}
BENCHMARK(BM_PageEncoder)->Unit(benchmark::kMicrosecond);

void BM_BareIcu(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bareIcu(pageText()));
}
BENCHMARK(BM_BareIcu)->Unit(benchmark::kMicrosecond);

template <typename A, typename B>
double ratioOf(A&& a, B&& b, int rounds, double* aUs, double* bUs) {
    qint64 aNs = 0, bNs = 0;
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        t.start();
        benchmark::DoNotOptimize(a());
        aNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(b());
        bNs += t.nsecsElapsed();
    }
    *aUs = double(aNs) / rounds / 1000.0;
    *bUs = double(bNs) / rounds / 1000.0;
    return double(aNs) / double(bNs);
}

void BM_Ratios(benchmark::State& state) {
    const QString& text = pageText();
    if (PageEncoder::encode(text) != bareIcu(text)) {
        state.SkipWithError("the page encoder gives other bytes than the bare conversion");
        return;
    }
    constexpr int kRounds = 2000;
    double escapeRatio = 0, encodeRatio = 0;
    for (auto _ : state) {
        double escUs = 0, copyUs = 0, encUs = 0, icuUs = 0;
        escapeRatio = ratioOf([&] { return HtmlEscape::HtmlText(text); }, [&] { return copyLoop(text); }, kRounds, &escUs, &copyUs);
        encodeRatio = ratioOf([&] { return PageEncoder::encode(text); }, [&] { return bareIcu(text); }, kRounds, &encUs, &icuUs);
        state.counters["htmltext_us"] = escUs;
        state.counters["copyloop_us"] = copyUs;
        state.counters["pageencoder_us"] = encUs;
        state.counters["icu_us"] = icuUs;
    }
    state.counters["htmltext_ratio"] = escapeRatio;
    state.counters["encoder_ratio"] = encodeRatio;
    if (escapeRatio > 3.0)
        state.SkipWithError("HtmlText takes more than 3 times the copy loop");
    else if (encodeRatio > 2.0)
        state.SkipWithError("the page encoder takes more than 2 times the bare conversion");
}
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
