#include "platform/controls/ControlRules.h"

#include "platform/controls/CommandButtons.h"
#include "platform/controls/EscapeKey.h"

namespace ControlRules {

void install() {
    // Enter clicks the focused push button, else only a button the window made the default.
    CommandButtons::install();
    // Esc no control took clicks the window's cancel button, else it is dropped.
    EscapeKey::install();
}

} // namespace ControlRules
