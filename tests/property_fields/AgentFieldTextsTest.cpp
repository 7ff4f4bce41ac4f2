// The text rules of the guarantee, agent, video id and standard-rent fields: the video
// id taken out of what was typed or pasted, its watch page, the agent web addresses
// the desktop may open, the typed keys and value forms of the standard-rent boxes, and
// the agent lookup statement.
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "property/register/fields/AgentFieldTexts.h"

using namespace AgentFieldTexts;

namespace {

// Feeds fixed texts to the pure functions of AgentFieldTexts and compares each result with an
// expected text, address part or SQL statement. Case pairs an input with its expected output as
// UTF-16 literals, which QString::fromUtf16 turns into QString; the video id and the value form
// tests loop over such tables. The loops use EXPECT and print the input, so one failing row is
// named and the rest still run. Each test builds its own data, so no test needs another to have
// run first.
struct Case {
    const char16_t* in;
    const char16_t* out;
};

TEST(AgentFieldTexts, VideoIdFromWhatWasTypedOrPasted) {
    const Case cases[] = {
        {u"dQw4w9WgXcQ", u"dQw4w9WgXcQ"},            // a bare id stays
        {u"dQw4w9WgXcQZ", u"dQw4w9WgXcQ"},           // 12: the first 11
        {u"AAAAAAAAAAABBBBBBBBBBB", u"BBBBBBBBBBB"}, // 22: the last 11
        {u"https://www.youtube.com/watch?feature=x&v=a-b_c1234XY&t=30s&list=PLxy", u"a-b_c1234XY"},
        {u"http://youtu.be/a-b_c1234XY", u"a-b_c1234XY"},                    // short link
        {u"https://youtu.be/a-b_c1234XY?t=1", u"a-b_c1234XY"},               // found by the last pattern
        {u"http://www.youtube.com/embed/a-b_c1234XY?rel=0", u"a-b_c1234XY"}, // embed
        {u"https://www.youtube.com/v/a-b_c1234XY&hl=ja", u"a-b_c1234XY"},    // player
        {u"http://www.youtube.com/watch?v=a-b_c1234XY", u"a-b_c1234XY"},     // plain scheme: last pattern
        {u"動画のアドレスです（未定）ああああ", u""},                        // Japanese text empties
        {u"abc12345", u""},                                                  // too short
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(videoId(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(AgentFieldTexts, WatchPageOnlyForAnExactId) {
    const QUrl page = watchPage(u"a-b_c1234XY"_qs);
    EXPECT_EQ(page.scheme(), u"https"_qs);
    EXPECT_EQ(page.host(), u"www.youtube.com"_qs);
    EXPECT_EQ(page.path(), u"/watch"_qs);
    EXPECT_EQ(QUrlQuery(page).queryItemValue(u"v"_qs), u"a-b_c1234XY"_qs);
    // Ten characters, an id with a second query parameter behind it, and an id whose first letter
    // is full-width. The last is 11 characters long, so a length check alone would let it through.
    for (const char16_t* bad : {u"", u"a-b_c1234X", u"a-b_c1234XY&x=1", u"ａ-b_c1234XY"})
        EXPECT_TRUE(watchPage(QString::fromUtf16(bad)).isEmpty()) << QString::fromUtf16(bad).toStdString();
}

TEST(AgentFieldTexts, OnlyWebAddressesMayBeOpened) {
    for (const char16_t* ok : {u"https://example.jp/", u"http://example.jp/a?b=c", u" https://example.jp "})
        EXPECT_TRUE(openableUrl(QString::fromUtf16(ok))) << QString::fromUtf16(ok).toStdString();
    for (const char16_t* bad : {u"", u"file:///etc/passwd", u"C:\\x.exe", u"javascript:alert(1)",
                                u"example.jp", u"ftp://example.jp/", u"https://"})
        EXPECT_FALSE(openableUrl(QString::fromUtf16(bad))) << QString::fromUtf16(bad).toStdString();
}

TEST(AgentFieldTexts, StandardRentKeysAndValueForms) {
    // The third argument allows a minus and the fourth a decimal point, each once per text. No
    // caret position is passed, so '-' is accepted although "15" already stands in the box.
    EXPECT_TRUE(acceptTermKey('-', u"15"_qs, true, true));
    EXPECT_FALSE(acceptTermKey('-', u"-15"_qs, true, true));
    EXPECT_FALSE(acceptTermKey('-', u"15"_qs, false, true));
    EXPECT_TRUE(acceptTermKey('.', u"15"_qs, false, true));
    EXPECT_FALSE(acceptTermKey('.', u"1.5"_qs, false, true));
    EXPECT_FALSE(acceptTermKey('.', u"1"_qs, false, false));
    // Key code 8 passes with both permissions off, while 3, 22 and 24 are refused below with both
    // on.
    EXPECT_TRUE(acceptTermKey(8, u"1"_qs, false, false));
    for (int refused : {int('a'), int(','), 22 /* Ctrl+V */, 3, 24, int(' ')})
        EXPECT_FALSE(acceptTermKey(refused, u"1"_qs, true, true)) << refused;

    // 2.567 keeps two decimals, but 999.5 becomes a whole number and then gets its comma. Negative
    // values are not grouped: -1500 stays as it is.
    const Case values[] = {
        {u"", u""},          {u"1500", u"1,500"},  {u"999.5", u"1,000"}, {u"12", u"12"},
        {u"2.567", u"2.57"}, {u"2.5", u"2.5"},     {u"-3", u"-3"},       {u"-1500", u"-1500"},
        {u"-2.5", u"-2.5"},  {u"1,500", u"1,500"}, {u"-", u""},          {u".", u""},
    };
    for (const Case& c : values)
        EXPECT_EQ(termValueFormat(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();

    // The unit decides the form: 円 groups the digits, ヶ月 keeps 1.5, and no unit takes an existing
    // comma out again.
    EXPECT_EQ(renewalFeeFormat(u"150000"_qs, u"円"_qs), u"150,000"_qs);
    EXPECT_EQ(renewalFeeFormat(u"1.5"_qs, u"ヶ月"_qs), u"1.5"_qs);
    EXPECT_EQ(renewalFeeFormat(u"150,000"_qs, QString()), u"150000"_qs);
    EXPECT_EQ(renewalFeeFormat(QString(), u"円"_qs), QString());
}

TEST(AgentFieldTexts, LookupStatementQuotesTheTextAndUsesAFixedColumn) {
    // A name is searched anywhere in the text, with its apostrophe doubled. A limit of 0 writes no
    // TOP.
    EXPECT_EQ(lookupSql(Column::Name, u"山's"_qs, 0),
              u"SELECT DISTINCT 業者名,業者Tel,業者Fax,業者Email,携帯電話,URL FROM 業者マスタ WHERE 業者名 "
              u"LIKE '*山''s*' "
              "ORDER BY 業者名,業者Tel,業者Fax,業者Email,携帯電話"_qs);
    // A Tel is searched from its beginning, and the searched column moves to the front of ORDER
    // BY.
    EXPECT_EQ(lookupSql(Column::Tel, u"03"_qs, 50),
              u"SELECT DISTINCT TOP 50 業者名,業者Tel,業者Fax,業者Email,携帯電話,URL FROM 業者マスタ WHERE "
              u"業者Tel LIKE '03*' "
              "ORDER BY 業者Tel,業者名,業者Fax,業者Email,携帯電話"_qs);
    // A typed '[' is matched as itself, the wildcards stay live.
    EXPECT_EQ(lookupSql(Column::Name, u"[*株"_qs, 0),
              u"SELECT DISTINCT 業者名,業者Tel,業者Fax,業者Email,携帯電話,URL FROM 業者マスタ WHERE 業者名 "
              u"LIKE '*[[]*株*' "
              "ORDER BY 業者名,業者Tel,業者Fax,業者Email,携帯電話"_qs);
    // Without a text there is no WHERE at all, so the statement lists every agent.
    EXPECT_EQ(lookupSql(Column::Keitai, QString(), 0),
              u"SELECT DISTINCT 業者名,業者Tel,業者Fax,業者Email,携帯電話,URL FROM 業者マスタ "
              "ORDER BY 携帯電話,業者名,業者Tel,業者Fax,業者Email"_qs);
}

} // namespace
