#pragma once
// The evaluation points of one property: the conditions of 評価条件マスタ (item
// conditions, range conditions tried by 優先順位, memo keywords) scored against one
// property row, with the per-store parameters of SysCfg<n>.ini [Evaluation].
//
// 評価条件マスタ, one row per condition, told apart by 評価タイプ:
//   1 item condition: 評価カテゴリ 0 line (評価名称 the 沿線番号), 1 station ("沿線-駅"),
//     2 間取, 3 特色 (物件種別 the kind whose feature list holds the name), 4 向き,
//     5 小学校区, 6 中学校区; only rows with 評価対象 True count;
//   2 range condition: 評価カテゴリ 7 面積㎡, 8 バス, 9 徒歩, 10 距離, 11 築年数;
//     評価条件 the bound, 評価範囲 True "at least", False "at most"; the first row met
//     in 優先順位 order counts;
//   3 memo keyword (評価名称), counting for every kind.
// Item rows and keywords are read in stored order (評価ID), so the breakdown lines
// come out in a stable order.
//
// Parameters: RoomPoint (points per room after a floor-plan match) and one item
// code per kind: character i is "1" when category i - 1 counts for that kind. A new
// object reads them once; WriteEvaluationParameter writes them back.
//
// Numbers read from stored values take their leading number (VbConvert::Val, 0 when
// none); the total is a 32-bit whole number, each sum rounded halves to even.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <vector>

namespace ldb {
class Database;
class Recordset;
}

class cEvaluation {
public:
    using ItemCodes = std::array<QString, 3>;

    static constexpr int kItemCount = 12;
    static constexpr int kSyubetuCount = 2;

    // Reads the parameters (ReadEvaluationParameter).
    cEvaluation();

    // True: SetEvaluationDetails records breakdown lines when asked for them.
    void setOutputMode(bool on) { m_outputMode = on; }
    int EvaluationItemCount() const { return kItemCount; }
    // The breakdown lines, "text,points" in recording order, and always one empty
    // element last. Lines accumulate over calls on one object.
    QStringList Outline() const { return m_outline; }
    std::int16_t RoomPoint() const { return m_roomPoint; }
    void setRoomPoint(std::int16_t points) { m_roomPoint = points; }
    ItemCodes EvaluationItemCode() const { return m_itemCodes; }
    void setEvaluationItemCode(const ItemCodes& codes) { m_itemCodes = codes; }
    int SyubetuCount() const { return kSyubetuCount; }

    // Writes RoomPoint and the three item codes to the selected set's SysCfg<n>.ini; a file
    // that did not take them throws VbError 75 (every key is tried first).
    void WriteEvaluationParameter() const;

    // The average 評価点 of the properties of one kind over both property tables,
    // rounded to one decimal; 0 when there is none. An unset db gets the main
    // database for the call. Failures reach the caller.
    double GetEvaluationAvarage(std::int16_t syubetu, ldb::Database& db) const;

    // The points of one property, never below 0. With a recordset given, its current
    // row (the edit buffer while it is in AddNew or Edit) is scored and the number is
    // not used; otherwise the stored row of T_取扱物件, else T_不要物件 (0 when neither
    // holds it). Breakdown lines are recorded when breakDown and OutputMode are both
    // true. An unset db gets the main database for the call. A failure is logged,
    // shown as "エラー情報" and gives 0.
    double SetEvaluationDetails(std::int32_t bukkenNo, ldb::Recordset* row, bool breakDown, ldb::Database& db);

    // The leading-number reading of a stored value's text (0 when it has none).
    static double numberOf(const QVariant& value);

private:
    void ReadEvaluationParameter();
    double score(const ldb::Recordset& row, bool breakDown, ldb::Database& db);
    void ScoreItemConditions(int category, const ldb::Recordset& row, ldb::Database& db, qint32& total, bool lines);
    QString GetFeatureNames(const ldb::Recordset& row, int syubetu, ldb::Database& db) const;
    void ScoreFeatureConditions(const QString& names, int syubetu, ldb::Database& db, qint32& total, bool lines);
    void ScoreRangeConditions(int category, const ldb::Recordset& row, ldb::Database& db, qint32& total, bool lines);
    void ScoreKeywords(const QString& memo, ldb::Database& db, qint32& total, bool lines);
    void AddOutline(const QString& text, qint32 points);

    // The range conditions of the call in hand, read once when first needed.
    struct RangeCondition {
        int category;
        double bound;
        bool atLeast;
        QVariant points;
    };
    std::vector<RangeCondition> m_ranges;
    bool m_rangesRead = false;

    bool m_outputMode = false;
    QStringList m_outline{QString()};
    std::int16_t m_roomPoint = 2;
    ItemCodes m_itemCodes;
};
