#pragma once
// The lock files of the automatic sender: interlock (sending) and reservelock (a start
// asked for), both in AppFolder(). Line 1 of a lock file is its time stamp
// "yyyy/mm/dd hh:mm:ss", line 2 the user who wrote it. A lock is fresh while the number
// of minute boundaries from its stamp to now is at most 5 (a future stamp is fresh).
// Kinds: 1 interlock, 2 reservelock, 0 both.

#include <QDateTime>
#include <QString>

class cSenderChecker {
public:

    QString UserName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }

    bool FileExists(int kind) const;
    bool FileArraival(int kind) const;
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
    static QString interlockPath();
    static QString reservelockPath();
    QString m_userName;
};
