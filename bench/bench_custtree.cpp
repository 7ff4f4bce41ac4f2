// Building the mail window's customer tree over 10,000 customers with e-mail and
// 100,000 stored mails (ten per customer, a third unread, some in the deleted folder),
// in easy display (counts only) and in full display (a node per mail). Each build is
// set against the same run's reference: the customer query read to its end plus one
// grouped count query over the mails.
//
// Figures (counters): build_ms and reference_ms are the best of five runs; ratio is
// build / reference (aimed at 3 or less); the easy build is aimed below 2 s, the full
// build below 5 s. In full display a customer's mail nodes are made when its node is
// first opened: open_100_nodes_ms is the time to open the first hundred.

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"
#include "core/shellkt/StoreTables.h"
#include "mail/fMailMast.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

constexpr int kCustomers = 10000;
constexpr int kMails = 100000;

struct Data {
    QTemporaryDir dir;
    Data() {
        ldb::Database db;
        BenchSupport::openUserFolder(dir.path(), db);
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        {
            ldb::Transaction tx(db);
            for (int i = 1; i <= kCustomers; ++i)
                db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 氏名フリガナ, Email, Email送信) "
                                          "VALUES (?, ?, ?, ?, True)"),
                           {i, QStringLiteral("顧客%1").arg(i), QStringLiteral("コキャク%1").arg(i, 5, 10, QLatin1Char('0')),
                            QStringLiteral("c%1@example.jp").arg(i)});
            tx.commit();
        }
        db.close();
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        ldb::Transaction tx(mail);
        for (int i = 0; i < kMails; ++i) {
            const QDate day = QDate(2026, 12, 17).addDays(-(i % 300));
            mail.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, "
                                        "受信日, 受信時間, アカウントID) VALUES (?,?,?,1,?,?,?,?,1)"),
                         {QStringLiteral("{%1}").arg(i, 8, 10, QLatin1Char('0')), i % 3 == 0 ? 0 : 1,
                          i % 50 == 0 ? QStringLiteral("削除済\\") : QStringLiteral("受信フォルダ\\"), 1 + i % kCustomers,
                          QStringLiteral("お問い合わせ %1").arg(i), day.toString(QStringLiteral("yyyy/MM/dd")),
                          QStringLiteral("%1:00:00").arg(i % 24, 2, 10, QLatin1Char('0'))});
        }
        tx.commit();
        mail.close();
    }
};

Data& data() {
    static Data d;
    return d;
}

// The customer query read to its end and one grouped count query over the mails, read
// as the build reads them.
void reference(fMailMast& w) {
    ldb::Database db, mail;
    mShellKt::OpenMainDatabase(db, false);
    mShellKt::OpenMainDatabase(mail, true);
    qint64 sum = 0;
    {
        ldb::Recordset rs = db.openRecordset(w.CustTreeSql(QString(), 1, QString()), ldb::RecordsetKind::ForwardOnly);
        const ldb::Field key = rs.field(u"顧客番号"), name = rs.field(u"氏名");
        for (; !rs.eof(); rs.moveNext())
            sum += key.toLong() + name.text().size();
        rs.close();
    }
    {
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT 顧客番号, フラグ, count(*) AS 総数 FROM ") +
                                                   StoreTables::name(QStringLiteral("メールフォルダ")) +
                                                   QStringLiteral(" WHERE 分類=1") + w.CustTreeMailFilter() +
                                                   QStringLiteral(" GROUP BY 顧客番号, フラグ"),
                                               ldb::RecordsetKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            sum += rs.field(u"総数").toLong();
        rs.close();
    }
    benchmark::DoNotOptimize(sum);
    db.close();
    mail.close();
}

void build(benchmark::State& state, int enmMode) {
    data();
    fMailMast w;
    w.setMailFolder(QStringLiteral("mail\\"));
    BenchSupport::BestPairNs best{};
    int nodes = 0;
    for (auto _ : state) {
        best = BenchSupport::bestOfInterleavedNs(
            5, [&] { w.MakeCustTree(QString(), 1, QString(), enmMode, QString()); }, [&] { reference(w); });
        state.SetIterationTime(double(best.first) / 1e9);
    }
    QTreeWidget* tree = w.custTree();
    nodes = tree->topLevelItemCount();
    // Full display: opening a customer's node makes its mail nodes.
    QElapsedTimer opening;
    opening.start();
    int mails = 0;
    for (int i = 0; i < 100 && i < nodes; ++i) {
        tree->topLevelItem(i)->setExpanded(true);
        mails += tree->topLevelItem(i)->childCount();
    }
    if (enmMode == 0)
        state.counters["open_100_nodes_ms"] = double(opening.nsecsElapsed()) / 1e6;
    state.counters["build_ms"] = double(best.first) / 1e6;
    state.counters["reference_ms"] = double(best.second) / 1e6;
    state.counters["ratio"] = double(best.first) / double(best.second);
    state.counters["customers"] = nodes;
    state.counters["mail_nodes_of_100"] = mails;
}

void BM_CustTreeEasy(benchmark::State& state) { build(state, 1); }
void BM_CustTreeFull(benchmark::State& state) { build(state, 0); }
BENCHMARK(BM_CustTreeEasy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CustTreeFull)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
