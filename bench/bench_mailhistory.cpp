// A customer's mail history grid with 2,000 mails (a mail database of 20,000), against
// reading the same rows through the database layer in the same run.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/mMail_history.h"
#include "mail/mMail_pictures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Times the filling of a grid with one customer's mails against a plain read of that customer's
// rows. The first call of folder() builds the data, with the clock fixed to the date of the newest
// mails. The benchmark then alternates a read through kQuery with a call of MakeMailHistoryList on
// one grid kept for the whole run, and publishes the best time of each side as counters.
constexpr int kMails = 20000;
constexpr int kCustomers = 10; // customer 0 has 2,000 mails

struct Folder : BenchSupport::DataFolder {
    Folder() {
        Clock::setFixed(QDateTime(QDate(2016, 6, 18), QTime(10, 0)));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        const QDate today(2016, 6, 18);
        // Each date gets 200 mails, 20 per customer, over 100 dates: i = 1990 gives 199 / 20 = 9
        // days back. Customer 0 takes the i that end in 0, so all its mails have hour 09 and 重要度
        // 1, and several share the same date and time.
        for (int i = 0; i < kMails; ++i)
            db.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, "
                                      "アドレス, 受信日, 受信時間, PIN, 添付ファイル数, 重要度) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {QStringLiteral("{G%1}").arg(i), i % 6, QStringLiteral("受信フォルダ\\"), 1, i % kCustomers,
                        QStringLiteral("お問い合わせ %1").arg(i), QStringLiteral("山田 太郎"),
                        QStringLiteral("taro@example.jp"),
                        today.addDays(-(i / kCustomers) / 20).toString(QStringLiteral("yyyy/MM/dd")),
                        QStringLiteral("%1:%2:00").arg(9 + i % 10, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                        i % 7 == 0, i % 3, i % 5 == 0 ? 1 : 3});
        tx.commit();
        db.close();
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

// The escaped backslash reaches the SQL as a single one, the form in which the rows store their
// folder. Keep the customer and the sort order in step with the arguments of MakeMailHistoryList
// below.
const QString kQuery = QStringLiteral(
    "SELECT * FROM メールフォルダ WHERE 顧客番号=0 and 保存フォルダ<>'削除済\\' AND 分類=1 ORDER BY 受信日 DESC,受信時間 DESC");

void BM_HistoryGrid(benchmark::State& state) {
    folder();
    FlexGrid grid(QStringLiteral("VsMailList"));
    mMail::SetupMailHistoryGrid(grid, mMail::MailPictures());
    double fill = 1e300, read = 1e300;
    int rows = 0;
    for (auto _ : state) {
        // Three rounds run inside the single iteration, and the lowest time of each side is kept,
        // so one disturbed round does not move the result.
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            {
                // This scope ends before the timer is read, so opening and tearing down the
                // database and recordset count as reading time.
                ldb::Database db;
                mShellKt::OpenMainDatabase(db, true);
                ldb::Recordset rs = db.openRecordset(kQuery, ldb::RecordsetKind::Snapshot);
                int n = 0;
                for (; !rs.eof(); rs.moveNext()) {
                    for (const char16_t* f : {u"GOID", u"件名", u"差出人", u"アドレス", u"受信日", u"受信時間", u"保存フォルダ",
                                              u"フラグ", u"添付ファイル数", u"顧客番号", u"重要度", u"PIN"})
                        benchmark::DoNotOptimize(rs[f].text());
                    ++n;
                }
                benchmark::DoNotOptimize(n);
            }
            read = std::min(read, t.nsecsElapsed() / 1e6);
            t.restart();
            mMail::MakeMailHistoryList(QStringLiteral("0"), grid, mMail::MailPictures(), {}, QStringLiteral("OR"),
                                       QStringLiteral("全て"), QStringLiteral("受信日時"), QStringLiteral("DESC"), 0);
            fill = std::min(fill, t.nsecsElapsed() / 1e6);
            rows = grid.Rows() - 1;
        }
    }
    state.counters["fill_ms"] = fill;
    state.counters["read_ms"] = read;
    // A fill of 30 ms against a read of 20 ms gives 1.5.
    state.counters["ratio"] = fill / read;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HistoryGrid)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
