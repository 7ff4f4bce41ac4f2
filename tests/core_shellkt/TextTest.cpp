/*
 * Checks the text helpers of mShellKt, and one of SysLib, with literal inputs and results. Most of
 * them take strings and return a new value, while StripForbiddenChars also edits an input control
 * in place, so its test reads the control's text and cursor afterwards. The tests share no state
 * and can run in any order. Many expected values record edge cases that callers see, such as
 * overlapping matches, positions past the end and empty lists.
 */
#include "Support.h"

#include "core/syslib/SysLib_text.h"
#include "core/shellkt/mShellKt_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

TEST(Text, ForbiddenCharacterModesRemoveExactlyTheirSets) {
    const QString all = QStringLiteral("a|'[;{}；｜｛｝［’＇]b");
    // Mode 0 removes | ' and [, mode 1 only | and '. Mode 2 removes | ; { } and the wide ； ｜ ｛ ｝
    // but keeps the quotes. Mode 3 removes | ' [ ; and the wide ； ｜ ［ ’ but keeps the braces. Mode
    // 7 gives the same result as mode 1. The wide ＇ and the closing ] survive in all five.
    const std::pair<int, const char16_t*> modes[] = {
        {0, u"a;{}；｜｛｝［’＇]b"},
        {1, u"a[;{}；｜｛｝［’＇]b"},
        {2, u"a'[［’＇]b"},
        {3, u"a{}｛｝＇]b"},
        {7, u"a[;{}；｜｛｝［’＇]b"},
    };
    for (const auto& [mode, expected] : modes)
        EXPECT_EQ(mShellKt::RemoveForbiddenChars(all, mode), U(expected)) << mode;
}

TEST(Text, StripForbiddenCharsCleansTheTextOrTheControl) {
    QLineEdit box;
    box.setText(QStringLiteral("x|y"));
    QString text = QStringLiteral("a|b;");
    mShellKt::StripForbiddenChars(&box, text, 0);
    EXPECT_EQ(text, u"ab;");
    EXPECT_EQ(box.text(), u"x|y"); // a non-empty text never touches the control

    box.setText(QStringLiteral("ab|c"));
    box.setCursorPosition(4);
    mShellKt::StripForbiddenChars(&box, 0);
    EXPECT_EQ(box.text(), u"abc");
    // The cursor stood at the end, position 4, which no longer exists in a text of three
    // characters, so it is cut back to 3.
    EXPECT_EQ(box.cursorPosition(), 3);

    box.setText(QStringLiteral("a|bc"));
    box.setCursorPosition(2);
    mShellKt::StripForbiddenChars(&box, 0);
    EXPECT_EQ(box.text(), u"abc");
    // The position is kept as a number and does not follow the text: 2 stood before b and now
    // stands after it.
    EXPECT_EQ(box.cursorPosition(), 2);

    box.setText(QStringLiteral("   "));
    mShellKt::StripForbiddenChars(&box, 0);
    EXPECT_EQ(box.text(), u"   ");

    QComboBox combo;
    // setEditText has no effect on a combo box that is not editable.
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("’条件；"));
    mShellKt::StripForbiddenChars(&combo, 3);
    EXPECT_EQ(combo.currentText(), u"条件");

    QPlainTextEdit area;
    area.setPlainText(QStringLiteral("a'b"));
    mShellKt::StripForbiddenChars(&area, 1);
    EXPECT_EQ(area.toPlainText(), u"ab");
    mShellKt::StripForbiddenChars(nullptr, 0); // no control: nothing happens
}

