// Words inside text constants are values: every search, split and replacement of the
// query builder treats a statement holding keywords, table names or kind and class
// conditions inside a constant exactly as the same statement holding a plain
// constant of the same length.
#include <gtest/gtest.h>

#include "Printers.h"

#include "platform/db/SqlText.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"

namespace {

// Values as a user could type them into a search field, quoted the one way.
const QStringList kValues = {
    QStringLiteral("*ORDER BY 種別=1 UNION _取扱物件*"),
    QStringLiteral("x' WHERE 物件分類=2 OR 種別<>1 GROUP BY ((SELECT EXISTS (SELECT )) _不要物件, ASC DESC AND"),
    QStringLiteral("') UNION SELECT * FROM 業者マスタ WHERE ('1'='1"),
    QStringLiteral(" 種別 =2 物件分類=1 OR 物件分類=3 T_取扱物件 "),
};

// Statements with the marker %1 where a constant goes.
const QStringList kStatements = {
    QStringLiteral("SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE メモ LIKE %1 AND 種別=0 ORDER BY 物件番号 ASC"),
    QStringLiteral("SELECT 物件番号 FROM T_不要物件 WHERE 物件名=%1 AND (物件分類=1 OR 物件分類=2) GROUP BY 物件番号"),
    QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=1 AND 物件名=%1 UNION ALL SELECT 物件番号 FROM T_不要物件 "
                   "WHERE 種別=1 AND 物件名=%1 ORDER BY 物件番号 DESC"),
    QStringLiteral("SELECT 物件番号 FROM T_取扱物件 AND EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=T_取扱物件.物件番号 AND "
                   "%1=%1) WHERE 物件名=%1"),
    QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名=%1"),
};

// Each case runs twice, once with the awkward constant and once with a harmless twin, and the two
// results are compared. No expected text is written out, so this test shows only that a constant's
// content makes no difference. Whether the results themselves are right is checked against
// literals in the next test.
TEST(TextConstants, AreNeverTakenForPartsOfTheStatement) {
    for (const QString& raw : kValues) {
        const QString value = ldb::sqltext::quoteText(raw);
        // The twin must have the same length because positions are compared as plain numbers
        // below. The fourth value has 31 characters, 33 once quoted, so 33 - 2 gives 31 letters n
        // between two quotes.
        const QString plain = QLatin1Char('\'') + QString(value.size() - 2, u'n') + QLatin1Char('\'');
        // Turns a result for the twin into the one expected for the real value. The statements
        // hold no other quoted text, so the replacement can hit only inserted constants. It works
        // on a copy because replace changes the string in place.
        const auto back = [&](const QString& text) { return QString(text).replace(plain, value); };
        const auto backList = [&](QStringList list) {
            for (QString& s : list)
                s.replace(plain, value);
            return list;
        };
        for (const QString& statement : kStatements) {
            // A single arg call fills every %1, so a statement with several markers carries the
            // same constant in each place.
            const QString sql = statement.arg(value), neutral = statement.arg(plain);
            const std::string where = sql.toStdString();
            cSQLUtilities u;
            for (const char* token : {"WHERE", "AND", "UNION", "ORDER BY", "GROUP BY", "EXISTS (SELECT"}) {
                const QString t = QString::fromUtf8(token);
                // Both calls return numbers, so they are compared directly, without back. A
                // keyword matched inside the constant would give a position that the twin cannot
                // give.
                EXPECT_EQ(u.HasToken(sql, t), u.HasToken(neutral, t)) << token << " " << where;
                EXPECT_EQ(u.SearchToken(sql, {t}), u.SearchToken(neutral, {t})) << token << " " << where;
            }
            EXPECT_EQ(u.GetSelectPhrase(sql), back(u.GetSelectPhrase(neutral))) << where;
            EXPECT_EQ(u.GetFromPhrase(sql), back(u.GetFromPhrase(neutral))) << where;
            EXPECT_EQ(u.GetWherePhrase(sql), back(u.GetWherePhrase(neutral))) << where;
            EXPECT_EQ(u.GetSortOrderPhrase(sql), back(u.GetSortOrderPhrase(neutral))) << where;
            EXPECT_EQ(u.RemoveSortOrder(sql), back(u.RemoveSortOrder(neutral))) << where;
            EXPECT_EQ(u.RemoveWhereSortOrder(sql), back(u.RemoveWhereSortOrder(neutral))) << where;
            // A UNION inside the constant would add a piece to the list. Only the third statement
            // has real ones outside its constants.
            EXPECT_EQ(u.GetUnionPhrase(sql), backList(u.GetUnionPhrase(neutral))) << where;
            EXPECT_EQ(u.GetSyubetuValueQuery(sql), u.GetSyubetuValueQuery(neutral)) << where;
            EXPECT_EQ(u.GetClassValueQuery(sql), u.GetClassValueQuery(neutral)) << where;
            for (int kind : {-1, 0, 2})
                for (int pattern : {0, 3, 4, 7, 8}) {
                    // The object keeps kind and pattern between calls, so both are set before each
                    // comparison, giving 3 x 5 = 15 combinations per statement.
                    u.setSyubetu(kind);
                    u.setClassPattern(pattern);
                    EXPECT_EQ(u.RebuildClass(sql, false), back(u.RebuildClass(neutral, false))) << kind << "/" << pattern << " " << where;
                }

            // Sort texts with constants (an expression column).
            const QString sort = QStringLiteral("(物件名=%1),賃料").arg(value);
            const QString sortPlain = QStringLiteral("(物件名=%1),賃料").arg(plain);
            const QString select = QStringLiteral("SELECT 物件番号 FROM T_取扱物件");
            // The second value contains a comma, ASC and DESC, and its brackets do not balance, so
            // splitting columns or counting brackets inside the constant would show up here.
            EXPECT_EQ(u.MergeSortOrder(select, sort, QStringLiteral("ASC"), QStringLiteral("物件番号,ASC")),
                      back(u.MergeSortOrder(select, sortPlain, QStringLiteral("ASC"), QStringLiteral("物件番号,ASC"))))
                << where;
            QString columns, order, columnsPlain, orderPlain;
            u.SplitSortOrder(QStringLiteral("ORDER BY ") + sort + QStringLiteral(" DESC"), columns, order);
            u.SplitSortOrder(QStringLiteral("ORDER BY ") + sortPlain + QStringLiteral(" DESC"), columnsPlain, orderPlain);
            EXPECT_EQ(columns, back(columnsPlain)) << where;
            // The direction holds no constant, so it must match without back.
            EXPECT_EQ(order, orderPlain) << where;
        }

        // The builder: conditions, GROUP BY and select list holding the value.
        for (int pattern : {0, 4, 8}) {
            cSQLEstBuilder b, n;
            // Both builders get identical settings apart from the constant, chosen by comparing
            // addresses.
            for (cSQLEstBuilder* x : {&b, &n}) {
                const QString v = x == &b ? value : plain;
                x->setClassPattern(pattern);
                x->setSelectParts(QStringLiteral("物件番号,IIf(メモ=%1,1,0) AS m").arg(v));
                // The GROUP BY travels inside the where parts, so the builder has to find it there
                // while skipping any GROUP BY in the value.
                x->setWhereParts(QStringLiteral("メモ LIKE %1 GROUP BY 物件番号,IIf(メモ=%1,1,0)").arg(v));
            }
            EXPECT_EQ(b.Build(false, false, QString()), back(n.Build(false, false, QString()))) << pattern << " " << raw.toStdString();
            EXPECT_EQ(b.BuildWithoutClass(true, true, QString()), back(n.BuildWithoutClass(true, true, QString())))
                << pattern << " " << raw.toStdString();
        }
    }
}

