#include "platform/controls/ControlRules.h"

#include "platform/controls/CommandButtons.h"

namespace ControlRules {

void install() {
    // Enter clicks the focused push button, else only a button the window made the default.
    CommandButtons::install();
}

} // namespace ControlRules
