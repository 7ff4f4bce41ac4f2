// The scenario list's fill over 100 scenarios (5 steps and 20 delivery rows each):
// fStpScenario::RefreshScenario (per scenario its step summary and delivery counts)
// against reading the three base queries alone in the same run: the scenario list,
// every live step and the grouped delivery counts. The fill must stay within 3x the
// base reads and under 1 s.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "stepmail/scenarios/fStpScenario.h"
#include "ui/grid/FlexGrid.h"

namespace {

// With these sizes the fixture holds 100 scenarios, 500 steps and 2,000 delivery rows, and
// kScenarios is also the row count the finished list is checked against.
constexpr int kScenarios = 100, kSteps = 5, kCustomers = 20;

// Members are destroyed in reverse order, so db goes before dir removes the temporary folder that
// holds its file. Keep dir declared first.
struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    Install() {
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        BenchSupport::openUserFolder(dir.path(), db);
        // One transaction covers the 2,600 inserts (100 scenarios, 500 steps, 2,000 customer
        // rows), so the setup pays for a single commit.
        ldb::Transaction tx(db);
        for (int s = 1; s <= kScenarios; ++s) {
            // No シナリオID is given here, yet the step and customer rows below use s as that ID. This
            // relies on a fresh table numbering its rows 1 to 100 in insertion order.
            db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,分割番号,削除フラグ,配信フラグ,表示順,区分ID) "
                                      "VALUES (?,0,False,?,?,0)"),
                       {QStringLiteral("シナリオ%1").arg(s), s % 2 == 0, s});
            for (int n = 1; n <= kSteps; ++n)
                db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,間隔,間隔単位,配信時間,削除フラグ) "
                                          "VALUES (?,?,?,0,9,False)"),
                           {s, n, n});
            // c % 3 splits the 20 customers of a scenario into three flag values: 6 rows with 0, 7
            // with 1 and 7 with 2. The grouped count therefore returns three rows per scenario,
            // 300 in total.
            for (int c = 1; c <= kCustomers; ++c)
                db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,配信フラグ,削除フラグ,分割番号,登録フラグ) "
                                          "VALUES (?,?,?,False,0,1)"),
                           {c, s, c % 3});
        }
        tx.commit();
    }
};

// Summing the text lengths forces each cell to be fetched and converted to text, so the baseline
// pays for reading the values and not just for opening the recordset.
qint64 readAll(ldb::Database& db, const QString& sql) {
    qint64 cells = 0;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells += rs[i].text().size();
    rs.close();
    return cells;
}

void BM_ScenarioListFill(benchmark::State& state) {
    static Install in;
    fStpScenario w;
    double fill = 0, base = 0;
    int rows = 0;
    for (auto _ : state) {
        // The same window is refilled in all five runs, so the best time is that of a refill and
        // leaves out the window's construction.
        fill = BenchSupport::bestOfMicroseconds(5, [] {}, [&] { w.RefreshScenario(0, &in.db); });
        // The grid's header row is subtracted, leaving the number of scenarios listed.
        rows = w.List()->Rows() - 1;
        base = BenchSupport::bestOfMicroseconds(5, [] {}, [&] {
            qint64 cells = readAll(in.db, QStringLiteral(
                "SELECT Q_シナリオ.*,Q_配信ステップ数.カウント,Q_シナリオ連動数.連動数 FROM (Q_シナリオ INNER JOIN Q_配信ステップ数 "
                "ON Q_シナリオ.シナリオID=Q_配信ステップ数.シナリオID) LEFT JOIN Q_シナリオ連動数 "
                "ON Q_シナリオ.シナリオID=Q_シナリオ連動数.シナリオID WHERE Q_シナリオ.シナリオ削除フラグ=False AND 分割番号=0 "
                "AND 区分名 IS NULL ORDER BY シナリオ表示順"));
            cells += readAll(in.db, QStringLiteral("SELECT * FROM Q_ステップ WHERE ステップ削除フラグ=False ORDER BY シナリオID, ステップNo"));
            cells += readAll(in.db, QStringLiteral("SELECT シナリオID, 配信フラグ, COUNT(*) FROM 配信顧客リスト WHERE 削除フラグ=False "
                                                   "GROUP BY シナリオID, 配信フラグ"));
            benchmark::DoNotOptimize(cells);
        });
    }
    state.counters["fill_ms"] = fill / 1000;
    state.counters["base_ms"] = base / 1000;
    state.counters["ratio"] = fill / base;
    std::fprintf(stderr, "%d scenarios: RefreshScenario %.1f ms, three base queries %.1f ms, ratio %.2f\n", rows,
                 fill / 1000, base / 1000, fill / base);
    // The row count is tested before the time, because a list with missing rows would be quicker
    // and could pass. The times are in microseconds, so 1e6 is one second; a base of 40 ms with a
    // fill of 130 ms fails at a ratio of 3.25.
    if (rows != kScenarios)
        state.SkipWithError("the list does not show every scenario");
    else if (fill > 3 * base || fill > 1e6)
        state.SkipWithError("the fill takes more than 3 times the base queries or over 1 s");
}
BENCHMARK(BM_ScenarioListFill)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
