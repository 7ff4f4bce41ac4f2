// Taking statements apart and putting them together: keywords, sub-queries, phrases,
// UNION parts and sort orders.
#include <gtest/gtest.h>

#include "Printers.h"

#include "property/search/cSQLUtilities.h"

namespace {

// Counts positions from 1 and gives 0 if the text is not found, since indexOf then returns -1. The
// argument from, however, is an index counted from 0.
qsizetype pos(const QString& text, const QString& what, qsizetype from = 0) { return text.indexOf(what, from) + 1; }

// The order of the list decides, not the order in the statement: WHERE stands behind GROUP BY in
// the text, yet it is found because it comes first in the list. Upper and lower case are the same.
TEST(PhraseUtilities, SearchTokenTakesTheFirstTokenOfTheListThatOccurs) {
    cSQLUtilities u;
    const QString grouped = QStringLiteral("SELECT 種別 FROM T_取扱物件 GROUP BY 種別 HAVING 種別 WHERE 1");
    EXPECT_EQ(u.SearchToken(grouped, {QStringLiteral("WHERE"), QStringLiteral("GROUP BY")}), pos(grouped, QStringLiteral("WHERE")));
    EXPECT_EQ(u.SearchToken(grouped, {QStringLiteral("ORDER BY"), QStringLiteral("group by")}), pos(grouped, QStringLiteral("GROUP BY")));
    EXPECT_EQ(u.SearchToken(grouped, {QStringLiteral("ORDER BY")}), 0);
    EXPECT_EQ(u.SearchToken(QString(), {QStringLiteral("WHERE")}), 0);
}

TEST(PhraseUtilities, HasTokenSkipsSubQueries) {
    cSQLUtilities u;
    const struct {
        const char* sql;
        const char* token;
        // Naming an occurrence keeps the table free of character positions. Occurrence 2 means
        // that the first WHERE lies in a sub-query and has to be passed over.
        int occurrence;  // which occurrence of the token is found; 0: none
    } cases[] = {
        {"SELECT a FROM t WHERE b=1", "where", 1},
        {"SELECT a FROM t AND EXISTS (SELECT * FROM u WHERE u.k=t.k)", "WHERE", 0},
        {"SELECT a FROM t, EXISTS (SELECT * FROM u WHERE u.k=t.k) WHERE b=1", "WHERE", 2},
        {"SELECT a FROM t WHERE b=1 AND EXISTS (SELECT * FROM u WHERE u.k=t.k)", "WHERE", 1},
        {"SELECT a FROM t AND k IN ((SELECT k FROM u WHERE c=1))", "WHERE", 0},
        {"SELECT a FROM t AND k IN ((SELECT k FROM u WHERE c=1)) WHERE d=2", "WHERE", 2},
        // An EXISTS sub-query ends at its first closing parenthesis.
        {"SELECT a FROM t AND EXISTS (SELECT Max(x) FROM u WHERE c=1)", "WHERE", 1},
        {"SELECT a FROM t", "WHERE", 0},
        {"", "WHERE", 0},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql), token = QString::fromUtf8(c.token);
        qsizetype expected = 0;
        // The position counted from 1 is at the same time the index just behind the start of the
        // last hit, so the next search does not find the same place again.
        for (int i = 0, from = 0; i < c.occurrence; ++i) {
            expected = sql.indexOf(token, from, Qt::CaseInsensitive) + 1;
            from = int(expected);
        }
        EXPECT_EQ(u.HasToken(sql, token), expected) << c.sql;
    }
    // Line breaks do not count.
    EXPECT_EQ(u.HasToken(QStringLiteral("SELECT a\r\nFROM t WHERE b"), QStringLiteral("WHERE")), 16);

    const QString nested = QStringLiteral("SELECT a FROM t WHERE k IN ((SELECT k FROM u)) AND b=1");
    // The first position asked about lies inside the double parentheses, the AND lies behind them.
    // In the last check the third argument is the place of the closing parentheses, which is
    // behind the position, and the answer is no.
    EXPECT_TRUE(u.HasSubQuery(nested, pos(nested, QStringLiteral("FROM u")), 1));
    EXPECT_FALSE(u.HasSubQuery(nested, pos(nested, QStringLiteral("AND")), 1));
    EXPECT_FALSE(u.HasSubQuery(nested, pos(nested, QStringLiteral("FROM u")), pos(nested, QStringLiteral("))"))));
}

