// Addresses: the address test, the bare address, the customer's recipient lists,
// address-book entries resolved over the data sets, the look-ups by address, the
// announced host name and widened kana.
#include "mail/SendFixture.h"

#include "mail/CustMailInfo.h"
#include "mail/mMail_address.h"

namespace {

// Runs the address functions of mMail on fixed inputs, in two groups. The plain TEST cases need no
// database: they pass a text or a hand-filled CustMailInfo and compare the returned value. The
// TEST_F cases first write customers and agents through the fixture and then look them up, so the
// rows must be in place before the first call. The class adds nothing to SendFixture and only
// gives these cases a suite of their own.
class mMailAddressTest : public SendFixture {};

} // namespace

TEST(mMailAddressText, IsMailAddress) {
    // The true cases show that text before or after an address does not matter, on the same line
    // or on another. The domain needs a dot, so taro@localhost fails, and a local part in kanji is
    // refused.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"taro@example.jp", true},
        {"taro.example.jp", false},
        {"taro@localhost", false},
        {"山田@example.jp", false},
        {"taro@example.jp and more", true},
        {"first line\ntaro@example.jp", true},
        {"a@b@example.jp", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mMail::IsMailAddress(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(mMailAddressText, GetPureAddress) {
    EXPECT_EQ(mMail::GetPureAddress(QStringLiteral("山田 太郎 <taro@example.jp>")), QStringLiteral("taro@example.jp"));
    EXPECT_EQ(mMail::GetPureAddress(QStringLiteral("  taro@example.jp  ")), QStringLiteral("taro@example.jp"));
    // The brackets stand in the wrong order, so there is no <...> pair to cut out and the whole
    // text comes back, only trimmed.
    EXPECT_EQ(mMail::GetPureAddress(QStringLiteral(" a > b < c ")), QStringLiteral("a > b < c"));
    EXPECT_EQ(mMail::GetPureAddress(QString()), QString());
}

TEST(mMailAddressText, RecipientListsTakeUsableAddressesInColumnOrder) {
    CustMailInfo c;
    c.Email = QStringLiteral("a@x.jp");
    c.Email2 = QStringLiteral("b@x.jp");
    c.Email3 = QStringLiteral("c@x.jp");
    // All three addresses are filled in but only the third is flagged, so the first two must stay
    // out of the list.
    c.EmailSend3 = 1;
    EXPECT_EQ(mMail::MakePcAddressList(c), QStringLiteral("c@x.jp"));
    c.EmailSend = c.EmailSend2 = 1;
    EXPECT_EQ(mMail::MakePcAddressList(c), QStringLiteral("a@x.jp; b@x.jp; c@x.jp"));
    c.MobileEmail2 = QStringLiteral("m@x.jp");
    c.MobileSend2 = 1;
    c.MobileSend = 1; // flag without an address
    EXPECT_EQ(mMail::MakePhoneAddressList(c), QStringLiteral("m@x.jp"));
    EXPECT_EQ(mMail::MakeSingleAddressList(QString()), QString());
}

TEST(mMailAddressText, LocalHostNameAndWideKana) {
    EXPECT_EQ(mMail::GetLocalHostName(QStringLiteral("Office01")), QStringLiteral("office01"));
    // A name with a blank, a dot or kanji is replaced whole by LocalHost, not repaired. A null
    // name stays empty and gets no substitute.
    EXPECT_EQ(mMail::GetLocalHostName(QStringLiteral("office 01")), QStringLiteral("LocalHost"));
    EXPECT_EQ(mMail::GetLocalHostName(QStringLiteral("j.doe")), QStringLiteral("LocalHost"));
    EXPECT_EQ(mMail::GetLocalHostName(QStringLiteral("山田")), QStringLiteral("LocalHost"));
    EXPECT_EQ(mMail::GetLocalHostName(QString()), QString());
    // ｶ and its voicing mark are two half-width characters that must merge into the single ガ,
    // while the ASCII letters and blanks stay as they are.
    EXPECT_EQ(mMail::ToWideKana(QStringLiteral("ｶﾞｲﾄﾞ ABC ﾊﾟｰｸ｡")), QStringLiteral("ガイド ABC パーク。"));
}

TEST_F(mMailAddressTest, ResolveAddressEntry) {
    customer(QString(), 12, QStringLiteral("山田"), QStringLiteral("携帯Email2"), QStringLiteral(" m2@x.jp\r\n"));
    customer(QString(), 13, QStringLiteral("佐藤"), QStringLiteral("Email"), QStringLiteral("sato@x.jp"));
    customer(QStringLiteral("2"), 40, QStringLiteral("鈴木"), QStringLiteral("Email3"), QStringLiteral("s3@x.jp"));
    agent(13, QStringLiteral("佐藤不動産"), QStringLiteral("agent13@x.jp"), QString());
    agent(5, QStringLiteral("田中"), QStringLiteral("office5@x.jp"), QStringLiteral("home5@x.jp"));
    // The text in brackets picks the address column, and No012 still finds customer 12. The kind
    // comes back as 0 for a customer, 1 for an agent's office address and 2 for the home address,
    // but also as 1 when nothing is found.
    const struct {
        const char* entry;
        bool addressOnly;
        const char* expected;
        const char* kind;
    } cases[] = {
        {"No12-山田様(携帯２つ目)", false, "山田様<m2@x.jp>", "0"},
        {"No012-山田様(携帯２つ目)", true, "m2@x.jp", "0"},
        {"No13-佐藤様", false, "佐藤様<sato@x.jp>", "0"},      // the customer before the agent
        {"No40-鈴木様(３つ目)", false, "鈴木様<s3@x.jp>", "0"}, // found in set 2 only
        {"No5-田中様", true, "office5@x.jp", "1"},
        {"No5-田中様(自宅)", false, "田中様(自宅)様<home5@x.jp>", "2"},
        {"No99-誰か様(携帯)", false, "No99-誰か様", "1"},       // nothing found: the cut entry
        {"plain@x.jp", false, "plain@x.jp", "keep"},
    };
    for (const auto& c : cases) {
        // Starts with a value the function does not produce in these cases, so the plain address
        // can show that kind was left untouched.
        QString kind = QStringLiteral("keep");
        EXPECT_EQ(mMail::ResolveAddressEntry(db, QString::fromUtf8(c.entry), c.addressOnly, kind),
                  QString::fromUtf8(c.expected))
            << c.entry;
        EXPECT_EQ(kind, QString::fromUtf8(c.kind)) << c.entry;
    }
}

TEST_F(mMailAddressTest, NamesWithQuotesTravelAsValues) {
    customer(QString(), 3, QStringLiteral("O'Brien"), QStringLiteral("Email"), QStringLiteral("ob@x.jp"));
    QString kind;
    EXPECT_EQ(mMail::ResolveAddressEntry(db, QStringLiteral("No3-O'Brien様"), true, kind), QStringLiteral("ob@x.jp"));
    // Taken as a value, this text equals no stored address and gives -1; read as part of the SQL,
    // its condition would hold for every row.
    EXPECT_EQ(mMail::GetCustNoByAddress(db, QStringLiteral("x' OR '1'='1")), -1);
}

TEST_F(mMailAddressTest, LookUpsByAddress) {
    customer(QString(), 21, QStringLiteral("客"), QStringLiteral("携帯Email3"), QStringLiteral("m3@x.jp"));
    agent(8, QStringLiteral("業者"), QStringLiteral("shared@x.jp"), QStringLiteral("home8@x.jp"));
    EXPECT_EQ(mMail::GetCustNoByAddress(db, QStringLiteral("m3@x.jp")), 21);
    EXPECT_EQ(mMail::GetCustNoByAddress(db, QString()), -1);
    EXPECT_EQ(mMail::GetAgentNoByAddress(db, QStringLiteral("home8@x.jp"), QStringLiteral("業者様(自宅)")), 8);
    EXPECT_EQ(mMail::GetAgentNoByAddress(db, QStringLiteral("home8@x.jp"), QStringLiteral("home8@x.jp")), -1);
    EXPECT_EQ(mMail::GetAgentNoByAddress(db, QStringLiteral("shared@x.jp"), QStringLiteral("業者様(自宅)")), -1);
    EXPECT_EQ(mMail::GetAgentNoByAddress(db, QStringLiteral("home8@x.jp"), QString()), 8);
    EXPECT_TRUE(mMail::IsRegisteredAddress(QStringLiteral("m3@x.jp")));
    EXPECT_TRUE(mMail::IsRegisteredAddress(QStringLiteral("home8@x.jp")));
    EXPECT_FALSE(mMail::IsRegisteredAddress(QStringLiteral("nobody@x.jp")));
}
