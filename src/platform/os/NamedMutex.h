#pragma once
// A lock between processes of this machine, known by its name: a lock file in the
// user's runtime folder (QStandardPaths::RuntimeLocation) taken with QLockFile. It is
// held while its object lives; destroying the object, or the end of the process,
// releases it, and the lock of a process that died without releasing it is taken
// over by the next one that tries. Taking is one step: of two processes that try at
// the same moment exactly one succeeds.

#include <QString>

#include <memory>

class QLockFile;

class NamedMutex {
public:
    // The lock of that name, or null when another holder (this process included) has it
    // or the lock file cannot be written.
    static std::unique_ptr<NamedMutex> tryCreate(const QString& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    const QString& name() const { return m_name; }
    // The lock file of a name (characters other than letters, digits, '.', '_' and '-'
    // are percent-encoded).
    static QString lockFilePath(const QString& name);

private:
    NamedMutex(QString name, std::unique_ptr<QLockFile> file);
    QString m_name;
    std::unique_ptr<QLockFile> m_file;
};
