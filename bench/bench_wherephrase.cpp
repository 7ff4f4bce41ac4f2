// The WHERE phrase of the property search window: one build over a panel with every
// condition of tabs 1-4 filled (the phrase stays within the size limits, so no box
// is shown). The floor-plan types are a list of the bench's own.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "core/data/cRoomConverter.h"
#include "property/search/EstWherePhrase.h"
#include "platform/os/Allocator.h"

namespace {

// Builds the panel's input as a user would leave it: numbers, amounts and years are mostly text,
// and list choices are indexes. A condition left empty here would shorten the phrase, and
// BM_BuildWherePhrase_FullPanel refuses one under 2000 characters.
EstSrchConditions fullPanel() {
    EstSrchConditions c;
    c.classPattern = 5;
    c.buildingMode = true;
    c.syumokuCode = QStringLiteral("01");
    c.tokusenCode = QStringLiteral("0100100000100000000000000000000001");
    c.tokusyokuCode = QStringLiteral("1000000000000000000000010000000000000000000100000001");
    c.gazouCode = QStringLiteral("01000000000000000000000000001");
    c.trainIndex = 4;
    c.station1Index = 3;
    c.station2Index = 9;
    c.bus = QStringLiteral("不可");
    c.walk = QStringLiteral("10");
    // Amounts keep their grouping commas, as in 50,000, so they reach the build as text and not as
    // plain numbers.
    c.rentFrom = QStringLiteral("50,000");
    c.rentTo = QStringLiteral("120,000");
    c.includeCharges = c.includeParking = true;
    // The range runs from 1K to 3LDK. Both type names, K and LDK, are in the list that the
    // benchmark gives to the room converter, so a change to that list has to keep them.
    c.rooms1 = QStringLiteral("1");
    c.madori1 = QStringLiteral("K");
    c.rooms2 = QStringLiteral("3");
    c.madori2 = QStringLiteral("LDK");
    c.tuboChinFrom = QStringLiteral("5,000");
    c.tuboChinTo = QStringLiteral("9,000");
    c.nyukyohiFrom = QStringLiteral("100,000");
    c.nyukyohiTo = QStringLiteral("400,000");
    c.areaFrom = QStringLiteral("10");
    c.areaTo = QStringLiteral("25");
    c.areaUnit = 1;
    // The years are in Japanese eras: H20 is 2008 and R02 is 2020. The month is given for the
    // lower end alone, so the two ends differ in precision.
    c.tikuYearFrom = QStringLiteral("H20");
    c.tikuMonthFrom = QStringLiteral("04");
    c.tikuYearTo = QStringLiteral("R02");
    c.nyukyo = true;
    c.floorIndex = 4;
    c.reikin = QStringLiteral("1");
    c.reikinUnit = QStringLiteral("ヶ月");
    c.sikikin = QStringLiteral("2");
    c.sikikinUnit = QStringLiteral("ヶ月");
    c.hosyou = QStringLiteral("10");
    c.hosyouUnit = QStringLiteral("万円");
    c.address = QStringLiteral("東京都　港区　芝");
    c.yubin = QStringLiteral("105");
    c.tokusyokuWords = QStringLiteral("駅近　角部屋");
    c.syougaku = QStringLiteral("芝　浜松");
    c.chuugaku = QStringLiteral("港");
    c.syatyo = QStringLiteral("480");
    c.syahaba = QStringLiteral("180");
    c.syako = QStringLiteral("200");
    c.zyuryo = QStringLiteral("2");
    c.hpUpIndex = 1;
    c.bukkenKokai = 4;
    c.rank = QStringLiteral("A");
    c.adPermitIndex = 1;
    c.portalIndex = 1;
    c.heyaType = QStringLiteral("マンション");
    c.kouzou = QStringLiteral("RC");
    c.tantousha = QStringLiteral("山田");
    c.chukai = QStringLiteral("1");
    c.chukaiUnit = QStringLiteral("ヶ月");
    c.meyasuIndex = 1;
    c.bukken = QStringLiteral("コーポ　ハイツ");
    c.gyousya = QStringLiteral("不動産");
    c.memo = QStringLiteral("鍵　預かり");
    c.bukkenNoFrom = QStringLiteral("100");
    c.bukkenNoTo = QStringLiteral("90000");
    c.bukkenCode = QStringLiteral("AB");
    c.kakuninOption = 2;
    c.kakuninDays = QStringLiteral("7");
    c.chikunensu = QStringLiteral("10");
    // Each range is a from and a to of year, month and day, with {} for a part left blank. The
    // four ranges mix the cases: full dates, a year and month, a year alone, and in hen the same
    // day at both ends.
    c.kaku = {{{QStringLiteral("2016"), QStringLiteral("01"), QStringLiteral("01")}, {QStringLiteral("2016"), QStringLiteral("12"), {}}}};
    c.tou = {{{QStringLiteral("2015"), {}, {}}, {QStringLiteral("2016"), QStringLiteral("06"), QStringLiteral("14")}}};
    c.hen = {{{QStringLiteral("2016"), QStringLiteral("06"), QStringLiteral("14")}, {QStringLiteral("2016"), QStringLiteral("06"), QStringLiteral("14")}}};
    c.sei = {{{QStringLiteral("2014"), QStringLiteral("04"), {}}, {QStringLiteral("2016"), {}, {}}}};
    c.googleMapIndex = 2;
    c.moneyIndex = 1;
    c.money = {{{QStringLiteral("2015"), QStringLiteral("11"), {}}, {QStringLiteral("2016"), QStringLiteral("02"), {}}}};
    c.webComment = QStringLiteral("眺望　南向き");
    c.commentEmpty = true;
    c.genkyo = QStringLiteral("空室");
    c.evaluationFrom = QStringLiteral("2");
    c.evaluationTo = QStringLiteral("8");
    c.zisya = true;
    c.gazoKokaiIndex = 1;
    // The first text holds two words and the others one. freeMatchIndex runs parallel to this
    // list, so the second text, C, is the one with match index 1.
    c.free = {QStringLiteral("A　B"), QStringLiteral("C"), QStringLiteral("D")};
    c.freeMatchIndex = {0, 1, 0};
    c.freeText = QStringLiteral("ペット　楽器");
    c.youtubeOption = 2;
    return c;
}

void BM_BuildWherePhrase_FullPanel(benchmark::State& state) {
    cRoomConverter rooms;
    auto items = std::make_shared<cGroupItems>();
    const char* names[] = {"R", "K", "DK", "LDK", "SLDK"};
    for (int i = 0; i < 5; ++i) {
        // The number and key count from 1 and the order from 0: for LDK, i is 3, so the key is
        // "4", the number 4 and the order 3.
        auto item = items->Add(QString::number(i + 1), QString::fromLatin1(names[i]));
        item->setNumber(i + 1);
        item->setOrder(i);
    }
    rooms.setItems(items);
    const EstSrchConditions c = fullPanel();
    // An untimed trial build. It proves that the input gives a full phrase before anything is
    // measured, and its length is reported at the end.
    const EstWherePhrase::Result first = EstWherePhrase::BuildWherePhrase(c, rooms);
    // A refused or short phrase would be quick to build and give a flattering time, so the
    // benchmark stops with an error before entering the loop.
    if (first.refused || first.where.size() < 2000) {
        state.SkipWithError("the full panel gave no full phrase");
        return;
    }
    // The input and the room list stay the same throughout, so each pass builds from the same
    // conditions. The result goes out of scope inside the loop, so releasing it is part of the
    // measured time.
    for (auto _ : state) {
        EstWherePhrase::Result r = EstWherePhrase::BuildWherePhrase(c, rooms);
        benchmark::DoNotOptimize(r.where.data());
    }
    state.counters["chars"] = double(first.where.size());
}
BENCHMARK(BM_BuildWherePhrase_FullPanel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication and the benchmarks are created, so the setting is already in
    // force when they allocate.
    Allocator::returnSmallBlocksAtOnce();
    // QApplication takes argc by reference and removes the options it knows, and Initialize then
    // reads what is left. The application object outlives the benchmark run.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
