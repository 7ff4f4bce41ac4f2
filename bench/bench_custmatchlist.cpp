// The customer matching list at the size of a large office: 10,000 customers with 10
// generated wishes each over 50,000 properties and 200,000 sent-list rows, all from a
// fixed seed.
//
//   Run    the list-building run of fCustList over all customers (counts, notices,
//          work tables, the grid), with the largest gap between two turns of the event
//          loop measured by a 5 ms timer, from the opening of the window to the end of
//          the first turn after it (its first drawing);
//   Bare   after the run, the same wish queries (the wishes read as the list reads them)
//          through the database layer one after the other on one handle, nothing else
//          timed (counter bare_s);
//   Fill   the grid of the list filled with the run's 10,000 rows again (fill_ms);
//   Rows   the wish rows of 抽出物件リスト after the run against those the bare queries
//          give under the list's rule (a property counts under the lowest wish that
//          finds it, never when in the customer's sent list): an order-free checksum
//          of each (rows_equal 1 when they agree; both checksums go to stderr).
//
// run_cpu_s is the CPU time of the whole process (every thread) during the run,
// run_own_cpu_s that of the window's thread alone (on a busy machine the run's length
// follows the processors it is given; these follow its work).
// max_gap_ms is the largest gap as measured; max_own_gap_ms the largest gap less the
// time the thread stood ready but waited for a processor during it (Linux schedstat),
// so that a figure taken on a busy machine can be told apart from the run's own work.
//
//   Q5TAV_BENCH_CUSTOMERS=n  only n customers (quick looks)
//   Q5TAV_BENCH_SKIP_BARE=1  no bare part (no bare_s and ratio): for looking at the
//                            run's gaps, the bare part taking most of a full run
//
// The list opens from the customer search window: a shown grid with customer rows
// stands in for it (Qt's style, fonts and grid already in use), disabled as the search
// is while the list opens.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <QSet>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/wishes/WishStorage.h"
#include "matching/list/fCustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "matching/wish/mMatchingHelper.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/MatchWindowBench.h"
#include "support/MatchingData.h"
#include "support/RunQueueWait.h"
#include "support/WidgetBenchMain.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// An order-free checksum of rows: the sum of a mix of each row.
struct RowSum {
    quint64 sum = 0;
    quint64 count = 0;
    void add(qint64 cust, qint64 bukken, qint64 wish, qint64 category) {
        quint64 x = quint64(cust) * 0x9E3779B97F4A7C15ull ^ quint64(bukken) * 0xC2B2AE3D27D4EB4Full
                    ^ quint64(wish) * 0x165667B19E3779F9ull ^ quint64(category) * 0x27D4EB2F165667C5ull;
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        sum += x;
        ++count;
    }
    bool operator==(const RowSum&) const = default;
};

// CPU seconds of the whole process (every thread) so far.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

using BenchSupport::runQueueWaitMs;

int customers() {
    const int n = qEnvironmentVariableIntValue("Q5TAV_BENCH_CUSTOMERS");
    return n > 0 ? n : 10000;
}

void makeData(std::vector<WishArray>& all) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const std::vector<MatchProperty> props = MatchingData::generateProperties(50000, 20160614u);
    MatchingData::insertProperties(db, props);
    MatchRng rng(44u);
    ldb::Transaction tx(db);
    for (int c = 1; c <= customers(); ++c) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ,Email,Email送信) VALUES (?,?,?,?,?)"),
                   {c, QStringLiteral("顧客%1").arg(c), QStringLiteral("カナ%1").arg(c, 5, 10, QLatin1Char('0')),
                    c % 3 ? QStringLiteral("c%1@example.jp").arg(c) : QString(), c % 3 != 0});
        WishArray hopes;
        for (cCustMatch& w : hopes)
            w = MatchingData::generateWish(rng).wish;
        WishStorage::SaveHopeRecords(db, c, hopes);
        all.push_back(hopes);
        for (int s = 0; s < 20; ++s)
            db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,ランク) VALUES (?,?,'')"),
                       {c, qint64(rng.between(1, 50000))});
    }
    tx.commit();
}

