// The member list of the building register re-bound for a building with 500 members
// over the 50,000 properties (MemberListQuery: the query through the builder and the
// member layout, the bound grid with its layout, tick column and ticks), against the
// bare join SELECT of the same columns read to its end plus a COUNT of the members, in
// the same run. The list may take at most 3 times the bare statements.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "building/fTouMast.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kMembers = 500;

void BM_BuildingMembers(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (1, 'ベンチハイツ', 0)"));
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0 ORDER BY 物件番号"),
                                             ldb::RecordsetKind::Snapshot);
        for (int i = 0; i < kMembers && !rs.eof(); ++i, rs.moveNext())
            db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (1, ?)"), {rs[u"物件番号"].value()});
        rs.close();
        tx.commit();
        db.close();
    }

    fTouMast* w = fTouMast::instance(true);
    qint64 bukken = 0, tou = 1;
    w->SubLoad(nullptr, bukken, tou, 0, QString());
    const QString work = QStringLiteral("[") + w->WorkTableName + QStringLiteral("]");
    const QString where = QStringLiteral("WHERE ") + work + QStringLiteral(".削除フラグ<>1");
    w->MemberListQuery(where);
    // The same join statement (with the fee joins its columns need), read by itself.
    const QString bare = w->memberGrid()->dataSource()->recordSource();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + work + QStringLiteral(" WHERE 削除フラグ<>1");

    double listMs = 1e300, bareMs = 1e300;
    int listRows = 0, bareRows = 0;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            w->MemberListQuery(where);
            listMs = std::min(listMs, double(t.nsecsElapsed()) / 1e6);
            listRows = w->memberGrid()->Rows() - 1;

            QElapsedTimer p;
            p.start();
            ldb::Recordset rs = db.openRecordset(bare, ldb::RecordsetKind::Snapshot);
            int n = 0;
            for (; !rs.eof(); rs.moveNext())
                ++n;
            rs.close();
            ldb::Recordset c = db.openRecordset(count, ldb::RecordsetKind::Snapshot);
            c.close();
            bareMs = std::min(bareMs, double(p.nsecsElapsed()) / 1e6);
            bareRows = n;
        }
    }
    db.close();
    delete w;
    state.counters["list_ms"] = listMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = listMs / bareMs;
    std::fprintf(stderr, "member list %d rows %.2f ms, bare join SELECT + COUNT %d rows %.2f ms, ratio %.2f\n", listRows,
                 listMs, bareRows, bareMs, listMs / bareMs);
    if (listRows != kMembers || bareRows != kMembers)
        state.SkipWithError("the lists do not hold the 500 members");
    else if (listMs > 3 * bareMs)
        state.SkipWithError("the member list takes more than 3 times the bare statements");
}
BENCHMARK(BM_BuildingMembers)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
