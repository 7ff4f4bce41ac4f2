#include "ui/DisabledWindow.h"

#include <QApplication>
#include <QEvent>

QWidget* DisabledWindow::nextTaking(QWidget* from, Qt::FocusPolicy policy) const {
    for (QWidget* next = from->nextInFocusChain(); next != nullptr && next != from; next = next->nextInFocusChain())
        if (m_window->isAncestorOf(next) && next->isEnabled() && next->isVisible() && (next->focusPolicy() & policy) != 0)
            return next;
    return nullptr;
}

DisabledWindow::DisabledWindow(QWidget* window) : m_window(window) {
    if (m_window == nullptr)
        return;
    m_wasEnabled = m_window->isEnabled();
    m_focus = m_window->focusWidget();
    qApp->installEventFilter(this);
    m_window->setEnabled(false);
}

DisabledWindow::~DisabledWindow() {
    if (m_window == nullptr) {
        qApp->removeEventFilter(this);
        return;
    }
    m_window->setEnabled(m_wasEnabled);
    if (m_focus != nullptr && m_window->focusWidget() != m_focus) {
        if (m_focus->isEnabled() && m_focus->isVisible() && m_focus->focusPolicy() != Qt::NoFocus) {
            m_focus->setFocus(Qt::OtherFocusReason);
        } else {
            // the control is gone from the input: the focus moves on to the next
            // control that takes it, which hears of it as usual
            m_swallowFocus = false;
            QWidget* next = nextTaking(m_focus, Qt::TabFocus);
            if (next == nullptr)
                next = nextTaking(m_focus, Qt::ClickFocus);
            if (next != nullptr)
                next->setFocus(Qt::TabFocusReason);
        }
    }
    qApp->removeEventFilter(this);
}

bool DisabledWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!m_swallowFocus || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    return w != nullptr && m_window != nullptr && (w == m_window || m_window->isAncestorOf(w));
}
