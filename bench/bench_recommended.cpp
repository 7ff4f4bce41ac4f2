// The recommended table page of a 20 x 20 set over 50,000 properties, against the same
// 800 bound point reads of the property tables plus 400 rent-change reads run directly
// on one handle. BM_Ratio times both in one run and fails when the page takes more than
// 0.5 s or more than 3 times the direct reads. Every cell holds a published property;
// every tenth property has a recent rent change; the cells hold the built-in texts
// with their fixed keys.
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "web/expert/cHpExpert.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

// Fills the property tables and one 20 x 20 page set, then compares building that page with plain
// reads for the same property numbers. The fixture also sets process-wide state, the clock and the
// Hp settings, before the page is built. BM_Page and BM_DirectReads give separate times, while
// BM_Ratio alternates the two and enforces the limits. Cell k shows property 1 + k * 113, in the
// fixture as in readDirect, so the two formulas have to change together.
constexpr int kProperties = 50000;
constexpr int kSide = 20;

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;
    cHpExpert set;

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        // The fixed clock keeps the date windows steady: the registration date 2026/06/10 is four
        // days back, inside the seven days set below, and the rent change of 2026/06/01 is
        // thirteen days back, inside the thirty.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        HpKyojyu[0].NewMark2.Dates = 7;
        HpJigyo[0].NewMark2.Dates = 7;
        HpChusya[0].NewMark2.Dates = 7;
        HpGeneralSetting.PayChangeDates = 30;
        {
            // One transaction around 55,000 inserts spares SQLite a commit for each row.
            ldb::Transaction tx(db);
            for (int n = 1; n <= kProperties; ++n) {
                db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, HP公開, 公開オプション, 物件名, 沿線, 駅名, "
                                          "賃料, 登録日) VALUES (?, ?, 0, True, 0, ?, '山手線', '渋谷', 85000, '2026/06/10')"),
                           {n, n % 3, QStringLiteral("メゾン") + QString::number(n)});
                if (n % 10 == 0)
                    db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, HP掲載) VALUES (?, '2026/06/01', True)"), {n});
            }
            tx.commit();
        }
        set.DefaultTag = cHpExpert::GetDefaultTag();
        set.DefaultAlt = cHpExpert::GetDefaultAlt();
        // The arguments are the highest indexes, not the counts, and the size is set before the
        // loops fill the cells.
        set.RedimArray(kSide - 1, kSide - 1);
        set.lngTableWidth = 1970;
        set.lngTableHeight = 1970;
        // Row 2, column 5 is cell 45 and shows property 5086. The last cell shows 45,088, so
        // kProperties must not fall below that. The step of 113 spreads the cells over the table,
        // and forty of them hit a number divisible by ten, which has a rent change.
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                set.SetData(r, c, 0, QString::number(1 + (r * kSide + c) * 113));
    }
    QTemporaryDir m_dir;
};

qint64 readDirect(ldb::Database& db) {
    // The union asks both property tables, so the number is bound twice.
    static const QString point = QStringLiteral(
        "select 物件番号,登録日,物件分類,種別,HP公開,公開オプション from T_取扱物件 where 物件番号=?"
        " union "
        "select 物件番号,登録日,物件分類,種別,HP公開,公開オプション from T_不要物件 where 物件番号=?");
    // The placeholders run number, date, number, date, and the bound values below follow that
    // order.
    static const QString rent = QStringLiteral(
        "select 物件番号,公開オプション,価格履歴マスタ.* from T_取扱物件 inner join 価格履歴マスタ on "
        "T_取扱物件.物件番号=価格履歴マスタ.物件No where 物件番号=? and HP掲載=true and 日付>=?"
        " union "
        "select 物件番号,公開オプション,価格履歴マスタ.* from T_不要物件 inner join 価格履歴マスタ on "
        "T_不要物件.物件番号=価格履歴マスタ.物件No where 物件番号=? and HP掲載=true and 日付>=?"
        " order by 日付 desc");
    // The sum gives the reads a result that the caller hands to DoNotOptimize.
    qint64 sum = 0;
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        const int n = 1 + cell * 113;
        // Two point reads per cell make the 800, and the rent read after them makes the 400.
        for (int twice = 0; twice < 2; ++twice) {
            ldb::Recordset rs = db.openRecordset(point, ldb::RecordsetKind::ForwardOnly, 0, {n, n});
            sum += rs.eof() ? 0 : rs[u"種別"].toLong();
            rs.close();
        }
        ldb::Recordset rs = db.openRecordset(rent, ldb::RecordsetKind::ForwardOnly, 0, {n, QStringLiteral("2026/05/16"), n,
                                                                                    QStringLiteral("2026/05/16")});
        sum += rs.eof() ? 0 : 1;
        rs.close();
    }
    return sum;
}

void BM_Page(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.set.MakeHtmlSource().size());
}
BENCHMARK(BM_Page)->Unit(benchmark::kMillisecond);

void BM_DirectReads(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(readDirect(f.db));
}
BENCHMARK(BM_DirectReads)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    // One untimed run of each side keeps first-use costs, such as building the fixture's caches,
    // out of the comparison.
    benchmark::DoNotOptimize(f.set.MakeHtmlSource().size());
    benchmark::DoNotOptimize(readDirect(f.db));
    double ratio = 0;
    qint64 pageNs = 0;
    for (auto _ : state) {
        // Once a turn finds a page without exactly 400 links, this stays false. The count stands
        // to the left of &&, so later turns still build the page and are timed in full.
        bool full = true;
        const auto [page, direct] = BenchSupport::bestOfInterleavedNs(
            5, [&] { full = f.set.MakeHtmlSource().count(u"<a href=") == kSide * kSide && full; },
            [&] { benchmark::DoNotOptimize(readDirect(f.db)); });
        if (!full)
            state.SkipWithError("a cell of the page is empty");
        pageNs = page;
        ratio = double(page) / double(direct);
        state.counters["page_ms"] = double(page) / 1e6;
        state.counters["direct_ms"] = double(direct) / 1e6;
    }
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "page %.1f ms, direct reads %.1f ms, ratio %.2f\n", state.counters["page_ms"].value,
                 state.counters["direct_ms"].value, ratio);
    // Either limit is enough to fail: a page of 300 ms against direct reads of 90 ms has a ratio
    // of 3.33 and fails, though it is under 0.5 s.
    if (pageNs > 500'000'000 || ratio > 3)
        state.SkipWithError("the page takes more than 0.5 s or 3 times the direct reads");
}
// A single iteration is enough, as the five turns are taken inside it.
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
