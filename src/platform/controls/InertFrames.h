#pragma once
// The controls inside a disabled frame keep their look, as the system's frames have them:
// a frame (or any container below the window) disabled makes its controls take no input,
// but only the frame itself is drawn greyed. Qt draws every control of a disabled frame
// greyed. A control disabled itself is drawn greyed as ever, inside such a frame too, and
// so are the controls of a disabled window. The look only: such a control reports
// isEnabled() false, as Qt has it; code asking whether the window enabled it asks
// isEnabledTo(frame) or the frame. A push button and a combo, whose outline the style draws
// from the state, are painted with an enabled one.
//
//     InertFrames::install();   // once, through ControlRules::install()

namespace InertFrames {

// Installs the rule on the running application (again: no effect).
void install();

} // namespace InertFrames
