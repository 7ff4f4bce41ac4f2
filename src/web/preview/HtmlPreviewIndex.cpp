// The design preview of the list index page.
#include "web/preview/HtmlPreviewList.h"

#include "platform/vb/VbError.h"

namespace Html {

QString MakePreviewList(bool, std::int16_t, const QString&, const QString&) {
    throw VbError(5, VbError::describe(5), QStringLiteral("MakePreviewList"));
}

} // namespace Html
