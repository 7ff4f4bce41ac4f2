// Bulk building creation over the 5,000 properties of kind 2 of the 50,000, none of
// them in a building yet (pbTouCreate: a link check, a name lookup and a transaction
// per candidate that makes a building or joins one), against 5,000 empty write
// transactions, in the same run. The creation may take at most 3 times the empty ones.
//
// An empty write transaction is one that commits a single small row (a class-history row
// of a number no property has, removed afterwards): with a rollback journal and full
// syncs, a BEGIN/COMMIT that writes nothing touches no file at all, so it is no write
// transaction (its time is printed as well, as begin_commit_ms).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "building/fTouMast.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

void BM_BuildingBulk(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbYes); });
    int candidates = 0;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM T_取扱物件 WHERE 種別=2) + (SELECT COUNT(*) FROM T_不要物件 WHERE 種別=2) AS n"),
            ldb::RecordsetKind::Snapshot);
        candidates = rs[u"n"].value().toInt();
        rs.close();
        db.close();
    }
    fTouMast* w = fTouMast::instance(true);
    w->Syubetu = 2;
    qint64 bukken = 0, tou = 0;
    w->SubLoad(nullptr, bukken, tou, 0, QString());

    double bulkMs = 0, emptyMs = 0, bareMs = 0;
    int links = 0;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w->pbTouCreate_Click();
        bulkMs = double(t.nsecsElapsed()) / 1e6;

        QElapsedTimer p;
        p.start();
        for (int i = 0; i < candidates; ++i) {
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, 0, '2020/01/01')"), {-1 - i});
            tx.commit();
        }
        emptyMs = double(p.nsecsElapsed()) / 1e6;

        QElapsedTimer b;
        b.start();
        for (int i = 0; i < candidates; ++i) {
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            tx.commit();
        }
        bareMs = double(b.nsecsElapsed()) / 1e6;
    }
    db.execute(QStringLiteral("DELETE FROM 物件分類変更履歴 WHERE 物件番号<0"));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM 棟物件"), ldb::RecordsetKind::Snapshot);
    links = rs[u"n"].value().toInt();
    rs.close();
    db.close();
    delete w;
    state.counters["bulk_ms"] = bulkMs;
    state.counters["empty_ms"] = emptyMs;
    state.counters["begin_commit_ms"] = bareMs;
    state.counters["ratio"] = bulkMs / emptyMs;
    std::fprintf(stderr,
                 "bulk creation over %d properties (%d links) %.1f ms, %d empty write transactions (one small row each) %.1f ms, "
                 "ratio %.2f; %d bare BEGIN/COMMIT %.1f ms\n",
                 candidates, links, bulkMs, candidates, emptyMs, bulkMs / emptyMs, candidates, bareMs);
    if (links == 0)
        state.SkipWithError("the run linked nothing");
    else if (bulkMs > 3 * emptyMs)
        state.SkipWithError("the bulk creation takes more than 3 times the empty transactions");
}
BENCHMARK(BM_BuildingBulk)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