TEST(Text, SmallCleaners) {
    // 124 is | and 39 is ', the pair that ReplaceQuoteChars handles as well. The result 0 stands
    // for a swallowed key, and 65 passes unchanged.
    EXPECT_EQ(mShellKt::FilterKeyAscii(124), 0);
    EXPECT_EQ(mShellKt::FilterKeyAscii(39), 0);
    EXPECT_EQ(mShellKt::FilterKeyAscii(65), 65);
    EXPECT_EQ(mShellKt::ReplaceQuoteChars(QStringLiteral("a|b'c"), QStringLiteral(" ")), u"a b c");
    EXPECT_EQ(mShellKt::RemoveChars(QStringLiteral("a-b_c"), QStringLiteral("-_")), u"abc");
    EXPECT_EQ(mShellKt::DeleteSymbolChars(QStringLiteral("a b,c!")), u"abc");
    // The blank after the comma goes too, while brackets, slash and hyphen stay.
    EXPECT_EQ(mShellKt::DeleteSymbolChars(QStringLiteral(":;\\\"#$&()|`{}*<>!?', x[]/-")), u"x[]/-");
    EXPECT_EQ(mShellKt::StripSymbolsAndNewLines(QStringLiteral("[a]\r\nb　")), u"ab　");
    EXPECT_EQ(mShellKt::MakeSafeName(QStringLiteral("2-1/A"), QStringLiteral("t")), u"t21A");
    // The tab is dropped without a replacement, so only one blank stands between b and c. The
    // neighbours ] and " are replaced one by one, which leaves two blanks before e.
    EXPECT_EQ(mShellKt::ReplaceFileNameChars(QStringLiteral("a/b\t\\c[d]\"e"), 0, QStringLiteral(" ")), u"a b c d  e");
    // Mode 1 replaces the backslash but leaves slash and brackets. In the mode 5 call below the
    // slash stays as well, yet the tab is still dropped.
    EXPECT_EQ(mShellKt::ReplaceFileNameChars(QStringLiteral("a/b\\c[d]"), 1, QStringLiteral("_")), u"a/b_c[d]");
    EXPECT_EQ(mShellKt::ReplaceFileNameChars(QStringLiteral("a/\tb"), 5, QStringLiteral("_")), u"a/b");
}

// What counts as a tag is any < and > on one line with at least one character between them. So <>
// and a tag broken by a line feed stay, while "< 2 >" is removed although it is no HTML; the
// blanks on both sides of it remain.
TEST(Text, HtmlTags) {
    EXPECT_EQ(mShellKt::RemoveHtmlTags(QStringLiteral("<b>word</b> and <b>more")), u"word and more");
    EXPECT_EQ(mShellKt::RemoveHtmlTags(QStringLiteral("a <> b")), u"a <> b");
    EXPECT_EQ(mShellKt::RemoveHtmlTags(QStringLiteral("a <b\nr> c")), u"a <b\nr> c");
    EXPECT_EQ(mShellKt::RemoveHtmlTags(QStringLiteral("<a href=\"x\">link</a>")), u"link");
    EXPECT_EQ(mShellKt::RemoveHtmlTags(QStringLiteral("1 < 2 > 0")), u"1  0");
}

TEST(Text, NewLineMarkers) {
    const QString two = QStringLiteral(" line1\r\nline2\rx\ny ");
    // The pair \r\n has to be recognised before a single \r or \n, otherwise it would turn into
    // two markers. The outer blanks are trimmed, so decoding returns the text without them.
    const QString enc = mShellKt::EncodeNewLines(two);
    EXPECT_EQ(enc, u"line1|CRLF|line2|CR|x|LF|y");
    EXPECT_EQ(mShellKt::DecodeNewLines(enc), u"line1\r\nline2\rx\ny");
    EXPECT_EQ(mShellKt::RemoveNewLines(QStringLiteral(" a\r\nb "), true), u"ab");
    EXPECT_EQ(mShellKt::RemoveNewLines(QStringLiteral(" a\r\nb "), false), u" ab ");
}

