#pragma once
// The one message service: every message box of the system goes through here,
// so that tests can script the answers. Standard boxes use the system's numeric
// constants (OK-only 0, OK/Cancel 1, Abort/Retry/Ignore 2, Yes/No/Cancel 3,
// Yes/No 4, Retry/Cancel 5; critical 16, question 32, exclamation 48,
// information 64; second default button 256; answers OK 1, Cancel 2, Abort 3,
// Retry 4, Ignore 5, Yes 6, No 7). Boxes with a button set of their own (the
// extended message box dMsgBoxEx) pass their captions and answers in the
// request; both kinds are drawn by MessageDialog with Japanese button texts.

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace MsgBox {

enum Buttons {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum Answer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Pictures of a box: 1 none, 2 error, 3 question, 4 warning, 5 information.
enum Icon { IconNone = 1, IconError = 2, IconQuestion = 3, IconWarning = 4, IconInformation = 5 };

// One message shown; what a test's handler receives.
struct Request {
    QString prompt;
    int buttons = vbOKOnly;     // standard boxes: buttons + icon + default flags
    QString title;
    // Boxes with a button set of their own: captions in grid order
    // ("" = an empty slot) and what each button returns; empty for standard boxes.
    QStringList captions = {};
    QList<int> answers = {};
    int icon = IconNone;        // picture (set for both kinds)
    int defaultButton = 0;      // index of the default button (both kinds)
};

// No box opens while a write transaction of this process is open
// (ldb::WriteLock::inWriteTransaction): such a box is reported to the installed check
// (the tests' main installs one that fails the running test); without one a debug build
// stops and a release build logs a warning.
// Shows a standard message box with Japanese button texts and returns the answer.
int show(const QString& prompt, int buttons = vbOKOnly, const QString& title = {}, QWidget* parent = nullptr);

// Replaces the real dialog (tests). The handler returns the answer (for a box
// with its own buttons, the answer of the button it "presses"); an empty
// handler restores the real dialog.
using Handler = std::function<int(const Request&)>;
void setHandler(Handler handler);

// Told of every box asked for inside a write transaction, before it is shown or
// answered; an empty check restores the default (stop in debug builds, else a warning).
using WriteTransactionCheck = std::function<void(const Request&)>;
void setWriteTransactionCheck(WriteTransactionCheck check);

// For boxes that draw themselves: true (and the answer) when a test handler
// answered the request, false when the real box is to be shown.
bool scripted(const Request& request, int& answer);

// The 32 x 32 picture of an icon number; numbers outside 1..5 give no picture.
QPixmap iconPicture(int icon);

// The standard buttons of a box kind (0..5): Japanese captions and answers.
QStringList standardCaptions(int buttons);
QList<int> standardAnswers(int buttons);

} // namespace MsgBox
