#pragma once
// Esc as the system's windows take it: the key goes first to the focused control (its
// KeyDown and KeyPress, a list that closes, an edit that is undone). A key no control took
// then clicks the window's cancel button, where the window has one, or is dropped: no dialog
// closes on Esc by itself (Qt's QDialog::reject()). Qt's own choosers (file, folder, colour,
// font, print, input) keep Esc as their Cancel; pop-ups and menus close as they do.
//
//     EscapeKey::install();                  // once, through ControlRules::install()
//     EscapeKey::setCancel(pbCancel);        // Esc clicks pbCancel (its question included)
//     EscapeKey::setWindowTakesEsc(this);    // the window's own keyPressEvent / reject()
//                                            // gives Esc its meaning
//
// The close box is left to the window's closeEvent (a dialog's Qt default: reject()).

class QAbstractButton;
class QWidget;

namespace EscapeKey {

// Installs the rule on the running application (again: no effect).
void install();

// Makes button the cancel button of its window (false: no longer). A window has one at most
// that counts: the first marked that is shown; a disabled one makes Esc do nothing.
void setCancel(QAbstractButton* button, bool cancel = true);
bool isCancel(const QAbstractButton* button);

// A window whose own key handler or reject() is what Esc does: the key reaches it as Qt
// delivers it.
void setWindowTakesEsc(QWidget* window, bool takes = true);

} // namespace EscapeKey
