// The mail account record: loading a row of the selected data set, the SMTP
// credentials by authentication kind, the quoted display name, the cleaned texts and
// the scrambled passwords that never reach the log.
#include "mail/cMailData.h"
#include "core/log/cLogger2.h"
#include "core/os/mLockKey.h"
#include "mail/MailStoreFixture.h"
#include "platform/vb/VbError.h"

namespace {

// Returns the number of the AppError that f throws, or 0 when f ends normally, so a comparison
// with 13 or 94 checks both that an error came and which one. Exceptions of other types are not
// caught here and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

// Rows are inserted with plain SQL through the fixture's mail store, so what a test finds in the
// record comes from GetMailInfo alone and not from a save routine of the same class.
class cMailDataTest : public MailStoreFixture {
protected:
    // An account row; columns not given take their defaults.
    void addAccount(int no, int set, const QVariantMap& values = {}) {
        QStringList names{QStringLiteral("番号"), QStringLiteral("分割番号")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        QVariantList params{no, set};
        // Name, placeholder and value are appended in the same pass, because the value is bound by
        // its position. QVariantMap walks its keys in sorted order, not in the order a test wrote
        // them, which does no harm as long as the three lists grow together.
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        // Placeholders can stand for values only, so the column names are joined into the
        // statement itself. The map keys must therefore be exact column names of the table.
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (") + names.join(u',') +
                         QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                     params);
    }
};

} // namespace

TEST_F(cMailDataTest, LoadsTheAccountOfTheSelectedSetOnly) {
    addAccount(1, 2, {{"アカウント名", "set2"}});
    addAccount(2, 0,
               {{"アカウント名", "base"},
                {"名前", "本店"},
                {"Email", "base@example.jp"},
                {"pop3", "pop.example.jp"},
                {"pop3ポート番号", "110"},
                {"smtp", "smtp.example.jp"},
                {"SMTPポート番号", "587"},
                {"タイムアウト", 45},
                {"サーバーにコピー", true},
                {"保管日数", 14}});

    // A separate object is used for the lookup without a row, so the empty name and the number 0
    // are its starting values and not leftovers of an earlier load.
    cMailData fresh;
    fresh.GetMailInfo(1); // a set 2 account: no row in the base set
    EXPECT_EQ(fresh.Acount(), QString());
    EXPECT_EQ(fresh.AcountNo(), 0);

    cMailData d;
    d.GetMailInfo(2);
    EXPECT_EQ(d.Acount(), QStringLiteral("base"));
    EXPECT_EQ(d.AcountNo(), 2);
    EXPECT_EQ(d.User(), QStringLiteral("\"本店\""));
    EXPECT_EQ(d.Email(), QStringLiteral("base@example.jp"));
    EXPECT_EQ(d.pop3(), QStringLiteral("pop.example.jp"));
    EXPECT_EQ(d.POP3PortNo(), QStringLiteral("110"));
    EXPECT_EQ(d.smtp(), QStringLiteral("smtp.example.jp"));
    EXPECT_EQ(d.SMTPPortNo(), QStringLiteral("587"));
    EXPECT_EQ(d.TimeOut(), QStringLiteral("45"));
    EXPECT_TRUE(d.NonDelete());
    EXPECT_EQ(d.NonDeleteDate(), 14);

    d.GetMailInfo(99); // no such account: everything stays
    EXPECT_EQ(d.Acount(), QStringLiteral("base"));
    EXPECT_EQ(d.AcountNo(), 2);

    // The set number is looked up on each load, not when the object is made: the same d now
    // searches set 2. Account 2 lives in set 0, so it is no longer found and the name stays
    // "base".
    StoreTables::setSelectNumber(QStringLiteral("2"));
    d.GetMailInfo(2);
    EXPECT_EQ(d.Acount(), QStringLiteral("base"));
    // This load shows that the selection took effect. Without it, the unchanged name above could
    // also come from a lookup that finds nothing at all.
    d.GetMailInfo(1);
    EXPECT_EQ(d.Acount(), QStringLiteral("set2"));
    EXPECT_EQ(d.AcountNo(), 1);
}

// Kind 1 reuses the receiving account and its password, kind 2 takes the separate SMTP columns,
// and kinds 0 and 3 empty both values. A number outside these, such as 5, is stored as the kind
// but leaves the credentials alone.
TEST_F(cMailDataTest, SmtpCredentialsFollowTheAuthenticationKind) {
    const struct Case {
        int kind;
        const char* account;
        const char* password;
    } cases[] = {
        {0, "", ""}, {1, "pop-user", "pop 秘密"}, {2, "smtp-user", "smtp秘密"},
        {3, "", ""}, {5, "preset", "preset-pw"}, // not a kind: left as they were
    };
    for (const Case& c : cases) {
        // Each case inserts account 1 of set 0 again, so the row of the previous case has to go
        // first.
        mail.execute(QStringLiteral("DELETE FROM メールアカウントマスタ"));
        addAccount(1, 0,
                   {{"アカウント名", "pop-user"},
                    {"パスワード", mLockKey::EncodeText(QStringLiteral("pop 秘密"))},
                    {"SMTP認証", c.kind},
                    {"SMTP認証アカウント", "smtp-user \r\n"},
                    {"SMTP認証パスワード", mLockKey::EncodeText(QStringLiteral("smtp秘密"))}});
        cMailData d;
        // The presets must be set before the load: they tell "emptied" from "not touched". With
        // kind 0 "preset" must turn into an empty text, with kind 5 it must survive.
        d.setSMTP_Attestation_Acount(QStringLiteral("preset"));
        d.setSMTP_Attestation_PassWord(QStringLiteral("preset-pw"));
        d.GetMailInfo(1);
        EXPECT_EQ(d.SMTP_Attestation(), c.kind);
        EXPECT_EQ(d.SMTP_Attestation_Acount(), QString::fromUtf8(c.account)) << c.kind;
        EXPECT_EQ(d.SMTP_Attestation_PassWord(), QString::fromUtf8(c.password)) << c.kind;
        // The receiving password is loaded for every kind, including those that empty the SMTP
        // credentials.
        EXPECT_EQ(d.Password(), QStringLiteral("pop 秘密"));
    }
}

// Blanks and line breaks at the ends go first, then backslashes and quotes inside get a backslash,
// then the whole is quoted. C:\Desk becomes "C:\\Desk". The outer quotes are added even to an
// empty name, which gives a text of two quote characters.
TEST_F(cMailDataTest, TheDisplayNameIsQuotedAndEscaped) {
    const struct Case {
        const char* stored;
        const char* user;
    } cases[] = {
        {"Sales Desk", "\"Sales Desk\""}, {"Say \"Hi\"", "\"Say \\\"Hi\\\"\""},
        {"C:\\Desk", "\"C:\\\\Desk\""},   {"", "\"\""},
        {" 営業部 \r\n", "\"営業部\""},   {"Sales,Desk", "\"Sales,Desk\""},
    };
    for (const Case& c : cases) {
        mail.execute(QStringLiteral("DELETE FROM メールアカウントマスタ"));
        addAccount(1, 0, {{"名前", QString::fromUtf8(c.stored)}});
        cMailData d;
        d.GetMailInfo(1);
        EXPECT_EQ(d.User(), QString::fromUtf8(c.user)) << c.stored;
    }
}

TEST_F(cMailDataTest, TextsLoseLineBreaksAndSurroundingBlanksOnEveryRead) {
    addAccount(1, 0,
               {{"pop3", "pop.example.jp \r\n"},
                {"smtp", "\n smtp.example.jp"},
                {"アカウント名", "user\r\n "},
                {"Email", " a@example.jp "},
                {"パスワード", mLockKey::EncodeText(QStringLiteral(" pw\r\n"))}});
    cMailData d;
    d.GetMailInfo(1);
    EXPECT_EQ(d.pop3(), QStringLiteral("pop.example.jp"));
    EXPECT_EQ(d.smtp(), QStringLiteral("smtp.example.jp"));
    EXPECT_EQ(d.Acount(), QStringLiteral("user"));
    EXPECT_EQ(d.Email(), QStringLiteral("a@example.jp"));
    EXPECT_EQ(d.Password(), QStringLiteral("pw"));

    // The setter's value is cleaned as well, and line breaks go from the middle too, not just from
    // the ends: the address broken after "exam" comes back in one piece.
    d.setEmail(QStringLiteral(" b@exam\r\nple.jp\n"));
    EXPECT_EQ(d.Email(), QStringLiteral("b@example.jp"));
    d.setPOP3PortNo(QStringLiteral(" 995 ")); // ports are kept as they are
    EXPECT_EQ(d.POP3PortNo(), QStringLiteral(" 995 "));

    d.setTimeOut(QStringLiteral("30"));
    EXPECT_EQ(d.TimeOut(), QStringLiteral("30"));
    // Text that is no number gives error 13, and an eleven-digit number, too large for 32 bits,
    // gives error 6. Both are raised before the stored value changes, so 30 is still there
    // afterwards.
    EXPECT_EQ(errorOf([&] { d.setTimeOut(QStringLiteral("abc")); }), 13);
    EXPECT_EQ(errorOf([&] { d.setTimeOut(QStringLiteral("99999999999")); }), 6);
    EXPECT_EQ(d.TimeOut(), QStringLiteral("30"));
}

TEST_F(cMailDataTest, PasswordsAreDecodedAndNeverLogged) {
    // The fixed day decides the name of the log file that is read at the end, kelto20240601.log.
    Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(8, 0, 0)));
    {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QFile ini(folder.path(QStringLiteral("system\\SysDat.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[System]\r\nForceDebugOut=1\r\n");
    }
    // The order matters: the ini file is written, the cache is emptied, and only then is the
    // logger configured, so that it cannot work from settings cached earlier.
    IniFile::clearCache();
    ConfigureGlobalLogger();

    const QString pop = QStringLiteral("ひみつPass1");
    const QString smtp = QStringLiteral("送信Secret2");
    addAccount(1, 0,
               {{"パスワード", mLockKey::EncodeText(pop)},
                {"SMTP認証", 2},
                {"SMTP認証パスワード", mLockKey::EncodeText(smtp)}});
    // A second account whose load fails after the passwords were taken.
    addAccount(2, 0, {{"パスワード", mLockKey::EncodeText(pop + u'X')}});
    mail.execute(QStringLiteral("UPDATE メールアカウントマスタ SET 保管日数=NULL WHERE 番号=2"));

    cMailData d;
    d.GetMailInfo(1);
    EXPECT_EQ(d.Password(), pop);
    EXPECT_EQ(d.SMTP_Attestation_PassWord(), smtp);
    EXPECT_NE(mLockKey::EncodeText(pop), pop); // the table does not hold the clear text

    // A recognisable value, so that the check after the failed load can tell a kept 7 from a
    // column that was read.
    d.setNonDeleteDate(7);
    EXPECT_EQ(errorOf([&] { d.GetMailInfo(2); }), 94);
    EXPECT_EQ(d.Password(), pop + u'X'); // copied before the failing column
    EXPECT_EQ(d.NonDeleteDate(), 7);     // after it: kept

    const QString text = readText(QStringLiteral("kelto20240601.log"));
    // These two checks come before the search for secrets, since an empty or missing log would
    // contain no password either and prove nothing.
    EXPECT_TRUE(text.contains(QStringLiteral(" - cMailData.GetMailInfo"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】"))) << text.toStdString();
    // The scrambled forms are searched for as well, because the load itself shows that they can be
    // turned back into the clear text.
    for (const QString& secret :
         {pop, smtp, pop + u'X', mLockKey::EncodeText(pop), mLockKey::EncodeText(smtp)})
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
}
