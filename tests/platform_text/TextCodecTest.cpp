#include <gtest/gtest.h>

#include "platform/text/Cp932Writer.h"
#include "platform/text/TextCodec.h"

TEST(TextCodec, Cp932RoundTripsWindowsCharacters) {
    const QString text = QStringLiteral("～－∥￢①㈱Ⅰ髙ｱｶﾞあ");
    bool ok = false;
    const QByteArray bytes = TextCodec::toCp932(text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextCodec::toCp932(QStringLiteral("～")), QByteArray("\x81\x60"));
    EXPECT_EQ(TextCodec::toCp932(QStringLiteral("あ")), QByteArray("\x82\xA0"));
    EXPECT_EQ(TextCodec::fromCp932(bytes, &ok), text);
    EXPECT_TRUE(ok);
}

TEST(TextCodec, Cp932LengthCountsHalfWidthAsOne) {
    EXPECT_EQ(TextCodec::cp932Length(QStringLiteral("aｱあ漢")), 1 + 1 + 2 + 2);
    EXPECT_EQ(TextCodec::cp932Length(QStringLiteral("aｱあ漢")), TextCodec::toCp932(QStringLiteral("aｱあ漢")).size());
}

TEST(TextCodec, UnmappableCharacterIsReported) {
    bool ok = true;
    TextCodec::toCp932(QStringLiteral("a😀b"), &ok);
    EXPECT_FALSE(ok);
}

TEST(TextCodec, Cp932LeftNeverSplitsACharacter) {
    struct Case {
        const char16_t* text;
        int bytes;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"あいう", 3, u"あ"}, {u"あいう", 4, u"あい"}, {u"aあb", 2, u"a"}, {u"aあb", 3, u"aあ"},
        {u"ｱｲｳ", 2, u"ｱｲ"},    {u"abc", 0, u""},       {u"abc", 10, u"abc"}, {u"", 5, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextCodec::cp932Left(QString::fromUtf16(c.text), c.bytes), QString::fromUtf16(c.expected))
            << c.bytes;
    const QByteArray bytes = TextCodec::toCp932(QStringLiteral("aあい"));
    EXPECT_EQ(TextCodec::cp932CutLength(bytes, 4), 3);
    EXPECT_EQ(TextCodec::cp932CutLength(bytes, 5), 5);
    EXPECT_EQ(TextCodec::cp932CutLength(bytes, 1), 1);
}

TEST(TextCodec, Iso2022jpRoundTripsMailCharacters) {
    const QString text = QStringLiteral("ABC ～－∥①㈱Ⅰ あア漢字\r\nxyz");
    bool ok = false;
    QString unholdable;
    const QByteArray bytes = TextCodec::toIso2022jp(text, &ok, &unholdable);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(unholdable.isEmpty());
    for (char b : bytes)
        EXPECT_LT(static_cast<unsigned char>(b), 0x80) << "ISO-2022-JP is 7-bit";
    EXPECT_TRUE(bytes.startsWith("ABC \x1b$B"));
    EXPECT_TRUE(bytes.contains("\x1b(B\r\nxyz"));
    EXPECT_EQ(TextCodec::fromIso2022jp(bytes, &ok), text);
    EXPECT_TRUE(ok);
    // あ is JIS 0x2422; ～ is the JIS wave dash 0x2141.
    EXPECT_EQ(TextCodec::toIso2022jp(u"あ～"), QByteArray("\x1b$B\x24\x22\x21\x41\x1b(B"));
}

TEST(TextCodec, Iso2022jpReportsCharactersItCannotHold) {
    bool ok = true;
    QString unholdable;
    const QByteArray bytes = TextCodec::toIso2022jp(u"高髙ｱ😀ｱ", &ok, &unholdable);
    EXPECT_FALSE(ok);
    EXPECT_EQ(unholdable, QStringLiteral("髙ｱ😀"));
    EXPECT_EQ(TextCodec::fromIso2022jp(bytes), QStringLiteral("高????"));
    EXPECT_EQ(TextCodec::iso2022jpUnholdable(u"あいう"), QString());
}

