#pragma once
// The operation log: one row per user action in a database per calendar month,
// log\C_2000-<yyyymm>.log under the program folder, table LogData (thirteen text
// columns: Date, User, Action, Func01..Func10). Every record opens the month's
// file, adds its row and closes it again. Switches Logging and LogErrMode of
// system\SysDat.ini [System] decide whether records are written and whether
// failures are shown (and the repair offered).
//
// Repair of a damaged month: the damaged file is copied to log\Errdb\, what can
// be read of it is recovered into log\restoration<yyyymmdd>.log, that file
// replaces the month's file (a new empty one when nothing could be recovered),
// and only then the repair record is written.

#include <QString>

#include "platform/db/TableDef.h"

namespace mLogData {

// Process-wide switches (see the header comment).
extern bool LoggingOn;
extern bool LogErrModeOn;
extern bool LogDbCreateFailed;

// Writes one record when enabled; never raises a failure to the caller.
void WriteProc(bool enabled, const QString& action, const QString& func01 = {}, const QString& func02 = {},
               const QString& func03 = {}, const QString& func04 = {}, const QString& func05 = {},
               const QString& func06 = {}, const QString& func07 = {}, const QString& func08 = {},
               const QString& func09 = {}, const QString& func10 = {});

// This month's file (system path text), with folder and database made when
// missing; empty when that failed.
QString NameGet();

// Creates the database at path (system path text); true when that failed.
bool DbCreate(const QString& path);

// Puts the operation-log password on a new file; true when that failed (never shown).
bool SetLogPassword(const QString& path);

// The current local date and time as the Date column holds it: "yy/mm/dd hh:mm:ss".
QString LogDateText();

// Repairs the damaged monthly file at path (system path text).
void restoration(const QString& path);

// Reads the logging switch from key of section in file (writing "1" when the
// key is missing) and sets LogErrModeOn from LogErrMode of the same section.
bool ReadLogSetting(const QString& section, const QString& key, const QString& file);

// The path of a month's file (system path text) and the connect text of the files.
QString monthFilePath(int year, int month);
QString connectText();
// The operation-log password (a setting, shared by every monthly file).
QString logPassword();

// The definition of LogData (registered with the schema registry).
const ldb::TableDef& logDataTable();

} // namespace mLogData
