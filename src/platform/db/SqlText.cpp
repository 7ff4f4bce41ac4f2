#include "platform/db/SqlText.h"

namespace ldb::sqltext {

QString quoteText(QStringView text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (QChar c : text) {
        out += c;
        if (c == QLatin1Char('\''))
            out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString escapeLike(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '[': out += QStringLiteral("[[]"); break;
        case '*': out += QStringLiteral("[*]"); break;
        case '?': out += QStringLiteral("[?]"); break;
        case '#': out += QStringLiteral("[#]"); break;
        default: out += c;
        }
    }
    return out;
}

QString dateText(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString dateLiteral(const QDateTime& value) {
    return QLatin1Char('#') + dateText(value) + QLatin1Char('#');
}

QString boolLiteral(bool value) {
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace ldb::sqltext
