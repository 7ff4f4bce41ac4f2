// The duplicate decision of one REINS row over the 50,000-property file: the number
// query and a three-field similar query (rent, floor plan, area) of the import window,
// against the same two queries hand-written in SQLite's own SQL, in the same run.
// Best of turns taken alternately; fails above 1.5 times the hand-written queries or
// above 30 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/reins/fReinsGet.h"
#include "exchange/reins/fReinsGetRequest.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Writes one duplicate rule, opens the import window with a single filled row, and times the
// window's CheckDuplicate against two literal SQL statements on a raw SQLite handle. The rule and
// the grid cells have to be in place before the first decision, and the raw handle is used only
// while its Database is open. Both sides are lambdas returning milliseconds, and the smallest
// value of each goes into the ratio.
void BM_DecisionVersusHandWritten(benchmark::State& state) {
    const PropertyFixture& fixture = PropertyFixture::shared();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The old rules are deleted first, so this is the only one: kind 0 compares rent, floor
        // plan and area.
        db.execute(QStringLiteral("DELETE FROM 重複処理マスタ"));
        db.execute(QStringLiteral("INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (0, 0, '賃料,間取,面積㎡')"));
        db.close();
    }
    TwipsPerPixel = 15;
    ConfigSetting.ReinsArea = 1;
    QWidget owner;
    fReinsGet* w = fReinsGet::Open(fReinsGetRequest{.EstMastWnd = &owner});
    // Set again after Open, so that SetGridColumns works with this value whatever opening the
    // window did to it.
    ConfigSetting.ReinsArea = 1;
    w->SetGridColumns();
    FlexGrid* g = w->VsReins();
    // Row 0 holds the headings and row 1 the property to be decided.
    g->setRows(2);
    // Column keys with their texts. The hand-written queries repeat these values as literals, so a
    // change here has to be made there too.
    const std::pair<const char*, const char*> cells[] = {{"物件番号", "100099999999"}, {"種別", "居住用"}, {"賃料", "85000"},
                                                         {"間取", "2LDK"},          {"面積㎡", "40.5"}, {"データ種類", "賃貸"}};
    for (const auto& [key, text] : cells)
        g->setTextMatrix(1, g->ColIndex(QString::fromUtf8(key)), QString::fromUtf8(text));
    w->ctl<VbComboBox>(QStringLiteral("CobRuijiJyufuku"))->setListIndex(0);  // skip similar rows without a box

    (void)fixture;
    // The file's own handle: it carries the system's collation of texts.
    ldb::Database handle;
    mShellKt::OpenMainDatabase(handle);
    // The pointer belongs to the Database object and is valid only until handle.close() below.
    sqlite3* raw = handle.connection()->handle();
    const char* numberSql =
        "SELECT レインズ番号, 物件番号, 物件分類 FROM T_取扱物件 WHERE レインズ番号='100099999999' AND 種別<=1 "
        "UNION SELECT レインズ番号, 物件番号, 物件分類 FROM T_不要物件 WHERE レインズ番号='100099999999' AND 種別<=1";
    // The grid's 2LDK is stored in two columns, so it becomes 間取='LDK' and 部屋数=2.
    const char* similarSql =
        "SELECT 物件番号, 物件分類 FROM T_取扱物件 WHERE 種別=0 AND 賃料=85000 AND 間取='LDK' AND 部屋数=2 AND 面積㎡=40.5 "
        "UNION SELECT 物件番号, 物件分類 FROM T_不要物件 WHERE 種別=0 AND 賃料=85000 AND 間取='LDK' AND 部屋数=2 AND 面積㎡=40.5";
    // Preparing and finalizing are inside the timed part along with the stepping. A failed prepare
    // returns 1e300, which loses to any real time in std::min.
    auto direct = [raw, numberSql, similarSql] {
        QElapsedTimer t;
        t.start();
        long n = 0;
        for (const char* sql : {numberSql, similarSql}) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "hand-written query: %s\n", sqlite3_errmsg(raw));
                return 1e300;
            }
            while (sqlite3_step(st) == SQLITE_ROW)
                n += sqlite3_column_int(st, 1);
            sqlite3_finalize(st);
        }
        benchmark::DoNotOptimize(n);
        return double(t.nsecsElapsed()) / 1e6;
    };
    auto decision = [w] {
        QElapsedTimer t;
        t.start();
        // Reset before each call, so that no answer is carried over from the call before.
        w->RuijiJyufukuAnswer = 0;
        benchmark::DoNotOptimize(w->CheckDuplicate(QStringLiteral("100099999999"), 1));
        return double(t.nsecsElapsed()) / 1e6;
    };
    // One discarded run of each, so that first-use costs do not count.
    decision();
    direct();
    double ours = 1e300, plain = 1e300;
    // Nine alternating turns let a slow spell of the machine touch both sides, and the minimum
    // drops the disturbed ones.
    for (auto _ : state)
        for (int i = 0; i < 9; ++i) {
            ours = std::min(ours, decision());
            plain = std::min(plain, direct());
        }
    handle.close();
    state.counters["decision_ms"] = ours;
    state.counters["direct_ms"] = plain;
    state.counters["ratio"] = ours / plain;
    std::fprintf(stderr, "decision %.2f ms, hand-written %.2f ms, ratio %.2f\n", ours, plain, ours / plain);
    w->close();
    delete w;
    // The ratio decides while the hand-written queries stay under 20 ms: 4 ms allows 6 ms. Above
    // that the 30 ms limit is the tighter one.
    if (ours > 1.5 * plain || ours > 30)
        state.SkipWithError("the decision takes more than 1.5 times the hand-written queries, or more than 30 ms");
}
BENCHMARK(BM_DecisionVersusHandWritten)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
