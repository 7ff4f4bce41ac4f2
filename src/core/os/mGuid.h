#pragma once
// New GUID texts: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters,
// upper-case hexadecimal. Used as unique file names and record identifiers.

#include <QString>

namespace mGuid {

// A new GUID text; empty when none can be created.
QString CreateGuidString();

} // namespace mGuid
