// Moving 500 customers (10 wishes, 50 sent rows, 20 schedules and 30 mails with files
// each) from the base set to set 2 through the data management window's run, against
// copying the same rows with one INSERT ... SELECT per table into set 2's tables in one
// transaction, in the same run. The figure asked for: the move at most 5x that copy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

#include "shell/mainmenu/FeatureWindows.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/datasets/fCustDivide.h"
#include "platform/controls/VbComboBox.h"
#include "ui/grid/FlexGrid.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "support/AdminSession.h"
#include "support/WidgetBenchMain.h"

namespace {

// Seeds one temporary application folder, then makes a single pass that times three things: the
// rows copied by SQL, the mail files copied one by one, and the window's own run. The two
// reference copies go to tables and a folder whose names carry a 1, apart from where the window
// moves the customers. They also have to run first, because they read the base set that the move
// then changes. The ratio divides the move by the sum of both copies; it is reported, not
// enforced.
constexpr int kCustomers = 500;

void fill() {
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    // Set 1 has to be prepared along with the move's own sets, because plainCopyMs inserts into
    // the tables whose names end in 1.
    mShellKt::PrepareDatabases({QString(), QStringLiteral("1"), QStringLiteral("2")});
    ldb::Database db, mail;
    mShellKt::OpenMainDatabase(db);
    mShellKt::OpenMainDatabase(mail, true);
    {
        // One transaction spans 500 x (1 + 10 + 50 + 20) = 40,500 rows, so seeding pays for one
        // commit instead of one per row.
        ldb::Transaction tx(db);
        for (int c = 1; c <= kCustomers; ++c) {
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,メモ) VALUES (?,0,?,'memo')"),
                       {c, QStringLiteral("顧客%1").arg(c)});
            for (int w = 1; w <= 10; ++w)
                db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min) VALUES (?,?,0,50000)"),
                           {c, w});
            for (int s = 1; s <= 50; ++s)
                db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (?,?,'物件')"), {c, s});
            for (int s = 1; s <= 20; ++s)
                db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,ルールNo,アクションNo,"
                                          "スケジュール名,予定日) VALUES (?,?,0,0,'予定','2016/06/20')"),
                           {c, s});
        }
        tx.commit();
    }
    // The folder's last part matches the 保存フォルダ value of the mail rows below, so that rows and
    // files belong together.
    const QString dir = AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\顧客"));
    QDir().mkpath(dir);
    {
        ldb::Transaction tx(mail);
        for (int c = 1; c <= kCustomers; ++c)
            for (int m = 1; m <= 30; ++m) {
                // The GOID doubles as the file name: customer 7, mail 3 gives G7-3 and G7-3.eml.
                // The hyphen keeps the pairs apart, as G1-12 and G11-2 show.
                const QString goid = QStringLiteral("G%1-%2").arg(c).arg(m);
                mail.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID,フラグ,保存フォルダ,分類,顧客番号,件名) "
                                            "VALUES (?,1,'顧客\\',1,?,'件名')"),
                             {goid, c});
                QFile f(dir + u'/' + goid + QStringLiteral(".eml"));
                f.open(QIODevice::WriteOnly);
                f.write("Subject: x\r\n\r\nbody\r\n");
            }
        tx.commit();
    }
    mShellKt::CloseObjects(db);
    mShellKt::CloseObjects(mail);
}

// The same rows copied by one INSERT ... SELECT per table (no files), then removed again.
double plainCopyMs() {
    ldb::Database db, mail;
    mShellKt::OpenMainDatabase(db);
    mShellKt::OpenMainDatabase(mail, true);
    // The clock starts once both databases are open and is read before they close, so only the
    // copying and the commit count.
    QElapsedTimer t;
    t.start();
    {
        ldb::Transaction tx(db);
        // The target is the source name plus 1, so 顧客マスタ is read and 顧客マスタ1 is written. SELECT *
        // names no columns, so both tables need the same columns in the same order.
        for (const char* table : {"顧客マスタ", "顧客希望管理", "送信済みリスト", "スケジュールマスタ"})
            db.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(QString::fromUtf8(table) + u'1', QString::fromUtf8(table)));
        mail.execute(QStringLiteral("INSERT INTO メールフォルダ1 SELECT * FROM メールフォルダ"));
        tx.commit();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    mShellKt::CloseObjects(db);
    mShellKt::CloseObjects(mail);
    return ms;
}

// The same message files copied plainly (QFile::copy) into set 1's mail folder.
double plainFilesMs() {
    const QString from = AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\顧客"));
    const QString to = AppEnv::nativePath(AppFolder() + QStringLiteral("mail1\\顧客"));
    QDir().mkpath(to);
    QElapsedTimer t;
    t.start();
    // QFile::copy does not replace an existing file, so the figure stands for real copies only
    // while the target folder is empty. Listing the folder is part of the measured time.
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + u'/' + name, to + u'/' + name);
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_MoveAgainstPlainCopy(benchmark::State& state) {
    QTemporaryDir dir;
    // AppFolder() supplies the paths used from here on, so the folder is set before fill() runs.
    AppEnv::setAppFolder(dir.path());
    fill();
    // Static, because setStoreContext is handed its address and the object must outlive this
    // function.
    static BenchSupport::AdminContext store;
    store.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    store.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    store.setCheckTableName(QStringLiteral("送信済みリスト"));
    bool kept = true;
    store.SelectCustDataNumber(0, kept);  // counts the sets
    store.setSelectNumber(QString());
    setStoreContext(&store);
    // Answers Yes to each request, so that the run needs nobody at the screen.
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbYes; });
    FeatureWindows::registerAll();
    for (auto _ : state) {
        const double plain = plainCopyMs();
        const double files = plainFilesMs();
        fCustDivide w(0);
        w.findChild<VbComboBox*>(QStringLiteral("cobSource"))->setListIndex(1);
        w.cobSource_Click();
        w.findChild<VbComboBox*>(QStringLiteral("cobDestinate"))->setListIndex(3);
        w.cobDestinate_Click();
        w.rbAllSel_Click(true);
        QElapsedTimer t;
        double databaseMs = 0;
        // Called just before the commit: the rows of both databases are written by then.
        fCustDivide::setRunHook([&](int i) {
            // Other values of i are progress calls and are ignored; if -1 never comes, databaseMs
            // stays 0.
            if (i == -1)
                databaseMs = double(t.nsecsElapsed()) / 1e6;
        });
        t.start();
        w.pbExecute_Click();
        // The hook refers to t and databaseMs, which end with this pass, so it must be taken out
        // before they go.
        fCustDivide::setRunHook({});
        const double move = double(t.nsecsElapsed()) / 1e6;
        // 500 customers and one further grid row make 501.
        if (w.findChild<FlexGrid*>(QStringLiteral("vfDestinate"))->Rows() != kCustomers + 1)
            state.SkipWithError("the customers were not moved");
        state.counters["move_ms"] = move;
        state.counters["plain_rows_ms"] = plain;
        state.counters["plain_files_ms"] = files;
        // With a move of 900 ms, 200 ms for rows and 100 ms for files, the ratio is 900 / 300 =
        // 3.0.
        state.counters["ratio"] = move / (plain + files);
        std::printf("move %.0f ms (database %.0f ms); plain INSERT ... SELECT %.0f ms + plain file copies %.0f ms; "
                    "ratio %.2f (database part %.2f)\n",
                    move, databaseMs, plain, files, move / (plain + files), databaseMs / plain);
    }
}
// One iteration only: the copied rows stay in the tables ending in 1 and the move changes the base
// set, so a second pass would start from other data.
BENCHMARK(BM_MoveAgainstPlainCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
