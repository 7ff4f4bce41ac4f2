#pragma once
// Whole-file writes: the new content goes to a temporary file
// beside the target, which replaces the target in one rename only when every byte
// was written, so a failure (disk full, no right, a file-size limit) leaves the old
// file as it was. Writes are unbuffered: a buffered save file can commit a file cut
// short when its last flush fails.
//
// Paths are paths of this machine (AppEnv::nativePath of a system path).

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <thread>

#include "platform/vb/VbError.h"

class QSaveFile;

namespace SafeFile {

// Puts an open save file in place. Its buffered bytes are written out first: when that
// fails (disk full, a file-size limit) the file stays uncommitted with the failure in
// error()/errorString(), and its temporary is dropped with it, so the old file stays.
// QSaveFile::commit alone can put a file cut short in place and report success then.
bool commit(QSaveFile& file);

// Replaces (or creates) path by bytes. Throws VbError (70 no right, 76 folder missing,
// 57 other) naming source; the old file stays.
void write(const QString& path, const QByteArray& bytes, const QString& source);

// Copies source over target the same way (the target's folder must exist).
void copy(const QString& source, const QString& target, const QString& errorSource);

// Writes a new file path whole without waiting for the disk: the bytes go to a
// temporary file beside it, renamed into place only when every byte was written, so
// path is never seen half-written and a failure leaves nothing under it. The file
// becomes durable with the next syncFileSystem (or whenever the system writes it).
// Throws VbError like write.
void writeUnsynced(const QString& path, const QByteArray& bytes, const QString& source);

// The same for a file that may exist: the whole new content replaces it in one rename,
// so a failure leaves the old file as it was. For files that can always be made again
// (generated pages); durable with the next syncFileSystem.
void replaceUnsynced(const QString& path, const QByteArray& bytes, const QString& source);
// replaceUnsynced in its two steps, for a thread that writes files whose order another
// thread keeps: writeHeld writes the bytes whole to a new file that is not yet in place
// (path is not touched; a failure leaves nothing); putHeld puts it in place at path in
// one step (a failure removes it and keeps the old file), dropHeld removes it. Exactly
// one of the two ends each held file. Both throw as replaceUnsynced.
//
// The held file has no name where the file system allows it (O_TMPFILE; its open
// descriptor holds it, and it vanishes with the process), so the folder of path is not
// touched before putHeld links it there; else, or while many are held, it is a
// temporary file beside path ("<path>.XXXXXX", see isTemporaryName).
struct HeldFile {
    int fd = -1;   // the unnamed file, or -1
    QString part;  // else the temporary file, a native path
};
HeldFile writeHeld(const QString& path, const QByteArray& bytes, const QString& source);
void putHeld(const HeldFile& file, const QString& path, const QString& source);
void dropHeld(const HeldFile& file) noexcept;

// Waits until everything written so far on the file system holding folder is on the
// disk: one wait for a whole series of writeUnsynced files. False when the folder
// cannot be opened or the disk reports an error.
bool syncFileSystem(const QString& folder);
// A stand-in for the disk's own time (a busy disk, in tests): run by every
// syncFileSystem before it waits, on the thread that waits; empty for none.
void setDiskWait(std::function<void()> wait);
// syncFileSystem(folder) begun on a thread of its own, for a run that goes on writing
// meanwhile and waits for the disk at its end (its own syncFileSystem then finds the
// bytes written so far on their way); the destructor waits for the thread.
class SyncBehind {
public:
    explicit SyncBehind(const QString& folder);
    ~SyncBehind();
    SyncBehind(const SyncBehind&) = delete;
    SyncBehind& operator=(const SyncBehind&) = delete;

private:
    std::thread m_thread;
};

// True when fileName (a name without folder) is that of a save file's temporary file
// ("<name>.<ext>.XXXXXX", six letters or digits put after a name that has an extension
// of its own), which a write stopped by a kill or a crash leaves beside its target.
bool isTemporaryName(const QString& fileName);

// A temporary file that a killed or crashed save left for good: a name isTemporaryName
// knows whose six characters are neither all lower-case letters nor all digits (an
// office's own copy such as "SysCfg1.ini.backup" or "WinDat.ini.250101"), last written
// kLeftoverAgeSeconds or more before reference. Files of a shared folder are written by
// several PCs: a younger one may be another PC's save still in progress, and reference
// is best a time stamped by the same file system (a PC's clock may run otherwise).
constexpr int kLeftoverAgeSeconds = 600;
bool isLeftover(const QFileInfo& file, const QDateTime& reference);

// Removes the leftovers of saves of path that stand beside it ("<path>.XXXXXX",
// isLeftover), for a save of path that has just put the file in place: the file's new
// modification time is the reference. A file that cannot be removed is passed over. The
// number removed.
int removeLeftoversBeside(const QString& path);

} // namespace SafeFile
