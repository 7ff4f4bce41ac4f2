#include "platform/db/Transaction.h"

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

Transaction::~Transaction() {
    if (m_done)
        return;
    // rollback() ends one level even when SQLite reports a failure, so this ends.
    while (m_ws->depth() >= m_level) {
        try {
            m_ws->rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    if (m_done || m_ws->depth() < m_level) {
        m_done = true;
        dberr::raise(dberr::NoTransaction);
    }
    if (m_ws->depth() > m_level)
        dberr::raise(dberr::InvalidOperation);
    m_ws->commitTrans();
    m_done = true;
}

void Transaction::rollback() {
    if (m_done || m_ws->depth() < m_level) {
        m_done = true;
        dberr::raise(dberr::NoTransaction);
    }
    m_done = true;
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

} // namespace ldb
