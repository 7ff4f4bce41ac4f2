#include <gtest/gtest.h>

#include <QSet>

#include "core/os/mLockKey.h"
#include "platform/text/TextCodec.h"

TEST(LockKey, RoundTripsKeepLengthAndScramble) {
    const QStringList texts = {
        QStringLiteral("password123"),
        QStringLiteral("P@ss w0rd!\"#$%&'()*+,-./:;<=>?[\\]^_`{|}~"),
        QStringLiteral(" leading and trailing "),
        QStringLiteral("賃貸ＡＢＣ①㈱～－∥ｱｲｳﾞ漢字かなカナ"),
        QStringLiteral("'\"'"),
        QStringLiteral("😀a"), // outside CP932: kept as it is
    };
    for (const QString& x : texts) {
        const QString enc = mLockKey::EncodeText(x);
        EXPECT_EQ(mLockKey::DecodeText(enc), x) << qPrintable(x);
        EXPECT_EQ(enc.size(), x.size()) << qPrintable(x);
        EXPECT_NE(enc, x) << qPrintable(x);
        EXPECT_NE(mLockKey::EncodeText(enc), x) << qPrintable(x);
        bool ok = true;
        if (!x.startsWith(QChar(0xD83D))) {
            TextCodec::toCp932(enc, &ok);
            EXPECT_TRUE(ok) << "scrambled text must be storable in CP932: " << qPrintable(x);
        }
    }
    EXPECT_TRUE(mLockKey::EncodeText(QString()).isEmpty());
    EXPECT_TRUE(mLockKey::DecodeText(QString()).isEmpty());
}

TEST(LockKey, MappingIsOneToOneAndAsciiNeverScramblesToBlankOrQuote) {
    QSet<QString> seen;
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        const QString enc = mLockKey::EncodeText(QString(QChar(c)));
        EXPECT_FALSE(seen.contains(enc)) << int(c);
        seen.insert(enc);
        EXPECT_NE(enc, QStringLiteral(" "));
        EXPECT_NE(enc, QStringLiteral("\""));
        EXPECT_NE(enc, QStringLiteral("'"));
    }
    // The characters come out in reverse order.
    const QString ab = mLockKey::EncodeText(QStringLiteral("ab"));
    EXPECT_EQ(ab.at(0), mLockKey::EncodeText(QStringLiteral("b")).at(0));
    EXPECT_EQ(ab.at(1), mLockKey::EncodeText(QStringLiteral("a")).at(0));
}
