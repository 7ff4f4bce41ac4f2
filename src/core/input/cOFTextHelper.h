#pragma once
// Pairs a single-line text box with a larger multi-line overflow box of the same
// window: while the single-line box has the focus and its text is too wide for it
// or holds a line break, the overflow box is shown right below it (20 pixels
// wider) and takes over the editing; Sync keeps the two in step. Boxes are
// VbTextBox or VbTextArea.

#include <QPointer>
#include <QWidget>

class cOFTextHelper {
public:
    void setParentForm(QWidget* form) { m_form = form; }
    bool EventLock() const { return m_lock; }
    void setEventLock(bool lock) { m_lock = lock; }

    bool IsOverflow(QWidget* target) const;
    void Sync(QWidget* source, QWidget* destination, bool copyText);
    void Collapse(QWidget* target, QWidget* overflow, bool ignoreFocus);
    void Show(QWidget* target, QWidget* overflow, bool takeFocus);
    void Hide(QWidget* target, QWidget* overflow, bool takeFocus);

private:
    QPointer<QWidget> m_form;
    bool m_lock = false;
};
