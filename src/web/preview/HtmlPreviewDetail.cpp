// The design preview of the detail page.
#include "web/preview/HtmlPreviewDetail.h"

#include "platform/vb/VbError.h"

namespace Html {

QString MakePreviewDat(bool, std::int16_t, const QString&, std::int32_t, const QString&, bool) {
    throw VbError(5, VbError::describe(5), QStringLiteral("MakePreviewDat"));
}

} // namespace Html
