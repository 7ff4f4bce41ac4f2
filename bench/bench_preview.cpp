// The design previews of the detail page and of a station list page against their
// floors in the same run: a floor runs the preview's queries (the sample rows with their
// joins, the display items, the featured categories, the pictures, the map position and
// the fixed keys with the property they fill in) and writes the same bytes to the same number of files whole (the
// preview rewrites the style sheets at every preview, the detail preview only its page
// once they exist). Best of five each, interleaved. A benchmark fails
// when its preview takes more than three times its floor or 300 ms.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile_homepage.h"
#include "platform/db/Recordset.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/preview/HtmlPreviewDetail.h"
#include "web/preview/HtmlPreviewList.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

const QString kDetailTemplate = QStringLiteral(
    "<html><head><title>[[ %Title% ]]</title><meta name=\"keywords\" content=\"[[ %KeyWords% ]]\" />"
    "<meta name=\"description\" content=\"[[ %Description% ]]\" />[[ %次回更新予定日javafile% ]]</head><body>\r\n"
    "[[ %ページ履歴リンク% ]]</div>\r\n[[ %更新日% ]]\r\n<table><tr><td>[[ %物件番号% ]]</td><td>[[ %賃料% ]]</td><td>[[ %沿線% ]]</td>"
    "<td>[[ %駅名% ]]</td><td>[[ %住所1% ]]</td><td>[[ %間取り% ]]</td><td>[[ %面積㎡% ]]</td><td>[[ %詳細賃料% ]]</td></tr></table>\r\n"
    "[[ %画像% ]]\r\n[[ %関連リンク% ]]\r\n[[ %GoogleMap% ]]\r\n[[ %希望条件URL% ]][[ %問い合わせ% ]][[ %Youtube% ]]\r\n</body></html>");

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
        HpGeneralSetting.Visible = {true, true, true, true, true};
        for (const char* folder : {"Html/option", "Html/kaiin"})
            QDir().mkpath(AppEnv::appPath(QString::fromLatin1(folder)));
        for (int n = 1; n <= 20; ++n)
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 特選名称, 切替フラグ, 表示順番, HP表示, ファイル名) VALUES (?, ?, 0, ?, True, ?)"),
                       {n, QStringLiteral("特選") + QString::number(n), n, QStringLiteral("toku") + QString::number(n)});
        db.execute(QStringLiteral("UPDATE PrevWork_物件 SET 沿線='山手線', 駅名='渋谷', 住所1='東京都渋谷区', タイプ='MS', 賃料=85000, "
                                  "特選コード='10101010101010101010'"));
        Html::Run().Db = db;
    }
    QTemporaryDir m_dir;
};

// The files under Html\ with their sizes.
QMap<QString, qint64> htmlFiles() {
    QMap<QString, qint64> out;
    for (QDirIterator it(AppEnv::nativePath(AppEnv::appPath(QStringLiteral("Html"))), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (!path.endsWith(QStringLiteral(".floor")))
            out.insert(path, QFileInfo(path).size());
    }
    return out;
}

// The files a preview writes: those new or changed in size, plus the ones of sheetsToo.
QList<qint64> writtenSizes(const QMap<QString, qint64>& before, const QMap<QString, qint64>& after, const QString& sheetsToo) {
    QList<qint64> out;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()) || before.value(it.key()) != it.value() || (!sheetsToo.isEmpty() && it.key().endsWith(sheetsToo)))
            out << it.value();
    return out;
}

void readAll(ldb::Recordset rs, qint64& sum) {
    for (; !rs.eof(); rs.moveNext())
        for (int i = 0; i < rs.fieldCount(); ++i)
            sum += rs.field(i).text().size();
}

// The queries every preview asks and the bytes it writes.
void floorRun(const QStringList& sql, const QList<qint64>& sizes) {
    ldb::Database& db = Fixture::shared().db;
    qint64 sum = 0;
    for (const QString& q : sql)
        readAll(db.openRecordset(q, ldb::RecordsetKind::Snapshot, ldb::ReadOnly), sum);
    int n = 0;
    for (const qint64 size : sizes) {
        PageWriter w(AppFolder() + QStringLiteral("Html\\") + QString::number(n++) + QStringLiteral(".floor"));
        w.write(QString(int(size), u'x'));
        w.close();
    }
    benchmark::DoNotOptimize(sum);
}

