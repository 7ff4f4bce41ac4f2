#pragma once
// The operation log: one row per user action in a database per calendar month,
// log\C_2000-<yyyymm>.log under the program folder, table LogData (thirteen text
// columns: Date, User, Action, Func01..Func10). Every record opens the month's
// file, adds its row and closes it again. Switches Logging and LogErrMode of
// system\SysDat.ini [System] decide whether records are written and whether
// failures are shown (and the repair offered).
//
// Repair of a damaged month: the damaged file is copied to log\Errdb\, what can
// be read of it is recovered into log\restoration<yyyymmdd>.log.<user>_<pc>_<pid>.tmp
// (a name of this process, see ProcessFiles), that file replaces the month's file
// (a new empty one when nothing could be recovered), and only then the repair
// record is written.

#include <QString>

#include <array>
#include <functional>

#include "platform/db/TableDef.h"

namespace mLogData {

// Process-wide switches (see the header comment). LoggingOn is the program's one
// logging switch: ReadStartSetting sets it at start-up, the environment settings when
// the user changes the option; Write and every writer of records follow it.
extern bool LoggingOn;
extern bool LogErrModeOn;
extern bool LogDbCreateFailed;

// One operation-log record as it reaches the sink: the action and Func01 .. Func10.
struct Record {
    QString action;
    std::array<QString, 10> func;
};

// The one way to write an operation-log record: passes it to the sink when
// LoggingOn is set; texts a record does not need stay empty. Never raises a failure.
//     mLogData::Write(QStringLiteral("LogOut"), QStringLiteral("--------------------"));
void Write(const QString& action, const QString& func01 = {}, const QString& func02 = {},
           const QString& func03 = {}, const QString& func04 = {}, const QString& func05 = {},
           const QString& func06 = {}, const QString& func07 = {}, const QString& func08 = {},
           const QString& func09 = {}, const QString& func10 = {});

// The same with the switch given by the caller: only for records that are written
// whatever LoggingOn says (enabled true); everything else calls Write.
void WriteProc(bool enabled, const QString& action, const QString& func01 = {}, const QString& func02 = {},
               const QString& func03 = {}, const QString& func04 = {}, const QString& func05 = {},
               const QString& func06 = {}, const QString& func07 = {}, const QString& func08 = {},
               const QString& func09 = {}, const QString& func10 = {});

// Where the records that pass the switch go: this month's database unless replaced.
// Tests replace it with a recorder; an empty function puts the database back.
using Sink = std::function<void(const Record&)>;
void setSink(Sink sink);

// The start-up's reading of the switches: Logging and LogErrMode of
// system\SysDat.ini [System] (see ReadLogSetting) into LoggingOn and LogErrModeOn.
void ReadStartSetting();

// The start-up's check of this month's file, when it exists: a table it lost (its
// LogData) is made again without a question (see SchemaRegistry::ensure). A file that
// cannot be opened is left to the first record's repair. Before it, the files a killed
// process of this computer left while it made a month's file are removed.
void CheckMonthFile();

// This month's file (system path text), with folder and database made when
// missing; empty when that failed.
QString NameGet();

// Makes this month's file when it is missing, as NameGet does but without a box and in
// a workspace of its own, so a window may make it on a thread ahead of a record while
// it keeps answering. False when it could not: the record's NameGet then meets the
// failure and shows it. With a sink set (setSink) there is no file to make.
bool PrepareMonthFile();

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
