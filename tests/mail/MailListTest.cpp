// Helpers of the mail lists: date groups, word conditions, size texts and counts.
#include "mail/MailStoreFixture.h"
#include "mail/mMail_list.h"
#include "platform/vb/VbError.h"

// Checks the text helpers behind the mail lists and the counts shown with them. The date,
// condition and size tests are tables of input and expected text and touch no database. The count
// tests insert rows through the fixture's mail connection, then call the helpers, which find the
// rows themselves. Date grouping remembers its last caption between calls, so the order of those
// calls matters.
TEST(MailListText, DateGroups) {
    const struct Case {
        // Runs from 1 for Sunday to 7 for Saturday. It moves the week limits: for weekday w, 先週
        // ends at w+7 days, ２週間前 at w+14 and ３週間前 at w+21, so Wednesday (4) gives 11, 18 and 25.
        int weekday;
        // Days back from today; a negative count, a date ahead of today, falls into the last
        // group.
        int days;
        const char* caption;
    } cases[] = {
        // Saturday
        {7, 0, "今日"}, {7, 1, "昨日"}, {7, 2, "一昨日"}, {7, 3, "今週"}, {7, 6, "今週"}, {7, 7, "先週"},
        {7, 14, "先週"}, {7, 15, "２週間前"}, {7, 21, "２週間前"}, {7, 22, "３週間前"}, {7, 28, "３週間前"},
        {7, 29, "それ以前"}, {7, -1, "それ以前"},
        // Wednesday
        {4, 3, "今週"}, {4, 4, "先週"}, {4, 11, "先週"}, {4, 12, "２週間前"}, {4, 18, "２週間前"},
        {4, 19, "３週間前"}, {4, 25, "３週間前"}, {4, 26, "それ以前"},
        // Tuesday: no day count gives this week
        {3, 3, "先週"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weekday << "/" << c.days);
        // Passing true makes each case start a new list; with false, {7, 6} would give an empty
        // text because {7, 3} had already given 今週.
        EXPECT_EQ(mMail::GetDateGroupName(c.weekday, c.days, true), QString::fromUtf8(c.caption));
    }
}

TEST(MailListText, DateGroupRepeatsGiveNoCaption) {
    EXPECT_EQ(mMail::GetDateGroupName(4, 5, true), QStringLiteral("先週"));
    // Day 6 is in the same group as day 5 of the call before, so no heading is due; day 12 below
    // opens the next group.
    EXPECT_EQ(mMail::GetDateGroupName(4, 6, false), QString());
    EXPECT_EQ(mMail::GetDateGroupName(4, 12, false), QStringLiteral("２週間前"));
    // A new list starts again even with the caption the last one ended on.
    EXPECT_EQ(mMail::GetDateGroupName(4, 12, true), QStringLiteral("２週間前"));
}

