// The fixed-key window's catalogue over the 50,000-property file: MakeFixedKeyList with
// 200 user keys (50 search-count keys, 50 expressions of three count keys, 100 free
// texts) against running the 50 count statements alone through the database layer,
// in the same run. Fails when the catalogue takes more than 1.5 times the statements.
#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "support/PropertyFixture.h"
#include "core/config/ConfigSetting.h"
#include "fixedkey/IFixedKeyOwner.h"
#include "fixedkey/fFixedKeyMast.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "support/WidgetBenchMain.h"

namespace {

// The smallest owner the window can be loaded with: a widget that also implements the interface. A
// selected key is ignored, since the benchmark picks none.
class Owner : public QWidget, public IFixedKeyOwner {
public:
    void FixedKeySelect(const QString&) override {}
};

// The number is part of the key name, so countKey(7) is [[ %件数7% ]]. Definitions that refer to a
// count must use exactly this text.
QString countKey(int i) { return QStringLiteral("[[ %件数%1% ]]").arg(i); }

// The 50 statements as the property search hands them over: kind, class and conditions.
QStringList countStatements() {
    QStringList out;
    for (int i = 0; i < 50; ++i) {
        cSQLEstBuilder b;
        b.setSelectParts(QStringLiteral("物件番号,物件分類"));
        // The remainders vary kind, class and conditions independently. For i = 7 the kind is -1,
        // the class pattern 0, the rent lies between 54000 and 104000, and 沿線番号=8 is added; the
        // address and area conditions are left out.
        b.setSyubetu(i % 4 == 3 ? -1 : i % 3);
        b.setClassPattern(i % 5 == 4 ? 8 : 0);
        QString where = QStringLiteral("賃料>=%1 AND 賃料<=%2").arg(40000 + 2000 * i).arg(90000 + 2000 * i);
        if (i % 3 == 1)
            where += QStringLiteral(" AND 沿線番号=%1").arg(1 + i % 10);
        if (i % 4 == 2)
            where += QStringLiteral(" AND 住所1 LIKE '*港区*'");
        if (i % 6 == 5)
            where += QStringLiteral(" AND 面積㎡>=%1").arg(20 + i);
        b.setWhereParts(where);
        out << b.Build(false, false, QString());
    }
    return out;
}

// Fills the key table, loads the window and offers the two timed ways. The owner is a member and
// the destructor body unloads the window first, so the window is unloaded while its owner still
// exists.
struct Fixture {
    QStringList statements;
    Owner owner;
    fFixedKeyMast* w = nullptr;
    double loadMs = 0;

    Fixture() {
        PropertyFixture::shared();
        ConfigSetting.Company = QStringLiteral("東都不動産");
        statements = countStatements();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        // Existing keys are removed, which leaves exactly the 200 user keys added below.
        db.execute(QStringLiteral("DELETE FROM 固定キーマスタ"));
        // The key text also serves as the key's name, so both columns get the same value.
        auto add = [&](const QString& key, int mode, const QString& definition) {
            db.execute(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, モード, 固定キー定義) VALUES (?,?,?,?)"),
                       {key, key, mode, definition});
        };
        // Expressions first, so they name count keys listed after them.
        for (int i = 0; i < 50; ++i)
            add(QStringLiteral("[[ %合計%1% ]]").arg(i), 1,
                countKey(i) + QStringLiteral("　＋　") + countKey((i + 7) % 50) + QStringLiteral("　－　")
                    + countKey((i + 19) % 50));
        for (int i = 0; i < 50; ++i)
            add(countKey(i), 0, statements[i]);
        // The hundred texts go twice through the fifty counts; text 73 names count 23.
        for (int i = 0; i < 100; ++i)
            add(QStringLiteral("[[ %文%1% ]]").arg(i), 2,
                QStringLiteral("[[ %会社名% ]]の物件は[[ %件数%1% ]]件です。").arg(i % 50));
        tx.commit();
        db.close();
        // The first load is timed on its own and only reported, as first_load_ms; it does not
        // enter the ratio.
        QElapsedTimer t;
        t.start();
        w = &fFixedKeyMast::instance();
        w->setShowMode(0);
        w->SubLoad(&owner);
        loadMs = double(t.nsecsElapsed()) / 1e6;
    }
    // The window comes from instance(), so it is unloaded here and not deleted.
    ~Fixture() { w->Unload(); }

    double catalogue() {
        QElapsedTimer t;
        t.start();
        w->MakeFixedKeyList();
        return double(t.nsecsElapsed()) / 1e6;
    }
    // Opening the connection is part of the measured time. The total is handed to DoNotOptimize so
    // that the reading of the counts cannot be dropped.
    double statementsAlone() {
        QElapsedTimer t;
        t.start();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        qint64 total = 0;
        // as_const keeps the range loop from detaching the shared list.
        for (const QString& sql : std::as_const(statements)) {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Count(*) FROM (") + sql + QStringLiteral(")"),
                                                 ldb::RecordsetKind::ForwardOnly);
            total += rs[0].toLong();
            rs.close();
        }
        benchmark::DoNotOptimize(total);
        return double(t.nsecsElapsed()) / 1e6;
    }
};

void BM_CatalogueVersusCountStatements(benchmark::State& state) {
    Fixture f;
    f.catalogue();  // warm the statement translations and the file cache
    f.statementsAlone();
    double catalogue = 1e300, alone = 1e300;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            // Both sides run in turn and each keeps its best of three.
            catalogue = std::min(catalogue, f.catalogue());
            alone = std::min(alone, f.statementsAlone());
        }
    const int rows = f.w->keyGrid()->Rows() - 1;
    state.counters["catalogue_ms"] = catalogue;
    state.counters["statements_ms"] = alone;
    state.counters["ratio"] = catalogue / alone;
    state.counters["first_load_ms"] = f.loadMs;
    state.counters["rows"] = rows;
    std::fprintf(stderr, "catalogue %.1f ms, 50 count statements %.1f ms, ratio %.2f, first load %.1f ms, rows %d\n",
                 catalogue, alone, catalogue / alone, f.loadMs, rows);
    // Each count key is used once by itself, in three expressions and in two texts. Running its
    // statement for every use would make 300 statements against 50, so the limit can hold only
    // when a count is reused.
    if (catalogue > 1.5 * alone)
        state.SkipWithError("the catalogue takes more than 1.5 times the count statements");
}
BENCHMARK(BM_CatalogueVersusCountStatements)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
