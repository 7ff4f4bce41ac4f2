#include "core/input/cEvents.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/controls/InputText.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

cEvents* cEvents::attach(QWidget* w) {
    m_control = w;
    if (w) {
        if (!parent())
            setParent(w);
        // The user arriving at and leaving the control: a pop-up, a box or another window
        // or program taking the focus is no leaving, and the way back no arriving.
        InputText::followFocus(
            w, [self = QPointer<cEvents>(this)] { if (self) self->paintFocus(); },
            [self = QPointer<cEvents>(this)] { if (self) self->paintEntry(); });
    }
    return this;
}

cEvents* cEvents::InitText(QWidget* w) {
    attach(w);
    auto swallowEnter = [](int& k) {
        if (k == 13)
            k = 0;
    };
    if (auto* t = qobject_cast<VbTextBox*>(w)) {
        connect(t, &VbTextBox::KeyPress, this, swallowEnter);
        connect(t, &VbTextBox::Change, this, &cEvents::markChanged);
    } else if (auto* a = qobject_cast<VbTextArea*>(w)) {
        connect(a, &VbTextArea::KeyPress, this, swallowEnter);
        connect(a, &VbTextArea::Change, this, &cEvents::markChanged);
    } else if (auto* l = qobject_cast<QLineEdit*>(w)) {
        connect(l, &QLineEdit::textChanged, this, &cEvents::markChanged);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        connect(p, &QPlainTextEdit::textChanged, this, &cEvents::markChanged);
    }
    return this;
}

cEvents* cEvents::InitComb(QWidget* w) {
    attach(w);
    if (auto* c = qobject_cast<VbComboBox*>(w))
        connect(c, &VbComboBox::DropDown, this, &cEvents::paintFocus);
    return this;
}

cEvents* cEvents::InitLvw(QWidget* w) { return attach(w); }

cEvents* cEvents::InitChk(QWidget* w) {
    attach(w);
    if (auto* c = qobject_cast<VbCheckBox*>(w))
        connect(c, &VbCheckBox::Click, this, &cEvents::markChanged);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        connect(b, &QAbstractButton::clicked, this, &cEvents::markChanged);
    return this;
}

void cEvents::paintFocus() {
    if (m_control && !m_nonChangeBackColor)
        VbControl::setBackColor(m_control, FocusColor);
}

void cEvents::markChanged() {
    if (m_control && m_changeEvent)
        VbControl::setTag(m_control, QStringLiteral("1"));
}

void cEvents::paintEntry() {
    if (m_control && !m_nonChangeBackColor && !m_nonLostFocusEvent)
        VbControl::setBackColor(m_control, EntryColor);
}
