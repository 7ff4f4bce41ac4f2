#pragma once
// The condition of a saved search's stored statement (検索条件マスタ.検索SQL) as the list
// queries of the website use it, and the check of the list statement built around it.
//
// A stored statement is office data: its condition is taken only in a form that stays
// inside its own parentheses. The list statement is run only when it is one statement
// that reads nothing but reads.

#include <QList>
#include <QString>

namespace ldb {
class Database;
class Recordset;
}

namespace Html {

struct StoredCondition {
    // False: the stored text is refused (Reason says why); nothing of it may be used.
    bool Usable = true;
    // The text after the first "WHERE" (upper case) and the one character after it, with
    // a trailing ORDER BY cut, in parentheses: "(賃料>=50000)". Empty when the stored text
    // has no WHERE or nothing after it: the saved search has no condition of its own.
    QString Condition;
    // The stored text names T_取扱物件 (any letter case); else the list reads T_不要物件.
    bool LiveTable = false;
    QString Reason;
};

// Reads the condition of a stored statement. Refused: a quote or bracket left open, a
// parenthesis closed that the condition did not open or one left open, a comment marker
// ("--", "/*") or a ";" outside quotes.
StoredCondition ReadStoredCondition(const QString& storedSql);

// Whether the list statement is one read-only statement on db (Database::isReadOnlyStatement);
// a statement that does not prepare counts as refused too. reason (when given) receives the
// database's message or why the statement was refused. Nothing runs.
bool IsReadOnlyListStatement(ldb::Database& db, const QString& sql, QString* reason = nullptr);

// The saved searches an output run left without a page (a refused page name or statement),
// kept for the run's closing note. The site and mobile writers note each one they skip;
// the output window clears the list when a run starts. A number is kept once, with the
// first reason given for it.
struct SkippedSavedSearch {
    QString Number;
    QString Name;    // 表示名
    QString Reason;
};
void ClearSkippedSavedSearches();
void NoteSkippedSavedSearch(const SkippedSavedSearch& search);
QList<SkippedSavedSearch> SkippedSavedSearches();
// Skips the saved search at row (a 検索条件マスタ row): a WARN line of source, reason and
// the row's 番号 and 表示名, and the note above.
void SkipSavedSearch(const QString& source, const ldb::Recordset& row, const QString& reason);
// The same for the search of that 番号 and 表示名.
void SkipSavedSearch(const QString& source, const QString& number, const QString& name, const QString& reason);
// The closing note of the skipped saved searches, then of the skipped featured categories,
// "" when there are none.
QString SkippedSavedSearchesText();

// The featured categories (特選) shown on the site that an output run left without a page
// (a file name no page can have), kept as the saved searches above: a number once, cleared
// with them. Skipping one writes a WARN line of source with the category's 特選No and,
// when the category is shown (HP表示), keeps it for the closing note.
struct SkippedFeatured {
    QString Number;  // 特選No
    QString Name;    // 特選名称
};
void SkipFeatured(const QString& source, const SkippedFeatured& category, bool shown);
QList<SkippedFeatured> SkippedFeaturedCategories();

} // namespace Html