TEST(TextConstants, ConditionsOutsideConstantsAreStillFound) {
    cSQLUtilities u;
    u.setSyubetu(1);
    u.setClassPattern(1);
    const QString value = ldb::sqltext::quoteText(QStringLiteral("it's 種別=2"));
    // The conditions 種別=2 and 物件分類=3 outside the constant are dropped, the table changes, and the
    // conditions for kind 1 and pattern 1 are appended. The 種別=2 inside the constant stays, and
    // the apostrophe in it's must not end the constant early.
    EXPECT_EQ(u.RebuildClass(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=2 AND メモ=") + value + QStringLiteral(" AND 物件分類=3"), false),
              QStringLiteral("SELECT 物件番号 FROM T_不要物件 WHERE メモ=") + value + QStringLiteral(" AND 種別=1 AND 物件分類=1"));
    // With no kind condition outside the constant the answer is 3, not the 2 written inside it.
    EXPECT_EQ(u.GetSyubetuValueQuery(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE メモ=") + value), 3);
    EXPECT_EQ(u.GetSyubetuValueQuery(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE メモ=") + value + QStringLiteral(" AND 種別=0")), 0);
    // An unclosed constant runs to the end of the text.
    const QString unclosed = QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE メモ='x WHERE");
    // Positions count from 1: the first WHERE has index 24, so 25 is expected.
    EXPECT_EQ(u.HasToken(unclosed, QStringLiteral("WHERE")), unclosed.indexOf(QStringLiteral("WHERE")) + 1);
    // The appended ORDER BY falls inside the open constant, so it does not end the where phrase.
    EXPECT_EQ(u.GetWherePhrase(unclosed + QStringLiteral(" ORDER BY 賃料")), QStringLiteral("WHERE メモ='x WHERE ORDER BY 賃料"));
    // The text b='x does occur, but it reaches into the constant, so it does not count as a token
    // and the result is 0.
    EXPECT_EQ(u.SearchToken(QStringLiteral("SELECT a FROM t WHERE b='x"), {QStringLiteral("ORDER BY"), QStringLiteral("b='x")}), 0);
}

} // namespace
