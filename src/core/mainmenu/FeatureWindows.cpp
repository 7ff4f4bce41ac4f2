#include "core/mainmenu/FeatureWindows.h"

#include "core/accounts/AccountManagement.h"
#include "core/log/fLogView.h"

namespace FeatureWindows {

void registerAll() {
    AccountManagement::registerWindow();
    fLogView::registerWindow();
}

} // namespace FeatureWindows
