/*
 * Turns a caught exception into a number and a text, then into the log line and message box that
 * ErrorBox describes. errorInfo separates AppError from other exceptions by dynamic_cast, and
 * errorText and showError both take their values from it, so box and log agree.
 */
#include "core/log/ErrorInfo.h"

#include "core/log/cLogger2.h"
#include "platform/vb/AppError.h"

ErrorInfo errorInfo(const std::exception& e, int otherNumber) {
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return {app->number(), app->description()};
    return {otherNumber, QString::fromUtf8(e.what())};
}

QString errorSource(const std::exception& e) {
    const auto* app = dynamic_cast<const AppError*>(&e);
    return app != nullptr ? app->source() : QString();
}

QString errorText(const std::exception& e, const ErrorBox& box) {
    const auto [number, description] = errorInfo(e, box.otherNumber);
    // With the default labels, number 5 and description "x" give "ErrNumber：5", a line feed and
    // "ErrDescription：x".
    QString text = box.numberLabel + QString::number(number) + box.lineBreak + box.descriptionLabel + description;
    if (!box.details.isEmpty())
        text += QStringLiteral("\n\n") + box.details;
    return text;
}

void showError(const std::exception& e, const ErrorBox& box) {
    if (!box.procedure.isEmpty()) {
        const auto [number, description] = errorInfo(e, box.otherNumber);
        const auto* app = dynamic_cast<const AppError*>(&e);
        Logger().Out(box.warnLevel ? cLogger2::Warn : cLogger2::Error, box.procedure, number, description,
                     app ? app->source() : QString());
    }
    MsgBox::show(errorText(e, box), box.buttons, box.title, box.parent);
}

// Members not named here keep their defaults, so title is empty and otherNumber is 0.
ErrorBox errorReportBox(const QString& procedure) {
    return {.numberLabel = QStringLiteral("エラー番号："),
            .descriptionLabel = QStringLiteral("エラー詳細："),
            .lineBreak = QStringLiteral("\r\n"),
            .buttons = MsgBox::vbOKOnly | MsgBox::vbExclamation,
            .procedure = procedure};
}
