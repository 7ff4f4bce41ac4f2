#pragma once
// The keys of a dynaset read ahead. A read-only handle of its own onto the file, in a
// worker thread, opens the statement that statement() gives on that handle as a dynaset
// and keeps the keys it took, while the caller's thread does other work. The handle can
// be opened while the caller still opens its own; the read begins with start(). A dynaset
// opened later on the caller's handle with exactly that text takes them instead of
// reading them again (DataSource::refresh), when the caller's handle could not see
// other rows: it holds no transaction and no TEMP table, the text translates the same
// there and reads no clock, and neither that handle nor any other has changed the file
// since the read-ahead was started. Otherwise the dynaset reads its keys as always.

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ldb {

class Connection;
class Database;

class KeysReadAhead {
public:
    // Opens the read-only handle onto the file at path on the worker thread at once.
    // statement runs there with that handle once start() is called; what it throws
    // ends the read-ahead quietly.
    KeysReadAhead(const QString& path, std::function<QString(Database&)> statement);
    // The same, started at once on db.
    KeysReadAhead(const Database& db, std::function<QString(Database&)> statement);
    // Waits for the worker (the read-only handle is closed there); a read not started
    // is dropped.
    ~KeysReadAhead();

    // db: the caller's open handle onto that file. Its state is noted now, then the
    // worker reads; with a handle onto another file, or one that could see other rows
    // (see above), nothing is read. Only the first call counts.
    void start(const Database& db);
    KeysReadAhead(const KeysReadAhead&) = delete;
    KeysReadAhead& operator=(const KeysReadAhead&) = delete;

    // The keys read for source, once, as the rule above allows; waits for the read.
    std::optional<std::vector<qint64>> take(const Database& db, const QString& source);

private:
    struct FileState {
        qint64 dataVersion = -1, schemaVersion = -1, changes = -1;
        bool operator==(const FileState&) const = default;
    };
    static std::optional<FileState> stateOf(Connection& c);

    std::shared_ptr<Connection> m_conn;  // the caller's handle, once started on it
    FileState m_state;
    QString m_path;
    std::thread m_worker;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_go = false, m_dropped = false;
    bool m_done = false;
    bool m_read = false;
    bool m_taken = false;
    QString m_source, m_sql;
    std::vector<qint64> m_keys;
};

} // namespace ldb
