#include "LookupFixture.h"

#include "core/SysLib_customers.h"

class CustomerTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        // The same customer number in the base set and in set 2, with different data.
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,接客履歴) VALUES (1,'基本','')"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ2 (顧客番号,氏名,接客履歴) VALUES (1,'二番','前回')"));
        exec(QStringLiteral("INSERT INTO スケジュールマスタ2 (顧客番号,対応日,予定日) VALUES (1,'','2024/05/01')"));
        exec(QStringLiteral("INSERT INTO スケジュールマスタ2 (顧客番号,対応日,予定日) VALUES (1,NULL,'2024/05/02')"));
        exec(QStringLiteral("INSERT INTO スケジュールマスタ2 (顧客番号,対応日,予定日) VALUES (1,'2024/04/01','')"));
        StoreTables::setSelectNumber(QStringLiteral("2"));
    }
    QString history(const QString& table) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ") + table + QStringLiteral(" WHERE 顧客番号=1"));
        const QString v = rs[u"接客履歴"].text();
        rs.close();
        return v;
    }
};

TEST_F(CustomerTest, SelectedSetTablesAreUsed) {
    SysLib::AddCustomerHistory(1, QStringLiteral("05/01 メール送信"));
    EXPECT_EQ(history(QStringLiteral("顧客マスタ2")), QStringLiteral("05/01 メール送信\r\n前回"));
    EXPECT_EQ(history(QStringLiteral("顧客マスタ")), QString());

    EXPECT_EQ(SysLib::GetScheduleCountText(QStringLiteral("1")), QStringLiteral("総件数： 3件 対応済： 1件 予定： 2件 "));
    EXPECT_FALSE(SysLib::IsCustomerMissing(1));
    EXPECT_TRUE(SysLib::IsCustomerMissing(2));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("選択顧客データが見つかりません。"));
    EXPECT_EQ(titles[0], QStringLiteral("選択顧客未検出"));

    StoreTables::setSelectNumber(QString());
    EXPECT_EQ(SysLib::GetScheduleCountText(QStringLiteral("1")), QStringLiteral("総件数： 0件 "));
}

TEST_F(CustomerTest, HistoryOfEmptyCustomerAndMissingCustomer) {
    StoreTables::setSelectNumber(QString());
    SysLib::AddCustomerHistory(1, QStringLiteral("来店"));
    EXPECT_EQ(history(QStringLiteral("顧客マスタ")), QStringLiteral("来店\r\n"));
    SysLib::AddCustomerHistory(99, QStringLiteral("x"));  // nothing happens
}

TEST_F(CustomerTest, ScheduleCountsWithNoneDone) {
    exec(QStringLiteral("DELETE FROM スケジュールマスタ2 WHERE 対応日='2024/04/01'"));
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
    EXPECT_ANY_THROW(StoreTables::setSelectNumber(QStringLiteral("2 UNION")));
    EXPECT_EQ(StoreTables::SelectNumber(), QString());
}
