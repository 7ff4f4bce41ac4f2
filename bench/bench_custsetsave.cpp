// Saving a delivery list of 1,000 new customer rows of a running 10-step scenario (the
// delivery rows and their planned sends, one transaction) against inserting the same
// 1,000 delivery rows and 10,000 planned rows with plain prepared statements in the
// same run. The save must stay within 3x the plain inserts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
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
#include "stepmail/custset/CustSetData.h"
#include "platform/os/Allocator.h"

namespace {

// Holds two benchmarks, each with its own static Install: a temporary folder, an open database and
// a delivery list made ready for saving. The save benchmark empties the two delivery tables before
// each sample, then runs either the plain inserts or a save from a fresh copy of the prepared
// list. The look-up benchmark adds customers to its own database and never touches the delivery
// tables. main registers the tables before the first Install is built, and each new Install points
// the application folder at its own directory.
constexpr int kCustomers = 1000, kSteps = 10;

struct Install {
    // Declared first, so it is destroyed last: the database member closes before the directory is
    // removed.
    QTemporaryDir dir;
    ldb::Database db;
    CustSetData prepared;
    Install() {
        AppEnv::setAppFolder(dir.path());
        AppEnv::setUserName(QStringLiteral("bench"));
        // Fixes the clock on the same day that plainInserts uses, so the results do not depend on
        // the day of the run.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // The steps below and ReadStepmailData(1) count on this first row of a new database
        // getting シナリオID 1.
        db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,配信フラグ,分割番号) VALUES ('フォロー',True,0)"));
        for (int s = 1; s <= kSteps; ++s)
            db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,間隔,間隔単位,配信時間) VALUES (1,?,?,0,9)"),
                       {s, s == 1 ? 0 : 3});
        {
            ldb::Transaction tx(db);
            for (int c = 1; c <= kCustomers; ++c)
                db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,Email,Email送信) VALUES (?,?,?,True)"),
                           {c, QStringLiteral("顧客%1").arg(c), QStringLiteral("c%1@example.jp").arg(c)});
            tx.commit();
        }
        // The scenario is read first, then the customers are appended, then the save is prepared.
        // All of this happens once, outside the measured part.
        prepared.ReadStepmailData(1);
        for (int c = 1; c <= kCustomers; ++c)
            prepared.AppendCustomerRow(db, c);
        prepared.PrepareSaveData(true, false);
    }
    // Planned sends go before the delivery rows they point to through 顧客リストID. Each sample needs
    // empty tables, since plainInserts uses the IDs 1 to 1,000 every time.
    void clear() {
        db.execute(QStringLiteral("DELETE FROM 配信予定リスト"));
        db.execute(QStringLiteral("DELETE FROM 配信顧客リスト"));
    }
};

void plainInserts(Install& in) {
    const QDateTime today(QDate(2016, 6, 14), QTime(0, 0));
    ldb::Transaction tx(in.db);
    for (int c = 1; c <= kCustomers; ++c) {
        // The ID is given as c instead of being generated, so the ten planned rows can refer to it
        // without reading it back.
        in.db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客リストID,顧客番号,シナリオID,登録日時,開始日時,登録フラグ,ルールNo,"
                                     "配信フラグ,削除フラグ,メモ,分割番号,更新日時,更新者) VALUES (?,?,1,?,?,0,0,1,False,'',0,?,?)"),
                      {c, c, today, today, today, QStringLiteral("bench")});
        QDateTime send = today;
        for (int s = 1; s <= kSteps; ++s) {
            // Each date builds on the previous step: step 1 falls on 14 June, step 2 on 17 June
            // and step 10, 27 days after the first, on 11 July, each at 9:00.
            send = QDateTime(send.date().addDays(s == 1 ? 0 : 3), QTime(9, 0));
            in.db.execute(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,"
                                         "分割番号,更新日時,更新者) VALUES (?,?,?,?,False,0,?,?)"),
                          {c, s, s, send, today, QStringLiteral("bench")});
        }
    }
    tx.commit();
}

void BM_DeliveryListSaveVersusPlainInserts(benchmark::State& state) {
    static Install in;
    double plain = 0, save = 0;
    CustSetData work;
    for (auto _ : state) {
        plain = BenchSupport::bestOfMicroseconds(5, [&] { in.clear(); }, [&] { plainInserts(in); });
        // The copy is made in the setup step, so its cost stays out of the figure and each save
        // starts from the same unsaved state.
        save = BenchSupport::bestOfMicroseconds(5, [&] { in.clear(); work = in.prepared; }, [&] { work.WriteStepmailData(); });
    }
    state.counters["plain_ms"] = plain / 1000;
    state.counters["save_ms"] = save / 1000;
    std::fprintf(stderr, "1,000 new delivery rows x %d steps: plain inserts %.1f ms; delivery list save %.1f ms (ratio %.2f)\n",
                 kSteps, plain / 1000, save / 1000, save / plain);
    // Both values are in microseconds. With plain inserts at 200 ms, a save of up to 600 ms
    // passes.
    if (save > 3 * plain)
        state.SkipWithError("the save takes more than 3 times the plain inserts");
}
BENCHMARK(BM_DeliveryListSaveVersusPlainInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

// One keystroke of the customer lookup over 20,000 customers: the query, reading its rows
// and filling a header-less list as the window does; under 150 ms.
void BM_LookupKeystroke(benchmark::State& state) {
    static Install in;
    // The framework may enter this function more than once; the flag keeps the same customer
    // numbers from being inserted again.
    static bool filled = false;
    if (!filled) {
        ldb::Transaction tx(in.db);
        // Adds 1,001 to 20,000 to the customers Install made. The text 山1 occurs in the names of
        // 1,001 to 1,999 and 10,000 to 19,999, which is 10,999 customers.
        for (int c = kCustomers + 1; c <= 20000; ++c)
            in.db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名) VALUES (?,?,?)"),
                          {c, QStringLiteral("K%1").arg(c), QStringLiteral("%1山%2").arg(c % 97).arg(c)});
        tx.commit();
        filled = true;
    }
    double best = 0;
    int listed = 0;
    for (auto _ : state) {
        best = BenchSupport::bestOfMicroseconds(5, [] {}, [&] {
            static QTreeWidget list;
            list.setColumnCount(3);
            list.clear();
            // A blank first row, as in the window; it is subtracted again when the listed rows are
            // counted.
            list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(), QString()}));
            bool found = false;
            for (const QStringList& row : CustSetData::LookupCustomers(in.db, true, QStringLiteral("山1"), found))
                list.addTopLevelItem(new QTreeWidgetItem(row));
            listed = list.topLevelItemCount() - 1;
        });
    }
    state.counters["lookup_ms"] = best / 1000;
    std::fprintf(stderr, "lookup keystroke over 20,000 customers: %.1f ms (%d listed)\n", best / 1000, listed);
    // 150,000 microseconds are 150 ms.
    if (best > 150000)
        state.SkipWithError("a lookup keystroke takes more than 150 ms");
}
BENCHMARK(BM_LookupKeystroke)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    // Qt picks its platform when QApplication is constructed, so this must come first. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    PasswordHash::setCost(1, 8192);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
