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
