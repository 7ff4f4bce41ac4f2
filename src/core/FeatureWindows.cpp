#include "core/FeatureWindows.h"

#include "core/AccountManagement.h"
#include "core/fLogView.h"

namespace FeatureWindows {

void registerAll() {
    AccountManagement::registerWindow();
    fLogView::registerWindow();
}

} // namespace FeatureWindows
