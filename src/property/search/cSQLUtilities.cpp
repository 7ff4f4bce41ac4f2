/*
 * Holds the ready-made base queries and takes statements apart or rewrites them as text. Keywords
 * are looked for in a masked copy from SqlScan and the cut is made in the text itself, which works
 * because both have the same length; positions are 1-based as in VB, with 0 for not found. The
 * kind and class pattern of the object steer RebuildClass, which strips the old conditions, writes
 * new ones and ends in ChangeTableFromClass. The phrase getters share phraseBetween, and the
 * removers delete exactly the phrase a getter returned.
 */
#include "property/search/cSQLUtilities.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/text/VbString.h"
#include "property/search/SqlScan.h"

using VbString::InStr;
using VbString::InStrRev;
using VbString::Mid;
using VbString::Trim;
using VbString::vbBinaryCompare;
using VbString::vbTextCompare;

namespace {

// The leading underscore makes the exchange reach tables and queries alike: T_取扱物件 becomes T_不要物件,
// and Q_取扱物件諸費用1 becomes Q_不要物件諸費用1.
const QString kManaged = QStringLiteral("_取扱物件");
const QString kDormant = QStringLiteral("_不要物件");

// Nothing takes the place of the pair, so positions found in the result do not fit a source that
// had line breaks.
QString withoutCrLf(const QString& text) {
    QString out = text;
    out.remove(QStringLiteral("\r\n"));
    return out;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// 1-based position of the first digit at or after start (1-based), 0 when none.
qsizetype firstDigit(const QString& text, qsizetype start) {
    for (qsizetype i = std::max<qsizetype>(start, 1) - 1; i < text.size(); ++i)
        if (isDigit(text[i]))
            return i + 1;
    return 0;
}

// Whether c may be part of a column or table name: an ASCII letter, digit or
// underscore, or a letter, digit or mark of any other script (kana, kanji, ...).
bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || isDigit(c) || u == u'_';
    // The connector category takes in the full-width underscore, which is neither letter nor
    // digit.
    return c.isLetterOrNumber() || c.isMark() || c.category() == QChar::Punctuation_Connector;
}

// 1-based position of the first occurrence of term at or after start (1-based) that
// begins a name - no name character right in front of it - so "種別=" is found in
// "WHERE 種別=1", "(種別=1" and "T_取扱物件.種別=1" but not inside "バス停種別=1" or
// "物件種別=1". 0 when none.
qsizetype termAt(const QString& mask, QStringView term, qsizetype start, VbString::CompareMethod compare) {
    qsizetype from = std::max<qsizetype>(start, 1);
    while (from <= mask.size()) {
        const qsizetype p = InStr(from, mask, term, compare);
        if (p == 0)
            return 0;
        // p is 1-based, so mask[p - 2] is the character in front. In "バス停種別=1 AND 種別=2" the hit at
        // 4 follows 停 and is passed over; the one at 13 follows a blank and is returned.
        if (p == 1 || !isNameChar(mask[p - 2]))
            return p;
        from = p + 1;
    }
    return 0;
}

// The digit after the first of the forms that occurs in the masked text and has a digit after it; -1 when none.
qint32 digitAfter(const QString& mask, std::initializer_list<QString> forms) {
    for (const QString& form : forms) {
        const qsizetype p = InStr(mask, form, vbBinaryCompare);
        if (p == 0)
            continue;
        // Looks for the digit from the start of the form onward, however far behind it stands, and
        // reads one digit: " 種別=2" gives 2. A form found without a digit behind it leaves the turn
        // to the next form.
        const qsizetype d = firstDigit(mask, p);
        if (d > 0)
            return mask[d - 1].unicode() - u'0';
    }
    return -1;
}

using Entries = QList<std::pair<QString, QString>>;

// The base queries in their collection order.
const Entries& baseQueries() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid and all objects fill their collections from the same list.
    static const Entries entries = [] {
        const QString fees = QStringLiteral("諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,");
        const QString agents = QStringLiteral("元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話,"
                                              "客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,客付業者携帯電話,"
                                              "オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,オーナー携帯電話 ");
        const QString fee1 = QStringLiteral("T_取扱物件 LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1");
        // Each closing parenthesis here ends the join before it. The entry that uses these pieces
        // must open as many: fees 2 to 4 and the three agent joins make six, hence "FROM((((((" in
        // lst.
        const QString feeN = QStringLiteral(
            ") LEFT JOIN Q_取扱物件諸費用2 ON T_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2"
            ") LEFT JOIN Q_取扱物件諸費用3 ON T_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3"
            ") LEFT JOIN Q_取扱物件諸費用4 ON T_取扱物件.物件番号=Q_取扱物件諸費用4.諸費用物件番号4");
        const QString m0 = QStringLiteral("T_取扱物件 LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No=Q_元付業者.元付業者番号");
        const QString m = QStringLiteral(") LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No=Q_元付業者.元付業者番号");
        const QString c = QStringLiteral(") LEFT JOIN Q_客付業者 ON T_取扱物件.客付業者No=Q_客付業者.客付業者番号");
        const QString o = QStringLiteral(") LEFT JOIN Q_オーナー ON T_取扱物件.オーナーNo=Q_オーナー.オーナー番号");

        // Each entry of T_取扱物件 with its key's prefix and suffix around the digit.
        struct Managed {
            const char16_t* prefix;
            const char16_t* suffix;
            QString sql;
        };
        // A changed join chain needs its count of opening parentheses changed with it: one for
        // each join after the first, so two in mod and mnt, one in mch and dtm.
        const QList<Managed> managed = {
            {u"lst", u"", QStringLiteral("SELECT T_取扱物件.*,") + fees + agents + QStringLiteral("FROM((((((") + fee1 + feeN + m + c + o},
            {u"mod", u"", QStringLiteral("SELECT T_取扱物件.*,") + agents + QStringLiteral("FROM((") + m0 + c + o},
            {u"mch", u"",
             QStringLiteral("SELECT 物件番号,物件コード,種別,物件分類,物件名,住所1,賃料,面積㎡,"
                            "特色,確認日,登録日,HP公開,公開オプション,和暦築年月,西暦築年月,小学校区,中学校区,"
                            "評価点,元付業者名,元付業者Tel,オーナー名,オーナーTel,画像有無コード,画像公開方式,号室,引渡時期,引渡年月 "
                            "FROM(") + m0 + o},
            {u"mchlst", u"", QStringLiteral("SELECT 物件番号 FROM T_取扱物件")},
            {u"adv", u"", QStringLiteral("SELECT T_取扱物件.* FROM T_取扱物件")},
            {u"std", u"", QStringLiteral("SELECT * FROM T_取扱物件")},
            {u"std", u"-諸費用", QStringLiteral("SELECT * FROM T_取扱物件諸費用")},
            {u"tbl", u"", QStringLiteral("T_取扱物件")},
            {u"tbl", u"-諸費用", QStringLiteral("T_取扱物件諸費用")},
            {u"tms", u"",
             QStringLiteral("SELECT [[ %DispColum% ]] FROM T_取扱物件 INNER JOIN 棟物件 ON T_取扱物件.物件番号=棟物件.物件番号 ")},
            {u"mnt", u"",
             QStringLiteral("SELECT 物件番号,メモ,元付業者No,客付業者No,オーナーNo,元付業者名,客付業者名,オーナー名 FROM ((") + m0 + c + o},
            {u"dtm", u"",
             QStringLiteral("SELECT 種別,物件分類,公開オプション,HP公開,確認日,物件番号,物件コード,登録日,"
                            "種目,物件名,住所1,土地面積,建物面積,価格,元付業者名,元付業者Tel,"
                            "特色,メモ,沿線,駅名,バス,徒歩,バス停種別,バス停名,バス停手段,バス停時間,区分,小学校区,中学校区,確認予定日,物件担当者,"
                            "客付業者名,客付業者Tel FROM (") + m0 + c},
        };
        Entries out;
        for (const Managed& e : managed) {
            const QString prefix = QString::fromUtf16(e.prefix), suffix = QString::fromUtf16(e.suffix);
            // The digit goes between prefix and suffix: "std" with "-諸費用" gives "std0-諸費用" and
            // "std1-諸費用". The constructor adds all keys to one collection, so a pair of prefix and
            // suffix used twice would raise 457.
            out.append({prefix + u'0' + suffix, e.sql});
            // Works on a copy, as the replacement changes the string it is called on.
            out.append({prefix + u'1' + suffix, QString(e.sql).replace(kManaged, kDormant)});
        }

        // Agents with their property counts per class, by lister and by owner.
        QString moto;
        // Three parentheses open here for four joins; the loop closes one after each join but the
        // last.
        moto = QStringLiteral("SELECT 業者マスタ.*,T_通常.通常,T_商談中.商談中,T_成約済.成約済,T_部屋止.部屋止 FROM (((業者マスタ ");
        const struct {
            const char16_t* table;
            int cls;
            const char16_t* name;
        } counts[] = {{u"T_不要物件", 1, u"商談中"}, {u"T_不要物件", 2, u"成約済"}, {u"T_不要物件", 3, u"部屋止"}, {u"T_取扱物件", 0, u"通常"}};
        // The row with class 0 must stay last: it is the one that gets no closing parenthesis.
        // Each row counts the properties of one class in one table, and the LEFT JOIN keeps agents
        // without any.
        for (const auto& k : counts) {
            const QString t = QString::fromUtf16(k.table), n = QString::fromUtf16(k.name);
            // The square brackets with the dot behind them are Jet's form of a subquery used as a
            // table. The first arg call fills %1 and %2 together, the second the remaining %3.
            moto += QStringLiteral("LEFT JOIN [SELECT %1.元付業者No,COUNT(%1.元付業者No) AS %2 "
                                   "FROM %1 WHERE %1.物件分類=%3 GROUP BY %1.元付業者No]. AS T_%2 ON 業者マスタ.業者No=T_%2.元付業者No")
                        .arg(t, n)
                        .arg(k.cls);
            if (k.cls != 0)
                moto += QStringLiteral(") ");
        }
        out.append({QStringLiteral("lst-moto"), moto});
        // 業者マスタ.業者No stays as it is, since the replaced name begins with 元付; just the property
        // side of each join changes to the owner.
        out.append({QStringLiteral("lst-owner"), QString(moto).replace(QStringLiteral("元付業者No"), QStringLiteral("オーナーNo"))});
        return out;
    }();
    return entries;
}

} // namespace

