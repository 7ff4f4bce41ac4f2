// Generating a seven-weekday rule's entries for one month over 2,000 customers with
// mSchedul::ApplyRule, against inserting the same entry rows with plain prepared
// statements in one transaction in the same run. The rule must stay within 4x.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "support/BenchFolder.h"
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
#include "schedule/mSchedul.h"
#include "platform/os/Allocator.h"

namespace {

constexpr int kCustomers = 2000, kRule = 1;
// 1 June 2016 is a Wednesday in a month of 30 days, which gives five Wednesdays, five Thursdays
// and four of each other weekday.
const QDate kFirst(2016, 6, 1);

struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    Install() {
        Clock::setFixed(QDateTime(kFirst, QTime(9, 0)));
        BenchSupport::openUserFolder(dir.path(), db);
        // The rule selects all seven weekdays, and its customer query accepts any number above 0,
        // so it applies to the 2,000 customers on all 30 days.
        db.execute(QStringLiteral("INSERT INTO ルールマスタ (ルールNo,ルール名,種別,指定曜日,対象SQL,指定時間,アクションNo,メモ) "
                                  "VALUES (?,'毎日',0,'1111111','SELECT * FROM 顧客マスタ WHERE 顧客番号 > 0','10:00',1,'memo')"),
                   {kRule});
        ldb::Transaction tx(db);
        for (int c = 1; c <= kCustomers; ++c)
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名) VALUES (?,'客')"), {c});
        tx.commit();
    }
    // Removes the generated entries but keeps the rule and the customers, so the next run starts
    // from the same state.
    void clear() { db.execute(QStringLiteral("DELETE FROM スケジュールマスタ")); }
};

// Clears the table before each run, outside the measured time. The result stays in microseconds
// and is divided by 1000 where it is reported.
template <typename F>
double best(Install& in, F&& f, int runs = 3) {
    return BenchSupport::bestOfMicroseconds(runs, [&in] { in.clear(); }, f);
}

// The rows ApplyRule writes: all Sundays first, then all Mondays, ..., numbered 1..30.
void plainInserts(Install& in) {
    QList<QString> days;
    // Qt numbers the weekdays from Monday 1 to Sunday 7, so the sequence is 7, 1, 2 up to 6. The
    // offset finds the first such day of the month: from Wednesday (3), Sunday gives (7 - 3 + 7) %
    // 7 = 4, so 5 June, then 12, 19 and 26 June. Wednesday gives 0 and starts on 1 June itself.
    for (int weekday = 7, n = 0; n < 7; ++n, weekday = weekday % 7 + 1)
        for (QDate d = kFirst.addDays((weekday - kFirst.dayOfWeek() + 7) % 7); d.month() == kFirst.month(); d = d.addDays(7))
            days << d.toString(QStringLiteral("yyyy/MM/dd"));
    ldb::Transaction tx(in.db);
    // i + 1 follows the weekday order of the list and not the calendar: number 1 is Sunday 5 June,
    // while 1 June gets number 13, after four Sundays, four Mondays and four Tuesdays.
    for (int c = 1; c <= kCustomers; ++c)
        for (int i = 0; i < days.size(); ++i)
            in.db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,ルールNo,スケジュールNo,スケジュール名,指定時間,"
                                         "アクションNo,予定日,対応日,メモ,送信物件番号) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                          {c, kRule, i + 1, QStringLiteral("毎日"), QStringLiteral("10:00"), 1, days[i], QString(),
                           QStringLiteral("memo"), QString()});
    tx.commit();
}

// Opening and reading the rule is inside the measured call. The recordset must stay open until
// ApplyRule returns, because it is the source of the rule's fields.
void applyRule(Install& in) {
    ldb::Recordset rule = in.db.openRecordset(QStringLiteral("SELECT * FROM ルールマスタ WHERE ルールNo = 1"),
                                              ldb::RecordsetKind::Snapshot);
    mSchedul::ApplyRule(rule, QStringLiteral("2016/06"), true, QString(), QString());
    rule.close();
}

// Counts the entries in the table, so both runs are compared by what they stored and not by what
// they report.
qint64 rowCount(Install& in) {
    ldb::Recordset rs = in.db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ"), ldb::RecordsetKind::Snapshot);
    const qint64 n = rs[0].toLong();
    rs.close();
    return n;
}

void BM_ApplyRuleVersusPlainInserts(benchmark::State& state) {
    static Install in;
    double a = 0, b = 0;
    qint64 plainRows = 0, ruleRows = 0;
    for (auto _ : state) {
        a = best(in, [&] { plainInserts(in); });
        // Counted before the next measurement, whose setup empties the table; afterwards the plain
        // rows would be gone.
        plainRows = rowCount(in);
        b = best(in, [&] { applyRule(in); });
        ruleRows = rowCount(in);
    }
    state.counters["plain_ms"] = a / 1000;
    state.counters["apply_ms"] = b / 1000;
    state.counters["ratio"] = b / a;
    std::fprintf(stderr, "%lld entries: plain inserts %.1f ms, ApplyRule %.1f ms, ratio %.2f\n",
                 static_cast<long long>(ruleRows), a / 1000, b / 1000, b / a);
    // 30 days x 2,000 customers make 60,000 entries. Comparing the two counts alone would accept
    // two equally short runs, so the expected total is tested as well, and the ratio is looked at
    // only when both match.
    if (plainRows != ruleRows || ruleRows != 30 * kCustomers)
        state.SkipWithError("the two runs wrote different rows");
    else if (b > 4 * a)
        state.SkipWithError("ApplyRule takes more than 4 times the plain inserts");
}
BENCHMARK(BM_ApplyRuleVersusPlainInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    QCoreApplication app(argc, argv);
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    // Has to come before RunSpecifiedBenchmarks, since the static Install opens the user folder on
    // the benchmark's first call.
    PasswordHash::setCost(1, 8192);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
