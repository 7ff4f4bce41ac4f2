/*
 * Puts a list statement together from stored parts. The setters clean the texts and fill in
 * defaults; both public builds run through one private build, which writes the SELECT, FROM and
 * WHERE phrases with the joins the parts call for and hands the text to the cSQLUtilities member
 * for class and table. The join phrases name the 取扱物件 tables, so the switch to the other tables
 * has to come after them. The ORDER BY phrase is added last, so that it stands once behind a
 * UNION.
 */
#include "property/search/cSQLEstBuilder.h"

#include "core/syslib/SysLib_input.h"

#include "platform/text/VbString.h"
#include "property/search/SqlScan.h"

using VbString::InStr;
using VbString::Mid;
using VbString::Trim;

namespace {

// A part as stored: without CR LF pairs, trimmed, the fallback when that is empty.
QString cleaned(const QString& parts, const QString& fallback = QString()) {
    // No blank takes the place of the pair: "物件番号,\r\n物件名" becomes "物件番号,物件名", but two words
    // parted by a line break alone grow together.
    QString text = parts;
    text.remove(QStringLiteral("\r\n"));
    text = Trim(text);
    return text.isEmpty() ? fallback : text;
}

} // namespace

// The name is the source given with the errors of the collection.
cSQLEstBuilder::cSQLEstBuilder() : m_selectCollection(QStringLiteral("cSQLEstBuilder")) {}

void cSQLEstBuilder::setSelectParts(const QString& parts) { m_selectParts = cleaned(parts, QStringLiteral("物件番号,物件分類")); }
void cSQLEstBuilder::setBaseFromParts(const QString& parts) { m_baseFromParts = cleaned(parts, QStringLiteral("T_取扱物件")); }
void cSQLEstBuilder::setWhereParts(const QString& parts) { m_whereParts = cleaned(parts); }
void cSQLEstBuilder::setSortParts(const QString& parts) { m_sortParts = cleaned(parts, QStringLiteral("物件番号")); }
// Only a direction goes behind the sort columns, whatever a caller read from a file.
void cSQLEstBuilder::setOrderParts(const QString& parts) {
    // An empty value stays empty instead of going through SortDirection; the columns then sort
    // ascending, the default of SQL.
    const QString given = cleaned(parts);
    m_orderParts = given.isEmpty() ? given : SysLib::SortDirection(given);
}
void cSQLEstBuilder::setDefaultSortParts(const QString& parts) { m_defaultSortParts = cleaned(parts); }

QString cSQLEstBuilder::Build(bool withSort, bool distinct, const QString& key) {
    return build(withSort, distinct, key, true);
}

QString cSQLEstBuilder::BuildWithoutClass(bool withSort, bool distinct, const QString& key) {
    return build(withSort, distinct, key, false);
}

QString cSQLEstBuilder::build(bool withSort, bool distinct, const QString& key, bool withClass) {
    // Must come first, as the select phrase and the join search below both read m_selectParts. The
    // stored list stays in force for later builds without a key.
    if (!key.isEmpty())
        UseSelectPartsCollection(key);
    const QString select = PrefixKeyword(m_selectParts, QStringLiteral("SELECT"));

    // A GROUP BY phrase at the end of the conditions stays behind them.
    QString conditions = m_whereParts;
    QString groupBy;
    // Split off so that PrefixKeyword sees the bare conditions: with "GROUP BY 種別" alone nothing
    // is left for WHERE, and the phrase follows the FROM part directly.
    if (const qsizetype g = m_utilities.SearchToken(conditions, {QStringLiteral("GROUP BY")}); g > 0) {
        groupBy = Trim(Mid(conditions, g));
        conditions = SqlScan::replaceOutside(conditions, groupBy, QString());
    }
    QString where = PrefixKeyword(conditions, QStringLiteral("WHERE"));
    if (!groupBy.isEmpty())
        where = where.isEmpty() ? groupBy : where + u' ' + groupBy;

    // MergeSortOrder writes the keyword itself, so a given one has to go.
    const QString sort = RemoveKeyword(m_sortParts, QStringLiteral("ORDER BY"));
    const QString from = BuildFromPhrase(m_baseFromParts, withSort);

    QString sql = m_utilities.MergeQuery(Trim(select), Trim(from), Trim(where), QString(), QString(), QString(), false);
    sql = withClass ? m_utilities.RebuildClass(sql, distinct) : m_utilities.ChangeTableFromClass(sql, distinct);
    if (withSort)
        sql = m_utilities.MergeSortOrder(sql, sort, m_orderParts, m_defaultSortParts);
    return sql;
}