TEST(Text, ByteLengths) {
    // あ counts as two bytes and the half-width ｱ as one, as in Shift_JIS; in UTF-8 both would take
    // three.
    EXPECT_EQ(mShellKt::GetByteLength(QStringLiteral("あいう")), 6);
    EXPECT_EQ(mShellKt::GetByteLength(QStringLiteral("ｱｲｳ")), 3);
    EXPECT_EQ(mShellKt::GetByteLengthText(QStringLiteral("aあ")), u"3");
    EXPECT_EQ(mShellKt::LeftByte(QStringLiteral("abあい"), 4), u"abあ");
    EXPECT_EQ(mShellKt::LeftByte(QStringLiteral("abあい"), 5), u"abあ"); // half a character is left out
    EXPECT_EQ(mShellKt::LeftByte(QStringLiteral("ｱｲｳ"), 2), u"ｱｲ");
    EXPECT_EQ(mShellKt::LeftByte(QStringLiteral("abc"), 0), u"");
}

TEST(Text, PositionsCountsAndLists) {
    // Positions start at 1, so 2 removes b. A position past the end leaves the text unchanged.
    EXPECT_EQ(mShellKt::DeleteCharAt(QStringLiteral("abc"), 2), u"ac");
    EXPECT_EQ(mShellKt::DeleteCharAt(QStringLiteral("abc"), 4), u"abc");
    // Matches may overlap: aa is found in aaaa at the first, second and third character. An empty
    // search text counts once per character.
    EXPECT_EQ(mShellKt::CountString(QStringLiteral("aaaa"), QStringLiteral("aa")), 3);
    EXPECT_EQ(mShellKt::CountString(QStringLiteral("abc"), QString()), 3);
    EXPECT_EQ(mShellKt::CountString(QString(), QStringLiteral("a")), 0);
    EXPECT_EQ(SysLib::CountMatches(QStringLiteral("aaaa"), QStringLiteral("aa")), 3);
    // Five ANDs occur, but the two inside the double parentheses are not counted. The calls below
    // show that case matters and that the AND within BRAND counts as well.
    EXPECT_EQ(mShellKt::CountAndTerms(QStringLiteral("a AND ((b AND c AND d)) AND e AND f")), 3);
    EXPECT_EQ(mShellKt::CountAndTerms(QStringLiteral("a AND b and c")), 1);
    EXPECT_EQ(mShellKt::CountAndTerms(QStringLiteral("BRAND AND ((x")), 2);

    EXPECT_EQ(mShellKt::MergeCommaList(QStringLiteral("A,B"), QStringLiteral("B,C")), QStringList({"A", "B", "C"}));
    // A is not added although no item equals it, because the text AB already contains it.
    EXPECT_EQ(mShellKt::MergeCommaList(QStringLiteral("AB"), QStringLiteral("A")), QStringList({"AB"}));
    EXPECT_EQ(mShellKt::MergeCommaList(QString(), QStringLiteral("x,y")), QStringList({"x", "y"}));
    EXPECT_TRUE(mShellKt::MergeCommaList(QString(), QString()).isEmpty());
    // With 2 as the last argument 通常 is missing from the result, with 1 it stays in front.
    EXPECT_EQ(mShellKt::MergeStatusList(QStringLiteral("通常"), QStringLiteral("商談中,成約済"), 2), QStringList({"商談中", "成約済"}));
    EXPECT_EQ(mShellKt::MergeStatusList(QStringLiteral("通常"), QStringLiteral("商談中"), 1), QStringList({"通常", "商談中"}));

    // The index starts at 0. An index past the end and an empty item both give an empty text, so
    // the result does not tell them apart.
    EXPECT_EQ(mShellKt::GetCommaItem(QStringLiteral("x,y"), 1), u"y");
    EXPECT_EQ(mShellKt::GetCommaItem(QStringLiteral("x,y"), 2), u"");
    EXPECT_EQ(mShellKt::GetCommaItem(QString(), 0), u"");
    EXPECT_EQ(mShellKt::GetCommaItem(QStringLiteral("x,,z"), 1), u"");
}

} // namespace
