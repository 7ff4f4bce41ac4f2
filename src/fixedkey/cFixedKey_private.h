#pragma once
// Pieces the files of cFixedKey share: the key pattern and the debug line of a step
// that was skipped after a failure.

#include <QRegularExpression>
#include <QString>
#include <exception>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"

namespace FixedKeyPrivate {

// How many user keys an evaluation may be inside: a key met deeper evaluates to nothing.
inline constexpr int kMaxEvaluationDepth = 8;

// "[[ %" + a name that never spans a line break (CR or LF) + "% ]]", the shortest match.
inline const QRegularExpression& keyPattern() {
    static const QRegularExpression re(QStringLiteral(R"(\[\[ %[^\r\n]*?% \]\])"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

inline const QString& keyOpening() {
    static const QString s = QStringLiteral("[[ %");
    return s;
}

// Call inside a catch block: writes the procedure and the caught error at DEBUG level.
inline void logSkippedStep(const QString& procedure) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            const ErrorInfo info = errorInfo(e);
            Logger().DebugOut(procedure + QStringLiteral(": "), info.number, info.description, procedure);
        } catch (...) {
            Logger().DebugOut(procedure + QStringLiteral(": "));
        }
    } catch (...) {
    }
}

} // namespace FixedKeyPrivate
