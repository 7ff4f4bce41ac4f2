/*
 * Marks the quoted constants of a statement in a copy of equal length, then finds a text in the
 * original and keeps the hits whose first character is unmarked. Replacing and splitting both work
 * from that one list of positions.
 */
#include "property/search/SqlScan.h"

namespace SqlScan {

QString masked(QStringView sql, bool doubleQuoted) {
    QString out = sql.toString();
    QChar quote;  // the quote of the constant the scan is in; null outside
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const bool opens = c == u'\'' || (doubleQuoted && c == u'"');
        if (quote.isNull() && opens) {
            quote = c;
        } else if (!quote.isNull() && c == quote) {
            // In 'a''b' the quote after a has a twin: the first is masked here, the second at the
            // foot of the loop, and the constant goes on to the quote behind b.
            if (i + 1 < out.size() && out[i + 1] == quote) {
                out[i] = QChar(kMask); // a doubled quote stays inside the constant
                ++i;
            } else {
                quote = QChar();
                out[i] = QChar(kMask);
                continue;
            }
        }
        if (!quote.isNull())
            out[i] = QChar(kMask);
    }
    return out;
}

namespace {

// Positions (0-based) of the occurrences of what beginning outside a constant.
QList<qsizetype> occurrencesOutside(const QString& text, const QString& what) {
    QList<qsizetype> found;
    // An empty text would be found at the same place again and again without end.
    if (what.isEmpty())
        return found;
    const QString mask = masked(text);
    qsizetype from = 0;
    for (;;) {
        // The search runs on the text itself, not on the mask, so that a whole phrase with a
        // constant in it, such as WHERE 物件名='a', can be found.
        const qsizetype i = text.indexOf(what, from, Qt::CaseSensitive);
        if (i < 0)
            break;
        if (mask[i] == QChar(kMask)) {
            from = i + 1;
            continue;
        }
        found << i;
        from = i + what.size();
    }
    return found;
}

} // namespace

QString replaceOutside(const QString& text, const QString& what, const QString& with) {
    const QList<qsizetype> at = occurrencesOutside(text, what);
    if (at.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + at.size() * (with.size() - what.size()));
    qsizetype last = 0;
    for (qsizetype i : at) {
        out += QStringView(text).mid(last, i - last);
        out += with;
        last = i + what.size();
    }
    out += QStringView(text).mid(last);
    return out;
}

QStringList splitOutside(const QString& text, const QString& separator) {
    if (text.isEmpty())
        return {};
    QStringList pieces;
    qsizetype last = 0;
    // a,'b,c',d split at the comma gives a, 'b,c' and d; pieces are not trimmed, and empty ones
    // stay in the list.
    for (qsizetype i : occurrencesOutside(text, separator)) {
        pieces << text.mid(last, i - last);
        last = i + separator.size();
    }
    pieces << text.mid(last);
    return pieces;
}

} // namespace SqlScan
