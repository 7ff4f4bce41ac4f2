/*
 * Checks the limits of the VB-style numeric conversions and the text form of a Single. Failures
 * are compared by VB error number, which errorOf takes from the thrown VbError: 6 for overflow and
 * 13 for a type mismatch.
 */
#include <gtest/gtest.h>

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

#include <cmath>
#include <limits>

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    // Zero means that nothing was thrown, so a conversion that wrongly succeeds fails the
    // comparison.
    return 0;
}

TEST(VbConvert, NonFiniteAndOutOfRangeOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The range applies after rounding to even: 32767.5 becomes 32768 and overflows, while
    // -32768.5 further down becomes -32768 and still fits.
    for (double v : {nan, inf, -inf, 32767.5, -32768.6}) {
        EXPECT_EQ(errorOf([&] { VbConvert::CInt(v); }), 6) << v;
        EXPECT_EQ(errorOf([&] { VbConvert::CInt(QVariant(v)); }), 6) << v;
    }
    for (double v : {nan, inf, -inf, 2147483647.5, 1e300})
        EXPECT_EQ(errorOf([&] { VbConvert::CLng(v); }), 6) << v;
    for (double v : {nan, inf, -inf, 1e39, -1e300})
        EXPECT_EQ(errorOf([&] { VbConvert::CSng(v); }), 6) << v;
    EXPECT_EQ(VbConvert::CInt(32767.4), 32767);
    EXPECT_EQ(VbConvert::CInt(-32768.5), -32768);
    EXPECT_EQ(VbConvert::CLng(-2147483648.0), std::numeric_limits<int>::min());
    EXPECT_EQ(errorOf([] { VbConvert::CSng(QVariant(QStringLiteral("abc"))); }), 13);
    EXPECT_EQ(errorOf([] { VbConvert::CSng(3.5e38); }), 6);
    // The largest float is about 3.4028e38, so 3.4e38 fits and 3.5e38 overflows.
    EXPECT_EQ(VbConvert::CSng(3.4e38), 3.4e38f);
    EXPECT_EQ(VbConvert::CSng(QVariant(QStringLiteral("0.1"))), 0.1f);
}

TEST(VbFormat, SingleTextHasSevenDigitsAndNoExponent) {
    // Seven significant digits are kept, so 1234567.8 gives 1234568. Unlike Str, even 1.5e20 is
    // written out in full.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {85000.0f / 7.5625f, "11239.67"}, {0.0f, "0"},         {-2.5f, "-2.5"},
        {85000.0f, "85000"},              {1234567.8f, "1234568"}, {1.5e20f, "150000000000000000000"},
        {1e-10f, "0.0000000001"},         {0.1f, "0.1"},        {123.456789f, "123.4568"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VbFormat::StrSingle(c.value).toStdString(), c.text) << c.text;
}

} // namespace
