#pragma once
// Switching a control's input method on in a conversion mode (for example 25:
// full-width hiragana through romaji). The mode becomes the box's input-method mode
// (BoxImeMode); the input method itself keeps the keyboard's own conversion state.

class QWidget;

namespace mImm32API {

constexpr int IME_CMODE_NATIVE = 1;
constexpr int IME_CMODE_FULLSHAPE = 8;
constexpr int IME_CMODE_ROMAN = 16;

// The box mode of a conversion mode: 4 hiragana, 5 full-width katakana, 6 half-width
// katakana, 7 full-width alphanumerics, 8 half-width alphanumerics.
int BoxImeMode(int conversion);
void SetImeMode(QWidget* control, int conversion);
// Detaches the control from any input method: keys typed while it has the focus never
// start one (check boxes, option buttons).
void DetachImeContext(QWidget* control);

} // namespace mImm32API
