/*
 * Checks the helpers that build SQL text from values, names and conditions. Most tests hold a
 * table of inputs and expected texts and compare strings, with no database involved. The two on
 * DbFixture run the built text against a real file, since there it matters how the text is read
 * back, not only how it looks. No test depends on another.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "platform/db/DbTypes.h"
#include "platform/db/SqlText.h"

using namespace ldb::sqltext;

TEST(SqlText, QuoteDoublesEveryQuote) {
    struct Case { const char16_t* in; const char16_t* out; };
    // A quote inside the text is doubled and one is put at each end, so the two leading quotes of
    // the third case become five: one opening, four for the doubled pair. The typographic ’ is no
    // SQL quote and stays single.
    const Case cases[] = {
        {u"", u"''"},
        {u"x'y", u"'x''y'"},
        {u"'';DROP TABLE t;--", u"''''';DROP TABLE t;--'"},
        {u"o'neil ’ 全角", u"'o''neil ’ 全角'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoteText(QStringView(c.in)), QString::fromUtf16(c.out));
}

// Each of * ? # and [ is put in brackets of its own, while ] % and _ pass unchanged. The brackets
// added are not escaped again: in "[[]" both [ become "[[]" and the ] follows as it is, giving
// "[[][[]]".
TEST(SqlText, EscapeLikeBracketsWildcardsOnce) {
    EXPECT_EQ(escapeLike(u"a*[b"), QStringLiteral("a[*][[]b"));
    EXPECT_EQ(escapeLike(u"?#%_]"), QStringLiteral("[?][#]%_]"));
    EXPECT_EQ(escapeLike(u"[[]"), QStringLiteral("[[][[]]"));
}

TEST(SqlText, DateAndBoolLiterals) {
    // Month, hour, minute and second include single digits, so a missing leading zero would show.
    const QDateTime t(QDate(2016, 6, 14), QTime(9, 5, 7));
    EXPECT_EQ(dateLiteral(t), QStringLiteral("#2016/06/14 09:05:07#"));
    EXPECT_EQ(dateText(t), QStringLiteral("2016/06/14 09:05:07"));
    EXPECT_EQ(boolLiteral(true), QStringLiteral("-1"));
    EXPECT_EQ(boolLiteral(false), QStringLiteral("0"));
}

TEST(SqlText, BracketNameBracketsNamesAndRefusesWhatWouldNotReadBackAsOne) {
    struct Case { const char16_t* in; const char16_t* out; };  // out nullptr: refused with 3075
    // Brackets and dots are refused anywhere in the name, as is a name that is empty or all
    // blanks. SELECT is refused as a word, in either case and after leading blanks, whereas
    // Selection merely begins with it and is accepted.
    const Case cases[] = {
        {u"送信済みリスト", u"[送信済みリスト]"},
        {u"送信済みリスト2", u"[送信済みリスト2]"},
        {u"Date", u"[Date]"},
        {u"住所 1", u"[住所 1]"},
        {u"o'neil", u"[o'neil]"},
        {u"Selection", u"[Selection]"},
        {u"", nullptr},
        {u"  ", nullptr},
        {u"a]b", nullptr},
        {u"a]; DROP TABLE t; --", nullptr},
        {u"]", nullptr},
        {u"a[b", nullptr},
        {u"a.b", nullptr},
        {u"SELECT", nullptr},
        {u" select * FROM t", nullptr},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromUtf16(c.in);
        if (c.out) {
            EXPECT_EQ(bracketName(in), QString::fromUtf16(c.out)) << in.toStdString();
            continue;
        }
        try {
            bracketName(in);
            // Reached only if bracketName returned instead of throwing; without it a wrongly
            // accepted name would pass unnoticed.
            ADD_FAILURE() << "accepted: " << in.toStdString();
        } catch (const ldb::DbError& e) {
            EXPECT_EQ(e.number(), 3075) << in.toStdString();
        }
    }
}

TEST_F(DbFixture, BracketedNamesReadBackAsTheSameTableAndColumn) {
    for (const char16_t* name : {u"住所 1", u"o'neil", u"Selection", u"Date"}) {
        const QString n = QString::fromUtf16(name);
        // Table and column get the same name, so one loop tries the brackets in both positions.
        db.createTable(ldb::TableDef{n, {{n, ldb::FieldType::Long}}, {}});
        db.execute(QStringLiteral("INSERT INTO ") + bracketName(n) + QStringLiteral(" (") + bracketName(n)
                   + QStringLiteral(") VALUES (7)"));
        // The alias v lets the value be read without using the odd name a second time.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + bracketName(n) + QStringLiteral(" AS v FROM ")
                                                 + bracketName(n),
                                             ldb::RecordsetKind::Snapshot);
        ASSERT_FALSE(rs.eof()) << n.toStdString();
        EXPECT_EQ(rs[u"v"].toLong(), 7) << n.toStdString();
    }
}

// A typed search text keeps its wildcards and matches a typed '[' as itself.
TEST_F(DbFixture, LikePatternWithLiveWildcardsMatchesATypedBracketLiterally) {
    // The number of rows is counted anew for each insert, so every row gets the next 区分ID.
    for (const char* name : {"港区[1", "港区1", "a[b]c", "abc"})
        db.execute(QStringLiteral("INSERT INTO 区分 (区分ID, 区分名) VALUES (?, ?)"),
                   {count(QStringLiteral("区分")) + 1, QString::fromUtf8(name)});
    struct Case { const char16_t* typed; const char16_t* found; };
    // "a[b]" must find a[b]c alone; taken as a pattern, [b] would stand for the single letter b
    // and find abc instead. In "区?1" the ? needs a character between 区 and 1, so 港区[1 matches and
    // 港区1 does not.
    const Case cases[] = {
        {u"港区[1", u"港区[1"},
        {u"[", u"a[b]c,港区[1"},
        {u"a[b]", u"a[b]c"},
        {u"区?1", u"港区[1"},
        {u"港*1", u"港区1,港区[1"},
        {u"a*c", u"a[b]c,abc"},
    };
    for (const Case& c : cases) {
        // The outer * let the typed text match anywhere in the name. Escaping comes before
        // quoting, so the quotes enclose the finished pattern.
        const QString sql = QStringLiteral("SELECT 区分名 FROM 区分 WHERE 区分名 LIKE ")
                            + quoteText(u'*' + escapeLikeBracket(c.typed) + u'*') + QStringLiteral(" ORDER BY 区分名");
        QStringList names;
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            names << rs.field(0).text();
        rs.close();
        QStringList want = QString::fromUtf16(c.found).split(u',');
        // Both lists are sorted by Qt, so the comparison does not depend on the collation the
        // database used for ORDER BY.
        want.sort();
        names.sort();
        EXPECT_EQ(names, want) << QString::fromUtf16(c.typed).toStdString();
    }
    EXPECT_EQ(escapeLikeBracket(u"[*?#]"), QStringLiteral("[[]*?#]"));
}

TEST(SqlText, AndConditionBracketsTheStoredConditionAndTheExtra) {
    struct Case { const char16_t* statement; const char16_t* extra; const char16_t* out; };
    // AND binds tighter than OR: unbracketed, a=1 OR b=2 AND c=3 would let through every row with
    // a=1. Only a WHERE of the statement's own level counts, not one in a string, a bracketed
    // name, a subquery or a longer word such as NOWHERE. Each branch of a UNION gets the extra
    // condition, ORDER BY stays last, and an empty extra changes nothing.
    const Case cases[] = {
        {u"SELECT * FROM t WHERE a=1 OR b=2", u"c=3", u"SELECT * FROM t WHERE (a=1 OR b=2) AND (c=3)"},
        {u"SELECT * FROM t WHERE a=1", u"c=3 OR d=4", u"SELECT * FROM t WHERE (a=1) AND (c=3 OR d=4)"},
        {u"SELECT * FROM t", u"c=3", u"SELECT * FROM t WHERE (c=3)"},
        {u"SELECT * FROM t WHERE ", u"c=3", u"SELECT * FROM t WHERE (c=3)"},
        {u"SELECT * FROM t where a=1 or b=2 ORDER BY 番号", u"c=3",
         u"SELECT * FROM t WHERE (a=1 or b=2) AND (c=3) ORDER BY 番号"},
        {u"SELECT * FROM t WHERE 名='x WHERE y' OR [WHERE]=1", u"c=3",
         u"SELECT * FROM t WHERE (名='x WHERE y' OR [WHERE]=1) AND (c=3)"},
        {u"SELECT * FROM t WHERE n IN (SELECT n FROM u WHERE m=1) OR k=2", u"c=3",
         u"SELECT * FROM t WHERE (n IN (SELECT n FROM u WHERE m=1) OR k=2) AND (c=3)"},
        {u"SELECT * FROM t WHERE a=1 OR b=2", u"", u"SELECT * FROM t WHERE a=1 OR b=2"},
        {u"SELECT NOWHERE FROM t WHERE a=1", u"c=3", u"SELECT NOWHERE FROM t WHERE (a=1) AND (c=3)"},
        {u"SELECT n FROM t WHERE a=1 OR b=2 UNION SELECT n FROM u WHERE d=4", u"c=3",
         u"SELECT n FROM t WHERE (a=1 OR b=2) AND (c=3) UNION SELECT n FROM u WHERE (d=4) AND (c=3)"},
        {u"SELECT n FROM t UNION ALL SELECT n FROM u WHERE d=4 ORDER BY n", u"c=3",
         u"SELECT n FROM t WHERE (c=3) UNION ALL SELECT n FROM u WHERE (d=4) AND (c=3) ORDER BY n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(andCondition(QString::fromUtf16(c.statement), QString::fromUtf16(c.extra)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.statement).toStdString();
    // A case-sensitive caller finds no lower-case where.
    EXPECT_EQ(andCondition(QStringLiteral("SELECT * FROM t where a=1"), QStringLiteral("c=3"), Qt::CaseSensitive),
              QStringLiteral("SELECT * FROM t where a=1 WHERE (c=3)"));
}