void BM_CustMatchList(benchmark::State& state) {
    QTemporaryDir dir;
    MatchWindowBench::openFolder(dir.path());
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    std::vector<WishArray> all;
    makeData(all);
    fCustList::registerWindow();
    FlexGrid search(QStringLiteral("VsList"));
    search.setCols(4);
    search.setRows(21);
    for (int r = 0; r < 21; ++r)
        for (int c = 1; c < 4; ++c)
            search.setTextMatrix(r, c, r == 0 ? QStringLiteral("氏名フリガナ") : QStringLiteral("顧客%1 カナ").arg(r * c));
    search.setColHidden(3, true);
    search.resize(800, 500);
    search.show();
    QCoreApplication::processEvents();
    search.setEnabled(false);
    for (auto _ : state) {
        const bool skipBare = qEnvironmentVariableIntValue("Q5TAV_BENCH_SKIP_BARE") != 0;

        CustListQuery = ListQuery{QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("ASC"), QString()};
        gblnCustListReload = true;
        qint64 maxGap = 0;
        double maxOwnGap = 0;
        double lastWait = runQueueWaitMs();
        const auto noteGap = [&](qint64 ms) {
            maxGap = std::max(maxGap, ms);
            const double wait = runQueueWaitMs();
            maxOwnGap = std::max(maxOwnGap, double(ms) - (wait - lastWait));
            lastWait = wait;
        };
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] { noteGap(gap.restart()); });
        tick.start();
        const double cpuBefore = processCpuSeconds();
        const double ownCpuBefore = threadCpuSeconds();
        QElapsedTimer run;
        run.start();
        QWidget* w = nullptr;
        WindowRegistry::open(FeatureRequest{}, fCustListRequest{.FromSearch = true}, w);
        const double runS = run.elapsed() / 1000.0;
        const double runCpuS = processCpuSeconds() - cpuBefore;
        const double runOwnCpuS = threadCpuSeconds() - ownCpuBefore;
        // the open's last stretch, and the first turn after it (the window's drawing)
        noteGap(gap.elapsed());
        QCoreApplication::processEvents();
        noteGap(gap.elapsed());
        tick.stop();
        auto* list = static_cast<fCustList*>(w);

        // grid fill of the same rows
        FlexGrid* g = list->grid();
        std::vector<QStringList> rows;
        for (int r = 2; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << g->TextMatrix(r, c);
            rows.push_back(cells);
        }
        QElapsedTimer fill;
        fill.start();
        g->setRedraw(0);
        g->setRows(2);
        g->setRows(2 + int(rows.size()));
        g->setRowTexts(2, rows);
        g->setRedraw(2);
        const double fillMs = double(fill.nsecsElapsed()) / 1e6;

        // bare: every wish query one after the other, the wishes read as the list reads
        // them; the reads of the wishes and sent lists are not timed
        RowSum expected;
        qint64 untimedMs = 0;
        QElapsedTimer bare;
        bare.start();
        if (!skipBare) {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            for (qint64 cust = 1; cust <= qint64(all.size()); ++cust) {
                QElapsedTimer untimed;
                untimed.start();
                WishArray hopes;
                for (cCustMatch& w : hopes)
                    mMatchingHelper::ResetMatchingCondition(w);
                list->LoadCustWishes(std::int32_t(cust), hopes);
                QSet<qint64> sent, counted;
                ldb::Recordset s = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM 送信済みリスト WHERE 顧客番号=")
                                                        + QString::number(cust),
                                                    ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
                for (; !s.eof(); s.moveNext())
                    sent.insert(s[u"物件番号"].toLong());
                untimedMs += untimed.elapsed();
                int slot = 0;
                for (const cCustMatch& w : hopes) {
                    ++slot;
                    if (!mMatchingHelper::HasMatchingCondition(w, mMatchingHelper::KindCounts))
                        continue;
                    QString q;
                    mMatchingHelper::BuildMatchingQuery(w, q, false, true);
                    if (q.isEmpty())
                        continue;
                    ldb::Recordset rs = db.openRecordset(q, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
                    for (; !rs.eof(); rs.moveNext()) {
                        const qint64 no = rs[u"物件番号"].toLong();
                        if (!sent.contains(no) && !counted.contains(no)) {
                            counted.insert(no);
                            expected.add(cust, no, slot, 0);
                        }
                    }
                }
            }
        }
        const double bareS = (bare.elapsed() - untimedMs) / 1000.0;

        RowSum got;
        qint64 notices = 0;
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Recordset rs = db.openRecordset( // the one handle of the file: the run's TEMP rows
                QStringLiteral("SELECT 顧客番号,物件番号,希望番号,カテゴリ FROM 抽出物件リスト"), ldb::RecordsetKind::ForwardOnly,
                ldb::ReadOnly);
            for (; !rs.eof(); rs.moveNext()) {
                if (rs.field(3).toLong() != 0) {
                    ++notices;
                    continue;
                }
                got.add(rs.field(0).toLong(), rs.field(1).toLong(), rs.field(2).toLong(), 0);
            }
        }
        std::fprintf(stderr, "wish rows %llu, checksum %016llx; notice rows %lld; bare: wish rows %llu, checksum %016llx\n",
                     (unsigned long long)got.count, (unsigned long long)got.sum, (long long)notices,
                     (unsigned long long)expected.count, (unsigned long long)expected.sum);
        if (!skipBare)
            state.counters["rows_equal"] = got == expected ? 1 : 0;
        state.counters["wish_rows"] = double(got.count);
        state.counters["run_cpu_s"] = runCpuS;
        state.counters["run_own_cpu_s"] = runOwnCpuS;
        state.counters["run_s"] = runS;
        if (!skipBare) {
            state.counters["bare_s"] = bareS;
            state.counters["ratio"] = runS / bareS;
        }
        state.counters["fill_ms"] = fillMs;
        state.counters["max_gap_ms"] = double(maxGap);
        state.counters["max_own_gap_ms"] = maxOwnGap;
        state.counters["rows"] = double(rows.size());
        delete list;
    }
    MsgBox::setHandler({});
}
BENCHMARK(BM_CustMatchList)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return BenchSupport::runWithApplication(argc, argv);
}
