// The data maintenance window's database tools: the dated backup of a 200 MB main
// database against a plain file copy of it in the same run (asked: at most 1.5x), and
// the picture presence check over 2,000 properties and 28 slots (asked: under 30 s).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "core/config/cImageObject.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/DatabaseFiles.h"
#include "datamaint/PictureCheck.h"
#include "platform/db/Engine.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/WidgetBenchMain.h"

namespace {

// Measures two maintenance tools on data generated for the purpose, each in a temporary
// application folder of its own. Both benchmarks set the folder, register the tables and prepare
// the databases in that order, fill them inside one transaction, and then time the tool by hand
// with QElapsedTimer. The results are the counters and the printed line; the time the benchmark
// library reports also takes in the work around the measured spans.
void BM_BackupAgainstPlainCopy(benchmark::State& state) {
    QTemporaryDir dir;
    AppEnv::setAppFolder(dir.path());
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    mShellKt::PrepareDatabases();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // A thousand characters of three UTF-8 bytes each; 66,000 such rows make about 198 MB.
        const QString memo(1000, u'あ');  // about 3 KB a row
        ldb::Transaction tx(db);
        for (int i = 1; i <= 66000; ++i)
            db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号, 物件番号, 特色) VALUES (?, ?, ?)"), {i, i, memo});
        tx.commit();
        mShellKt::CloseObjects(db);
    }
    // The file is copied by path from here on, outside the engine, so resting connections are
    // closed first.
    ldb::Engine::instance().closeResting();
    const QString main = mShellKt::MainDatabasePath();
    const QString target = dir.path() + QStringLiteral("/save");
    QDir().mkpath(target);
    for (auto _ : state) {
        // The best of five of each, alternating, on a machine others share.
        double plain = 1e18, backup = 1e18;
        // Gathers the result of all five rounds, so one failed backup is enough to mark the run.
        bool ok = true;
        for (int round = 0; round < 5; ++round) {
            // QFile::copy does not overwrite. With the last round's file still there it would fail
            // at once and the timer would measure no copy.
            QFile::remove(target + QStringLiteral("/plain.mdb"));
            QElapsedTimer t;
            t.start();
            QFile::copy(main, target + QStringLiteral("/plain.mdb"));
            QFile flushed(target + QStringLiteral("/plain.mdb"));
            // Reopened to get a descriptor for fsync. The flush lies inside the timed span, so the
            // plain copy is charged for reaching the disk and not just the system's cache.
            flushed.open(QIODevice::ReadWrite);
            ::fsync(flushed.handle());
            flushed.close();
            plain = std::min(plain, double(t.nsecsElapsed()) / 1e6);
            t.restart();
            // The date is fixed, so each round works with the same file prefix.
            const DatabaseFiles::Outcome done = DatabaseFiles::BackupPair(
                main, QString(), DatabaseFiles::BackupPrefix(target, QDate(2016, 6, 14)),
                QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
            backup = std::min(backup, double(t.nsecsElapsed()) / 1e6);
            ok = ok && done.ok;
        }
        if (!ok)
            state.SkipWithError("the backup failed");
        const double mb = double(QFileInfo(main).size()) / 1e6;
        state.counters["backup_ms"] = backup;
        state.counters["plain_ms"] = plain;
        // A backup of 300 ms against a copy of 200 ms gives 1.5, the limit asked for.
        state.counters["ratio"] = backup / plain;
        std::printf("database %.0f MB: backup %.0f ms, plain copy (flushed) %.0f ms, ratio %.2f (best of 5 each)\n", mb,
                    backup, plain, backup / plain);
    }
}
BENCHMARK(BM_BackupAgainstPlainCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PictureCheck(benchmark::State& state) {
    QTemporaryDir dir;
    AppEnv::setAppFolder(dir.path());
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    mShellKt::PrepareDatabases();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    {
        ldb::Transaction tx(db);
        for (int no = 1; no <= 2000; ++no) {
            // The option cycles through 0, 1, 2 and 3 with the property number, giving 500
            // properties of each.
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 公開オプション) VALUES (?, 0, 0, ?)"),
                       {no, no % 4});
            // Rows are made for slots 1, 4 and 5, but files further down for 1, 4 and 6. Each
            // property thus has two slots with both, one with a row only and one with a file only,
            // and the check meets all these cases.
            for (int slot : {1, 4, 5})
                db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, ?, ?, 1, 0)"),
                           {no, ImageObject().Photo_GroupGet(slot), ImageObject().Photo_OrderNumber(slot)});
        }
        tx.commit();
    }
    for (int no = 1; no <= 2000; ++no)
        for (int slot : {1, 4, 6}) {
            const QString path = AppEnv::nativePath(ImageObject().ImagePath(no, slot, 0, PublishFlag::Yes, 0));
            // Opening a file for writing does not create its folder, so that is made first.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            // Four bytes are enough where only the presence of a picture is checked.
            f.write("jpeg");
        }
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        PictureCheck check(db);
        const int done = check.Run(PictureCheck::MakeSlotList(), {});
        const double ms = double(t.nsecsElapsed()) / 1e6;
        // A check that stopped early would show a time for less work, so the run is marked as an
        // error.
        if (done != 2000)
            state.SkipWithError("not every property was checked");
        state.counters["check_ms"] = ms;
        std::printf("picture check of %d properties x 28 slots: %.0f ms\n", done, ms);
    }
    // Closed while dir still exists; the folder is deleted when the function returns.
    mShellKt::CloseObjects(db);
}
BENCHMARK(BM_PictureCheck)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
