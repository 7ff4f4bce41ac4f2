#include "core/StoreTables.h"

#include <QRegularExpression>

#include "platform/vb/VbError.h"

namespace StoreTables {

namespace {
QString& selected() {
    static QString number;
    return number;
}
} // namespace

QString SelectNumber() { return selected(); }

void setSelectNumber(const QString& number) {
    // Only the empty text or a plain number may become part of a table name.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    if (!digits.match(number).hasMatch())
        throw VbError(5, VbError::describe(5), QStringLiteral("StoreTables"));
    selected() = number;
}

} // namespace StoreTables
