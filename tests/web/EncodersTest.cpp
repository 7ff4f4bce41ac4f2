// The escaping and encoding functions of the page parts, and the page writer.
#include <QFile>
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "WebFixture.h"
#include "platform/vb/VbError.h"
#include "platform/text/HtmlEscape.h"
#include "web/PageEncoder.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// Input and expected output of one call, as UTF-16 literals, so that a surrogate pair in the text
// stays visible as two units.
struct Case {
    const char16_t* in;
    const char16_t* out;
};

// Reads up to the terminating null, so a case cannot contain U+0000.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Text that is already escaped gets no special treatment: "&amp;" becomes "&amp;amp;" and shows on
// the page as it was typed. Escaping a value twice would therefore be visible. Both functions must
// give the same result for each case.
TEST(HtmlEscapeTest, HtmlTextAndAttrEscapeTheFiveCharactersAndEveryAmpersand) {
    const Case cases[] = {
        {u"", u""},
        {u"3LDK 駅近", u"3LDK 駅近"},
        {u"<i>\"'&", u"&lt;i&gt;&quot;&#39;&amp;"},
        {u"&amp;", u"&amp;amp;"},
        {u"&#x27;", u"&amp;#x27;"},
        {u"A&B <b>", u"A&amp;B &lt;b&gt;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlEscape::HtmlText(U(c.in)), U(c.out)) << QString(U(c.in)).toStdString();
        EXPECT_EQ(HtmlEscape::HtmlAttr(U(c.in)), U(c.out)) << QString(U(c.in)).toStdString();
    }
}

// CR LF counts as one break, but LF CR as two. The escaping must come before the breaks are put
// in, or the <br> tags would be escaped too.
TEST(HtmlEscapeTest, HtmlLinesBreaksAtEveryLineBreakForm) {
    const Case cases[] = {
        {u"A\r\nB", u"A<br>B"},
        {u"A\nB", u"A<br>B"},
        {u"A\rB", u"A<br>B"},
        {u"A\r\n\r\nB", u"A<br><br>B"},
        {u"A\n\rB", u"A<br><br>B"},
        {u"<b>&\n", u"&lt;b&gt;&amp;<br>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlEscape::HtmlLines(U(c.in)), U(c.out)) << QString(U(c.in)).toStdString();
}

TEST(HtmlEscapeTest, JsStringLeavesNoWayOutOfTheString) {
    const Case cases[] = {
        {u"abc 物件", u"abc 物件"},
        {u"a\\b", u"a\\\\b"},
        {u"'\"", u"\\x27\\x22"},
        {u"1\r\n2", u"1\\r\\n2"},
        {u"\u2028\u2029", u"\\u2028\\u2029"},
        {u"</script>", u"<\\/script>"},
        {u"a/b", u"a/b"},
        {u"\x01", u"\\u0001"},
        {u"𠮷", u"\\uD842\\uDFB7"},     // beyond CP932 and the BMP
        {u"～①㈱髙", u"～①㈱髙"},       // CP932 holds them
        {u"ｱｲ", u"ｱｲ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlEscape::JsString(U(c.in)), U(c.out)) << QString(U(c.in)).toStdString();
}

// A blank becomes %20 and not a plus sign. Characters outside ASCII pass through unchanged.
TEST(HtmlEscapeTest, UrlPartEncodesEveryAsciiSignButTheUnreserved) {
    EXPECT_EQ(HtmlEscape::UrlPart(u"AZaz09-._~"), QStringLiteral("AZaz09-._~"));
    EXPECT_EQ(HtmlEscape::UrlPart(u"a'b\"c(d);e f<g>&%"), QStringLiteral("a%27b%22c%28d%29%3Be%20f%3Cg%3E%26%25"));
    EXPECT_EQ(HtmlEscape::UrlPart(u"物件12"), QStringLiteral("物件12"));
}

// Works on the CP932 bytes, not on the characters. The second byte of ソ is 5C, the code of the
// backslash, so each byte of a double-byte character has to be encoded.
TEST(HtmlEscapeTest, UrlEncodeSjis) {
    const Case cases[] = {
        {u"", u""},
        {u"a b", u"a+b"},
        {u"Az09@*-._", u"Az09@*-._"},
        {u"/\n~", u"%2F%0A%7E"},
        {u"あ", u"%82%A0"},
        {u"ソ", u"%83%5C"},   // a trail byte in the ASCII range is encoded too
        {u"ｱ", u"%B1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Html::UrlEncodeSjis(U(c.in)), U(c.out)) << QString(U(c.in)).toStdString();
}

// Differs from UrlEncodeSjis in three ways: hex digits are lower case, blanks stay blanks, and
// half-width kana are widened first, so ｱ gives the two bytes of ア instead of %B1.
TEST(HtmlEscapeTest, EncodeMailText) {
    const Case cases[] = {
        {u"", u""},
        {u"あ", u"%82%a0"},
        {u"ｱ", u"%83%41"},            // widened first
        {u"｡", u"｡"},                 // half-width punctuation: neither widened nor encoded
        {u"100%", u"100%25"},
        {u"No 12 物件", u"No 12 %95%a8%8c%8f"},
        {u"a&b#c?d'e\"f", u"a%26b%23c%3fd%27e%22f"},
        {u"x-y.z_~", u"x-y.z_~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Html::EncodeMailText(U(c.in)), U(c.out)) << QString(U(c.in)).toStdString();
}

// A kana and its separate voice mark join into one character, ｶﾞ into ガ. The half-width full stop
// is not widened and ends the run it stands in.
TEST(HtmlEscapeTest, WideHalfKanaWidensOnlyKatakanaRuns) {
    EXPECT_EQ(Html::WideHalfKana(QStringLiteral("ｶﾞｽ込｡ﾃｽﾄ")), QStringLiteral("ガス込｡テスト"));
}

// A backslash already standing before a quote is taken up into the escape. If it were kept, the
// script would read an escaped backslash followed by plain text.
TEST(HtmlEscapeTest, EscapeJsQuote) {
    const Case cases[] = {
        {u"plain", u"plain"},
        {u"say \"hi\"", u"say \\x22hi\\x22"},
        {u"already \\\"escaped\\\"", u"already \\x22escaped\\x22"},
        {u"it's </a>", u"it\\x27s <\\/a>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Html::EscapeJsQuote(U(c.in)), U(c.out)) << QString(U(c.in)).toStdString();
}

TEST(PageEncoderTest, WritesCp932WithCrLfAndReferencesForTheRest) {
    EXPECT_EQ(PageEncoder::encode(u"～－∥①㈱Ⅰ髙"), QByteArray("\x81\x60\x81\x7c\x81\x61\x87\x40\x87\x8a\x87\x54\xfb\xfc"));
    // A surrogate pair gives one reference to the whole character, not one for each half.
    EXPECT_EQ(PageEncoder::encode(u"a𠮷b"), QByteArray("a&#x20BB7;b"));
    // A lone LF or CR grows to CR LF, and an existing CR LF is not doubled.
    EXPECT_EQ(PageEncoder::encode(u"1\n2\r3\r\n4"), QByteArray("1\r\n2\r\n3\r\n4"));
    EXPECT_EQ(PageEncoder::encode(u""), QByteArray());
}

// The converter the page bytes come from, with its reference callback: what every
// character of the basic plane and texts mixing pairs, lone surrogates and references
// must come out as.
QByteArray converterBytes(QStringView text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-31j", &status);
    ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_HEX, nullptr, nullptr, &status);
    // The longest reference, &#x10FFFF;, has ten bytes, so ten for each unit are enough, with some
    // room for the terminator.
    QByteArray out(int(text.size()) * 10 + 16, '\0');
    // ICU calls return at once when the status passed in already holds an error, so it is cleared
    // before the conversion.
    status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(text.utf16()),
                                      int32_t(text.size()), &status);
    ucnv_close(conv);
    // A failed conversion gives an empty array, which makes the comparison fail for any text that
    // is not empty.
    out.resize(U_SUCCESS(status) ? n : 0);
    return out;
}

TEST(PageEncoderTest, GivesTheConvertersBytesForEveryCharacter) {
    QString plane;
    for (char32_t u = 1; u < 0x10000; ++u)
        if ((u < 0xD800 || u > 0xDFFF) && u != u'\r' && u != u'\n')
            plane += QChar(char16_t(u));
    EXPECT_EQ(PageEncoder::encode(plane), converterBytes(plane));
    for (const char16_t* text : {u"a\xD842\xDFB7b", u"\xD842x\xDFB7", u"\xDFB7\xD842", u"\xD842", u"髙\xD842\xDFB7①\x00A0\x2603漢",
                                 u"\x00A0\x00A0x", u"&#x41;\x00A9"})
        EXPECT_EQ(PageEncoder::encode(text), converterBytes(text)) << QString::fromUtf16(text).toStdString();
}

class PageWriterTest : public WebFixture {};

// The old page must survive a writer that is destroyed unclosed and one that is discarded; only
// `close` replaces it. The inner blocks make sure that the destructor has run before the file is
// read.
TEST_F(PageWriterTest, ClosePutsThePageInPlaceAndAnUnclosedPageKeepsTheOldOne) {
    touch(QStringLiteral("Html/index.html"), "old");
    const QString path = AppFolder() + QStringLiteral("Html\\index.html");
    const auto read = [&] {
        QFile f(AppEnv::nativePath(path));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // lambda that returns one.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    {
        PageWriter page(path);
        page.writeLine(u"<p>物件</p>");
        page.write(u"𠮷");
        // destroyed without close: a stopped run
    }
    EXPECT_EQ(read(), QByteArray("old"));
    {
        PageWriter page(path);
        page.writeLine(u"<p>物件</p>");
        page.discard();
        EXPECT_FALSE(page.isOpen());
    }
    EXPECT_EQ(read(), QByteArray("old"));
    PageWriter page(path);
    page.writeLine(u"<p>物件</p>");
    page.write(u"𠮷");
    page.close();
    // writeLine adds CR LF and write adds nothing, so the file ends directly after the reference.
    EXPECT_EQ(read(), QByteArray("<p>\x95\xa8\x8c\x8f</p>\r\n&#x20BB7;"));
}

// The error comes from the constructor, before any text is written. The writer does not make the
// folder, so callers have to do that first.
TEST_F(PageWriterTest, AMissingFolderIsError76) {
    try {
        PageWriter page(AppFolder() + QStringLiteral("nofolder\\a.html"));
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

} // namespace
