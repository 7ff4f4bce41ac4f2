// Opening the mail main window until its first paint: on an empty mail box (the base
// data set) and on one of 100 folders and 20,000 stored mails, a quarter of them unread
// and spread over every folder (data set 2), so that the start opens every folder
// with unread mail.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/MailWindowBench.h"
#include "support/WidgetBenchMain.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/MailFolderTree.h"
#include "mail/fMailMast.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"

namespace {

// Measures how long the mail window takes from construction to its first paint event, on two data
// sets that lie in one temporary application folder. Box builds that folder once per process, and
// openToFirstPaint then selects a set and opens a fresh window in each iteration. The span is
// measured by hand, so that counting the tree nodes and closing the window stay out of the
// reported time.
constexpr int kMails = 20000;

// The trailing backslash of a parent lets a child name be appended directly. 20 parents with 4
// children each give 20 + 80 = 100.
QStringList folders() {
    QStringList out;
    for (int i = 0; i < 20; ++i) {
        const QString parent = QStringLiteral("受信フォルダ\\取引先%1\\").arg(i, 2, 10, QLatin1Char('0'));
        out << parent;
        for (int j = 0; j < 4; ++j)
            out << parent + QStringLiteral("案件%1\\").arg(j);
    }
    return out; // 100 user folders
}

struct Box {
    QTemporaryDir dir;
    Box() {
        // Comes first, because the paths below are built from the application folder.
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        const QStringList list = folders();
        for (const QString& f : list)
            QDir().mkpath(AppEnv::appPath(QStringLiteral("mail2\\") + f));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        // Mail i goes to folder i % 100, which puts 200 mails in each folder.
        for (int i = 0; i < kMails; ++i)
            db.execute(QStringLiteral("INSERT INTO メールフォルダ2 (GOID, フラグ, 保存フォルダ, アカウントID, 件名) "
                                      "VALUES (?,?,?,?,?)"),
                       {QStringLiteral("{G%1}").arg(i), i % 4 == 0 ? 0 : 1, list[i % list.size()], 1,
                        QStringLiteral("お問い合わせ %1").arg(i)});
        tx.commit();
        db.close();
    }
};

Box& box() {
    static Box b;
    return b;
}

void openToFirstPaint(benchmark::State& state, const QString& set) {
    box();
    StoreTables::setSelectNumber(set);
    const fMailMastRequest r = BenchSupport::mailWindowRequest(set);
    int nodes = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto* w = new fMailMast;
        BenchSupport::PaintWatch watch;
        w->installEventFilter(&watch);
        w->applyStartValues(r);
        w->Form_Load();
        // The 10 second limit ends the wait when no paint arrives; the iteration then reports at
        // least that long.
        while (!watch.painted && t.elapsed() < 10000)
            QApplication::processEvents();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        nodes = w->mailTree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive).size();
        w->removeEventFilter(&watch);
        w->close();
        // Runs pending deferred deletions here, so that they do not fall into the next iteration's
        // time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["tree_nodes"] = nodes;
    StoreTables::setSelectNumber(QString());
}

void BM_OpenEmptyMailBox(benchmark::State& state) { openToFirstPaint(state, QString()); }
void BM_Open100Folders20000Mails(benchmark::State& state) { openToFirstPaint(state, QStringLiteral("2")); }
BENCHMARK(BM_OpenEmptyMailBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Open100Folders20000Mails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
