#pragma once
// The system's database error numbers and how SQLite results map onto them.

#include <QString>

#include "platform/db/DbTypes.h"

struct sqlite3;

namespace ldb::dberr {

enum : int {
    TableExists = 3010,
    ObjectNotFound = 3011,
    NoCurrentRecord = 3021,
    Duplicate = 3022,
    FileNotFound = 3024,
    ReadOnly = 3027,
    BadPassword = 3031,
    NoTransaction = 3034,
    FileInUse = 3045,
    LockFailed = 3050,
    TooFewParameters = 3061,
    CannotExecuteSelect = 3065,
    SyntaxError = 3075,
    UpdateWithoutEdit = 3020,
    FieldTooSmall = 3163,
    RecordDeleted = 3167,
    DataChanged = 3197,
    DatabaseExists = 3204,
    Locked = 3218,
    InvalidOperation = 3219,
    FieldRequired = 3314,
    ZeroLength = 3315,
    Refused = 3317,
    UnrecognizedFormat = 3343,
    TooComplex = 3360,
    InvalidObject = 3420,
    TypeConversion = 3421,
    Reserved = 3000,
};

// The system's text for an error number; %1 is filled with arg where the text names one.
QString message(int number, const QString& arg = {});

// Throws the error with its standard text.
[[noreturn]] void raise(int number, const QString& arg = {}, const QString& jetSql = {},
                        const QString& sqliteSql = {});

// Whether the failing statement was reading or writing (decides 3050 vs 3218).
enum class Phase { Read, Write };

// Maps a failed SQLite call on db (result rc) to the system's error.
DbError fromSqlite(sqlite3* db, int rc, Phase phase, const QString& jetSql = {},
                   const QString& sqliteSql = {});

} // namespace ldb::dberr
