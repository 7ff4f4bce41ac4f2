#include "core/log/mDebug.h"

namespace mDebug {

bool IsDebugMode() { return false; }

} // namespace mDebug
