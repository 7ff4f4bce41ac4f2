#include "platform/controls/ControlRules.h"

#include "platform/controls/CommandButtons.h"
#include "platform/controls/DeletedFocus.h"
#include "platform/controls/EscapeKey.h"
#include "platform/controls/ListRules.h"
#include "platform/controls/FocusReturn.h"
#include "platform/controls/InertFrames.h"
#include "platform/controls/MiddleButton.h"
#include "platform/controls/OptionButtons.h"
#include "platform/controls/OtherKeys.h"
#include "platform/controls/PanesAndBands.h"
#include "platform/controls/TabKeys.h"
#include "platform/controls/ViewButtons.h"

namespace ControlRules {

void install() {
    // Enter clicks the focused push button, else only a button the window made the default.
    CommandButtons::install();
    // The focus of a deleted control goes on to the next control of its window.
    DeletedFocus::install();
    // The middle button pastes nothing into a text box.
    MiddleButton::install();
    // Tab leaves a table or a date box at once for the next control of the order.
    TabKeys::install();
    // Splitter panes keep their least size; bands and list columns stay where the window put them.
    PanesAndBands::install();
    // Tables find no typed letter, views copy nothing on Ctrl+C, table headers resize nothing.
    ListRules::install();
    // Esc no control took clicks the window's cancel button, else it is dropped.
    EscapeKey::install();
    // A window disabled and enabled again gives the focus back to the control that had it.
    FocusReturn::install();
    // The controls of a disabled frame take no input but keep their look.
    InertFrames::install();
    // An option group is one Tab stop on its chosen option; a double click on one clicks once.
    OptionButtons::install();
    // Another button's double click on a view is a press; a list or a tree keeps its item on it.
    ViewButtons::install();
    // Space in a drop-down list, a slider's keys, a label's access key (CONTRACT.md, Other keys).
    OtherKeys::install();
}

} // namespace ControlRules
