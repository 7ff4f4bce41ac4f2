#pragma once
// Replacing database files that others open by name, so that a process killed at any
// point leaves every file under its name, each either as it was or as new, and a set
// of files (a main and its mail database) all old or all new.
//
// A swap is recorded in a journal beside the files (<first live>.swap) before anything
// moves. Each live file is first kept under its kept name (a hard link, else a whole
// copy renamed into place), then each new file is renamed over its live name in one
// step: the live name never goes missing (a live file that is missing gets its name);
// when a step fails, what had moved is put back
// from the kept files (the journal says so first). A journal left by a process that
// ended midway is finished (or, when it was putting back, undone) by recover() before
// anything opens the files. A failed step throws DbError 61 when the disk is full.
//
//     ExclusiveFileLock lock(live);                    // held by the caller
//     FileSwap::run(live + ".swap", {{live, fresh, kept}});
//     ...
//     FileSwap::recover(dbFolder);                     // at start

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace ldb::FileSwap {

struct Move {
    QString live;   // the name others open
    QString fresh;  // a whole new file that takes the live name; empty: the live file stays
    QString kept;   // where the live file as it was is kept; empty: not kept
};

// The file rename of the steps (tests make one fail); empty: the file system's.
using RenameFile = std::function<bool(const QString& from, const QString& to)>;

// Runs the swap. The caller holds the exclusive locks (Engine.h) of the live files and
// has written the fresh files whole; each fresh database gets a swap id of its own
// (its application id), and they are flushed to the disk before the journal.
// dropKept: a failed swap also removes the kept files (they would only repeat the live
// ones). A failed step throws DbError 75 naming the file (61 when the disk is full),
// after putting back what had moved; the fresh files are then removed.
void run(const QString& journal, const QList<Move>& moves, bool dropKept, const RenameFile& rename = {});

// A recorded swap that recover() could neither finish nor undo. Every file it names
// (namedFiles) is still needed and stays until a later recovery ends the swap.
struct Unfinished {
    enum Reason {
        Held,        // another process holds a live file (it may be running the swap)
        NoRoom,      // a step failed for want of room on the disk
        Unreadable,  // the journal cannot be read, or names a file outside its folder
                     // (links resolved) or a link
        Refused,     // a file it would rename over a live name fails the caller's check
        Unproven,    // a live file is shown to be neither the old nor the fresh one
        Failed,      // another step failed (error says which)
    };
    QString journal;
    Reason reason = Failed;
    QString error;       // the failed step's text
    QList<Move> moves;   // what the journal names; empty when it cannot be read
};

// Whether file may take the name live (a database of the kind the name is for); asked
// of every file recover() would rename over a live name, before anything moves.
using FileCheck = std::function<bool(const QString& live, const QString& file)>;

// Finishes or undoes every swap recorded in folder whose live files nobody holds and
// returns those left. Which file stands under a live name is told by the file itself,
// never by its file number (a copied folder, another server or a share gives other
// numbers): run() writes a swap id into each fresh database (its application id) and
// records it with the live file's mark. A fresh file that is gone counts as renamed
// only when the live file carries its id; with the live file the old one the swap is
// undone; a live file that is neither leaves the swap, with every file it names, as
// Unproven. Kept and fresh files are removed only once every live file is shown to be
// the old one (an undo) or each the old or the new one (finished). A step that fails
// leaves the journal as it is.
QList<Unfinished> recover(const QString& folder, const FileCheck& check = {});

// Every file the swaps name with its companions (journal, lock file, part): clean
// paths for ProcessFiles::removeLeftovers' keep set.
QSet<QString> namedFiles(const QList<Unfinished>& swaps);

// The journals of folder (native paths).
QStringList journals(const QString& folder);

// Called with the name of each step as it is done (tests slow the swap down or kill
// the process between steps); empty: nothing.
using StepHook = std::function<void(const QString& step)>;
void setStepHook(StepHook hook);

} // namespace ldb::FileSwap
