// Deleting 100,000 schedule entries the way the bulk deletion does (one row at a time,
// the progress window moved after each row, one transaction) against one
// DELETE … WHERE of the same rows in the same run. The per-row deletion must stay
// within 3x.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "schedule/delete/SchedulDeletion.h"

namespace {

// 100,000 rows at 50 per customer make 2,000 customers, which is also the number of entries that
// must survive.
constexpr int kRows = 100000, kPerCustomer = 50;

// The constructor leaves the schedule table alone. Both ways of deleting consume the rows, so fill
// has to rebuild them before each run.
struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    Install() {
        BenchSupport::openUserFolder(dir.path(), db);
    }
    // The rows to delete, and one later entry per customer that stays.
    void fill() {
        // Clears what the last run left, mainly the 2,000 surviving entries, so that they do not
        // pile up from run to run.
        db.execute(QStringLiteral("DELETE FROM スケジュールマスタ"));
        ldb::Transaction tx(db);
        // Row 0 is customer 1, number 1, and row 99,999 is customer 2000, number 50. The dates run
        // over 300 days from 1 January to 27 October 2025, so they all lie before the cut-off of 1
        // January 2026.
        for (int i = 0; i < kRows; ++i)
            db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日, 対応日, スケジュール名, メモ) "
                                      "VALUES (?, ?, ?, '', '予定', 'memo')"),
                       {i / kPerCustomer + 1, i % kPerCustomer + 1,
                        QDate(2025, 1, 1).addDays(i % 300).toString(QStringLiteral("yyyy/MM/dd"))});
        // Number 999 lies outside the 1 to 50 used above, and the 2027 date puts these entries
        // after the cut-off.
        for (int c = 1; c <= kRows / kPerCustomer; ++c)
            db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日) VALUES (?, 999, '2027/01/01')"),
                       {c});
        tx.commit();
    }
    qint64 count() {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ"), ldb::RecordsetKind::Snapshot);
        const qint64 n = rs[0].toLong();
        rs.close();
        return n;
    }
};

// Refilling the table is the setup step and stays out of the measured time; the result is in
// milliseconds.
template <typename F>
double best(Install& in, F&& f, int runs = 5) {
    return BenchSupport::bestOfMicroseconds(runs, [&in] { in.fill(); }, f) / 1000.0;
}

void BM_PerRowDeletionVersusOneDelete(benchmark::State& state) {
    static Install in;
    const QDate date(2026, 1, 1);
    // One selection serves both sides: its scheduleParams fill the placeholder of the plain
    // DELETE, so the two deletions work with the same cut-off date.
    const SchedulDeletion::Selection selection = SchedulDeletion::Select(date, SchedulDeletion::BeforeDate, true, QString());
    // A visible widget is passed to Delete as the owner, so the progress display is part of the
    // measured work.
    QWidget owner;
    owner.show();
    double plain = 0, perRow = 0;
    qint64 leftPlain = 0, leftPerRow = 0;
    int deleted = 0;
    for (auto _ : state) {
        plain = best(in, [&] {
            ldb::Transaction tx(in.db);
            // The entries meant to stay are inserted without a 対応日, so it is the date condition
            // that keeps them.
            in.db.execute(QStringLiteral("DELETE FROM スケジュールマスタ WHERE 予定日 <= ? AND (対応日 = '' OR 対応日 Is Null)"),
                          selection.scheduleParams);
            tx.commit();
        });
        // The count has to be taken here, before the next measurement refills the table. It shows
        // what the last plain run left.
        leftPlain = in.count();
        perRow = best(in, [&] { deleted = SchedulDeletion::Delete(selection, &owner).schedules; });
        leftPerRow = in.count();
    }
    state.counters["delete_where_ms"] = plain;
    state.counters["per_row_ms"] = perRow;
    state.counters["ratio"] = perRow / plain;
    std::fprintf(stderr, "%d rows: one DELETE … WHERE %.1f ms, per-row deletion with progress %.1f ms, ratio %.2f\n",
                 deleted, plain, perRow, perRow / plain);
    // Speed is judged only if both ways did the same work: 100,000 rows reported as deleted and
    // 2,000 left by each. Otherwise a deletion that skipped rows could pass as fast.
    if (deleted != kRows || leftPlain != leftPerRow || leftPerRow != kRows / kPerCustomer)
        state.SkipWithError("the two runs deleted different rows");
    else if (perRow > 3 * plain)
        state.SkipWithError("the per-row deletion takes more than 3 times one DELETE");
}
BENCHMARK(BM_PerRowDeletionVersusOneDelete)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
