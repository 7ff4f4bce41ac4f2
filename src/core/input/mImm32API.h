#pragma once
// Switching a control's input method on. The conversion mode (for example 25:
// full-width hiragana through romaji) is the input method's own choice here; the
// call opens input-method input for the control.

class QWidget;

namespace mImm32API {

constexpr int IME_CMODE_NATIVE = 1;
constexpr int IME_CMODE_FULLSHAPE = 8;
constexpr int IME_CMODE_ROMAN = 16;

void SetImeMode(QWidget* control, int conversion);
// Detaches the control from any input method: keys typed while it has the focus never
// start one (check boxes, option buttons).
void DetachImeContext(QWidget* control);

} // namespace mImm32API
