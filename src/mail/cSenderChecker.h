#pragma once
// The lock files of the automatic sender: interlock (sending) and reservelock (a start
// asked for), both in AppFolder(). Line 1 of a lock file is its time stamp
// "yyyy/mm/dd hh:mm:ss", line 2 the user who wrote it. A lock is fresh while the number
// of minute boundaries from its stamp to now is at most 5 (a future stamp is fresh).
// Kinds: 1 interlock, 2 reservelock, 0 both.

#include <QDateTime>
#include <QString>

#include <functional>

class cSenderChecker {
public:

    QString UserName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }

    bool FileExists(int kind) const;
    bool FileArraival(int kind) const;
    // Kind 1 removes interlock. The reservation (kinds 2 and 0) is removed only while it is
    // the one this process wrote (the same bytes in the same file, so never one another
    // process took meanwhile, even under the same user name in the same second); kind 0
    // also removes one that is not fresh, as CreateFileExclusive takes a stale lock over.
    // True unless an error occurred (another process's lock left alone is no error).
    bool DeleteFile(int kind) const;

    // The program-wide instance.
    static cSenderChecker& instance();

    // Shared with cEachSenderChecker: the stamp of line 1 (false when the file is
    // missing or line 1 is not a date) and the freshness rule.
    static bool ReadFileTime(const QString& nativePath, QDateTime& when);
    static bool isFresh(const QDateTime& stamp, const QDateTime& now);
    static bool removeFile(const QString& nativePath);

private:
    void requireUser(const char* source) const;
    // In AppFolder(), which stays the same for the whole run (tests move it).
    static bool removeOwnLock(const QString& path, bool alsoStale);
    static QString interlockPath();
    static QString reservelockPath();
    QString m_userName;

public:
    // ---- waiting, the writer's name and writing a lock file ----
    // Every operation below (and FileExists, FileArraival, DeleteFile) raises error 17
    // to the caller while UserName is empty, before it touches a file.

    // Waits until FileExists(kind) is true or 30 seconds have passed, sleeping in steps
    // of 100 ms; paints and timers run meanwhile, keys and clicks wait until it returns.
    void FileExistsWait(int kind) const;
    // Line 2 of interlock (kinds 1, 0) when it exists and is not empty, else line 2 of
    // reservelock (kinds 2, 0); "" otherwise.
    QString FileUseName(int kind) const;
    // Creates or overwrites the file of kind 1 or 2 with "yyyy/mm/dd hh:mm:ss" CR LF
    // and UserName CR LF in CP932, readable and writable by the group (the companion
    // senders of other PCs and users share the folder). The bytes are written under a
    // name of this process and renamed over the lock, so no reader sees it empty.
    // Kind 0 raises error 17; any other kind logs an ERROR line and gives false.
    bool WriteFile(int kind) const;
    // The same bytes, but only when no file of that kind is there: they are written
    // whole under a name of this process and then given the lock's name by a hard
    // link (a rename that never replaces where the file system has no links), so of
    // two PCs starting at once exactly one gets it and a lock that is visible always
    // carries its time. A lock that is not fresh is renamed to a name of this process
    // (of two PCs finding it stale only one can), removed when what was renamed is
    // still the stale one (a fresh lock renamed by mistake is put back), and the lock
    // tried once more. Busy, with nothing written, while a fresh file of that kind
    // exists; Failed (logged) when the lock could not be written.
    enum class Claim { Taken, Busy, Failed };
    Claim ClaimFileExclusive(int kind) const;
    // ClaimFileExclusive(kind) == Claim::Taken.
    bool CreateFileExclusive(int kind) const { return ClaimFileExclusive(kind) == Claim::Taken; }
    // Line 2 of a lock file ("" when the file is missing); a file of fewer than two
    // lines raises error 62.
    static QString ReadFileUser(const QString& nativePath);

    // The elapsed milliseconds FileExistsWait measures with (tests replace it; an
    // empty function restores the monotonic clock).
    static void setElapsedSource(std::function<qint64()> source);

    // A lock file (not a folder) is there; the paths of the three lock files.
    static bool fileExists(const QString& nativePath);
    static QString eachSenderLockPath();
    // The same as minute numbers (the polling path: no date-time conversions): the
    // stamp's calendar minute (false as ReadFileTime) and the current one. *empty is set
    // when the file is there but holds no line 1 at all (an empty first line is a line).
    static bool ReadFileMinute(const QString& nativePath, qint64& minute, bool* empty = nullptr);
    static qint64 NowMinute();
    // The lock at nativePath is stamped at most 5 minute boundaries before now; a file
    // without line 1 is not fresh and writes an ERROR line under logName.
    static bool freshLock(const QString& nativePath, qint64 now, const char* logName);
};
