// The customer search window offscreen on 10,000 customers with 100,000 wishes and
// 200,000 schedule entries: opening it for the customer register including its first
// search and listing, and a search over name, contact status, wish, schedule and step
// mail, each against the bare customer query with the same ORDER BY read to its last
// row, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/BenchFolder.h"
#include "support/AdminSession.h"
#include "support/WidgetBenchMain.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Measures the search window against bareQuery, which reads the same customers in the same order
// without a window. Both benchmarks set the shared CustListQuery, open the window through
// WindowRegistry and take the best of three passes. The first opens and destroys a window in each
// pass; the second keeps one window, fills in its conditions once and repeats the search. The
// SELECT and sort fields in CustListQuery and in bareQuery have to stay alike, or the ratios
// compare different work.
constexpr int kCustomers = 10000;
constexpr int kWishesEach = 10;
constexpr int kSchedulesEach = 20;

// The base class constructor has run before this body, so the main database is opened in the
// folder it set up. Each benchmark holds its own static instance and so seeds its own data.
struct Folder : BenchSupport::DataFolder {
    Folder() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        // Every fourth customer gets kind 1, which leaves 7,500 of the 10,000 for the 顧客種別=0
        // queries. The reading is padded to five digits (42 becomes コキャク00042), so sorting by it
        // gives the order of the customer numbers.
        for (int c = 1; c <= kCustomers; ++c)
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,氏名フリガナ,TEL,Email,メモ,登録日,編集日) "
                                      "VALUES (?,?,?,?,?,?,?,'16/06/01','2016/06/01 09:00:00')"),
                       {c, c % 4 == 0 ? 1 : 0, QStringLiteral("顧客%1").arg(c),
                        QStringLiteral("コキャク%1").arg(c, 5, 10, QLatin1Char('0')),
                        QStringLiteral("03-0000-%1").arg(c % 10000, 4, 10, QLatin1Char('0')),
                        QStringLiteral("c%1@example.jp").arg(c), QStringLiteral("メモ%1").arg(c % 97)});
        // A code of 200 characters, given to customers 3, 6 and so on up to 9,999, which makes
        // 3,333. The full search sets the same code as its condition, so the two must be changed
        // together.
        const QString status = QStringLiteral("01") + QString(198, QLatin1Char('0'));
        for (int c = 3; c <= kCustomers; c += 3)
            db.execute(QStringLiteral("UPDATE 顧客マスタ SET 接客状況コード=? WHERE 顧客番号=?"), {status, c});
        db.execute(QStringLiteral("INSERT INTO 接客状況マスタ (状況No,状況名称,表示順番) VALUES (1,'初回',1)"));
        db.execute(QStringLiteral("INSERT INTO 接客状況マスタ (状況No,状況名称,表示順番) VALUES (2,'内見',2)"));
        for (int c = 1; c <= kCustomers; ++c) {
            BenchSupport::addRentWishes(db, c, kWishesEach);
            // Schedule numbers start again at 1 for each customer, and the days run from
            // 2024/06/02 to 2024/06/21.
            for (int s = 1; s <= kSchedulesEach; ++s)
                db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,アクションNo,メモ,予定日) "
                                          "VALUES (?,?,?,?,?)"),
                           {c, s, 1 + s % 3, QStringLiteral("内見%1").arg(s), QStringLiteral("2024/06/%1").arg(1 + s, 2, 10, QLatin1Char('0'))});
        }
        db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオID,シナリオ名,配信フラグ) VALUES (1,'春の案内',-1)"));
        db.execute(QStringLiteral("INSERT INTO ステップマスタ (ステップID,シナリオID,ステップNo) VALUES (10,1,1)"));
        // Odd customers only, 5,000 in all. 顧客リストID equals the customer number, which ties the
        // delivery row to its one planned and one past sending.
        for (int c = 1; c <= kCustomers; c += 2) {
            db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客リストID,顧客番号,シナリオID,配信フラグ,分割番号) VALUES (?,?,1,1,0)"), {c, c});
            db.execute(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,ステップNo,送信日時,分割番号) VALUES (?,1,'2024/07/01 09:00:00',0)"), {c});
            db.execute(QStringLiteral("INSERT INTO 配信履歴リスト (顧客リストID,ステップID,ステップNo,送信日時,分割番号) VALUES (?,10,1,'2024/05/01 09:00:00',0)"), {c});
        }
        tx.commit();
        db.close();
    }
};

// Plays the customer register's part as the window's owner. The return call does nothing, because
// no customer is picked here.
class Owner : public QWidget, public ICustSrchOwner {
public:
    Owner() { setObjectName(QStringLiteral("fCustMast")); }
    void CustSrchReturn(QWidget*) override {}
};

