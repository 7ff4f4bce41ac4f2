// Recomputing the planned sends of 1,000 customer rows of a 10-step scenario (the
// recomputation of a scenario save, inside one transaction) against inserting the
// same 10,000 planned rows with plain prepared statements in the same run. Measured
// both with the planned rows already there (each one updated) and without them (each
// one inserted). Each recomputation must stay within 3x the plain inserts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "support/BestOf.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "stepmail/scenarios/ScenarioData.h"
#include "platform/os/Allocator.h"

namespace {

constexpr int kCustomers = 1000, kSteps = 10;

// Holds the database and the step grid that the recomputation reads. The grid is filled once, so
// the timed runs contain no step query.
struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    HiddenGrid steps;
    Install() {
        // PrepareDatabases and OpenMainDatabase get no path, so the application folder has to
        // point at the temporary directory before they run.
        AppEnv::setAppFolder(dir.path());
        AppEnv::setUserName(QStringLiteral("bench"));
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,配信フラグ,分割番号) VALUES ('フォロー',True,0)"));
        // Step 1 has an interval of 0 and the other nine have 3, so the steps lie 0, 3, 6 and so
        // on up to 27 days after the first one.
        for (int s = 1; s <= kSteps; ++s)
            db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,間隔,間隔単位,配信時間) VALUES (1,?,?,0,9)"),
                       {s, s == 1 ? 0 : 3});
        ldb::Transaction tx(db);
        // The start dates cycle through June: customer 30 starts on 1 June, customer 1 on 2 June
        // and customer 29 on 30 June. Relative to the fixed clock of 14 June, some starts are past
        // and some are still to come.
        for (int c = 1; c <= kCustomers; ++c)
            db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,開始日時,配信フラグ,削除フラグ,分割番号) "
                                      "VALUES (?,1,?,1,False,0)"),
                       {c, QDateTime(QDate(2016, 6, 1), QTime(0, 0)).addDays(c % 30)});
        tx.commit();
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM Q_ステップ WHERE シナリオID=1 AND ステップ削除フラグ=False ORDER BY ステップNo"),
            ldb::RecordsetKind::Snapshot);
        // The steps are read after their inserts and in ステップNo order, so the grid holds the ten
        // steps in sending order.
        steps.fill(rs, true);
        rs.close();
    }
    // Empties the planned sends and leaves the customer rows, which the next recomputation needs
    // as its input.
    void clear() { db.execute(QStringLiteral("DELETE FROM 配信予定リスト")); }
};

// The baseline writes 1,000 x 10 rows in one transaction. It ignores the customers' start dates
// and gives them all the same ten send times, since it measures the cost of the inserts and not of
// the date logic.
void plainInserts(Install& in) {
    const QDateTime today(QDate(2016, 6, 14), QTime(0, 0));
    ldb::Transaction tx(in.db);
    for (int c = 1; c <= kCustomers; ++c) {
        QDateTime send = today;
        for (int s = 1; s <= kSteps; ++s) {
            // Each send is counted from the one before it: step 1 falls on 14 June at 9:00, step 2
            // on 17 June and step 10 on 11 July.
            send = QDateTime(send.date().addDays(s == 1 ? 0 : 3), QTime(9, 0));
            in.db.execute(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,"
                                         "分割番号,更新日時,更新者) VALUES (?,?,?,?,False,0,?,?)"),
                          {c, s, s, send, today, QStringLiteral("bench")});
        }
    }
    tx.commit();
}

void recompute(Install& in) {
    // The transaction is opened and committed inside the timed call, as in plainInserts, so both
    // sides of the ratio include one commit.
    ldb::Transaction tx(in.db);
    ScenarioSchedule::Recompute(in.db, 1, in.steps, {.startWhenMissing = true, .editor = true, .scenarioName = QStringLiteral("x")});
    tx.commit();
}

void BM_RecomputeVersusPlainInserts(benchmark::State& state) {
    static Install in;
    double plain = 0, update = 0, insert = 0;
    for (auto _ : state) {
        plain = BenchSupport::bestOfMicroseconds(5, [&] { in.clear(); }, [&] { plainInserts(in); });
        // Planned rows present: the recomputation updates each of them.
        update = BenchSupport::bestOfMicroseconds(5, [&] { in.clear(); recompute(in); }, [&] { recompute(in); });
        // The setup here only deletes, so the timed call finds an empty plan and has to insert. In
        // the update measurement the setup also recomputes once, which leaves the rows in place
        // for the timed call.
        insert = BenchSupport::bestOfMicroseconds(5, [&] { in.clear(); }, [&] { recompute(in); });
    }
    state.counters["plain_ms"] = plain / 1000;
    state.counters["update_ms"] = update / 1000;
    state.counters["insert_ms"] = insert / 1000;
    std::fprintf(stderr, "1,000 customer rows x %d steps: plain inserts %.1f ms; recomputation over existing rows %.1f ms "
                 "(ratio %.2f), into an empty plan %.1f ms (ratio %.2f)\n", kSteps, plain / 1000, update / 1000,
                 update / plain, insert / 1000, insert / plain);
    // Both cases are held to the limit separately. With plain inserts at 100 ms, an update of 250
    // ms passes, but an insert of 310 ms still fails the benchmark.
    if (update > 3 * plain || insert > 3 * plain)
        state.SkipWithError("the recomputation takes more than 3 times the plain inserts");
}
// One iteration is enough, because the body already repeats each measurement five times and keeps
// the best.
BENCHMARK(BM_RecomputeVersusPlainInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    QCoreApplication app(argc, argv);
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    // The cost is set before the benchmarks run because Install is a function-local static: it
    // prepares the databases when the benchmark function is first entered, not at program start.
    PasswordHash::setCost(1, 8192);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
