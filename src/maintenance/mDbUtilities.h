#pragma once
// Database operations on one property's satellite rows, used by the property save, the
// record deletion and the class change: building membership (棟物件, 棟マスタ), the
// class history (物件分類変更履歴) and the rows a deletion removes or records.
//
// Procedures taking "db (may be unset)" open the main database for the call when
// none is given. Those that show an error report and go on show it through
// DeferredMessage: inside the caller's transaction only once that has ended. The satellite operations take the caller's open database and a
// recordset positioned on a property row; at its end they do nothing. They run
// inside the caller's transaction and leave the commit to it.

#include <QString>
#include <cstdint>

#include "platform/db/Database.h"

namespace mDbUtilities {

// The number of 棟物件 rows of the property in its first building and that building's
// 棟番号 (0 when the property is in none). db may be unset. An error shows the error
// report, gives 0 and leaves touNo as it was (a failed read is no "in no building").
std::int32_t GetTouNo(std::int32_t bukkenNo, std::int32_t& touNo, ldb::Database& db);

// Removes the property from the building (its 棟物件 row). db may be unset. An error
// shows the error report and the caller goes on (the row stays).
void DeleteTouBukken(std::int32_t bukkenNo, std::int32_t touNo, ldb::Database& db);

// Marks a building changed: 棟情報更新 = flag, 更新日時 = now. Nothing when the row is
// missing. db may be unset. An error shows the error report.
void SetTouUpdateTime(std::int32_t touNo, int flag, ldb::Database& db);

// Marks every building the property belongs to changed (棟情報更新 = 1, 更新日時 =
// now) on the caller's database, inside its transaction. Errors reach the caller.
void TouChangedMark(std::int32_t bukkenNo, ldb::Database& db);

// Links the property to the first building of the kind whose 棟物件名 equals the name
// (method 0) or contains it (other methods). True when such a building exists; the
// property is added to it (and the building marked changed) only when it belongs to
// no building yet. An empty name gives false at once. db may be unset. An error is
// logged, shows the error report and gives false; its own writes are undone.
// failed, when given, tells an error apart from "no such building".
bool SaveTouAuto(const QString& name, std::int32_t bukkenNo, int kind, int method, ldb::Database& db,
                 bool* failed = nullptr);

// The number of price-history rows of the property and price kind (1 rent, 2 sale
// price). db may be unset. An error shows the error report and gives 0.
std::int32_t CountPriceHistory(std::int32_t bukkenNo, int attribute, ldb::Database& db);

// Adds a class-history row dated today. db may be unset. False when the row was
// written; true after an error, which shows the error report (a caller inside a
// transaction rolls back).
bool AddBunruiHistory(std::int32_t bukkenNo, int bunrui, ldb::Database& db);

// Copies the map row of source (every column but ID and 物件ID: class, position, publish
// flags) to target, adding target's row or overwriting it; nothing without a source row.
// Errors reach the caller.
void CopyLatLng(ldb::Database& db, std::int32_t source, std::int32_t target);

// ---- satellite rows of the property at rs's current row (errors reach the caller) ----
void DeleteBunruiHistory(ldb::Database& db, const ldb::Recordset& rs);
void DeleteLatLng(ldb::Database& db, const ldb::Recordset& rs);
void DeletePriceHistory(ldb::Database& db, const ldb::Recordset& rs);
void DeleteDownloadInfo(ldb::Database& db, const ldb::Recordset& rs);
// Its own errors are ignored.
void DeleteGazoRecords(ldb::Database& db, const ldb::Recordset& rs);
// From T_取扱物件諸費用 for class 0, else T_不要物件諸費用.
void DeleteSyohiyou(ldb::Database& db, const ldb::Recordset& rs);
// Moves the fee rows of the property from the fee table of fromClass to that of
// toClass (class 0 T_取扱物件諸費用, others T_不要物件諸費用) inside the caller's
// transaction: 物件番号 and 表示順 as numbers (Null 0), 諸費用名 (Null ""), 諸費用額 as
// stored (a Null stays Null) unless nullAmountZero gives a Null amount 0 (the REINS
// import), 単位 "円" when yenUnit (the imports), else the source's 単位 (the data maintenance).
// The same table on both sides moves nothing. True; a database error is logged (WARN
// "DataMoveSyohiyou") and raised again.
bool DataMoveSyohiyou(ldb::Database& db, qint64 bukkenNo, int fromClass, int toClass, bool yenUnit,
                      bool nullAmountZero = false);
// Adds or updates the property's 削除履歴マスタ row (lines, stations, codes, kind, today).
void AddDeleteHistory(ldb::Database& db, const ldb::Recordset& rs);
// Adds or updates the property's 物件削除履歴 row with the present time.
void AddBukkenDeleteLog(ldb::Database& db, const ldb::Recordset& rs);

// The bank accounts (口座番号マスタ) of agent gyosyaNo; nothing while the database has
// no such table. Errors reach the caller.
void DeleteAccountNo(ldb::Database& db, qint64 gyosyaNo);

// ---- the property save's history rows (db may be unset) ----
// Adds a 価格履歴マスタ row dated today: the price kind (1 rent in 円, 2 sale price in
// 万円, other kinds without unit), the amounts before and after, whether the website
// shows the change, no comment. False when written; true after an error, which shows
// the error report (a caller inside a transaction rolls back).
bool AddPriceHistory(std::int32_t bukkenNo, int attribute, double before, double after, bool showOnWeb,
                     ldb::Database& db);
// Marks every row of the property in the selected data set's 送信済みリスト as sent
// before a rent change (賃料変更Flg); nothing while the table does not exist. Errors
// reach the caller.
void SetYachinChangeFlg(std::int32_t bukkenNo, ldb::Database& db);

// Sets 会員公開 of the property's map row: True for publish option 2 (会員公開), else
// False; tableFlag non-zero is T_不要物件. db may be unset; errors reach the caller.
void SetLatLngKaiin(std::int32_t bukkenNo, int tableFlag, int publishOption, ldb::Database& db);

// ---- texts ----
// fromClause extended by the LEFT JOINs of the fee queries Q_取扱物件諸費用1..4 whose
// name or amount column appears in selectParts or secondClause, with one "(" per join
// in front; with fewer than two joins the result holds no parentheses at all.
QString AddSyohiyouJoin(const QString& selectParts, const QString& secondClause, const QString& fromClause);

} // namespace mDbUtilities
