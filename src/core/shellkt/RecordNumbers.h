#pragma once
// Record numbers of 共通定義マスタ: its one row holds, per kind (物件番号, 顧客番号,
// 棟番号, ルールNo, アクションNo, スケジュールNo, ...), the number the next new record
// receives. take() hands that number out and stores it plus one.
//
// The read and the increment are one write transaction that takes the file's write
// lock before it reads (the increment is made first and the number read back), so
// two users or PCs taking numbers at the same moment always get different ones.
// Inside a caller's transaction the increment is rolled back with the caller's work.

#include <QString>

#include "platform/db/Database.h"

namespace RecordNumbers {

// The table's name.
inline const QString kTable = QStringLiteral("共通定義マスタ");

// The next number of column (one of the table's columns, never user input) on db's
// workspace, or -1 when the table has no row. Database errors go to the caller
// (an unknown column: 3265/3075; a null counter: 94).
qint64 take(ldb::Database& db, const QString& column);

} // namespace RecordNumbers
