#pragma once
// Look-ups of the list CSV writers beyond the exported row: image files of a property
// (画像マスタ and the image store), the flag of a feature in a property's 特色コード,
// its map position. Numbers and names reach the statements as values; the map look-up
// reads only the columns 緯度 and 経度.

#include <QString>

namespace ldb { class Database; class Recordset; }

namespace CsvLookups {

// The image of a CSV column ("原紙", "図面", "間取n(パス)", "写真n(パス)"; the kind from its
// first two characters: 原紙 0, 間取 1, 写真 2, 図面 3, 地図 4, 動画 5, else 0) and the
// order within 間取 and 写真, when 画像マスタ has its row and the file exists; else "".
QString ImagePathByItemName(const QString& item, qint64 number, qint64 cls, int order);

// The 画像公開 of a slot's 画像マスタ row (member: 0 for everybody); false when no row.
bool GetImagePublic(ldb::Database& db, qint32 number, qint16 slot, qint16& member);
// True when the slot's row has 公開 1.
bool IsImagePublished(ldb::Database& db, qint32 number, qint16 slot);
// The slot's image path when its file exists, else "".
QString GetExistingImagePath(qint32 number, qint16 cls, qint16 slot);
// The hand-off image of a column 写真n / 間取n (optionally + "ファイル名") of the record:
// the path when the picture is for everybody and its file exists, else "".
QString GetPartnerImagePath(ldb::Database& db, const QString& column, const ldb::Recordset& record);

// 1 when the feature of the kind (特色マスタ 表示順番 p) has "1" at position p + 1 of the
// code, else 0 (also for any failure).
int GetFeatureFlag(ldb::Database& db, const QString& feature, const QString& code, int kind);
// 緯度 or 経度 of 緯度経度マスタ for the property; "" for another column, a number of 0 or
// less, no row, a Null or a failure.
QString GetLatLngValue(ldb::Database& db, const QString& column, qint64 number);

} // namespace CsvLookups
