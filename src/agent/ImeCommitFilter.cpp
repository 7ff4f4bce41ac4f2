/*
 * Sends a committing input-method event on to its own box and runs the callback afterwards, once
 * the box already holds the new text.
 */
#include "agent/ImeCommitFilter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

#include "platform/controls/VbTextBox.h"

ImeCommitFilter::ImeCommitFilter(QObject* parent, VbTextBox* name, std::function<void()> afterCommit, bool* forwarding)
    : QObject(parent), m_name(name), m_afterCommit(std::move(afterCommit)), m_forwarding(forwarding) {}

bool ImeCommitFilter::eventFilter(QObject* watched, QEvent* e) {
    if (watched != m_name || e->type() != QEvent::InputMethod || *m_forwarding)
        return false;
    if (static_cast<QInputMethodEvent*>(e)->commitString().isEmpty())
        return false;
    *m_forwarding = true;
    // This nested send passes through the filter again; the raised flag lets it through to the
    // box.
    QCoreApplication::sendEvent(m_name, e);
    *m_forwarding = false;
    m_afterCommit();
    return true;
}
