// The mobile detail pages against their queries plus writing the same bytes, in the
// same run: 10,000 published properties (a plan and a photo row each, every tenth with
// its mobile copies, every third a map position, every fifth a fee row, every seventh
// a price change), best of three each. BM_Ratio fails when the pages take more than
// three times the queries and writes, or more than 10 s.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/config/cImageObject.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "web/Html.h"
#include "web/mobile/phHtml.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kProperties = 10000;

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
        HpGeneralSetting.UseGoogleMap = 1;
        HpGeneralSetting.ShowDetailsMapPh = 1;
        BenchSupport::addPublishedProperties(db, kProperties, QByteArray("jpeg"));
        // The mobile copies of every tenth property's pictures.
        for (int n = 10; n <= kProperties; n += 10)
            for (int slot : {1, 4}) {
                const QString path = AppEnv::appPath(QStringLiteral("Html/PhHtml/") + QString::number(slot) + u'/'
                                                     + ImageObject().ImageName(n, slot));
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile f(path);
                if (f.open(QIODevice::WriteOnly))
                    f.write("jpeg");
            }
        Html::PhRun().Db = db;
    }
    QTemporaryDir m_dir;
};

// Every page the run wrote, with its bytes.
std::vector<std::pair<QString, QByteArray>> writtenPages() {
    std::vector<std::pair<QString, QByteArray>> out;
    QDirIterator it(AppEnv::appPath(QStringLiteral("Html/PhHtml/syousai")), {QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            out.emplace_back(f.fileName(), f.readAll());
    }
    return out;
}

void read(const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = phHtml::RunDb().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, params);
    for (; !rs.eof(); rs.moveNext())
        benchmark::DoNotOptimize(rs[0].toLong());
    rs.close();
}

// The pages' queries (the property query, per property the pictures and the price
// history) and the writing of the bytes the run wrote.
void queriesAndWrites(const std::vector<std::pair<QString, QByteArray>>& pages) {
    ldb::Recordset rs = phHtml::RunDb().openRecordset(phHtml::DetailQuery(), ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 n = rs[u"物件番号"].toLong();
        read(QStringLiteral("SELECT 種類,表示順,公開 FROM 画像マスタ WHERE 物件番号=? AND 画像公開=0 AND (種類=1 OR 種類=2) "
                            "ORDER BY 種類 ASC,表示順 ASC"),
             {n});
        read(QStringLiteral("select 物件番号,価格履歴マスタ.* from T_取扱物件 inner join 価格履歴マスタ on "
                            "T_取扱物件.物件番号=価格履歴マスタ.物件No where 物件番号=? and HP掲載=true and 日付>=? UNION ALL "
                            "select 物件番号,価格履歴マスタ.* from T_不要物件 inner join 価格履歴マスタ on "
                            "T_不要物件.物件番号=価格履歴マスタ.物件No where 物件番号=? and HP掲載=true and 日付>=? order by 日付 desc"),
             {n, QStringLiteral("2026/06/09"), n, QStringLiteral("2026/06/09")});
    }
    rs.close();
    for (const auto& [path, bytes] : pages)
        SafeFile::replaceUnsynced(path, bytes, QStringLiteral("bench"));
}

void detailPages() {
    phHtml::OpenRunState(false);
    phHtml::phMakeDetailHtml(QStringLiteral("false"));
    phHtml::CloseRunState();
}

void BM_DetailPages(benchmark::State& state) {
    Fixture::shared();
    for (auto _ : state)
        detailPages();
}
BENCHMARK(BM_DetailPages)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Fixture::shared();
    detailPages();
    const auto pages = writtenPages();
    if (int(pages.size()) < kProperties)
        state.SkipWithError("the run did not write every page");
    double ratio = 0;
    double pagesMs = 0;
    for (auto _ : state) {
        const auto [baseNs, pagesNs] =
            BenchSupport::bestOfInterleavedNs(3, [&] { queriesAndWrites(pages); }, [] { detailPages(); });
        ratio = double(pagesNs) / double(baseNs);
        pagesMs = double(pagesNs) / 1e6;
        state.counters["queries_writes_ms"] = double(baseNs) / 1e6;
        state.counters["pages_ms"] = pagesMs;
    }
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "%zu pages: queries and writes %.0f ms, pages %.0f ms, ratio %.2f\n", pages.size(),
                 state.counters["queries_writes_ms"].value, pagesMs, ratio);
    if (ratio > 3.0)
        state.SkipWithError("the pages take more than three times their queries and writes");
    if (pagesMs > 10000)
        state.SkipWithError("10,000 pages take more than 10 s");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
