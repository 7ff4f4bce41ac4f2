// Reading a 500-row ふれんず file (CP932, CR LF, a header and 101 fields a line, some
// quoted, one in ten with a quoted comma) against decoding and splitting the same bytes
// with the record reader alone, in the same run. The main prints the medians of the two
// and their ratio.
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

constexpr int kRows = 500;
// Used both to pad the generated lines and as the field count handed to the splitter, so the two
// stay in step.
constexpr int kFields = 101;

// These 47 names follow the five fixed ones in the header, taking columns 5 to 51. The at()
// lookups below need the exact spelling, full-width digits and brackets included.
const char* const kNamed[] = {
    "所在地名１", "所在地２", "番地", "建物名", "部屋番号", "最寄沿線", "最寄駅", "徒歩（ｍ）", "徒歩（分）",
    "最寄バス停", "バス（ｍ）", "バス（分）", "学区（小学校）", "学区（中学校）", "価格", "敷金（ヶ月）",
    "敷金（万円）", "礼金（ヶ月）", "礼金（万円）", "敷引（万円）", "敷引（ヶ月）", "保証金（ヶ月）",
    "保証金（万円）", "管理費", "共益費", "建物専有面積", "バルコニー方向", "建物構造", "地上階層", "所在階",
    "戸数", "築年月（年）", "築年月（月）", "間取り", "間取り内訳", "引渡し", "引渡し（年）", "引渡し（月）",
    "引渡し（旬）", "駐車場有無", "駐車場料金（円）", "備考", "保険加入義務", "保険金額（円）", "取引態様",
    "手数料（率）", "契約期間",
};