cSQLUtilities::cSQLUtilities() : m_queries(QStringLiteral("cSQLUtilities")) {
    // Each object gets its own collection, so adding, editing or removing a query in one does not
    // touch another, nor what BaseQuery returns.
    for (const auto& [key, sql] : baseQueries())
        m_queries.add(key, sql);
}

// ---- base queries ----

void cSQLUtilities::AddQueryCollection(const QString& key, const QString& sql) { m_queries.add(key, sql); }

void cSQLUtilities::RemoveQueryCollection(const QString& key) {
    if (m_queries.isEmpty())
        return;
    m_queries.remove(key);
}

void cSQLUtilities::EditQueryCollection(const QString& key, const QString& sql) {
    // Removing first frees the key, which add would otherwise refuse. The edited query moves to
    // the end, and a key missing from a filled collection raises 5 with nothing added.
    RemoveQueryCollection(key);
    AddQueryCollection(key, sql);
}

QString cSQLUtilities::BaseQuery(const QString& key) {
    // Reads the fixed list, not m_queries: changes to a collection do not show here, and an
    // unknown key gives an empty text where GetQueryCollection raises an error.
    for (const auto& [name, sql] : baseQueries())
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return sql;
    return {};
}

QString cSQLUtilities::GetQueryCollection(const QString& key) const {
    if (m_queries.isEmpty())
        return {};
    return m_queries.item(key);
}

