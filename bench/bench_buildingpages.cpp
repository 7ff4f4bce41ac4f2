// The building detail run over 1,000 published buildings of 10 properties each against
// its floor in the same run: the floor runs the run's queries (the buildings, per
// building the work table's refill from both property tables, its sorted rows walked,
// the building's row again and its ranges) and writes the same page bytes whole; the
// run does that and builds the pages. Best of three each, interleaved. BM_Ratio fails
// when the run takes more than three times its floor.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/os/AppEnv.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/building/HtmlBuilding.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

// Together with kMembers this fixes the data size: 1,000 buildings of 10 members need 10,000
// properties, and the same two constants drive the page check in BM_Ratio.
constexpr int kBuildings = 1000;
constexpr int kMembers = 10;

// Holds the one data set that both sides measure: the database, the filler pages and the temporary
// folder under them. The constructor leaves the template set loaded and the connection in
// Html::Run(), so it has to finish before runPages is called.
class Fixture {
public:
    // The function-local static is built on the first call, and later calls get the same object.
    // BM_Ratio makes that first call before any timing, so the setup is in neither figure.
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;
    QList<QByteArray> pages;  // the run's page texts, by building

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        HpGeneralSetting.Visible = {true, true, true, true, true};
        BenchSupport::addPublishedProperties(db, kBuildings * kMembers, QByteArray());
        {
            // One transaction covers all 11,000 inserts, so the setup pays for a single commit.
            ldb::Transaction tx(db);
            for (int b = 1; b <= kBuildings; ++b) {
                // b % 3 spreads 種別 over 0, 1 and 2, and HP公開 is True, so the floor's filter on 種別
                // 0 to 2 picks up all 1,000 buildings.
                db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 棟物件名フリガナ, 種別, HP公開, 沿線, 駅名, 住所1, タイプ) "
                                          "VALUES (?, ?, 'めぞん', ?, True, '山手線', '渋谷', '東京都渋谷区', 'MS')"),
                           {b, QStringLiteral("メゾン棟") + QString::number(b), b % 3});
                // Property numbers run on without gaps or overlap: building 1 takes 1 to 10,
                // building 2 takes 11 to 20 and building 1000 takes 9991 to 10000. No property is
                // shared between buildings.
                for (int m = 1; m <= kMembers; ++m)
                    db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {b, (b - 1) * kMembers + m});
            }
            tx.commit();
        }
        const QString shipped = AppEnv::sharePath(QStringLiteral("Temp/TempTou"));
        // The folder must exist before the loop, because QFile::copy does not create directories.
        // The copies in turn must be in place before LoadTouTemplates runs below.
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Temp/TempTou")));
        for (QDirIterator it(shipped, QDir::Files); it.hasNext();) {
            const QString from = it.next();
            QFile::copy(from, AppEnv::nativePath(AppFolder()) + QStringLiteral("Temp/TempTou/") + it.fileName());
        }
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/option")));
        // runPages passes no connection, so the database is handed over through the shared
        // Html::Run() state.
        Html::Run().Db = db;
        Html::LoadTouTemplates();
    }
    QTemporaryDir m_dir;
};

void runPages() { Html::MakeTouDat(QString()); }

