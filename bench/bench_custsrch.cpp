// The customer search window offscreen on 10,000 customers: opening it for the
// customer register including its first search and listing, against the bare
// customer query with the same ORDER BY read to its last row, in the same run.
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
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/AdminSession.h"
#include "support/WidgetBenchMain.h"
#include "ui/WindowRegistry.h"

namespace {

constexpr int kCustomers = 10000;

struct Folder {
    QTemporaryDir dir;
    Folder() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int c = 1; c <= kCustomers; ++c)
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,氏名フリガナ,TEL,Email,メモ,登録日,編集日) "
                                      "VALUES (?,?,?,?,?,?,?,'16/06/01','2016/06/01 09:00:00')"),
                       {c, c % 4 == 0 ? 1 : 0, QStringLiteral("顧客%1").arg(c),
                        QStringLiteral("コキャク%1").arg(c, 5, 10, QLatin1Char('0')),
                        QStringLiteral("03-0000-%1").arg(c % 10000, 4, 10, QLatin1Char('0')),
                        QStringLiteral("c%1@example.jp").arg(c), QStringLiteral("メモ%1").arg(c % 97)});
        tx.commit();
        db.close();
    }
};

class Owner : public QWidget, public ICustSrchOwner {
public:
    Owner() { setObjectName(QStringLiteral("fCustMast")); }
    void CustSrchReturn(QWidget*) override {}
};

void BM_OpenAgainstBareQuery(benchmark::State& state) {
    static Folder folder;
    BenchSupport::useAdminSession();
    fCustSrch::registerWindow();
    Owner owner;
    double open = 1e300, bare = 1e300;
    int rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            CustListQuery = {QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0"), QStringLiteral("ASC"),
                             QStringLiteral("氏名フリガナ,顧客番号")};
            QElapsedTimer o;
            o.start();
            QWidget* w = nullptr;
            WindowRegistry::open(FeatureRequest{}, fCustSrchRequest{.Owner = &owner}, w);
            auto* search = qobject_cast<fCustSrch*>(w);
            search->repaint();
            QApplication::processEvents();
            open = std::min(open, double(o.nsecsElapsed()) / 1e6);
            rows = search->RecordCount();
            search->Unload();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            QElapsedTimer b;
            b.start();
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0 ORDER BY [氏名フリガナ] ASC,[顧客番号] ASC"),
                ldb::RecordsetKind::Dynaset);
            if (!rs.eof())
                rs.moveLast();
            const int count = rs.recordCount();
            rs.close();
            db.close();
            bare = std::min(bare, double(b.nsecsElapsed()) / 1e6);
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

} // namespace
