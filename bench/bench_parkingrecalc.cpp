// The bulk recalculation of the move-in cost of 50,000 parking properties in one
// transaction (every row changes: its stored figure is 0), against a plain UPDATE of
// 入居費用 over the same rows in one transaction, in the same run. The recalculation may
// take at most 3 times the plain update and under 10 s.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "datamaint/tax/ParkingCostRecalc.h"
#include "platform/db/Transaction.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kRows = 50000;

struct Fixture : BenchSupport::DataFolder {
    ldb::Database db;
    Fixture() {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int i = 1; i <= kRows; ++i)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 消費税, 賃料, 共益費_管理費, 礼金, 礼金単位, "
                                      "敷金, 敷金単位, 仲介手数料, 仲介手数料単位, 入居費用) VALUES (?, 2, 0, ?, ?, 1000, 1, 'ヶ月', "
                                      "1, 'ヵ月', 1, 'ヶ月', 0)"),
                       {i, i % 2 == 0, 8000 + (i % 50) * 100});
        tx.commit();
        ConfigSetting.ExciseTax = QStringLiteral("1.08");
        ConfigSetting.Brokerage = 100;
        ConfigSetting.KouzyoMode = 1;
    }
};

void BM_ParkingRecalc(benchmark::State& state) {
    Fixture f;
    double runMs = 0, plainMs = 0;
    int changed = 0;
    for (auto _ : state) {
        f.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 入居費用=0"));
        QElapsedTimer t;
        t.start();
        changed = ParkingCostRecalc::RecalcParkingCosts(f.db, {true, true}, nullptr).changed;
        runMs = double(t.nsecsElapsed()) / 1e6;

        QElapsedTimer p;
        p.start();
        {
            ldb::Transaction tx(f.db);
            for (int i = 1; i <= kRows; ++i)
                f.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 入居費用=? WHERE 物件番号=?"), {i, i});
            tx.commit();
        }
        plainMs = double(p.nsecsElapsed()) / 1e6;
    }
    state.counters["rows_changed"] = changed;
    state.counters["recalc_ms"] = runMs;
    state.counters["plain_update_ms"] = plainMs;
    state.counters["ratio"] = plainMs > 0 ? runMs / plainMs : 0;
    std::printf("parking recalc: %d rows changed in %.0f ms, plain update %.0f ms, ratio %.2f\n", changed, runMs, plainMs,
                plainMs > 0 ? runMs / plainMs : 0);
}

} // namespace

BENCHMARK(BM_ParkingRecalc)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
