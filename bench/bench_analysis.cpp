// The property analysis of the analysis window: 50,000 properties over 50 stations and
// 10 types, kind 居住用 with the split by bus, walk and distance (7,550 table rows), and
// the per-row aggregate against the same row query issued directly on the indexed
// TEMP work table in the same run.
#include <QElapsedTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "analysis/fAnalysis.h"
#include "core/accounts/cStoreContext.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kProperties = 50000;
// 5 lines with 10 stations each and 10 types give 500 combinations, so 100 properties fall on
// each.
constexpr int kLines = 5, kStationsPerLine = 10, kTypes = 10;

// Grants every form access check and returns captions unchanged, so neither depends on a real user
// or store.
class Store : public cStoreContext {
public:
    bool CheckFormAccessAuthority() const override { return true; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

struct Folder : BenchSupport::DataFolder {
    // As a member it is constructed before the constructor body, so the pointer given to
    // setStoreContext is already valid, and it lives as long as the folder.
    Store store;
    Folder() {
        setStoreContext(&store);
        // Every message box is answered with OK at once; a box waiting for a click would stall the
        // run.
        MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        // Clears the existing ranks of this group so that its types are exactly タイプ1 to タイプ10, the
        // names the properties store as text.
        db.execute(QStringLiteral("DELETE FROM ランクマスタ WHERE 切替フラグ=6"));
        for (int t = 1; t <= kTypes; ++t)
            db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (6, ?, ?, ?)"),
                       {t, QStringLiteral("タイプ%1").arg(t), t});
        for (int l = 1; l <= kLines; ++l) {
            db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (?, ?, ?)"),
                       {l, QStringLiteral("沿線%1").arg(l), l});
            for (int s = 1; s <= kStationsPerLine; ++s)
                db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (?, ?, ?, ?)"),
                           {l, s, QStringLiteral("駅%1").arg(s), s});
        }
        for (int p = 1; p <= kProperties; ++p) {
            const int l = p % kLines + 1, s = (p / kLines) % kStationsPerLine + 1, t = (p / 50) % kTypes + 1;
            // The remainder of p by 3 selects the access: バス 10, 徒歩 5 or 距離 800. An unused 徒歩 is
            // -1 and not 0, because the walk condition further down is 徒歩>=0 and would accept a
            // zero.
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, タイプ, 沿線, 駅名, 賃料, 面積㎡, 西暦築年月, 部屋数, "
                                      "間取, バス, 徒歩, 距離) VALUES (?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {p, QStringLiteral("タイプ%1").arg(t), QStringLiteral("沿線%1").arg(l), QStringLiteral("駅%1").arg(s),
                        50000 + p % 70000, 15 + p % 40, QStringLiteral("%1/%2").arg(1980 + p % 40).arg(p % 12 + 1, 2, 10, QLatin1Char('0')),
                        p % 5 + 1, p % 7 ? QStringLiteral("DK") : QStringLiteral("R"), p % 3 == 0 ? 10 : 0,
                        p % 3 == 1 ? 5 : -1, p % 3 == 2 ? 800 : 0});
        }
        tx.commit();
    }
};

void BM_PropertyAnalysis(benchmark::State& state) {
    static Folder folder;
    fAnalysis w;
    w.Form_Load();
    // The node is looked up by its label at any depth of the tree, so renaming it in the window
    // breaks this lookup.
    const auto items =
        w.findChild<QTreeWidget*>(QStringLiteral("tvAnalysisType"))->findItems(QStringLiteral("登録物件"), Qt::MatchRecursive);
    w.ApplyNode(items.value(0));
    w.AreaDivision = true;
    double rows = 0, runSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The layout is timed together with the analysis, so run_s and the per-row figure contain
        // both.
        w.LayoutPropertyTable();
        if (!w.AnalyzeProperties())
            state.SkipWithError("analysis failed");
        runSeconds = timer.elapsed() / 1000.0;
        rows = w.table()->Rows();
    }
    // The same row queries, directly on the work table of this handle.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // A TEMP table belongs to one connection, so this handle needs its own copy, whatever the
    // window has built on another.
    ldb::SchemaRegistry::instance().ensureTemp(db, QStringLiteral("A_物件"));
    // No column list is given, so the SELECT order has to follow the column order of A_物件. The
    // fill happens before the direct timer starts and is not part of the direct time.
    db.execute(QStringLiteral("INSERT INTO A_物件 SELECT 物件番号,部屋数,間取,バス,徒歩,距離,種別,タイプ,沿線,駅名,西暦築年月,賃料,坪賃料,面積㎡ "
                              "FROM T_取扱物件"));
    QElapsedTimer direct;
    direct.start();
    int queries = 0;
    // 50 stations, 10 types, 5 room conditions and 3 access conditions make 7,500 queries.
    for (int l = 1; l <= kLines; ++l)
        for (int s = 1; s <= kStationsPerLine; ++s)
            for (int t = 1; t <= kTypes; ++t)
                for (const char* room : {" AND 部屋数=1 AND 間取='R'", " AND 部屋数=1 AND 間取<>'R'", " AND 部屋数=2", " AND 部屋数=3",
                                         " AND 部屋数>=4"})
                    for (const char* access : {" AND バス>0", " AND バス<=0 AND 徒歩>=0", " AND バス<0  AND 徒歩<0"}) {
                        // The SQL comes from the window's own PropertyRowQuery, so a change to
                        // that query reaches the direct side too. Room and access are fragments
                        // that carry their own leading AND.
                        ldb::Recordset rs = db.openRecordset(
                            w.PropertyRowQuery(QStringLiteral("タイプ%1").arg(t), QStringLiteral("沿線%1").arg(l),
                                               QStringLiteral("駅%1").arg(s), QString::fromUtf8(room), QString::fromUtf8(access)),
                            ldb::RecordsetKind::Snapshot);
                        benchmark::DoNotOptimize(rs[u"物件数"].toLong());
                        rs.close();
                        ++queries;
                    }
    // Opening, reading one value and closing are all included in this average.
    const double directPerRow = direct.elapsed() / 1000.0 / queries;
    w.DropWorkTable(db);
    // Divides by all table rows, which include any heading rows, whereas the direct figure divides
    // by queries.
    const double runPerRow = runSeconds / rows;
    state.counters["rows"] = rows;
    state.counters["run_s"] = runSeconds;
    state.counters["per_row_ms"] = runPerRow * 1000;
    state.counters["direct_per_row_ms"] = directPerRow * 1000;
    state.counters["ratio"] = runPerRow / directPerRow;
}
BENCHMARK(BM_PropertyAnalysis)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
