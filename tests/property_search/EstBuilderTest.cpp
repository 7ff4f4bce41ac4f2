// The property list statement: parts, joins, conditions, tables and sort, as text and
// run through the database layer.
#include <gtest/gtest.h>

#include "Printers.h"

#include <QSet>
#include <functional>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLEstBuilder.h"
#include "support/TempAppFolder.h"

namespace {

// The join texts as the builder writes them. Each begins with a blank, so a case can append it
// straight behind the base table or its closing parenthesis.
const QString kFee2Join = QStringLiteral(" LEFT JOIN Q_取扱物件諸費用2 ON T_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2");
const QString kListerJoin = QStringLiteral(" LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No=Q_元付業者.元付業者番号");
const QString kOwnerJoin = QStringLiteral(" LEFT JOIN Q_オーナー ON T_取扱物件.オーナーNo=Q_オーナー.オーナー番号");

// Rewrites every occurrence of the table name, so the ON condition inside a join text changes
// along with the FROM phrase. The text comes in by value, which leaves the shared join constants
// untouched.
QString dormant(QString sql) { return sql.replace(QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")); }

// Each case configures a builder of its own and compares the complete statement, so the order of
// the phrases, the blanks between them and the place of added conditions all count.
TEST(EstBuilder, StatementsOfTheParts) {
    struct Case {
        const char* what;
        std::function<void(cSQLEstBuilder&)> set;
        // Handed to Build as its first argument. False leaves off the ORDER BY phrase and also the
        // joins that only a sort column would need.
        bool withSort;
        QString expected;
    };
    const QList<Case> cases = {
        {"fresh builder", [](cSQLEstBuilder&) {}, true,
         "SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 種別=0 ORDER BY 物件番号 ASC"},
        {"empty and blank parts fall back",
         [](cSQLEstBuilder& b) {
             // An empty text, blanks and a bare line break all count as not given, so the defaults
             // of a fresh builder return for sort, select list and table.
             b.setSortParts(QString());
             b.setSelectParts(QStringLiteral("   "));
             b.setBaseFromParts(QStringLiteral("\r\n"));
         },
         true, "SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 種別=0 ORDER BY 物件番号 ASC"},
        {"keywords given with the parts",
         [](cSQLEstBuilder& b) {
             // A keyword that comes with a part is not written twice. The lower-case select and
             // where stay as typed, while the sort is taken apart and rebuilt: ORDER BY 賃料 becomes
             // 賃料 ASC with 物件番号 ASC behind it.
             b.setSelectParts(QStringLiteral("select 物件番号,賃料"));
             b.setSortParts(QStringLiteral("ORDER BY 賃料"));
             b.setWhereParts(QStringLiteral("where 賃料>0"));
         },
         true, "select 物件番号,賃料 FROM T_取扱物件 where 賃料>0 AND 種別=0 ORDER BY 賃料 ASC,物件番号 ASC"},
        {"GROUP BY only, no kind",
         [](cSQLEstBuilder& b) {
             // Kind 3 adds no 種別 condition. With nothing but a GROUP BY in the where part, no
             // WHERE may be written in front of it.
             b.setSyubetu(3);
             b.setWhereParts(QStringLiteral("GROUP BY 物件番号,物件分類"));
         },
         false, "SELECT 物件番号,物件分類 FROM T_取扱物件 GROUP BY 物件番号,物件分類"},
        {"GROUP BY behind kind and class",
         [](cSQLEstBuilder& b) {
             // Pattern 2 picks the table T_不要物件 and adds 物件分類=2. Kind and class have to go in
             // before the GROUP BY, because conditions behind it would no longer belong to the
             // WHERE phrase.
             b.setClassPattern(2);
             b.setWhereParts(QStringLiteral("賃料>0 GROUP BY 物件番号,物件分類"));
         },
         false, "SELECT 物件番号,物件分類 FROM T_不要物件 WHERE 賃料>0 AND 種別=0 AND 物件分類=2 GROUP BY 物件番号,物件分類"},
        {"a sort column asks for a join only when sorting",
         [](cSQLEstBuilder& b) { b.setSortParts(QStringLiteral("諸費用額2")); }, false,
         "SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 種別=0"},
        {"a sort column asks for a join when sorting",
         [](cSQLEstBuilder& b) { b.setSortParts(QStringLiteral("諸費用額2")); }, true,
         "SELECT 物件番号,物件分類 FROM T_取扱物件" + kFee2Join + " WHERE 種別=0 ORDER BY 諸費用額2 ASC,物件番号 ASC"},
        {"two joins, fee item first, one parenthesis pair",
         [](cSQLEstBuilder& b) { b.setSelectParts(QStringLiteral("物件番号,オーナー名,諸費用名2")); }, false,
         "SELECT 物件番号,オーナー名,諸費用名2 FROM (T_取扱物件" + kFee2Join + ")" + kOwnerJoin + " WHERE 種別=0"},
        {"a condition on a number column joins its agent",
         [](cSQLEstBuilder& b) {
             // Kind -1 leaves the 種別 condition out too, so the given condition stands alone and
             // the join is the only thing the builder adds.
             b.setSyubetu(-1);
             b.setWhereParts(QStringLiteral("オーナーNo=3"));
         },
         false, "SELECT 物件番号,物件分類 FROM T_取扱物件" + kOwnerJoin + " WHERE オーナーNo=3"},
        {"a name inside a searched text joins its query too",
         [](cSQLEstBuilder& b) {
             // The need for a join is found by looking for names in the text, and quoted constants
             // are part of that text. The LEFT JOIN keeps every row of the base table, even if
             // none of its columns is used.
             b.setSyubetu(-1);
             b.setWhereParts(QStringLiteral("備考 LIKE '*オーナー*'"));
         },
         false, "SELECT 物件番号,物件分類 FROM T_取扱物件" + kOwnerJoin + " WHERE 備考 LIKE '*オーナー*'"},
        {"a joined base is enclosed",
         [](cSQLEstBuilder& b) {
             // A base that already holds a join is put in parentheses before the next join
             // follows, just as the first of two LEFT JOINs is in the case with the fee item and
             // the owner.
             b.setSelectParts(QStringLiteral("T_取扱物件.物件番号,元付業者名"));
             b.setBaseFromParts(QStringLiteral("T_取扱物件 INNER JOIN 棟物件 ON T_取扱物件.物件番号=棟物件.物件番号"));
         },
         false,
         "SELECT T_取扱物件.物件番号,元付業者名 FROM (T_取扱物件 INNER JOIN 棟物件 ON T_取扱物件.物件番号=棟物件.物件番号)" + kListerJoin
             + " WHERE 種別=0"},
        {"all classes: one ORDER BY after the second SELECT", [](cSQLEstBuilder& b) { b.setClassPattern(8); }, true,
         "SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 種別=0 UNION ALL SELECT 物件番号,物件分類 FROM T_不要物件 WHERE 種別=0 "
         "ORDER BY 物件番号 ASC"},
        {"worked example",
         [](cSQLEstBuilder& b) {
             // Pattern 4 reads T_不要物件 and asks for class 1 or 2. That pair is in parentheses
             // because AND binds tighter than OR: without them, rows of class 2 would pass
             // whatever their rent and kind.
             b.setSelectParts(QStringLiteral("物件番号,物件名,元付業者名"));
             b.setWhereParts(QStringLiteral("賃料>=50000"));
             b.setSortParts(QStringLiteral("賃料"));
             // The one direction applies to every sort column, the default one included: 賃料 with
             // default 物件番号 gives 賃料 DESC,物件番号 DESC.
             b.setOrderParts(QStringLiteral("DESC"));
             b.setDefaultSortParts(QStringLiteral("物件番号"));
             b.setSyubetu(0);
             b.setClassPattern(4);
         },
         true,
         dormant("SELECT 物件番号,物件名,元付業者名 FROM T_取扱物件" + kListerJoin)
             + " WHERE 賃料>=50000 AND 種別=0 AND (物件分類=1 OR 物件分類=2) ORDER BY 賃料 DESC,物件番号 DESC"},
    };
    for (const Case& c : cases) {
        cSQLEstBuilder b;
        c.set(b);
        // The empty third argument names no stored select list, so the select part set by the case
        // is used.
        EXPECT_EQ(b.Build(c.withSort, false, QString()), c.expected) << c.what;
    }
}

// Goes through one builder step by step. The later statements depend on the where part and the
// stored lists left by the earlier ones, so the order of the blocks matters.
TEST(EstBuilder, PartsSettingsAndStoredSelectLists) {
    cSQLEstBuilder b;
    // Outer blanks and the line break go when the part is set. The blank in front of AND survives,
    // which keeps 0 and AND apart.
    b.setWhereParts(QStringLiteral("  賃料>0\r\n AND 面積㎡>20  "));
    EXPECT_EQ(b.WhereParts(), QStringLiteral("賃料>0 AND 面積㎡>20"));
    // The getter hands back the empty direction as it was set; ASC is not put in its place here.
    b.setOrderParts(QString());
    EXPECT_EQ(b.OrderParts(), QString());
    b.setClassPattern(8);
    b.setSyubetu(2);
    // Both calls must give the same object. The kind and class pattern set on the builder are read
    // back through it, which a new object for each call would not show.
    EXPECT_EQ(&b.Utilities(), &b.Utilities());
    EXPECT_EQ(b.Utilities().ClassPattern(), 8);
    EXPECT_EQ(b.Utilities().Syubetu(), 2);
    EXPECT_TRUE(b.IsClassAll());
    EXPECT_EQ(b.ClassGroup(), 2);

    // Turns an error into its number so that it can be compared; 0 means the call ran through.
    // Other exception types are not caught and would fail the test.
    const auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    // While no list has been stored, reading gives an empty text and removing does nothing. Once
    // one list exists, an unknown name raises error 5 instead.
    EXPECT_EQ(b.GetSelectPartsCollection(QStringLiteral("list")), QString());
    EXPECT_EQ(number([&] { b.RemoveSelectPartsCollection(QStringLiteral("list")); }), 0);
    b.AddSelectPartsCollection(QStringLiteral("List"), QStringLiteral(" 物件番号,賃料 "));
    // Names are compared without regard to case, so LIST collides with the stored List and raises
    // 457. The list stored first stays, as the later Build shows.
    EXPECT_EQ(number([&] { b.AddSelectPartsCollection(QStringLiteral("LIST"), QStringLiteral("x")); }), 457);
    EXPECT_EQ(number([&] { b.GetSelectPartsCollection(QStringLiteral("other")); }), 5);
    // Build looks the name up in the same collection, so an unknown name fails here too and does
    // not fall back to the current select part.
    EXPECT_EQ(number([&] { b.Build(true, false, QStringLiteral("other")); }), 5);
    // Goes back from all classes to pattern 0, which reads T_取扱物件 without a class condition. Kind
    // 3 drops the 種別 condition, so only the stored where part remains in the statement.
    b.setClassPattern(0);
    b.setSyubetu(3);
    // The stored list is used as it is (blanks included), and stays the select list afterwards.
    EXPECT_EQ(b.Build(false, false, QStringLiteral("list")), QStringLiteral("SELECT  物件番号,賃料 FROM T_取扱物件 WHERE 賃料>0 AND 面積㎡>20"));
    EXPECT_EQ(b.SelectParts(), QStringLiteral(" 物件番号,賃料 "));
    // Editing changes the stored list alone. The builder takes the new text when the list is
    // chosen again by UseSelectPartsCollection.
    b.EditSelectPartsCollection(QStringLiteral("list"), QStringLiteral("物件番号"));
    b.UseSelectPartsCollection(QStringLiteral("LIST"));
    EXPECT_EQ(b.SelectParts(), QStringLiteral("物件番号"));
    b.RemoveSelectPartsCollection(QStringLiteral("list"));
    // The only list is gone, so the collection is empty again and the name gives an empty text,
    // not error 5.
    EXPECT_EQ(b.GetSelectPartsCollection(QStringLiteral("list")), QString());

    // Without class: the conditions stay as they are; only the table follows the pattern.
    cSQLEstBuilder w;
    // The caller brings kind and class along. Build would add 種別=0 and the class pair of pattern 4
    // to these, and 種別=0 would contradict 種別=2.
    w.setWhereParts(QStringLiteral("種別=2 AND 物件分類=3"));
    w.setClassPattern(4);
    EXPECT_EQ(w.BuildWithoutClass(true, false, QString()),
              QStringLiteral("SELECT 物件番号,物件分類 FROM T_不要物件 WHERE 種別=2 AND 物件分類=3 ORDER BY 物件番号 ASC"));
}

// One property per class and kind, in the tables their class names.
class EstBuilderOnFile : public ::testing::Test {
protected:
    // Numbers 1 to 3 are class 0, numbers 11 to 14 are classes 1 to 3. The rents all differ, so a
    // sort by rent has exactly one right order.
    void SetUp() override {
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Every property below carries agent number 1, so this row gives the agent join a name to
        // find.
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名) VALUES (1, '元付一')"));
        const struct {
            int no, cls, kind, rent;
            const char* memo;
        } rows[] = {{1, 0, 0, 50000, ""},  {2, 0, 1, 80000, ""},  {3, 0, 0, 70000, kMemo},
                    {11, 1, 0, 60000, ""}, {12, 2, 0, 90000, ""}, {13, 3, 0, 40000, ""},
                    {14, 1, 1, 55000, kMemo}};
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO %1 (物件番号, 物件分類, 種別, 賃料, 物件名, 元付業者No, メモ) VALUES (?,?,?,?,?,1,?)")
                           .arg(r.cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件")),
                       {r.no, r.cls, r.kind, r.rent, QStringLiteral("物件%1").arg(r.no), QString::fromUtf8(r.memo)});
    }
    void TearDown() override { mShellKt::CloseObjects(db); }

    // The 物件番号 of the rows in their order, and the value of column of the first row.
    QList<int> numbers(const QString& sql, const QString& column = QString(), QString* first = nullptr) {
        QList<int> out;
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Dynaset);
        // Without a row the caller's text stays as it was. The column has to be in the select list
        // of the statement, as does 物件番号 for the loop below.
        if (first && !rs.eof())
            *first = rs[column].text();
        for (; !rs.eof(); rs.moveNext())
            out << int(rs[u"物件番号"].toLong());
        rs.close();
        return out;
    }

    // Stored in the memo of number 3 (class 0, kind 0) and number 14 (class 1, kind 1), so kind
    // and class decide which of the two a search finds.
    static constexpr const char* kMemo = "注意 ORDER BY 種別=1 UNION _取扱物件 の件";
    // Declared before the database and therefore destroyed after it: the folder outlives the
    // object that has its files open.
    TempAppFolder folder;
    ldb::Database db;
};

// One builder serves all cases, so each setting must fully replace the one before. With kind 3 and
// pattern 8 all seven rows come, from 90000 (12) down to 40000 (13); kind 0 takes away 2 and 14,
// which are of kind 1.
TEST_F(EstBuilderOnFile, ClassPatternsSelectTheirRows) {
    cSQLEstBuilder b;
    b.setSelectParts(QStringLiteral("物件番号,賃料"));
    b.setSortParts(QStringLiteral("賃料"));
    b.setOrderParts(QStringLiteral("DESC"));
    const struct {
        int kind, pattern;
        QList<int> expected;  // in order of 賃料 descending
    } cases[] = {
        {0, 0, {3, 1}}, {3, 0, {2, 3, 1}}, {0, 4, {12, 11}}, {3, 4, {12, 11, 14}}, {0, 6, {12, 13}},
        {0, 7, {12, 11, 13}}, {0, 8, {12, 3, 11, 1, 13}}, {3, 8, {12, 2, 3, 11, 14, 1, 13}},
    };
    for (const auto& c : cases) {
        b.setSyubetu(c.kind);
        b.setClassPattern(c.pattern);
        const QString sql = b.Build(true, false, QString());
        // Pattern 8 joins two SELECTs with UNION ALL. The single ORDER BY sorts the combined rows,
        // which is why 12 and 3 can alternate between the tables.
        EXPECT_EQ(sql.count(QStringLiteral("ORDER BY")), 1) << sql.toStdString();
        EXPECT_EQ(numbers(sql), c.expected) << sql.toStdString();
    }
}

// Kind is not set and stays 0. Number 14 has a sufficient rent but kind 1, and 13 is class 3 with
// 40000, so 12 and 11 remain. The agent name is read from the first row, 12.
TEST_F(EstBuilderOnFile, WorkedExampleRunsWithItsJoin) {
    cSQLEstBuilder b;
    b.setSelectParts(QStringLiteral("物件番号,物件名,元付業者名,賃料"));
    b.setWhereParts(QStringLiteral("賃料>=50000"));
    b.setSortParts(QStringLiteral("賃料"));
    b.setOrderParts(QStringLiteral("DESC"));
    b.setClassPattern(4);
    QString lister;
    EXPECT_EQ(numbers(b.Build(true, false, QString()), QStringLiteral("元付業者名"), &lister), (QList<int>{12, 11}));
    EXPECT_EQ(lister, QStringLiteral("元付一"));
}

// A searched value holding keywords, a table name and a kind condition stays a value:
// the statement is the one built for a plain value, with the constant in its place.
TEST_F(EstBuilderOnFile, SearchedValueStaysAValue) {
    const QString value = ldb::sqltext::quoteText(QStringLiteral("*ORDER BY 種別=1 UNION _取扱物件*"));
    // A harmless constant of the same length: the two quotes are taken off the count and put back
    // around a run of n. It occurs nowhere else in the statement, so replacing it later hits only
    // the searched value.
    const QString plain = QLatin1Char('\'') + QString(value.size() - 2, u'n') + QLatin1Char('\'');
    const QString where = QStringLiteral("メモ LIKE ") + value;
    const struct {
        int pattern;
        QList<int> expected;
    } cases[] = {{0, {3}}, {4, {}}, {8, {3}}};
    for (const auto& c : cases) {
        cSQLEstBuilder b;
        b.setClassPattern(c.pattern);
        b.setWhereParts(where);
        const QString sql = b.Build(true, false, QString());
        b.setWhereParts(QStringLiteral("メモ LIKE ") + plain);
        // Only the constant may differ between the two statements. If a keyword inside the value
        // were taken for a phrase, the value would be cut or a condition would land elsewhere, and
        // the texts would no longer match.
        EXPECT_EQ(sql, b.Build(true, false, QString()).replace(plain, value)) << sql.toStdString();
        // Pattern 8 repeats the whole condition in both SELECTs; the other patterns write it once.
        EXPECT_EQ(sql.count(where), c.pattern == 8 ? 2 : 1) << sql.toStdString();
        // Pattern 4 finds nothing: the class 1 row with this memo is of kind 1, and the builder
        // still asks for kind 0.
        EXPECT_EQ(numbers(sql), c.expected) << sql.toStdString();
    }
    // Kind 1 finds the class-1 row carrying the same text.
    cSQLEstBuilder b;
    b.setSyubetu(1);
    b.setClassPattern(8);
    b.setWhereParts(where);
    EXPECT_EQ(numbers(b.Build(true, false, QString())), (QList<int>{14}));
}

} // namespace
