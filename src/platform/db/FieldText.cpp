/*
 * Picks a grid cell's text by the field's type, with Null settled separately for each group of
 * types.
 */
#include "platform/db/FieldText.h"

#include <QDateTime>

#include "platform/db/Field.h"

namespace ldb {

QString gridCellText(const Field& f) {
    switch (f.type()) {
    case FieldType::Boolean:
        // Null is tested first because toBool() reads it as false, which would show "False".
        return f.isNull() ? QString() : QString::fromLatin1(f.toBool() ? "True" : "False");
    case FieldType::Text:
    case FieldType::Memo:
        return f.text();
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        return QString::number(f.toLong(0));
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        // text() without an argument would leave a Null number blank.
        return f.isNull() ? QStringLiteral("0") : f.text();
    case FieldType::Date:
        return f.isNull() ? QString() : f.value().toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    default:
        return {};
    }
}

} // namespace ldb
