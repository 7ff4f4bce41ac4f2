// The property-to-customer matching run at the size of a large office: 10,000
// ordinary customers with 10 generated wishes each against one property, in a hidden
// window (no painting), from a fixed seed.
//
//   Run       RunMatching of the window: every wish row in one query, tested in memory,
//             the matched rows into VSFlexGrid1 (run_ms);
//   Raw       the same query opened and every field of every row read as text (raw_ms);
//   PerCust   one wish query per customer in list order, tested in memory until the
//             first accepting wish, as the run did before (per_customer_ms).
//
// Counters: rows, run_ms, raw_ms, ratio = run / raw, per_customer_ms (best of the
// repetitions).
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/wishes/WishStorage.h"
#include "matching/property/EstWishTest.h"
#include "matching/property/fEstMatch.h"
#include "matching/wish/WishRecord.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "property/commands/EstMatchSource.h"
#include "support/MatchWindowBench.h"
#include "support/MatchingData.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kCustomers = 10000;

const QString kAllWishes = QStringLiteral(
    "SELECT 顧客希望管理.*,顧客マスタ.顧客コード,顧客マスタ.氏名,顧客マスタ.Email,顧客マスタ.携帯送信,顧客マスタ.携帯Email,"
    "顧客マスタ.担当者,顧客マスタ.ランク,顧客マスタ.会社_学校名,顧客マスタ.部署名 FROM 顧客マスタ INNER JOIN 顧客希望管理 "
    "ON 顧客マスタ.顧客番号=顧客希望管理.顧客番号 WHERE 顧客マスタ.顧客種別=0 AND 顧客希望管理.物件種別<>-1 "
    "ORDER BY 顧客マスタ.氏名フリガナ,顧客マスタ.顧客番号,顧客希望管理.希望番号");

EstMatchSource property() {
    EstMatchSource p;
    p.BukkenNo = 123;
    p.Name = QStringLiteral("ベンチハイツ 101");
    p.Syubetu = 0;
    p.SyumokuCode = QStringLiteral("10");
    p.Chinryo = 75000;
    p.Kanrihi = 5000;
    p.TuboChinryo = 9000;
    p.MadoriCode = 102;
    p.Menseki = 25.5;
    p.Seireki = QStringLiteral("2010/04");
    p.Address1 = QStringLiteral("東京都渋谷区神南");
    p.Lines = {3, -1, -1};
    p.Stations = {5, -1, -1};
    p.Walk = {8, -1, -1};
    p.Kai = QStringLiteral("2");
    p.TokusenCode = QString(200, QLatin1Char('0'));
    p.TokusyokuCode = QString(200, QLatin1Char('0'));
    p.Points = 50;
    return p;
}

void makeData() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類,種別,賃料) VALUES (123,0,0,75000)"));
    MatchRng rng(46u);
    ldb::Transaction tx(db);
    for (int c = 1; c <= kCustomers; ++c) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ,顧客種別,Email,Email送信) VALUES (?,?,?,0,?,?)"),
                   {c, QStringLiteral("顧客%1").arg(c), QStringLiteral("カナ%1").arg(c, 5, 10, QLatin1Char('0')),
                    QStringLiteral("c%1@example.jp").arg(c), true});
        WishArray hopes;
        for (cCustMatch& w : hopes)
            w = MatchingData::generateWish(rng).wish;
        WishStorage::SaveHopeRecords(db, c, hopes);
    }
    tx.commit();
}

// The run as it was: one wish query per customer, first accepting wish.
double perCustomer(const fEstMatch& w, long& matched) {
    QElapsedTimer t;
    t.start();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const EstWishContext context{.TokusenCount = w.TokusenCount,
                                 .TokusyokuCount = w.TokusyokuCount,
                                 .Evaluation = ConfigSetting.EvaluationFunction == 1,
                                 .Today = Clock::today()};
    const EstMatchSource& p = MatchSource();
    matched = 0;
    ldb::Recordset cust = db.openRecordset(
        QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0 ORDER BY 氏名フリガナ,顧客番号"), ldb::RecordsetKind::Snapshot);
    for (; !cust.eof(); cust.moveNext()) {
        ldb::Recordset wishes = db.openRecordset(
            QStringLiteral("SELECT * FROM 顧客希望管理 WHERE 顧客番号=? AND 物件種別<>-1 ORDER BY 希望番号"),
            ldb::RecordsetKind::Snapshot, 0, {cust.field(u"顧客番号").toLong()});
        for (; !wishes.eof(); wishes.moveNext())
            if (IsWishMatched(WishFromRecord(wishes), p, context)) {
                ++matched;
                break;
            }
        wishes.close();
    }
    cust.close();
    db.close();
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_EstMatchRun(benchmark::State& state) {
    QTemporaryDir dir;
    MatchWindowBench::openFolder(dir.path());
    MatchWindowBench::reportMessages();
    makeData();
    MatchSource() = property();
    auto* w = new fEstMatch;
    w->SubLoad(nullptr);
    w->hide();
    double bestRun = 1e9, bestRaw = 1e9, bestPer = 1e9;
    long rows = 0, matched = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w->RunMatching(true);
        bestRun = std::min(bestRun, double(t.nsecsElapsed()) / 1e6);
        bestRaw = std::min(bestRaw, MatchWindowBench::rawRead(kAllWishes, rows));
        bestPer = std::min(bestPer, perCustomer(*w, matched));
    }
    const int listed = w->matchedList()->Rows() - 1;
    state.counters["rows"] = double(listed);
    state.counters["wish_rows"] = double(rows);
    state.counters["run_ms"] = bestRun;
    state.counters["raw_ms"] = bestRaw;
    state.counters["ratio"] = bestRun / bestRaw;
    state.counters["per_customer_ms"] = bestPer;
    std::printf("listed %d (per customer %ld) of %ld wish rows: run %.1f ms, raw %.1f ms, ratio %.2f, per customer %.1f ms\n",
                listed, matched, rows, bestRun, bestRaw, bestRun / bestRaw, bestPer);
    delete w;
    MsgBox::setHandler({});
}

BENCHMARK(BM_EstMatchRun)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
