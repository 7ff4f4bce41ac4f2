#include "platform/controls/ControlRules.h"

#include "platform/controls/CommandButtons.h"
#include "platform/controls/FocusReturn.h"

namespace ControlRules {

void install() {
    // Enter clicks the focused push button, else only a button the window made the default.
    CommandButtons::install();
    // A window disabled and enabled again gives the focus back to the control that had it.
    FocusReturn::install();
}

} // namespace ControlRules
