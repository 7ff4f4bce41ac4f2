/*
 * Turns a conversion mode's bit flags into a box mode and switches input methods on or off per
 * control. Text boxes and text areas receive the mode; other widgets only have input enabled.
 */
#include "core/input/mImm32API.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace mImm32API {

// 25 is 16 + 8 + 1: native without katakana, so 4. 11 gives 5, 3 gives 6, 8 gives 7 and 0 gives 8.
// The roman bit has no effect.
int BoxImeMode(int conversion) {
    constexpr int katakana = 2;
    const bool native = (conversion & IME_CMODE_NATIVE) != 0;
    const bool full = (conversion & IME_CMODE_FULLSHAPE) != 0;
    if (native)
        return (conversion & katakana) == 0 ? 4 : (full ? 5 : 6);
    return full ? 7 : 8;
}

void SetImeMode(QWidget* control, int conversion) {
    if (!control)
        return;
    if (auto* t = qobject_cast<VbTextBox*>(control))
        t->setImeMode(BoxImeMode(conversion));
    else if (auto* a = qobject_cast<VbTextArea*>(control))
        a->setImeMode(BoxImeMode(conversion));
    else
        control->setAttribute(Qt::WA_InputMethodEnabled, true);
    // Qt's input method serves the focused object, so only that control needs the change announced
    // at once.
    if (control->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void DetachImeContext(QWidget* control) {
    if (!control)
        return;
    control->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (control->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

} // namespace mImm32API
