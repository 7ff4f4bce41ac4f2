/*
 * Scope guards that open work on a workspace and undo what was not committed. A Transaction
 * remembers the depth its own begin reached and compares it with the current one: lower means its
 * level is gone, higher means a nested level is still open. ReadView wraps such a guard, or drives
 * the connection itself where there is no workspace.
 */
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Workspace.h"

namespace ldb {

namespace {

Workspace& workspaceOf(const Database& db) {
    Workspace* ws = db.workspace();
    if (!ws)
        dberr::raise(dberr::InvalidObject);
    return *ws;
}

} // namespace

Transaction::Transaction(Workspace& workspace, Start start) : m_ws(&workspace) {
    m_ws->beginTrans(start == Start::ReadOnly ? Workspace::Level::ReadOnly : Workspace::Level::Write);
    m_level = m_ws->depth();
}

Transaction::Transaction(const Database& db, Start start) : Transaction(workspaceOf(db), start) {}

WritesHeld::WritesHeld(const Database& db) : m_ws(&workspaceOf(db)) {
    m_ws->holdWrites();
}

WritesHeld::~WritesHeld() {
    m_ws->releaseWrites();
}

Transaction::~Transaction() {
    if (m_done)
        return;
    // rollback() ends one level even when SQLite reports a failure, so this ends.
    while (m_ws->depth() >= m_level) {
        // An exception leaving a destructor would end the program, so failures are dropped here;
        // rollback() is the call that reports them.
        try {
            m_ws->rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    if (m_done || m_ws->depth() < m_level) {
        // Marked done before raising, so the destructor cannot roll back a later level that
        // reaches the same depth.
        m_done = true;
        dberr::raise(dberr::NoTransaction);
    }
    if (m_ws->depth() > m_level)
        dberr::raise(dberr::InvalidOperation);
    m_ws->commitTrans();
    // Set only once commitTrans() has returned: if it throws, the destructor still rolls the level
    // back.
    m_done = true;
}

void Transaction::rollback() {
    if (m_done || m_ws->depth() < m_level) {
        m_done = true;
        dberr::raise(dberr::NoTransaction);
    }
    m_done = true;
    // The first failure is kept and thrown only after every level down to this one has been ended.
    std::exception_ptr first;
    while (m_ws->depth() >= m_level) {
        try {
            m_ws->rollback();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

ReadView::ReadView(const Database& db) {
    if (db.workspace()) {
        m_tx.emplace(db, Transaction::Start::ReadOnly);
        return;
    }
    std::shared_ptr<Connection> conn = db.connection();
    if (!conn || !sqlite3_get_autocommit(conn->handle()))
        return;  // no connection, or already inside a transaction: reads as it goes
    conn->exec(QStringLiteral("BEGIN"), dberr::Phase::Read);
    // Kept only after BEGIN succeeded; an empty m_conn tells commit() and the destructor that
    // there is no transaction of this view's own to end.
    m_conn = std::move(conn);
}

ReadView::~ReadView() {
    if (!m_conn)
        return;
    try {
        // SQLite can end a transaction by itself after some errors, and ROLLBACK would then fail.
        if (!sqlite3_get_autocommit(m_conn->handle()))
            m_conn->exec(QStringLiteral("ROLLBACK"), dberr::Phase::Read);
    } catch (...) {
    }
}

void ReadView::commit() {
    if (m_tx) {
        m_tx->commit();
        return;
    }
    if (!m_conn)
        return;
    const std::shared_ptr<Connection> conn = std::move(m_conn);
    m_conn.reset();
    if (!sqlite3_get_autocommit(conn->handle()))
        conn->exec(QStringLiteral("COMMIT"), dberr::Phase::Read);
}

} // namespace ldb
