#pragma once
// Buildings (棟マスタ, 棟物件): rent, fee, area and layout ranges over a building's
// current properties, its picture files, and the deletion history (棟削除履歴).

#include <QString>
#include <cstdint>

#include "platform/db/Database.h"

class AppError;

struct BukkenMinMaxData {
    QString MAX賃料, MIN賃料;
    QString MAX共益費_管理費, MIN共益費_管理費;
    QString MAX駐車場料金, MIN駐車場料金;
    QString MAX坪賃料, MIN坪賃料;
    QString MAX面積㎡, MIN面積㎡;
    QString MAX間取番号, MIN間取番号;
};

namespace mShellKt {

// Ranges over the building's free and negotiated properties of both property tables.
// db may be unset. An error shows the error box, is logged and gives the empty record.
BukkenMinMaxData GetBukkenMinMaxData(std::int32_t building, ldb::Database& db);
// The same with the error raised to the caller. A db that is set serves the room types
// too, so nothing else is opened (a worker thread reads through its own handle alone).
BukkenMinMaxData ReadBukkenMinMaxData(std::int32_t building, ldb::Database& db);
// What GetBukkenMinMaxData does with an error: the error box, then the log entry.
void ReportBukkenMinMaxError(const AppError& e);

// AppFolder + (Html or Jpeg) + \g\<slot>\<building>p<slot>.jpg
QString GetTouPicturePath(std::int32_t building, int slot, bool website);
bool TouPictureExists(std::int32_t building, int slot, bool website);
// The file's last-modified time "yyyy/mm/dd hh:mm:ss"; "" for an empty path or a missing file.
QString TouGetUpdateTime(const QString& path);

// Records that the building of the recordset's current row is deleted now (one row
// per building number). Errors reach the caller.
void WriteTouDeleteHistory(ldb::Database& db, const ldb::Recordset& building);

// The address of the web page of the published building holding the property:
// HpGeneralSetting.Syousai + "g/syousai/<棟番号>dat.html" (backslashes as slashes); ""
// when the property is in no published building. db may be unset. An error shows
// the error box, is logged and gives "".
QString GetTouPageURL(std::int32_t propertyNumber, ldb::Database& db);

// Adds one 棟物件 row: the property becomes a member of the building. Errors reach
// the caller.
bool AddTouBukken(ldb::Database& db, qint64 bukkenNo, qint64 touNo);

} // namespace mShellKt
