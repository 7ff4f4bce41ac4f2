#include "core/input/cTabOrder.h"

#include <QGroupBox>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>

#include "platform/controls/VbControl.h"

namespace {

// A named control that holds other controls rather than being one with its parts.
bool holdsControls(const QWidget* w) {
    return qobject_cast<const QScrollArea*>(w) || qobject_cast<const QTabWidget*>(w)
        || qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QGroupBox*>(w);
}

// A focusable widget of Qt's own (no name of ours) that is no part of a control: an
// unnamed scroll area's frame. The text part of a combo or a spin box goes with its control.
bool isLooseStop(const QWidget* w, const QWidget* form) {
    if (w->window() != form || VbControl::hasTabIndex(w) || !(w->focusPolicy() & Qt::TabFocus)
        || w->focusProxy() != nullptr)
        return false;
    for (const QWidget* up = w->parentWidget(); up != nullptr && up != form; up = up->parentWidget()) {
        if (up->focusProxy() == w)
            return false;
        if (VbControl::hasTabIndex(up) && !holdsControls(up))
            return false;
    }
    return true;
}

} // namespace

void cTabOrder::ControlTabs(bool flag) {
    for (QWidget* c : VbControl::controls(m_form))
        VbControl::setTabStop(c, flag);
}

// The order list starts again too, so that a window may register its order anew.
// Qt's own focusable widgets are no stops either, as the order lists only named controls.
void cTabOrder::DisableTabs() {
    ControlTabs(false);
    if (m_form)
        for (QWidget* w : m_form->findChildren<QWidget*>())
            if (isLooseStop(w, m_form))
                w->setFocusPolicy(Qt::ClickFocus);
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

void cTabOrder::CheckedEnterFocus(QWidget* control, int& keyCode, int& shift) {
    const QScopedValueRollback<const QWidget*> moving(m_checkedMove, control);
    EnterFocus(control, keyCode, shift);
}

void cTabOrder::CheckedNextSetFocus(QWidget* control) {
    const QScopedValueRollback<const QWidget*> moving(m_checkedMove, control);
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
