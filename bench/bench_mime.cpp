// Reading mail: a 5 MB message with three attachments loaded and walked (every part's
// name, first field and decoded content) must stay under 100 ms; 10,000 ISO-2022-JP
// subjects must decode within 5x the time of 10,000 ASCII subjects (the ratio
// benchmark times both in one run and reports "ratio").
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "platform/mail/MailHeader.h"
#include "platform/mail/MimeMessage.h"
#include "platform/text/TextCodec.h"

namespace {

// Both subject lists have this length, so the ratio compares equal numbers of headers.
constexpr int kSubjects = 10000;

// Each attachment's 1,250,000 bytes become 1,666,668 base64 characters, and 21,930 line ends add
// 43,860 more. Three of them give about 5.13 MB; the text part adds only a few kilobytes.
QByteArray bigMessage() {
    QByteArray m = "From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>\r\n"
                   "To: sato@example.jp\r\nSubject: =?ISO-2022-JP?B?GyRCOCtAUT1xGyhC?=\r\n"
                   "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"BND\"\r\n\r\n";
    m += "--BND\r\nContent-Type: text/plain; charset=iso-2022-jp\r\n\r\n";
    for (int i = 0; i < 200; ++i)
        m += TextCodec::toIso2022jp(u"いつもお世話になっております。見積書をお送りします。") + "\r\n";
    // The fixed seed gives the same attachment bytes in every run, so timings stay comparable.
    QRandomGenerator random(7);
    for (int file = 0; file < 3; ++file) {
        QByteArray content(1'250'000, Qt::Uninitialized);
        random.generate(content.begin(), content.end());
        const QByteArray encoded = content.toBase64();
        // The file name is percent-encoded ISO-2022-JP. Its last escape, %1B%28B, switches back to
        // ASCII, so the appended digit and ".pdf" read as plain characters and each part gets its
        // own name.
        m += "--BND\r\nContent-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n"
             "Content-Disposition: attachment; filename*=iso-2022-jp''%1B%24B8%2B%40Q%3Dq%1B%28B" +
             QByteArray::number(file) + ".pdf\r\n\r\n";
        // Lines carry 76 characters, the MIME limit for base64; mid() cuts the last one short,
        // here to 64.
        for (qsizetype i = 0; i < encoded.size(); i += 76)
            m += encoded.mid(i, 76) + "\r\n";
    }
    // The two trailing dashes mark the end of the multipart body, not the start of another part.
    m += "--BND--\r\n";
    return m;
}

// Built on the first call and kept, so a caller that fetches it before its loop keeps the building
// out of the timing.
const QByteArray& message() {
    static const QByteArray m = bigMessage();
    return m;
}

// The sum mixes sizes of different things and serves only to make every result count as used.
std::size_t walk(const QByteArray& raw) {
    MimeMessage msg;
    msg.loadBytes(raw);
    std::size_t total = msg.subject().size() + msg.from().size();
    for (const MimePart& part : msg.parts()) {
        total += part.attachmentFileName().size() + part.firstHeaderField().size();
        // Text parts are read through text() and the PDFs through content(), so each part's body
        // is fetched once.
        total += part.mimeType().startsWith("text/") ? part.text().size() : part.content().size();
    }
    return total;
}

void BM_LoadAndWalk5MB(benchmark::State& state) {
    const QByteArray& raw = message();
    for (auto _ : state)
        benchmark::DoNotOptimize(walk(raw));
    state.counters["MB"] = static_cast<double>(raw.size()) / 1e6;
}
BENCHMARK(BM_LoadAndWalk5MB)->Unit(benchmark::kMillisecond);

QList<QByteArray> japaneseSubjects() {
    QList<QByteArray> out;
    for (int i = 0; i < kSubjects; ++i) {
        // The number makes every subject distinct; ① and ㈱ lie outside the basic JIS X 0208 set,
        // so extension characters are decoded too.
        const QString text = QStringLiteral("【ご案内】%1号室 ①㈱～ 見積書のご送付について").arg(i);
        out.append("=?ISO-2022-JP?B?" + TextCodec::toIso2022jp(text).toBase64() + "?=");
    }
    return out;
}

// No encoded words here: this is the baseline cost of a plain header.
QList<QByteArray> asciiSubjects() {
    QList<QByteArray> out;
    for (int i = 0; i < kSubjects; ++i)
        out.append("Re: [info] Room " + QByteArray::number(i) + " estimate sheet for your review");
    return out;
}

std::size_t decodeAll(const QList<QByteArray>& subjects) {
    std::size_t n = 0;
    for (const QByteArray& s : subjects)
        n += MailHeader::decodeText(s).size();
    return n;
}

void BM_DecodeAsciiSubjects(benchmark::State& state) {
    const QList<QByteArray> subjects = asciiSubjects();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAll(subjects));
}
BENCHMARK(BM_DecodeAsciiSubjects)->Unit(benchmark::kMillisecond);

void BM_DecodeIso2022jpSubjects(benchmark::State& state) {
    const QList<QByteArray> subjects = japaneseSubjects();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAll(subjects));
}
BENCHMARK(BM_DecodeIso2022jpSubjects)->Unit(benchmark::kMillisecond);

// Both kinds in one run; "ratio" is the ISO-2022-JP time over the ASCII time.
void BM_SubjectRatio(benchmark::State& state) {
    const QList<QByteArray> ascii = asciiSubjects();
    const QList<QByteArray> japanese = japaneseSubjects();
    // Times add up over all iterations, so 30 ms against 60 ms in total gives 2, whatever the
    // iteration count.
    double asciiNs = 0;
    double japaneseNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(decodeAll(ascii));
        asciiNs += static_cast<double>(t.nsecsElapsed());
        // Restarting drops the ASCII time from the second measurement.
        t.restart();
        benchmark::DoNotOptimize(decodeAll(japanese));
        japaneseNs += static_cast<double>(t.nsecsElapsed());
    }
    state.counters["ratio"] = asciiNs > 0 ? japaneseNs / asciiNs : 0;
}
BENCHMARK(BM_SubjectRatio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
