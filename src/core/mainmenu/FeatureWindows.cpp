/*
 * Registers window openers with WindowRegistry. Three windows register themselves; the property
 * search gets a factory here that passes the request's menu, syubetu and Style to OpenUserSearch.
 * Run it before these windows are requested.
 */
#include "core/mainmenu/FeatureWindows.h"

#include "core/accounts/AccountManagement.h"
#include "core/log/fLogView.h"
#include "core/mainmenu/FeatureRequests.h"
#include "property/search/fEstSrchEx.h"
#include "ui/WindowRegistry.h"
#include "stepmail/fStpScheduler.h"

namespace FeatureWindows {

void registerAll() {
    AccountManagement::registerWindow();
    fLogView::registerWindow();
    fStpScheduler::registerWindow();
    WindowRegistry::registerFactory<fEstSrchExRequest>(
        [](const FeatureRequest& from, const fEstSrchExRequest& r) -> QWidget* {
            return fEstSrchEx::OpenUserSearch(from.menu, from.syubetu, r.Style);
        });
}

} // namespace FeatureWindows
