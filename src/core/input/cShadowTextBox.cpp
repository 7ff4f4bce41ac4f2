/*
 * Stores the placeholder in the box as its real text, so a reader goes through Text() to tell it
 * from typed input. Focus changes, a new placeholder, setText and both Force calls end in
 * refresh(), which picks the content and the text colour together.
 */
#include "core/input/cShadowTextBox.h"

#include <QPalette>

#include "platform/controls/VbTextBox.h"

void cShadowTextBox::setSourceTextBox(VbTextBox* box) {
    // Without this, focus changes of the former box would still refresh the new one. Setting a box
    // does not refresh it; that waits for the next trigger.
    if (m_box)
        disconnect(m_box, nullptr, this, nullptr);
    m_box = box;
    if (box) {
        connect(box, &VbTextBox::GotFocus, this, &cShadowTextBox::refresh);
        connect(box, &VbTextBox::LostFocus, this, &cShadowTextBox::refresh);
    }
}

void cShadowTextBox::setShadowText(const QString& text) {
    m_shadow = text;
    refresh();
}

QString cShadowTextBox::Text() const {
    if (!m_box)
        return {};
    const QString t = m_box->text();
    if (m_shadow.isEmpty())
        return t;
    return t.compare(m_shadow, Qt::CaseInsensitive) == 0 ? QString() : t;
}

void cShadowTextBox::setText(const QString& text) {
    if (m_box)
        m_box->setText(text);
    refresh();
}

void cShadowTextBox::ForceGotFocus() {
    m_forcedGot = true;
    refresh();
    m_forcedGot = false;
}

void cShadowTextBox::ForceLostFocus() {
    m_forcedLost = true;
    refresh();
    m_forcedLost = false;
}

void cShadowTextBox::refresh() {
    if (!m_box)
        return;
    const QString t = m_box->text();
    const bool focused = m_box->hasFocus();
    QPalette p = m_box->palette();
    if (m_forcedLost || (t.isEmpty() && !focused)) {
        m_box->setText(m_shadow);
        p.setColor(QPalette::Text, p.color(QPalette::Disabled, QPalette::Text));
    } else {
        if (t.compare(m_shadow, Qt::CaseInsensitive) == 0)
            m_box->setText(QString());
        // Only the Active and Inactive groups are set, so the Disabled text colour survives as the
        // source of the placeholder's grey.
        p.setColor(QPalette::Active, QPalette::Text, p.color(QPalette::Active, QPalette::WindowText));
        p.setColor(QPalette::Inactive, QPalette::Text, p.color(QPalette::Inactive, QPalette::WindowText));
    }
    m_box->setPalette(p);
}