TEST(TextCodec, Iso2022jpReadsWhatMailClientsSend) {
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"\x1b$B\x24\x22\x1b(J~", QStringLiteral("あ~")},                 // JIS-Roman
        {"\x1b$@\x24\x22\x1b(B", QStringLiteral("あ")},                    // old JIS C 6226
        {"\x1b(I\x31\x36\x5e\x1b(B", QStringLiteral("ｱｶﾞ")},               // JIS X 0201 katakana
        {"\x1b$B\x7c\x62\x1b(B", QStringLiteral("髙")},                    // IBM row as CP932 reads it
        {"a\x0e\x31\x0f" "b", QStringLiteral("aｱb")},                      // SO/SI katakana
        {"\x82\xa0", QStringLiteral("あ")},                                // raw Shift_JIS inside
        {"\x1b$(D\x30\x21\x1b(B", QString(QChar(0x4E02))},                 // JIS X 0212
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(TextCodec::fromIso2022jp(c.bytes, &ok), c.expected) << c.bytes.toHex().constData();
        EXPECT_TRUE(ok) << c.bytes.toHex().constData();
    }
    bool ok = true;
    EXPECT_EQ(TextCodec::fromIso2022jp("\x1b$B\x24", &ok), QString(QChar(0xFFFD)));
    EXPECT_FALSE(ok);
}

TEST(TextCodec, Iso2022jpMailFormWritesWhatWindowsWrites) {
    struct Case {
        const char16_t* text;
        QByteArray expected;
    };
    const Case cases[] = {
        {u"①", QByteArray("\x1b$B-!\x1b(B")},
        // Half-width katakana widened, voiced marks joined.
        {u"ｶﾞｲﾄﾞ", QByteArray("\x1b$B%,%$%I\x1b(B")},
        {u"｢ｱ｣", TextCodec::toIso2022jp(u"「ア」")},
        // IBM extensions as their NEC-selected twins (row 92 for 髙, row 92 for ⅰ).
        {u"髙", QByteArray("\x1b$B|b\x1b(B")},
        {u"ⅰ", QByteArray("\x1b$B|q\x1b(B")},
        {u"￤", QByteArray("\x1b$B||\x1b(B")},
        // The characters whose JIS and Microsoft forms differ.
        {u"〜～", QByteArray("\x1b$B!A!A\x1b(B")},
        {u"‖−—", QByteArray("\x1b$B!B!]!=\x1b(B")},
        {u"¢£¬", QByteArray("\x1b$B!q!r\"L\x1b(B")},
        // Line breaks return to ASCII.
        {u"あ\r\nい", QByteArray("\x1b$B$\"\x1b(B\r\n\x1b$B$$\x1b(B")},
        {u"abc", QByteArray("abc")},
    };
    for (const Case& c : cases) {
        QString replaced;
        EXPECT_EQ(TextCodec::toIso2022jpMail(QString::fromUtf16(c.text), &replaced), c.expected)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_TRUE(replaced.isEmpty());
    }
    // What it writes reads back (half-width kana as their full-width forms).
    const QString text = QStringLiteral("①㈱～ ｶﾞｲﾄﾞ 髙 ⅰⅱ 〒");
    EXPECT_EQ(TextCodec::fromIso2022jp(TextCodec::toIso2022jpMail(text)), QStringLiteral("①㈱～ ガイド 髙 ⅰⅱ 〒"));
    // The plain form keeps reporting what plain ISO-2022-JP cannot hold.
    EXPECT_EQ(TextCodec::iso2022jpUnholdable(u"ｶ髙"), QStringLiteral("ｶ髙"));
}

TEST(TextCodec, Iso2022jpMailFormReplacesCharactersOutsideCp932) {
    QString replaced;
    const QByteArray bytes = TextCodec::toIso2022jpMail(u"a😀b한😀\x1b", &replaced);
    EXPECT_EQ(bytes, QByteArray("a?b??", 5) + "?");
    EXPECT_EQ(replaced, QString::fromUtf16(u"😀한\x1b"));
}

TEST(TextCodec, Cp932BytesThatDoNotDecodeBecomeReplacementCharacters) {
    struct Case {
        QByteArray bytes;
        const char16_t* expected;
    };
    const Case cases[] = {
        {QByteArray("a\x81"), u"a\uFFFD"},          // a lead byte at the end
        {QByteArray("\xFF" "b"), u"\uFFFDb"},       // no CP932 byte at all
        {QByteArray("\x81\x20x"), u"\uFFFD x"},     // a lead byte before a blank
        {QByteArray("a\tb\x81\x60"), u"a\tb～"},         // good bytes stay as they are
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(TextCodec::fromCp932(c.bytes, &ok), QString::fromUtf16(c.expected)) << c.bytes.toHex().constData();
        EXPECT_EQ(ok, !QString::fromUtf16(c.expected).contains(QChar(0xFFFD)));
    }
}

