// The evaluation settings window's bulk run over the 50,000 properties of the
// shared fixture, every property's points changed, against a plain loop that reads
// the same columns and writes 評価点 in the same batches (limit: 3 times); and the
// first opening of the window with 3,000 stations and no conditions (limit: 1 s).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/evaluation/fEvaluation.h"
#include "support/PropertyFixture.h"
#include "ui/grid/FlexGrid.h"
#include "support/WidgetBenchMain.h"

namespace {

// The evaluation settings window is timed in its bulk run and in its first opening. For the bulk
// run the conditions are stored first, then three rounds each reset the points, time RunEvaluation
// and time plainLoop over the same two property tables. The opening benchmark moves the
// application folder to a temporary directory and builds a new database there. Benchmarks run in
// the order they are registered, so the bulk run has finished with the shared fixture by then.
// Both report a broken limit through SkipWithError.
const QString kColumns = QStringLiteral("SELECT 物件番号,沿線,沿線番号,駅名,駅番号,間取,部屋数,向き,小学校区,中学校区,特色コード,種別,"
                                        "メモ,評価点,物件情報更新,編集日,面積㎡,バス,徒歩,距離,西暦築年月 FROM ");

// Replaces the conditions in one transaction. Only 評価条件マスタ is emptied; the line, station and
// feature tables are added to.
void addConditions(ldb::Database& db) {
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM 評価条件マスタ"));
    const QString item = QStringLiteral(
        "INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,評価名称,評価点,評価対象) VALUES (1,?,?,?,?,-1)");
    for (int line = 1; line <= 10; ++line) {
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名) VALUES (?,?)"), {line, QStringLiteral("沿線%1").arg(line)});
        db.execute(item, {0, -1, QString::number(line), line % 5});
        for (int st = 0; st < 20; ++st) {
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名) VALUES (?,?,?)"),
                       {line, line * 100 + st, QStringLiteral("駅%1").arg(st)});
            db.execute(item, {1, -1, QStringLiteral("%1-%2").arg(line).arg(line * 100 + st), st % 7 - 3});
        }
    }
    for (const char* plan : {"1R", "1K", "1DK", "1LDK", "2DK", "2LDK", "3LDK"})
        db.execute(item, {2, -1, QString::fromLatin1(plan), 2});
    for (int kind = 0; kind < 3; ++kind)
        for (int f = 0; f < 200; ++f) {
            db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号,特色No,特色名称,表示順番) VALUES (?,?,?,?)"),
                       {kind, f + 1, QStringLiteral("特色%1番").arg(f), f});
            db.execute(item, {3, kind, QStringLiteral("特色%1番").arg(f), f % 3});
        }
    const QString range = QStringLiteral(
        "INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,番号,優先順位,評価条件,評価範囲,評価点) VALUES (2,?,?,?,?,?,?)");
    // p is bound to both 番号 and 優先順位. Category 7 with p = 2 gets number 2, priority 2, condition
    // 20, 評価範囲 0 and 2 points.
    for (int c = 7; c <= 11; ++c)
        for (int p = 1; p <= 5; ++p)
            db.execute(range, {c, p, p, QString::number(p * 10), p % 2 ? -1 : 0, p});
    // The keywords go up in steps of seven, from メモ0 to メモ693, with points from -2 to 2.
    for (int k = 0; k < 100; ++k)
        db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価名称,評価点) VALUES (3,?,?)"),
                   {QStringLiteral("メモ%1").arg(k * 7), k % 5 - 2});
    tx.commit();
}

// Puts the same start value into both tables. Without it the second and third rounds would start
// from points left by the round before, not from the state the first one had.
void resetPoints(ldb::Database& db) {
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 評価点=-99999"));
    db.execute(QStringLiteral("UPDATE T_不要物件 SET 評価点=-99999"));
    tx.commit();
}

