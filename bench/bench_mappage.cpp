// The property map page of a list of 500 mapped properties against its own floor, in
// the same run: the floor reads the list (three walks of the rows), the picture rows of
// each property (once for its window, once for its list cell) and writes the page's
// bytes whole; the page does all that and builds its markers, windows and rows. Best of
// five each, interleaved. BM_Ratio fails when the page takes more than three times its
// floor or 300 ms and more.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kProperties = 500;

const QByteArray& pictureBytes() {
    static const QByteArray bytes = [] {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return out;
    }();
    return bytes;
}

const QString kList = QStringLiteral(
    "SELECT * FROM T_取扱物件 LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = T_取扱物件.物件番号 ORDER BY 物件番号");

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;
    QString page() const { return AppEnv::appPath(QStringLiteral("Html/10-1s-gl.html")); }

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        BenchSupport::addPublishedProperties(db, kProperties, pictureBytes());
        {
            ldb::Transaction tx(db);
            db.execute(QStringLiteral("DELETE FROM 緯度経度マスタ"));
            db.execute(QStringLiteral("UPDATE T_取扱物件 SET 種別=0, 駅名='渋谷', 徒歩=5, 面積㎡=25.5"));
            for (int n = 1; n <= kProperties; ++n)
                db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開, 会員公開) VALUES (?,?,?,True,False)"),
                           {n, 35.6 + n * 0.0001, 139.7 + n * 0.0001});
            for (int n = 1; n <= 20; ++n)
                db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 名称, 緯度, 経度, GoogleMap公開) VALUES (0,0,'公園',?,?,True)"),
                           {35.6 + n * 0.002, 139.7 + n * 0.002});
            tx.commit();
        }
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/option")));
        Html::Run().Db = db;
        Html::Run().MapPagesOn = 1;
        Html::Run().PageTitle = QStringLiteral("渋谷物件情報");
        Html::SetAppearString();
        HpKyojyu[0].PicMake = 4 + 8;
    }
    QTemporaryDir m_dir;
};

void writePage() {
    Fixture& f = Fixture::shared();
    ldb::Recordset rows = f.db.openRecordset(kList, ldb::RecordsetKind::Snapshot);
    Html::MakeGoogleMap(AppEnv::appPath(QStringLiteral("Html/10-1s-gl.html")), QStringLiteral("10-1s"), rows, false, 0);
}

// The same reads and the same bytes without building anything.
void floorRun(const QByteArray& bytes) {
    Fixture& f = Fixture::shared();
    ldb::Recordset rows = f.db.openRecordset(kList, ldb::RecordsetKind::Snapshot);
    qint64 sum = 0;
    for (int walk = 0; walk < 3; ++walk)
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            sum += rows[u"物件番号"].toLong() + qint64(rows[u"緯度"].toDouble());
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        Html::ReadBukkenImages(std::int32_t(rows[u"物件番号"].toLong()));
        Html::ReadBukkenImages(std::int32_t(rows[u"物件番号"].toLong()));
    }
    PageWriter w(AppFolder() + QStringLiteral("Html\\floor.html"), PageWriter::Encoding::Utf8WithBom);
    w.write(QString::fromUtf8(bytes.mid(3)));
    w.close();
    benchmark::DoNotOptimize(sum);
}

void BM_MapPage(benchmark::State& state) {
    Fixture::shared();
    for (auto _ : state)
        writePage();
}
BENCHMARK(BM_MapPage)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    writePage();
    QFile file(f.page());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    if (bytes.count("      SetIcon(") < kProperties)
        state.SkipWithError("the page does not map every property");
    double ratio = 0;
    for (auto _ : state) {
        const auto [floorNs, pageNs] = BenchSupport::bestOfInterleavedNs(5, [&] { floorRun(bytes); }, [] { writePage(); });
        ratio = double(pageNs) / double(floorNs);
        state.counters["floor_ms"] = double(floorNs) / 1e6;
        state.counters["page_ms"] = double(pageNs) / 1e6;
    }
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "%d properties, %lld bytes: floor %.1f ms, page %.1f ms, ratio %.2f\n", kProperties,
                 static_cast<long long>(bytes.size()), state.counters["floor_ms"].value, state.counters["page_ms"].value, ratio);
    if (ratio > 3.0 || state.counters["page_ms"].value >= 300)
        state.SkipWithError("the map page takes more than three times its floor, or 300 ms");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
