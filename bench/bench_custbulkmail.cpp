// The bulk mail's recording of one batch of 300 customers (history line and last mail
// date through the compose-window route) in one transaction, against the same writes
// with a commit per customer, in the same run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_customers.h"
#include "customer/search/cAllSend.h"
#include "customer/search/cAllSendReport.h"
#include "mail/fMailSendRequest.h"
#include "platform/db/Transaction.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"
#include "ui/WindowRegistry.h"

namespace {

constexpr int kCustomers = 300;

struct Folder : BenchSupport::DataFolder {
    Folder() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int c = 1; c <= kCustomers; ++c)
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,Email,Email送信,接客履歴) VALUES (?,0,?,?,-1,?)"),
                       {c, QStringLiteral("顧客%1").arg(c), QStringLiteral("c%1@example.jp").arg(c), QStringLiteral("16/06/01 来店")});
        tx.commit();
    }
};

QList<CustSendInfo> batch() {
    QList<CustSendInfo> out;
    for (int c = 1; c <= kCustomers; ++c) {
        CustSendInfo i;
        i.CustNo = c;
        i.Name = QStringLiteral("顧客%1").arg(c);
        i.Email = QStringLiteral("c%1@example.jp").arg(c);
        i.EmailSend = 1;
        out << i;
    }
    return out;
}

double oneTransaction(const QList<CustSendInfo>& customers) {
    cAllSendReport report(nullptr);
    cAllSend run({.Route = 2, .BatchSize = kCustomers, .OfficeEmail = QStringLiteral("office@example.jp")}, report);
    QElapsedTimer t;
    t.start();
    run.AllSendByMailer(customers, 0, QStringLiteral("件名"), QStringLiteral("本文"));
    return double(t.nsecsElapsed()) / 1e6;
}

double commitPerCustomer(const QList<CustSendInfo>& customers) {
    QElapsedTimer t;
    t.start();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const CustSendInfo& c : customers) {
        ldb::Transaction tx(db);
        SysLib::AddCustomerHistory(db, c.CustNo, QStringLiteral("16/06/14 09:05 一括メール送信"));
        db.execute(QStringLiteral("UPDATE 顧客マスタ SET 最終メール送信日=? WHERE 顧客番号=?"), {QStringLiteral("2016/06/14"), c.CustNo});
        tx.commit();
    }
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_RecordBatchInOneTransaction(benchmark::State& state) {
    static Folder folder;
    WindowRegistry::registerFactory<fMailSendRequest>([](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
        if (r.Sent)
            *r.Sent = true;
        return nullptr;
    });
    const QList<CustSendInfo> customers = batch();
    double one = 1e300, each = 1e300;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            one = std::min(one, oneTransaction(customers));
            each = std::min(each, commitPerCustomer(customers));
        }
    }
    state.counters["one_transaction_ms"] = one;
    state.counters["commit_each_ms"] = each;
    state.counters["ratio"] = each / one;
    std::fprintf(stderr, "300 customers: one transaction %.1f ms, a commit per customer %.1f ms (%.1fx)\n", one, each,
                 each / one);
}
BENCHMARK(BM_RecordBatchInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
