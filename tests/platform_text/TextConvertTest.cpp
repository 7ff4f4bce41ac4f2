/*
 * Drives the width and kana conversions from tables of input and expected literals, with q turning
 * each literal into a QString, and then runs two conversions at once on separate threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/text/TextConvert.h"

namespace {
struct Case {
    const char16_t* in;
    const char16_t* out;
};
QString q(const char16_t* s) { return QString::fromUtf16(s); }
} // namespace

TEST(TextConvert, ToWide) {
    // Two half-width characters can become one: ｶ and ﾞ give ガ. A mark whose base has no voiced
    // form stays as a character of its own, so ｱﾞ gives ア゛.
    const Case cases[] = {
        {u"ｶﾞｷﾞ", u"ガギ"},     {u"ﾊﾟﾋﾟﾌﾟ", u"パピプ"},  {u"ｳﾞﾜﾞ", u"ヴヷ"},
        {u"ｱﾞ", u"ア゛"},       {u"ﾞﾟ", u"゛゜"},         {u"AZ az 09", u"ＡＺ　ａｚ　０９"},
        {u"ｰ｢｣､｡･", u"ー「」、。・"}, {u"\\", u"￥"},       {u"漢字あア", u"漢字あア"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextConvert::toWide(q(c.in)), q(c.out)) << q(c.in).toStdString();
}

TEST(TextConvert, ToNarrow) {
    // Narrowing can lengthen the text, as ガ becomes ｶ plus ﾞ. Characters without a half-width
    // form, such as ヵ, あ and 漢, pass through unchanged.
    const Case cases[] = {
        {u"ガギ", u"ｶﾞｷﾞ"},   {u"ＡＢ　１２", u"AB 12"}, {u"ヴ", u"ｳﾞ"},     {u"あ漢", u"あ漢"},
        {u"￥＼", u"\\\\"},   {u"ー「」", u"ｰ｢｣"},     {u"ヵ", u"ヵ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextConvert::toNarrow(q(c.in)), q(c.out)) << q(c.in).toStdString();
}

TEST(TextConvert, WideKatakanaOnlyTouchesHalfWidthKana) {
    EXPECT_EQ(TextConvert::toWideKatakana(u"ABC ｶﾞｯｺｳ 1"_qs), u"ABC ガッコウ 1"_qs);
    EXPECT_EQ(TextConvert::toWideKatakana(u"abc"_qs), u"abc"_qs);
}

TEST(TextConvert, KanaConversion) {
    const Case toKata[] = {{u"ひらがな", u"ヒラガナ"}, {u"ゔぁっゝゞ", u"ヴァッヽヾ"}, {u"ｱいA", u"ｱイA"}};
    for (const Case& c : toKata)
        EXPECT_EQ(TextConvert::toKatakana(q(c.in)), q(c.out));
    const Case toHira[] = {{u"カタカナー", u"かたかなー"}, {u"ヴァッヽヾ", u"ゔぁっゝゞ"}, {u"ｱイヵヷ", u"ｱいヵヷ"}};
    for (const Case& c : toHira)
        EXPECT_EQ(TextConvert::toHiragana(q(c.in)), q(c.out));
}

TEST(TextConvert, WorksOnSeveralThreads) {
    QString a, b;
    std::thread t1([&] { a = TextConvert::toWide(u"ｶﾞｷﾞ"_qs); });
    std::thread t2([&] { b = TextConvert::toKatakana(u"がぎ"_qs); });
    // Both joins must come before a and b are read, since the threads write them by reference.
    t1.join();
    t2.join();
    EXPECT_EQ(a, u"ガギ"_qs);
    EXPECT_EQ(b, u"ガギ"_qs);
}
