// A kind change of an agent named on 2,000 of the 50,000 properties (the role change
// with its memo lines, ChangeBukkenGyosya, in a transaction) against prepared UPDATEs
// of the same rows with the same values in one transaction, in the same run. Both are
// rolled back, so every round starts from the same data.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "support/AdminSession.h"
#include "agent/fAgentMastEx.h"
#include "support/PropertyFixture.h"
#include "core/accounts/cStoreContext.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kAgent = 301;
constexpr int kNamedOn = 2000;

void BM_AgentKindChange(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The agent is the tenant-side agent of every 25th property of both tables.
    {
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM 業者マスタ WHERE 業者No=?"), {kAgent});
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者種別) VALUES (?,'客付ベンチ',2)"), {kAgent});
        for (const char* table : {"T_取扱物件", "T_不要物件"}) {
            const QString t = QString::fromUtf8(table);
            db.execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET 客付業者No=0"));
            db.execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET 客付業者No=? WHERE 物件番号 Mod 25 = 0"), {kAgent});
        }
        tx.commit();
    }
    // The values the change writes, for the plain UPDATEs.
    struct Row {
        QString table;
        qint64 no, moto, owner;
        QString memo;
    };
    std::vector<Row> rowsToWrite;
    for (const char* table : {"T_取扱物件", "T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,元付業者No,オーナーNo,メモ FROM %1 WHERE 客付業者No=?")
                                                 .arg(QString::fromUtf8(table)),
                                             ldb::RecordsetKind::ForwardOnly, 0, {kAgent});
        for (; !rs.eof(); rs.moveNext())
            rowsToWrite.push_back({QString::fromUtf8(table), rs[0].toLong(), rs[1].toLong(), rs[2].toLong(),
                                   rs[3].text() + QStringLiteral("【 元付業者変更：サンプル不動産(業者No=1)から変更 2026/06/01 】")});
        rs.close();
    }
    if (int(rowsToWrite.size()) != kNamedOn) {
        state.SkipWithError("the agent is not named on 2,000 properties");
        return;
    }

    auto* w = new fAgentMastEx;
    double change = 1e300, plain = 1e300;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            {
                ldb::Transaction tx(db);
                w->ChangeBukkenGyosya(db, kAgent, 2, 3);
                tx.rollback();
            }
            change = std::min(change, double(t.nsecsElapsed()) / 1e6);

            QElapsedTimer p;
            p.start();
            {
                ldb::Transaction tx(db);
                for (const Row& r : rowsToWrite)
                    db.execute(QStringLiteral("UPDATE ") + r.table +
                                   QStringLiteral(" SET 元付業者No=?,客付業者No=?,オーナーNo=?,メモ=? WHERE 物件番号=?"),
                               {kAgent, kAgent, r.owner, r.memo, r.no});
                tx.rollback();
            }
            plain = std::min(plain, double(p.nsecsElapsed()) / 1e6);
        }
    }
    delete w;
    db.close();
    state.counters["change_ms"] = change;
    state.counters["plain_ms"] = plain;
    state.counters["ratio"] = change / plain;
    std::fprintf(stderr, "kind change on %d properties %.2f ms, prepared UPDATEs %.2f ms, ratio %.2f\n", kNamedOn, change,
                 plain, change / plain);
    if (change > 3 * plain)
        state.SkipWithError("the kind change takes more than 3 times the prepared UPDATEs");
}
BENCHMARK(BM_AgentKindChange)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
