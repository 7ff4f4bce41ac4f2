// The address book opened over 10,000 customers (every one with six flagged addresses),
// and its list loaded again by "条件クリア", against the same six customer group queries
// read alone in the same run.
#include <QElapsedTimer>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include "core/shellkt/mShellKt_db.h"
#include "mail/compose/fMailAddress.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kCustomers = 10000;
// Each pair is an address column and its send flag, and queriesAlone runs one query per pair. The
// INSERT in Folder fills all twelve columns, with -1 in the flags, so a column added here has to
// be added there too.
const char16_t* const kColumns[6][2] = {{u"Email", u"Email送信"},         {u"Email2", u"Email送信2"},
                                        {u"Email3", u"Email送信3"},       {u"携帯Email", u"携帯送信"},
                                        {u"携帯Email2", u"携帯送信2"}, {u"携帯Email3", u"携帯送信3"}};

// The DataFolder base is constructed before this body runs, so the folder is in place when the
// main database is opened and filled.
struct Folder : BenchSupport::DataFolder {
    Folder() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // One transaction spans all 10,050 inserts, so the seeding pays for a single commit
        // instead of one per row.
        ldb::Transaction tx(db);
        // The reading is zero-padded to five digits, so text order equals number order: customer 7
        // gets コキャク00007 and sorts before コキャク00010. The remainder by 50 spreads the customers
        // over 50 company names, 200 to each.
        for (int i = 1; i <= kCustomers; ++i)
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 氏名フリガナ, 会社_学校名, 部署名, Email, Email送信, "
                                      "Email2, Email送信2, Email3, Email送信3, 携帯Email, 携帯送信, 携帯Email2, 携帯送信2, "
                                      "携帯Email3, 携帯送信3) VALUES (?,?,?,?,?,?,-1,?,-1,?,-1,?,-1,?,-1,?,-1)"),
                       {i, QStringLiteral("顧客 %1").arg(i), QStringLiteral("コキャク%1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("会社%1").arg(i % 50), QStringLiteral("営業部"), QStringLiteral("c%1@pc.example.jp").arg(i),
                        QStringLiteral("c%1@pc2.example.jp").arg(i), QStringLiteral("c%1@pc3.example.jp").arg(i),
                        QStringLiteral("c%1@m.example.jp").arg(i), QStringLiteral("c%1@m2.example.jp").arg(i),
                        QStringLiteral("c%1@m3.example.jp").arg(i)});
        for (int i = 1; i <= 50; ++i)
            db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email) VALUES (?,?,?)"),
                       {i, QStringLiteral("業者 %1").arg(i), QStringLiteral("a%1@agent.example.jp").arg(i)});
        tx.commit();
    }
};

// Returns milliseconds. Opening the database lies inside the timed span, so the baseline is six
// queries plus one connection.
double queriesAlone() {
    QElapsedTimer t;
    t.start();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const auto& c : kColumns) {
        const QString column = QString::fromUtf16(c[0]), flag = QString::fromUtf16(c[1]);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 氏名,氏名フリガナ,%1,顧客番号,会社_学校名,部署名 FROM 顧客マスタ WHERE (氏名<>'' and 氏名 is not NULL)"
                           " AND (%1 is not NULL and %1<>'' and %2=True)ORDER BY 氏名フリガナ ASC")
                .arg(column, flag),
            ldb::RecordsetKind::Snapshot);
        // Fields are fetched by name and turned into text for every row, and DoNotOptimize keeps
        // the compiler from dropping these otherwise unused reads.
        for (; !rs.eof(); rs.moveNext())
            for (const QString& f : {QStringLiteral("氏名"), column, QStringLiteral("顧客番号"), QStringLiteral("会社_学校名"),
                                     QStringLiteral("部署名")})
                benchmark::DoNotOptimize(rs[f].text());
        rs.close();
    }
    return t.nsecsElapsed() / 1e6;
}

void BM_AddressBookLoad(benchmark::State& state) {
    // Static, so the customers are inserted once, before any timer starts, and stay for a repeated
    // call.
    static Folder folder;
    double open = 1e300, reload = 1e300, alone = 1e300;
    int rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            alone = std::min(alone, queriesAlone());
            // Opening: the window is made and loaded; the hook stands in for its modal run.
            QElapsedTimer t;
            // Started before the constructor, so the opening time covers building the window as
            // well as SubLoad up to the hook.
            t.start();
            fMailAddress::setShowHook([&](fMailAddress& w) {
                open = std::min(open, t.nsecsElapsed() / 1e6);
                // The header row is subtracted, leaving the data rows of the freshly opened list.
                rows = w.findChild<FlexGrid*>(QStringLiteral("VsCustList"))->Rows() - 1;
                // "条件クリア": the full list again over the loaded one.
                t.restart();
                // click() returns after the directly connected slots have run, so the elapsed time
                // below includes the reload.
                w.findChild<QPushButton*>(QStringLiteral("pbClear"))->click();
                reload = std::min(reload, t.nsecsElapsed() / 1e6);
            });
            fMailAddress w;
            w.SubLoad();
            // The hook holds a reference to t, which ends with this round, so it is removed before
            // then.
            fMailAddress::setShowHook({});
        }
    }
    state.counters["open_ms"] = open;
    state.counters["reload_ms"] = reload;
    state.counters["queries_ms"] = alone;
    // Both figures are minimums over three rounds and may come from different rounds.
    state.counters["ratio"] = open / alone;
    state.counters["reload_ratio"] = reload / alone;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AddressBookLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
