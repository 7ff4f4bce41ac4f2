// The matching window's filter and prints on 50,000 properties: one wish finds about
// 5,000 current properties (as bench_matchwindow), then
//
//   Filter  the appearance filter (AND over two picture kinds) on the matched list;
//   List    the list print: the visible rows into the TEMP 抜取表, the sorted list
//           query over it and the report's inputs (caught, nothing shown);
//   Guide   the guide sheet of 20 marked rows: the guide table and the list query
//           "lst0" handed to the report, which keeps the marked properties.
//
// Counters: rows, filter_ms, list_ms, guide_ms (best of the repetitions).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "print/report/fEstRept.h"
#include "support/MatchWindowBench.h"
#include "support/MatchingData.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

constexpr int kProperties = 50000;
constexpr int kWanted = 5000;

struct Folder {
    QTemporaryDir dir;
    cCustMatch wish;
    Folder() {
        MatchWindowBench::openFolder(dir.path());
        const std::vector<MatchProperty> rows = MatchingData::generateProperties(kProperties, 20160614u);
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        MatchingData::insertProperties(db, rows);
        db.execute(QStringLiteral("INSERT INTO 一覧表マスタ (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,設定項目幅,設定項目位置) "
                                  "VALUES (2,3,False,1,'標準','物件番号,物件名,住所1,賃料,元付業者名','No,物件名,住所,賃料,業者',"
                                  "'5,20,30,10,20','中央寄せ,左寄せ,左寄せ,右寄せ,左寄せ')"));
        db.close();
        wish = MatchWindowBench::wishForRentBand(rows, kWanted);
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void BM_FilterAndPrints(benchmark::State& state) {
    Folder& f = folder();
    MatchWindowBench::reportMessages();
    qint64 listed = 0, guided = 0;
    fEstRept::setOpenHook([&](const ReportCall& c) {
        if (c.ReportType == 5)
            guided = c.Numbers.size();
        else
            listed = c.Numbers.size();
    });
    auto* w = MatchWindowBench::openWindow(f.wish);
    FlexGrid* m = w->matchList();
    const int rows = m->Rows() - 1;
    // every other row has 図面 and 地図 (the generated properties have no pictures)
    QString pictures(29, u'0');
    pictures[3] = pictures[9] = u'1';
    for (int r = 1; r <= rows; r += 2)
        m->setTextMatrix(r, m->ColIndex(QStringLiteral("画像有無コード")), pictures);
    for (int r = 1; r <= 20 && r <= rows; ++r)
        m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信")), QStringLiteral("送信"));

    double bestFilter = 1e9, bestList = 1e9, bestGuide = 1e9;
    int visible = 0;
    for (auto _ : state) {
        auto items = w->filterPictureKinds()->CheckItems();
        items->Item(4)->setValue(true);
        items->Item(10)->setValue(true);
        w->opConnect_Click(1);
        QElapsedTimer t;
        t.start();
        w->FilterMatchedRows();
        bestFilter = std::min(bestFilter, msSince(t));
        visible = 0;
        for (int r = 1; r < m->Rows(); ++r)
            visible += m->RowHidden(r) ? 0 : 1;
        // the list print of every row
        items->Item(4)->setValue(false);
        items->Item(10)->setValue(false);
        w->FilterMatchedRows();
        t.restart();
        w->pbPrintSetEnd_Click();
        bestList = std::min(bestList, msSince(t));
        t.restart();
        w->pbPreview_Click();
        bestGuide = std::min(bestGuide, msSince(t));
    }
    state.counters["rows"] = rows;
    state.counters["filter_ms"] = bestFilter;
    state.counters["list_ms"] = bestList;
    state.counters["guide_ms"] = bestGuide;
    std::printf("rows %d (filter keeps %d): filter %.1f ms; list print %lld rows %.1f ms; guide sheet %lld rows %.1f ms\n",
                rows, visible, bestFilter, listed, bestList, guided, bestGuide);
    delete w;
    fEstRept::setOpenHook({});
    MsgBox::setHandler({});
}

BENCHMARK(BM_FilterAndPrints)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
