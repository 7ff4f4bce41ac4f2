#include "core/input/cTabOrder.h"

#include "platform/controls/VbControl.h"

void cTabOrder::ControlTabs(bool flag) {
    for (QWidget* c : VbControl::controls(m_form))
        VbControl::setTabStop(c, flag);
}

// The order list starts again too, so that a window may register its order anew.
void cTabOrder::DisableTabs() {
    ControlTabs(false);
    m_order.clear();
}

void cTabOrder::AddTab(QWidget* control) {
    const int next = LastTab() + 1;
    const bool ok = VbControl::setTabIndex(control, next) && VbControl::setTabStop(control, true);
    if (ok)
        m_order.append(control);
}

void cTabOrder::AddTabs(const QList<QWidget*>& controls) {
    for (QWidget* control : VbControl::setTabIndexes(controls, LastTab() + 1)) {
        VbControl::setTabStop(control, true);
        m_order.append(control);
    }
}

void cTabOrder::SetOrderByName(const QStringList& names) {
    DisableTabs();
    QList<QWidget*> order;
    if (m_form)
        for (const QString& name : names)
            if (auto* w = m_form->findChild<QWidget*>(name))
                order << w;
    AddTabs(order);
}

void cTabOrder::swapEntry(QWidget* found, QWidget* other) {
    if (m_order.isEmpty() || !found)
        return;
    for (int k = 0; k < m_order.size(); ++k) {
        if (m_order[k] == found) {
            VbControl::setTabIndex(found, LastTab() + 1);
            m_order[k] = other;
            VbControl::setTabIndex(other, k);
            return;
        }
    }
}

void cTabOrder::ReplaceTab(QWidget* replaced, QWidget* intercepting) { swapEntry(replaced, intercepting); }

void cTabOrder::ReturnTab(QWidget* replaced, QWidget* intercepting) { swapEntry(intercepting, replaced); }

void cTabOrder::EnterFocus(QWidget* control, int& keyCode, int& shift) {
    if (keyCode != 13)
        return;
    if (shift & 1)
        PreviousSetFocus(control);
    else
        NextSetFocus(control);
}

bool cTabOrder::tryPosition(int n) {
    for (QWidget* c : VbControl::controls(m_form))
        if (VbControl::tabIndex(c) == n && VbControl::setFocus(c))
            return true;
    return false;
}

void cTabOrder::NextSetFocus(QWidget* control) {
    const int last = LastTab();
    if (last < 0)
        return;
    int i = VbControl::tabIndex(control) + 1;
    if (i > last)
        i = 0;
    for (;;) {
        if (tryPosition(i))
            return;
        if (++i > last) {
            tryPosition(0);
            return;
        }
    }
}

void cTabOrder::PreviousSetFocus(QWidget* control) {
    const int last = LastTab();
    if (last < 0)
        return;
    int i = VbControl::tabIndex(control) - 1;
    if (i < 0)
        i = last;
    for (;;) {
        if (tryPosition(i))
            return;
        if (--i < 0) {
            tryPosition(last);
            return;
        }
    }
}
