#pragma once
// The codes and numbers a placement row needs when it is stored: positional code strings
// of "0"/"1" from the file's name lists ("A、B"), a new property number, and the move of a
// stored property row to the other property table. All on the caller's open database
// inside the row's transaction; names are bound; an error is logged (WARN with the
// operation's name) and raised again.

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace PlacementCodes {

// The next 物件番号 of 共通定義マスタ (RecordNumbers::take), -1 when the table has no row.
qint64 GetNewBukkenNo(ldb::Database& db);

// The codes of the names (split at "、", a piece blank after trimming skipped, the others
// looked up as they stand) among the entries of the kind: 種目 2 characters (the kind's
// 種目マスタ rows ID 2×kind and 2×kind+1), 特選 200 (特選マスタ by 切替フラグ, 表示順番),
// 特色 200 (特色マスタ by 種別番号, 表示順番). An unknown name changes nothing; a display
// order past the code raises VbError 5.
QString GetSyumokuCode(ldb::Database& db, const QString& names, int kind);
QString GetTokusenCode(ldb::Database& db, const QString& names, int kind);
QString GetTokusyokuCode(ldb::Database& db, const QString& names, int kind);

// Copies source's current row field by field into a new row of target (a query text)
// and deletes it from source. False, changing nothing, when source is at its end.
bool Database_Move(ldb::Database& db, ldb::Recordset& source, const QString& target);

} // namespace PlacementCodes
