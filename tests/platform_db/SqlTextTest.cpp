#include <gtest/gtest.h>

#include "platform/db/SqlText.h"

using namespace ldb::sqltext;

TEST(SqlText, QuoteDoublesEveryQuote) {
    struct Case { const char16_t* in; const char16_t* out; };
    const Case cases[] = {
        {u"", u"''"},
        {u"x'y", u"'x''y'"},
        {u"'';DROP TABLE t;--", u"''''';DROP TABLE t;--'"},
        {u"o'neil ’ 全角", u"'o''neil ’ 全角'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoteText(QStringView(c.in)), QString::fromUtf16(c.out));
}

TEST(SqlText, EscapeLikeBracketsWildcardsOnce) {
    EXPECT_EQ(escapeLike(u"a*[b"), QStringLiteral("a[*][[]b"));
    EXPECT_EQ(escapeLike(u"?#%_]"), QStringLiteral("[?][#]%_]"));
    EXPECT_EQ(escapeLike(u"[[]"), QStringLiteral("[[][[]]"));
}

TEST(SqlText, DateAndBoolLiterals) {
    const QDateTime t(QDate(2016, 6, 14), QTime(9, 5, 7));
    EXPECT_EQ(dateLiteral(t), QStringLiteral("#2016/06/14 09:05:07#"));
    EXPECT_EQ(dateText(t), QStringLiteral("2016/06/14 09:05:07"));
    EXPECT_EQ(boolLiteral(true), QStringLiteral("-1"));
    EXPECT_EQ(boolLiteral(false), QStringLiteral("0"));
}