// ---- kind and class ----

qint32 cSQLUtilities::ClassGroup() const {
    // 0 stands for the 取扱物件 tables, 1 for the 不要物件 tables, 2 for both. Pattern 5, for instance,
    // gives 1.
    if (m_classPattern == 0)
        return 0;
    if (m_classPattern == 8)
        return 2;
    return 1;
}

qint32 cSQLUtilities::GetSyubetuValueQuery(const QString& sql) const {
    if (sql.isEmpty())
        return -1;
    const qint32 kind = digitAfter(SqlScan::masked(sql), {QStringLiteral(" 種別="), QStringLiteral(" 種別 =")});
    // A statement without a condition on the kind gives 3, an empty one -1. RebuildClass writes a
    // condition for 0 to 2, so 3 reads back as no restriction.
    return kind >= 0 ? kind : 3;
}

qint32 cSQLUtilities::GetClassValueQuery(const QString& sql) const {
    if (sql.isEmpty())
        return -1;
    const QString mask = SqlScan::masked(sql);
    // Tries four ways of setting blanks around the equals signs, with the smaller class first, as
    // RebuildClass writes it. termAt lets an opening parenthesis stand in front.
    const auto hasPair = [&mask](int a, int b) {
        for (const char16_t* form : {u"物件分類 = %1 OR 物件分類 = %2", u"物件分類=%1 OR 物件分類=%2", u"物件分類= %1 OR 物件分類= %2",
                                     u"物件分類 =%1 OR 物件分類 =%2"})
            if (termAt(mask, QString::fromUtf16(form).arg(a).arg(b), 1, vbTextCompare) > 0)
                return true;
        return false;
    };
    // Pairs come before the single class: " 物件分類=1 OR 物件分類=2" read by its first digit would give 1
    // instead of 4.
    if (hasPair(2, 3))
        return 6;
    if (hasPair(1, 3))
        return 5;
    if (hasPair(1, 2))
        return 4;
    const qint32 cls = digitAfter(mask, {QStringLiteral(" 物件分類="), QStringLiteral(" 物件分類 =")});
    if (cls >= 0)
        return cls;
    // Asked before the table names, because a UNION over both tables names both and would
    // otherwise answer 0.
    if (InStr(mask, u" UNION ", vbTextCompare) > 0)
        return 8;
    if (InStr(mask, u"T_取扱物件", vbBinaryCompare) > 0)
        return 0;
    if (InStr(mask, u"T_不要物件", vbBinaryCompare) > 0)
        return 7;
    return -1;
}