// The window's first list read straight: open, count to the end, close; milliseconds.
double bareQuery(int& count) {
    QElapsedTimer b;
    b.start();
    // Opening and closing the database lie within the measured time, as this stands for the whole
    // cost of a bare read.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0 ORDER BY [氏名フリガナ] ASC,[顧客番号] ASC"),
        ldb::RecordsetKind::Dynaset);
    // Moving to the last row makes the query run to its end before the count is read; an empty
    // result has no row to move to.
    if (!rs.eof())
        rs.moveLast();
    count = rs.recordCount();
    rs.close();
    db.close();
    return double(b.nsecsElapsed()) / 1e6;
}

void BM_OpenAgainstBareQuery(benchmark::State& state) {
    static Folder folder;
    BenchSupport::useAdminSession();
    fCustSrch::registerWindow();
    Owner owner;
    double open = 1e300, bare = 1e300;
    int rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            // Set again in each pass, because the query is shared state and each window should
            // open on the same list.
            CustListQuery = {QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0"), QStringLiteral("ASC"),
                             QStringLiteral("氏名フリガナ,顧客番号")};
            QElapsedTimer o;
            o.start();
            QWidget* w = nullptr;
            WindowRegistry::open(FeatureRequest{}, fCustSrchRequest{.Owner = &owner}, w);
            auto* search = qobject_cast<fCustSrch*>(w);
            // Painting and the pending events belong to the measured time, so the figure ends with
            // a window the user could see.
            search->repaint();
            QApplication::processEvents();
            open = std::min(open, double(o.nsecsElapsed()) / 1e6);
            rows = search->RecordCount();
            search->Unload();
            QApplication::processEvents();
            // processEvents does not carry out deferred deletions, so they are sent explicitly.
            // This and the unloading come after the clock is read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            int count = 0;
            bare = std::min(bare, bareQuery(count));
            // Both sides should find the 7,500 customers of kind 0; with different counts the
            // times would not be comparable.
            if (count != rows) {
                state.SkipWithError("the window listed another count");
                return;
            }
        }
    }
    state.counters["open_ms"] = open;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = open / bare;
    state.counters["rows"] = rows;
    std::fprintf(stderr, "open with first search %.1f ms, bare query %.1f ms, ratio %.2f, rows %d\n", open, bare,
                 open / bare, rows);
    if (open > 2.0 * bare)
        state.SkipWithError("opening takes more than twice the bare query");
}
BENCHMARK(BM_OpenAgainstBareQuery)->Unit(benchmark::kMillisecond)->Iterations(1);

// Name, contact status, wish, schedule and step-mail conditions together.
void BM_FullSearchAgainstBareQuery(benchmark::State& state) {
    static Folder folder;
    BenchSupport::useAdminSession();
    fCustSrch::registerWindow();
    Owner owner;
    CustListQuery = {QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0"), QStringLiteral("ASC"),
                     QStringLiteral("氏名フリガナ,顧客番号")};
    QWidget* w = nullptr;
    WindowRegistry::open(FeatureRequest{}, fCustSrchRequest{.Owner = &owner}, w);
    auto* search = qobject_cast<fCustSrch*>(w);
    // The conditions are entered once, before the clock, and stay for all three searches. Customer
    // 15 shows how the seed meets several at once: kind 0, the name 顧客15, the status code as a
    // multiple of 3 and a delivery row as an odd number. Customer 10 has the name but neither the
    // code nor a delivery row.
    search->ctl<VbComboBox>(QStringLiteral("cobKanzi"))->setListIndex(1);
    search->ctl<VbTextBox>(QStringLiteral("TxSimei1"))->setText(QStringLiteral("顧客1"));
    search->CustmerList()->setCheckCode(QStringLiteral("01") + QString(198, QLatin1Char('0')));
    search->ctl<VbTextBox>(QStringLiteral("txtChinryo"))->setText(QStringLiteral("9.5"));
    search->ctl<VbTextBox>(QStringLiteral("txtSchedulMemo"))->setText(QStringLiteral("内見1"));
    search->ctl<VbTextBox>(QStringLiteral("txtScenarioName"))->setText(QStringLiteral("春"));
    double full = 1e300, bare = 1e300;
    int rows = 0, all = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer f;
            f.start();
            search->pbKensaku_Click();
            full = std::min(full, double(f.nsecsElapsed()) / 1e6);
            rows = search->RecordCount();
            // The bare count goes into its own variable: it covers the whole list and is expected
            // to differ from the rows found.
            bare = std::min(bare, bareQuery(all));
        }
    }
    search->Unload();
    QApplication::processEvents();
    state.counters["search_ms"] = full;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = full / bare;
    state.counters["rows"] = rows;
    std::fprintf(stderr, "full search %.1f ms (%d rows), bare query %.1f ms (%d rows), ratio %.2f\n", full, rows, bare, all,
                 full / bare);
    // A search that finds nothing could look fast, so an empty result counts as a failure whatever
    // the ratio.
    if (rows == 0)
        state.SkipWithError("the search found nobody");
    // With a bare query of 30 ms, a search of up to 300 ms passes.
    if (full > 10.0 * bare)
        state.SkipWithError("the search takes more than ten times the bare query");
}
BENCHMARK(BM_FullSearchAgainstBareQuery)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
