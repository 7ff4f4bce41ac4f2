// The customer matching list at the size of a large office: 10,000 customers with 10
// generated wishes each over 50,000 properties and 200,000 sent-list rows, all from a
// fixed seed.
//
//   Run    the list-building run of fCustList over all customers (counts, notices,
//          work tables, the grid), with the largest gap between two turns of the event
//          loop measured by a 5 ms timer;
//   Bare   the same wish queries through the database layer one after the other on one
//          handle, nothing else (counter bare_s);
//   Fill   the grid of the list filled with the run's 10,000 rows again (fill_ms).
//
//   Q5TAV_BENCH_CUSTOMERS=n  only n customers (quick looks)
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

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
#include "support/WidgetBenchMain.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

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
    for (auto _ : state) {
        // bare: every wish query one after the other
        QElapsedTimer bare;
        bare.start();
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            for (const WishArray& hopes : all)
                for (const cCustMatch& w : hopes) {
                    if (!mMatchingHelper::HasMatchingCondition(w, mMatchingHelper::KindCounts))
                        continue;
                    QString q;
                    mMatchingHelper::BuildMatchingQuery(w, q, false, true);
                    if (q.isEmpty())
                        continue;
                    ldb::Recordset rs = db.openRecordset(q, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
                    for (; !rs.eof(); rs.moveNext())
                        benchmark::DoNotOptimize(rs[u"物件番号"].toLong());
                }
        }
        const double bareS = bare.elapsed() / 1000.0;

        CustListQuery = ListQuery{QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("ASC"), QString()};
        gblnCustListReload = true;
        qint64 maxGap = 0;
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            maxGap = std::max(maxGap, gap.restart());
        });
        tick.start();
        QElapsedTimer run;
        run.start();
        QWidget* w = nullptr;
        WindowRegistry::open(FeatureRequest{}, fCustListRequest{.FromSearch = true}, w);
        const double runS = run.elapsed() / 1000.0;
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

        state.counters["run_s"] = runS;
        state.counters["bare_s"] = bareS;
        state.counters["ratio"] = runS / bareS;
        state.counters["fill_ms"] = fillMs;
        state.counters["max_gap_ms"] = double(maxGap);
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