QString cSQLEstBuilder::PrefixKeyword(const QString& text, const QString& keyword) {
    // Without conditions there must be no keyword either: a lone WHERE breaks the statement.
    if (text.isEmpty())
        return text;
    if (text.startsWith(keyword, Qt::CaseInsensitive))
        return Trim(text);
    return Trim(keyword + u' ' + text);
}

QString cSQLEstBuilder::RemoveKeyword(const QString& text, const QString& keyword) {
    if (text.startsWith(keyword, Qt::CaseInsensitive))
        return Trim(text.mid(keyword.size()));
    return Trim(text);
}

QString cSQLEstBuilder::BuildFromPhrase(const QString& base, bool withSort) const {
    // The flags add up over the calls, since DetectJoinColumns sets places and clears none. Sort
    // columns count only when an ORDER BY phrase will name them.
    JoinFlags flags{};
    if (!m_selectParts.isEmpty())
        DetectJoinColumns(m_selectParts, flags);
    if (!m_whereParts.isEmpty())
        DetectJoinColumns(m_whereParts, flags);
    if (withSort && !m_sortParts.isEmpty())
        DetectJoinColumns(m_sortParts, flags);

    // In the order of the JoinFlags places: the loop below takes the phrase with the index of the
    // flag.
    static const char16_t* const joinPhrases[] = {
        u" LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1",
        u" LEFT JOIN Q_取扱物件諸費用2 ON T_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2",
        u" LEFT JOIN Q_取扱物件諸費用3 ON T_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3",
        u" LEFT JOIN Q_取扱物件諸費用4 ON T_取扱物件.物件番号=Q_取扱物件諸費用4.諸費用物件番号4",
        u" LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No=Q_元付業者.元付業者番号",
        u" LEFT JOIN Q_客付業者 ON T_取扱物件.客付業者No=Q_客付業者.客付業者番号",
        u" LEFT JOIN Q_オーナー ON T_取扱物件.オーナーNo=Q_オーナー.オーナー番号",
    };
    QString openings, joins;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i])
            continue;
        // Jet wants several joins nested. With fee item 1 and 元付業者 the text is (T_取扱物件 LEFT JOIN
        // Q_取扱物件諸費用1 ON ...) LEFT JOIN Q_元付業者 ON ...; the first join needs no pair, so n joins
        // bring n - 1 pairs.
        if (!joins.isEmpty()) {
            openings += u'(';
            joins += u')';
        }
        joins += QString::fromUtf16(joinPhrases[i]);
    }
    // A base with a join of its own becomes the innermost pair, closed right in front of the first
    // added join.
    if (!joins.isEmpty() && InStr(base, u"JOIN", VbString::vbTextCompare) > 0) {
        openings += u'(';
        joins.prepend(u')');
    }
    return QStringLiteral(" FROM ") + openings + base + joins;
}

// Columns of the fee and agent queries named anywhere in the text, a text constant too (the
// number columns 元付業者No, 客付業者No and オーナーNo count as well): a join more than the
// statement needs adds no row, as each query holds one row per property or agent.
void cSQLEstBuilder::DetectJoinColumns(const QString& text, JoinFlags& flags) {
    const auto has = [&text](const QString& what) { return text.contains(what, Qt::CaseSensitive); };
    // 諸費用額3 or 諸費用名3 sets place 2, the join of Q_取扱物件諸費用3.
    for (int item = 1; item <= 4; ++item)
        if (has(QStringLiteral("諸費用額%1").arg(item)) || has(QStringLiteral("諸費用名%1").arg(item)))
            flags[std::size_t(item - 1)] = true;
    if (has(QStringLiteral("元付業者")))
        flags[4] = true;
    if (has(QStringLiteral("客付業者")))
        flags[5] = true;
    if (has(QStringLiteral("オーナー")))
        flags[6] = true;
}

// ---- stored select lists ----

void cSQLEstBuilder::AddSelectPartsCollection(const QString& key, const QString& parts) { m_selectCollection.add(key, parts); }

void cSQLEstBuilder::RemoveSelectPartsCollection(const QString& key) {
    if (m_selectCollection.isEmpty())
        return;
    m_selectCollection.remove(key);
}

void cSQLEstBuilder::EditSelectPartsCollection(const QString& key, const QString& parts) {
    // The removal comes first because adding a key still present raises 457. The edited list moves
    // to the end of the collection; a key missing from a filled collection raises 5 before
    // anything is added.
    RemoveSelectPartsCollection(key);
    AddSelectPartsCollection(key, parts);
}

void cSQLEstBuilder::UseSelectPartsCollection(const QString& key) { m_selectParts = GetSelectPartsCollection(key); }

QString cSQLEstBuilder::GetSelectPartsCollection(const QString& key) const {
    if (m_selectCollection.isEmpty())
        return {};
    return m_selectCollection.item(key);
}
