// Kind and class conditions: removed, added, read back, and the table or tables of
// the class pattern.
#include <gtest/gtest.h>

#include "Printers.h"

#include "property/search/cSQLUtilities.h"

namespace {

// Checks how cSQLUtilities rewrites a SELECT for a chosen property kind and class pattern.
// settings() builds an object with both values set. RebuildClass then takes the old conditions out
// of a statement, points it at the table or tables of the pattern and appends the new conditions,
// while ChangeTableFromClass does the table step alone. The readers GetSyubetuValueQuery and
// GetClassValueQuery go the other way and recover both values from the text, so the tests also run
// rebuilt statements through them.
cSQLUtilities settings(int kind, int pattern) {
    cSQLUtilities u;
    u.setSyubetu(kind);
    u.setClassPattern(pattern);
    return u;
}

// Pattern 0 is group 0 and pattern 8 is group 2. Everything else falls into group 1, even values
// outside the range such as 9 and -1, so the group is no check that a pattern is valid.
TEST(ClassRebuild, ClassGroups) {
    const struct {
        int pattern, group;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 2}, {9, 1}, {-1, 1}};
    for (const auto& c : cases) {
        const cSQLUtilities u = settings(0, c.pattern);
        EXPECT_EQ(u.ClassGroup(), c.group) << c.pattern;
        EXPECT_EQ(u.IsClassAll(), c.pattern == 8) << c.pattern;
    }
    // A new object starts at kind 0, which is a real kind: rebuilding with it adds 種別=0. Leaving
    // the kind out takes a value outside 0 to 2, such as 3.
    EXPECT_EQ(cSQLUtilities().Syubetu(), 0);
    EXPECT_EQ(cSQLUtilities().ClassPattern(), 0);
}