const QStringList kCommonQueries = {
    QStringLiteral("SELECT * FROM 駅別一覧表示マスタ"), QStringLiteral("SELECT * FROM 詳細画面表示マスタ"),
    QStringLiteral("SELECT * FROM 固定キーマスタ"), QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=0 ORDER BY 表示順番 ASC")};

void report(benchmark::State& state, const char* what, double floorNs, double runNs, qsizetype files) {
    const double ratio = runNs / floorNs;
    state.counters["floor_ms"] = floorNs / 1e6;
    state.counters["run_ms"] = runNs / 1e6;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "%s, %lld files: floor %.2f ms, preview %.2f ms, ratio %.2f\n", what, static_cast<long long>(files), floorNs / 1e6,
                 runNs / 1e6, ratio);
    if (ratio > 3.0)
        state.SkipWithError("the preview takes more than three times its floor");
    if (runNs > 300e6)
        state.SkipWithError("the preview takes more than 300 ms");
}

void BM_DetailPreview(benchmark::State& state) {
    Fixture::shared();
    const auto preview = [] { Html::MakePreviewDat(false, 0, kDetailTemplate, 0, QString(), false); };
    preview();
    const QMap<QString, qint64> before = htmlFiles();
    preview();
    // Only the page: the style sheets are there now.
    QList<qint64> sizes;
    for (auto [path, size] : htmlFiles().asKeyValueRange())
        if (path.contains(QStringLiteral("PreviewShousai")))
            sizes << size;
    QStringList sql = kCommonQueries;
    sql << QStringLiteral(
               "SELECT * FROM ((((PrevWork_物件 LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = PrevWork_物件.物件番号) "
               "left outer join Q_取扱物件諸費用1 on Q_取扱物件諸費用1.諸費用物件番号1 = PrevWork_物件.物件番号) "
               "left outer join Q_取扱物件諸費用2 on Q_取扱物件諸費用2.諸費用物件番号2 = PrevWork_物件.物件番号) "
               "left outer join Q_取扱物件諸費用3 on Q_取扱物件諸費用3.諸費用物件番号3 = PrevWork_物件.物件番号) "
               "left outer join Q_取扱物件諸費用4 on Q_取扱物件諸費用4.諸費用物件番号4 = PrevWork_物件.物件番号 WHERE 物件番号=1")
        << QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=1") << QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=1")
        // the fixed keys of the property: the live table, then the held one
        << QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=1") << QStringLiteral("SELECT * FROM T_不要物件 WHERE 物件番号=1");
    double floorNs = 0, runNs = 0;
    for (auto _ : state) {
        const auto [f, r] = BenchSupport::bestOfInterleavedNs(5, [&] { floorRun(sql, sizes); }, preview);
        floorNs = double(f);
        runNs = double(r);
    }
    report(state, "detail preview", floorNs, runNs, sizes.size());
}
BENCHMARK(BM_DetailPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StationPreview(benchmark::State& state) {
    Fixture::shared();
    const auto preview = [] { Html::MakePreviewEnsenList(false, 0, QString(), 0, 0, QString(), QStringLiteral("<h1>[[ %見出し% ]]</h1>"), QString(), false); };
    preview();
    const QMap<QString, qint64> before = htmlFiles();
    preview();
    // The page and every style sheet: the preview writes them all again.
    const QList<qint64> sizes = writtenSizes(before, htmlFiles(), QStringLiteral(".css")) + QList<qint64>{QFileInfo(Html::PreviewEnsenListPath(false)).size()};
    QStringList sql = kCommonQueries;
    sql << QStringLiteral("SELECT * FROM 特選マスタ WHERE 特選名称 LIKE '*新築*'")
        << QStringLiteral("SELECT PrevWork_物件.*, 緯度経度マスタ.* FROM PrevWork_物件 LEFT JOIN 緯度経度マスタ on 緯度経度マスタ.物件ID=PrevWork_物件.物件番号 "
                          "WHERE 物件分類<>3 AND 公開オプション=0 AND HP公開=True");
    double floorNs = 0, runNs = 0;
    for (auto _ : state) {
        const auto [f, r] = BenchSupport::bestOfInterleavedNs(5, [&] { floorRun(sql, sizes); }, preview);
        floorNs = double(f);
        runNs = double(r);
    }
    report(state, "station list preview", floorNs, runNs, sizes.size());
}
BENCHMARK(BM_StationPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
