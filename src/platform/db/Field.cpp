/*
 * Answers for one column of the recordset's current row by handing its index to the shared
 * RecordsetImpl, so a Field stores no value itself. Names, types and sizes come from the column
 * list. The numeric getters try readNumber first and build a QVariant only when it declines.
 */
#include "platform/db/Field.h"

#include "platform/db/RecordsetImpl.h"
#include "platform/db/ValueConversion.h"

namespace ldb {

QString Field::name() const { return d->cols[size_t(i)].name; }
FieldType Field::type() const { return d->cols[size_t(i)].type; }

int Field::size() const {
    switch (type()) {
    case FieldType::Text: return d->cols[size_t(i)].size;
    case FieldType::Boolean: case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: case FieldType::Single: return 4;
    case FieldType::Currency: case FieldType::Double: case FieldType::Date: return 8;
    // Memo and LongBinary land here and report 0.
    default: return 0;
    }
}

QString Field::sourceTable() const { return d->cols[size_t(i)].table; }
QString Field::sourceField() const { return d->cols[size_t(i)].origin; }

bool Field::required() const {
    const auto& c = d->cols[size_t(i)];
    // A column with no base column behind it (baseIndex below 0) is not required.
    return d->base && c.baseIndex >= 0 && d->base->columns[size_t(c.baseIndex)].required;
}

bool Field::allowZeroLength() const {
    const auto& c = d->cols[size_t(i)];
    // Without a base column the answer is true, the opposite default to required().
    return !(d->base && c.baseIndex >= 0) || d->base->columns[size_t(c.baseIndex)].allowZeroLength;
}

QVariant Field::value() const { return d->value(i); }
bool Field::isNull() const { return d->isNull(i); }
QString Field::text(const QString& nullAs) const { return d->text(i, nullAs); }

qint64 Field::toLong(qint64 nullAs) const {
    double dv;
    qint64 nv;
    bool isInt;
    if (d->readNumber(i, dv, nv, isInt))
        return nv;
    const QVariant v = d->value(i);
    if (!v.isValid() || v.isNull())
        return nullAs;
    // True counts as -1, not the 1 that QVariant's own conversion gives.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    // The cast cuts toward zero: 2.7 gives 2, -2.7 gives -2.
    return qint64(v.toDouble());
}

double Field::toDouble(double nullAs) const {
    double dv;
    qint64 nv;
    bool isInt;
    if (d->readNumber(i, dv, nv, isInt))
        return dv;
    const QVariant v = d->value(i);
    if (!v.isValid() || v.isNull())
        return nullAs;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return v.toDouble();
}

bool Field::toBool() const {
    const QVariant v = d->value(i);
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        return s.toDouble() != 0;
    }
    return v.toDouble() != 0;
}

void Field::setValue(const QVariant& v) { d->setValue(i, v); }

} // namespace ldb