TEST(ClassRebuild, AppendsTheConditionsOfKindAndPattern) {
    const QString plain = QStringLiteral("SELECT 物件番号 FROM T_取扱物件");
    const struct {
        // Pattern 0 selects T_取扱物件, and 1 to 7 select T_不要物件: 1 to 3 for that single class, 4 for
        // classes 1 and 2, 5 for 1 and 3, 6 for 2 and 3, and 7 with no class condition. Pattern 8
        // joins both tables. The pairs are wrapped in parentheses, as AND binds tighter than OR
        // and the kind condition would otherwise cover only the first class.
        int kind, pattern;
        // Matters for pattern 8 only: true joins the halves with UNION, which drops equal rows,
        // and false with UNION ALL, which keeps them.
        bool distinct;
        QString sql, expected;
    } cases[] = {
        {0, 8, false, plain,
         "SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0 UNION ALL SELECT 物件番号 FROM T_不要物件 WHERE 種別=0"},
        {3, 8, true, plain, "SELECT 物件番号 FROM T_取扱物件 UNION SELECT 物件番号 FROM T_不要物件"},
        {1, 4, false, plain, "SELECT 物件番号 FROM T_不要物件 WHERE 種別=1 AND (物件分類=1 OR 物件分類=2)"},
        {2, 5, false, plain, "SELECT 物件番号 FROM T_不要物件 WHERE 種別=2 AND (物件分類=1 OR 物件分類=3)"},
        {-1, 6, false, plain, "SELECT 物件番号 FROM T_不要物件 WHERE (物件分類=2 OR 物件分類=3)"},
        {3, 3, false, plain, "SELECT 物件番号 FROM T_不要物件 WHERE 物件分類=3"},
        {0, 0, false, "SELECT T_不要物件.物件番号 FROM T_不要物件 LEFT JOIN Q_不要物件諸費用1 ON T_不要物件.物件番号=Q_不要物件諸費用1.諸費用物件番号1",
         "SELECT T_取扱物件.物件番号 FROM T_取扱物件 LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1 WHERE 種別=0"},
        // No kind condition for kinds outside 0-2, no class condition for 0, 7 and 8.
        {3, 0, false, plain, plain},
        {-1, 7, false, plain, "SELECT 物件番号 FROM T_不要物件"},
        {5, 9, false, plain, "SELECT 物件番号 FROM T_不要物件"},
        // Old conditions go, whatever their kind and class; the rest stays.
        {0, 1, false, "SELECT 物件番号 FROM T_不要物件 WHERE 賃料>0 AND 種別=2 AND 物件分類=3",
         "SELECT 物件番号 FROM T_不要物件 WHERE 賃料>0 AND 種別=0 AND 物件分類=1"},
        {0, 0, false, "SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0 AND 賃料>0", "SELECT 物件番号 FROM T_取扱物件 WHERE 賃料>0 AND 種別=0"},
        {3, 0, false, "SELECT 物件番号 FROM T_取扱物件 WHERE 種別<>1 AND 賃料>0", "SELECT 物件番号 FROM T_取扱物件 WHERE 賃料>0"},
        {3, 7, false, "SELECT 物件番号 FROM T_不要物件 WHERE (物件分類=2 OR 物件分類=3) AND 賃料>0",
         "SELECT 物件番号 FROM T_不要物件 WHERE 賃料>0"},
        {1, 2, false, "SELECT 物件番号 FROM T_取扱物件 WHERE 物件分類>0", "SELECT 物件番号 FROM T_不要物件 WHERE 種別=1 AND 物件分類=2"},
        // ORDER BY goes; GROUP BY moves behind the new conditions.
        {1, 2, false, "SELECT 種別,COUNT(*) AS n FROM T_取扱物件 WHERE 種別=0 GROUP BY 種別 ORDER BY 種別",
         "SELECT 種別,COUNT(*) AS n FROM T_不要物件 WHERE 種別=1 AND 物件分類=2 GROUP BY 種別"},
        // A term with no digit behind it, or no keyword in front, stays.
        {3, 0, false, "SELECT 物件番号 FROM T_取扱物件 WHERE 種別=Null AND 物件分類=2", "SELECT 物件番号 FROM T_取扱物件 WHERE 種別=Null"},
        {3, 0, false, "SELECT 種別=1 AS k FROM T_取扱物件", "SELECT 種別=1 AS k FROM T_取扱物件"},
        {0, 0, false, "SELECT 物件番号 FROM T_取扱物件\r\n WHERE 賃料>0 ", "SELECT 物件番号 FROM T_取扱物件 WHERE 賃料>0 AND 種別=0"},
    };
    for (const auto& c : cases) {
        const cSQLUtilities u = settings(c.kind, c.pattern);
        // In the GROUP BY case, kind 1 and pattern 2 turn WHERE 種別=0 GROUP BY 種別 ORDER BY 種別 into
        // WHERE 種別=1 AND 物件分類=2 GROUP BY 種別. When the removal leaves no condition at all, the
        // WHERE goes as well.
        EXPECT_EQ(u.RebuildClass(c.sql, c.distinct), c.expected) << c.kind << "/" << c.pattern << " " << c.sql.toStdString();
    }
}

