// The schedule window's month calendar: July 2016 with 200 schedules of 50 customers on
// its 31 days, rendered by fSchedular::MakeSchedulDisp, against the same 62 queries
// (the entries and the name groups of each day) run alone in the same run: at most 2x,
// and under 300 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/master/fSchedular.h"

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

// 200 schedules over 50 customers give each customer four, and spread over 31 days they give 1 to
// 14 July seven entries and the later days six.
constexpr int kCustomers = 50, kSchedules = 200;

struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    Install() {
        // The fixed date lies inside the month that is rendered, so the run does not depend on the
        // day it is started.
        Clock::setFixed(QDateTime(QDate(2016, 7, 14), QTime(12, 0)));
        BenchSupport::openUserFolder(dir.path(), db);
        ldb::Transaction tx(db);
        // The customers get 顧客種別 0, the value the EXISTS filter in queriesAlone asks for. With
        // another value the baseline would find no entries.
        for (int c = 1; c <= kCustomers; ++c)
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,顧客種別) VALUES (?,?,0)"),
                       {c, QStringLiteral("顧客%1").arg(c)});
        // Customer and スケジュールNo together are unique: i = 137 gives customer 38 and number 3. The
        // same i gives rule 2, 14 July, 10:00 and the name 予定2, so rules, times and names recur at
        // different rhythms and the name groups have something to merge.
        for (int i = 0; i < kSchedules; ++i)
            db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,ルールNo,予定日,指定時間,"
                                      "スケジュール名) VALUES (?,?,?,?,?,?)"),
                       {i % kCustomers + 1, i / kCustomers + 1, i % 3,
                        QDate(2016, 7, i % 31 + 1).toString(QStringLiteral("yyyy/MM/dd")),
                        QStringLiteral("%1:00").arg(9 + i % 8, 2, 10, QLatin1Char('0')),
                        QStringLiteral("予定%1").arg(i % 5)});
        tx.commit();
    }
};

// Takes the best of the runs with nothing to prepare between them, since rendering and querying
// leave the schedules unchanged, and turns microseconds into milliseconds.
template <typename F>
double bestMs(F&& f, int runs = 5) {
    return BenchSupport::bestOfMicroseconds(runs, [] {}, f) / 1000.0;
}

// The render's 62 queries alone: each day's entries, then its name groups.
int queriesAlone(ldb::Database& db) {
    // The clause ends in a space because the query text is joined from pieces and ORDER BY or
    // Group BY follows directly.
    const QString exists = QStringLiteral("AND EXISTS (SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客種別=0  AND "
                                          "スケジュールマスタ.顧客番号=顧客マスタ.顧客番号) ");
    int rows = 0;
    for (int d = 1; d <= 31; ++d) {
        // 予定日 is matched as text with * as the wildcard, so 1 July becomes Like '2016/07/01*' and
        // would also match a value with a time after the date. The zero-padded format has to equal
        // the one used for the inserts.
        const QString day = QStringLiteral("(予定日 Like '") + QDate(2016, 7, d).toString(QStringLiteral("yyyy/MM/dd"))
                            + QStringLiteral("*') ");
        ldb::Recordset a = db.openRecordset(QStringLiteral("SELECT * From スケジュールマスタ WHERE ") + day + exists
                                                + QStringLiteral("ORDER BY 指定時間,顧客番号"),
                                            ldb::RecordsetKind::Snapshot);
        // Reading a cell from each record makes the loop fetch the data, and the sum gives the
        // caller a result that depends on it.
        for (; !a.eof(); a.moveNext())
            rows += a[u"スケジュールNo"].text().size() > 0;
        a.close();
        // The second query returns one row for each distinct rule, name and time of the day, so
        // entries of several customers that share all three count once.
        ldb::Recordset b = db.openRecordset(QStringLiteral("SELECT ルールNo,スケジュール名,指定時間 From スケジュールマスタ WHERE ")
                                                + day + exists
                                                + QStringLiteral(" Group BY ルールNo,スケジュール名,指定時間 ORDER BY 指定時間 ASC"),
                                            ldb::RecordsetKind::Snapshot);
        for (; !b.eof(); b.moveNext())
            rows += b[u"スケジュール名"].text().size() > 0;
        b.close();
    }
    return rows;
}

void BM_CalendarMonth(benchmark::State& state) {
    static Install in;
    // SubLoad is not given a database, so the fixture has to exist first; that is why the static
    // stands above this line.
    fSchedular* w = fSchedular::SubLoad(nullptr, QString());
    if (w == nullptr) {
        state.SkipWithError("the window did not open");
        return;
    }
    double render = 0, alone = 0;
    for (auto _ : state) {
        // The result passes through DoNotOptimize so the compiler cannot treat the queries'
        // outcome as unused.
        alone = bestMs([&] { benchmark::DoNotOptimize(queriesAlone(in.db)); });
        render = bestMs([&] {
            // Loading the holidays is timed as part of the render but has no counterpart in the
            // baseline, so its cost counts towards the ratio.
            w->LoadMonthHolidays(QStringLiteral("2016"), QStringLiteral("07"));
            w->MakeSchedulDisp(QStringLiteral("2016"), QStringLiteral("07"), QString(), QString());
        });
    }
    // Counts the entries over the rows and cells of the calendar left by the last render. The
    // total is printed for the reader and takes no part in the pass conditions.
    int entries = 0;
    for (const auto& row : w->CalendarCells())
        for (const auto& cell : row)
            entries += int(cell.size());
    state.counters["render_ms"] = render;
    state.counters["queries_ms"] = alone;
    state.counters["ratio"] = render / alone;
    std::fprintf(stderr, "calendar of July 2016, %d schedules (%d cell entries): render %.1f ms, its 62 queries alone "
                 "%.1f ms, ratio %.2f\n",
                 kSchedules, entries, render, alone, render / alone);
    // The window is closed after its cells have been counted, because w is not used past this
    // point.
    w->close();
    // The two limits are independent. Queries of 100 ms and a render of 250 ms break the ratio
    // although the render is under 300 ms; queries of 200 ms and a render of 310 ms break only the
    // absolute limit.
    if (render > 2 * alone)
        state.SkipWithError("the calendar takes more than 2 times its queries");
    if (render > 300)
        state.SkipWithError("the calendar takes 300 ms or more");
}
BENCHMARK(BM_CalendarMonth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
