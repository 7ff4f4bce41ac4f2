#pragma once
// A number the mail renderer puts into SQL or a link: a whole number, or nothing for
// any other text.

#include <QString>
#include <optional>

namespace MatchingMail {

inline std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace MatchingMail
