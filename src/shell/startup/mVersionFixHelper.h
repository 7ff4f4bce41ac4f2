#pragma once
// One-time data fixes of the start-up: they bring the data of an older installation
// to the form the program expects. RunVersionFixes runs them in order each start.
// A fix either finds the old form in the data itself or is guarded by a marker
// table in the main database: while the marker is missing the fix works and then
// creates the marker. A failed fix shows its message box, leaves its marker
// missing (so it runs again next start) and the next fix runs. Every fix that
// changes several rows does so in one transaction of the default workspace.
//
// A new main database is created with every marker table (CreateMarkerTables),
// so none of the fixes runs there.

#include <QString>
#include <QStringList>

#include "core/schema/MarkerTables.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "platform/db/Database.h"

namespace mVersionFixHelper {

// The marker tables (declared with the schema).
using MarkerTables::kMarkerContactStatus;
using MarkerTables::kMarkerAddressQuery;
using MarkerTables::kMarkerTouFix;
using MarkerTables::kMarkerPellorinCopy;
using MarkerTables::markerTables;
using MarkerTables::CreateMarkerTables;
using MarkerTables::CreateMarker;
using MarkerTables::TableExists;

// Runs the seven fixes in order. An error of FixExciseTax (the settings file)
// goes to the caller; the other fixes report their own failures.
void RunVersionFixes();

// 1: ExciseTax of [Unit] in system\SysDat<n>.ini: 1.05 becomes "1.08".
void FixExciseTax();
// 2: 面積 of 送信済みリスト<n>: "円" becomes "㎡" in the rows ending with "円".
void FixSentListArea();
// 3: fills the empty 接客状況 of every customer table from 接客状況コード (marker 接客処理済).
void FixCustomerContactStatus();
// 4: replaces the old station items of 評価条件マスタ by one item per line and station.
void RebuildStationEvaluation();
// 5: moves properties out of buildings of another kind (marker TouFixData).
void FixTouData();
// 6: copies the portal program's files into pellorin\ (marker PellorinFixCopy).
void CopyPellorinFiles();
// 7: "住所1+住所2 LIKE" -> "住所1&住所2 LIKE" in the stored conditions (marker FixAddressQuery).
void FixAddressSql();

// Contact statuses: the names of 接客状況マスタ by 状況No (an empty master gives {""}).
QStringList ReadContactStatusNames(ldb::Database& db);
// Converts one customer table in one transaction; false (after its message box) on failure.
bool FixContactStatusOfTable(ldb::Database& db, const QString& table, const QStringList& names);
// The names of the positions holding "1" (at most 255), joined by "、". A position
// beyond the list raises VbError 9.
QString ContactCodeToNames(const QStringList& names, const QString& code);

// Buildings: the next 棟番号 of 共通定義マスタ, -1 when it has no row.
qint64 NewTouNo(ldb::Database& db);
// Adds building n built from the property row q (a full row of T_取扱物件 or
// T_不要物件) and makes the property its member.
bool CreateTouFromBukken(ldb::Database& db, const ldb::Recordset& q, qint64 n);
// Adds one 棟物件 row (the shared procedure of core/shellkt).
using mShellKt::AddTouBukken;

// The portal site number of an upload host-setting name (0 for none).
int PellorinSiteNumber(const QString& hostName);


} // namespace mVersionFixHelper
