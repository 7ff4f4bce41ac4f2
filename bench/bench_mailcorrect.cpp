// The folder correction run of the mail window (CorrectMailFolder) over a mail box of
// 20,000 stored mails with their .eml files in 50 folders, 400 of which (one folder)
// lie elsewhere than their rows say; against the same walk of the tree with one
// indexed SELECT of the row per file, timed in the same run. Figures: the run, the
// reference and their ratio (fastest of three rounds each, run in turn; the moved
// rows are put back before each run).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/MailWindowBench.h"
#include "support/WidgetBenchMain.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/fMailMast.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"

namespace {

constexpr int kMails = 20000;
constexpr int kFolders = 50;

QString folderOf(int i) {
    const int f = i % kFolders;
    return f < 25 ? QStringLiteral("受信フォルダ\\取引先%1\\").arg(f, 2, 10, QLatin1Char('0'))
                  : QStringLiteral("送信済フォルダ\\案件%1\\").arg(f, 2, 10, QLatin1Char('0'));
}

struct Box {
    QTemporaryDir dir;
    Box() {
        AppEnv::setAppFolder(dir.path());
        mShellKt::PrepareDatabases({QString()});
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        for (int f = 0; f < kFolders; ++f)
            QDir().mkpath(AppEnv::appPath(QStringLiteral("mail\\") + folderOf(f)));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        for (int i = 0; i < kMails; ++i) {
            const QString goid = QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アカウントID, 件名) "
                                      "VALUES (?,1,?,1,?)"),
                       {goid, folderOf(i), QStringLiteral("お問い合わせ %1").arg(i)});
            QFile f(AppEnv::appPath(QStringLiteral("mail\\") + folderOf(i) + goid + QStringLiteral(".eml")));
            if (f.open(QIODevice::WriteOnly))
                f.write("From: a@example.jp\r\nSubject: x\r\n\r\nbody\r\n");
        }
        tx.commit();
        db.close();
    }
    // The rows of the last folder say they lie in 受信フォルダ\.
    void misplace() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        db.execute(QStringLiteral("UPDATE メールフォルダ SET 保存フォルダ='受信フォルダ\\' WHERE 保存フォルダ=?"),
                   {folderOf(kFolders - 1)});
        db.close();
    }
};

Box& box() {
    static Box b;
    return b;
}

// The reference: the same walk, one indexed SELECT per .eml file.
int walkAndSelect(ldb::Database& db, const QString& path, bool root) {
    QDir dir(AppEnv::nativePath(path));
    int found = 0;
    if (!root)
        for (const QString& file : dir.entryList(QDir::Files, QDir::Unsorted)) {
            if (!file.endsWith(QLatin1String(".eml")))
                continue;
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 保存フォルダ FROM [メールフォルダ] WHERE GOID=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {file.left(file.size() - 4)});
            found += rs.eof() ? 0 : 1;
            rs.close();
        }
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (!(root && sub == u"tmp"))
            found += walkAndSelect(db, path + sub + QLatin1Char('\\'), false);
    return found;
}

void BM_CorrectionRun20000Files50Folders(benchmark::State& state) {
    Box& b = box();
    fMailMast* w = BenchSupport::loadMailWindow();
    QApplication::processEvents();
    double run = 1e300, reference = 1e300;
    int found = 0;
    int corrected = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            b.misplace();
            ldb::Database db;
            mShellKt::OpenMainDatabase(db, true);
            QElapsedTimer t;
            t.start();
            w->CorrectMailFolder(db, QString());
            run = qMin(run, t.nsecsElapsed() / 1e6);
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM [メールフォルダ] WHERE 保存フォルダ=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {folderOf(kFolders - 1)});
            corrected = rs[0].value().toInt();
            rs.close();
            t.start();
            found = walkAndSelect(db, AppFolder() + QStringLiteral("mail\\"), true);
            reference = qMin(reference, t.nsecsElapsed() / 1e6);
            db.close();
        }
        state.SetIterationTime(run / 1000.0);
    }
    state.counters["run_ms"] = run;
    state.counters["reference_ms"] = reference;
    state.counters["ratio"] = run / reference;
    state.counters["files"] = found;
    state.counters["rows_in_moved_folder"] = corrected;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_CorrectionRun20000Files50Folders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
