// The output run's script data files: arrdata.js, arrdata2.js, arrdata3.js and
// com_info.js for 300 railway lines with 6,000 stations, against one read of the
// station and line tables through the database layer (at most 3 times), in one run.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "webui/fHpWin.h"

#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

// Times the script file writers against a full read of the station and line tables and marks the
// benchmark as failed when the best write takes more than three times the best read. A single
// Setup, built on first use, holds the data folder and the filled database that both sides work
// on. BM_ScriptFiles then runs timeWriters and timeRead in turn and keeps the lowest time of each.
// BenchHpWin re-exports the two writers as public, so that a free function can call them.
class BenchHpWin : public fHpWin {
public:
    using fHpWin::MakeComInfoScriptFile;
    using fHpWin::MakeKiboScriptFile;
};

struct Setup {
    Setup() {
        BenchSupport::openUserFolder(dir.path(), db);
        // Answers message boxes with OK, so that none can hold up an unattended run.
        MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/option")));
        // One transaction covers all 6,390 rows (300 lines, 6,000 stations, 90 features), so
        // filling the tables costs one commit.
        ldb::Transaction tx(db);
        for (int line = 1; line <= 300; ++line) {
            db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (?, ?, ?)"),
                       {line, QStringLiteral("沿線%1号線").arg(line), line});
            for (int station = 1; station <= 20; ++station)
                db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, HP表示, HP表示J, HP表示P) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {line, station, QStringLiteral("駅%1の%2").arg(line).arg(station), station, line % 3 != 0, line % 5 != 0,
                            station == 20});
        }
        for (int kind = 0; kind < 3; ++kind)
            for (int f = 1; f <= 30; ++f)
                db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (?, ?, ?, ?)"),
                           {kind, f, QStringLiteral("特色%1").arg(f), f});
        tx.commit();
        mShellKt::LoadEnsenMaster(db, ConfigSetting);
    }
    // Declared before db, so it is destroyed after it and the folder is removed last.
    QTemporaryDir dir;
    ldb::Database db;
};

Setup& setup() {
    static Setup s;
    return s;
}

qint64 timeWriters(BenchHpWin& w) {
    QElapsedTimer t;
    t.start();
    w.MakeKiboScriptFile();
    w.MakeComInfoScriptFile();
    return t.nsecsElapsed();
}

qint64 timeRead(ldb::Database& db) {
    QElapsedTimer t;
    t.start();
    // Summing the text lengths makes the loop fetch every field as text; handing the sum to
    // DoNotOptimize keeps that work from being dropped.
    qint64 sum = 0;
    for (const char* table : {"駅名マスタ", "沿線マスタ"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table), ldb::RecordsetKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i)
                sum += rs[i].text().size();
    }
    benchmark::DoNotOptimize(sum);
    return t.nsecsElapsed();
}

void BM_ScriptFiles(benchmark::State& state) {
    Setup& s = setup();
    BenchHpWin w;
    qint64 writers = std::numeric_limits<qint64>::max();
    qint64 read = std::numeric_limits<qint64>::max();
    for (auto _ : state)
        for (int round = 0; round < 5; ++round) {
            // Alternating the two sides spreads the machine's load over both.
            writers = std::min(writers, timeWriters(w));
            read = std::min(read, timeRead(s.db));
        }
    const double ratio = double(writers) / double(read);
    state.counters["writers_ms"] = double(writers) / 1e6;
    state.counters["read_ms"] = double(read) / 1e6;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "four script files %.1f ms, one read of the station and line tables %.1f ms, ratio %.2f\n",
                 double(writers) / 1e6, double(read) / 1e6, ratio);
    // With writers at 30 ms and the read at 12 ms the ratio is 2.5 and passes.
    if (ratio > 3.0)
        state.SkipWithError("writing the script files takes more than 3 times reading the tables");
}
BENCHMARK(BM_ScriptFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
