#pragma once
// Short forms of the official zoning district names (用途地域) for places where space
// is tight.

#include <QString>

namespace mTextConvert {

// The short form of a full zoning name (exact, whole-text comparison); any other text
// comes back unchanged.
QString ShortenZoningName(const QString& name);

} // namespace mTextConvert
