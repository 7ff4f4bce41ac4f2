/*
 * Compiles LIKE patterns and checks what they match, from a table of pattern, text and expected
 * answer. The main test sends one compiled pattern through match() on a QString and through
 * matchUtf8() on the same text as bytes, so both routes must give the same answer. Two smaller
 * tests cover case-sensitive matching and patterns that compile to an invalid object carrying an
 * error text.
 */
#include "platform/db/LikePattern.h"

#include <gtest/gtest.h>

using ldb::LikePattern;

namespace {
struct LikeCase {
    const char16_t* pattern;
    const char16_t* text;
    bool expected;
};
} // namespace

TEST(LikePattern, MatchesTheSystemsWildcards) {
    // A pattern must cover the whole text. "##1*" needs two digits and then a '1': "001000" fits,
    // "120" has '0' in third place and "12" ends too early.
    const LikeCase cases[] = {
        {u"*港区*", u"東京都港区六本木", true},
        {u"*港区*", u"東京都千代田区", false},
        {u"*港区*", u"港区", true},
        {u"港区*", u"東京都港区", false},
        {u"*区", u"東京都港区", true},
        {u"a*b*c", u"aXbYc", true},
        {u"a*b*c", u"aXcYb", false},
        {u"ab*ba", u"aba", false},                 // prefix and suffix may not overlap
        {u"*", u"", true},
        {u"", u"", true},
        {u"", u"a", false},
        {u"*x*", u"line1\nxline2", true},          // '*' crosses line breaks
        {u"1?", u"12", true},
        {u"1?", u"1", false},
        {u"?1", u"21", true},
        {u"##1*", u"001000", true},
        {u"##1*", u"a01000", false},
        {u"##1*", u"0010", true},
        {u"#", u"１", false},                       // ASCII digits only
        {u"*50%*", u"50%引", true},
        {u"*50%*", u"500", false},
        {u"a_c", u"abc", false},                    // '_' is literal
        {u"a_c", u"a_c", true},
        {u"[[]*", u"[abc", true},
        {u"[[]*", u"abc", false},
        {u"*[*]*", u"a*b", true},
        {u"*[*]*", u"ab", false},
        {u"[[a-zA-Z]", u"[", true},
        {u"[[a-zA-Z]", u"q", true},
        {u"[[a-zA-Z]", u"Q", true},
        {u"[[a-zA-Z]", u"1", false},
        {u"[[a-zA-Z]", u"ア", false},
        {u"[!']*", u"abc", true},
        {u"[!']*", u"'abc", false},
        {u"[a-c]x", u"Bx", true},                   // ranges fold case too
        {u"[!a-c]x", u"Bx", false},
        {u"a[]b", u"ab", true},                     // "[]" stands for nothing
        {u"abc", u"ABC", true},
        {u"ＡＢＣ*", u"ａｂｃｄ", true},
        {u"ABC", u"ＡＢＣ", false},                  // no width folding
        {u"a[*][[]b", u"a*[b", true},
        {u"a[*][[]b", u"aX[b", false},
        {u"a]b", u"a]b", true},
        {u"?", u"\U0001F600", false},               // one character is one UTF-16 unit
        {u"??", u"\U0001F600", true},
        {u"##*", u"12\U0001F600", true},           // a closing '*' takes the rest
        {u"#*#", u"1\U0001F6002", true},
        {u"#?#*", u"1\U0001F6002", false},
        {u"##1*", u"120", false},
        {u"##1*", u"12", false},
        {u"*a*a*a*a*b", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const LikeCase& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern), text = QString::fromUtf16(c.text);
        const LikePattern p = LikePattern::compile(pattern);
        // An invalid pattern matches nothing, so without this stop the rows that expect false
        // would pass for the wrong reason.
        ASSERT_TRUE(p.isValid()) << pattern.toStdString();
        EXPECT_EQ(p.match(text), c.expected) << pattern.toStdString() << " ~ " << text.toStdString();
        const QByteArray u = text.toUtf8();
        EXPECT_EQ(p.matchUtf8(u.constData(), std::size_t(u.size())), c.expected)
            << "utf8: " << pattern.toStdString() << " ~ " << text.toStdString();
    }
}

TEST(LikePattern, CaseSensitiveForTheCodesBinaryCompare) {
    EXPECT_FALSE(LikePattern::matches(u"ABC", u"abc", Qt::CaseSensitive));
    EXPECT_TRUE(LikePattern::matches(u"ABC", u"A?C", Qt::CaseSensitive));
    // The range goes by exact code here: 'B' is 0x42, outside 0x61 to 0x63, while the folding
    // match above accepts "Bx" for "[a-c]x".
    EXPECT_FALSE(LikePattern::matches(u"B", u"[a-c]", Qt::CaseSensitive));
}

TEST(LikePattern, RejectsUnbalancedAndDescendingClasses) {
    for (const char16_t* bad : {u"*[abc*", u"[", u"a[!", u"[z-a]"}) {
        const LikePattern p = LikePattern::compile(QString::fromUtf16(bad));
        EXPECT_FALSE(p.isValid()) << QString::fromUtf16(bad).toStdString();
        EXPECT_FALSE(p.errorText().isEmpty());
        // The text holds the characters of the first bad pattern, so reading its '[' as a literal
        // would be noticed.
        EXPECT_FALSE(p.match(u"[abc"));
    }
}