// Reads the run's columns of every property and writes 評価点 in batches of the run.
double plainLoop(ldb::Database& db, int value) {
    QElapsedTimer t;
    t.start();
    for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
        ldb::Recordset rs = db.openRecordset(kColumns + table, ldb::RecordsetKind::Snapshot);
        std::vector<std::pair<qint64, int>> batch;
        // Writes the collected rows in one transaction and empties the batch for reuse. It
        // captures by reference, so it uses the current table and the shared batch.
        auto flush = [&] {
            ldb::Transaction tx(db);
            for (const auto& [no, points] : batch)
                db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 評価点=? WHERE 物件番号=?"), {points, no});
            tx.commit();
            batch.clear();
        };
        for (; !rs.eof(); rs.moveNext()) {
            // Adding up the text lengths makes the loop fetch every column as text; DoNotOptimize
            // keeps the compiler from dropping the otherwise unused sum.
            qint64 sum = 0;
            for (int i = 0; i < rs.fieldCount(); ++i)
                sum += rs[i].text().size();
            benchmark::DoNotOptimize(sum);
            // Index 0 is 物件番号 because it comes first in kColumns. Changing the column order there
            // would give the UPDATE a wrong key.
            batch.emplace_back(rs[0].toLong(0), value);
            if (int(batch.size()) >= fEvaluation::kWriteBatch)
                flush();
        }
        // Stores the rows left over after the last full batch; if none are left it commits an
        // empty transaction.
        flush();
        rs.close();
    }
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_BulkRunVersusPlainLoop(benchmark::State& state) {
    PropertyFixture::shared();
    // Every message is answered with OK at once, so no box can stop the timed run to wait for a
    // user.
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The conditions are committed before the window is created and loaded, so Form_Load can
    // already find them.
    addConditions(db);
    fEvaluation w;
    w.Form_Load();
    for (int k = 0; k < 3; ++k)
        w.ssrAll[k]->setChecked(true);
    w.chkBunrui[0]->setValue(1);

    double run = 1e300, plain = 1e300;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            // The reset stays outside the timer, because it is preparation and not part of the
            // bulk run.
            resetPoints(db);
            QElapsedTimer t;
            t.start();
            w.RunEvaluation();
            run = std::min(run, double(t.nsecsElapsed()) / 1e6);
            // The plain loop follows the bulk run in each round and writes -99998, -99997 and
            // -99996 in turn, a new value each time.
            plain = std::min(plain, plainLoop(db, -99999 + 1 + i));
        }
    const QString changed = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM T_取扱物件 WHERE 評価点=-99998"),
                                             ldb::RecordsetKind::Snapshot)[u"n"].text();
    state.counters["run_ms"] = run;
    state.counters["plain_ms"] = plain;
    state.counters["ratio"] = run / plain;
    std::fprintf(stderr, "bulk run %.1f ms, plain loop %.1f ms, ratio %.2f\n", run, plain, run / plain);
    w.close();
    db.close();
    // A plain loop of 2,000 ms allows a bulk run of up to 6,000 ms. Both are the best of three
    // rounds, not necessarily the same round.
    if (run > 3 * plain)
        state.SkipWithError("the bulk run takes more than 3 times the plain loop");
    benchmark::DoNotOptimize(changed);
}
BENCHMARK(BM_BulkRunVersusPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstOpeningWith3000Stations(benchmark::State& state) {
    PropertyFixture::shared();  // the schema
    QTemporaryDir dir;
    // The folder must be set before the databases are prepared, so that they are created in the
    // temporary directory. The directory object lives to the end of the function and removes its
    // files then.
    AppEnv::setAppFolder(dir.path());
    mShellKt::PrepareDatabases();
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    ConfigSetting.StationNm = QStringLiteral("駅");
    {
        // The inner block ends the transaction and closes this connection before the opening is
        // timed. It stores 30 lines of 100 stations each and adds no conditions.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int line = 1; line <= 30; ++line) {
            db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名) VALUES (?,?)"), {line, QStringLiteral("沿線%1").arg(line)});
            for (int st = 1; st <= 100; ++st)
                db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名) VALUES (?,?,?)"),
                           {line, st, QStringLiteral("駅%1").arg(st)});
        }
        tx.commit();
        db.close();
    }
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Construction and Form_Load are both timed. The window is destroyed at the end of the
        // iteration, after the time has been taken.
        fEvaluation w;
        w.Form_Load();
        // The time is assigned, not reduced to a minimum, because only the first opening counts.
        ms = double(t.nsecsElapsed()) / 1e6;
        state.counters["rows"] = double(w.VSFlexGrid2->Rows() - 1);
    }
    state.counters["open_ms"] = ms;
    std::fprintf(stderr, "first opening %.1f ms\n", ms);
    if (ms >= 1000)
        state.SkipWithError("the first opening takes 1 s or more");
}
// A second iteration would find the application already warmed up, and its time would overwrite
// that of the first opening.
BENCHMARK(BM_FirstOpeningWith3000Stations)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
