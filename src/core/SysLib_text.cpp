#include "core/SysLib_text.h"

#include "core/mShellKt_text.h"

namespace SysLib {

int CountMatches(const QString& text, const QString& pattern) { return mShellKt::CountString(text, pattern); }

} // namespace SysLib
