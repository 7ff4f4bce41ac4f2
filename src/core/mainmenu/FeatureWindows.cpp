#include "core/mainmenu/FeatureWindows.h"

#include "core/accounts/AccountManagement.h"
#include "core/log/fLogView.h"
#include "property/search/fEstSrchEx.h"

namespace FeatureWindows {

void registerAll() {
    AccountManagement::registerWindow();
    fLogView::registerWindow();
    fEstSrchEx::registerWindow();
}

} // namespace FeatureWindows
