#pragma once
// Settings-file key writes collected while a database change runs and written only
// after its commit: a rollback simply drops the queue, so the files never disagree
// with the data. Each file is written with one lock and one replace per section.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class PendingIniWrites {
public:
    struct Write {
        QString section, key, value;
    };

    // Queues key=value in the section of the file (a native path).
    void add(const QString& path, const QString& section, const QString& key, const QString& value);
    bool isEmpty() const { return m_files.isEmpty(); }
    // The files with queued writes, in the order first queued.
    QStringList paths() const;
    // The queued writes of one file, in order.
    QList<Write> writesOf(const QString& path) const;
    // Writes every queued key and clears the queue; false when a file could not be
    // written (the other files are still written).
    bool apply();
    void clear() { m_files.clear(); }

private:
    QList<std::pair<QString, QList<Write>>> m_files;
};
