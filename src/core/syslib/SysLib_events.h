#pragma once
// SysLib: creating the focus-colour and change-mark helper of a control.

class cEvents;

namespace SysLib {

// A new cEvents with the three flags set and nothing attached yet.
cEvents* NewEvents(bool NonChangeBackColor, bool NonLostFocusEvent, bool ChangeEvent);

} // namespace SysLib
