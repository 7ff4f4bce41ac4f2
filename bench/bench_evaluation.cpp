// A property row write as the register's record writer does it (one transaction:
// read the row, edit, set 物件情報更新, store), with and without the evaluation points
// computed over the row being written. Conditions: 3,000 stations, 200 features per
// kind, 100 memo keywords, lines, floor plans and ranges; every category switched on.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "property/evaluation/cEvaluation.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

// The cost of saving one property is measured in three modes chosen by the benchmark argument: 0
// leaves the evaluation off, 1 computes the points with a Database object that was not opened, and
// 2 hands over the one already open. Folder fills the database once with conditions and 500
// properties, and folder() keeps it for all three modes. BM_PropertySave calls folder() before it
// opens the database, then saves one property per iteration, each in its own transaction.
constexpr int kProperties = 500;

struct Folder : BenchSupport::DataFolder {
    Folder() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // A single transaction holds the conditions and the properties, so the thousands of
        // inserts are not committed one by one.
        ldb::Transaction tx(db);
        // The four placeholders are category, 物件種別, name and points. 物件種別 is -1 except for the
        // features, which carry their kind.
        const QString item = QStringLiteral(
            "INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,評価名称,評価点,評価対象) VALUES (1,?,?,?,?,-1)");
        for (int line = 1; line <= 30; ++line) {
            db.execute(item, {0, -1, QString::number(line), line % 5});
            for (int st = 1; st <= 100; ++st)
                db.execute(item, {1, -1, QStringLiteral("%1-%2").arg(line).arg(st), st % 7 - 3});
        }
        for (const char* plan : {"1R", "1K", "1DK", "1LDK", "2K", "2DK", "2LDK", "3LDK"})
            db.execute(item, {2, -1, QString::fromLatin1(plan), 2});
        for (int kind = 0; kind < 3; ++kind)
            for (int f = 0; f < 200; ++f) {
                // The same 200 names are used for each of the three kinds, so only 種別番号 tells them
                // apart. 特色No starts at 1 but the name at 0: No 1 is 特色0番.
                db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号,特色No,特色名称,表示順番) VALUES (?,?,?,?)"),
                           {kind, f + 1, QStringLiteral("特色%1番").arg(f), f});
                db.execute(item, {3, kind, QStringLiteral("特色%1番").arg(f), f % 3});
            }
        for (const char* dir : {"北", "南", "東", "西"})
            db.execute(item, {4, -1, QString::fromUtf8(dir), 1});
        const QString range = QStringLiteral(
            "INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,優先順位,評価条件,評価範囲,評価点) VALUES (2,?,-1,?,?,?,?)");
        // Each of the five categories gets five ranges; p = 3 gives priority 3, condition 30, 評価範囲
        // -1 and 3 points.
        for (int c = 7; c <= 11; ++c)
            for (int p = 1; p <= 5; ++p)
                db.execute(range, {c, p, QString::number(p * 10), p % 2 ? -1 : 0, p});
        for (int k = 0; k < 100; ++k)
            db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,評価名称,評価点) VALUES (3,0,-1,?,?)"),
                       {QStringLiteral("キーワード%1").arg(k), k % 5 - 2});

        ldb::Recordset rs = db.openRecordset(QStringLiteral("T_取扱物件"));
        for (int n = 1; n <= kProperties; ++n) {
            rs.addNew();
            rs[u"物件番号"] = n;
            rs[u"種別"] = n % 3;
            rs[u"沿線"] = QStringLiteral("沿線");
            rs[u"沿線番号"] = n % 30 + 1;
            rs[u"駅名"] = QStringLiteral("駅");
            rs[u"駅番号"] = n % 100 + 1;
            rs[u"間取"] = QStringLiteral("2LDK");
            rs[u"部屋数"] = 2;
            rs[u"向き"] = QStringLiteral("南");
            QString code(200, QLatin1Char('0'));
            // Half of the 200 features are set: odd properties have the pattern 0101 and so on,
            // even ones 1010 and so on.
            for (int i = n % 2; i < 200; i += 2)
                code[i] = QLatin1Char('1');
            rs[u"特色コード"] = code;
            rs[u"面積㎡"] = 20 + n % 40;
            rs[u"徒歩"] = n % 20 + 1;
            rs[u"西暦築年月"] = QStringLiteral("2005/04");
            // Two keywords, then 150 filler characters that lengthen the text to search; property
            // 40 carries keywords 40 and 3.
            rs[u"メモ"] = QStringLiteral("駅近くの物件です。キーワード%1 キーワード%2 ").arg(n % 100).arg(n % 37)
                         + QString(150, QChar(u'あ'));
            rs.update();
        }
        rs.close();
        tx.commit();
        db.close();
        // The values are set first and then written, after the main database has been committed
        // and closed.
        cEvaluation params;
        params.setRoomPoint(3);
        const QString all(12, QLatin1Char('1'));
        params.setEvaluationItemCode({all, all, all});
        params.WriteEvaluationParameter();
    }
};

Folder& folder() {
    // Built on the first call and reused by the later modes, which therefore see the rows as the
    // earlier saves left them.
    static Folder f;
    return f;
}

// The row write: edit in a transaction, 物件情報更新 1, then the points when the
// evaluation function is on.
void saveProperty(cEvaluation& evaluation, ldb::Database& db, int no, int round, bool passDb) {
    ldb::Transaction tx(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=") + QString::number(no));
    rs.edit();
    // A property comes round again after 500 saves, so its rent alternates between two values,
    // 50000 and 50500 for property 1, and each visit within a run changes it.
    rs[u"賃料"] = 50000 + round % 1000;
    rs[u"編集日"] = QStringLiteral("2026/06/15 10:00:00");
    rs[u"物件情報更新"] = 1;
    if (ConfigSetting.EvaluationFunction == 1) {
        ldb::Database none;
        // The record is still being edited, so the points are computed over the new values and
        // stored by the same update. Both operands are Database lvalues, so the choice makes no
        // copy.
        rs[u"評価点"] = evaluation.SetEvaluationDetails(no, &rs, false, passDb ? db : none);
    }
    rs.update();
    rs.close();
    tx.commit();
}

void BM_PropertySave(benchmark::State& state) {
    folder();
    // Modes 1 and 2 both switch the function on; they differ only in the last argument of
    // saveProperty. It is set back to 0 after the loop.
    ConfigSetting.EvaluationFunction = std::int16_t(state.range(0) != 0);
    cEvaluation evaluation;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    int round = 0;
    for (auto _ : state) {
        // Property numbers run from 1 to 500 and start over: round 499 saves number 500, round 500
        // number 1.
        saveProperty(evaluation, db, round % kProperties + 1, round, state.range(0) == 2);
        ++round;
    }
    db.close();
    ConfigSetting.EvaluationFunction = 0;
}
BENCHMARK(BM_PropertySave)->ArgName("EvaluationFunction")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
