#include "LookupFixture.h"

#include "core/mQuery.h"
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
    ldb::DataSource source;
    FlexGrid grid{QStringLiteral("VSFlexGrid1")};
};

TEST_F(ListGridTest, EmptyCustomerSqlListsTheSelectedSet) {
    StoreTables::setSelectNumber(QStringLiteral("2"));
    ListQuery q{QString(), QStringLiteral("DESC"), QStringLiteral("氏名")};
    EXPECT_EQ(mQuery::RefreshListGrid(q, grid, source, true, 1, 0, false, nullptr), 2);
    EXPECT_EQ(q.Sql, QStringLiteral("SELECT * FROM 顧客マスタ2"));
    EXPECT_EQ(q.SortItem, QStringLiteral("氏名,氏名フリガナ,顧客番号"));
    const int name = grid.ColIndex(QStringLiteral("氏名"));
    ASSERT_GT(name, 0);
    EXPECT_EQ(grid.TextMatrix(1, name), QStringLiteral("甲"));  // 氏名 DESC
    EXPECT_EQ(grid.TextMatrix(2, name), QStringLiteral("乙"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ListGridTest, UnknownSortItemIsDroppedAndDirectionChecked) {
    ListQuery q{QStringLiteral("SELECT * FROM 顧客マスタ"), QStringLiteral("asc"), QStringLiteral("無い項目,顧客番号")};
    EXPECT_EQ(mQuery::RefreshListGrid(q, grid, source, true, 1, 0, false, nullptr), 1);
    EXPECT_EQ(q.SortItem, QStringLiteral("顧客番号,氏名フリガナ"));
    EXPECT_TRUE(messages.isEmpty());

    for (const QString& bad : {QStringLiteral("; DROP TABLE 顧客マスタ"), QString(), QStringLiteral("ASC, 氏名")}) {
        ListQuery b{QStringLiteral("SELECT * FROM 顧客マスタ"), bad, QStringLiteral("顧客番号")};
        messages.clear();
        EXPECT_EQ(mQuery::RefreshListGrid(b, grid, source, true, 1, 0, false, nullptr), 0) << bad.toStdString();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ErrNumber：5")));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 顧客マスタ")), 1);
}

TEST_F(ListGridTest, LayoutIsSavedUnlessFirstLoadAndSelectColumnAdded) {
    ListQuery q{QString(), QStringLiteral("ASC"), QString()};
    mQuery::RefreshListGrid(q, grid, source, true, 1, 1, false, nullptr);
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("C")))));
    EXPECT_EQ(grid.ColKey(1), QStringLiteral("選択"));
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("選択"));
    EXPECT_EQ(grid.FrozenCols(), 1);

    grid.setColWidth(grid.ColIndex(QStringLiteral("氏名")), 2400);
    mQuery::RefreshListGrid(q, grid, source, false, 1, 0, false, nullptr);
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("C")))));
    EXPECT_EQ(grid.ColWidth(grid.ColIndex(QStringLiteral("氏名"))), 2400);  // read back from the layout
}

TEST_F(ListGridTest, FieldExistsIsExact) {
    const QString sql = QStringLiteral("SELECT 顧客番号, 氏名 FROM 顧客マスタ");
    EXPECT_TRUE(mQuery::FieldExists(db, QStringLiteral("氏名"), sql));
    EXPECT_FALSE(mQuery::FieldExists(db, QStringLiteral("氏"), sql));
    EXPECT_FALSE(mQuery::FieldExists(db, QString(), QStringLiteral("not a statement")));
}
