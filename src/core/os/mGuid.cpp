#include "core/os/mGuid.h"

#include <QUuid>

namespace mGuid {

QString CreateGuidString() {
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return QString();
    return id.toString(QUuid::WithBraces).toUpper();
}

} // namespace mGuid