// Walks the buildings in 棟番号 order, so the counter i matches the position in pages: i = 0 is
// building 1. pages must be filled first, since value(i) past the end gives an empty array and the
// floor would then write empty pages.
void floorRun() {
    Fixture& f = Fixture::shared();
    ldb::Database& db = f.db;
    const QString work = QStringLiteral("floor_work");
    // The work table is created on the first call only and found again afterwards. Its cost
    // therefore falls on one of the three floor runs, and the best of three can leave it out.
    if (!db.tempTableNames().contains(work)) {
        ldb::TableDef def = db.tableDef(QStringLiteral("T_取扱物件"));
        def.name = work;
        def.indexes.clear();
        db.createTempTable(def);
    }
    ldb::Recordset buildings = db.openRecordset(
        QStringLiteral("SELECT * FROM 棟マスタ WHERE 種別>=0 AND 種別<=2 AND HP公開=TRUE ORDER BY 棟番号"), ldb::RecordsetKind::Snapshot);
    qint64 sum = 0;
    int i = 0;
    for (; !buildings.eof(); buildings.moveNext(), ++i) {
        const qint64 touNo = buildings[u"棟番号"].toLong();
        // The table is emptied for each building; otherwise the rows of earlier buildings would
        // stay and be walked again.
        db.execute(QStringLiteral("DELETE FROM ") + work);
        // The WHERE on 棟物件.棟番号 drops properties without a link row, so the outer join yields only
        // this building's members. The INSERT names no columns, so values are matched by position
        // and both source tables need the work table's column layout.
        for (const QString& t : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")})
            db.execute(QStringLiteral("INSERT INTO ") + work + QStringLiteral(" SELECT %1.* FROM %1 LEFT OUTER JOIN 棟物件 ON %1.物件番号 = 棟物件.物件番号 "
                                                                              "WHERE 棟物件.棟番号=? AND %1.HP公開 = TRUE AND %1.公開オプション = 0")
                                                             .arg(t),
                       {touNo});
        ldb::Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM ") + work + QStringLiteral(" ORDER BY 賃料, 物件番号"),
                                               ldb::RecordsetKind::Snapshot);
        for (; !rows.eof(); rows.moveNext())
            sum += rows[u"物件番号"].toLong() + rows[u"賃料"].toLong();
        ldb::Recordset again = db.openRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?"), ldb::RecordsetKind::Snapshot, 0, {touNo});
        sum += again[u"種別"].toLong();
        ldb::Database own;
        sum += mShellKt::GetBukkenMinMaxData(std::int32_t(touNo), own).MAX賃料.size();
        PageWriter w(AppFolder() + QStringLiteral("Html\\floor.html"));
        // The filler is plain ASCII, which takes one byte a character in UTF-8 and Shift_JIS
        // alike, so the length does not depend on the page encoding.
        w.write(QString::fromLatin1(f.pages.value(i)));  // the same number of bytes
        w.close();
    }
    // Keeps the compiler from dropping the reads whose only result is sum.
    benchmark::DoNotOptimize(sum);
}

void BM_Ratio(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    // An untimed first run produces the pages whose sizes the floor needs.
    runPages();
    qint64 bytes = 0;
    for (int b = 1; b <= kBuildings; ++b) {
        QFile page(AppEnv::appPath(QStringLiteral("Html\\g\\syousai\\") + QString::number(b) + QStringLiteral("dat.html")));
        page.open(QIODevice::ReadOnly);
        const QByteArray text = page.readAll();
        // Ten properties and one further row make at least 11 bare <tr> tags. A page that could
        // not be opened reads as empty, counts 0 and fails here too.
        if (text.count("<tr>") < kMembers + 1)
            state.SkipWithError("a page does not list every property");
        bytes += text.size();
        f.pages << QByteArray(text.size(), 'x');
    }
    // Stays 0 if a page failed the check above, because a state skipped before its loop runs no
    // iterations.
    double ratio = 0;
    for (auto _ : state) {
        const auto [floorNs, runNs] = BenchSupport::bestOfInterleavedNs(3, [] { floorRun(); }, [] { runPages(); });
        ratio = double(runNs) / double(floorNs);
        state.counters["floor_ms"] = double(floorNs) / 1e6;
        state.counters["run_ms"] = double(runNs) / 1e6;
    }
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "%d buildings x %d properties, %lld bytes: floor %.0f ms, run %.0f ms, ratio %.2f\n", kBuildings, kMembers,
                 static_cast<long long>(bytes), state.counters["floor_ms"].value, state.counters["run_ms"].value, ratio);
    if (ratio > 3.0)
        state.SkipWithError("the detail run takes more than three times its floor");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
