// One property loaded into the register window and saved back (Database_Read plus
// Database_Write, in the save's transaction) with 10,000 agents in 業者マスタ, against
// reading the same row and writing every column back through a plain recordset, in the
// same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "support/AdminSession.h"
#include "core/accounts/cStoreContext.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLUtilities.h"
#include "support/WidgetBenchMain.h"

namespace {

// The property in fill names agents 5000 and 9000, so a value below 9000 would leave those numbers
// without a row in 業者マスタ.
constexpr int kAgents = 10000;
constexpr int kProperty = 7001;

void fill(ldb::Database& db) {
    // One transaction around all the inserts, so that 10,000 agents do not cost a commit each.
    ldb::Transaction tx(db);
    // Agent numbers run from 1 to kAgents. The telephone suffix is padded to four digits (7 gives
    // 0007, 10000 keeps its five), and 1 + a % 7 spreads the kinds over 1 to 7.
    for (int a = 1; a <= kAgents; ++a)
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者種別) VALUES (?,?,?,?,?)"),
                   {a, QStringLiteral("サンプル不動産%1").arg(a), QStringLiteral("03-1234-%1").arg(a, 4, 10, QLatin1Char('0')),
                    QStringLiteral("03-9999-0000"), 1 + a % 7});
    db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (1, '東線', 0)"));
    db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (1, 11, '東一', 0)"));
    // The line number 1 and station number 11 match the two rows inserted just above, and the
    // agent numbers lie within the range filled by the loop.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件コード, 種別, 物件名, 住所1, 沿線, 沿線表示番号, 沿線番号, 駅名, "
                              "駅表示番号, 駅番号, 徒歩, 距離, 階建, 階, 和暦築年月, 西暦築年月, 面積㎡, 間取番号, 部屋数, 間取, "
                              "元付業者No, 客付業者No, オーナーNo, 確認日, 登録日, 編集日, 広告可, HP公開) VALUES "
                              "(?, 'K1', 0, '青山ハイツ', '港区南青山', '東線', 0, 1, '東一', 0, 11, 7, 400, 5, 3, 'H05/11', "
                              "'1993/11', 25.5, 107, 2, 'LDK', 5000, 9000, 10000, '26/06/01', '26/05/01', "
                              "'2026/06/01 09:00:00', -1, -1)"),
               {kProperty});
    tx.commit();
}

// Appends the condition as plain text, so the collection's query for the key must not already end
// in a WHERE or ORDER BY. The property number stays a bound parameter that the caller passes to
// openRecordset.
QString rowQuery(const QString& key) {
    cSQLUtilities u;
    return u.GetQueryCollection(key) + QStringLiteral(" WHERE T_取扱物件.物件番号=?");
}

void BM_RecordReadWrite(benchmark::State& state) {
    // Declared before db and therefore destroyed after it: the destructor deletes the folder,
    // which must not happen while the database in it is open. The application folder has to point
    // here before PrepareDatabases runs.
    QTemporaryDir dir;
    AppEnv::setAppFolder(dir.path());
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    mShellKt::PrepareDatabases();
    BenchSupport::useAdminSession();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    fill(db);

    auto* w = new fEstMastEx;
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed to keep the timing code away from a window without a property.
    if (w->ShowSingle(kProperty, false, nullptr) <= 0 || w->ReadResult != 0) {
        state.SkipWithError("the window did not load the property");
        return;
    }
    const QString lst = rowQuery(QStringLiteral("lst0"));
    // A variable named std does not disturb std::min below, since the lookup of a name before ::
    // ignores variables.
    const QString std = QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=?");
    double record = 1e300, plain = 1e300;
    bool failed = false;
    for (auto _ : state) {
        // The benchmark is registered with one iteration, so these 20 turns are the sample. Both
        // ways alternate within a turn, which lets a slow phase of the machine touch both, and the
        // smallest time of each is kept.
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer t;
            t.start();
            {
                ldb::Transaction tx(db);
                ldb::Recordset read = db.openRecordset(lst, ldb::RecordsetKind::Dynaset, 0, {kProperty});
                // A true result counts as a failure here, and one bad turn is enough to fail the
                // run.
                failed |= w->Database_Read(db, read);
                read.close();
                ldb::Recordset rs = db.openRecordset(std, ldb::RecordsetKind::Dynaset, 0, {kProperty});
                QString code;
                qint32 mode = -1;
                failed |= w->Database_Write(rs, false, false, code, mode);
                rs.close();
                tx.commit();
            }
            record = std::min(record, double(t.nsecsElapsed()) / 1e6);

            QElapsedTimer p;
            p.start();
            {
                ldb::Transaction tx(db);
                ldb::Recordset read = db.openRecordset(lst, ldb::RecordsetKind::Dynaset, 0, {kProperty});
                // The values are copied out first because the source recordset is closed before
                // the table is opened for writing.
                QVariantList values;
                for (int f = 0; f < read.fieldCount(); ++f)
                    values << read[f].value();
                read.close();
                ldb::Recordset rs = db.openRecordset(std, ldb::RecordsetKind::Dynaset, 0, {kProperty});
                rs.edit();
                // Fields are matched by position, not by name: the lst0 query must begin with the
                // columns of T_取扱物件 in table order and have at least as many.
                for (int f = 0; f < rs.fieldCount(); ++f)
                    rs[f] = values[f];
                rs.update();
                rs.close();
                tx.commit();
            }
            plain = std::min(plain, double(p.nsecsElapsed()) / 1e6);
        }
    }
    delete w;
    db.close();
    state.counters["record_ms"] = record;
    state.counters["plain_ms"] = plain;
    state.counters["ratio"] = record / plain;
    std::fprintf(stderr, "Database_Read+Database_Write %.2f ms, plain recordset %.2f ms, ratio %.2f\n", record, plain,
                 record / plain);
    // A failed turn is reported first, as its times mean nothing. The 50 ms limit catches what the
    // ratio lets through: 60 ms against a plain 25 ms is only 2.4 times, yet fails.
    if (failed)
        state.SkipWithError("a load or save failed");
    else if (record > 3 * plain)
        state.SkipWithError("load and save take more than 3 times the plain recordset");
    else if (record >= 50)
        state.SkipWithError("load and save take 50 ms or more");
}
BENCHMARK(BM_RecordReadWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
