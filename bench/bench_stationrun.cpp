// The residential public station list run on 10,000 properties at 300 stations (30 lines
// of 10) with two 種目 each: the run (index page, 600 list queries and their list
// pages) against the 600 list queries alone with their rows read, plus writing the
// same bytes to the same number of files. The run may take at most three times that.
// The detail pages the first public run also writes are left out of both (their
// builder writes nothing here).
#include <QDirIterator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "web/Html.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/station/HtmlStation.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kProperties = 10000;
constexpr int kLines = 30;
constexpr int kStationsPerLine = 10;

using BenchSupport::stationName;

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;

    // The files of the run below Html\ with their sizes.
    QList<QPair<QString, qint64>> written() const {
        QList<QPair<QString, qint64>> out;
        QDirIterator it(AppEnv::appPath(QStringLiteral("Html")), {QStringLiteral("*.html")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            out.append({QFileInfo(path).fileName(), QFileInfo(path).size()});
        }
        return out;
    }

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();
        BenchSupport::addPublishedProperties(db, kProperties, QByteArrayLiteral("jpeg"));
        {
            ldb::Transaction tx(db);
            for (int n = 1; n <= kProperties; ++n) {
                const int line = n % kLines + 1;
                const int station = n / kLines % kStationsPerLine + 1;
                db.execute(QStringLiteral("UPDATE T_取扱物件 SET 種別=0, 種目コード=?, 駅名=? WHERE 物件番号=?"),
                           {n % 2 == 0 ? QStringLiteral("10") : QStringLiteral("01"), stationName(line, station), n});
            }
            BenchSupport::addShownStations(db, kLines, kStationsPerLine);
            tx.commit();
        }
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("単身"), QStringLiteral("ファミリー")};
        HpGeneralSetting.Visible = {true, true, false, false, false};
        HpGeneralSetting.Design = 0;
        HpKyojyu[0].PageCut = 20;
        HpKyojyu[0].PageCutFlg = 1;
        HpKyojyu[0].PicMake = 0;
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/copies")));
        Html::SetDetailPageBuilder(0, [](const HpPageSetting&, bool, qint16, bool) { return QString(); });
        Html::Run().Db = db;
    }
    QTemporaryDir m_dir;
};

// The 600 list queries of the run with every column of every row read.
void listQueries() {
    Fixture& f = Fixture::shared();
    Html::Run().RunKind = 0;
    const QString fields = Html::FuncChangeFields(HpKyojyu[0], Html::ListAppearItems()[0].value(0).Fields);
    const QString order = Html::StationOrderList(QString(), QStringLiteral("ASC"));
    for (const char* code : {"'1?'", "'?1'"})
        for (int line = 1; line <= kLines; ++line)
            for (int station = 1; station <= kStationsPerLine; ++station) {
                auto half = [&](const QString& table) {
                    return QStringLiteral("SELECT ") + fields + QStringLiteral(",緯度経度マスタ.* FROM ") + table
                           + QStringLiteral(" left outer join 緯度経度マスタ on 緯度経度マスタ.物件ID=") + table
                           + QStringLiteral(".物件番号 WHERE 物件分類<>3 AND 公開オプション=0 AND (駅名=? or 駅名2=? or 駅名3=?) AND 種別=0 AND 種目コード LIKE ")
                           + QString::fromLatin1(code) + QStringLiteral(" AND HP公開=True");
                };
                ldb::Recordset rs = f.db.openRecordset(half(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ")
                                                           + half(QStringLiteral("T_不要物件")) + QStringLiteral(" ORDER BY ") + order,
                                                       ldb::RecordsetKind::Snapshot, ldb::ReadOnly,
                                                       QVariantList(6, stationName(line, station)));
                for (; !rs.eof(); rs.moveNext())
                    for (int i = 0; i < rs.fieldCount(); ++i)
                        benchmark::DoNotOptimize(rs[i].value());
                rs.close();
            }
}

void writeSameBytes(const QList<QPair<QString, qint64>>& files) {
    for (const auto& [name, size] : files) {
        QFile f(AppEnv::nativePath(AppEnv::appPath(QStringLiteral("Html\\copies\\") + name)));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(size, 'x'));
    }
}

void BM_StationRun(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    double run = 0;
    double base = 0;
    for (auto _ : state) {
        run = BenchSupport::bestOfMicroseconds(3, [] {}, [] { Html::MakeHtml(false, 0, QStringLiteral("false"), false); });
        const auto files = f.written();
        base = BenchSupport::bestOfMicroseconds(3, [] {}, [&] {
            listQueries();
            writeSameBytes(files);
        });
    }
    state.counters["run_ms"] = run / 1000;
    state.counters["base_ms"] = base / 1000;
    std::fprintf(stderr, "station run %.0f ms, list queries + same bytes %.0f ms, ratio %.2f\n", run / 1000, base / 1000, run / base);
    if (run > 3 * base)
        state.SkipWithError("the station run takes more than three times its queries and writes");
}
BENCHMARK(BM_StationRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
