#include "platform/controls/ControlRules.h"

#include "platform/controls/CommandButtons.h"
#include "platform/controls/DeletedFocus.h"
#include "platform/controls/MiddleButton.h"

namespace ControlRules {

void install() {
    // Enter clicks the focused push button, else only a button the window made the default.
    CommandButtons::install();
    // The focus of a deleted control goes on to the next control of its window.
    DeletedFocus::install();
    // The middle button pastes nothing into a text box.
    MiddleButton::install();
}

} // namespace ControlRules
