#include <gtest/gtest.h>

#include "platform/mail/MailCharset.h"
#include "platform/mail/MailHeader.h"
#include "platform/mail/MimeParams.h"
#include "platform/text/TextCodec.h"

namespace {

QString u16(const char16_t* text) { return QString::fromUtf16(text); }

} // namespace

TEST(MailHeaderDecoding, EncodedWordsReadAsJapaneseMailClientsReadThem) {
    struct Case {
        const char* raw;
        const char16_t* expected;
    };
    const Case cases[] = {
        // NEC row 13 and the JIS wave dash (read as U+FF5E).
        {"=?ISO-2022-JP?B?GyRCLSEtaiFBGyhC?=", u"①㈱～"},
        // Two words of one charset are joined as bytes; the blank between them is no text.
        {"=?ISO-2022-JP?B?GyRCJUElJyVD?= =?ISO-2022-JP?B?JS8bKEI=?=", u"チェック"},
        // ... also when a character is split between them.
        {"=?ISO-2022-JP?B?GyRCJUElJyVDJQ==?= =?ISO-2022-JP?B?LxsoQg==?=", u"チェック"},
        {"=?ISO-2022-JP?B?GyRCJUElJyVDJQ==?=\r\n\t=?ISO-2022-JP?B?LxsoQg==?=", u"チェック"},
        // The Microsoft label: NEC row 13 and the IBM rows.
        {"=?iso-2022-jp-ms?B?GyRCLWp8YhsoQg==?=", u"㈱髙"},
        {"=?csISO2022JP?B?GyRCLSEbKEI=?=", u"①"},
        // Q encoding, lower-case labels, text around the words kept.
        {"Re: =?utf-8?q?=E8=A6=8B=E7=A9=8D_A?= end", u"Re: 見積 A end"},
        {"=?shift_jis?B?gWA=?=", u"～"},
        {"=?UTF-8*ja?B?44GC?=", u"あ"},
        // Words of two charsets are converted each by its own.
        {"=?utf-8?B?44GC?= =?shift_jis?B?gqI=?=", u"あい"},
        // A fold inside the encoded text: the two pieces make one word.
        {"=?ISO-2022-JP?B?GyRCOCtA\r\n UT1xGyhC?=", u"見積書"},
        {"=?ISO-2022-JP?B?GyRCOCtAUT1x\r\n\tGyhC?= end", u"見積書 end"},
        {"=?utf-8?Q?=E8=A6=8B\r\n =E7=A9=8D?=", u"見積"},
        // ... but not pieces that are no whole Base64, nor a piece that starts a word.
        {"=?utf-8?B?44G CC?=", u"=?utf-8?B?44G CC?="},
        {"=?utf-8?B?44GC =?utf-8?B?44GC?=", u"=?utf-8?B?44GC あ"},
        // Not an encoded word: kept as written.
        {"=?bad word?=", u"=?bad word?="},
        {"100% =?", u"100% =?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailHeader::decodeText(c.raw), u16(c.expected)) << c.raw;
}

TEST(MailHeaderDecoding, RawHeaderBytesFollowTheUnlabelledRule) {
    // Shift_JIS bytes written straight into a Subject.
    EXPECT_EQ(MailHeader::decodeText(TextCodec::toCp932(u"見積書のご送付")), u16(u"見積書のご送付"));
    // EUC-JP bytes (kanji, kana and half-width katakana) read as EUC-JP, not as CP932
    // half-width katakana.
    EXPECT_EQ(MailHeader::decodeText(QByteArray::fromHex("b8abc0d1bdf1a4cea4b4c1f7c9d5")), u16(u"見積書のご送付"));
    EXPECT_EQ(MailHeader::decodeText("Re: " + QByteArray::fromHex("8ec38ebd8ec4ade2")), u16(u"Re: ﾃｽﾄ№"));
    // CP932 half-width katakana that cannot be EUC-JP stay CP932.
    EXPECT_EQ(MailHeader::decodeText(TextCodec::toCp932(u"ﾃｽﾄ")), u16(u"ﾃｽﾄ"));
    // UTF-8 when the bytes are valid UTF-8.
    EXPECT_EQ(MailHeader::decodeText(QStringLiteral("お知らせ").toUtf8()), u16(u"お知らせ"));
    // Raw ESC sequences read as ISO-2022-JP; JIS byte pairs that read "=?" are no word.
    EXPECT_EQ(MailHeader::decodeText(TextCodec::toIso2022jp(u"ご案内")), u16(u"ご案内"));
    const QByteArray jisWithMarks("\x1b$B=?=?\x1b(B x");
    EXPECT_EQ(MailHeader::decodeText(jisWithMarks), TextCodec::fromIso2022jp(jisWithMarks));
}

TEST(MailCharset, LabelsChooseTheConversion) {
    struct Case {
        QByteArray bytes;
        const char* label;
        const char16_t* expected;
    };
    const Case cases[] = {
        {QByteArray("\x81\x60"), "cp932", u"～"},
        {QByteArray("\x81\x60"), "Shift_JIS", u"～"},
        {QByteArray("\x81\x60"), "x-sjis", u"～"},
        {QByteArray("\x81\x60"), "\"shift_jis\"", u"～"},
        // Labelled iso-2022-jp, sent as 8bit UTF-8 (no ESC): read as UTF-8 ...
        {QStringLiteral("こんにちは").toUtf8(), "iso-2022-jp", u"こんにちは"},
        // ... or as CP932 when it is no UTF-8.
        {TextCodec::toCp932(u"こんにちは"), "iso-2022-jp", u"こんにちは"},
        {TextCodec::toIso2022jp(u"こんにちは"), "ISO-2022-JP", u"こんにちは"},
        {QByteArray("\xE9t\xE9"), "iso-8859-1", u"été"},
        {QByteArray("\xA4\xA2"), "euc-jp", u"あ"},
        // Unknown labels and no label: UTF-8 when valid, else CP932.
        {QStringLiteral("日本").toUtf8(), "x-unknown-charset", u"日本"},
        {TextCodec::toCp932(u"日本"), "", u"日本"},
        {TextCodec::toCp932(u"日本"), "us-ascii", u"日本"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailCharset::decode(c.bytes, c.label), u16(c.expected)) << c.label;
}

TEST(MailCharset, StrayBytesBecomeReplacementCharacters) {
    const QByteArray strayBytes[] = {
        QByteArray("a\x81"),            // a lead byte without its trail
        QByteArray("\xFF\xFE"),         // no CP932 code
        QByteArray("\x1b$B\x7F\x21\x1b(B"), // not a JIS X 0208 pair
        QByteArray("\x1b$Zx"),          // an unknown escape sequence
    };
    for (const QByteArray& bytes : strayBytes) {
        const QString text = MailCharset::decodeUnlabelled(bytes);
        EXPECT_TRUE(text.contains(QChar(0xFFFD))) << bytes.toHex().constData() << " " << text.toStdString();
    }
    EXPECT_EQ(MailCharset::decode(QByteArray("a\xC3"), "utf-8"), u16(u"a\uFFFD"));
    EXPECT_EQ(MailCharset::decode(QByteArray("\xA4\xA2\xFF"), "euc-jp"), u16(u"あ\uFFFD"));
    EXPECT_EQ(MailCharset::decode(QByteArray("\x81\x60\x81"), "shift_jis"), u16(u"～\uFFFD"));
    EXPECT_TRUE(MailHeader::decodeText("=?utf-8?B?/w==?=").contains(QChar(0xFFFD)));
}

TEST(MimeParams, ParametersInEveryFormJapaneseMailUses) {
    struct Case {
        const char* raw;
        const char* name;
        const char16_t* expected;
    };
    const Case cases[] = {
        // RFC 2231 continuations joined as bytes before the charset converts them.
        {"attachment; filename*0*=iso-2022-jp''%1B%24B8%2B%40Q; filename*1*=%3Dq%1B%28B.pdf", "filename",
         u"見積書.pdf"},
        {"attachment; filename*=UTF-8''%E8%A6%8B%E7%A9%8D.pdf", "filename", u"見積.pdf"},
        {"attachment; filename*1=\"b.txt\"; filename*0=\"a\"", "filename", u"ab.txt"},
        // The RFC 2231 form wins over the plain one.
        {"attachment; filename=\"old.txt\"; filename*=utf-8''new.txt", "filename", u"new.txt"},
        // Encoded words inside the quotes.
        {"application/pdf; name=\"=?ISO-2022-JP?B?GyRCOCtAUT1xGyhC?=.pdf\"", "name", u"見積書.pdf"},
        {"text/plain;\r\n\tcharset=\"ISO-2022-JP\"", "charset", u"ISO-2022-JP"},
        {"text/plain; CHARSET=us-ascii (comment)", "charset", u"us-ascii (comment)"},
        {"attachment; filename=\"a\\\"b.txt\"", "filename", u"a\"b.txt"},
        {"attachment; filename=plain.txt;", "filename", u"plain.txt"},
        {"attachment; broken; filename=x.txt", "filename", u"x.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MimeParams(c.raw).param(c.name), u16(c.expected)) << c.raw;

    // Raw Shift_JIS and raw ISO-2022-JP names (whose byte pairs may read '"' or ';').
    QByteArray sjis = "attachment; filename=\"" + TextCodec::toCp932(u"報告書.xls") + "\"";
    EXPECT_EQ(MimeParams(sjis).param("filename"), u16(u"報告書.xls"));
    const QByteArray jis = TextCodec::toIso2022jp(u"※時間");
    ASSERT_TRUE(jis.contains('"') && jis.contains(';'));
    QByteArray raw = "attachment; filename=\"" + jis + "\"; size=10";
    MimeParams params(raw);
    EXPECT_EQ(params.param("filename"), u16(u"※時間"));
    EXPECT_EQ(params.param("size"), QStringLiteral("10"));
    EXPECT_EQ(params.value(), QByteArray("attachment"));
}
