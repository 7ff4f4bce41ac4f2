// The agent list of the 元付 tab (the base query "lst-moto": every agent with its
// property counts per class) for 5,000 agents over the 50,000 properties, queried and
// filled into the register's list (GyosyaList_Get), against the plain
// "SELECT * FROM 業者マスタ" filled into the same grid by the same routine, in the same
// run. The list may take at most 3 times the plain query.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "support/AdminSession.h"
#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "property/search/cSQLEstBuilder.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kAgents = 5000;

void BM_AgentList(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int a = PropertyFixture::kAgents + 1; a <= kAgents; ++a)
            db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者Tel,業者Fax,住所) VALUES (?,?,?,?,?)"),
                       {a, QStringLiteral("ベンチ不動産%1").arg(a), QStringLiteral("03-2000-%1").arg(a, 4, 10, QLatin1Char('0')),
                        QStringLiteral("03-3000-%1").arg(a, 4, 10, QLatin1Char('0')), QStringLiteral("東京都港区")});
        // Every agent lists: the kinds with the 元付 bit in turn.
        db.execute(QStringLiteral("UPDATE 業者マスタ SET 業者種別=1+2*(業者No Mod 4)"));
        for (const char* table : {"T_取扱物件", "T_不要物件"})
            db.execute(QStringLiteral("UPDATE %1 SET 元付業者No=1+(物件番号 Mod %2)").arg(QString::fromUtf8(table)).arg(kAgents));
        tx.commit();
        db.close();
    }

    auto* w = new fAgentMastEx;
    mShellKt::ConnectDataControl(*w->data(1));
    w->CurrentKind = 0;
    cSQLEstBuilder builder;
    const QString list = builder.Utilities().GetQueryCollection(QStringLiteral("lst-moto")) +
                         QStringLiteral(" WHERE 業者No>0 AND (業者種別=1 OR 業者種別=3 OR 業者種別=5 OR 業者種別=7)");
    const QString plain = QStringLiteral("SELECT * FROM 業者マスタ");
    GyosyaSortItems.clear();
    GyosyaSortOrder.clear();
    double listMs = 1e300, plainMs = 1e300;
    int listRows = 0, plainRows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            w->GyosyaList_Get(list);
            listMs = std::min(listMs, double(t.nsecsElapsed()) / 1e6);
            listRows = w->gyosyaGrid()->Rows() - 1;

            QElapsedTimer p;
            p.start();
            w->GyosyaList_Get(plain);
            plainMs = std::min(plainMs, double(p.nsecsElapsed()) / 1e6);
            plainRows = w->gyosyaGrid()->Rows() - 1;
        }
    }
    delete w;
    state.counters["list_ms"] = listMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = listMs / plainMs;
    std::fprintf(stderr, "agent list (lst-moto) %d rows %.2f ms, SELECT * FROM 業者マスタ %d rows %.2f ms, ratio %.2f\n",
                 listRows, listMs, plainRows, plainMs, listMs / plainMs);
    if (listRows != kAgents || plainRows != kAgents)
        state.SkipWithError("the lists do not hold the 5,000 agents");
    else if (listMs > 3 * plainMs)
        state.SkipWithError("the agent list takes more than 3 times the plain query");
}
BENCHMARK(BM_AgentList)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
