#pragma once
// Caught errors as the failure boxes and log lines show them. Database errors and
// run-time errors share the base AppError (number, description, source); any other
// failure gets the given number and its own text.
//
// The one error box: catch the base and hand it over,
//
//     } catch (const AppError& e) {
//         showError(e, {.title = QStringLiteral("ユーザー登録"), .procedure = QStringLiteral("fX.Save")});
//     }
//
// which writes the error to the text log (when a procedure is named) and shows
// "ErrNumber：<n>\nErrDescription：<text>" under the title; a window that words the
// two lines differently sets the labels (designated initializers keep the order of
// the members below).

#include <QString>
#include <exception>

#include "platform/dialogs/MessageService.h"

class QWidget;

struct ErrorInfo {
    int number = 0;
    QString description;
};

ErrorInfo errorInfo(const std::exception& e, int otherNumber = 0);
// The source an AppError names (the procedure that raised it), else empty.
QString errorSource(const std::exception& e);

// How one error box words and shows the error.
struct ErrorBox {
    QString title;
    QString numberLabel = QStringLiteral("ErrNumber：");
    QString descriptionLabel = QStringLiteral("ErrDescription：");
    QString lineBreak = QStringLiteral("\n");
    int buttons = MsgBox::vbCritical;
    // When set, the error is first written to the text log (ErrorOut) with this
    // procedure name and the error's source.
    QString procedure = {};
    // Lines shown under the error after a blank line (for example the settings
    // file, section and key a value came from).
    QString details = {};
    int otherNumber = 0;  // the number shown for a failure that is not an AppError
    QWidget* parent = nullptr;
    bool warnLevel = false;  // the log line of procedure is a warning (WarnOut), not an error
};

// numberLabel + number + lineBreak + descriptionLabel + description (+ details).
QString errorText(const std::exception& e, const ErrorBox& box = {});

// Logs (see ErrorBox::procedure) and shows errorText through MsgBox::show.
void showError(const std::exception& e, const ErrorBox& box = {});

// The error report of the record procedures: "エラー番号：n" CR LF "エラー詳細：text",
// exclamation icon, OK, the program's title; logged under the procedure when one is named.
ErrorBox errorReportBox(const QString& procedure = {});
