#pragma once
// Procedures of the website's style and script files that the page parts share.

#include <QString>
#include <cstdint>

namespace mWebPages {

// The bucket folder of a property's detail pages: the number integer-divided by 5000,
// truncated toward zero ("2" for 12345, "0" for -1, "-1" for -5000). Every writer,
// link and removal of a detail page uses it; mWebPages::MakePageFolder
// (web/styles/HtmlStyles.h) makes the folder.
QString GetPageFolder(std::int32_t bukkenNo);

} // namespace mWebPages
