// The detail page run over 10,000 published properties with a page builder that
// writes nothing, against a forward read of the same selection through the database
// layer. BM_Ratio times both in one run and fails when the run takes more than 1.5
// times the read. Every property has two pictures, every third a map position, every
// fifth a fee row.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/config/SysFile_homepage.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "web/Html.h"
#include "web/detail/HtmlDetail.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kProperties = 10000;

// Each join is a left outer join, so a property with no map position or fee row still comes back,
// with those columns null. The seeded rows all meet the WHERE: 物件分類 is 0, 種別 is n % 3 and so 0 to
// 2, and HP公開 is True. A seeded row outside these ranges would drop out of the read and make it
// look cheaper.
const QString& selection() {
    static const QString sql = QStringLiteral(
        "SELECT * FROM ((((T_取扱物件 LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = T_取扱物件.物件番号) "
        "left join Q_取扱物件諸費用1 on Q_取扱物件諸費用1.諸費用物件番号1 = T_取扱物件.物件番号) "
        "left join Q_取扱物件諸費用2 on Q_取扱物件諸費用2.諸費用物件番号2 = T_取扱物件.物件番号) "
        "left join Q_取扱物件諸費用3 on Q_取扱物件諸費用3.諸費用物件番号3 = T_取扱物件.物件番号) "
        "left join Q_取扱物件諸費用4 on Q_取扱物件諸費用4.諸費用物件番号4 = T_取扱物件.物件番号 "
        "WHERE (物件分類=0 OR 物件分類=1) AND 種別>=0 AND 種別<=2 AND HP公開=True ORDER BY 物件番号");
    return sql;
}

class Fixture {
public:
    // Built on the first call and kept until the program ends, so the page builder below can hold
    // the this pointer across runs.
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;
    int pages = 0;

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();  // the site's settings, as the output window loads them
        {
            // One transaction spans the whole seeding, 35,333 inserts in all: 10,000 properties,
            // 20,000 pictures, 3,333 map positions and 2,000 fee rows. It ends with this block,
            // before a run reads the tables.
            ldb::Transaction tx(db);
            for (int n = 1; n <= kProperties; ++n) {
                db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 種目コード, 物件分類, HP公開, 公開オプション, 物件名, "
                                          "沿線, 駅名, タイプ, 賃料, 住所1) VALUES (?, ?, '00', 0, True, 0, ?, '山手線', '渋谷', "
                                          "'MS', 85000, '東京都渋谷区')"),
                           {n, n % 3, QStringLiteral("メゾン") + QString::number(n)});
                db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 1, 1, 1, 0)"), {n});
                db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 1, 1, 0)"), {n});
                // 種別 is also n % 3, so the map positions all fall on properties of 種別 0. Property
                // 15 gets both a map position and a fee row, property 5 a fee row alone.
                if (n % 3 == 0)
                    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (?, False)"), {n});
                if (n % 5 == 0)
                    db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (?, 0, '鍵交換', 15000)"),
                               {n});
            }
            tx.commit();
        }
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/syousai")));
        // MakeDat takes no database argument, so the run object must be given this one before the
        // first run.
        Html::Run().Db = db;
        // The count is how BM_Ratio knows that pages were asked for, as the empty string leaves no
        // output to check.
        Html::SetDetailPageBuilder(0, [this](const HpPageSetting&, bool, qint16, bool) {
            ++pages;
            return QString();
        });
    }
    QTemporaryDir m_dir;
};

// The count restarts here, so the result covers this run alone and can be compared with
// kProperties.
int runAll() {
    Fixture& f = Fixture::shared();
    f.pages = 0;
    Html::MakeDat(0, QString(), false);
    return f.pages;
}

// Summing three columns makes the read fetch values from each row instead of just stepping over
// it. The sum is returned so that the callers can pass it to DoNotOptimize.
qint64 readAll(ldb::Database& db) {
    ldb::Recordset rs = db.openRecordset(selection(), ldb::RecordsetKind::ForwardOnly);
    qint64 sum = 0;
    for (; !rs.eof(); rs.moveNext())
        sum += rs[u"物件番号"].toLong() + rs[u"種別"].toLong() + rs[u"公開オプション"].toLong();
    rs.close();
    return sum;
}

void BM_DetailRun(benchmark::State& state) {
    // Seeding happens here, ahead of the timed loop, if no earlier benchmark has done it.
    Fixture::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(runAll());
}
BENCHMARK(BM_DetailRun)->Unit(benchmark::kMillisecond);

void BM_ForwardRead(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(f.db));
}
BENCHMARK(BM_ForwardRead)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    // Warm both once; then the best of five rounds of each, interleaved.
    runAll();
    benchmark::DoNotOptimize(readAll(f.db));
    constexpr int kRounds = 5;
    double ratio = 0;
    for (auto _ : state) {
        bool everyPage = true;
        // runAll() stands left of the && on purpose: with the operands swapped, one short run
        // would make the later rounds skip the work and be timed as almost nothing.
        const auto [runNs, readNs] = BenchSupport::bestOfInterleavedNs(
            kRounds, [&] { everyPage = runAll() == kProperties && everyPage; },
            [&] { benchmark::DoNotOptimize(readAll(f.db)); });
        if (!everyPage)
            state.SkipWithError("the run did not ask for every page");
        ratio = double(runNs) / double(readNs);
        state.counters["run_ms"] = double(runNs) / 1e6;
        state.counters["read_ms"] = double(readNs) / 1e6;
    }
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "detail run %.1f ms, forward read %.1f ms, ratio %.2f\n", state.counters["run_ms"].value,
                 state.counters["read_ms"].value, ratio);
    // The limit itself passes: 60 ms against 40 ms is exactly 1.5, while 64 ms against 40 ms gives
    // 1.6 and fails.
    if (ratio > 1.5)
        state.SkipWithError("the run takes more than 1.5 times the forward read");
}
// One iteration already holds the five rounds, and ratio is overwritten on each pass, so further
// iterations would keep just the last result.
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
