#pragma once
// The lock file of the one-by-one sender, eachsenderlock in AppFolder() (format and
// freshness as cSenderChecker).

#include <QString>

class cEachSenderChecker {
public:

    QString UserName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }

    bool FileExists() const;
    bool FileArraival() const;
    bool Deletefile() const;

    static cEachSenderChecker& instance();

private:
    static QString path();
    QString m_userName;

public:
    // ---- the writer's name ----
    // Every operation raises error 17 to the caller while UserName is empty.

    // Line 2 of the file when it exists and is not empty, else "".
    QString FileUseName() const;
    // Line 2 of a lock file ("" when missing; error 62 for fewer than two lines).
    static QString ReadFileUser(const QString& nativePath);
};
