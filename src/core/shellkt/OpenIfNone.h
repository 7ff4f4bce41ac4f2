#pragma once
// The open-if-none rule of the shared procedures: a database variable that is unset
// gets the main database for the procedure's run and is closed and unset again when
// the procedure leaves (errors included); an open database passed in stays open.

#include "core/shellkt/mShellKt_db.h"

class OpenIfNone {
public:
    explicit OpenIfNone(ldb::Database& db) : m_db(db), m_opened(!db.isSet()) {
        if (m_opened)
            mShellKt::OpenMainDatabase(m_db);
    }
    ~OpenIfNone() {
        if (!m_opened)
            return;
        try {
            mShellKt::CloseObjects(m_db);
        } catch (...) {
            m_db = {};
        }
    }
    OpenIfNone(const OpenIfNone&) = delete;
    OpenIfNone& operator=(const OpenIfNone&) = delete;

    bool opened() const { return m_opened; }

private:
    ldb::Database& m_db;
    bool m_opened;
};

// Closes a recordset when the scope ends (errors included).
class RecordsetCloser {
public:
    explicit RecordsetCloser(ldb::Recordset& rs) : m_rs(rs) {}
    ~RecordsetCloser() {
        try {
            mShellKt::CloseObjects(m_rs);
        } catch (...) {
            m_rs = {};
        }
    }
    RecordsetCloser(const RecordsetCloser&) = delete;
    RecordsetCloser& operator=(const RecordsetCloser&) = delete;

private:
    ldb::Recordset& m_rs;
};
