#pragma once
// Searches over the system's SQL text that look only outside its single-quoted text
// constants. A value typed into a search field reaches a statement inside such a
// constant (quoteText doubles its quotes, and a doubled quote stays inside), so no
// word of it is ever taken for a keyword, a table name or a condition: the query
// builder finds and replaces those only where the statement itself has them.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace SqlScan {

// The character that stands for every character of a constant in masked().
inline constexpr char16_t kMask = u'\x01';

// The text with every character of a single-quoted constant, its quotes included,
// replaced by kMask; same length, so positions carry over. An unclosed constant runs
// to the end of the text. With doubleQuoted, double-quoted constants ("yyyy/mm/dd", the
// other text constant of the system's SQL) are masked the same way.
QString masked(QStringView sql, bool doubleQuoted = false);

// Every occurrence of what (exact letters) that begins outside a constant replaced
// by with, from left to right without overlaps.
QString replaceOutside(const QString& text, const QString& what, const QString& with);

// The pieces of text between the occurrences of separator (exact letters) that
// begin outside a constant; a text without one gives one piece, an empty text none.
QStringList splitOutside(const QString& text, const QString& separator);

} // namespace SqlScan
