// The condition of a stored saved-search statement and the check of its list statement.
#include "web/area/StoredCondition.h"

#include <exception>

#include <QStringList>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace Html {

namespace {

// Cuts the condition out of a stored search statement in one scan that follows quotes, brackets
// and parentheses, asks the database whether a finished list statement only reads, and remembers
// what a run had to skip. The skipped searches and categories sit in two static lists shared by
// the whole process: the skip functions log and add to them, and the closing text is put together
// from both. They have to be cleared before a run, because an entry whose number is already held
// is not replaced.
bool wordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// "ORDER" and "BY" (any letter case, blanks between) as words at position i.
bool orderByAt(const QString& text, qsizetype i) {
    // The match has to begin a word, so the O inside REORDER BY is passed over.
    if (i > 0 && wordChar(text[i - 1]))
        return false;
    if (text.mid(i, 5).compare(QStringLiteral("ORDER"), Qt::CaseInsensitive) != 0)
        return false;
    qsizetype j = i + 5;
    if (j >= text.size() || !text[j].isSpace())
        return false;
    while (j < text.size() && text[j].isSpace())
        ++j;
    if (text.mid(j, 2).compare(QStringLiteral("BY"), Qt::CaseInsensitive) != 0)
        return false;
    // The end of the text right after BY also ends the word, while BYTE does not match.
    return j + 2 >= text.size() || !wordChar(text[j + 2]);
}

} // namespace

StoredCondition ReadStoredCondition(const QString& storedSql) {
    StoredCondition out;
    // Set before the early return, so a statement without WHERE still tells which table it reads.
    out.LiveTable = storedSql.contains(QStringLiteral("T_取扱物件"), Qt::CaseInsensitive);
    const qsizetype where = storedSql.indexOf(QStringLiteral("WHERE"));
    if (where < 0)
        return out;
    // Drops the five letters and one separator. A text that ends with WHERE leaves an empty string
    // here and so no condition.
    const QString text = storedSql.mid(where + 5 + 1);
    auto refuse = [&out](const QString& reason) {
        out.Usable = false;
        out.Condition.clear();
        out.Reason = reason;
        return out;
    };
    int depth = 0;
    QChar quote;  // ', " or ] while inside a literal or a bracketed name
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            // Inside quotes nothing else counts, so a ")" or ";" in a literal is plain text. A
            // doubled quote closes and reopens at once, which keeps 'a''b' in step.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // Checked at each step, not only at the end: "a=1) OR (b=2" balances as a whole but
            // would break out of the parentheses added below.
            if (--depth < 0)
                return refuse(QStringLiteral("閉じ括弧が条件の外に出ています"));
        } else if (c == u';') {
            return refuse(QStringLiteral("条件のあとに別の文があります"));
        } else if ((c == u'-' && text.mid(i, 2) == u"--") || (c == u'/' && text.mid(i, 2) == u"/*")) {
            return refuse(QStringLiteral("条件に注釈記号があります"));
        } else if (depth == 0 && (c == u'O' || c == u'o') && orderByAt(text, i)) {
            // Only an ORDER BY at depth 0 ends the condition; one in a parenthesised subquery is
            // part of it.
            end = i;
            break;
        }
    }
    if (!quote.isNull())
        return refuse(QStringLiteral("引用符か角括弧が閉じていません"));
    // A scan ended by ORDER BY stopped at depth 0, so only one that ran to the end can leave a
    // parenthesis open.
    if (end == text.size() && depth != 0)
        return refuse(QStringLiteral("括弧が閉じていません"));
    const QString condition = text.left(end).trimmed();
    // The parentheses keep an OR of the condition together when the caller joins further terms
    // with AND.
    if (!condition.isEmpty())
        out.Condition = u'(' + condition + u')';
    return out;
}

bool IsReadOnlyListStatement(ldb::Database& db, const QString& sql, QString* reason) {
    try {
        if (db.isReadOnlyStatement(sql))
            return true;
        if (reason)
            *reason = QStringLiteral("読み取りだけの文ではありません");
    } catch (const std::exception& e) {
        if (reason)
            *reason = errorInfo(e).description;
    }
    return false;
}

namespace {
QList<SkippedSavedSearch>& skipped() {
    static QList<SkippedSavedSearch> list;
    return list;
}
QList<SkippedFeatured>& skippedFeatured() {
    static QList<SkippedFeatured> list;
    return list;
}
} // namespace

void ClearSkippedSavedSearches() {
    skipped().clear();
    skippedFeatured().clear();
}

void NoteSkippedSavedSearch(const SkippedSavedSearch& search) {
    for (const SkippedSavedSearch& s : skipped())
        if (s.Number == search.Number)
            return;
    skipped() << search;
}

QList<SkippedSavedSearch> SkippedSavedSearches() { return skipped(); }

void SkipSavedSearch(const QString& source, const ldb::Recordset& row, const QString& reason) {
    SkipSavedSearch(source, row[u"番号"].text(), row[u"表示名"].text(), reason);
}

void SkipSavedSearch(const QString& source, const QString& number, const QString& name, const QString& reason) {
    // arg fills the literal before it is joined to reason, so a percent sign in reason is not
    // taken for a placeholder. The log gets a line at every call, the note only one for each
    // number.
    Logger().WarnOut(source, 0, reason + QStringLiteral(": 番号 %1 (%2)").arg(number, name));
    NoteSkippedSavedSearch({number, name, reason});
}

void SkipFeatured(const QString& source, const SkippedFeatured& category, bool shown) {
    Logger().WarnOut(source, 0, QStringLiteral("特選No %1 のファイル名はページ名に使えません").arg(category.Number));
    if (!shown)
        return;
    for (const SkippedFeatured& c : skippedFeatured())
        if (c.Number == category.Number)
            return;
    skippedFeatured() << category;
}

QList<SkippedFeatured> SkippedFeaturedCategories() { return skippedFeatured(); }

QString SkippedSavedSearchesText() {
    QStringList notes;
    if (!skipped().isEmpty()) {
        QStringList lines;
        for (const SkippedSavedSearch& s : skipped())
            lines << QStringLiteral("・番号 ") + s.Number + QStringLiteral(" ") + s.Name + QStringLiteral("：") + s.Reason;
        notes << QStringLiteral("次の検索条件はホームページのページにできませんでした。\n\n") + lines.join(u'\n')
                     + QStringLiteral("\n\n検索条件の内容を確かめてください。");
    }
    if (!skippedFeatured().isEmpty()) {
        QStringList lines;
        for (const SkippedFeatured& c : skippedFeatured())
            lines << QStringLiteral("・特選No ") + c.Number + QStringLiteral(" ") + c.Name;
        notes << QStringLiteral("次の特選物件はファイル名がページ名に使えないため、ページを作れませんでした。\n\n") + lines.join(u'\n')
                     + QStringLiteral("\n\nホームページ基本設定で特選物件のファイル名を確かめてください。");
    }
    // The blank line between the two blocks appears only when both exist; with nothing skipped the
    // join gives "".
    return notes.join(QStringLiteral("\n\n"));
}

} // namespace Html
