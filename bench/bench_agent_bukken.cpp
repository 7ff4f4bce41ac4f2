// The agent's property list on the view "全て" (BukkenListGet: the query built from the
// stored layout with the hidden sort and help columns, the bound fill, the number
// colours, the code lists and the 選択 column) for an agent named as listing agent
// on 5,000 of the 50,000 properties, against the same built query bound to a bare
// grid, in the same run. The list may take at most 3 times the bare grid.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <cstdio>

#include "agent/fAgentMastEx.h"
#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kAgent = 7;
constexpr int kListed = 5000;

void BM_AgentBukkenList(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        // Every tenth property of both tables names the agent; the others another one.
        for (const char* table : {"T_取扱物件", "T_不要物件"}) {
            const QString name = QString::fromUtf8(table);
            db.execute(QStringLiteral("UPDATE %1 SET 元付業者No=%2").arg(name).arg(kAgent + 1));
            db.execute(QStringLiteral("UPDATE %1 SET 元付業者No=%2 WHERE 物件番号 Mod 10=0").arg(name).arg(kAgent));
        }
        db.execute(QStringLiteral("UPDATE 業者マスタ SET 業者種別=1 WHERE 業者No=?"), {kAgent});
        tx.commit();
        db.close();
    }

    fAgentMastEx* w = fAgentMastEx::open(fAgentMastExRequest{.Mode = 0, .NotOwnerPass = true});
    if (w == nullptr) {
        state.SkipWithError("the register did not open");
        return;
    }
    w->ctl<QAbstractButton>(QStringLiteral("rbnChange"), 2)->setChecked(true);
    ldb::DataSource bare;
    mShellKt::ConnectDataControl(bare);
    FlexGrid grid(QStringLiteral("bare"));
    grid.resize(w->bukkenGrid(0)->size());
    double listMs = 1e300, bareMs = 1e300;
    int listRows = 0, bareRows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            QString sql;
            QElapsedTimer t;
            t.start();
            w->BukkenListGet(w->data(2), QString::number(kAgent), sql, QString(), QString());
            listMs = std::min(listMs, double(t.nsecsElapsed()) / 1e6);
            listRows = w->bukkenGrid(0)->Rows() - 1;

            QElapsedTimer p;
            p.start();
            grid.setDataSource(nullptr);
            bare.setRecordSource(sql);
            bare.refresh();
            grid.setDataSource(&bare);
            bareMs = std::min(bareMs, double(p.nsecsElapsed()) / 1e6);
            bareRows = grid.Rows() - 1;
        }
    }
    // For comparison, without a threshold: the 客付 tab's list of all 50,000 properties.
    w->CurrentKind = 1;
    double allMs = 1e300, allBareMs = 1e300;
    int allRows = 0;
    for (int i = 0; i < 3; ++i) {
        QString sql;
        QElapsedTimer t;
        t.start();
        w->BukkenListGet(w->data(3), QString(), sql, QString(), QString());
        allMs = std::min(allMs, double(t.nsecsElapsed()) / 1e6);
        allRows = w->bukkenGrid(1)->Rows() - 1;
        QElapsedTimer p;
        p.start();
        grid.setDataSource(nullptr);
        bare.setRecordSource(sql);
        bare.refresh();
        grid.setDataSource(&bare);
        allBareMs = std::min(allBareMs, double(p.nsecsElapsed()) / 1e6);
    }
    w->CurrentKind = 0;
    std::fprintf(stderr, "all properties (全て, 客付 tab) %d rows %.2f ms, bare grid %.2f ms, ratio %.2f\n", allRows, allMs,
                 allBareMs, allMs / allBareMs);
    state.counters["list_ms"] = listMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = listMs / bareMs;
    std::fprintf(stderr, "agent property list (全て) %d rows %.2f ms, same query on a bare grid %d rows %.2f ms, ratio %.2f\n",
                 listRows, listMs, bareRows, bareMs, listMs / bareMs);
    w->close();
    if (listRows != kListed || bareRows != kListed)
        state.SkipWithError("the lists do not hold the agent's 5,000 properties");
    else if (listMs > 3 * bareMs)
        state.SkipWithError("the list takes more than 3 times the bare grid");
}
BENCHMARK(BM_AgentBukkenList)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
