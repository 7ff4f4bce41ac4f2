/*
 * Checks VB-style string functions on literals: positions and lengths count characters from one,
 * while the functions ending in B count CP932 bytes.
 */
#include <gtest/gtest.h>

#include "platform/text/VbString.h"

using namespace VbString;

TEST(VbString, CharacterFunctionsCountFromOne) {
    EXPECT_EQ(Left(u"abcdef", 2), u"ab"_qs);
    EXPECT_EQ(Left(u"ab", 5), u"ab"_qs);
    EXPECT_EQ(Right(u"abcdef", 2), u"ef"_qs);
    EXPECT_EQ(Mid(u"abcdef", 2, 3), u"bcd"_qs);
    EXPECT_EQ(Mid(u"abcdef", 3), u"cdef"_qs);
    EXPECT_EQ(Mid(u"abc", 4), QString());
    EXPECT_EQ(InStr(u"abcabc", u"c"), 3);
    // The start moves the search, not the numbering: from position 4 the second c is still
    // reported as 6.
    EXPECT_EQ(InStr(4, u"abcabc", u"c"), 6);
    EXPECT_EQ(InStr(u"abc", u"x"), 0);
    EXPECT_EQ(InStr(u"abc", u""), 1);
    EXPECT_EQ(InStr(u"ABC", u"b", vbTextCompare), 2);
    EXPECT_EQ(InStr(u"ABC", u"b"), 0);
    EXPECT_EQ(InStrRev(u"a\\b\\c", u"\\"), 4);
    EXPECT_EQ(InStrRev(u"a\\b\\c", u"\\", 3), 2);
}

TEST(VbString, ByteFunctionsCountCp932Bytes) {
    EXPECT_EQ(LenB(u"aｱあ"), 4);
    EXPECT_EQ(LeftB(u"aあい", 4), u"aあ"_qs);
    EXPECT_EQ(LeftB(u"aあい", 2), u"a"_qs);
    // The text is 1+2+2 bytes. Its last three begin with the second half of あ, which is dropped,
    // leaving い.
    EXPECT_EQ(RightB(u"aあい", 3), u"い"_qs);
    EXPECT_EQ(RightB(u"aあい", 5), u"aあい"_qs);
    EXPECT_EQ(MidB(u"aあいb", 2, 4), u"あい"_qs);
    EXPECT_EQ(MidB(u"aあいb", 4), u"いb"_qs);
    // Bytes 2 to 4 hold あ and the lead byte of い, so the split い is left out.
    EXPECT_EQ(MidB(u"aあいb", 2, 3), u"あ"_qs);
}

TEST(VbString, StrConvCombinesFlags) {
    EXPECT_EQ(StrConv(u"ｶﾞｯｺｳ abc"_qs, vbWide), u"ガッコウ　ａｂｃ"_qs);
    // Kana conversion must come before narrowing, because hiragana has no half-width form.
    EXPECT_EQ(StrConv(u"がっこう"_qs, vbKatakana | vbNarrow), u"ｶﾞｯｺｳ"_qs);
    EXPECT_EQ(StrConv(u"がっこう"_qs, vbKatakana), u"ガッコウ"_qs);
    EXPECT_EQ(StrConv(u"ガッコウ"_qs, vbNarrow), u"ｶﾞｯｺｳ"_qs);
    EXPECT_EQ(StrConv(u"hello WORLD"_qs, vbProperCase), u"Hello World"_qs);
    EXPECT_EQ(StrConv(u"abc"_qs, vbUpperCase | vbWide), u"ＡＢＣ"_qs);
}

TEST(VbString, TrimKeepsTheIdeographicBlank) {
    EXPECT_EQ(Trim(u"  a b  "), u"a b"_qs);
    EXPECT_EQ(Trim(u"　a　"), u"　a　"_qs);
    EXPECT_EQ(LTrim(u"  a "), u"a "_qs);
    EXPECT_EQ(RTrim(u" a  "), u" a"_qs);
    EXPECT_EQ(Space(3), u"   "_qs);
    EXPECT_EQ(String(3, u"*x"), u"***"_qs);
}
