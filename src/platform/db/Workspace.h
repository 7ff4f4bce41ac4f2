#pragma once
// A workspace: the handles it opened (one SQLite handle per file, shared by every
// Database opened on that file) and its transaction. A file's handle stays open when its
// last Database, recordset and transaction let it go (a shared, writable handle without
// TEMP objects or attached files), resting without the file's shared lock, and serves the
// next open of the file; it closes with the workspace (the default one: at the program's
// end), or earlier when the file is taken exclusively (an exclusive open, ExclusiveFileLock,
// Engine::closeResting) or was replaced meanwhile (the next open finds another file). A transaction covers every
// file the workspace has open or opens while it runs; nested levels are savepoints,
// and rolling back the outer level undoes the committed inner ones too.
//
// Note: a transaction holds the write lock of its files from its start until commit or
// rollback; other users' transactions wait (WriteLock.h: fairly, up to its bound, then
// the user is asked to wait again) and otherwise fail (3218). Ask questions before
// beginTrans, never while a transaction holds the lock.
//
// Code outside the layer runs its transactions through ldb::Transaction
// (Transaction.h), the scope guard over beginTrans/commitTrans/rollback.

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Database.h"

namespace ldb {

class Connection;

class Workspace {
public:
    explicit Workspace(QString name);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const QString& name() const { return m_name; }

    // Opens a Database handle on path. connect may carry ";pwd=<password>".
    // Missing file 3024, wrong or missing password 3031, damaged file 3343,
    // file held exclusively elsewhere 3045.
    Database openDatabase(const QString& path, bool exclusive = false, bool readOnly = false,
                          const QString& connect = {});

    // What a level may do. An outermost Write level takes every enlisted file's write lock
    // at its start (waiting up to the busy timeout); a ReadOnly one takes none and its
    // handles refuse every write (Connection::refusesWrites) until it ends. Inside a transaction a
    // level is a savepoint of the outer one; a Write level inside a ReadOnly one is refused
    // (3219), as its writes could not be kept.
    enum class Level { Write, ReadOnly };
    void beginTrans(Level level = Level::Write);
    void commitTrans();
    void rollback();
    int depth() const { return m_depth; }
    // With a transaction open: every write through the workspace's handles is refused
    // (3027, as in a ReadOnly level; a handle opened meanwhile too) until the hold ends.
    // Holds nest. Used through WritesHeld (Transaction.h).
    void holdWrites();
    void releaseWrites();

    // Runs work once the outermost level has ended, by commit or rollback (in the order
    // given); at once while no transaction is open. For what must not wait with the
    // write lock held, such as a procedure's message box inside its caller's
    // transaction. Errors of the work are ignored; a workspace closed with work pending
    // drops it.
    void afterTransaction(std::function<void()> work);

    // Whether a handle onto the file is in use here (a Database, recordset or transaction
    // holds it). A resting handle is not in use.
    bool hasOpen(const QString& canonicalPath) const;
    // Closes the resting handle onto the file (canonical path); a handle in use stays.
    void closeResting(const QString& canonicalPath);
    // Closes every resting handle of this workspace.
    void closeResting();

    // A file's handle: the one kept open (null while none may be kept) and the one lent to
    // users (expired while it rests). Internal.
    struct Slot {
        std::shared_ptr<Connection> kept;
        std::weak_ptr<Connection> lent;
    };

private:
    friend class DatabaseImpl;
    friend class Engine;
    // Gives every handle this workspace has open the busy timeout (Engine::setBusyTimeout).
    void applyBusyTimeout(int ms);
    // Begins c's transaction levels up to the workspace's. inPathOrder: the outermost
    // level joins its files in path order, and a write lock is waited for as WriteLock.h
    // describes (else with the busy timeout).
    void enlist(const std::shared_ptr<Connection>& c, bool inPathOrder = false);
    void beginLevel(Level level);
    void endWrite();
    // The file's handle in use, taking the resting one (resumed) when there is one; null
    // when there is neither or the resting one has lost its file.
    std::shared_ptr<Connection> inUse(const QString& key);
    // Puts c in the pool and returns it as lent to users.
    std::shared_ptr<Connection> lend(const QString& key, std::shared_ptr<Connection> c);
    // The handles in use.
    std::vector<std::shared_ptr<Connection>> handlesInUse() const;
    // Whether c's file is attached to another handle of this workspace.
    bool attachedElsewhere(const Connection& c) const;
    // Lets the handles of a read-only transaction write again once it has ended.
    void endReadOnly();
    void runAfterTransaction();
    QString m_name;
    QHash<QString, std::shared_ptr<Slot>> m_pool;
    std::vector<std::shared_ptr<Connection>> m_inTx;
    int m_depth = 0;
    bool m_readOnly = false;
    bool m_holdsWrite = false;  // an outermost Write level is open (WriteLock::inWriteTransaction)
    int m_writesHeld = 0;
    std::vector<std::function<void()>> m_after;
};

} // namespace ldb
