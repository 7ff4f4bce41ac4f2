#pragma once
// The mail store of module mMail: the operations on whole stored mails and the
// receive work tables of the mail database.
//
// A stored mail is the rows of メールフォルダ<n> (the selected data set's number
// after the name) that share its GOID, plus its message file
//     AppFolder + "mail<n>\" + 保存フォルダ + GOID + ".eml".
// 保存フォルダ is relative to the set's mail folder and ends in "\" ("受信フォルダ\",
// "顧客\2024\"); paths stay system texts with "\" and become paths of this machine
// only where a file is touched (AppEnv::nativePath).
//
// Every operation opens the mail database itself (mShellKt::OpenMainDatabase with
// mail = true) and closes it before it returns, except those given an open one.

#include <QString>
#include <QStringList>

#include "core/shellkt/StoreTables.h"

class FileJournal;

namespace ldb {
class Database;
}

namespace mMail {

// Writes the state code into フラグ of the first row found with the GOID; an empty
// GOID, or one without rows, changes nothing. Errors reach the caller. set: the data
// set whose mails these are (none: the selected one).
void SetMailFlag(const QString& goid, qint16 flag, const StoreTables::DataSet& set = std::nullopt);

// Moves a stored mail to another folder (mode 0 or 1) or deletes it for good (mode 2);
// any other mode changes nothing and returns false. True when a row or the file
// changed.
//
// mailFile is the full system path of the mail's message file (may be empty or name a
// missing file: then only the rows change); mailFolder the set's mail folder relative
// to AppFolder ("mail2\"). The target of a move is altTarget when given, else target:
// a full folder path below the mail folder (AppFolder + mailFolder is taken off, "\"
// added when missing); with neither, "削除済\".
//
// A move updates the rows and records the file's move in the set's file journal in one
// transaction, then moves the file (a rename; a copy and a remove across file systems),
// creating the target folder when it is missing: a process killed after the commit has
// the file moved at the next start. A file of the same name in the target folder stops
// the move (error 58) before anything changed; a target outside the mail folder is
// refused (error 75); rows that cannot be written leave the file where it was. A file
// that cannot be moved after the commit stays owed (the error reaches the caller).
// With moves given, its entries are the caller's to end (moves->done() after a run of
// moves: one commit for all); without, each move ends its own.
//
// A delete for good deletes the rows in one transaction and writes one line per row to
// MailDel<yyyymmdd>.log in AppFolder after its commit; the file is removed after the
// commit. Inside a caller's transaction (where that commit only ends a savepoint) the
// caller passes deleteLog: the lines are added there, and the caller writes them with
// WriteDeleteLog once its own commit is done, so the log never lists a rolled-back
// delete; such a caller passes no mailFile.
bool MoveMailToFolder(ldb::Database& db, int mode, const QString& goid, const QString& mailFile,
                      const QString& mailFolder, const QString& target, const QString& altTarget = {},
                      FileJournal* moves = nullptr, QStringList* deleteLog = nullptr);
// Writes delete-log lines (from MoveMailToFolder's deleteLog) to today's MailDel log.
void WriteDeleteLog(const QStringList& entries);
// The file journal of the selected set's mails.
FileJournal MailFileJournal(ldb::Database& db);

// Drops the left-over work tables of the mail database: every table whose name
// contains "_". The store tables have none; the receive work tables are TEMP tables of
// their run's handle and never in the file.
// Always false; errors reach the caller.
bool DropMailWorkTables();

// The receive work table of one pass: a table of the given name (a GUID text without
// braces and hyphens) with the columns of メールフォルダ<n> - same names, types and
// order - where every text and memo column accepts "" and defaults to it, every
// 16-bit integer column keeps its source's default and Yes/No columns default to
// False. It is a TEMP table of db's handle, gone with the handle (a killed run leaves
// nothing in the shared file). Errors are logged and raised again.
void MakeDmyTable(const QString& tableName, ldb::Database& db);
// Drops the work table of that exact name; never fails.
void DeleteDmyTable(const QString& tableName, ldb::Database& db) noexcept;

} // namespace mMail
