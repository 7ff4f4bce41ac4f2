#include "core/shellkt/RecordNumbers.h"

#include <QThread>

#include "platform/db/DbErrors.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

namespace RecordNumbers {

namespace {

qint64 takeOnce(ldb::Database& db, const QString& col) {
    // On its own the take holds the write lock from the start, so two users never
    // meet half-way (a reader upgrading to a writer would fail at once instead of waiting).
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    // The increment comes first: it takes the write lock before anything is read,
    // so no other handle can read the same value meanwhile.
    const qint64 changed = db.execute(QStringLiteral("UPDATE ") + kTable + QStringLiteral(" SET ") + col
                                      + QStringLiteral(" = ") + col + QStringLiteral(" + 1"));
    if (changed == 0)
        return -1;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + col + QStringLiteral(" AS n FROM ") + kTable,
                                         ldb::RecordsetKind::ForwardOnly);
    if (rs.eof() || rs[u"n"].isNull()) {
        rs.close();
        throw ldb::DbError(94, QStringLiteral("Null の使い方が不正です。"), QStringLiteral("RecordNumbers"));
    }
    const qint64 number = rs[u"n"].toLong() - 1;
    rs.close();
    tx.commit();
    return number;
}

} // namespace

qint64 take(ldb::Database& db, const QString& column) {
    const QString col = ldb::sqltext::bracketName(column);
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
