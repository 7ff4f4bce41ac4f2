#pragma once
// The one way to run a change in a transaction: a scope guard over a workspace.
//
//     ldb::Transaction tx(db);          // begins on db's workspace
//     ... writes ...
//     tx.commit();                      // explicit; leaving the scope without it rolls back
//
// Leaving the scope without commit() - a return, an exception - rolls the level
// back (an exception therefore finds the data as it was before, and the write lock
// is already given back when a catch block shows the error). Inside another
// transaction the guard is a nested level (a savepoint): its commit keeps the work
// for the outer level, whose rollback still undoes it. Levels begun inside the
// guard and left open are rolled back with it.
//
// The outermost level takes the write lock of every file the workspace has open, so a
// save waits for another user's save instead of failing; a lock held past the busy
// timeout raises 3218 ("更新できません。ロックされています。"), and nothing was written.
// Ask questions before the guard is made, never while it holds the write lock;
// write settings files after commit().

#include <memory>
#include <optional>

#include "platform/db/Database.h"

namespace ldb {

class Connection;
class Workspace;

class Transaction {
public:
    enum class Start {
        Immediate,  // the default: as the outermost level, every file's write lock is taken at
                    // once (waiting up to the busy timeout), so a read-then-write never meets
                    // another user's write lock half-way (SQLite answers that at once, no wait)
        ReadOnly,   // for read-only work wanting one view of the data: no write lock is taken,
                    // and a statement that would write inside it is refused (3027)
    };

    explicit Transaction(Workspace& workspace, Start start = Start::Immediate);
    // On the workspace db was opened in.
    explicit Transaction(const Database& db, Start start = Start::Immediate);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Ends the level keeping its work. 3034 when the level has already ended;
    // 3219 when a level begun inside it is still open (the guard then rolls back).
    void commit();
    // Ends the level undoing its work now (the destructor's rollback, for code
    // that cancels on a normal path and wants to know about a failure).
    void rollback();
    // Whether the level is still open (neither committed nor rolled back).
    bool active() const { return !m_done; }

private:
    Workspace* m_ws;
    int m_level = 0;
    bool m_done = false;
};

// While the owner of an open transaction waits with the window's events served (for
// the disk, before its commit), nothing that runs meanwhile may write into that
// transaction, which it could not undo on its own: every write through the
// workspace's handles is refused (3027) for the guard's life. Reads see the open work.
//
//     ldb::Transaction tx(db);  ... writes ...
//     { ldb::WritesHeld held(db); mShellKt::RunServed(waitForTheDisk); }
//     tx.commit();
class WritesHeld {
public:
    explicit WritesHeld(const Database& db);
    ~WritesHeld();
    WritesHeld(const WritesHeld&) = delete;
    WritesHeld& operator=(const WritesHeld&) = delete;

private:
    Workspace* m_ws;
};

// One view of the data for many small reads, sharing one lock of the file: a ReadOnly
// Transaction on a handle of a workspace; on a handle without one (a ParallelReader
// worker's) a plain read transaction of its own connection, which its commit() or its
// end finishes. Nothing may be written through the handle meanwhile.
class ReadView {
public:
    explicit ReadView(const Database& db);
    ~ReadView();
    ReadView(const ReadView&) = delete;
    ReadView& operator=(const ReadView&) = delete;
    void commit();

private:
    std::optional<Transaction> m_tx;
    std::shared_ptr<Connection> m_conn;
};

} // namespace ldb
