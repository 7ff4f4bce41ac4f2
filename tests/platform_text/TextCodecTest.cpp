#include <gtest/gtest.h>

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
