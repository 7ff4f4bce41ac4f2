/*
 * Drives mQuery::RefreshListGrid, which checks the sort item and direction of a ListQuery, builds
 * the ordered statement, loads the grid through the data source and returns the number of rows.
 * The query struct is also output: Sql and SortItem come back as they were really used, so the
 * tests read them together with the grid. An unknown sort item is dropped silently, whereas a bad
 * direction gives 0 rows and an error box. The last two tests call the field check and the
 * property CSV statement on the database directly.
 */
#include "LookupFixture.h"

#include "core/shellkt/mQuery.h"
#include "platform/db/DataSource.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

class ListGridTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ) VALUES (1,'基本','キホン')"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ2 (顧客番号,氏名,氏名フリガナ) VALUES (5,'乙','オツ')"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ2 (顧客番号,氏名,氏名フリガナ) VALUES (6,'甲','コウ')"));
        mShellKt::ConnectDataControl(source);
    }
    // A member of the derived class, so it is destroyed before the fixture's database and
    // temporary folder.
    ldb::DataSource source;
    FlexGrid grid{QStringLiteral("VSFlexGrid1")};
};

TEST_F(ListGridTest, EmptyCustomerSqlListsTheSelectedSet) {
    StoreTables::setSelectNumber(QStringLiteral("2"));
    ListQuery q{QString(), QStringLiteral("DESC"), QStringLiteral("氏名")};
    EXPECT_EQ(mQuery::RefreshListGrid(q, grid, source, true, 1, 0, false, nullptr), 2);
    // An empty Sql is filled in with the customer table of the selected set and handed back in the
    // struct.
    EXPECT_EQ(q.Sql, QStringLiteral("SELECT * FROM 顧客マスタ2"));
    // The reading and the customer number are added behind the wanted field, which settles the
    // order of equal names.
    EXPECT_EQ(q.SortItem, QStringLiteral("氏名,氏名フリガナ,顧客番号"));
    const int name = grid.ColIndex(QStringLiteral("氏名"));
    ASSERT_GT(name, 0);
    // Row 0 holds the headings, so data starts at row 1. 甲 was inserted after 乙, so this order
    // cannot come from the table itself.
    EXPECT_EQ(grid.TextMatrix(1, name), QStringLiteral("甲"));  // 氏名 DESC
    EXPECT_EQ(grid.TextMatrix(2, name), QStringLiteral("乙"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ListGridTest, UnknownSortItemIsDroppedAndDirectionChecked) {
    // The unknown field disappears, 顧客番号 stays and is not added a second time, and the lower-case
    // direction is accepted.
    ListQuery q{QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("asc"), QStringLiteral("無い項目,顧客番号")};
    EXPECT_EQ(mQuery::RefreshListGrid(q, grid, source, true, 1, 0, false, nullptr), 1);
    EXPECT_EQ(q.SortItem, QStringLiteral("顧客番号,氏名フリガナ"));
    EXPECT_TRUE(messages.isEmpty());

    // The last value begins with a valid direction and is still refused, so the text is compared
    // as a whole.
    for (const QString& bad : {QStringLiteral("; DROP TABLE 顧客マスタ"), QStringLiteral("UP"), QStringLiteral("ASC, 氏名")}) {
        ListQuery b{QStringLiteral("SELECT * FROM 顧客マスタ"), bad, QStringLiteral("顧客番号")};
        messages.clear();
        EXPECT_EQ(mQuery::RefreshListGrid(b, grid, source, true, 1, 0, false, nullptr), 0) << bad.toStdString();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ErrNumber：5")));
    }
    // The table and its one row are still there after the refused statements.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 顧客マスタ")), 1);
}

// The shared list query starts with no direction: the list sorts ascending.
TEST_F(ListGridTest, AnEmptyOrBlankDirectionSortsAscending) {
    // Set 2 has two customers; the single one in the base set could not show an order.
    StoreTables::setSelectNumber(QStringLiteral("2"));
    for (const QString& mode : {QString(), QStringLiteral("  ")}) {
        ListQuery q{QString(), mode, QStringLiteral("氏名")};
        messages.clear();
        EXPECT_EQ(mQuery::RefreshListGrid(q, grid, source, true, 1, 0, false, nullptr), 2);
        EXPECT_TRUE(messages.isEmpty());
        const int name = grid.ColIndex(QStringLiteral("氏名"));
        ASSERT_GT(name, 0);
        EXPECT_EQ(grid.TextMatrix(1, name), QStringLiteral("乙"));
        EXPECT_EQ(grid.TextMatrix(2, name), QStringLiteral("甲"));
    }
}

// A sort item is a field of the list or table.field of a table of the database, and
// reaches the statement bracketed; anything else (a subquery in front of a qualified
// name) is dropped before the statement is built.
TEST_F(ListGridTest, QualifiedSortItemsAreCheckedWholeAndBracketed) {
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ) VALUES (2,'次','ツギ')"));
    struct Case {
        const char16_t* item;
        const char16_t* kept;
        // The expected end of the statement; the direction is repeated after each field, since in
        // SQL it applies only to the field before it.
        const char16_t* order;
    };
    // The subquery item is dropped whole, although it ends in a valid qualified name. In the third
    // case two of three items fail, one for its table and one for its field, and 顧客番号 remains. A
    // name with three parts and one that already has brackets are refused as well. 氏名フリガナ is added
    // each time, so the list is never left unsorted.
    const Case cases[] = {
        {u"(SELECT MAX(顧客番号) FROM 顧客マスタ) - 顧客マスタ.顧客番号", u"氏名フリガナ",
         u" ORDER BY [氏名フリガナ] DESC"},
        {u"顧客マスタ.顧客番号", u"顧客マスタ.顧客番号,氏名フリガナ",
         u" ORDER BY [顧客マスタ].[顧客番号] DESC,[氏名フリガナ] DESC"},
        {u"無い表.顧客番号,顧客マスタ.無い項目,顧客番号", u"顧客番号,氏名フリガナ",
         u" ORDER BY [顧客番号] DESC,[氏名フリガナ] DESC"},
        {u"x.顧客マスタ.顧客番号,[顧客番号]", u"氏名フリガナ", u" ORDER BY [氏名フリガナ] DESC"},
    };
    for (const Case& c : cases) {
        ListQuery q{QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("DESC"), QString::fromUtf16(c.item)};
        messages.clear();
        EXPECT_EQ(mQuery::RefreshListGrid(q, grid, source, true, 1, 0, false, nullptr), 2) << q.SortItem.toStdString();
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(q.SortItem, QString::fromUtf16(c.kept));
        EXPECT_EQ(source.recordSource(), QStringLiteral("SELECT * FROM 顧客マスタ") + QString::fromUtf16(c.order));
    }
    // The qualified item sorts: 顧客番号 descending puts customer 2 first.
    ListQuery q{QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("DESC"), QStringLiteral("顧客マスタ.顧客番号")};
    ASSERT_EQ(mQuery::RefreshListGrid(q, grid, source, true, 1, 0, false, nullptr), 2);
    EXPECT_EQ(grid.TextMatrix(1, grid.ColIndex(QStringLiteral("氏名"))), QStringLiteral("次"));
}

TEST_F(ListGridTest, LayoutIsSavedUnlessFirstLoadAndSelectColumnAdded) {
    ListQuery q{QString(), QStringLiteral("ASC"), QString()};
    // On a first load there is no user layout to keep yet, so no file may be written. The 1 after
    // the row argument asks for the 選択 column, which lands at column 1 and is frozen.
    mQuery::RefreshListGrid(q, grid, source, true, 1, 1, false, nullptr);
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("C")))));
    EXPECT_EQ(grid.ColKey(1), QStringLiteral("選択"));
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("選択"));
    EXPECT_EQ(grid.FrozenCols(), 1);

    grid.setColWidth(grid.ColIndex(QStringLiteral("氏名")), 2400);
    // No longer a first load: the current widths are saved before the grid is filled again, and
    // the 2400 set above has to survive the reload.
    mQuery::RefreshListGrid(q, grid, source, false, 1, 0, false, nullptr);
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("C")))));
    EXPECT_EQ(grid.ColWidth(grid.ColIndex(QStringLiteral("氏名"))), 2400);  // read back from the layout
}

