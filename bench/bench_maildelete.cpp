// Deleting 1,000 selected mails from the mail window's list (confirmation answered,
// progress window, a 100 ms timer of the window kept firing, the list refreshed at the
// end) against moving the same files and rows into 削除済\ without the window, in the
// same run on the same mail box.
//
//     DeleteSelected1000  DeleteSelectMail over the whole list of 受信フォルダ; counters:
//                         bare_ms (the same 1,000 moves without the window), ratio
//                         (window / bare), timer_ticks and longest_gap_ms of the 100 ms
//                         timer during the window's run
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "support/WidgetBenchMain.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/MailFolderTree.h"
#include "mail/fMailMast.h"
#include "mail/mMail_store.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kMails = 1000;
const QString kInbox = QStringLiteral("受信フォルダ\\");

// The number is padded to eight digits, so 42 gives {00000042-0000-4000-8000-000000000000}. The
// same string is the row's key and the file's base name, which ties the two together.
QString goidOf(int i) { return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 10, QLatin1Char('0')); }

// Holds the mail box in a temporary folder. The constructor makes only the databases and folders;
// fill() puts in the mails and can be called again to restore the starting state.
struct Box {
    QTemporaryDir dir;
    Box() {
        AppEnv::setAppFolder(dir.path());
        mShellKt::PrepareDatabases();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("mail\\受信フォルダ")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("mail\\削除済")));
    }
    // 1,000 mails in 受信フォルダ, each a row and a file; nothing elsewhere.
    void fill() {
        // The files moved here by the run before are cleared away, so that each run finds an empty
        // target folder.
        QDir(AppEnv::appPath(QStringLiteral("mail\\削除済"))).removeRecursively();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("mail\\削除済")));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        // Deleting the old rows and inserting the new ones share one transaction, and the keys
        // repeat from fill to fill, so the old rows must go first.
        db.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        for (int i = 0; i < kMails; ++i) {
            // The day stays between 01 and 28, valid in any month: i = 27 gives 28 and i = 28
            // starts again at 01.
            db.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アカウントID, 件名, 差出人, "
                                      "アドレス, 受信日, 受信時間) VALUES (?,1,?,1,?,?,?,?,?)"),
                       {goidOf(i), kInbox, QStringLiteral("お見積りの件 %1").arg(i), QStringLiteral("差出人 %1").arg(i),
                        QStringLiteral("user%1@example.jp").arg(i), QStringLiteral("2026/12/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                        QStringLiteral("09:00:00")});
            QFile f(AppEnv::appPath(QStringLiteral("mail\\") + kInbox + goidOf(i) + QStringLiteral(".eml")));
            f.open(QIODevice::WriteOnly);
            f.write("From: a@example.jp\r\nSubject: x\r\n\r\nbody\r\n");
        }
        tx.commit();
        db.close();
    }
};

// Returns milliseconds. Opening and closing the database is included in the time.
double bareMoves() {
    QElapsedTimer t;
    t.start();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    for (int i = 0; i < kMails; ++i)
        mMail::MoveMailToFolder(db, 0, goidOf(i), AppFolder() + QStringLiteral("mail\\") + kInbox + goidOf(i) + QStringLiteral(".eml"),
                                QStringLiteral("mail\\"), QString());
    db.close();
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_DeleteSelected1000(benchmark::State& state) {
    Box box;
    // The deletion asks for confirmation; this handler answers OK at once.
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    fMailMastRequest r;
    r.SysFolderPath = AppFolder() + QStringLiteral("system\\");
    r.SysMail = r.SysFolderPath + QStringLiteral("benchSysMail.ini");
    r.MailFolder = QStringLiteral("mail\\");
    double bare = 0, window = 0;
    int ticks = 0;
    qint64 longestGap = 0;
    for (auto _ : state) {
        // Both measurements move the mails away, so the box is filled anew before each of them,
        // outside the timed parts.
        box.fill();
        bare = bareMoves();
        box.fill();
        auto* w = new fMailMast;
        // The start values have to be in place before Form_Load runs.
        w->applyStartValues(r);
        w->Form_Load();
        // The node's key is the mail box key followed by the folder path. The click makes this
        // folder the one whose mails are listed.
        w->FolderNodeClicked(w->mailTree()->node(w->MailBoxKey() + kInbox));
        FlexGrid* g = w->mailList();
        g->Select(1, 1);
        // Grid rows count the heading, model rows do not. With 1,000 mails Rows() is 1001 and the
        // last model row is 999, hence Rows() - 2.
        g->selectionModel()->select(QItemSelection(g->model()->index(0, 0), g->model()->index(g->Rows() - 2, 0)),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTimer timer;
        QElapsedTimer since;
        ticks = 0;
        longestGap = 0;
        // restart() returns the time since the last tick and begins the next gap. Ticks arrive
        // only when the deletion lets events through, so the longest gap shows how long the window
        // was unresponsive.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            longestGap = qMax(longestGap, since.restart());
        });
        timer.start(100);
        since.start();
        QElapsedTimer t;
        t.start();
        w->DeleteSelectMail();
        window = double(t.nsecsElapsed()) / 1e6;
        // Adds the stretch after the last tick. If the timer never fired, this is the whole run.
        longestGap = qMax(longestGap, since.elapsed());
        timer.stop();
        state.SetIterationTime(window / 1e3);
        // One remaining row is the heading, so an emptied list has Rows() equal to 1.
        if (g->Rows() > 1)
            state.SkipWithError("the list still shows mails");
        w->close();
        // Carries out pending deferred deletions now, as no event loop runs between iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MsgBox::setHandler({});
    // The counters show the last iteration, since the variables are overwritten each time.
    state.counters["bare_ms"] = bare;
    state.counters["window_ms"] = window;
    state.counters["ratio"] = window / bare;
    state.counters["timer_ticks"] = ticks;
    state.counters["longest_gap_ms"] = double(longestGap);
}
BENCHMARK(BM_DeleteSelected1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
