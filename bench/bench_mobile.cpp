// The mobile site run without detail pages against its list queries alone, in the same
// run: 10,000 published properties over 20 lines of 10 stations (every kind and
// category, one in three newly registered, every seventh with a price change, plans
// and photos rows for all), best of three each. BM_Ratio fails when the run takes more
// than twice the queries.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/config/EnsenItem.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile_homepage.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "web/mobile/phHtml.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kProperties = 10000;
constexpr int kLines = 20;
constexpr int kStations = 10;

QString stationName(int line, int station) { return QStringLiteral("駅%1-%2").arg(line).arg(station); }

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("単身"), QStringLiteral("ファミリー")};
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        HpGeneralSetting.Visible = {true, true, true, true, true};
        HpGeneralSetting.NewUpFlg = 1;
        HpGeneralSetting.PayChangeFlg = 1;
        HpGeneralSetting.NewUpDate = 7;
        ldb::Transaction tx(db);
        for (int l = 1; l <= kLines; ++l) {
            EnsenItem line;
            line.No = l;
            line.Name = QStringLiteral("線") + QString::number(l);
            for (int s = 1; s <= kStations; ++s) {
                EkiItem station;
                station.No = s;
                station.Name = stationName(l, s);
                station.HpVisible = true;
                line.Stations << station;
                db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,HP表示,表示順位) VALUES (?,?,?,True,?)"),
                           {l, s, station.Name, s});
            }
            ConfigSetting.Ensen << line;
        }
        static const char* const codes[] = {"10", "01", "11"};
        for (int n = 1; n <= kProperties; ++n) {
            const int l = 1 + n % kLines;
            const int s = 1 + (n / kLines) % kStations;
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,種別,種目コード,物件分類,HP公開,公開オプション,沿線番号,駅番号,"
                                      "駅名,徒歩,タイプ,賃料,登録日,携帯Webコメント) VALUES (?,?,?,0,True,0,?,?,?,5,'1K',?,?,'南向き')"),
                       {n, n % 3, QString::fromLatin1(codes[(n / 3) % 3]), l, s, stationName(l, s), 50000 + n % 700 * 100,
                        n % 3 == 0 ? QStringLiteral("26/06/12") : QStringLiteral("26/01/10")});
            for (int kind = 1; kind <= 2; ++kind)
                db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号,種類,表示順,公開,画像公開) VALUES (?,?,1,1,0)"), {n, kind});
            if (n % 7 == 0)
                db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No,日付,金額,HP掲載) VALUES (?,'2026/06/12',50000,True)"), {n});
        }
        tx.commit();
    }
    QTemporaryDir m_dir;
};

void readAll(const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = phHtml::RunDb().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, params);
    for (; !rs.eof(); rs.moveNext())
        benchmark::DoNotOptimize(rs[0].toLong());
    rs.close();
}

// The run's list queries, each read as often as the run reads it: the count and the
// list of every category and station, the repeat count of the rent changes, the line
// queries; no page written.
void queriesAlone() {
    phHtml::BuildOrderTexts();
    for (int kind = 0; kind <= 1; ++kind)
        for (int category = 0; category <= 4; ++category) {
            QVariantList params;
            const QString sql = phHtml::CategoryListQuery(kind, category, params);
            for (int pass = 0; pass < (kind == 1 ? 3 : 2); ++pass)
                readAll(sql, params);
        }
    for (const EnsenItem& line : ConfigSetting.Ensen) {
        // The line query: whether a row comes (the first row only).
        const QString half = QStringLiteral(
            "SELECT 物件番号 from %1 WHERE ((沿線番号=? AND 駅番号>=0) or (沿線番号2=? AND 駅番号2>=0) or "
            "(沿線番号3=? AND 駅番号3>=0)) AND 物件分類<>3 AND 公開オプション=0 AND HP公開=True");
        ldb::Recordset first = phHtml::RunDb().openRecordset(
            half.arg(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ALL ") + half.arg(QStringLiteral("T_不要物件")),
            ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, QVariantList(6, line.No));
        benchmark::DoNotOptimize(first.eof());
        first.close();
        for (const EkiItem& station : line.Stations)
            for (int category = 0; category <= 4; ++category) {
                const QVariantList params(6, station.Name);
                readAll(phHtml::StationListQuery(category), params);
                readAll(phHtml::StationListQuery(category), params);
            }
    }
}

void siteRun() {
    phHtml::phMakeHtml(QStringLiteral("false"), false);
}

void BM_MobileRun(benchmark::State& state) {
    Html::PhRun().Db = Fixture::shared().db;
    for (auto _ : state)
        siteRun();
}
BENCHMARK(BM_MobileRun)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Html::PhRun().Db = Fixture::shared().db;
    siteRun();
    double ratio = 0;
    for (auto _ : state) {
        const auto [queriesNs, runNs] = BenchSupport::bestOfInterleavedNs(3, [] { queriesAlone(); }, [] { siteRun(); });
        ratio = double(runNs) / double(queriesNs);
        state.counters["queries_ms"] = double(queriesNs) / 1e6;
        state.counters["run_ms"] = double(runNs) / 1e6;
    }
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "%d properties: list queries %.0f ms, mobile run %.0f ms, ratio %.2f\n", kProperties,
                 state.counters["queries_ms"].value, state.counters["run_ms"].value, ratio);
    if (ratio > 2.0)
        state.SkipWithError("the mobile run takes more than twice its list queries");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
