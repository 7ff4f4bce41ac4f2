#include "core/FeatureWindows.h"

#include "core/AccountManagement.h"

namespace FeatureWindows {

void registerAll() {
    AccountManagement::registerWindow();
}

} // namespace FeatureWindows
