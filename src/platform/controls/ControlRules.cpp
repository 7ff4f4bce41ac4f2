#include "platform/controls/ControlRules.h"

#include "platform/controls/CommandButtons.h"
#include "platform/controls/OtherKeys.h"

namespace ControlRules {

void install() {
    // Enter clicks the focused push button, else only a button the window made the default.
    CommandButtons::install();
    // Space in a drop-down list, a slider's keys, a label's access key (CONTRACT.md, Other keys).
    OtherKeys::install();
}

} // namespace ControlRules
