// Matching mail bodies: the HTML body file of the user and store (CP932, closing tags
// only for the default mail program), the text read back for the other mailers, and
// the mobile property limit.

#include "matching/MailFixture.h"

#include <QFile>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/StoreTables.h"
#include "mail/cSenderChecker.h"
#include "matching/mail/mMail_matching.h"

namespace {

// Builds the bodies of property mails from small templates and checks both the returned text and
// the body file on disk. SetUp fixes the two things the file's path depends on, the user name and
// the store number, and adds properties 1 to 5 whose names show in the output which were used and
// in what order. The tests then go through the HTML builder for each mail program mode, the plain
// and mobile builders, and the line reader. Program-wide settings changed on the way are put back
// in TearDown.
class MatchingBodyTest : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        // The checker is one instance for the whole process, so its name is kept here and restored
        // in TearDown; otherwise later tests would run as staff01.
        savedUser = cSenderChecker::instance().UserName();
        cSenderChecker::instance().setUserName(QStringLiteral("staff01"));
        StoreTables::setSelectNumber(QStringLiteral("2"));
        for (qint64 no = 1; no <= 5; ++no)
            addProperty(QStringLiteral("T_取扱物件"), no, {{QStringLiteral("物件名"), QStringLiteral("荘%1").arg(no)}});
        // The two parts templates differ only in the angle brackets: <荘1> in a result means the
        // ordinary parts were used, a bare 荘1 the mobile ones.
        for (const QString& ext : {QStringLiteral(".html"), QStringLiteral(".txt")}) {
            writeTemplate(QStringLiteral("matching_parts") + ext, QStringLiteral("<[[ %物件名% ]]>\r\n"));
            writeTemplate(QStringLiteral("matching_parts_ph") + ext, QStringLiteral("[[ %物件名% ]]\r\n"));
        }
        // The template has no closing tags, so a </BODY> or </HTML> in the body file can only come
        // from the builder.
        writeTemplate(QStringLiteral("matching_e.html"), QStringLiteral("<HTML><BODY>\r\n[[ %物件情報% ]]"));
        writeTemplate(QStringLiteral("matching_e.txt"), QStringLiteral("一覧\r\n[[ %物件情報% ]]"));
        writeTemplate(QStringLiteral("matching_ph.txt"), QStringLiteral("携帯\r\n[[ %物件情報% ]]"));
        savedMode = ConfigSetting.OutlookMode;
    }
    void TearDown() override {
        ConfigSetting.OutlookMode = savedMode;
        StoreTables::setSelectNumber(QString());
        cSenderChecker::instance().setUserName(savedUser);
        MailFixture::TearDown();
    }
    // A file that cannot be opened gives empty bytes, which pass a check that something is absent;
    // each such check therefore stands beside one that needs content.
    QByteArray bodyFile() const {
        QFile f(folder.path(QStringLiteral("Temp\\staff01\\bukken2.html")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setMailCount(int n) {
        // A failing ASSERT returns from this helper only, and the calling test goes on with the
        // old limit.
        ASSERT_TRUE(SettingsFile(SettingsPaths::sysDatFile()).writeNumber(QStringLiteral("PhMail"), QStringLiteral("MailCount"), n));
    }
    QString savedUser;
    std::int16_t savedMode = 0;
};

TEST_F(MatchingBodyTest, HtmlBodyFileEndsWithClosingTagsOnlyForTheDefaultMailProgram) {
    EXPECT_EQ(mMail::MatchingBodyFile(), folder.path(QStringLiteral("Temp\\staff01\\bukken2.html")));
    ConfigSetting.OutlookMode = 0;
    // With mode 0 the returned text is empty and the body is found only in the file.
    EXPECT_EQ(mMail::MakeMatchingHtml({1, 2}, QStringLiteral("山田様"), QStringLiteral("0"), QStringLiteral("0"), false, 1,
                                      QStringLiteral("a@x.jp")),
              QString());
    const QByteArray first = bodyFile();
    EXPECT_TRUE(first.endsWith("</BODY>\r\n</HTML>\r\n")) << first.toStdString();
    // The two names are matched as one run, which fixes their order and the single CR LF between
    // them.
    EXPECT_TRUE(first.contains(TextCodec::toCp932(QStringLiteral("<荘1>\r\n<荘2>"))));

    // A second build leaves only the second body; the other mailers get the text back.
    for (int mode : {1, 2}) {
        ConfigSetting.OutlookMode = std::int16_t(mode);
        const QString text = mMail::MakeMatchingHtml({3}, QString(), QStringLiteral("0"), QStringLiteral("0"), false, 1,
                                                     QString());
        EXPECT_TRUE(text.startsWith(QStringLiteral("\r\n<HTML><BODY>\r\n<荘3>"))) << mode;
        EXPECT_FALSE(text.contains(QStringLiteral("</BODY>")) || text.contains(QStringLiteral("荘1"))) << mode;
        const QByteArray file = bodyFile();
        EXPECT_TRUE(file.startsWith(TextCodec::toCp932(QStringLiteral("<HTML><BODY>\r\n<荘3>")))) << mode;
        // 荘1 was in the body of the first build, so finding it here would mean the file was
        // appended to instead of replaced.
        EXPECT_FALSE(file.contains("</HTML>") || file.contains(TextCodec::toCp932(QStringLiteral("荘1")))) << mode;
        // Every line of the file after a CR LF, the file's last line end dropped.
        EXPECT_EQ(text, QStringLiteral("\r\n") + TextCodec::fromCp932(file).chopped(2)) << mode;
    }
}

TEST_F(MatchingBodyTest, TextBodiesAndTheMobileLimit) {
    const QString text = mMail::MakeMatchingText({1, 2, 3}, QString(), QStringLiteral("0"), QStringLiteral("0"), false, 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("一覧\r\n<荘1>\r\n<荘2>\r\n<荘3>\r\n"))) << text.toStdString();

    const QList<qint64> five{1, 2, 3, 4, 5};
    struct Case {
        int count;
        const char* body;
        int mainKept;
        int subKept;
    };
    // The number kept is the smaller of the limit and the list's length: a limit of 4 keeps 4 of
    // the five numbers but all 3 of the shorter list. A limit of 0 keeps none, leaving just the
    // heading; it does not mean unlimited.
    const Case cases[] = {{2, "携帯\r\n荘1\r\n荘2\r\n", 2, 2}, {0, "携帯\r\n", 0, 0}, {4, "携帯\r\n荘1\r\n荘2\r\n荘3\r\n荘4\r\n", 4, 3}};
    for (const Case& c : cases) {
        setMailCount(c.count);
        EXPECT_TRUE(mMail::MakePhoneMatchingText(five, false).startsWith(QString::fromUtf8(c.body))) << c.count;
        // The check above compares only the beginning of the text. Counting 荘, which occurs once
        // in each property name, also catches a property listed beyond the limit.
        EXPECT_EQ(mMail::MakePhoneMatchingText(five, false).count(u'荘'), c.mainKept) << c.count;
        EXPECT_EQ(mMail::PhoneBukkenNumbers(five).size(), c.mainKept) << c.count;
        // SetUp adds no properties 7 to 9; the numbers are limited by count alone.
        EXPECT_EQ(mMail::PhoneBukkenNumbers({7, 8, 9}).size(), c.subKept) << c.count;
    }
    setMailCount(2);
    // The numbers kept are the first ones in the order given, returned as text.
    EXPECT_EQ(mMail::PhoneBukkenNumbers(five), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(MatchingBodyTest, ReadFileTextPrefixesEveryLine) {
    const QString path = folder.path(QStringLiteral("lines.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The second line ends in a lone CR, which must split lines just as CR LF does: the three
    // lines come back each with a CR LF in front and none at the end.
    f.write(TextCodec::toCp932(QStringLiteral("一\r\n二\r三\r\n")));
    f.close();
    // The old content must be gone after the read, since the reader replaces the text and does not
    // add to it.
    QString text = QStringLiteral("old");
    mMail::ReadFileText(path, text);
    EXPECT_EQ(text, QStringLiteral("\r\n一\r\n二\r\n三"));
    // The file already ends in CR LF, so the new line starts on its own and is read back as a
    // fourth line.
    mMail::AppendLineToFile(path, QStringLiteral("四"));
    mMail::ReadFileText(path, text);
    EXPECT_EQ(text, QStringLiteral("\r\n一\r\n二\r\n三\r\n四"));
}

} // namespace
