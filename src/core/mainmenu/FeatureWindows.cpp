#include "core/mainmenu/FeatureWindows.h"

#include "core/accounts/AccountManagement.h"
#include "core/log/fLogView.h"
#include "stepmail/fStpScheduler.h"

namespace FeatureWindows {

void registerAll() {
    AccountManagement::registerWindow();
    fLogView::registerWindow();
    fStpScheduler::registerWindow();
}

} // namespace FeatureWindows
