#pragma once
// The one way to place values into the system's SQL text.
//
// Every text value written into a statement goes through quoteText() (quotes
// doubled), so that typed text can never change what a statement does. Where a
// text must match literally inside a LIKE pattern, escapeLike() first brackets
// the wildcard characters; the result is then quoted as usual. A table or column
// name written into a statement goes through bracketName().

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace ldb::sqltext {

// 'text' with every ' doubled: quoteText(u"x'y") == u"'x''y'".
QString quoteText(QStringView text);

// [name]: a table or column name as an identifier of the system's SQL. A name the
// statement would not read back as that one name - empty or blank, holding '[',
// ']' or '.' (table.column), or beginning with the word SELECT (a subquery) -
// raises DbError 3075.
QString bracketName(QStringView name);

// Wildcards of the system's LIKE made literal: '[' -> "[[]" first, then
// '*' -> "[*]", '?' -> "[?]", '#' -> "[#]". Not quoted.
QString escapeLike(QStringView text);

// A typed search text as a LIKE pattern whose wildcards stay live: '*', '?' and '#'
// keep their meaning, '[' -> "[[]" (a bracket the user typed is matched as itself and
// never opens a character list). Not quoted.
QString escapeLikeBracket(QStringView text);

// A date literal in the stored form: #YYYY/MM/DD HH:MM:SS#.
QString dateLiteral(const QDateTime& value);

// The stored form of a date-time: "YYYY/MM/DD HH:MM:SS".
QString dateText(const QDateTime& value);

// TRUE / FALSE literals as stored: -1 / 0.
QString boolLiteral(bool value);

// A stored statement narrowed by a further condition, each side bracketed so that an
// OR in either never widens the other: "<head> WHERE (<condition>) AND (<extra>)",
// a trailing ORDER BY kept after it. The WHERE and ORDER BY are the first outside
// quotes, brackets, date literals and parentheses (WHERE compared with the given case
// sensitivity); a statement without a WHERE gets " WHERE (<extra>)". Each SELECT of a
// top-level UNION [ALL] is narrowed on its own. An empty extra leaves the statement as it is.
QString andCondition(const QString& statement, const QString& extra, Qt::CaseSensitivity whereCase = Qt::CaseInsensitive);

} // namespace ldb::sqltext
