// The easy setting: every stored condition replaced by the default set (an item
// condition per master entry with default points, fixed range conditions, no
// keywords), 2 points per room and every offered category marked for every kind.
#include "property/evaluation/fEvaluation.h"

#include <QToolButton>

#include "core/input/cSpinBox.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"

namespace {

int floorPlanPoints(const QString& name) {
    static const char* const names[] = {"R", "K", "SK", "DK", "LK", "SDK", "SLK", "LDK", "SLDK"};
    for (int i = 0; i < 9; ++i)
        if (name == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

int directionPoints(const QString& name) {
    if (name == QStringLiteral("北東") || name == QStringLiteral("北西"))
        return 2;
    if (name == QStringLiteral("東") || name == QStringLiteral("西"))
        return 5;
    if (name == QStringLiteral("南東") || name == QStringLiteral("南西"))
        return 7;
    if (name == QStringLiteral("南"))
        return 10;
    return 0;
}

struct RangeRow {
    int bound;
    bool atLeast;
    int points;
};

} // namespace

void fEvaluation::sscEasySetting_Click() {
    const int answer = MsgBox::show(QStringLiteral("かんたん設定を行います\nかんたん設定を実行すると現在の設定がクリアされますがよろしいですか？"),
                                    MsgBox::vbExclamation | MsgBox::vbOKCancel, QStringLiteral("かんたん設定実行確認"), this);
    if (answer != MsgBox::vbOK)
        return;
    RunEasySetting();
}

void fEvaluation::RunEasySetting() {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Deletion and generation in one transaction: a failure keeps the old set.
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM 評価条件マスタ"));
        const std::pair<int, int> steps[] = {{0, -1}, {1, -1}, {2, -1}, {3, 0}, {3, 1}, {3, 2}, {4, -1}, {5, -1}, {6, -1}};
        for (const auto& [category, kind] : steps)
            EasySettingItems(category, kind, db);
        for (int category = 7; category <= 11; ++category)
            EasySettingRanges(category, db);
        tx.commit();
        db.close();
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("RunEasySetting"), QStringLiteral("かんたん設定"));
        return;
    }
    room.spin->setValue(2);

    InitItemTab();
    InitNumericTab();
    LoadKeywordGrid();
    for (int k = 0; k < 3; ++k) {
        ssrAll[std::size_t(k)]->setChecked(false);
        ssrAll[std::size_t(k)]->setChecked(true);
    }
}

void fEvaluation::EasySettingItems(int category, int kind, ldb::Database& db) {
    QString sql;
    switch (category) {
    case 0: sql = QStringLiteral("SELECT 沿線番号 AS 項目番号 ,沿線名 AS 項目名 FROM 沿線マスタ"); break;
    case 1:
        sql = QStringLiteral("SELECT 沿線マスタ.沿線名 & '-' & 駅名マスタ.駅名 AS 項目名, 駅名マスタ.沿線番号 , 駅名マスタ.駅番号 "
                             "FROM 駅名マスタ, 沿線マスタ WHERE (([駅名マスタ].[沿線番号]=[沿線マスタ].[沿線番号]))");
        break;
    case 2: sql = QStringLiteral("SELECT 間取 AS 項目名 FROM B_間取マスタ"); break;
    case 3: sql = QStringLiteral("SELECT 特色名称 AS 項目名 FROM 特色マスタ WHERE 種別番号=") + QString::number(kind); break;
    default:
        sql = QStringLiteral("SELECT ランク名称 AS 項目名 FROM ランクマスタ WHERE 切替フラグ=")
              + QString::number(category == 4 ? 8 : category == 5 ? 13 : 14);
        break;
    }
    const QString insert = QStringLiteral(
        "INSERT INTO 評価条件マスタ (評価タイプ,物件種別,評価カテゴリ,評価名称,評価対象,評価点) VALUES (1,?,?,?,True,?)");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        QString name;
        if (category == 0)
            name = rs[u"項目番号"].text();
        else if (category == 1)
            name = rs[u"沿線番号"].text() + QLatin1Char('-') + rs[u"駅番号"].text();
        else
            name = rs[u"項目名"].text();
        const int points = category == 2 ? floorPlanPoints(name) : category == 3 ? 1 : category == 4 ? directionPoints(name) : 0;
        db.execute(insert, {kind, category, name, points});
    }
    rs.close();
}

void fEvaluation::EasySettingRanges(int category, ldb::Database& db) {
    static const RangeRow area[] = {{50, false, 2}, {75, false, 5}, {100, false, 7}, {101, true, 10}};
    static const RangeRow minutes[] = {{5, false, 10}, {10, false, 7}, {15, false, 5}, {20, false, 2}, {21, true, 0}};
    static const RangeRow distance[] = {{300, false, 10}, {500, false, 7}, {700, false, 5}, {900, false, 2}, {901, true, 0}};
    static const RangeRow age[] = {{1, false, 10}, {5, false, 7}, {10, false, 5}, {20, false, 2}, {21, true, 0}};
    const RangeRow* rows = category == 7 ? area : category == 10 ? distance : category == 11 ? age : minutes;
    const int count = category == 7 ? 4 : 5;
    for (int i = 0; i < count; ++i)
        db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,評価点,評価条件,評価範囲,優先順位,番号) "
                                  "VALUES (2,?,?,?,?,?,?)"),
                   {category, rows[i].points, QString::number(rows[i].bound), rows[i].atLeast ? -1 : 0, i + 1, i + 1});
}