QByteArray friendsFile(int rows) {
    QStringList head{QStringLiteral("物件番号"), QStringLiteral("区分"), QStringLiteral("商号"),
                     QStringLiteral("電話番号"), QStringLiteral("物件種目")};
    for (const char* n : kNamed)
        head << QString::fromUtf8(n);
    // Pads the header to 101 names. The first 52 are real, so the fillers run from 予備52 to 予備100,
    // each numbered by its own column index.
    while (head.size() < kFields)
        head << QStringLiteral("予備%1").arg(head.size());
    // The list's indexOf compares whole strings, so 間取り does not match 間取り内訳. A name missing from
    // the header would give -1, which is no valid index into the row.
    const auto at = [&](const char* name) { return int(head.indexOf(QString::fromUtf8(name))); };
    QString text = head.join(u',') + QStringLiteral("\r\n");
    static const char* const kinds[] = {"賃貸居住用　マンション", "賃貸居住用　アパート", "賃貸事業用　店舗（建物一部）",
                                        "（成約）賃貸居住用　（成約）マンション", "貸駐車場　貸駐車場"};
    for (int i = 0; i < rows; ++i) {
        QStringList f;
        // Columns not assigned below stay empty but are still joined, so each line keeps its 101
        // fields.
        f.resize(kFields);
        // The quotes are part of the field text. The row number is padded to eight digits, so row
        // 7 becomes "500000000007" in quotes.
        f[0] = QStringLiteral("\"5000%1\"").arg(i, 8, 10, QChar(u'0'));
        // Rows 0, 10, 20 and so on hold a comma inside the quotes. A plain split at commas would
        // find 102 fields there instead of 101.
        f[2] = i % 10 == 0 ? QStringLiteral("\"梅田不動産,本店\"") : QStringLiteral("\"梅田不動産\"");
        f[3] = QStringLiteral("06-0000-0000");
        // The five kinds take turns, so 500 rows hold 100 of each.
        f[4] = QString::fromUtf8(kinds[i % 5]);
        f[at("所在地名１")] = QStringLiteral("大阪府　大阪市");
        f[at("所在地２")] = QStringLiteral("北区 梅田");
        // The three moduli differ so that the numbers vary independently: row 12 gives 3丁目 4－6.
        f[at("番地")] = QStringLiteral("%1丁目 %2－%3").arg(1 + i % 5).arg(1 + i % 9).arg(1 + i % 7);
        f[at("建物名")] = QStringLiteral("\"梅田ハイツ%1\"").arg(i % 40);
        f[at("部屋番号")] = QString::number(101 + i % 400);
        f[at("最寄沿線")] = QStringLiteral("御堂筋線");
        f[at("最寄駅")] = QStringLiteral("梅田");
        // Metres and minutes come from the same i % 15, at 80 m a minute: row 4 has 400 and 5.
        f[at("徒歩（ｍ）")] = QString::number(80 * (1 + i % 15));
        f[at("徒歩（分）")] = QString::number(1 + i % 15);
        // The modulo is taken before the multiplication, so values run from 5 to 9.5 in steps of
        // 0.5: row 3 gives 6.5.
        f[at("価格")] = QString::number(5 + i % 10 * 0.5);
        f[at("敷金（ヶ月）")] = QStringLiteral("2");
        f[at("礼金（ヶ月）")] = QStringLiteral("1");
        f[at("管理費")] = QString::number(3000 + i % 5 * 1000);
        f[at("共益費")] = i % 3 == 0 ? QStringLiteral("2000") : QString();
        f[at("建物専有面積")] = QString::number(18 + i % 60 * 0.5);
        f[at("建物構造")] = i % 2 ? QStringLiteral("ＲＣ") : QStringLiteral("鉄骨造");
        f[at("地上階層")] = QString::number(2 + i % 12);
        f[at("所在階")] = QString::number(1 + i % 2);
        f[at("戸数")] = QString::number(10 + i % 40);
        f[at("築年月（年）")] = QString::number(1975 + i % 48);
        // Months are padded to two digits, from 01 in row 0 to 12 in row 11.
        f[at("築年月（月）")] = QStringLiteral("%1").arg(1 + i % 12, 2, 10, QChar(u'0'));
        f[at("間取り")] = i % 4 == 0 ? QStringLiteral("ワンルーム") : QStringLiteral("２ＬＤＫ");
        f[at("間取り内訳")] = QStringLiteral("洋６　ＬＤＫ１０");
        f[at("引渡し")] = QStringLiteral("即時");
        f[at("引渡し（年）")] = i % 2 ? QStringLiteral("2016") : QStringLiteral("0000");
        f[at("引渡し（月）")] = QStringLiteral("04");
        f[at("駐車場料金（円）")] = QStringLiteral("15000");
        f[at("備考")] = QStringLiteral("\"ペット相談・楽器不可\"");
        f[at("保険加入義務")] = QStringLiteral("加入義務あり");
        f[at("保険金額（円）")] = QStringLiteral("15000");
        f[at("取引態様")] = QStringLiteral("媒介");
        f[at("契約期間")] = QStringLiteral("2年");
        text += f.join(u',') + QStringLiteral("\r\n");
    }
    // The text is built in Unicode and encoded once at the end, so the reader gets CP932 bytes and
    // has to decode them itself.
    return TextCodec::toCp932(text);
}

// Built on the first call and then kept, so both benchmarks and the printed figures work on the
// same bytes.
const QByteArray& file() {
    static const QByteArray bytes = friendsFile(kRows);
    return bytes;
}

ReinsReadOptions options() {
    ReinsReadOptions o;
    o.reinsArea = 3;
    return o;
}

qsizetype decodeAndSplit(const QByteArray& bytes) { return ReinsFigures::decodeAndSplit(bytes, kFields); }

void BM_ReadFriendsFile(benchmark::State& state) {
    for (auto _ : state) {
        const ReinsReadResult r = ReinsFigures::readBytes(&ReinsReader::ReadFriendsFile, file(), options());
        // A short count or a reported error marks the benchmark as failed, so a reader that drops
        // rows cannot pass for a fast one.
        if (r.count != kRows || r.error)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_ReadFriendsFile)->Unit(benchmark::kMillisecond);

void BM_DecodeAndSplit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAndSplit(file()));
}
BENCHMARK(BM_DecodeAndSplit)->Unit(benchmark::kMillisecond);

void printFigures() {
    // The lambda returns the row count of a full read. It is handed over with the same bytes and
    // field count that the plain split uses.
    ReinsFigures::print("500-row ふれんず file", file(), kFields, [] { return ReinsFigures::readBytes(&ReinsReader::ReadFriendsFile, file(), options()).count; });
}

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    benchmark::Shutdown();
    return 0;
}
