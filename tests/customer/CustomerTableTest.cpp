/*
 * Checks how the customer table turns move-in periods, contact statuses and data-set names into
 * stored values and back. The move-in tests are pure text conversions and run without an
 * installation, while the others use the fixture's database with the base set and set 3. Expected
 * texts are spelled out in full, so a changed column count or default shows up here.
 */
#include "CustomerFixture.h"

#include "customer/register/CustomerTable.h"
#include "platform/vb/VbError.h"

using CustomerTable::MoveInPeriod;

namespace {

QString U(const char16_t* s) { return QString::fromUtf16(s); }

using CustomerTableTest = CustomerFixture;

// The names come in the order of the table definition, so comparing two lists also compares the
// column order.
QStringList fieldNames(ldb::Database& db, const QString& table) {
    QStringList names;
    for (const ldb::FieldDef& f : db.tableDef(table).fields)
        names << f.name;
    return names;
}

} // namespace

// 上旬 is stored as day 10, 中旬 as day 20 and 下旬 as the last day of the month, which follows leap
// years: February gives 29 in 2016 and 28 in 2015. The same stored text must lead back to the same
// period.
TEST(CustomerMoveIn, PeriodsAreStoredAsADayOfTheMonthAndReadBack) {
    struct Case {
        const char* year;
        const char* month;
        const char16_t* third;
        const char* stored;
    } cases[] = {
        {"2016", "12", u"下旬", "2016/12/31"},
        {"2016", "02", u"下旬", "2016/02/29"},
        {"2015", "02", u"下旬", "2015/02/28"},
        {"9999", "12", u"下旬", "9999/12/31"},
        {"2016", "06", u"中旬", "2016/06/20"},
        {"2016", "07", u"上旬", "2016/07/10"},
    };
    for (const Case& c : cases) {
        const MoveInPeriod period{QString::fromLatin1(c.year), QString::fromLatin1(c.month), U(c.third)};
        EXPECT_EQ(CustomerTable::MoveInDate(period), QString::fromLatin1(c.stored)) << c.stored;
        EXPECT_EQ(CustomerTable::ReadMoveIn(QString::fromLatin1(c.stored)), period) << c.stored;
    }
}

TEST(CustomerMoveIn, IncompleteOrShortValuesMeanNoPeriod) {
    EXPECT_EQ(CustomerTable::MoveInDate({QStringLiteral("2016"), QStringLiteral("06"), QString()}), QString());
    EXPECT_EQ(CustomerTable::MoveInDate({QString(), QStringLiteral("06"), U(u"上旬")}), QString());
    EXPECT_EQ(CustomerTable::MoveInDate({}), QString());
    // None of these has the full ten characters of yyyy/mm/dd; "16/06/20" has eight and reads as
    // no period instead of failing.
    for (const char* stored : {"2016/06", "", "16/06/20"})
        EXPECT_EQ(CustomerTable::ReadMoveIn(QString::fromLatin1(stored)), MoveInPeriod{}) << stored;
    // June has no 31st, yet the day still counts as 下旬: the reader goes by the day number and does
    // not ask for a real date. A day that is no number raises an error.
    EXPECT_EQ(CustomerTable::ReadMoveIn(QStringLiteral("2016/06/31")).third, U(u"下旬"));
    EXPECT_THROW(CustomerTable::ReadMoveIn(QStringLiteral("2016/06/xx")), VbError);
}

TEST_F(CustomerTableTest, StatusCodeAndNames) {
    // Positions 0 and 2 become "1" while 250 and -1 fall outside the 200 positions and are
    // dropped, which leaves "101" and 197 zeros.
    const QString code = CustomerTable::StatusCode({0, 2, 250, -1});
    EXPECT_EQ(code, QStringLiteral("101") + QString(197, QLatin1Char('0')));
    EXPECT_EQ(CustomerTable::StatusCode({}), QString(200, QLatin1Char('0')));

    const std::pair<int, const char16_t*> statuses[] = {{2, u"内見済"}, {0, u"来店"}, {1, u"電話"}};
    // The number doubles as the display order. The rows go in as 2, 0, 1, so the expected order
    // cannot come from the order of insertion.
    for (const auto& [no, name] : statuses)
        exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称, 表示順番) VALUES (?, ?, ?)"), {no, U(name), no});
    EXPECT_EQ(CustomerTable::GetJokyoNames(db, code), U(u"来店、内見済"));
    // A set position without a status adds nothing; no position set gives no text.
    EXPECT_EQ(CustomerTable::GetJokyoNames(db, QStringLiteral("0001") + QString(196, QLatin1Char('0'))), QString());
    EXPECT_EQ(CustomerTable::GetJokyoNames(db, QStringLiteral("0101")), U(u"電話"));
    // A database that was never opened must still yield the names instead of an error.
    ldb::Database none;
    EXPECT_EQ(CustomerTable::GetJokyoNames(none, CustomerTable::StatusCode({1, 2})), U(u"電話、内見済"));
}

TEST_F(CustomerTableTest, EveryDataSetHasItsCustomerTablesAndTheStatusMasterIsShared) {
    const QStringList customers = fieldNames(db, QStringLiteral("顧客マスタ3"));
    EXPECT_EQ(customers.size(), 63);
    EXPECT_EQ(customers, fieldNames(db, QStringLiteral("顧客マスタ")));
    EXPECT_EQ(fieldNames(db, QStringLiteral("顧客希望管理3")).size(), 38);
    EXPECT_EQ(fieldNames(db, QStringLiteral("接客状況マスタ")),
              (QStringList{QStringLiteral("状況No"), QStringLiteral("状況名称"), QStringLiteral("表示順番")}));
    EXPECT_FALSE(db.tableExists(u"接客状況マスタ3"));

    // A customer row of another writer starts with nothing set.
    exec(QStringLiteral("INSERT INTO 顧客マスタ3 (顧客番号) VALUES (1)"));
    // A Null would print as "~", so the blank fields for 入居年月 and for the text before the status
    // code are real empty texts.
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客種別, 成約物件番号, 年齢, Email送信, 入居年月, 接客状況コード FROM 顧客マスタ3")),
              QStringList{QStringLiteral("0|0|0|False||") + QString(200, QLatin1Char('0'))});
}