// Words split at half-width and full-width blanks, and empty pieces are dropped; with no word left
// the condition is empty, without brackets. An apostrophe is doubled and [ becomes [[] to match
// literally, while ? stays a wildcard. An OR typed among the words is searched for like the
// others.
TEST(MailListText, LikeConditions) {
    const struct Case {
        const char16_t* words;
        const char* way;
        const char16_t* condition;
    } cases[] = {
        {u"駅前", "OR", u"(件名 Like '*駅前*')"},
        {u"駅前　賃貸", "AND", u"(件名 Like '*駅前*' AND 件名 Like '*賃貸*')"},
        {u"a b", "OR", u"(件名 Like '*a*' OR 件名 Like '*b*')"},
        {u"a  b", "OR", u"(件名 Like '*a*' OR 件名 Like '*b*')"},
        {u"見積 ", "OR", u"(件名 Like '*見積*')"},
        {u"　見積　 賃貸 ", "OR", u"(件名 Like '*見積*' OR 件名 Like '*賃貸*')"},
        {u" 　 ", "OR", u""},
        {u"[至急] 見?", "OR", u"(件名 Like '*[[]至急]*' OR 件名 Like '*見?*')"},
        {u"O'Neil", "OR", u"(件名 Like '*O''Neil*')"},
        {u"x' OR 1=1 --", "AND", u"(件名 Like '*x''*' AND 件名 Like '*OR*' AND 件名 Like '*1=1*' AND 件名 Like '*--*')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mMail::MakeLikeCondition(QStringLiteral("件名"), QString::fromUtf16(c.words), QString::fromLatin1(c.way)),
                  QString::fromUtf16(c.condition));
}

// Units step by 1000, not 1024, and the unit is chosen before rounding: 999999 stays in KB and
// rounds up to 1000.0, while 1000000 becomes 1.0 MB.
TEST(MailListText, Sizes) {
    const struct Case {
        qint32 bytes;
        const char* text;
    } cases[] = {
        {0, "0.0 KB"}, {1, "0.0 KB"}, {44, "0.0 KB"}, {49, "0.0 KB"}, {50, "0.1 KB"}, {1536, "1.5 KB"}, {999999, "1000.0 KB"}, {1000000, "1.0 MB"}, {1550000, "1.6 MB"},
        {1000000000, "1.0 GB"}, {1500000000, "1.5 GB"}, {2147483647, "2.1 GB"}, {-500, "-0.5 KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mMail::FormatMailSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

class MailListCountTest : public MailStoreFixture {
protected:
    // One stored mail row of customer/agent number no.
    void mailRow(int no, int kind, int flag, const QString& folder, const QString& subject = QStringLiteral("件名"),
                 int account = 1, const QString& set = QString()) {
        // Static, so each row gets its own GOID even across tests in one run.
        static int n = 0;
        // A table name cannot be a bound parameter, so the set's suffix is joined into it: empty
        // gives メールフォルダ, "2" gives メールフォルダ2.
        mail.execute(QStringLiteral("INSERT INTO [メールフォルダ") + set +
                         QStringLiteral("] (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, 本文, "
                                        "アカウントID) VALUES (?,?,?,?,?,?,?,?,?)"),
                     {QStringLiteral("{G%1}").arg(++n), flag, folder, kind, no, subject, QStringLiteral("送り主"),
                      QStringLiteral("本文"), account});
    }
};

TEST_F(MailListCountTest, HistoryCounts) {
    const QString inbox = QStringLiteral("受信フォルダ\\");
    mailRow(12, 1, 0, inbox, QStringLiteral("駅前の部屋"));
    mailRow(12, 1, 1, inbox, QStringLiteral("O'Neil様"));
    mailRow(12, 1, 3, QStringLiteral("送信済フォルダ\\"));
    // Has the same flag as the counted row of O'Neil, so it is the folder that keeps it out of the
    // totals.
    mailRow(12, 1, 1, QStringLiteral("削除済\\"));
    mailRow(12, 2, 0, inbox); // an agent with the same number
    mailRow(13, 1, 0, inbox);

    const struct Case {
        const char* name;
        const char* number;
        const char16_t* words;
        // 0 counts both directions and adds their split when anything is found; 1 counts received
        // and 2 sent mails, with the total alone.
        int mode;
        // One lower than the stored 分類: 0 finds rows of kind 1, and 1 finds rows of kind 2.
        int kind;
        const char16_t* text;
    } cases[] = {
        {"all", "12", u"", 0, 0, u"総件数： 3件 受信数： 2件 送信数： 1件 "},
        {"received", "12", u"", 1, 0, u"総件数： 2件 "},
        {"sent", "12", u"", 2, 0, u"総件数： 1件 "},
        {"agent", "12", u"", 0, 1, u"総件数： 1件 受信数： 1件 送信数： 0件 "},
        {"no mails", "99", u"", 0, 0, u"総件数： 0件 "},
        {"words", "12", u"駅前", 0, 0, u"総件数： 1件 受信数： 1件 送信数： 0件 "},
        {"apostrophe", "12", u"O'Neil", 0, 0, u"総件数： 1件 受信数： 1件 送信数： 0件 "},
        {"trailing blank", "12", u"駅前 ", 0, 0, u"総件数： 1件 受信数： 1件 送信数： 0件 "},
        {"blanks only", "12", u" 　", 0, 0, u"総件数： 3件 受信数： 2件 送信数： 1件 "},
        {"bracket", "12", u"[", 0, 0, u"総件数： 0件 "},
        {"empty number", "", u"", 0, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mMail::GetMailHistoryCount(QString::fromLatin1(c.number), QString::fromUtf16(c.words),
                                             QStringLiteral("OR"), c.mode, c.kind),
                  QString::fromUtf16(c.text));
    }
}

// The number arrives as text, and anything but digits raises an error, even a minus sign; an empty
// number instead gives an empty text, as tested above.
TEST_F(MailListCountTest, HistoryCountNeedsDigits) {
    for (const char* number : {"12 OR 1=1", "-1", "1a"}) {
        SCOPED_TRACE(number);
        EXPECT_THROW(mMail::GetMailHistoryCount(QString::fromLatin1(number), {}, QStringLiteral("OR"), 0, 0), VbError);
    }
}

TEST_F(MailListCountTest, MailCountTakesTheAccountsOfTheSet) {
    // Clears the accounts already there, so that only the two below decide which rows count.
    mail.execute(QStringLiteral("DELETE FROM メールアカウントマスタ"));
    mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号) VALUES (1, 0)"));
    mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号) VALUES (2, 2)"));
    mailRow(1, 1, 0, QStringLiteral("受信フォルダ\\"), QStringLiteral("a"), 1);
    mailRow(1, 1, 0, QStringLiteral("削除済\\"), QStringLiteral("b"), 1);
    mailRow(1, 1, 0, QStringLiteral("受信フォルダ\\"), QStringLiteral("c"), 2);
    mailRow(1, 1, 0, QStringLiteral("受信フォルダ\\"), QStringLiteral("d"), 2, QStringLiteral("2"));

    // Counts a and b, so deleted mails are included here, unlike in the history count. Row c is in
    // the same table, but its account 2 has 分割番号 2 and is left out.
    EXPECT_EQ(mMail::GetMailCount(1), 2);
    EXPECT_EQ(mMail::GetMailCount(0), 0);
    StoreTables::setSelectNumber(QStringLiteral("2"));
    // The same call now reads メールフォルダ2 with the accounts of set 2, which leaves only d.
    EXPECT_EQ(mMail::GetMailCount(1), 1);
}
