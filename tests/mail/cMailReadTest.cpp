#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "mail/cMailRead.h"
#include "platform/mail/MimeMessage.h"
#include "platform/vb/AppError.h"
#include "support/TempAppFolder.h"

namespace {

QString u16(const char16_t* text) { return QString::fromUtf16(text); }

// The dates of a message are local time; these tests run on Japan time.
class MailDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldTz = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Asia/Tokyo");
        tzset();
    }
    void TearDown() override {
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        tzset();
    }
    static QString date(const QByteArray& headers, bool sentDate = false) {
        MimeMessage message;
        message.loadBytes(headers + "\r\nbody");
        return cMailRead::GetMailDate(message, sentDate);
    }
    TempAppFolder app;

private:
    QByteArray m_oldTz;
    bool m_hadTz = false;
};

} // namespace

TEST_F(MailDateTest, DatesOfReceivedMessages) {
    struct Case {
        QByteArray headers;
        bool sentDate;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"Received: from a by b; Tue, 14 Jun 2016 10:20:30 +0900\r\n", false, u"2016/06/14 (火) 10:20:30"},
        {"Received: from a by b; Tue, 14 Jun 2016 10:20:30 -0500\r\n", false, u"2016/06/15 (水) 00:20:30"},
        // Folded, with a zone comment after it.
        {"Received: from a\r\n\tby b;\r\n\tTue, 14 Jun 2016 10:20:30 +0900 (JST)\r\n", false, u"2016/06/14 (火) 10:20:30"},
        // Two blanks before the day: the empty token moves the positions.
        {"Received: from a by b; Tue,  7 Jun 2016 01:02:03 +0000\r\n", false, u"2016/06/07 (火) 10:02:03"},
        // A zone that is no whole hour gives the tokens unchanged.
        {"Received: x; 14 Jun 2016 10:20:30 GMT\r\n", false, u"2016/06/14 10:20:30"},
        {"Received: x; Tue, 14 Jun 2016 10:20:30 GMT\r\n", false, u"2016/06/14 (火) 10:20:30"},
        {"Received: x; Tue, 14 Jun 2016 10:20:30 +0530\r\n", false, u"2016/06/14 (火) 10:20:30"},
        // Only the first Received field counts.
        {"Received: x; Wed, 15 Jun 2016 01:00:00 +0900\r\nReceived: y; Mon, 1 Jan 2001 00:00:00 +0900\r\n", false,
         u"2016/06/15 (水) 01:00:00"},
        // The Date field: without a Received field, or with the sent-date flag.
        {"Date: 2016/06/14 10:20:30\r\n", false, u"2016/06/14 10:20:30"},
        {"Date: Tue,  14 Jun 2016 10:20:30 +0900\r\n", false, u"2016/06/14 (火) 10:20:30"},
        {"Received: x; Wed, 15 Jun 2016 01:00:00 +0900\r\nDate: Tue, 14 Jun 2016 09:00:00 +0000\r\n", true,
         u"2016/06/14 (火) 18:00:00"},
        {"Subject: no date\r\n", false, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(date(c.headers, c.sentDate), u16(c.expected)) << c.headers.constData();
}

TEST_F(MailDateTest, DatesThatCannotBeSplitRaiseTheError) {
    // A Received field without ';'.
    EXPECT_THROW(date("Received: from a by b\r\n"), AppError);
    // A fallback that lacks a token.
    EXPECT_THROW(date("Date: Tue, 14 Jun\r\n"), AppError);
    try {
        date("Received: from a by b\r\n");
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST_F(MailDateTest, PiecesOfTheDate) {
    EXPECT_EQ(cMailRead::GetTimeBias(), 9);
    EXPECT_EQ(cMailRead::GetMonthNo(QStringLiteral("Jan")), QStringLiteral("01"));
    EXPECT_EQ(cMailRead::GetMonthNo(QStringLiteral("Dec")), QStringLiteral("12"));
    EXPECT_EQ(cMailRead::GetMonthNo(QStringLiteral("jan")), QString());
    EXPECT_EQ(cMailRead::GetWeekName(QStringLiteral("Sun,")), u16(u"日"));
    EXPECT_EQ(cMailRead::GetWeekName(QStringLiteral("Sat,")), u16(u"土"));
    EXPECT_EQ(cMailRead::GetWeekName(QStringLiteral("Sat")), QString());
    EXPECT_EQ(cMailRead::MakeMailDate({QStringLiteral("only")}), QStringLiteral("only"));
}

TEST(MailSender, FromTextsSplitIntoNameAndAddress) {
    TempAppFolder app;
    struct Case {
        const char16_t* from;
        const char16_t* name;
        const char16_t* address;
    };
    const Case cases[] = {
        {u"<a@example.jp>", u"a@example.jp", u"a@example.jp"},
        {u"a@example.jp", u"a@example.jp", u"a@example.jp"},
        {u"Taro Yamada <a@example.jp>", u"Taro Yamada", u"a@example.jp"},
        {u"\"Yamada, Taro\" <a@example.jp>", u"\"Yamada, Taro\"", u"a@example.jp"},
        {u"山田 太郎<yamada@example.jp>", u"山田 太郎", u"yamada@example.jp"},
        {u"O'Brien [HQ] | Sales <ob@example.jp>", u"OBrien HQ]  Sales", u"ob@example.jp"},
        {u"name <a@example.jp> (x) <b@example.jp>", u"name <a@example.jp> (x)", u"b@example.jp"},
    };
    for (const Case& c : cases) {
        QString name;
        QString address;
        cMailRead::GetReplaceEmail(QString::fromUtf16(c.from), name, address);
        EXPECT_EQ(name, u16(c.name)) << QString::fromUtf16(c.from).toStdString();
        EXPECT_EQ(address, u16(c.address)) << QString::fromUtf16(c.from).toStdString();
    }
    EXPECT_EQ(cMailRead::RemoveUnsafeChars(QStringLiteral("a|b'c[d]")), QStringLiteral("abcd]"));
}
