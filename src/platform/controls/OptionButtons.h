#pragma once
// Option buttons (QRadioButton) as the system's option groups have them, for every window:
// - a double click is one Click, then the DblClick: Qt's double-click press presses the
//   button again, so `clicked` would come twice;
// - a group is one Tab stop, on its chosen option (on its first one while none is chosen):
//   Tab and Shift+Tab land on the chosen option and leave the group from there, where a tab
//   order that names every option of the group would stop on each in turn. A group whose
//   options are no stops at all stays without one. A group is the options of one button
//   group, else the auto-exclusive options of one frame.
//
//     OptionButtons::install();   // once, through ControlRules::install()

namespace OptionButtons {

// Installs the rule on the running application (again: no effect).
void install();

} // namespace OptionButtons
