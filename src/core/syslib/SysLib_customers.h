#pragma once
// Shared procedures of the customer side over the selected data set's tables
// (顧客マスタ<n>, スケジュールマスタ<n>, アクションマスタ<n>). Each opens the main
// database itself and closes it before it returns; database errors reach the caller.

#include <QString>

#include "core/shellkt/StoreTables.h"
#include <cstdint>

class FlexGrid;
class ImageList;
namespace ldb { class Database; }

namespace SysLib {

// The names of the comma list that are fields of 顧客マスタ<n> (customer flag) or of
// 一括マッチングリスト, in list order, joined by ",".
QString FilterExistingFields(const QString& fieldNames, bool customer);

// Puts the text, CR LF and the previous history on top of the customer's 接客履歴.
void AddCustomerHistory(std::int32_t customerNumber, const QString& historyText);
// The same on an open database (a caller's transaction); an unset one is opened for the call.
void AddCustomerHistory(ldb::Database& db, std::int32_t customerNumber, const QString& historyText);

// The schedule legend: rows 1-3 the pictures 1-3 of the image list (column "アイコン")
// with "対応済", "予定日超過の予定", "アクション無しの予定" (column "説明"), then one row
// per action of アクションマスタ<n> in アクションNo order with its 表示色 and name.
void FillActionLegend(FlexGrid& grid, const ImageList& images);

// A customer number text that is not a whole number raises 13 (type mismatch).
// "総件数： n件 対応済： n件 予定： n件 " for the customer ("" for an empty number), over
// the tables of set (none: the selected one).
QString GetScheduleCountText(const QString& customerNumber, const StoreTables::DataSet& set = std::nullopt);

// Shows "選択顧客データが見つかりません。" and returns true when the customer is gone.
bool IsCustomerMissing(std::int32_t customerNumber);

} // namespace SysLib
