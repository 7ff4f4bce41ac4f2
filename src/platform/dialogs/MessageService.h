#pragma once
// The one message service: every message box of the system goes through here,
// so that tests can script the answers. Buttons, icons and answers use the
// system's numeric constants (OK-only 0, OK/Cancel 1, Abort/Retry/Ignore 2,
// Yes/No/Cancel 3, Yes/No 4, Retry/Cancel 5; critical 16, question 32,
// exclamation 48, information 64; second default button 256; answers OK 1,
// Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7).

#include <QString>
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

// One message shown; what a test's handler receives.
struct Request {
    QString prompt;
    int buttons = vbOKOnly;
    QString title;
};

// Shows a message box with Japanese button texts and returns the answer.
int show(const QString& prompt, int buttons = vbOKOnly, const QString& title = {}, QWidget* parent = nullptr);

// Replaces the real dialog (tests). The handler returns the answer; an empty
// handler restores the real dialog.
using Handler = std::function<int(const Request&)>;
void setHandler(Handler handler);

} // namespace MsgBox
