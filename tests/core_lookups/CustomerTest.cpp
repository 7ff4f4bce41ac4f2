/*
 * Checks the customer functions that work on the selected data set, whose number becomes the
 * ending of the table names: 顧客マスタ for an empty number, 顧客マスタ2 for 2. SetUp stores the same
 * customer number in both sets with different data and then selects set 2, so a function that uses
 * the wrong set gives a visibly wrong result. The selected number is shared state, and the
 * fixture's TearDown sets it back to empty.
 */
#include "LookupFixture.h"

#include "core/syslib/SysLib_customers.h"
#include "platform/controls/ImageList.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

class CustomerTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        // The same customer number in the base set and in set 2, with different data.
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,接客履歴) VALUES (1,'基本','')"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ2 (顧客番号,氏名,接客履歴) VALUES (1,'二番','前回')"));
        // An empty 対応日 and a NULL one both mean not done yet. With the third row that makes three
        // entries, one done and two planned.
        exec(QStringLiteral("INSERT INTO スケジュールマスタ2 (顧客番号,対応日,予定日) VALUES (1,'','2024/05/01')"));
        exec(QStringLiteral("INSERT INTO スケジュールマスタ2 (顧客番号,対応日,予定日) VALUES (1,NULL,'2024/05/02')"));
        exec(QStringLiteral("INSERT INTO スケジュールマスタ2 (顧客番号,対応日,予定日) VALUES (1,'2024/04/01','')"));
        StoreTables::setSelectNumber(QStringLiteral("2"));
    }
    // Takes the full table name with its set ending, and expects customer 1 to exist there.
    QString history(const QString& table) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ") + table + QStringLiteral(" WHERE 顧客番号=1"));
        const QString v = rs[u"接客履歴"].text();
        rs.close();
        return v;
    }
};

TEST_F(CustomerTest, SelectedSetTablesAreUsed) {
    SysLib::AddCustomerHistory(1, QStringLiteral("05/01 メール送信"));
    // The new entry goes in front of the old text, separated by a line break.
    EXPECT_EQ(history(QStringLiteral("顧客マスタ2")), QStringLiteral("05/01 メール送信\r\n前回"));
    EXPECT_EQ(history(QStringLiteral("顧客マスタ")), QString());

    EXPECT_EQ(SysLib::GetScheduleCountText(QStringLiteral("1")), QStringLiteral("総件数： 3件 対応済： 1件 予定： 2件 "));
    EXPECT_FALSE(SysLib::IsCustomerMissing(1));
    EXPECT_TRUE(SysLib::IsCustomerMissing(2));
    // One message after two calls: the customer that was found raised none.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("選択顧客データが見つかりません。"));
    EXPECT_EQ(titles[0], QStringLiteral("選択顧客未検出"));

    StoreTables::setSelectNumber(QString());
    // The base set has no schedule rows, and with a total of 0 the done and planned parts are left
    // out.
    EXPECT_EQ(SysLib::GetScheduleCountText(QStringLiteral("1")), QStringLiteral("総件数： 0件 "));
}

TEST_F(CustomerTest, HistoryOfEmptyCustomerAndMissingCustomer) {
    StoreTables::setSelectNumber(QString());
    SysLib::AddCustomerHistory(1, QStringLiteral("来店"));
    // The line break is added even when there was no earlier history.
    EXPECT_EQ(history(QStringLiteral("顧客マスタ")), QStringLiteral("来店\r\n"));
    SysLib::AddCustomerHistory(99, QStringLiteral("x"));  // nothing happens
}

TEST_F(CustomerTest, ScheduleCountsWithNoneDone) {
    exec(QStringLiteral("DELETE FROM スケジュールマスタ2 WHERE 対応日='2024/04/01'"));
    // A done count of 0 is still written out as long as the total is not 0.
    EXPECT_EQ(SysLib::GetScheduleCountText(QStringLiteral("1")), QStringLiteral("総件数： 2件 対応済： 0件 予定： 2件 "));
    EXPECT_TRUE(SysLib::GetScheduleCountText(QString()).isEmpty());
    // A number text that is no number raises instead of reaching the statement.
    EXPECT_ANY_THROW(SysLib::GetScheduleCountText(QStringLiteral("1 OR 1=1")));
}

