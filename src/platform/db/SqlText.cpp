/*
 * Builds pieces of SQL text (quoted values, bracketed names, LIKE patterns, literals) and narrows
 * a finished SELECT by one more condition. Only the narrowing reads a statement: eachTopLevel()
 * walks it and skips quoted and bracketed stretches, keywordAt() tests for a whole word at the
 * positions it offers, and andCondition() cuts the text there and joins it again. Nothing is kept
 * between calls.
 */
#include "platform/db/SqlText.h"

#include "platform/db/DbErrors.h"

#include <QList>

#include <algorithm>
#include <utility>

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
    // Only the whole word counts: "Selected" stays a name because its 'e' continues the
    // identifier, while "select x" and a bare "SELECT" read as subqueries. Characters from U+0080
    // up continue it too.
    return trimmed.size() >= 6 && trimmed.left(6).compare(u"SELECT", Qt::CaseInsensitive) == 0
           && (trimmed.size() == 6 || !identChar(trimmed[6]));
}

} // namespace

QString bracketName(QStringView name) {
    const QStringView trimmed = name.trimmed();
    // A dot would make it table.column, as Jet names never hold one.
    if (trimmed.isEmpty() || name.contains(u'[') || name.contains(u']') || name.contains(u'.') || readsAsSubquery(trimmed))
        dberr::raise(dberr::SyntaxError, name.toString());
    // Written with any blanks round it kept; the trimmed form serves the tests only.
    return QLatin1Char('[') + name.toString() + QLatin1Char(']');
}

QString escapeLike(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    // One pass over the input, so the brackets put in are never escaped again: "a*[" gives
    // "a[*][[]". Replacing one wildcard after another would have to take '[' first.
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
    // Milliseconds are dropped, so two times within one second give the same text.
    return value.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString dateLiteral(const QDateTime& value) {
    return QLatin1Char('#') + dateText(value) + QLatin1Char('#');
}

QString boolLiteral(bool value) {
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

namespace {

bool keywordAt(QStringView sql, qsizetype i, QStringView word, Qt::CaseSensitivity cs) {
    const qsizetype n = sql.size(), end = i + word.size();
    if (end > n || sql.sliced(i, word.size()).compare(word, cs) != 0)
        return false;
    // Blanks, brackets and the ends of the text bound a word: WHERE is found in "[a]WHERE(b)" but
    // not in "xWHERE" or "WHERE_1".
    const bool before = i == 0 || sql[i - 1].isSpace() || sql[i - 1] == u')' || sql[i - 1] == u']';
    const bool after = end == n || sql[end].isSpace() || sql[end] == u'(' || sql[end] == u'[';
    return before && after;
}

// Calls at(i) for each position of sql outside quotes, brackets, date literals and
// parentheses; stops when it returns true.
template <class At>
void eachTopLevel(QStringView sql, At at) {
    int depth = 0;
    QChar closing;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!closing.isNull()) {
            // A doubled quote needs no case of its own: in 'x''y' the second quote closes the text
            // and the third opens it again, with no position offered between them.
            if (c == closing)
                closing = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'#')
            closing = c;
        else if (c == u'[')
            closing = u']';
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(0, depth - 1);
        else if (depth == 0 && at(i))
            return;
    }
}

// The top-level positions of the first WHERE and of the first ORDER BY after it (-1 when missing).
std::pair<qsizetype, qsizetype> clausePositions(QStringView sql, Qt::CaseSensitivity whereCase) {
    qsizetype where = -1, order = -1;
    eachTopLevel(sql, [&](qsizetype i) {
        if (where < 0 && keywordAt(sql, i, u"WHERE", whereCase)) {
            where = i;
        } else if (where >= 0 && keywordAt(sql, i, u"ORDER", Qt::CaseInsensitive)) {
            // ORDER counts only with BY after at least one blank; the blanks may be several or
            // line breaks.
            qsizetype j = i + 5;
            while (j < sql.size() && sql[j].isSpace())
                ++j;
            if (j > i + 5 && keywordAt(sql, j, u"BY", Qt::CaseInsensitive)) {
                // The position of ORDER, not of BY, is kept, since the tail is cut from there.
                // Nothing after it matters, so the walk ends.
                order = i;
                return true;
            }
        }
        return false;
    });
    return {where, order};
}

// One SELECT narrowed by the bracketed extra.
QString andConditionOfSelect(const QString& statement, const QString& added, Qt::CaseSensitivity whereCase) {
    const auto [where, order] = clausePositions(statement, whereCase);
    if (where < 0)
        return statement.trimmed() + QStringLiteral(" WHERE ") + added;
    const QString head = statement.left(where);
    // The 5 steps over the word WHERE. With the extra (d=3), "WHERE a=1 OR b=2 ORDER BY c" has the
    // condition "a=1 OR b=2" and becomes "WHERE (a=1 OR b=2) AND (d=3) ORDER BY c".
    const QString condition = (order < 0 ? statement.mid(where + 5) : statement.mid(where + 5, order - where - 5)).trimmed();
    const QString tail = order < 0 ? QString() : u' ' + statement.mid(order).trimmed();
    // Brackets round an empty condition would not parse, so the extra stands alone.
    if (condition.isEmpty())
        return head + QStringLiteral("WHERE ") + added + tail;
    return head + QStringLiteral("WHERE (") + condition + QStringLiteral(") AND ") + added + tail;
}

} // namespace

QString andCondition(const QString& statement, const QString& extra, Qt::CaseSensitivity whereCase) {
    if (extra.trimmed().isEmpty())
        return statement;
    const QString added = u'(' + extra.trimmed() + u')';
    // Each SELECT of a UNION is narrowed on its own.
    QList<qsizetype> unions;
    // Positions are collected before anything is cut, and the callback returns false so that the
    // walk reaches every UNION. One inside parentheses belongs to a subquery and does not split
    // the statement.
    eachTopLevel(statement, [&](qsizetype i) {
        if (keywordAt(statement, i, u"UNION", Qt::CaseInsensitive))
            unions << i;
        return false;
    });
    if (unions.isEmpty())
        return andConditionOfSelect(statement, added, whereCase);
    QString out;
    qsizetype from = 0;
    for (const qsizetype at : unions) {
        // With the extra x=1, "SELECT a FROM t UNION ALL SELECT b FROM u" becomes "SELECT a FROM t
        // WHERE (x=1) UNION ALL SELECT b FROM u WHERE (x=1)".
        out += andConditionOfSelect(statement.mid(from, at - from), added, whereCase) + u' ';
        // The joining word stays as written: "UNION" or "UNION ALL".
        qsizetype next = at + 5;
        while (next < statement.size() && statement[next].isSpace())
            ++next;
        if (keywordAt(statement, next, u"ALL", Qt::CaseInsensitive))
            next += 3;
        // Without ALL, next already stands past the blanks after UNION; trimming takes them off,
        // and a single one is put back.
        out += statement.mid(at, next - at).trimmed() + u' ';
        from = next;
    }
    return out + andConditionOfSelect(statement.mid(from).trimmed(), added, whereCase);
}

} // namespace ldb::sqltext