// All four phrases are taken from the same text independently of each other, so they can overlap
// when a statement lacks a keyword or holds one inside a name.
TEST(PhraseUtilities, PhrasesBeginWithTheirKeyword) {
    cSQLUtilities u;
    const QString moto = u.GetQueryCollection(QStringLiteral("lst-moto"));
    const struct {
        QString sql;
        QString select, from, where, sort;
    } cases[] = {
        {"  SELECT a,b FROM t WHERE c=1 GROUP BY a ORDER BY a DESC  ", "SELECT a,b", "FROM t", "WHERE c=1 GROUP BY a", "ORDER BY a DESC"},
        {"SELECT a \r\nFROM t \r\nWHERE c=1", "SELECT a", "FROM t", "WHERE c=1", ""},
        // Without WHERE and GROUP BY the FROM phrase runs on into the ORDER BY phrase.
        {"SELECT a FROM t ORDER BY a", "SELECT a", "FROM t ORDER BY a", "", "ORDER BY a"},
        // A GROUP BY without WHERE is the where phrase.
        {"SELECT a FROM t GROUP BY a ORDER BY a", "SELECT a", "FROM t", "GROUP BY a", "ORDER BY a"},
        {"select a from t where c=1 order by a", "select a", "from t", "where c=1", "order by a"},
        // An end keyword in front of the start keyword: the phrase runs to the end.
        {"SELECT a AS whereabouts FROM t", "SELECT a AS whereabouts", "FROM t", "whereabouts FROM t", ""},
        {"SELECT [ORDER BY] FROM t WHERE c=1", "SELECT [ORDER BY]", "FROM t", "WHERE c=1", "ORDER BY] FROM t WHERE c=1"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(u.GetSelectPhrase(c.sql), c.select) << c.sql.toStdString();
        EXPECT_EQ(u.GetFromPhrase(c.sql), c.from) << c.sql.toStdString();
        EXPECT_EQ(u.GetWherePhrase(c.sql), c.where) << c.sql.toStdString();
        EXPECT_EQ(u.GetSortOrderPhrase(c.sql), c.sort) << c.sql.toStdString();
    }
    // The agent counts: the where phrase starts inside the first derived table.
    EXPECT_EQ(u.GetWherePhrase(moto), moto.mid(moto.indexOf(QStringLiteral("WHERE T_不要物件.物件分類=1"))));
}

// Both removals also trim the result, even if there is no phrase to remove. A GROUP BY goes
// together with the where phrase, whether or not a WHERE stands in front of it.
TEST(PhraseUtilities, RemovesSortAndWherePhrases) {
    cSQLUtilities u;
    const QString sql = QStringLiteral(" SELECT a FROM t WHERE c=1 ORDER BY a DESC ");
    EXPECT_EQ(u.RemoveSortOrder(sql), QStringLiteral("SELECT a FROM t WHERE c=1"));
    EXPECT_EQ(u.RemoveWhereSortOrder(sql), QStringLiteral("SELECT a FROM t"));
    EXPECT_EQ(u.RemoveSortOrder(QStringLiteral(" SELECT a FROM t ")), QStringLiteral("SELECT a FROM t"));
    EXPECT_EQ(u.RemoveWhereSortOrder(QStringLiteral("SELECT a FROM t GROUP BY a")), QStringLiteral("SELECT a FROM t"));
}

TEST(PhraseUtilities, MergeQueryRepeatsTheConditionsAndSortsOnce) {
    cSQLUtilities u;
    // An empty second select list means there is no second part: the FROM phrase given for it is
    // ignored and no UNION is written. Blanks and line breaks around the phrases are reduced to
    // one blank.
    EXPECT_EQ(u.MergeQuery(QStringLiteral(" SELECT a\r\n"), QStringLiteral("FROM t "), QStringLiteral(""), QStringLiteral(""),
                           QStringLiteral(""), QStringLiteral("FROM u"), false),
              QStringLiteral("SELECT a FROM t"));
    // The where phrase must be repeated because a WHERE belongs to one SELECT only, while an ORDER
    // BY at the end sorts the result of the whole union.
    EXPECT_EQ(u.MergeQuery(QStringLiteral("SELECT a"), QStringLiteral("FROM t"), QStringLiteral("WHERE b=1"), QStringLiteral("ORDER BY a"),
                           QStringLiteral("SELECT a"), QStringLiteral("FROM u"), false),
              QStringLiteral("SELECT a FROM t WHERE b=1 UNION ALL SELECT a FROM u WHERE b=1 ORDER BY a"));
    // The last argument chooses between the two forms: true writes UNION, which drops equal rows,
    // false writes UNION ALL, which keeps them.
    EXPECT_EQ(u.MergeQuery(QStringLiteral("SELECT a"), QStringLiteral("FROM t"), QString(), QStringLiteral("ORDER BY a"),
                           QStringLiteral("SELECT a"), QStringLiteral("FROM u"), true),
              QStringLiteral("SELECT a FROM t UNION SELECT a FROM u ORDER BY a"));
}

// The ALL behind a UNION is removed in either case of letters, so it does not end up at the start
// of the next part. Empty pieces, as before a leading or behind a closing UNION, give no part, and
// an empty text gives an empty list.
TEST(PhraseUtilities, UnionParts) {
    cSQLUtilities u;
    const struct {
        QString sql;
        QStringList parts;
    } cases[] = {
        {" SELECT a FROM t ", {"SELECT a FROM t"}},
        {"SELECT a FROM t UNION ALL SELECT a FROM u", {"SELECT a FROM t", "SELECT a FROM u"}},
        {"SELECT a FROM t UNION all SELECT a FROM u UNION SELECT b FROM v", {"SELECT a FROM t", "SELECT a FROM u", "SELECT b FROM v"}},
        {"SELECT a FROM t union SELECT a FROM u", {"SELECT a FROM t union SELECT a FROM u"}},  // only the upper-case word
        {"UNION SELECT a FROM t UNION", {"SELECT a FROM t"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u.GetUnionPhrase(c.sql), c.parts) << c.sql.toStdString();
}

// MergeSortOrder adds the default columns that are not yet among the sort columns. For 賃料,面積㎡ with
// the defaults 物件番号,賃料 only 物件番号 is added, and each column gets the direction.
TEST(PhraseUtilities, SortOrders) {
    cSQLUtilities u;
    const QString sql = QStringLiteral("SELECT a FROM t");
    const struct {
        const char* sort;
        const char* order;
        const char* defaultSort;
        const char* merged;  // after sql and " ORDER BY "
    } merges[] = {
        {"", "ASC", "物件番号", "物件番号 ASC"},
        {"賃料", "DESC", "物件番号", "賃料 DESC,物件番号 DESC"},
        {"賃料,面積㎡", "DESC", "物件番号,賃料", "賃料 DESC,面積㎡ DESC,物件番号 DESC"},
        {"abc", "ASC", "ABC", "abc ASC"},  // defaults are looked for without regard to case
        {"賃料", "ASC", "", "賃料 ASC"},
    };
    for (const auto& m : merges)
        EXPECT_EQ(u.MergeSortOrder(sql, QString::fromUtf8(m.sort), QString::fromUtf8(m.order), QString::fromUtf8(m.defaultSort)),
                  sql + QStringLiteral(" ORDER BY ") + QString::fromUtf8(m.merged))
            << m.sort;
    // Unlike the merge, JoinSortOrder uses the default only in place of an empty sort and does not
    // append it to a given one. It also returns the columns without statement and ORDER BY.
    EXPECT_EQ(u.JoinSortOrder(QStringLiteral("賃料,面積㎡"), QStringLiteral("DESC"), QStringLiteral("物件番号")),
              QStringLiteral("賃料 DESC,面積㎡ DESC"));
    EXPECT_EQ(u.JoinSortOrder(QString(), QStringLiteral("ASC"), QStringLiteral("物件番号")), QStringLiteral("物件番号 ASC"));

    // Taking a sort apart leaves one direction for all columns. So 賃料 DESC,物件番号 ASC comes back as
    // ASC, and putting it together again would sort the rent the other way.
    const struct {
        const char* text;
        const char* columns;
        const char* order;
    } splits[] = {
        {"物件番号 ASC", "物件番号", "ASC"},
        {"", "", ""},
        {"ORDER BY 賃料 DESC,物件番号 DESC", "賃料,物件番号", "DESC"},
        {"order by 賃料 DESC, 物件番号 DESC", "賃料,物件番号", "DESC"},
        {"賃料 DESC,物件番号 ASC", "賃料,物件番号", "ASC"},  // mixed directions give ASC
        {"賃料,物件番号 asc", "賃料,物件番号 asc", "asc"},  // directions are removed in capitals only
        {"賃料,物件番号", "賃料,物件番号", ""},
    };
    for (const auto& s : splits) {
        // Both texts start with a value no case expects, which shows that the call overwrites them
        // even when the sort text is empty.
        QString columns = QStringLiteral("old"), order = QStringLiteral("old");
        u.SplitSortOrder(QString::fromUtf8(s.text), columns, order);
        EXPECT_EQ(columns, QString::fromUtf8(s.columns)) << s.text;
        EXPECT_EQ(order, QString::fromUtf8(s.order)) << s.text;
    }
}

} // namespace
