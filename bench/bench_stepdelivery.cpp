// A delivery pass over 100,000 planned sends of which 50 are due: the pass's due-row
// SELECT (with its joins and conditions) against the bare indexed SELECT of the due
// planned rows in the same run, and the longest recording transaction of the pass.
// The pass's SELECT must stay within 3x the bare one, each recording within 20 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "stepmail/delivery/cStepDelivery.h"
#include "support/BestOf.h"

namespace {

constexpr int kRegistrations = 10000, kSteps = 10, kDue = 50;

struct Install {
    QTemporaryDir dir;
    Install() {
        AppEnv::setAppFolder(dir.path());
        AppEnv::setUserName(QStringLiteral("bench"));
        const QDateTime now(QDate(2016, 6, 14), QTime(12, 0));
        Clock::setFixed(now);
        mShellKt::PrepareDatabases();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,配信対象,アカウントNo,配信フラグ,分割番号) "
                                  "VALUES ('フォロー',1,1,True,0)"));
        for (int s = 1; s <= kSteps; ++s)
            db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,間隔,間隔単位,配信時間) VALUES (1,?,3,0,9)"),
                       {s});
        ldb::Transaction tx(db);
        for (int r = 1; r <= kRegistrations; ++r) {
            db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,配信フラグ,削除フラグ,分割番号) "
                                      "VALUES (?,1,1,False,0)"),
                       {r});
            for (int s = 1; s <= kSteps; ++s) {
                // The first step of the first registrations is due; everything else later.
                const QDateTime when = (s == 1 && r <= kDue) ? now.addSecs(-3600) : now.addDays(3 * s).addSecs(r);
                db.execute(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時) "
                                          "VALUES (?,?,?,?)"),
                           {r, s, s, when});
            }
        }
        tx.commit();
        db.close();
    }
};

// A due-row SELECT read to its end; answers the rows read.
int readAll(ldb::Database& db, const QString& sql) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, {Clock::now()});
    int n = 0;
    for (; !rs.eof(); rs.moveNext())
        ++n;
    rs.close();
    return n;
}

constexpr int kRounds = 15;

// The bare and the pass's SELECT on one handle, each run once to warm the page cache
// and the statement cache, then in turn kRounds times; the best of each, in ms.
struct SelectTimes {
    double bare, pass;
};
SelectTimes selectMs(const QString& bareSql, const QString& passSql) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const QString& sql : {bareSql, passSql})
        if (const int n = readAll(db, sql); n != kDue)
            std::fprintf(stderr, "unexpected due count %d\n", n);
    const auto best = BenchSupport::bestOfInterleavedNs(kRounds, [&] { readAll(db, bareSql); },
                                                        [&] { readAll(db, passSql); });
    db.close();
    return {double(best.first) / 1e6, double(best.second) / 1e6};
}

void BM_DeliveryPass(benchmark::State& state) {
    static Install in;
    double bare = 0, pass = 0, first = 0, record = 0, writes = 0;
    int recorded = 0;
    for (auto _ : state) {
        // The due planned rows themselves, through the index on 送信日時.
        const SelectTimes t = selectMs(QStringLiteral("SELECT * FROM 配信予定リスト WHERE 送信日時<=? ORDER BY 送信日時"),
                                       cStepDelivery::DueRowsSql());
        bare = t.bare;
        pass = t.pass;
        cStepDelivery delivery;
        recorded = delivery.RunPass();
        first = delivery.LastSelectMs();
        record = delivery.LongestRecordMs();
        writes = delivery.LongestWritesMs();
    }
    state.counters["bare_select_ms"] = bare;
    state.counters["pass_select_ms"] = pass;
    state.counters["ratio"] = pass / bare;
    state.counters["longest_record_ms"] = record;
    std::fprintf(stderr, "100,000 planned, %d due, %d recorded: bare SELECT %.3f ms, pass SELECT %.3f ms (best of %d, "
                 "in turn on one warm handle), ratio %.2f; the pass's own first SELECT %.2f ms; longest recording "
                 "transaction %.2f ms (its writes before the commit at most %.2f ms)\n", kDue, recorded, bare, pass, kRounds,
                 pass / bare, first, record, writes);
    if (pass > 3 * bare)
        state.SkipWithError("the pass's SELECT takes more than 3 times the bare one");
    if (record > 20)
        state.SkipWithError("a recording transaction takes more than 20 ms");
}
BENCHMARK(BM_DeliveryPass)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    PasswordHash::setCost(1, 8192);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
