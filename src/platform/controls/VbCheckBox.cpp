/*
 * Maps the check state to the numbers 0, 1 and 2 and reports toggles by the user and by code
 * through one Click signal.
 */
#include "platform/controls/VbCheckBox.h"

#include <QKeyEvent>

#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"

VbCheckBox::VbCheckBox(QWidget* parent) : WrappingCaption<QCheckBox>(parent) {
    // setCheckState does not emit clicked, so setValue emits Click itself and neither path reports
    // twice.
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(); });
}

VbCheckBox::VbCheckBox(const QString& objectName, const QString& caption, QWidget* parent) : VbCheckBox(parent) {
    setObjectName(objectName);
    setText(caption);
}

int VbCheckBox::value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void VbCheckBox::setValue(int v) {
    if (v == value())
        return;
    // Tri-state stays on when a later value is 0 or 1, so the user's clicks can reach grey from
    // then on.
    if (v == 2)
        setTristate(true);
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    emit Click();
}

QString VbCheckBox::tag() const { return VbControl::tag(this); }
void VbCheckBox::setTag(const QString& tag) { VbControl::setTag(this, tag); }

void VbCheckBox::keyPressEvent(QKeyEvent* e) {
    int keyCode = VbKeys::keyCode(e);
    int shift = VbKeys::shiftState(e);
    emit KeyDown(keyCode, shift);
    // A KeyDown slot swallows the key by setting keyCode to 0 through the reference; changing
    // shift has no effect, as the base class gets the original event.
    if (keyCode == 0 || keyCode == VbKeys::vbKeyReturn) {
        e->accept();
        return;
    }
    QCheckBox::keyPressEvent(e);
}

void VbCheckBox::focusInEvent(QFocusEvent* e) {
    QCheckBox::focusInEvent(e);
    if (m_focus.arrives())
        emit GotFocus();
}

void VbCheckBox::focusOutEvent(QFocusEvent* e) {
    QCheckBox::focusOutEvent(e);
    if (m_focus.leaves(e->reason()))
        emit LostFocus();
}
