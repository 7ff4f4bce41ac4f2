#pragma once
// The tab order of one window, fixed from a registration list: Enter moves the
// focus to the next registered control, Shift+Enter to the previous one, skipping
// controls that cannot take the focus. Calling order: TargetForm, DisableTabs, then
// SetTab/AddTab per control in the wanted order; EnterFocus from each control's
// KeyDown handler. DisableTabs also empties the order, so calling the sequence again
// replaces the order rather than appending to it; it takes the Tab stop of Qt's own
// focusable widgets too (an unnamed scroll area), which no order lists.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class cTabOrder {
public:
    void setTargetForm(QWidget* form) { m_form = form; }
    // Highest index of the order list; -1 while it is empty.
    int LastTab() const { return int(m_order.size()) - 1; }

    void ControlTabs(bool flag);
    void DisableTabs();
    void SetTab(QWidget* control) { AddTab(control); }
    void AddTab(QWidget* control);
    // AddTab for each control in order, renumbering the window once (long orders).
    void AddTabs(const QList<QWidget*>& controls);
    // The whole order of the target form from its controls' object names, in order
    // (DisableTabs, then AddTabs of the named controls found; a name not found is passed over).
    void SetOrderByName(const QStringList& names);
    void ReplaceTab(QWidget* replaced, QWidget* intercepting);
    void ReturnTab(QWidget* replaced, QWidget* intercepting);
    void EnterFocus(QWidget* control, int& keyCode, int& shift);
    void NextSetFocus(QWidget* control);
    void PreviousSetFocus(QWidget* control);
    // Enter's move once the control's own check has passed: while the move runs,
    // CheckedMove(control) is true, so the Validate or LostFocus that the move raises
    // skips that check and its box (one act of the user, one check).
    void CheckedEnterFocus(QWidget* control, int& keyCode, int& shift);
    void CheckedNextSetFocus(QWidget* control);
    bool CheckedMove(const QWidget* control) const { return control != nullptr && m_checkedMove == control; }

private:
    bool tryPosition(int n);
    void swapEntry(QWidget* found, QWidget* other);

    QPointer<QWidget> m_form;
    QList<QPointer<QWidget>> m_order;
    const QWidget* m_checkedMove = nullptr;
};