QString cSQLUtilities::RebuildClass(const QString& sql, bool distinct) const {
    QString text = Trim(withoutCrLf(sql));
    QString groupBy;
    if (!text.isEmpty()) {
        // The sort phrase goes first, as the GROUP BY phrase is taken up to the end of the text
        // and would carry it along.
        text = RemoveSortOrder(text);
        const qsizetype g = SearchToken(text, {QStringLiteral("GROUP BY")});
        if (g > 0) {
            groupBy = Trim(Mid(text, g));
            text = SqlScan::replaceOutside(text, groupBy, QString());
        }
    }
    // Old conditions go before new ones are written, so a statement can be rebuilt for another
    // kind or class without the two contradicting each other. "物件分類<" covers "<=" and "<>" too.
    text = RemoveColumnTerms(text, QStringLiteral("物件分類=,物件分類<,物件分類>,種別=,種別<,種別>"), QStringLiteral(" "));
    // Looks at the text anew at each call: if the kind has just brought in the WHERE, the class
    // follows with AND. With kind 1 and pattern 4, "WHERE 賃料>=50000" becomes "WHERE 賃料>=50000 AND
    // 種別=1 AND (物件分類=1 OR 物件分類=2)".
    const auto joiner = [this, &text] {
        return HasToken(text, QStringLiteral("WHERE")) == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
    };
    if (m_syubetu >= 0 && m_syubetu <= 2)
        text += joiner() + QStringLiteral("種別=") + QString::number(m_syubetu);
    // Pattern n takes the term at n - 1; 0, 7 and 8 add none and differ in the tables alone. The
    // pairs need their parentheses, since AND binds more tightly than OR.
    static const char16_t* const classTerms[] = {u"物件分類=1", u"物件分類=2", u"物件分類=3", u"(物件分類=1 OR 物件分類=2)",
                                                 u"(物件分類=1 OR 物件分類=3)", u"(物件分類=2 OR 物件分類=3)"};
    if (m_classPattern >= 1 && m_classPattern <= 6)
        text += joiner() + QString::fromUtf16(classTerms[m_classPattern - 1]);
    if (!groupBy.isEmpty())
        text += u' ' + groupBy;
    return ChangeTableFromClass(text, distinct);
}

