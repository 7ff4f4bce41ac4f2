// The customer register's list on 10,000 customers with three wishes each: the
// similar-customer lookup as each keystroke runs it (telephone prefix and name), and
// the row change of the list (change check, panes, record, calendar, schedule list,
// mail pane) against loading the record alone, and the month strip of the schedule
// pane against one query of the month, in the same run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "core/accounts/cStoreContext.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/BenchFolder.h"
#include "support/AdminSession.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kCustomers = 10000;
constexpr int kWishesEach = 3;

struct Folder : BenchSupport::DataFolder {
    Folder() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int c = 1; c <= kCustomers; ++c) {
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,氏名フリガナ,TEL,携帯電話,Email,登録日,編集日) "
                                      "VALUES (?,0,?,?,?,?,?,'16/06/01','2016/06/01 09:00:00')"),
                       {c, QStringLiteral("顧客%1").arg(c), QStringLiteral("コキャク%1").arg(c, 5, 10, QLatin1Char('0')),
                        QStringLiteral("0%1-0000-%2").arg(c % 9 + 1).arg(c % 10000, 4, 10, QLatin1Char('0')),
                        QStringLiteral("090-%1").arg(c, 8, 10, QLatin1Char('0')), QStringLiteral("c%1@example.jp").arg(c)});
            for (int w = 1; w <= kWishesEach; ++w)
                db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,種目コード,賃料min,賃料max,住所) "
                                          "VALUES (?,?,0,'00',?,?,'港区')"),
                           {c, w, 50000 + 1000 * (c % 50), 90000 + 1000 * w});
            for (int s = 0; s < 3; ++s)
                db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (スケジュールNo,顧客番号,スケジュール名,予定日,指定時間,対応日) "
                                          "VALUES (?,?,'内見',?,'10:00','')"),
                           {c * 10 + s, c, QDate::currentDate().addDays(s * 9 - 9).toString(QStringLiteral("yyyy/MM/dd"))});
        }
        tx.commit();
        db.close();
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void BM_LookupPerKeystroke(benchmark::State& state) {
    folder();
    BenchSupport::useAdminSession();
    QWidget caller;
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&caller, fCustMast::MainMenuCaller, QString());
    w->pressRibbon(1);
    const QStringList tel = {u"0"_qs, u"03"_qs, u"03-"_qs, u"03-0"_qs, u"03-00"_qs, u"03-000"_qs, u"03-0000"_qs};
    const QStringList name = {u"顧"_qs, u"顧客"_qs, u"顧客1"_qs, u"顧客12"_qs, u"顧客123"_qs};
    double telMs = 0, nameMs = 0;
    int telRows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (const QString& typed : tel)
            w->ListSimilarCust(typed, 1);
        telMs = msSince(t) / tel.size();
        telRows = w->ctl<FlexGrid>(QStringLiteral("VsCustList"))->Rows() - 1;
        t.restart();
        for (const QString& typed : name)
            w->ListSimilarCust(typed, 2);
        nameMs = msSince(t) / name.size();
    }
    state.counters["tel_ms_per_key"] = telMs;
    state.counters["name_ms_per_key"] = nameMs;
    std::fprintf(stderr, "lookup per keystroke: telephone %.1f ms (last %d rows), name %.1f ms\n", telMs, telRows,
                 nameMs);
    w->pCallFormhWnd = 1;
    delete w;
}
BENCHMARK(BM_LookupPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RowChangeAgainstLoad(benchmark::State& state) {
    folder();
    BenchSupport::useAdminSession();
    QWidget caller;
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&caller, fCustMast::MainMenuCaller, QString());
    FlexGrid* list = w->custList();
    const int col = list->ColIndex(QStringLiteral("顧客番号"));
    double change = 1e300, load = 1e300;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const int row = 1 + (i * 1999) % (list->Rows() - 1);
            list->setRow(row);
            const QString number = list->TextMatrix(row, col);
            QElapsedTimer c;
            c.start();
            w->VsCust_RowChange();
            change = std::min(change, msSince(c));
            if (w->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->tag() != number) {
                state.SkipWithError("the customer was not loaded");
                return;
            }
            QElapsedTimer l;
            l.start();
            w->LoadCustRecord(number);
            load = std::min(load, msSince(l));
        }
    }
    state.counters["row_change_ms"] = change;
    state.counters["load_ms"] = load;
    state.counters["ratio"] = change / load;
    std::fprintf(stderr, "row change %.1f ms, LoadCustRecord %.1f ms, ratio %.2f\n", change, load, change / load);
    w->pCallFormhWnd = 1;
    delete w;
    if (change > 4 * load)
        state.SkipWithError("the row change takes more than four times the record load");
}
BENCHMARK(BM_RowChangeAgainstLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// The month strip of one customer (the month's schedules with their action colours and
// the day cells), drawn again and after a month change, against one query of the
// customer's whole month, same run.
void BM_MonthStripAgainstMonthQuery(benchmark::State& state) {
    folder();
    BenchSupport::useAdminSession();
    QWidget caller;
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&caller, fCustMast::MainMenuCaller, QString());
    w->KnoRecSrch(QStringLiteral("4242"), QString());
    const QDate today = QDate::currentDate();
    const QString year = today.toString(QStringLiteral("yyyy")), month = today.toString(QStringLiteral("MM"));
    const QDate before = today.addMonths(-1);
    const QString year2 = before.toString(QStringLiteral("yyyy")), month2 = before.toString(QStringLiteral("MM"));
    double strip = 1e300, change = 1e300, query = 1e300;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer s;
            s.start();
            w->MakeSchedulDisp(year, month);
            strip = std::min(strip, msSince(s));
            // the month before and back: every header cell is written again
            w->MakeSchedulDisp(year2, month2);
            s.restart();
            w->MakeSchedulDisp(year, month);
            change = std::min(change, msSince(s));
            QElapsedTimer q;
            q.start();
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT * FROM スケジュールマスタ WHERE 顧客番号=? AND 予定日>=? AND 予定日<=? "
                               "ORDER BY 予定日 DESC, 指定時間 DESC"),
                ldb::RecordsetKind::Snapshot, 0,
                {4242, QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy/MM/dd")),
                 QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("yyyy/MM/dd"))});
            int rows = 0;
            while (!rs.eof()) {
                ++rows;
                rs.moveNext();
            }
            mShellKt::CloseObjects(db, rs);
            query = std::min(query, msSince(q));
            benchmark::DoNotOptimize(rows);
        }
    }
    state.counters["strip_ms"] = strip;
    state.counters["month_change_ms"] = change;
    state.counters["month_query_ms"] = query;
    state.counters["ratio"] = strip / query;
    state.counters["change_ratio"] = change / query;
    std::fprintf(stderr, "month strip %.3f ms (after a month change %.3f ms), one month query %.3f ms, ratio %.2f (%.2f)\n",
                 strip, change, query, strip / query, change / query);
    w->pCallFormhWnd = 1;
    delete w;
    if (strip > 3 * query || change > 3 * query)
        state.SkipWithError("the month strip takes more than three times one month query");
}
BENCHMARK(BM_MonthStripAgainstMonthQuery)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
