#pragma once
// Files of one process in folders that every user and workstation shares (db\,
// db\backup\, log\, system\).
//
// A temporary file there carries the user, the computer and the process in its name
// (tag()), so two users, workstations or processes never write, replace or delete each
// other's temporary files. A file that others read under its final name (a backup, a
// repaired database, a settings copy) is written whole under such a name and then
// renamed over the final name in one step: a reader sees the old file or the complete
// new one, never a partial or a missing one, and a process killed in the middle leaves
// only its own temporary file behind.
//
//     const QString tmp = ProcessFiles::privatePath(dst);      // dst.<user>_<pc>_<pid>.tmp
//     engine.backupDatabase(src, tmp, connect);
//     if (!ProcessFiles::replace(tmp, dst)) ...
//
//     ProcessFiles::copyInto(source, target, &error);          // a whole copy, renamed into place

#include <QSet>
#include <QString>

namespace ProcessFiles {

// "<user>_<computer>_<pid>" of the running process (taken anew on each call, so a
// forked process has its own); characters that do not belong in a file name are "_".
QString tag();
// The tag of process pid of this user and computer.
QString tagOf(qint64 pid);

// path + "." + tag() + suffix, in the folder of path: a name no other process uses.
// A file left under it by an earlier process of the same tag is that process's
// leftover, never another's work. Only the suffixes ".tmp" and ".compact" mark files
// that removeLeftovers may take away; any other suffix keeps a file until it is dealt
// with by hand.
QString privatePath(const QString& path, const QString& suffix = QStringLiteral(".tmp"));

// Removes from folder the temporary files (privatePath names, with their "-journal"
// and ".ldb" companions) that processes of this computer, whoever ran them, left when
// they ended in the middle of their work; files of running processes and of other
// computers stay, and so do the files named in keep (native paths: files still owed to
// their places). Returns how many were removed.
int removeLeftovers(const QString& folder, const QSet<QString>& keep = {});

// True when tag is a tag() of a process of this user on this computer that has ended:
// never this process's, a running one's, nor one of another user or computer. For the
// callers that clean up their own per-process names.
bool endedTag(const QString& tag);

// True when tag is a tag() of a process of this computer that has ended, whoever ran it
// (whether a process of this computer has ended does not depend on its user): never
// this process's, a running one's, nor one of another computer. For work a process
// owes the shared folders (the file journal, shared work folders, leftovers).
bool endedOnThisComputer(const QString& tag);

// Renames from over to in one step (an existing to is replaced); false when it could not.
bool replace(const QString& from, const QString& to);

// Gives the file from the name to only when no file has that name (a hard link, or on a
// file system without them a rename that never replaces): a file another process put
// there first is never replaced nor rewritten. from is gone afterwards unless Failed.
enum class Placed { Yes, Taken, Failed };
Placed placeNew(const QString& from, const QString& to);

// A whole copy of from (bytes and permissions) under to: written to privatePath(to),
// flushed to the disk and renamed over to. On failure to is left as it was, the
// temporary file is removed, false is returned and error (when given) says why;
// diskFull (when given) tells a disk (or quota) that is full, error then saying so.
bool copyInto(const QString& from, const QString& to, QString* error = nullptr, bool* diskFull = nullptr);

// Who holds a QLockFile's file. QLockFile creates the file first and writes its process
// into it a moment later: a reader in between sees a lock that names nobody, which is a
// live lock being taken, not one left behind. lockOwner therefore waits for an unnamed
// file to name its owner (or go away) for up to a second before it calls it Ownerless
// (left by a process that ended between creating the file and writing it). pid,
// computer and app are set when Named.
enum class LockOwner { Gone, Named, Ownerless };
LockOwner lockOwner(const QString& path, qint64* pid = nullptr, QString* computer = nullptr, QString* app = nullptr);

} // namespace ProcessFiles
