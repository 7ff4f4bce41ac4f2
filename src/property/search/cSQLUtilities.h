#pragma once
// The SQL side of every property list: the named base queries, the kind and class
// settings that point a statement at T_取扱物件, T_不要物件 or both, and the text
// functions that take statements apart and put them together again.
//
// Statements are Jet text; nothing here touches a database. Keywords, table names
// and the kind and class conditions are found by plain text search, but only outside
// single-quoted constants (SqlScan), so a searched value never changes a statement;
// a kind or class term counts only where it begins a name, so the conditions on
// columns such as バス停種別 or 物件種別 are never taken for the kind condition.
// Positions are 1-based, 0 for "not found". No member catches errors: the keyed
// collection raises VbError 457 for a key already present and 5 for a missing key.

#include <QString>
#include <QStringList>

#include "property/search/KeyedTexts.h"

class cSQLUtilities {
public:
    // Fills the base queries: "lst", "mod", "mch", "mchlst", "adv", "std", "std-諸費用",
    // "tbl", "tbl-諸費用", "tms", "mnt", "dtm" each with the digit 0 (T_取扱物件) and then
    // 1 (T_不要物件) before any "-", then "lst-moto" and "lst-owner"; kind and class 0.
    cSQLUtilities();

    // ---- base queries ----
    void AddQueryCollection(const QString& key, const QString& sql);
    // Nothing when the collection is empty.
    void RemoveQueryCollection(const QString& key);
    // Remove, then add: the entry moves to the end.
    void EditQueryCollection(const QString& key, const QString& sql);
    // "" when the collection is empty; keys compare without regard to letter case.
    QString GetQueryCollection(const QString& key) const;
    // The base query a new collection holds under the key, "" none (no collection is
    // made: for callers that build many statements).
    static QString BaseQuery(const QString& key);
    // The keys of the collection in their order.
    QStringList QueryKeys() const { return m_queries.keys(); }

    // ---- kind and class ----
    // Kind 0, 1 or 2 adds "種別=" and the kind; any other value adds no kind condition.
    qint32 Syubetu() const { return m_syubetu; }
    void setSyubetu(qint32 kind) { m_syubetu = kind; }
    // 0 通常, 1 商談中, 2 成約済, 3 部屋止, 4 classes 1+2, 5 1+3, 6 2+3, 7 all but 通常, 8 all.
    qint32 ClassPattern() const { return m_classPattern; }
    void setClassPattern(qint32 pattern) { m_classPattern = pattern; }
    // 0 T_取扱物件 only (pattern 0), 2 both tables by UNION (pattern 8), else 1 T_不要物件.
    qint32 ClassGroup() const;
    bool IsClassAll() const { return ClassGroup() == 2; }
    // The kind found in a saved statement: the digit after " 種別=" or " 種別 =";
    // 3 when none, -1 for an empty text.
    qint32 GetSyubetuValueQuery(const QString& sql) const;
    // The class pattern found in a saved statement (see the class conditions of
    // RebuildClass); -1 for an empty text or one naming neither table.
    qint32 GetClassValueQuery(const QString& sql) const;
    // The statement without its ORDER BY phrase and without kind and class conditions,
    // with the conditions of Syubetu and ClassPattern appended (GROUP BY moves behind
    // them), then ChangeTableFromClass.
    QString RebuildClass(const QString& sql, bool distinct) const;
    // Class group 0: every "_不要物件" becomes "_取扱物件"; 1: the other way round;
    // 2: both forms joined by " UNION " (distinct) or " UNION ALL ".
    QString ChangeTableFromClass(const QString& sql, bool distinct) const;

    // ---- phrase utilities ----
    // The first position of the token outside sub-queries ("((SELECT" .. "))" and
    // "EXISTS (SELECT" .. ")"), without regard to case; 0 when none.
    qsizetype HasToken(const QString& sql, const QString& token) const;
    // Whether target lies inside the first sub-query that begins at or after start.
    bool HasSubQuery(const QString& sql, qsizetype target, qsizetype start) const;
    // Appends to sort each default column it lacks (or takes the defaults when it is
    // empty) and the statement gets " ORDER BY " and JoinSortOrder of them.
    QString MergeSortOrder(const QString& sql, const QString& sort, const QString& order,
                           const QString& defaultSort) const;
    // Each sort column followed by a blank and order, joined by ","; no column:
    // defaultSort, a blank and order.
    QString JoinSortOrder(const QString& sort, const QString& order, const QString& defaultSort) const;
    // The columns of an ORDER BY text without keyword and directions, and its first
    // direction ("ASC" before "DESC"; "" when none).
    void SplitSortOrder(const QString& sortOrder, QString& sortColumns, QString& order) const;
    QString RemoveSortOrder(const QString& sql) const;
    QString RemoveWhereSortOrder(const QString& sql) const;
    // select from [where] [UNION [ALL] select2 from2 [where]] [sort].
    QString MergeQuery(const QString& select, const QString& from, const QString& where, const QString& sort,
                       const QString& select2, const QString& from2, bool distinct) const;
    // The SELECT statements of a UNION, trimmed and without "ALL"; none for "".
    QStringList GetUnionPhrase(const QString& sql) const;
    // Each phrase begins with its keyword; "" when the statement lacks it.
    QString GetSelectPhrase(const QString& sql) const;
    QString GetFromPhrase(const QString& sql) const;
    QString GetWherePhrase(const QString& sql) const;
    QString GetSortOrderPhrase(const QString& sql) const;
    // The position of the first token of the list that occurs (list order wins over
    // position), without regard to case; 0 when none.
    qsizetype SearchToken(const QString& src, const QStringList& tokens) const;

private:
    QString RemoveColumnTerms(const QString& sql, const QString& terms, const QString& blank) const;
    // The text from the start keyword up to the end keyword (or to the end).
    QString phraseBetween(const QString& sql, const QStringList& start, const QStringList& end) const;

    KeyedTexts m_queries;
    qint32 m_syubetu = 0;
    qint32 m_classPattern = 0;
};