TEST_F(CustomerTest, FilterExistingFieldsKeepsListOrderAndRepeats) {
    EXPECT_EQ(SysLib::FilterExistingFields(QStringLiteral("氏名,無い項目,顧客番号,氏名"), true),
              QStringLiteral("氏名,顧客番号,氏名"));
    EXPECT_TRUE(SysLib::FilterExistingFields(QStringLiteral("無い"), true).isEmpty());
}

TEST(StoreTablesTest, OnlyNumbersBecomePartOfTableNames) {
    // The refused number must not be stored either, so the selection is still empty afterwards.
    EXPECT_ANY_THROW(StoreTables::setSelectNumber(QStringLiteral("2 UNION")));
    EXPECT_EQ(StoreTables::SelectNumber(), QString());
}

TEST_F(CustomerTest, ActionLegendHasTheFixedRowsThenTheSetsActions) {
    // Action 3 goes in before action 1, so the expected order, 電話 then 内見, can only come from
    // sorting by number. The base set's own action must not show up.
    exec(QStringLiteral("INSERT INTO アクションマスタ2 (アクションNo,アクション名,表示色) VALUES (3,'内見',255)"));
    exec(QStringLiteral("INSERT INTO アクションマスタ2 (アクションNo,アクション名,表示色) VALUES (1,'電話',65280)"));
    exec(QStringLiteral("INSERT INTO アクションマスタ (アクションNo,アクション名,表示色) VALUES (1,'基本',0)"));
    FlexGrid grid(QStringLiteral("vsLegend"));
    grid.setCols(3);
    grid.setColKey(1, QStringLiteral("アイコン"));
    grid.setColKey(2, QStringLiteral("説明"));
    ImageList images;
    for (Qt::GlobalColor c : {Qt::red, Qt::green, Qt::blue}) {
        QPixmap p(16, 16);
        p.fill(c);
        images.add(p);
    }
    // The cursor starts away from the corner, so the checks for row 0 and column 0 show that
    // filling the legend moves it there.
    grid.setRow(2);
    grid.setCol(2);

    SysLib::FillActionLegend(grid, images);
    // One header row, three fixed rows and the two actions of set 2.
    ASSERT_EQ(grid.Rows(), 6);
    const QStringList texts{QStringLiteral("対応済"), QStringLiteral("予定日超過の予定"), QStringLiteral("アクション無しの予定"),
                            QStringLiteral("電話"), QStringLiteral("内見")};
    for (int row = 1; row < 6; ++row)
        EXPECT_EQ(grid.TextMatrix(row, 2), texts[row - 1]) << row;
    EXPECT_EQ(grid.CellPicture(1, 1).toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(grid.CellPicture(3, 1).toImage().pixelColor(0, 0), QColor(Qt::blue));
    // The action rows carry their 表示色 as cell colour: 65280 for action 1, then 255 for action 3.
    EXPECT_EQ(grid.CellBackColor(4, 1), 65280);
    EXPECT_EQ(grid.CellBackColor(5, 1), 255);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(grid.RowHeight(row), 250) << row;
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 0);

    // No actions: the header and the three fixed rows only.
    exec(QStringLiteral("DELETE FROM アクションマスタ"));
    StoreTables::setSelectNumber(QString());
    SysLib::FillActionLegend(grid, images);
    EXPECT_EQ(grid.Rows(), 4);

    // The three fixed rows need three pictures, so a list of two has to raise an error.
    ImageList two;
    two.add(images.picture(1));
    two.add(images.picture(2));
    EXPECT_THROW(SysLib::FillActionLegend(grid, two), VbError);
}
