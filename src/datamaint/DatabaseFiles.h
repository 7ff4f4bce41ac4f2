#pragma once
// The file work of the database tools of the data maintenance window: the dated pair
// of copies, the compaction with its one-generation backup, the restore of a saved
// pair and the time stamp its folder files replaced databases under. Paths are native;
// failures come back as an outcome (number and text of the error), never as a box.
//
// Every file that others open under its final name is written whole under a name of
// this process first and renamed into place, so nobody sees a partial file.

#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/db/Engine.h"
#include <optional>

namespace DatabaseFiles {

inline constexpr char16_t kMainName[] = u"Q5TavDB.mdb";
inline constexpr char16_t kMailName[] = u"Q5TavMailDB.mdb";

struct Outcome {
    bool ok = true;
    int number = 0;
    QString text;
    bool refused = false;  // a chosen file that is not taken: nothing was changed
};

// folder + "/" + YYMMDD + "-": the start of both names of a dated pair.
QString BackupPrefix(const QString& folder, const QDate& day);

// Copies each live file that exists to prefix + its name with the engine's online
// backup (others may be writing), replacing an older copy only once the new one is
// whole. A missing live file is skipped; a failed copy leaves no partial file and
// stops with its error.
Outcome BackupPair(const QString& mainPath, const QString& mailPath, const QString& prefix, const QString& connect);

// The mail file saved with a chosen main database: its folder + the part of its name
// before the first "Q5TavDB.mdb" (case-sensitive) + "Q5TavMailDB.mdb"; none when the
// name does not hold "Q5TavDB.mdb".
std::optional<QString> MailCompanion(const QString& chosen);

// yyyyMMddhhmmsszzz of the time, then suffix.
QString TimeStamp(const QDateTime& at, const QString& suffix = {});

// Compacts the main database in place, keeping it as it was under backupPath, and the
// user's work database when it exists. tempPath is a name of this process
// (ProcessFiles::privatePath); a left-over compacted copy under it is removed first.
// rename is the file rename of the swap (empty: the file system's).
using RenameFile = std::function<bool(const QString& from, const QString& to)>;
Outcome CompactMain(const QString& mainPath, const QString& tempPath, const QString& backupPath,
                    const QString& workPath, const QString& connect, const RenameFile& rename = {});

enum class SavedKind { Main, Mail };

// Whether the file starts as every SQLite database does (read before anything copies it).
bool HasDatabaseHeader(const QString& path);

// Whether a file can take the place of the live main or mail database: an SQLite file
// by its header that passes the integrity check of depth (Whole: also every index
// against its table), a database of this system (the database layer's system table
// with a readable version, and the kind's own system table: the users of the main
// database, the mail folders of the mail one) of no later schema level than this
// program's (an earlier one is brought up when opened), that opens with connect's
// password. A refusal has refused set, its text says why for the user and number is
// the database error.
Outcome CheckSavedDatabase(const QString& path, SavedKind kind, const QString& connect,
                           ldb::Engine::Check depth = ldb::Engine::Check::Quick);

struct RestoreRequest {
    QString mainPath;      // live main database
    QString mailPath;      // live mail database
    QString chosen;        // saved main database
    QString companion;     // its mail file; empty: the mail database stays
    QString restoreFolder; // where the replaced files are kept
    QString stamp;         // one stamp for both kept files
    QString connect;       // ";pwd=" + the office's database password
};

// Replaces the live files by the saved pair while holding both files' exclusive locks
// (3045 when another handle has one open, nothing changed); a saved file that is no
// SQLite file by its header is refused before that. A transaction a killed
// process left in a live file is rolled back first (Engine::settleJournal). Each saved file is copied
// under a name of this process and checked whole (CheckSavedDatabase: a refused outcome
// naming the file, nothing changed) before any live file moves. Then one recorded swap
// (platform/db/FileSwap.h, journal SwapJournal) keeps the live files in the restore
// folder as stamp + name and renames the copies over the live names: a cut leaves
// both files old or both new, never a missing one, and the next start finishes it.
// Any failure puts back what had moved. A mail database that is missing is only
// written, never kept. No copy of this process stays behind.
Outcome RestorePair(const RestoreRequest& request, const RenameFile& rename = {});

// Takes back a restore that RestorePair completed (the same request): the files it kept
// in the restore folder go back under the live names in one recorded swap, so a cut
// leaves both files restored or both as before; the restored files are dropped. The
// copy of an unchanged mail database is removed. The locks are taken as RestorePair does.
Outcome UndoRestore(const RestoreRequest& request, const RenameFile& rename = {});

// The journal of a restore or compaction swap of the main database (its path + ".swap").
QString SwapJournal(const QString& mainPath);

} // namespace DatabaseFiles
