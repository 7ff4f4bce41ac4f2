#pragma once
// One field of a recordset's current row (a light view; valid while the recordset is open).

#include <QString>
#include <QVariant>

#include "platform/db/DbTypes.h"

namespace ldb {

class RecordsetImpl;

class Field {
public:
    Field(RecordsetImpl* rs, int index) : d(rs), i(index) {}

    QString name() const;
    FieldType type() const;
    int size() const;            // Text: characters; others: bytes of the type
    int ordinal() const { return i; }
    QString sourceTable() const;
    QString sourceField() const;
    bool required() const;
    bool allowZeroLength() const;

    // Null is an invalid QVariant; Boolean reads bool, Date QDateTime, numbers
    // qint64/double, texts QString, LongBinary QByteArray.
    QVariant value() const;
    bool isNull() const;
    QString text(const QString& nullAs = {}) const;
    qint64 toLong(qint64 nullAs = 0) const;
    double toDouble(double nullAs = 0) const;
    bool toBool() const;

    // Sets the value in the edit buffer (after edit()/addNew()). Converts as the
    // column's type demands: text that is not a number into a number or date field
    // gives 3421; a text longer than the field's size gives 3163.
    void setValue(const QVariant& v);
    Field& operator=(const QVariant& v) { setValue(v); return *this; }

private:
    RecordsetImpl* d;
    int i;
};

} // namespace ldb
