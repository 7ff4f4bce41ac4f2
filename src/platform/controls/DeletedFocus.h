#pragma once
// The focus of a control that is deleted while it has it (a window rebuilding its
// controls): Qt clears it and leaves the window with no focus at all, so that keys reach
// no control until the user clicks one. The focus goes on instead to the next control of
// the window's tab order that takes it, as Qt moves it on from a control that is hidden or
// disabled, once the events run; that control hears of it as usual. A window that gives the
// focus to a control of its own choice before then keeps that choice.
//
//     DeletedFocus::install();   // once, through ControlRules::install()

namespace DeletedFocus {

// Installs the rule on the running application (again: no effect).
void install();

} // namespace DeletedFocus