// 種別 and 物件分類 are also the tails of other column names (バス停種別, 物件種別):
// only a term that begins a name is a kind or class condition, and the conditions
// on the other columns stay whole.
TEST(ClassRebuild, TermsAreWholeNames) {
    const struct {
        // Kind 3 with pattern 0 or 7 appends nothing, so those rows show the removal step by
        // itself and must come back unchanged.
        int kind, pattern;
        QString sql, expected;
    } cases[] = {
        {0, 0, "SELECT 物件番号 FROM T_取扱物件 WHERE バス停種別='バス' AND 賃料>0 AND 種別=1",
         "SELECT 物件番号 FROM T_取扱物件 WHERE バス停種別='バス' AND 賃料>0 AND 種別=0"},
        {3, 0, "SELECT 物件番号 FROM T_取扱物件 WHERE バス停種別<>'バス' AND 賃料>0", "SELECT 物件番号 FROM T_取扱物件 WHERE バス停種別<>'バス' AND 賃料>0"},
        {2, 0, "SELECT 物件番号 FROM T_取扱物件 WHERE 物件種別=1", "SELECT 物件番号 FROM T_取扱物件 WHERE 物件種別=1 AND 種別=2"},
        {3, 7, "SELECT 物件番号 FROM T_不要物件 WHERE 旧物件分類=2 AND kind_種別=1 AND X種別>3",
         "SELECT 物件番号 FROM T_不要物件 WHERE 旧物件分類=2 AND kind_種別=1 AND X種別>3"},
        // Qualified and parenthesised terms begin a name and go; a bracketed name stays.
        {1, 3,
         "SELECT 物件番号 FROM T_取扱物件 WHERE T_取扱物件.種別=2 AND [バス停種別]='徒歩' AND (T_取扱物件.物件分類=0 OR "
         "[T_取扱物件].物件分類=1)",
         "SELECT 物件番号 FROM T_不要物件 WHERE [バス停種別]='徒歩' AND 種別=1 AND 物件分類=3"},
        // Both: the kind and class conditions go, the others stay in their order.
        {0, 4, "SELECT 物件番号 FROM T_取扱物件 WHERE 種別=2 AND バス停種別<>'バス' AND 賃料>=5 AND 物件種別=1 AND 物件分類=3",
         "SELECT 物件番号 FROM T_不要物件 WHERE バス停種別<>'バス' AND 賃料>=5 AND 物件種別=1 AND 種別=0 AND (物件分類=1 OR 物件分類=2)"},
        {1, 8, "SELECT 物件番号 FROM T_取扱物件 WHERE 物件種別=0 AND 種別=0 GROUP BY 物件番号",
         "SELECT 物件番号 FROM T_取扱物件 WHERE 物件種別=0 AND 種別=1 GROUP BY 物件番号 UNION ALL "
         "SELECT 物件番号 FROM T_不要物件 WHERE 物件種別=0 AND 種別=1 GROUP BY 物件番号"},
    };
    for (const auto& c : cases) {
        const cSQLUtilities u = settings(c.kind, c.pattern);
        // With pattern 8 the conditions go in before the statement is doubled, so each half of the
        // union has its own WHERE and GROUP BY.
        EXPECT_EQ(u.RebuildClass(c.sql, false), c.expected) << c.kind << "/" << c.pattern << " " << c.sql.toStdString();
    }

    // The readers: a class pair whose first term is the tail of another name is no pair.
    const cSQLUtilities reader;
    EXPECT_EQ(reader.GetClassValueQuery(QStringLiteral("SELECT * FROM T_不要物件 WHERE 旧物件分類=1 OR 物件分類=2")), 2);
    // A real pair reads as pattern 4. In the line above, the 1 belongs to 旧物件分類, so only the
    // single class 2 is left.
    EXPECT_EQ(reader.GetClassValueQuery(QStringLiteral("SELECT * FROM T_不要物件 WHERE (物件分類=1 OR 物件分類=2)")), 4);
    // 物件種別=1 comes first in the text but is another column, so the kind is the 2 behind it.
    EXPECT_EQ(reader.GetSyubetuValueQuery(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件種別=1 AND 種別=2")), 2);
}

// Rebuilding twice must equal rebuilding once from the source with the second settings, so nothing
// of the first pass may remain. The first pattern stops at 7, so a statement already joined by
// UNION is not used as input here.
TEST(ClassRebuild, RebuildingABuiltStatementReplacesItsConditions) {
    const QStringList sources = {QStringLiteral("SELECT 物件番号,物件名 FROM T_取扱物件 WHERE 賃料>=50000"),
                                 QStringLiteral("SELECT 物件番号 FROM T_取扱物件"),
                                 QStringLiteral("SELECT 物件番号 FROM T_不要物件 WHERE 賃料>=50000 GROUP BY 物件番号")};
    for (const QString& source : sources)
        for (int kind1 = -1; kind1 <= 3; ++kind1)
            for (int pattern1 = 0; pattern1 <= 7; ++pattern1)
                for (int kind2 = -1; kind2 <= 3; ++kind2)
                    for (int pattern2 = 0; pattern2 <= 8; ++pattern2) {
                        const QString first = settings(kind1, pattern1).RebuildClass(source, false);
                        const cSQLUtilities second = settings(kind2, pattern2);
                        // An assertion that ends the test at the first mismatch, as the loops make
                        // 5400 combinations and one fault could otherwise be reported many times.
                        ASSERT_EQ(second.RebuildClass(first, false), second.RebuildClass(source, false))
                            << first.toStdString() << " -> " << kind2 << "/" << pattern2;
                    }
}

TEST(ClassRebuild, ReadersGiveBackWhatWasBuilt) {
    const cSQLUtilities reader;
    // The second source names both columns in its SELECT list, where no value follows them, so the
    // readers must not take them for conditions.
    for (const QString& source : {QStringLiteral("SELECT 物件番号 FROM T_取扱物件"),
                                  QStringLiteral("SELECT 物件番号,物件分類,種別 FROM T_取扱物件 WHERE 賃料>=50000 ORDER BY 物件番号")})
        for (int kind = -1; kind <= 3; ++kind)
            for (int pattern = 0; pattern <= 8; ++pattern) {
                const QString built = settings(kind, pattern).RebuildClass(source, false);
                // Kinds -1 and 3 leave no condition in the text, so they cannot be told apart
                // afterwards and both read back as 3.
                EXPECT_EQ(reader.GetSyubetuValueQuery(built), kind >= 0 && kind <= 2 ? kind : 3) << built.toStdString();
                EXPECT_EQ(reader.GetClassValueQuery(built), pattern) << built.toStdString();
            }
    const struct {
        const char* sql;
        // An empty statement gives -1 for both. Otherwise 3 means that no kind condition was
        // found, and class -1 that neither a class condition nor a known table was. Class terms
        // count even on the unknown table t, where the result is 6 for the pair 2 and 3 that
        // stands first, not 4 for the later 1 and 2.
        int kind, cls;
    } cases[] = {
        {"", -1, -1},
        {"SELECT * FROM T_取扱物件", 3, 0},
        {"SELECT * FROM T_不要物件 WHERE 種別 = 2 AND 物件分類 =1 OR 物件分類 =3", 2, 5},
        {"SELECT * FROM t WHERE 物件分類 = 2 OR 物件分類 = 3 AND 物件分類=1 or 物件分類=2", 3, 6},
        {"SELECT * FROM T_取扱物件 UNION SELECT * FROM T_不要物件", 3, 8},
        {"SELECT * FROM 業者マスタ", 3, -1},
        {"SELECT * FROM T_取扱物件 WHERE バス停種別=1", 3, 0},  // the kind needs a blank in front
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reader.GetSyubetuValueQuery(QString::fromUtf8(c.sql)), c.kind) << c.sql;
        EXPECT_EQ(reader.GetClassValueQuery(QString::fromUtf8(c.sql)), c.cls) << c.sql;
    }
}

// The source mixes both table names on purpose: each of them must end up as the table of the
// pattern. The condition 種別=1 stays although the kind is set to 9, as this step leaves conditions
// alone.
TEST(ClassRebuild, TableStepAlone) {
    const QString both = QStringLiteral("SELECT T_不要物件.物件番号 FROM T_取扱物件 WHERE 種別=1");
    EXPECT_EQ(settings(9, 0).ChangeTableFromClass(both, false), QStringLiteral("SELECT T_取扱物件.物件番号 FROM T_取扱物件 WHERE 種別=1"));
    EXPECT_EQ(settings(9, 3).ChangeTableFromClass(both, false), QStringLiteral("SELECT T_不要物件.物件番号 FROM T_不要物件 WHERE 種別=1"));
    // Pattern 8 writes the statement out twice, with T_取扱物件 in the first half and T_不要物件 in the
    // second, and true picks UNION.
    EXPECT_EQ(settings(9, 8).ChangeTableFromClass(both, true),
              QStringLiteral("SELECT T_取扱物件.物件番号 FROM T_取扱物件 WHERE 種別=1 UNION SELECT T_不要物件.物件番号 FROM T_不要物件 WHERE 種別=1"));
}

} // namespace
