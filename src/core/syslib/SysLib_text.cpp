/*
 * Hands the counting to mShellKt::CountString unchanged, so both give equal results.
 */
#include "core/syslib/SysLib_text.h"

#include "core/shellkt/mShellKt_text.h"

namespace SysLib {

int CountMatches(const QString& text, const QString& pattern) { return mShellKt::CountString(text, pattern); }

} // namespace SysLib