QString cSQLUtilities::ChangeTableFromClass(const QString& sql, bool distinct) const {
    switch (ClassGroup()) {
    case 0:
        return SqlScan::replaceOutside(sql, kDormant, kManaged);
    case 2:
        // The whole statement is written twice, once for each set of tables. It must come without
        // ORDER BY, which would otherwise end up in front of the UNION; the sort phrase is added
        // to the result.
        return SqlScan::replaceOutside(sql, kDormant, kManaged) + (distinct ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL "))
               + SqlScan::replaceOutside(sql, kManaged, kDormant);
    default:
        return SqlScan::replaceOutside(sql, kManaged, kDormant);
    }
}

// Removes each condition on a listed term: from the blank before the nearest WHERE,
// AND or OR in front of it to the blank after the first digit behind it. A term counts
// only where it begins a name (not as the tail of バス停種別 or 物件種別). A term with
// no such keyword before it, or with no digit after it, stays as it is. Afterwards a
// first AND without a WHERE becomes WHERE.
QString cSQLUtilities::RemoveColumnTerms(const QString& sql, const QString& terms, const QString& blank) const {
    QString text = sql;
    for (const QString& term : terms.split(u',')) {
        if (term.isEmpty())
            continue;
        for (;;) {
            // Masked again in each round, since the last cut moved the positions. Each round
            // removes at least the term it found, so the loop comes to an end.
            const QString mask = SqlScan::masked(text);
            const qsizetype p = termAt(mask, term, 1, vbBinaryCompare);
            if (p == 0)
                break;
            qsizetype k = 0;
            // The greatest position is the keyword nearest to the term, the one that joins this
            // condition to the rest.
            for (const char16_t* keyword : {u"WHERE", u"AND", u"OR"})
                k = std::max(k, InStrRev(mask, QStringView(keyword), p - 1, vbTextCompare));
            if (k == 0)
                break;
            qsizetype cutStart = InStrRev(mask, blank, k, vbBinaryCompare);
            if (cutStart == 0)
                cutStart = k;
            const qsizetype digit = firstDigit(mask, p);
            if (digit == 0)
                break; // no digit behind this or any later occurrence: the term stays
            // The cut runs to the blank, not just to the digit, and so takes a closing parenthesis
            // with it: " AND (物件分類=1 OR 物件分類=2)" goes in two rounds, first " AND (物件分類=1", then "
            // OR 物件分類=2)".
            const qsizetype next = InStr(digit, mask, blank, vbBinaryCompare);
            const qsizetype cutEnd = next == 0 ? text.size() : next - 1;
            text.remove(cutStart - 1, cutEnd - cutStart + 1);
        }
    }
    // Cutting " WHERE 種別=1" from "WHERE 種別=1 AND 賃料>=50000" leaves " AND 賃料>=50000", whose AND has
    // to take over as WHERE.
    if (!text.isEmpty() && HasToken(text, QStringLiteral("WHERE")) == 0) {
        const qsizetype a = HasToken(text, QStringLiteral("AND"));
        // The position counts in a text without CR LF pairs, so the statement must reach this
        // method without them, as it does from RebuildClass.
        if (a > 0)
            text.replace(a - 1, 3, QStringLiteral("WHERE"));
    }
    return Trim(text);
}

// ---- phrase utilities ----

qsizetype cSQLUtilities::SearchToken(const QString& src, const QStringList& tokens) const {
    const QString mask = SqlScan::masked(src);
    // The order of the list decides, not the place in the text: a later token is tried only when
    // the ones before it do not occur at all.
    for (const QString& token : tokens) {
        const qsizetype p = InStr(mask, token, vbTextCompare);
        if (p > 0)
            return p;
    }
    return 0;
}

qsizetype cSQLUtilities::HasToken(const QString& sql, const QString& token) const {
    const QString text = withoutCrLf(sql);
    if (text.isEmpty())
        return 0;
    const QString mask = SqlScan::masked(text);
    qsizetype start = 1;
    while (start <= text.size()) {
        const qsizetype found = InStr(start, mask, token, vbTextCompare);
        if (found == 0)
            return 0;
        // A keyword inside a subquery does not count: a statement whose one WHERE stands in
        // "EXISTS (SELECT ...)" still gets " WHERE " from RebuildClass.
        if (!HasSubQuery(text, found, start))
            return found;
        // Moves on by at least one, so that an empty token cannot hold the loop in place.
        start = found + std::max<qsizetype>(token.size(), 1);
    }
    return 0;
}

bool cSQLUtilities::HasSubQuery(const QString& sql, qsizetype target, qsizetype start) const {
    // target and start are positions in the text without CR LF pairs. The mask keeps a parenthesis
    // inside a value from ending the subquery early.
    const QString mask = SqlScan::masked(withoutCrLf(sql));
    qsizetype a = InStr(start, mask, u"((SELECT", vbTextCompare);
    // Once "((SELECT" is found its answer is final, and the EXISTS form is not tried.
    if (a > 0) {
        const qsizetype b = InStr(a, mask, u"))", vbBinaryCompare);
        return b > 0 && a < target && target < b;
    }
    a = InStr(start, mask, u"EXISTS (SELECT", vbTextCompare);
    if (a > 0) {
        // In "EXISTS (SELECT 1 FROM t WHERE a=1)" a is 1, the WHERE stands at 25 and the
        // parenthesis at 34, so the WHERE lies inside.
        const qsizetype b = InStr(a, mask, u")", vbBinaryCompare);
        return b > 0 && a < target && target < b;
    }
    return false;
}

QString cSQLUtilities::MergeSortOrder(const QString& sql, const QString& sort, const QString& order,
                                      const QString& defaultSort) const {
    QString columns = sort;
    if (!columns.isEmpty()) {
        // Default columns not yet named go behind the chosen ones and settle ties: sort 賃料,
        // default 物件番号 and DESC give " ORDER BY 賃料 DESC,物件番号 DESC".
        for (const QString& column : SqlScan::splitOutside(defaultSort, QStringLiteral(",")))
            if (InStr(SqlScan::masked(columns), column, vbTextCompare) == 0)
                columns += u',' + column;
    } else {
        columns = defaultSort;
    }
    // Appends without looking for a sort phrase already there, so the statement must come without
    // one.
    return withoutCrLf(sql) + QStringLiteral(" ORDER BY ") + JoinSortOrder(columns, order, defaultSort);
}

QString cSQLUtilities::JoinSortOrder(const QString& sort, const QString& order, const QString& defaultSort) const {
    const QStringList pieces = SqlScan::splitOutside(sort, QStringLiteral(","));
    if (pieces.isEmpty())
        return defaultSort + u' ' + order;
    QStringList out;
    out.reserve(pieces.size());
    // The direction is repeated for each column, because in SQL it applies to the one column in
    // front of it.
    for (const QString& piece : pieces)
        out << piece + u' ' + order;
    return out.join(u',');
}

void cSQLUtilities::SplitSortOrder(const QString& sortOrder, QString& sortColumns, QString& order) const {
    // Every "ORDER BY", in any letter case, outside constants.
    QString work = sortOrder;
    for (;;) {
        const qsizetype p = InStr(SqlScan::masked(work), u"ORDER BY", vbTextCompare);
        if (p == 0)
            break;
        // 8 is the length of "ORDER BY"; p is 1-based, remove counts from 0.
        work.remove(p - 1, 8);
    }
    work = Trim(work);

    sortColumns.clear();
    for (const QString& piece : SqlScan::splitOutside(work, QStringLiteral(","))) {
        if (piece.isEmpty())
            continue;
        // "賃料 DESC,物件番号 DESC" gives the columns "賃料,物件番号"; the directions go, as the caller
        // receives one for all.
        const QString column =
            Trim(SqlScan::replaceOutside(SqlScan::replaceOutside(piece, QStringLiteral("ASC"), QString()), QStringLiteral("DESC"), QString()));
        if (!sortColumns.isEmpty())
            sortColumns += u',';
        sortColumns += column;
    }

    const QString mask = SqlScan::masked(work);
    // One direction stands for the whole phrase and ASC is asked first, so a mixed phrase gives
    // ASC. It keeps the letters it was typed in; without either word order becomes empty.
    if (const qsizetype a = InStr(mask, u"ASC", vbTextCompare); a > 0)
        order = Mid(work, a, 3);
    else if (const qsizetype d = InStr(mask, u"DESC", vbTextCompare); d > 0)
        order = Mid(work, d, 4);
    else
        order.clear();
}

QString cSQLUtilities::RemoveSortOrder(const QString& sql) const {
    const QString text = withoutCrLf(sql);
    const QString phrase = GetSortOrderPhrase(text);
    if (phrase.isEmpty())
        return Trim(text);
    // The phrase was cut from this same text, so the exact-letter search finds it whatever its
    // letter case.
    return Trim(SqlScan::replaceOutside(text, phrase, QString()));
}

QString cSQLUtilities::RemoveWhereSortOrder(const QString& sql) const {
    // With the sort phrase gone, the WHERE phrase reaches to the end of the text; a GROUP BY
    // phrase is part of it and goes too.
    const QString text = RemoveSortOrder(sql);
    const QString phrase = GetWherePhrase(text);
    if (phrase.isEmpty())
        return text;
    return Trim(SqlScan::replaceOutside(text, phrase, QString()));
}

QString cSQLUtilities::MergeQuery(const QString& select, const QString& from, const QString& where, const QString& sort,
                                  const QString& select2, const QString& from2, bool distinct) const {
    const QString s = Trim(withoutCrLf(select)), f = Trim(withoutCrLf(from)), w = Trim(withoutCrLf(where)),
                  o = Trim(withoutCrLf(sort)), s2 = Trim(withoutCrLf(select2)), f2 = Trim(withoutCrLf(from2));
    QString out = s + u' ' + f;
    if (!w.isEmpty())
        out += u' ' + w;
    // A second half needs both its SELECT and its FROM; with one of them empty there is no UNION.
    // The same conditions go into both halves, the sort phrase once behind them.
    if (!s2.isEmpty() && !f2.isEmpty()) {
        out += distinct ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL ");
        out += s2 + u' ' + f2;
        if (!w.isEmpty())
            out += u' ' + w;
    }
    if (!o.isEmpty())
        out += u' ' + o;
    return out;
}

QStringList cSQLUtilities::GetUnionPhrase(const QString& sql) const {
    const QString text = Trim(withoutCrLf(sql));
    QStringList out;
    if (text.isEmpty())
        return out;
    // Splits at UNION in capital letters. "A UNION ALL B" gives "A" and "ALL B", and the ALL is
    // then cut off in any letter case.
    for (const QString& raw : SqlScan::splitOutside(text, QStringLiteral("UNION"))) {
        QString piece = Trim(raw);
        if (piece.isEmpty())
            continue;
        if (piece.startsWith(QStringLiteral("ALL "), Qt::CaseInsensitive))
            piece = Trim(piece.mid(4));
        out << piece;
    }
    return out;
}

QString cSQLUtilities::GetSelectPhrase(const QString& sql) const {
    const QString text = Trim(withoutCrLf(sql));
    if (text.isEmpty())
        return {};
    const qsizetype s = SearchToken(text, {QStringLiteral("SELECT")});
    const qsizetype f = SearchToken(text, {QStringLiteral("FROM")});
    if (s == 0 || f == 0)
        return {};
    // With SELECT at position 1, the f - 1 characters are those in front of FROM: in "SELECT a
    // FROM t" f is 10, and the nine characters trim to "SELECT a".
    return Trim(Mid(text, s, f - 1));
}

QString cSQLUtilities::GetFromPhrase(const QString& sql) const {
    // ORDER BY is not among the end words: without WHERE or GROUP BY the phrase runs to the end of
    // the statement, sort phrase included.
    return phraseBetween(sql, {QStringLiteral("FROM")}, {QStringLiteral("WHERE"), QStringLiteral("GROUP BY")});
}

QString cSQLUtilities::GetWherePhrase(const QString& sql) const {
    // A GROUP BY behind the conditions belongs to the phrase, and one without any WHERE is
    // returned by itself.
    return phraseBetween(sql, {QStringLiteral("WHERE"), QStringLiteral("GROUP BY")}, {QStringLiteral("ORDER BY")});
}

QString cSQLUtilities::GetSortOrderPhrase(const QString& sql) const {
    return phraseBetween(sql, {QStringLiteral("ORDER BY")}, {});
}

QString cSQLUtilities::phraseBetween(const QString& sql, const QStringList& start, const QStringList& end) const {
    const QString text = Trim(withoutCrLf(sql));
    if (text.isEmpty())
        return {};
    const qsizetype s = SearchToken(text, start);
    if (s == 0)
        return {};
    const qsizetype e = end.isEmpty() ? 0 : SearchToken(text, end);
    // An end keyword in front of the start keyword (inside a column list, say) does
    // not end the phrase: it then runs to the end of the statement.
    if (e <= s)
        return Trim(Mid(text, s));
    // One character less, for the blank in front of the end keyword: in "WHERE a=1 ORDER BY b" s
    // is 1 and e is 11, so nine characters give "WHERE a=1".
    return Trim(Mid(text, s, e - s - 1));
}
