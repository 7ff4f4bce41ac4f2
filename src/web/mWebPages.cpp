/*
 * Derives the detail page folder's name from the property number.
 */
#include "web/mWebPages.h"

namespace mWebPages {

QString GetPageFolder(std::int32_t bukkenNo) { return QString::number(bukkenNo / 5000); }

} // namespace mWebPages
