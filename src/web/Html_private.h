#pragma once
// Helpers the files of module Html share.

#include <QString>
#include <exception>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "platform/vb/AppError.h"

namespace HtmlPrivate {

// Writes the error as a WARN entry under the procedure's name (number, description,
// source); the caller raises it again.
inline void warnError(const QString& procedure, const std::exception& e) noexcept {
    try {
        const ErrorInfo info = errorInfo(e);
        const auto* app = dynamic_cast<const AppError*>(&e);
        Logger().WarnOut(procedure, info.number, info.description, app ? app->source() : QString());
    } catch (...) {
    }
}

} // namespace HtmlPrivate
