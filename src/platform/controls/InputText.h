#pragma once
// Small text rules shared by the text controls.

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace InputText {

// True when the text is not empty and holds only hiragana, katakana (full or half
// width) and the prolonged-sound and middle-dot marks: a reading.
bool isKana(const QString& text);

// The first line of a text (up to the first CR or LF): what a single-line box
// takes from a pasted text.
QString firstLine(const QString& text);

// True when the focus change of this reason is a move between controls (Validate
// runs), not a window or pop-up switch.
bool isControlFocusReason(Qt::FocusReason reason);

// Whether a box is the control the user works in, as its window sees it. A pop-up (the
// box's context menu, a list), the window's menu bar (F10, Alt) or another window or
// program taking the focus is no
// leaving, and the focus coming back from them is no arriving: arrivals and leavings
// come in turns. A window's first focus when it is shown is an arrival. When the focus,
// while the box is away, lands on another control of the box's window (code moved it,
// a menu command did), the box has left then, and lateLeave runs. A box that is an entry
// of a pop-up (a menu's box) has the pop-up for its window: the pop-up closing, or the
// focus going to another of its entries, is a leaving.
// For a focus-out of box (a control, a grid's cell editor) that is a move between controls:
// ControlFocus::refusesMove, for a box that keeps no arrivals and leavings of its own.
bool refusesMove(QWidget* box, Qt::FocusReason reason, const std::function<bool()>& validateCancels);

class ControlFocus {
public:
    ControlFocus(QWidget* box, std::function<void()> lateLeave);
    ~ControlFocus();
    // GotFocus is due for this focus-in.
    bool arrives();
    // LostFocus is due for this focus-out.
    bool leaves(Qt::FocusReason reason);
    // For a focus-out that is a move between controls, asks validate whether the move is
    // refused (the handler's cancel). A refused move is undone before the control moved
    // to hears of it: the focus is back in the box at once, the box gets no LostFocus,
    // the other control no focus event, and the mouse press or wheel turn that moved the
    // focus goes nowhere. A box shown by validate does not reach that control either.
    // True when the move was refused; the focus-out is then no leaving.
    bool refusesMove(Qt::FocusReason reason, const std::function<bool()>& validateCancels);

private:
    void watchReturn();
    void stopWatching();

    QWidget* m_box;
    std::function<void()> m_lateLeave;
    bool m_in = false;
    QMetaObject::Connection m_watch;
    QPointer<QObject> m_popupClose;  // for a box in a pop-up: its closing
};

// Runs arrived and left (either may be empty) as the user arrives at and leaves a
// widget in the sense of ControlFocus: for the focus of a widget that is not one of
// our text controls, in place of an event filter on its FocusIn and FocusOut.
void followFocus(QWidget* widget, std::function<void()> arrived, std::function<void()> left);

// Runs finished when the user ends an edit of a one-line box: Enter, or a leaving in the
// sense of ControlFocus. Qt's editingFinished also comes when a box or another window takes
// the focus, which is no end of the edit.
void followEditEnd(QLineEdit* box, std::function<void()> finished);

// Runs pressed on Enter as a box's KeyPress hears it: the code 13 of Enter, Shift+Enter and
// keypad Enter. Ctrl+Enter is a line feed (10) and Alt+Enter reaches no KeyPress, so neither
// runs it (Qt's returnPressed comes for Enter with any modifier, as a KeyDown of 13 does).
void followEnterPress(QWidget* box, std::function<void()> pressed);

} // namespace InputText
