// The renumbering of stored line and station references after a save of the line
// master: two lines swapped in the display order (each referred to by a tenth of the
// 50,000 properties), against a plain read of the same columns of the same tables.
// Every DataAdjust run is rolled back, so each iteration starts from the same rows.
#include <benchmark/benchmark.h>

#include "support/PropertyFixture.h"
#include "platform/db/Transaction.h"
#include "property/fEstRailEx.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mItemStruct.h"
#include "support/WidgetBenchMain.h"

namespace {

// The master the fixture's rows refer to: lines 1 to 10 with the stations
// line * 100 + 0 .. 19.
struct Master {
    std::unique_ptr<cItemStruct> before, after;
    Master() {
        PropertyFixture::shared();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        {
            ldb::Transaction tx(db);
            db.execute(QStringLiteral("DELETE FROM 沿線マスタ"));
            db.execute(QStringLiteral("DELETE FROM 駅名マスタ"));
            for (int l = 1; l <= 10; ++l) {
                db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位, オートNo) VALUES (?,?,?,?)"),
                           {l, QStringLiteral("沿線%1").arg(l), l - 1, l * 100 + 20});
                for (int s = 0; s < 20; ++s)
                    db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (?,?,?,?)"),
                               {l, l * 100 + s, QStringLiteral("駅%1").arg(s), s});
            }
            tx.commit();
        }
        before = std::make_unique<cItemStruct>();
        fEstRailEx::ReadTable(db, *before);
        mItemStruct::CopyItemStruct(*before, after);
        // The tree as the save leaves it after swapping lines 1 and 2.
        auto a = after->GroupItems().findItem(2, 1);
        auto b = after->GroupItems().findItem(2, 2);
        a->setOrder(1);
        b->setOrder(0);
        a->setAction(1);
        b->setAction(1);
        db.close();
    }
    static Master& shared() {
        static Master m;
        return m;
    }
};

const QStringList kReads = {
    QStringLiteral("SELECT 物件番号,沿線番号,駅番号,駅名,沿線,沿線番号2,駅番号2,駅名2,沿線2,沿線番号3,駅番号3,駅名3,沿線3,メモ "
                   "FROM T_取扱物件 WHERE 沿線番号>=0 OR 駅番号>=0 OR 沿線番号2>=0 OR 駅番号2>=0 OR 沿線番号3>=0 OR 駅番号3>=0"),
    QStringLiteral("SELECT 物件番号,沿線番号,駅番号,駅名,沿線,沿線番号2,駅番号2,駅名2,沿線2,沿線番号3,駅番号3,駅名3,沿線3,メモ "
                   "FROM T_不要物件 WHERE 沿線番号>=0 OR 駅番号>=0 OR 沿線番号2>=0 OR 駅番号2>=0 OR 沿線番号3>=0 OR 駅番号3>=0"),
};

void BM_DataAdjustAfterSwap(benchmark::State& state) {
    Master& m = Master::shared();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (auto _ : state) {
        PendingIniWrites ini;
        ldb::Transaction tx(db);
        fEstRailEx::DataAdjust(db, *m.before, *m.after, ini, QStringLiteral("沿線"), QStringLiteral("駅"));
        // Leaving the scope rolls the changes back.
    }
    db.close();
}
BENCHMARK(BM_DataAdjustAfterSwap)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheSameColumns(benchmark::State& state) {
    Master::shared();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString& sql : kReads) {
            ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
            while (!rs.eof()) {
                for (int i = 0; i < rs.fieldCount(); ++i)
                    sum += rs.field(i).value().toString().size();
                rs.moveNext();
            }
            rs.close();
        }
        benchmark::DoNotOptimize(sum);
    }
    db.close();
}
BENCHMARK(BM_PlainReadOfTheSameColumns)->Unit(benchmark::kMillisecond);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
