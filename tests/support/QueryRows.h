#pragma once
// The rows of a query, each as its columns' texts joined by "|" (Null as "~"): the
// one way tests compare what a table holds.

#include <QStringList>
#include <QVariantList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

inline QStringList queryRows(ldb::Database& db, const QString& sql, const QVariantList& params = {}) {
    QStringList out;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs[i].isNull() ? QStringLiteral("~") : rs[i].text());
        out << cells.join(QLatin1Char('|'));
    }
    rs.close();
    return out;
}
