#include "platform/db/SqlText.h"

#include "platform/db/DbErrors.h"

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

namespace {

bool identChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u':'
           || u >= 0x80;
}

// "[SELECT ...]" is the dialect's subquery form, not a name.
bool readsAsSubquery(QStringView trimmed) {
    return trimmed.size() >= 6 && trimmed.left(6).compare(u"SELECT", Qt::CaseInsensitive) == 0
           && (trimmed.size() == 6 || !identChar(trimmed[6]));
}

} // namespace

QString bracketName(QStringView name) {
    const QStringView trimmed = name.trimmed();
    // A dot would make it table.column, as Jet names never hold one.
    if (trimmed.isEmpty() || name.contains(u'[') || name.contains(u']') || name.contains(u'.') || readsAsSubquery(trimmed))
        dberr::raise(dberr::SyntaxError, name.toString());
    return QLatin1Char('[') + name.toString() + QLatin1Char(']');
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

QString escapeLikeBracket(QStringView text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'[')
            out += QStringLiteral("[[]");
        else
            out += c;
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
