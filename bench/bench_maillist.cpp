// The mail window's list of one folder holding 10,000 stored mails (dates over 60
// days, a tenth unread, attachments, priorities, flag marks and customers spread over
// them): reading its rows through the database layer, the fill of the list with its
// date groups and pictures, and the status bar's counts text.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/fMailMast.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/Allocator.h"

namespace {

// Measures three costs of a mail window's list: reading its rows, filling it and building its
// status text. The first call of box() seeds a temporary application folder and loads one window,
// which all three benchmarks share. Each calls box() before its loop, so the set-up stays out of
// the times, and each can run alone under a filter. The times are taken by hand with QElapsedTimer
// and passed on in seconds.
constexpr int kMails = 10000;

struct Box {
    QTemporaryDir dir;
    fMailMast* window = nullptr;
    Box() {
        // The folder has to be set first: the databases and the directories made below are placed
        // relative to it.
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases({QString()});
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("mail\\受信フォルダ")));
        // Fixed to the date of the newest mails, so that the age of the rows does not depend on
        // the day of the run.
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        // Each of the 60 dates gets 166 or 167 mails with only two different times: i = 0, 60, 120
        // all fall on the newest date, at 00:00, 12:00 and 00:00. As 60 is a multiple of 10, the
        // rows with フラグ 0 fill six whole dates instead of being spread over all of them. Where 11
        // and 13 both divide i, as for 143, 重要度 is 1.
        for (int i = 0; i < kMails; ++i)
            db.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, アカウントID, "
                                      "件名, 差出人, アドレス, 受信日, 受信時間, 添付ファイル数, 重要度, PIN) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {QStringLiteral("{G%1}").arg(i, 8, 10, QLatin1Char('0')), i % 10 == 0 ? 0 : 1,
                        QStringLiteral("受信フォルダ\\"), i % 3, i % 3 == 0 ? 0 : i % 500 + 1, 1,
                        QStringLiteral("お問い合わせ %1").arg(i % 700), QStringLiteral("山田 %1").arg(i % 300),
                        QStringLiteral("a%1@example.jp").arg(i % 300),
                        QDate(2026, 12, 17).addDays(-(i % 60)).toString(QStringLiteral("yyyy/MM/dd")),
                        QStringLiteral("%1:00:00").arg(i % 24, 2, 10, QLatin1Char('0')), i % 7 == 0 ? 1 : 0,
                        i % 11 == 0 ? 1 : i % 13 == 0 ? 5 : 3, i % 17 == 0});
        tx.commit();
        db.close();
        fMailMastRequest r;
        r.SysFolderPath = AppFolder() + QStringLiteral("system\\");
        r.SysMail = r.SysFolderPath + QStringLiteral("benchSysMail.ini");
        r.MailFolder = QStringLiteral("mail\\");
        window = new fMailMast;
        window->applyStartValues(r);
        window->Form_Load();
    }
    QString folderKey() const { return window->MailBoxKey() + QStringLiteral("受信フォルダ\\"); }
    void fill() const {
        window->MakeMailList(folderKey(), {}, {}, QStringLiteral("OR"), {}, QStringLiteral("全て"), {},
                             QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
    }
};

// Built on first use and not at namespace scope, because the constructor creates a window and so
// needs the QApplication from main.
Box& box() {
    static Box b;
    return b;
}

// The rows of the list's statement read through the database layer, every field the
// fill uses.
void BM_ReadRows(benchmark::State& state) {
    Box& b = box();
    // An untimed fill comes before the statement is taken, so the benchmark reads with the
    // window's own SQL instead of a copy that could drift from it.
    b.fill();
    const QString sql = b.window->ListSQL();
    qint64 rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        QString sink;
        // Reset on each pass, so the counter holds the rows of one read and not the sum of five.
        rows = 0;
        for (; !rs.eof(); rs.moveNext()) {
            for (const char16_t* f : {u"GOID", u"フラグ", u"保存フォルダ", u"分類", u"顧客番号", u"アドレス", u"件名",
                                      u"差出人", u"受信日", u"受信時間", u"添付ファイル数", u"重要度", u"PIN"})
                sink = rs[f].text();
            ++rows;
        }
        rs.close();
        db.close();
        // Opening and closing the database are part of this time, not just the loop over the rows.
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["rows"] = double(rows);
}

void BM_FillList(benchmark::State& state) {
    Box& b = box();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        b.fill();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    // Leaves out one row of the grid. This counts grid rows, not mails, so it need not equal the
    // rows counter of BM_ReadRows.
    state.counters["grid_rows"] = b.window->mailList()->Rows() - 1;
}

void BM_StatusText(benchmark::State& state) {
    Box& b = box();
    // The text describes the list, so the list is filled once before the timing starts.
    b.fill();
    QString text;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        text = b.window->GetListStateText();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    benchmark::DoNotOptimize(text);
}

BENCHMARK(BM_ReadRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StatusText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept, so the run can still use a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
