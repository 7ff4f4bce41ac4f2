// Registering 1,000 customers to a 10-step scenario from a schedule rule in one
// caller transaction, against inserting the same registration and planned-send rows
// with plain prepared statements in the same run. The registration must stay within
// 3x the plain inserts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "support/BestOf.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "platform/os/Allocator.h"

namespace {

constexpr int kCustomers = 1000, kSteps = 10, kRule = 1;

// Holds what both measured sides share: one scenario with ten steps, one rule pointing to it, and
// a schedule row per customer. It is built once, and clear() brings it back to this state between
// runs.
struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    int scenario = 0;
    Install() {
        AppEnv::setAppFolder(dir.path());
        AppEnv::setUserName(QStringLiteral("bench"));
        // The fixed clock shows the same day as the dates written out in plainInserts() and
        // registrations(), so the two sides plan from one date.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,配信フラグ,分割番号) VALUES ('フォロー',True,0)"));
        // Relies on the first row of the new table getting ID 1, which the SQL for the steps and
        // the rule also has written in.
        scenario = 1;
        // Step 1 has interval 0 and the others 3. plainInserts() repeats this rule by hand, so a
        // change here is needed there too.
        for (int s = 1; s <= kSteps; ++s)
            db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,間隔,間隔単位,配信時間) VALUES (1,?,?,0,9)"),
                       {s, s == 1 ? 0 : 3});
        db.execute(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo,シナリオID,開始時期) VALUES (?,1,0)"), {kRule});
        ldb::Transaction tx(db);
        for (int c = 1; c <= kCustomers; ++c)
            db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,ルールNo,メモ) VALUES (?,1,?,'')"),
                       {c, kRule});
        tx.commit();
    }
    // Empties the two tables that the runs fill and puts the memo back to the empty text Install
    // inserted. Without it, later runs would work on top of the rows of earlier ones.
    void clear() {
        db.execute(QStringLiteral("DELETE FROM 配信予定リスト"));
        db.execute(QStringLiteral("DELETE FROM 配信顧客リスト"));
        db.execute(QStringLiteral("UPDATE スケジュールマスタ SET メモ=''"));
    }
};

// Clearing is passed separately from the work to be measured. The result is in microseconds, hence
// the divisions by 1000 further down.
template <typename F>
double best(Install& in, F&& f, int runs = 5) {
    return BenchSupport::bestOfMicroseconds(runs, [&in] { in.clear(); }, f);
}

void plainInserts(Install& in) {
    const QDateTime today(QDate(2016, 6, 14), QTime(0, 0));
    ldb::Transaction tx(in.db);
    for (int c = 1; c <= kCustomers; ++c) {
        in.db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,登録日時,開始日時,登録フラグ,ルールNo,"
                                     "配信フラグ,削除フラグ,メモ,分割番号,更新日時,更新者) VALUES (?,?,?,?,1,?,1,False,'',0,?,?)"),
                      {c, in.scenario, today, today, kRule, today, QStringLiteral("bench")});
        // The customer number serves as list ID for the planned rows, so no generated key is read
        // back.
        const qint64 id = c;
        QDateTime send = today;
        for (int s = 1; s <= kSteps; ++s) {
            // Each date builds on the previous step's, not on today: 14 June, 17 June, 20 June, up
            // to 11 July for step 10, always at 9:00.
            send = QDateTime(send.date().addDays(s == 1 ? 0 : 3), QTime(9, 0));
            in.db.execute(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,"
                                         "分割番号,更新日時,更新者) VALUES (?,?,?,?,False,0,?,?)"),
                          {id, s, s, send, today, QStringLiteral("bench")});
        }
    }
    tx.commit();
}

void registrations(Install& in) {
    const QDateTime base(QDate(2016, 6, 14), QTime(0, 0));
    ldb::Transaction tx(in.db);
    for (int c = 1; c <= kCustomers; ++c)
        mStepmailHelper::SaveRuleStepmailRequest(in.db, kRule, c, 1, base);
    tx.commit();
}

void BM_RegistrationVersusPlainInserts(benchmark::State& state) {
    // Static inside the function, so the database is set up only after main has registered the
    // tables and set the password cost.
    static Install in;
    double a = 0, b = 0;
    for (auto _ : state) {
        a = best(in, [&] { plainInserts(in); });
        b = best(in, [&] { registrations(in); });
    }
    state.counters["plain_ms"] = a / 1000;
    state.counters["register_ms"] = b / 1000;
    state.counters["ratio"] = b / a;
    std::fprintf(stderr, "1,000 registrations x %d steps: plain inserts %.1f ms, SaveRuleStepmailRequest %.1f ms, "
                 "ratio %.2f\n", kSteps, a / 1000, b / 1000, b / a);
    // With plain inserts at 200 ms, 500 ms passes (ratio 2.5) and 650 ms is reported as an error
    // (3.25).
    if (b > 3 * a)
        state.SkipWithError("registration takes more than 3 times the plain inserts");
}
// One iteration is enough because best() already repeats each side five times. The time the
// library reports covers all those runs and the clearing, so the counters are the figures to read.
BENCHMARK(BM_RegistrationVersusPlainInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    QCoreApplication app(argc, argv);
    // Both this and the password cost must precede RunSpecifiedBenchmarks, which is where Install
    // prepares the databases.
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    PasswordHash::setCost(1, 8192);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
