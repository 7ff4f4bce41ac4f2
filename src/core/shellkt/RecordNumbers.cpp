#include "core/shellkt/RecordNumbers.h"

#include <QThread>

#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"

namespace RecordNumbers {

namespace {

QString bracketed(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('[')))
        ldb::dberr::raise(3265, name);
    return QLatin1Char('[') + name + QLatin1Char(']');
}

qint64 takeOnce(ldb::Database& db, const QString& col) {
    ldb::Workspace& ws = *db.workspace();
    // On its own the take holds the write lock from the start, so two users never
    // meet half-way (a reader upgrading to a writer would fail at once instead of waiting).
    if (ws.depth() == 0)
        ws.beginTransImmediate();
    else
        ws.beginTrans();
    try {
        // The increment comes first: it takes the write lock before anything is read,
        // so no other handle can read the same value meanwhile.
        const qint64 changed = db.execute(QStringLiteral("UPDATE ") + kTable + QStringLiteral(" SET ") + col
                                          + QStringLiteral(" = ") + col + QStringLiteral(" + 1"));
        qint64 number = -1;
        if (changed > 0) {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + col + QStringLiteral(" AS n FROM ") + kTable,
                                                 ldb::RecordsetKind::ForwardOnly);
            if (rs.eof() || rs[u"n"].isNull()) {
                rs.close();
                throw ldb::DbError(94, QStringLiteral("Null の使い方が不正です。"), QStringLiteral("RecordNumbers"));
            }
            number = rs[u"n"].toLong() - 1;
            rs.close();
            ws.commitTrans();
        } else {
            ws.rollback();
        }
        return number;
    } catch (...) {
        try {
            ws.rollback();
        } catch (...) {
        }
        throw;
    }
}

} // namespace

qint64 take(ldb::Database& db, const QString& column) {
    const QString col = bracketed(column);
    ldb::Workspace& ws = *db.workspace();
    // On its own (no caller transaction) a take that met another user's lock is simply
    // tried again for a while; inside a caller's transaction the caller decides.
    const int attempts = ws.depth() == 0 ? 5 : 1;
    for (int i = 1;; ++i) {
        try {
            return takeOnce(db, col);
        } catch (const ldb::DbError& e) {
            const bool busy = e.number() == ldb::dberr::Locked || e.number() == ldb::dberr::LockFailed;
            if (!busy || i >= attempts)
                throw;
            QThread::msleep(10 + 10 * i);
        }
    }
}

} // namespace RecordNumbers
