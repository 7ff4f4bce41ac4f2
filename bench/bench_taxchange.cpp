// The consumption-tax change over 10,000 chosen properties of T_取扱物件 (misc costs for
// one in four, every misc-cost name ticked, move-in costs recomputed) against the same
// rows' plain UPDATE of the columns the run writes, one transaction each, in the same
// run. The change must finish within 20 s and take at most 4 times the plain updates.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/tax/TaxChangeRun.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kChosen = 10000;

void BM_TaxChange(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    TaxChange::Request request;
    request.nyuukyo = true;
    request.factors = {1.08, 1.1};
    ConfigSetting.ExciseTax = QStringLiteral("1.1");
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 ORDER BY 物件番号"),
                                             ldb::RecordsetKind::Snapshot);
        for (; !rs.eof() && request.numbers.size() < kChosen; rs.moveNext())
            request.numbers << qint32(rs[u"物件番号"].toLong());
        rs.close();
        ldb::Recordset names = db.openRecordset(QStringLiteral("SELECT DISTINCT 諸費用名 FROM T_取扱物件諸費用"),
                                                ldb::RecordsetKind::Snapshot);
        for (; !names.eof(); names.moveNext()) {
            request.syohiyouNames << names[u"諸費用名"].text();
            request.checkCode += u'1';
        }
        names.close();
    }
    double runMs = 0, plainMs = 0;
    TaxChange::Outcome out;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        out = TaxChange::ExecTaxChange(db, request, nullptr);
        runMs = double(t.nsecsElapsed()) / 1e6;

        QElapsedTimer p;
        p.start();
        ldb::Transaction tx(db);
        for (const qint32 no : request.numbers) {
            db.execute(QStringLiteral("UPDATE T_取扱物件 SET 賃料=賃料, 坪賃料=坪賃料, 共益費_管理費=共益費_管理費, "
                                      "坪管理費=坪管理費, 礼金=礼金, 敷引_償却=敷引_償却, 駐車場料金=駐車場料金, 入居費用=入居費用, "
                                      "メモ=メモ, 編集日=?, 物件情報更新=1 WHERE 物件番号=?"),
                       {QStringLiteral("2026/01/01 00:00:00"), no});
            db.execute(QStringLiteral("UPDATE T_取扱物件諸費用 SET 諸費用額=諸費用額 WHERE 物件番号=?"), {no});
        }
        tx.commit();
        plainMs = double(p.nsecsElapsed()) / 1e6;
    }
    db.close();
    state.counters["run_ms"] = runMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = runMs / plainMs;
    std::fprintf(stderr, "tax change over %d properties (%d written) %.1f ms, plain updates %.1f ms, ratio %.2f\n",
                 int(request.numbers.size()), out.changed, runMs, plainMs, runMs / plainMs);
    if (out.changed != kChosen)
        state.SkipWithError("the run did not write every chosen property");
    else if (runMs > 20000)
        state.SkipWithError("the change takes more than 20 s");
    else if (runMs > 4 * plainMs)
        state.SkipWithError("the change takes more than 4 times the plain updates");
}
BENCHMARK(BM_TaxChange)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
