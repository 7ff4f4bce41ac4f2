#pragma once
// A form's Activate: it comes when a form of this program becomes the active window
// after another window of the program was, that is at the form's first activation after
// it is shown, and when another form of the program gives the activation back. The way
// back from a message box, a file or folder chooser or a print dialog is no Activate, and
// neither is a switch back from another program, nor a restore of the minimised form (Qt's
// WindowActivate comes for all of them). A form the program hides, minimised or not, is
// shown anew at its next show.
//
//     FormActivation::watch(this, [this] { Form_Activate(); });

#include <functional>

class QWidget;

namespace FormActivation {

// Runs activated on each Activate of form (a top-level window), for the form's life.
void watch(QWidget* form, std::function<void()> activated);

// A window of the program that is a box, as the message boxes are, though no class of
// Qt's boxes (the saving-wait box): the way back from it is no Activate.
void markBox(QWidget* window);

} // namespace FormActivation
