// The posting text: templates, placeholders and the address texts.

#include <gtest/gtest.h>

#include "webui/sns/cSNSHelper.h"
#include "SnsHelperFixture.h"

using namespace SnsTest;

namespace {

// Takes every second line, as labels and values alternate. The closing line end leaves an empty
// last piece after the split, and the test on i + 1 keeps it out: one block gives three pieces and
// one label.
QStringList labelsOf(const QString& text) {
    QStringList labels;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        labels << lines[i];
    return labels;
}

} // namespace

TEST(PostingTemplate, EachPluginHasItsBlocks) {
    struct Case {
        int app;
        int count;
        // Named by position counted from 1, so they are compared with indexes 120 and 124. They
        // stay empty for Twitter, which has no picture blocks.
        QString at121, at125, last;
        bool logo;
    };
    // The 25 blocks after the common 120 are four floor plans, twenty photos and one more: the
    // logo ahead of the photos for the blog and Facebook, the video after them for Youtube.
    const Case cases[] = {
        {cSNSHelper::Twitter, 120, {}, {}, QStringLiteral("YoutubeURL"), false},
        {cSNSHelper::Blog, 145, QStringLiteral("間取1"), QStringLiteral("ロゴ"), QStringLiteral("写真20"), true},
        {cSNSHelper::Facebook, 145, QStringLiteral("間取1"), QStringLiteral("ロゴ"), QStringLiteral("写真20"), true},
        {cSNSHelper::Youtube, 145, QStringLiteral("間取1"), QStringLiteral("写真1"), QStringLiteral("動画"), false},
    };
    for (const Case& c : cases) {
        const QString text = cSNSHelper::MakeTemplate(c.app);
        const QStringList labels = labelsOf(text);
        // Has to be an ASSERT, since the fixed indexes below would reach past the end of a shorter
        // list.
        ASSERT_EQ(labels.size(), c.count) << c.app;
        EXPECT_EQ(labels.first(), QStringLiteral("物件番号"));
        EXPECT_EQ(labels[48], QStringLiteral("階/階建"));
        EXPECT_EQ(labels.last(), c.last) << c.app;
        EXPECT_EQ(labels.contains(QStringLiteral("ロゴ")), c.logo) << c.app;
        if (c.count > 120) {
            EXPECT_EQ(labels[120], c.at121);
            EXPECT_EQ(labels[124], c.at125);
        }
        EXPECT_TRUE(text.endsWith(QStringLiteral("% ]]\r\n")));
    }
    EXPECT_EQ(cSNSHelper::MakeBlock(QStringLiteral("URL")), QStringLiteral("URL\r\n[[ %URL% ]]\r\n"));
}