TEST_F(ListGridTest, FieldExistsIsExact) {
    const QString sql = QStringLiteral("SELECT 顧客番号, 氏名 FROM 顧客マスタ");
    EXPECT_TRUE(mQuery::FieldExists(db, QStringLiteral("氏名"), sql));
    // 氏 is only the beginning of 氏名, and a partial match must not count.
    EXPECT_FALSE(mQuery::FieldExists(db, QStringLiteral("氏"), sql));
    // A statement that cannot run gives false instead of an exception.
    EXPECT_FALSE(mQuery::FieldExists(db, QString(), QStringLiteral("not a statement")));
}

TEST_F(ListGridTest, PropertyCsvStatementGivesTheFieldsWithoutRows) {
    exec(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者Tel) VALUES (3,'元付不動産','03-1111-2222')"));
    exec(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件名,元付業者No,客付業者No,オーナーNo) VALUES (5,'コーポ','3','0','0')"));
    // 表示順 runs from 0 to 3 while the result columns are numbered from 1, so the row with order 2
    // becomes 諸費用名3 with the text 費用3.
    for (int order = 0; order < 4; ++order)
        exec(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額) VALUES (5,?,?,?)"),
             {order, QStringLiteral("費用%1").arg(order + 1), 1000 * (order + 1)});

    const QString sql = mQuery::GetBukkenCsvSql();
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    ASSERT_EQ(rs.fieldCount(), 171);
    // The statement asks for property 0, which finds no row but still delivers the field list.
    EXPECT_TRUE(rs.eof());
    // Samples from along the field list, among them both ends of the fee block at 123 to 130 and
    // the last field at 170.
    const std::pair<int, const char16_t*> names[] = {
        {0, u"物件分類"}, {1, u"物件番号"}, {16, u"面積㎡"}, {50, u"HP公開"}, {122, u"フリーレント単位"},
        {123, u"諸費用名1"}, {130, u"諸費用額4"}, {131, u"元付業者名"}, {148, u"オーナー携帯電話"},
        {149, u"保証会社利用"}, {170, u"フリーテキスト"}};
    for (const auto& [index, name] : names)
        EXPECT_EQ(rs.field(index).name(), QString::fromUtf16(name)) << index;
    rs.close();

    // The same joins over a property with its four fees and a listing agent.
    QString one = sql;
    // Relies on this exact text in the statement. If it were written differently, nothing would be
    // replaced and the check for a row below would fail.
    one.replace(QStringLiteral("WHERE 物件番号=0"), QStringLiteral("WHERE 物件番号=5"));
    rs = db.openRecordset(one, ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"物件名"].text(), QStringLiteral("コーポ"));
    EXPECT_EQ(rs[u"諸費用名3"].text(), QStringLiteral("費用3"));
    EXPECT_EQ(rs[u"諸費用額4"].toLong(), 4000);
    EXPECT_EQ(rs[u"元付業者Tel"].text(), QStringLiteral("03-1111-2222"));
    // Agent number 0 has no match, yet the property row is kept and the agent's fields are null.
    EXPECT_TRUE(rs[u"客付業者名"].isNull());
    rs.close();
}
