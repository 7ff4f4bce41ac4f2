/*
 * Checks the one-time conversion that fills empty 接客状況 texts from a code string, in which a "1" at
 * position n stands for the n-th status name. The tests fill the status master and the customer
 * tables, run FixCustomerContactStatus, and read back texts, message boxes and log records. A
 * successful run leaves the table 接客処理済 as a marker, and a later run that finds it does nothing.
 */
#include "core_fixes/FixFixture.h"

using namespace FixTest;
using mVersionFixHelper::ContactCodeToNames;
using mVersionFixHelper::FixCustomerContactStatus;

namespace {

// Pads with zeros to 200 characters, so code("0110") sets positions 2 and 3 and leaves the other
// 198 unset.
QString code(const QString& head) { return head + QString(200 - head.size(), QLatin1Char('0')); }

struct ContactStatus : FixFixture {
    void SetUp() override {
        FixFixture::SetUp();
        table(QStringLiteral("接客状況マスタ"), {{u"状況No", L}, {u"状況名称", S}});
        for (const QString& t : {QStringLiteral("顧客マスタ"), QStringLiteral("顧客マスタ1")})
            table(t, {{u"顧客番号", L}, {u"接客状況", M}, {u"接客状況コード", S}});
        table(QStringLiteral("顧客希望管理"), {{u"顧客番号", L}});
    }
    void statuses(const QStringList& names) {
        // Inserted backwards: the order is that of 状況No.
        for (int i = int(names.size()); i >= 1; --i)
            exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称) VALUES (?, ?)"), {i, names[i - 1]});
    }
    // A QVariant() is stored as null and a QString() as empty text. The rows read back keep them
    // apart as "~" and "".
    void customer(const QString& t, int no, const QVariant& text, const QVariant& c) {
        exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (顧客番号, 接客状況, 接客状況コード) VALUES (?, ?, ?)"), {no, text, c});
    }
    QStringList texts(const QString& t) {
        return rows(QStringLiteral("SELECT 顧客番号, 接客状況 FROM ") + t + QStringLiteral(" ORDER BY 顧客番号"));
    }
};

} // namespace

TEST_F(ContactStatus, FillsEmptyTextsOfEveryCustomerTableOnce) {
    statuses({"A", "B", "C"});
    customer("顧客マスタ", 1, QString(), code("0110"));
    customer("顧客マスタ", 2, QStringLiteral("  "), code("1"));
    customer("顧客マスタ", 3, QStringLiteral("来店済"), code("111"));
    customer("顧客マスタ", 4, QVariant(), code(""));
    customer("顧客マスタ", 5, QString(), QString());
    customer("顧客マスタ", 6, QString(), QVariant());
    // The blanks around the code do not count as positions: the "1" is the third character of
    // "001" and gives C.
    customer("顧客マスタ1", 1, QVariant(), QStringLiteral(" 001 "));
    FixCustomerContactStatus();
    EXPECT_TRUE(boxes.isEmpty());
    // Customer 2's two blanks count as empty and are filled, while customer 3's own text is kept
    // although its code would give three names. Customer 4's code sets nothing, so its null stays
    // null.
    EXPECT_EQ(texts("顧客マスタ"), (QStringList{"1|B、C", "2|A", "3|来店済", "4|~", "5|", "6|"}));
    EXPECT_EQ(texts("顧客マスタ1"), QStringList{"1|C"});
    const LogRecord rec{"顧客マスタ接客データ修正", "オープニング", "データベース"};
    // One record for each of the two customer tables.
    EXPECT_EQ(log, (QList<LogRecord>{rec, rec}));
    EXPECT_TRUE(hasTable(QStringLiteral("接客処理済")));

    customer("顧客マスタ", 7, QString(), code("1"));
    FixCustomerContactStatus();
    // The marker exists now, so the new customer keeps the empty text and no record is added.
    EXPECT_EQ(one(QStringLiteral("SELECT 接客状況 FROM 顧客マスタ WHERE 顧客番号=7")), "");
    EXPECT_EQ(log.size(), 2);
}

TEST_F(ContactStatus, CodeBeyondTheListRollsTheTableBackAndLeavesNoMarker) {
    statuses({"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"});
    customer("顧客マスタ", 1, QString(), code("1"));
    // Position 12 is set, but the master has only 10 names. Customer 1 could be converted to s1,
    // yet goes back to empty with the rollback.
    customer("顧客マスタ", 2, QString(), code("000000000001"));
    FixCustomerContactStatus();
    EXPECT_EQ(boxTitles(), QStringList{"顧客マスタ接客データの書換失敗"});
    // 9 is the VB error number for a subscript out of range.
    EXPECT_TRUE(boxes.first().prompt.startsWith(QStringLiteral("ErrNumber：9\r\nErrDescription：")));
    EXPECT_EQ(texts("顧客マスタ"), (QStringList{"1|", "2|"}));
    EXPECT_FALSE(hasTable(QStringLiteral("接客処理済")));
    EXPECT_TRUE(log.isEmpty());

    // Mended, the next start converts.
    exec(QStringLiteral("UPDATE 顧客マスタ SET 接客状況コード=? WHERE 顧客番号=2"), {code("01")});
    FixCustomerContactStatus();
    EXPECT_EQ(texts("顧客マスタ"), (QStringList{"1|s1", "2|s2"}));
    EXPECT_TRUE(hasTable(QStringLiteral("接客処理済")));
}

TEST_F(ContactStatus, EmptyMasterOnlyCreatesTheMarker) {
    customer("顧客マスタ", 1, QString(), code("1"));
    // Without status names there is nothing to fill in, but the marker is still made, so the
    // conversion counts as done.
    FixCustomerContactStatus();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(texts("顧客マスタ"), QStringList{"1|"});
    EXPECT_TRUE(hasTable(QStringLiteral("接客処理済")));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ContactStatus, NoCustomerTableNoMarker) {
    statuses({"A"});
    db.execute(QStringLiteral("DROP TABLE 顧客マスタ"));
    db.execute(QStringLiteral("DROP TABLE 顧客マスタ1"));
    // With both customer tables gone no marker is made, so a later run can still convert.
    FixCustomerContactStatus();
    EXPECT_FALSE(hasTable(QStringLiteral("接客処理済")));
}

TEST(ContactCodes, NamesOfTheSetPositions) {
    QStringList names;
    for (int i = 1; i <= 300; ++i)
        names << QStringLiteral("n%1").arg(i);
    // The x in "1x1" takes up a position without setting it, hence n1 and n3. In the last case
    // positions 255 and 256 are set, and only the first gives a name.
    struct Case {
        QString code;
        QString expected;
    } cases[] = {
        {"", ""},
        {"000", ""},
        {"1x1", "n1、n3"},
        {QString(199, QLatin1Char('0')) + "1", "n200"},
        {QString(254, QLatin1Char('0')) + "11", "n255"},  // nothing past position 255
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContactCodeToNames(names, c.code), c.expected) << c.code.toStdString();
    // Position 2 is set with only one name in the list.
    EXPECT_THROW(ContactCodeToNames({"A"}, "01"), VbError);
}
