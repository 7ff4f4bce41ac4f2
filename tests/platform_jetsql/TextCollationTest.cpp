/*
 * Checks one text order at two levels: direct calls to TextCollation, and SQL on a column declared
 * with the JETTEXT collation. The direct test compares each pair in both directions and again as
 * UTF-8, then checks fold(). The SQL test shows the same folding at work in comparison, sorting
 * and DISTINCT.
 */
#include "platform/db/TextCollation.h"
#include "SqlFixture.h"

#include <gtest/gtest.h>

using ldb::TextCollation;

TEST(TextCollation, FoldsAsciiAndFullWidthLatinCaseOnly) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    } cases[] = {
        {u"ab-1", u"AB-1", 0},
        {u"ＡＢＣ", u"ａｂｃ", 0},         // full-width letters fold
        {u"abc", u"ＡＢＣ", -1},           // no width folding
        {u"ア", u"ｱ", -1},                 // no kana/width folding: U+30A2 < U+FF71
        {u"あ", u"ア", -1},                 // no kana folding
        {u"Abb", u"abc", -1},
        {u"abc", u"ABD", -1},
        {u"", u"a", -1},
        {u"É", u"é", -1},                   // only ASCII and full-width Latin fold
        {u"_", u"a", -1},                   // letters fold to small: '_' sorts first
        {u"\U0001F600", u"\uFF41", 1},      // code point order, not UTF-16 unit order
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        // Reduces a result to -1, 0 or 1, so the size of the number does not matter.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(TextCollation::compare(a, b)), c.sign) << a.toStdString() << " vs " << b.toStdString();
        EXPECT_EQ(sign(TextCollation::compare(b, a)), -c.sign);
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        EXPECT_EQ(sign(TextCollation::compareUtf8(ua.constData(), ua.size(), ub.constData(), ub.size())), c.sign)
            << a.toStdString() << " vs " << b.toStdString();
    }
    // Full-width Ｃ becomes full-width ｃ, not ASCII 'c': case changes, width stays.
    EXPECT_EQ(TextCollation::fold(u"AbＣ-z"), QStringLiteral("abｃ-z"));
}

TEST(TextCollation, OrdersGroupsAndFindsInSql) {
    SqlFixture f;
    f.exec(QStringLiteral("CREATE TABLE t (name TEXT COLLATE JETTEXT)"));
    f.exec(QStringLiteral("INSERT INTO t VALUES ('abc'),('ABD'),('Abb'),('ABC')"));
    // The filter drops both 'abc' and 'ABC'. A binary sort would put 'ABD' before 'Abb', since 'B'
    // is below 'b'.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT name FROM t WHERE name <> 'ABC' ORDER BY name")),
              (QStringList{"Abb", "ABD"}));
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(*) FROM t WHERE name = 'aBc'")), QStringLiteral("2"));
    // 'abc' and 'ABC' count as one value, which leaves three out of four rows.
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(DISTINCT name) FROM t")), QStringLiteral("3"));
}
