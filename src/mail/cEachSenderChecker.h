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
};
