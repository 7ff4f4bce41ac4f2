// A station list of 1,000 published properties (read with the list query's columns,
// 20 rows a page: 50 pages, with the picture column) against rendering the same rows'
// display fields and writing the same page texts through PageWriter, in the same
// process. BM_Ratio times both, best of nine, and fails when the list takes more than
// 1.5 times the plain work.
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kProperties = 1000;

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;

    // The list query of the station runs: the list columns of the display items.
    void openList() {
        const QString columns = Html::FuncChangeFields(HpKyojyu[0], Html::CurrentListItems().Fields);
        Html::Run().Row = db.openRecordset(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM T_取扱物件 ORDER BY 物件番号"),
                                           ldb::RecordsetKind::Snapshot);
    }
    // The list pages of the last run: path and text.
    QList<QPair<QString, QString>> pages() const {
        QList<QPair<QString, QString>> out;
        QDirIterator it(AppEnv::appPath(QStringLiteral("Html")), {QStringLiteral("x*.html")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                out.append({QFileInfo(path).fileName(), TextCodec::fromCp932(f.readAll())});
        }
        return out;
    }

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        HpGeneralSetting.CompanyOn = 1;
        BenchSupport::addPublishedProperties(db, kProperties, QByteArrayLiteral("jpeg"));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/copies")));
        Html::Run().Db = db;
        Html::SetAppearString();
        HpPageSetting& s = HpKyojyu[0];
        s.PageCut = 20;
        s.PageCutFlg = 1;
        s.PicField = 0;
        s.DetailPos = 0;
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.PagePathBase = AppFolder() + QStringLiteral("Html\\x");
        r.PageFileBase = QStringLiteral("x");
        r.ListFileBase = QStringLiteral("x");
        r.PageTitle = QStringLiteral("渋谷物件情報");
    }
    QTemporaryDir m_dir;
};

void runList() {
    Fixture::shared().openList();
    Html::MakeTblHtml(HpKyojyu[0], 2);
}

// The display fields of every row rendered as the list renders them, and the same page
// texts written.
void renderAndWrite(const QList<QPair<QString, QString>>& pages) {
    Fixture& f = Fixture::shared();
    f.openList();
    ldb::Recordset& rs = Html::Run().Row;
    const QStringList items = Html::CurrentListItems().Fields.split(u',');
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t number = std::int32_t(rs[u"物件番号"].toLong());
        for (const QString& item : items) {
            const QStringList keys = item.split(u'/');
            for (const QString& key : keys)
                benchmark::DoNotOptimize(Html::GetFieldHtml(number, key, -1, QString(), 0, 0));
        }
    }
    for (const auto& [name, text] : pages) {
        PageWriter page(AppFolder() + QStringLiteral("Html\\copies\\") + name);
        page.write(text);
        page.close();
    }
}

void BM_List(benchmark::State& state) {
    Fixture::shared();
    for (auto _ : state)
        runList();
}
BENCHMARK(BM_List)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    runList();
    const auto pages = f.pages();
    double ratio = 0;
    for (auto _ : state) {
        const auto [listNs, plainNs] = BenchSupport::bestOfInterleavedNs(9, runList, [&] { renderAndWrite(pages); });
        if (pages.size() != 50)
            state.SkipWithError("the list did not write 50 pages");
        ratio = double(listNs) / double(plainNs);
        state.counters["list_ms"] = double(listNs) / 1e6;
        state.counters["plain_ms"] = double(plainNs) / 1e6;
    }
    state.counters["pages"] = double(pages.size());
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "list of %d properties %.1f ms (%lld pages), fields and page writes alone %.1f ms, ratio %.2f\n", kProperties,
                 state.counters["list_ms"].value, static_cast<long long>(pages.size()), state.counters["plain_ms"].value, ratio);
    if (ratio > 1.5)
        state.SkipWithError("the list takes more than 1.5 times rendering its fields and writing its pages");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
