#pragma once
// Procedures of the website's style and script files that the page parts share.

#include <QString>
#include <cstdint>

namespace mWebPages {

// The bucket folder of a property's detail pages: the number integer-divided by 5000
// ("2" for 12345).
QString GetPageFolder(std::int32_t bukkenNo);

} // namespace mWebPages
