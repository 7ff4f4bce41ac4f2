#include "ui/DisabledWindow.h"

DisabledWindow::DisabledWindow(QWidget* window) : m_window(window) {
    if (m_window == nullptr)
        return;
    m_wasEnabled = m_window->isEnabled();
    m_window->setEnabled(false);
}

DisabledWindow::~DisabledWindow() {
    if (m_window != nullptr)
        m_window->setEnabled(m_wasEnabled);
}
