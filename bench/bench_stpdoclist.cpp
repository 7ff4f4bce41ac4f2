// The step-mail document list's refresh over 300 documents used by 500 steps: the
// window's RefreshDocument (two counting queries per document) against reading the
// same rows and their use counts with one grouped counting query into the same grid
// in the same run. The refresh must stay within 3x the grouped read.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "stepmail/documents/fStpDocument.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kDocuments = 300, kScenarios = 50, kStepsPerScenario = 10;

struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    Install() {
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        BenchSupport::openUserFolder(dir.path(), db);
        ldb::Transaction tx(db);
        for (int d = 1; d <= kDocuments; ++d)
            db.execute(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,区分ID,メール対象,件名テキスト,本文テキスト,"
                                      "表示順,分割番号) VALUES (?,0,1,?,?,?,0)"),
                       {QStringLiteral("原稿%1").arg(d), QStringLiteral("件名%1").arg(d),
                        QStringLiteral("[[ %会社名% ]]\r\n本文%1").arg(d), d});
        for (int s = 1; s <= kScenarios; ++s) {
            db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,分割番号,削除フラグ) VALUES (?,0,?)"),
                       {QStringLiteral("シナリオ%1").arg(s), s % 10 == 0});
            for (int n = 1; n <= kStepsPerScenario; ++n) {
                const int step = (s - 1) * kStepsPerScenario + n;
                db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,PC原稿ID,携帯原稿ID,削除フラグ) "
                                          "VALUES (?,?,?,?,?)"),
                           {s, n, step % kDocuments + 1, (step * 7) % kDocuments + 1, n == kStepsPerScenario});
            }
        }
        tx.commit();
    }
};

template <typename F>
double best(F&& f, int runs = 5) {
    return BenchSupport::bestOfMicroseconds(runs, [] {}, f);
}

// The same rows and cells as RefreshDocument, the use counts from one grouped query.
void groupedFill(ldb::Database& db, FlexGrid& g) {
    QHash<qint64, int> uses;
    ldb::Recordset counts = db.openRecordset(
        QStringLiteral("SELECT 原稿ID, COUNT(1) AS カウント FROM (SELECT PC原稿ID AS 原稿ID FROM Q_シナリオステップ"
                       " WHERE シナリオ削除フラグ=False AND ステップ削除フラグ=False UNION ALL SELECT 携帯原稿ID AS 原稿ID"
                       " FROM Q_シナリオステップ WHERE シナリオ削除フラグ=False AND ステップ削除フラグ=False) GROUP BY 原稿ID"),
        ldb::RecordsetKind::Snapshot);
    for (; !counts.eof(); counts.moveNext())
        uses.insert(counts[0].toLong(0), int(counts[1].toLong(0)));
    counts.close();
    g.setRedraw(0);
    g.setRows(1);
    const int cCheck = g.ColIndex(QStringLiteral("選択")), cTitle = g.ColIndex(QStringLiteral("タイトル"));
    const int cFormat = g.ColIndex(QStringLiteral("メール形式")), cTarget = g.ColIndex(QStringLiteral("メール対象"));
    const int cSubject = g.ColIndex(QStringLiteral("件名")), cBody = g.ColIndex(QStringLiteral("本文"));
    const int cUse = g.ColIndex(QStringLiteral("配信使用数")), cId = g.ColIndex(QStringLiteral("原稿ID"));
    const int cCategory = g.ColIndex(QStringLiteral("区分ID")), cOrder = g.ColIndex(QStringLiteral("原稿表示順"));
    const int cAction = g.ColIndex(QStringLiteral("Action"));
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT Q_原稿.* FROM Q_原稿 WHERE Q_原稿.分割番号=? AND Q_原稿.メール対象=? AND Q_原稿.区分名 IS NULL"
                       " ORDER BY 原稿表示順"),
        ldb::RecordsetKind::Snapshot, 0, {0, 1});
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs[u"原稿ID"].toLong(0);
        const int order = int(rs[u"原稿表示順"].toLong(0));
        const int row = g.Rows();
        g.setRows(row + 1);
        g.setCellChecked(row, cCheck, FlexGrid::Unchecked);
        g.setTextMatrix(row, cTitle, rs[u"タイトル"].text());
        g.setTextMatrix(row, cFormat, QString::number(rs[u"メール形式"].toLong(0)));
        g.setTextMatrix(row, cTarget, QStringLiteral("PC用"));
        g.setCellData(row, cTarget, 1);
        g.setTextMatrix(row, cSubject, rs[u"件名テキスト"].text());
        g.setTextMatrix(row, cBody, rs[u"本文テキスト"].text());
        g.setTextMatrix(row, cUse, QString::number(uses.value(id)));
        g.setTextMatrix(row, cId, QString::number(id));
        g.setTextMatrix(row, cCategory, QStringLiteral("0"));
        g.setTextMatrix(row, cOrder, QString::number(order));
        g.setCellData(row, cOrder, order);
        g.setTextMatrix(row, cAction, QStringLiteral("0"));
    }
    rs.close();
    g.AutoSize(1, g.Cols() - 1);
    g.setRedraw(1);
}

void BM_DocumentListRefresh(benchmark::State& state) {
    static Install in;
    fStpDocument& w = fStpDocument::instance();
    w.DocumentTarget = 1;
    w.Show();
    auto* grid = w.findChild<FlexGrid*>(QStringLiteral("fgDocumentList"));
    double refresh = 0, grouped = 0;
    QString refreshUses, groupedUses;
    auto uses = [grid] {
        QString s;
        for (int r = 1; r < grid->Rows(); ++r)
            s += grid->TextMatrix(r, grid->ColIndex(QStringLiteral("配信使用数"))) + u',';
        return s;
    };
    for (auto _ : state) {
        refresh = best([&] { w.RefreshDocument(0, 1, &in.db); });
        refreshUses = uses();
        grouped = best([&] { groupedFill(in.db, *grid); });
        groupedUses = uses();
    }
    w.close();
    state.counters["refresh_ms"] = refresh / 1000;
    state.counters["grouped_ms"] = grouped / 1000;
    state.counters["ratio"] = refresh / grouped;
    std::fprintf(stderr, "%d documents, %d steps: RefreshDocument %.1f ms, one grouped count %.1f ms, ratio %.2f\n",
                 kDocuments, kScenarios * kStepsPerScenario, refresh / 1000, grouped / 1000, refresh / grouped);
    if (refreshUses != groupedUses)
        state.SkipWithError("the two reads disagree on the use counts");
    else if (refresh > 3 * grouped)
        state.SkipWithError("the refresh takes more than 3 times the grouped read");
}
BENCHMARK(BM_DocumentListRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
