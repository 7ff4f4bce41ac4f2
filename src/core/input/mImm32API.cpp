#include "core/input/mImm32API.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace mImm32API {

void SetImeMode(QWidget* control, int) {
    if (!control)
        return;
    if (auto* t = qobject_cast<VbTextBox*>(control))
        t->setImeMode(1);
    else if (auto* a = qobject_cast<VbTextArea*>(control))
        a->setImeMode(1);
    else
        control->setAttribute(Qt::WA_InputMethodEnabled, true);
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
