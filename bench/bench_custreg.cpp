// The customer register offscreen on 10,000 listed customers with 100,000 wish rows:
// opening it from the main menu to its first paint, and
// a look-up by number (the row, its ten wishes, the list refresh, the schedule and
// mail panes, today's marks with one customer due) against refreshing the customer
// list alone, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "support/BenchFolder.h"
#include "support/AdminSession.h"
#include "core/accounts/cStoreContext.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kCustomers = 10000;
constexpr int kWishesEach = 10;

struct Folder : BenchSupport::DataFolder {
    Folder() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int c = 1; c <= kCustomers; ++c) {
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,氏名フリガナ,TEL,Email,登録日,編集日) "
                                      "VALUES (?,0,?,?,?,?,'16/06/01','2016/06/01 09:00:00')"),
                       {c, QStringLiteral("顧客%1").arg(c), QStringLiteral("コキャク%1").arg(c, 5, 10, QLatin1Char('0')),
                        QStringLiteral("03-0000-%1").arg(c % 10000, 4, 10, QLatin1Char('0')),
                        QStringLiteral("c%1@example.jp").arg(c)});
            BenchSupport::addRentWishes(db, c, kWishesEach);
        }
        // one customer due today: the list marks it
        db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (スケジュールNo,顧客番号,スケジュール名,予定日,対応日) "
                                  "VALUES (1,77,'内見',?,'')"),
                   {QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))});
        tx.commit();
        db.close();
    }
};

void BM_LookupAgainstListRefresh(benchmark::State& state) {
    static Folder folder;
    BenchSupport::useAdminSession();
    QWidget caller;
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&caller, fCustMast::MainMenuCaller, QString());
    w->pressRibbon(1);
    double lookup = 1e300, refresh = 1e300;
    int rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer r;
            r.start();
            rows = w->RefreshCustList();
            refresh = std::min(refresh, double(r.nsecsElapsed()) / 1e6);

            const QString number = QString::number(1 + (i * 1999) % kCustomers);
            QElapsedTimer l;
            l.start();
            w->KnoRecSrch(number, QString());
            lookup = std::min(lookup, double(l.nsecsElapsed()) / 1e6);
            if (w->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->tag() != number) {
                state.SkipWithError("the customer was not loaded");
                return;
            }
        }
    }
    state.counters["lookup_ms"] = lookup;
    state.counters["refresh_ms"] = refresh;
    state.counters["ratio"] = lookup / refresh;
    state.counters["rows"] = rows;
    std::fprintf(stderr, "lookup %.1f ms, list refresh %.1f ms, ratio %.2f, rows %d\n", lookup, refresh,
                 lookup / refresh, rows);
    w->pCallFormhWnd = 1;  // nothing to confirm on the way out
    delete w;
    if (lookup > 1.5 * refresh)
        state.SkipWithError("a look-up takes more than 1.5 times the list refresh alone");
}
BENCHMARK(BM_LookupAgainstListRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening the register from the main menu until its first paint, against refreshing
// its customer list alone.
void BM_OpenAgainstListRefresh(benchmark::State& state) {
    static Folder folder;
    BenchSupport::useAdminSession();
    QWidget caller;
    double open = 1e300, refresh = 1e300;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer o;
            o.start();
            fCustMast* w = fCustMast::sharedInstance(true);
            w->SubLoad(&caller, fCustMast::MainMenuCaller, QString());
            w->repaint();
            QApplication::processEvents();
            open = std::min(open, double(o.nsecsElapsed()) / 1e6);

            QElapsedTimer r;
            r.start();
            w->RefreshCustList();
            refresh = std::min(refresh, double(r.nsecsElapsed()) / 1e6);
            w->pCallFormhWnd = 1;  // nothing to confirm on the way out
            delete w;
            QApplication::processEvents();
        }
    }
    state.counters["open_ms"] = open;
    state.counters["refresh_ms"] = refresh;
    state.counters["ratio"] = open / refresh;
    std::fprintf(stderr, "open %.1f ms, list refresh %.1f ms, ratio %.2f\n", open, refresh, open / refresh);
    if (open > 2.0 * refresh)
        state.SkipWithError("opening takes more than twice the list refresh alone");
}
BENCHMARK(BM_OpenAgainstListRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
