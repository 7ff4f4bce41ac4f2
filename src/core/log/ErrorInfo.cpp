#include "core/log/ErrorInfo.h"

#include "platform/db/DbTypes.h"
#include "platform/vb/VbError.h"

ErrorInfo errorInfo(const std::exception& e, int otherNumber) {
    if (const auto* db = dynamic_cast<const ldb::DbError*>(&e))
        return {db->number(), db->description()};
    if (const auto* vb = dynamic_cast<const VbError*>(&e))
        return {vb->number(), vb->description()};
    return {otherNumber, QString::fromUtf8(e.what())};
}