TEST(PostingPlaceholders, ValuesGoInLiterallyOnOneLine) {
    struct Case {
        QString value, written;
    };
    // Group references stay plain text. Both CR LF and a lone LF are removed, because a break
    // inside a value would shift the alternation of label and value lines. Outer blanks go, inner
    // ones stay, and a null string leaves an empty line.
    const Case cases[] = {
        {QStringLiteral("$1 \\1 & $& $0"), QStringLiteral("$1 \\1 & $& $0")},
        {QStringLiteral("一行目\r\n二行目\n三行目"), QStringLiteral("一行目二行目三行目")},
        {QStringLiteral("  ab  c "), QStringLiteral("ab  c")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        // The second block is there to stay unfilled, which shows that a fill touches only its own
        // label.
        QString text = cSNSHelper::MakeBlock(QStringLiteral("メモ")) + cSNSHelper::MakeBlock(QStringLiteral("URL"));
        cSNSHelper::FillPlaceholder(text, QStringLiteral("メモ"), c.value);
        EXPECT_EQ(text, QStringLiteral("メモ\r\n") + c.written + QStringLiteral("\r\nURL\r\n[[ %URL% ]]\r\n"));
    }
}

TEST(PostingPlaceholders, FormsCaseRepeatsAndClearing) {
    // Extra blanks, a tab, doubled percent signs and lower case are all accepted as the
    // placeholder of URL.
    QString text = QStringLiteral("URL\r\n[[   %%url%%\t]]\r\nA\r\n[[ %A% ]]\r\nB\r\n[[ %B% ]]\r\n");
    cSNSHelper::FillPlaceholder(text, QStringLiteral("URL"), QStringLiteral("http://x/"));
    // Changes nothing, because the first fill has used up the placeholder; the first value stays.
    cSNSHelper::FillPlaceholder(text, QStringLiteral("URL"), QStringLiteral("second"));
    EXPECT_EQ(text, QStringLiteral("URL\r\nhttp://x/\r\nA\r\n[[ %A% ]]\r\nB\r\n[[ %B% ]]\r\n"));
    // a value of placeholder form is filled by a later fill of its label
    cSNSHelper::FillPlaceholder(text, QStringLiteral("A"), QStringLiteral("[[ %B% ]]"));
    // Fills two places, B's own and the one that came in with the value of A. Filling B before A
    // would have left the second one open.
    cSNSHelper::FillPlaceholder(text, QStringLiteral("B"), QStringLiteral("b"));
    EXPECT_EQ(text, QStringLiteral("URL\r\nhttp://x/\r\nA\r\nb\r\nB\r\nb\r\n"));

    text = QStringLiteral("A\r\n[[ %A% ]]\r\nB\r\n[[ %B% ]] [[ %C% ]]\r\n");
    // Only the bracketed part goes. The blank between the two placeholders stays, and it is still
    // there after everything is cleared below.
    cSNSHelper::ClearPlaceholder(text, QStringLiteral("B"));
    EXPECT_EQ(text, QStringLiteral("A\r\n[[ %A% ]]\r\nB\r\n [[ %C% ]]\r\n"));
    cSNSHelper::ClearPlaceholders(text);
    EXPECT_EQ(text, QStringLiteral("A\r\n\r\nB\r\n \r\n"));
}

TEST(PostingPlaceholders, LabelsAreEscaped) {
    // The closing ] and } are left alone, as they are ordinary characters once their opening
    // partners are escaped.
    EXPECT_EQ(cSNSHelper::EscapePattern(QStringLiteral("a\\b$c(d)e*f+g.h[i]j?k^l{m}n|o")),
              QStringLiteral("a\\\\b\\$c\\(d\\)e\\*f\\+g\\.h\\[i]j\\?k\\^l\\{m}n\\|o"));
    // Taken as a pattern, the dot would match any character and the parentheses would form a
    // group. The second label differs only at the dot and must stay unfilled.
    QString text = cSNSHelper::MakeBlock(QStringLiteral("a.b(1)")) + cSNSHelper::MakeBlock(QStringLiteral("axb(1)"));
    cSNSHelper::FillPlaceholder(text, QStringLiteral("a.b(1)"), QStringLiteral("v"));
    EXPECT_EQ(text, QStringLiteral("a.b(1)\r\nv\r\naxb(1)\r\n[[ %axb(1)% ]]\r\n"));
}

TEST(PostingAddress, PartsAreJoinedAndKanaWidened) {
    struct Case {
        QString first, second;
        bool widen;
        QString joined;
    };
    // Hyphens where the parts meet become one, and one at the very end is dropped when the second
    // part is empty. After a digit a missing hyphen is added, so 中央３ and ﾏﾝｼｮﾝ give 中央3-マンション, but
    // 本町 and 5 are joined directly. A second part that is only a hyphen still gets the added one:
    // "12--". Full-width digits and hyphens become narrow. Kana is widened or narrowed by the
    // flag.
    const Case cases[] = {
        {QStringLiteral("銀座1-2-"), QStringLiteral("-3"), false, QStringLiteral("銀座1-2-3")},
        {QStringLiteral("本町"), QStringLiteral("5"), false, QStringLiteral("本町5")},
        {QStringLiteral("12"), QStringLiteral("-"), false, QStringLiteral("12--")},
        {QStringLiteral("銀座１－２－"), QString(), false, QStringLiteral("銀座1-2")},
        {QStringLiteral("中央３"), QStringLiteral("ﾏﾝｼｮﾝ"), true, QStringLiteral("中央3-マンション")},
        {QStringLiteral("中央"), QStringLiteral("ガーデン"), false, QStringLiteral("中央ｶﾞｰﾃﾞﾝ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cSNSHelper::JoinAddress(c.first, c.second, c.widen), c.joined) << c.first.toStdString();
    // The half-width ｶ and its separate voicing mark become the single character ガ, while the
    // half-width middle dot is kept.
    EXPECT_EQ(cSNSHelper::WidenKana(QStringLiteral("ﾏﾝｼｮﾝｶﾞ･")), QStringLiteral("マンションガ･"));
}
