#pragma once
// Text counting of the system library.

#include <QString>

namespace SysLib {

// Occurrences of the pattern, overlapping ones counted (the twin of mShellKt::CountString).
int CountMatches(const QString& text, const QString& pattern);

} // namespace SysLib