// The table writer gives the codec's bytes: every BMP character alone (from UTF-16 and
// from UTF-8), and texts where the two could part: half-width kana, the NEC and IBM rows,
// characters CP932 lacks, surrogates, ill-formed UTF-8, quotes and line breaks.
TEST(TextCodec, TableWriterGivesTheCodecsBytes) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const char16_t unit = char16_t(c);
        const QStringView text(&unit, 1);
        bool ok = true;
        const QByteArray expected = TextCodec::toCp932(text, &ok);
        QByteArray fromUtf16 = "x", fromUtf8 = "x";
        EXPECT_EQ(TextCodec::appendCp932(fromUtf16, text), ok) << unsigned(c);
        EXPECT_EQ(TextCodec::appendCp932FromUtf8(fromUtf8, text.toUtf8()), ok) << unsigned(c);
        ASSERT_EQ(fromUtf16, "x" + expected) << unsigned(c);
        ASSERT_EQ(fromUtf8, "x" + expected) << unsigned(c);
        // the form that tells of control codes written says it exactly
        const QByteArray utf8 = text.toUtf8();
        char room[8];
        bool mapped = true, controls = false;
        if (const char* end = TextCodec::writeCp932FromUtf8(room, utf8, mapped, controls)) {
            ASSERT_EQ(QByteArray(room, end - room), expected) << unsigned(c);
            ASSERT_EQ(controls, expected.size() == 1 && quint8(expected[0]) < 0x20) << unsigned(c);
        }
    }
    const QString texts[] = {
        QString(),
        QStringLiteral("ｱｶﾞﾊﾟｰﾄ｡｢｣､･ﾞﾟ"),
        QStringLiteral("①⑳ⅠⅩ㈱№㍻∮∟⊿"),           // NEC row 13
        QStringLiteral("纊褜鍈銈蓜髙﨑ⅰ￤＇＂"),        // NEC-selected IBM and IBM rows
        QStringLiteral("～－∥￢—―〜‖−¥¢£¬é€"),
        QStringLiteral("a😀b😀"),                      // beyond the BMP
        QString::fromUtf16(u"\xD83Dx\xDE00y\xFFFD\xFEFF\xD83D", 7),  // lone surrogates
        QStringLiteral("\"quoted\" \"\"twice\"\","),
        QStringLiteral("line\r\nbreak\rCR\nLF\r\r\n\t "),
        QString::fromUtf16(u"\x0000\x7f\x80\x9f\xa0\xff", 6),
        QStringLiteral("東京都港区芝公園４丁目２－８　ﾏﾝｼｮﾝ１０１号室"),
    };
    for (const QString& t : texts) {
        bool ok = true;
        const QByteArray expected = TextCodec::toCp932(t, &ok);
        QByteArray out = "pre";
        EXPECT_EQ(TextCodec::appendCp932(out, t), ok) << qPrintable(t);
        EXPECT_EQ(out, "pre" + expected) << qPrintable(t);
        out = "pre";
        EXPECT_EQ(TextCodec::appendCp932FromUtf8(out, t.toUtf8()), ok) << qPrintable(t);
        EXPECT_EQ(out, "pre" + TextCodec::toCp932(QString::fromUtf8(t.toUtf8()))) << qPrintable(t);
    }
    // UTF-8 that is not well formed reads as QString::fromUtf8 reads it
    const QByteArray utf8s[] = {
        QByteArray("\xc0\x80" "a"),            // overlong
        QByteArray("\xe0\x80\x80"),          // overlong
        QByteArray("\xed\xa0\x80z"),          // an encoded surrogate
        QByteArray("\xe3\x81"),              // cut short
        QByteArray("\xe3\x81\x82\xe3"),      // cut short after あ
        QByteArray("\x80\xbf\xfe\xff"),      // stray bytes
        QByteArray("\xf0\x9f\x98\x80\xf4\x90\x80\x80"),  // beyond the BMP, beyond U+10FFFF
        QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "A"),          // byte order marks
    };
    for (const QByteArray& u : utf8s) {
        bool ok = true;
        const QByteArray expected = TextCodec::toCp932(QString::fromUtf8(u), &ok);
        QByteArray out = "pre";
        EXPECT_EQ(TextCodec::appendCp932FromUtf8(out, u), ok) << u.toHex().constData();
        EXPECT_EQ(out, "pre" + expected) << u.toHex().constData();
    }
}
