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
//
// As soon as its handle is open, the worker also translates the texts given as
// toTranslate (the statements the caller is about to open): lendTranslations hands the caller's handle
// those translations and the ones statement() made, so that its own opens of those
// texts need not translate them again. A translation depends only on the text and on
// the tables the handle sees, so they are lent only while the caller's handle sees
// the very schema the worker translated against: the same schema version as at
// start(), no TEMP table and no other file attached.

#include <QHash>
#include <QString>
#include <QStringList>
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
struct Translation;

class KeysReadAhead {
public:
    // Opens the read-only handle onto the file at path on the worker thread at once.
    // statement runs there with that handle once start() is called; what it throws
    // ends the read-ahead quietly.
    KeysReadAhead(const QString& path, std::function<QString(Database&)> statement, QStringList toTranslate = {});
    // The same, started at once on db.
    KeysReadAhead(const Database& db, std::function<QString(Database&)> statement);
    // Waits for the worker (the read-only handle is closed there); a read not started
    // is dropped.
    ~KeysReadAhead();

    // db: the caller's open handle onto that file, held in use from now until take()
    // (so it stays the handle the caller's opens get). Its state is noted now, then the
    // worker reads; with a handle onto another file, one that could see other rows
    // (see above), or none (unset), nothing is read. Only the first call counts.
    void start(const Database& db);
    KeysReadAhead(const KeysReadAhead&) = delete;
    KeysReadAhead& operator=(const KeysReadAhead&) = delete;

    // The keys read for source, once, as the rule above allows; waits for the read.
    std::optional<std::vector<qint64>> take(const Database& db, const QString& source);
    // Adds the worker's translations to db's handle (the one start() was given), once,
    // as the rule above allows, if they are made by now (it never waits). The
    // statement's own text is never lent: take() compares it with the caller's own
    // translation.
    void lendTranslations(const Database& db);

private:
    struct FileState {
        qint64 dataVersion = -1, schemaVersion = -1, changes = -1;
        bool operator==(const FileState&) const = default;
    };
    static std::optional<FileState> stateOf(Connection& c);
    // The schema version of a handle that sees only its own file's tables (no TEMP
    // table, nothing attached); nullopt otherwise.
    static std::optional<qint64> plainSchemaOf(Connection& c);

    std::weak_ptr<Connection> m_conn;  // the caller's handle, once started on it
    std::unique_ptr<Database> m_held;  // keeps it in use until take()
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
    bool m_translated = false, m_lent = false;
    QHash<QString, std::shared_ptr<const Translation>> m_translations;
    QString m_source, m_sql;
    std::vector<qint64> m_keys;
};

} // namespace ldb
