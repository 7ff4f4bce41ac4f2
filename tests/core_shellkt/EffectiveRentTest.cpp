/*
 * Checks the monthly effective rent, which spreads one-off costs over the lease and rounds to
 * whole yen. Each test builds a property row in memory and hands the calculation a lookup by
 * column name, so no database is involved. Ordinary leases are spread over 48 months, fixed-term
 * leases over their own term.
 */
#include "Support.h"

#include "core/syslib/SysLib_rent.h"

#include <QHash>

namespace {

// A property row: every column the calculation reads, null unless set.
struct Row {
    QHash<QString, QVariant> values;
    // Replaces an earlier value and returns the row, so settings can be chained.
    Row& set(const char16_t* column, const QVariant& v) {
        values.insert(QString::fromUtf16(column), v);
        return *this;
    }
    double rent() const {
        // A column that was never set yields a null QVariant, like a null database field.
        return SysLib::CalcEffectiveRent([this](const QString& c) { return values.value(c); });
    }
};

Row ordinary() {
    Row r;
    r.set(u"賃料", 100000).set(u"共益費_管理費", 5000).set(u"礼金", 1).set(u"礼金単位", QStringLiteral("ヶ月"));
    r.set(u"契約タイプ", 0).set(u"更新料金", 1).set(u"更新料金単位", QStringLiteral("ヶ月")).set(u"更新期間", 2);
    return r;
}

TEST(EffectiveRent, OrdinaryLeaseRenewalCounts) {
    // 105,000 + (100,000 key money + 100,000 for one renewal) / 48 = 109,166.67, rounded up.
    EXPECT_EQ(ordinary().rent(), 109167);
    // Yearly renewal falls three times within the four years, as the end of the period does not
    // count: 105,000 + 400,000 / 48.
    EXPECT_EQ(ordinary().set(u"更新期間", 1).rent(), 113333);
    EXPECT_EQ(ordinary().set(u"更新期間", 3).rent(), 109167); // one renewal in four years
    EXPECT_EQ(ordinary().set(u"更新期間", 4).rent(), 107083);
    EXPECT_EQ(ordinary().set(u"更新期間", 2.5).rent(), 109167);
    EXPECT_EQ(ordinary().set(u"更新期間", QStringLiteral("2年")).rent(), 109167);
    // A free month takes off the rent of 100,000 but not the 5,000 service charge.
    EXPECT_EQ(ordinary().set(u"フリーレント", 1).set(u"フリーレント単位", QStringLiteral("ヶ月")).rent(), 107083);
    EXPECT_EQ(ordinary().set(u"更新料金単位", QStringLiteral("万円")).rent(), 107083);
    EXPECT_EQ(ordinary().set(u"更新料金単位", QStringLiteral("円")).set(u"更新料金", 48000).rent(), 108083);
}

TEST(EffectiveRent, FixedTermLease) {
    Row r = ordinary();
    // The term is 24 months and the renewal fee is left out: 105,000 + 100,000 / 24.
    r.set(u"契約タイプ", 1).set(u"契約更新期間", 2).set(u"契約更新期間ヶ月", 0);
    EXPECT_EQ(r.rent(), 109167);
    // A term of zero years and zero months gives 0 instead of a division by zero.
    r.set(u"契約更新期間", 0);
    EXPECT_EQ(r.rent(), 0);
    r.set(u"契約更新期間ヶ月", 6);
    EXPECT_EQ(r.rent(), 121667); // (105,000 x 6 + 100,000) / 6
}

TEST(EffectiveRent, DeductionInPercentOfTheDeposit) {
    Row base = ordinary();
    base.set(u"更新期間", 4); // no renewal: 105,000 + 100,000 / 48
    const double plain = base.rent();
    EXPECT_EQ(plain, 107083);
    Row months = base;
    months.set(u"敷引_償却", 20).set(u"敷引_償却単位", QStringLiteral("％")).set(u"敷金", 2).set(u"敷金単位", QStringLiteral("ヶ月"));
    EXPECT_EQ(months.rent(), 107917); // + 40,000 / 48
    months.set(u"敷金単位", QStringLiteral("ヵ月"));
    EXPECT_EQ(months.rent(), 107917);
    // Without a unit the deposit has no amount, so a percentage of it adds nothing.
    months.set(u"敷金単位", QString());
    EXPECT_EQ(months.rent(), plain);
    Row yen = base;
    yen.set(u"敷引_償却", 5).set(u"敷引_償却単位", QStringLiteral("万円"));
    EXPECT_EQ(yen.rent(), 108125); // + 50,000 / 48
}

TEST(EffectiveRent, NothingToCompute) {
    // Zero or null rent gives 0 even though the row still has charges and key money.
    EXPECT_EQ(ordinary().set(u"賃料", 0).rent(), 0);
    EXPECT_EQ(ordinary().set(u"賃料", QVariant()).rent(), 0);
    // A negative result is kept, not raised to 0.
    Row negative;
    negative.set(u"賃料", 1000).set(u"フリーレント", 100).set(u"フリーレント単位", QStringLiteral("ヶ月"));
    EXPECT_EQ(negative.rent(), -1083); // (48,000 - 100,000) / 48 = -1,083.33
}

} // namespace
