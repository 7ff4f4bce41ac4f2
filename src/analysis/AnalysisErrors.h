#pragma once
// The error box of the analysis windows: "ErrNo：" n CR LF "ErrDescription：" text,
// stop icon, titled "エラー情報"; logged under the procedure.

#include <QString>

#include "core/log/ErrorInfo.h"

inline void showAnalysisError(const std::exception& e, const QString& procedure, QWidget* parent) {
    showError(e, {.title = QStringLiteral("エラー情報"),
                  .numberLabel = QStringLiteral("ErrNo："),
                  .descriptionLabel = QStringLiteral("ErrDescription："),
                  .lineBreak = QStringLiteral("\r\n"),
                  .buttons = MsgBox::vbCritical,
                  .procedure = procedure,
                  .parent = parent});
}
