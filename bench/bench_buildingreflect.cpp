// Reflection of a building's fields into its 200 members (TouToAllBukkenWrite: each
// member's row read and rewritten through the building writer) in one transaction,
// against 200 single-row UPDATEs of the same rows in one transaction, in the same run.
// The reflection may take at most 3 times the plain updates.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "building/fTouMast.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

// Both the upper limit for linking and the exact count demanded at the end.
constexpr int kMembers = 200;

void BM_BuildingReflect(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    QList<qint64> members;
    {
        // This connection has its own scope and is committed and closed before the window loads
        // building 2, so SubLoad finds the building and its links already stored.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (2, 'ベンチ反映ハイツ', 0)"));
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0 ORDER BY 物件番号 DESC"), ldb::RecordsetKind::Snapshot);
        // Takes the highest-numbered properties of 種別 0 and links each to building 2. With fewer
        // than 200 such rows the loop ends early, and the size check after the timing reports it.
        for (int i = 0; i < kMembers && !rs.eof(); ++i, rs.moveNext()) {
            members << rs[u"物件番号"].value().toLongLong();
            db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (2, ?)"), {members.last()});
        }
        rs.close();
        tx.commit();
        db.close();
    }

    fTouMast* w = fTouMast::instance(true);
    qint64 bukken = 0, tou = 2;
    w->SubLoad(nullptr, bukken, tou, 0, QString());
    // The same address that the plain updates write to 住所1 below.
    w->ctl<VbTextBox>(QStringLiteral("txtAddress1"))->setText(QStringLiteral("東京都新宿区西新宿1-1"));

    double reflectMs = 1e300, plainMs = 1e300;
    bool ok = true;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (auto _ : state) {
        // Reflection and plain updates alternate for five rounds and each keeps its fastest time,
        // so a passing disturbance weighs on neither side alone. From the second round on, the
        // plain updates rewrite values that are already there.
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            {
                ldb::Transaction tx(db);
                // The call stands to the left of &&, so it runs in every round even after a
                // failure; with ok first, one failure would skip the later reflections and their
                // times would be meaningless.
                ok = w->TouToAllBukkenWrite(db) && ok;
                tx.commit();
            }
            // Read after the commit, as on the plain side, so each figure includes one commit.
            reflectMs = std::min(reflectMs, double(t.nsecsElapsed()) / 1e6);

            QElapsedTimer p;
            p.start();
            {
                ldb::Transaction tx(db);
                for (const qint64 no : members)
                    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 住所1=?, 物件情報更新=1 WHERE 物件番号=?"),
                               {QStringLiteral("東京都新宿区西新宿1-1"), no});
                tx.commit();
            }
            plainMs = std::min(plainMs, double(p.nsecsElapsed()) / 1e6);
        }
    }
    // The plain updates never touch 物件名, so rows bearing the building's name show that the
    // reflection wrote them. The lambda closes its recordset before the database is closed below.
    const QStringList written = [&] {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT COUNT(*) AS n FROM T_取扱物件 WHERE 物件名='ベンチ反映ハイツ'"), ldb::RecordsetKind::Snapshot);
        out << rs[u"n"].value().toString();
        rs.close();
        return out;
    }();
    db.close();
    delete w;
    state.counters["reflect_ms"] = reflectMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = reflectMs / plainMs;
    std::fprintf(stderr, "reflection into %d members %.2f ms, %d single-row UPDATEs %.2f ms, ratio %.2f\n",
                 int(members.size()), reflectMs, int(members.size()), plainMs, reflectMs / plainMs);
    // Correctness is judged before speed: 199 rows carrying the name fail here, however good the
    // ratio is.
    if (!ok || members.size() != kMembers || written.value(0).toInt() != kMembers)
        state.SkipWithError("the reflection did not write the 200 members");
    else if (reflectMs > 3 * plainMs)
        state.SkipWithError("the reflection takes more than 3 times the plain updates");
}
BENCHMARK(BM_BuildingReflect)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
