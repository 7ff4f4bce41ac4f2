#pragma once
// What the duplicate decision of a placement row asks of the database, without window or
// box: the kind's placement rule (重複処理マスタ, モード 4), the stored properties that carry
// the row's data number, and the properties similar to the row by its rule. The window
// (fPlacementGet::FindDuplicate) applies the choices and answers.
//
// Rule names are checked against the fields of the property list query "lst0" and
// bracketed; values are bound (a numeric field gets the parsed number, so a text there
// raises VbError 13). A rule name that the grid has as a column but that is no field of
// "lst0" raises: a condition that could not be built is an error, never "every
// property is similar".

#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/db/Database.h"

class FlexGrid;

namespace PlacementDuplicates {

// 0 居住用, 1 事業用, 2 駐車場; -1 for any other text.
int kindNumber(const QString& text);

// The 重複項目 of the first placement rule of the kind ("" when there is none or it is Null).
QString ReadDupRuleItems(ldb::Database& db, int kind);

struct Condition {
    QString sql; // terms joined by AND, "" when no column of the rule takes part
    QVariantList params;
};

// [Area] TrainNm and StationNm: the names under which a rule may name 沿線 and 駅名.
struct Captions {
    QString line;
    QString station;
};

// The rule's condition for the grid row: names in the rule's order; a name without a grid
// column (or naming column 0) and an empty or "0" value take no part; 種別 and 物件分類
// names become their numbers; the fees 礼金, 敷金, 保証金, 敷引_償却, 客付 and 広告料
// compare their amount and their unit (the grid column of <fee>単位).
Condition BuildDuplicateCondition(ldb::Database& db, const FlexGrid& grid, int row, const QString& rule,
                                  const Captions& captions);

// The 物件番号 of the stored properties (T_取扱物件, then T_不要物件) whose origin record
// carries the data number, in the order the query yields them.
QList<qint32> DataNumberHits(ldb::Database& db, const QString& dataNumber);

// The 物件番号 of the stored properties of the kind that satisfy the condition (over "lst0"
// and "lst1"). condition must not be empty (an empty one is no similarity).
QList<qint32> SimilarProperties(ldb::Database& db, int kind, const Condition& condition);

// The trimmed text of the row's cell in the column keyed key; "" without such a column.
QString GetTrimmedCell(const FlexGrid& grid, int row, const QString& key);
QString ReplaceLongVowelMark(const QString& text);

// Empties IncomingEst and fills it with the row's display texts for the comparison window.
void FillRepeatIncomingRecord(const FlexGrid& grid, int row);

} // namespace PlacementDuplicates
