// The member area's access-file check and the operation-log records of the access
// files of the website and the placement pages.
#include <gtest/gtest.h>

#include "WebFixture.h"
#include "core/log/mLogData.h"
#include "platform/text/TextCodec.h"
#include "web/styles/HtmlStyles.h"

namespace {

using namespace WebTest;

class AccessFiles : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        mLogData::LoggingOn = false;  // the records are written whatever the switch says
        // Flattens a record to its action and func fields joined by bars. The expected texts below
        // show ten fields: four filled ones followed by six bars, or two followed by eight.
        mLogData::setSink([this](const mLogData::Record& r) {
            rows << (r.action + u'|' + QStringList(r.func.begin(), r.func.end()).join(u'|'));
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is removed before the fixture goes away.
        mLogData::setSink({});
        WebFixture::TearDown();
    }
    // The product code gets this path with backslashes, while the tests create the same file
    // through folder.path with slashes.
    QString access() const { return AppFolder() + QStringLiteral("Html\\kaiin\\.htaccess"); }
    QStringList rows;
};

// A rule file is refused when it names the kaiin password file and no such file exists; a folder
// of that name does not count as one. Rules that point to another folder pass without a password
// file. The upper-case path passes too, so the name is compared with case. Having no rule file at
// all is a refusal, even with a password file present.
TEST_F(AccessFiles, MemberRuleFileIsUsableUnlessItNamesAMissingPasswordFile) {
    const struct {
        const char* rules;        // nullptr: no rule file
        bool passwordFile;
        bool passwordFolder;      // a folder in the password file's place
        bool usable;
    } cases[] = {
        {"AuthType Basic\r\nAuthUserFile /home/other/.htpasswd\r\n", false, false, true},
        {"AuthUserFile /home/site/kaiin/.htpasswd\r\nrequire valid-user\r\n", false, false, false},
        {"AuthUserFile /home/site/kaiin/.htpasswd\r\n", true, false, true},
        {"AuthUserFile /home/site/kaiin/.htpasswd\n", false, false, false},  // LF only: still found
        {"AuthUserFile /home/site/KAIIN/.HTPASSWD\r\n", false, false, true},
        {"AuthUserFile /home/site/kaiin/.htpasswd\r\n", false, true, false},
        {nullptr, true, false, false},
    };
    for (const auto& c : cases) {
        // The folder is rebuilt for each case, so no file of the previous case can decide the
        // result.
        QDir(folder.path(QStringLiteral("Html/kaiin"))).removeRecursively();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        if (c.rules)
            touch(QStringLiteral("Html/kaiin/.htaccess"), c.rules);
        if (c.passwordFile)
            touch(QStringLiteral("Html/kaiin/.htpasswd"), "user:hash\n");
        if (c.passwordFolder)
            QDir().mkpath(folder.path(QStringLiteral("Html/kaiin/.htpasswd")));
        EXPECT_EQ(mHpHelper::ConfirmMemberAuthFile(access()), c.usable) << (c.rules ? c.rules : "(none)");
    }
}

TEST_F(AccessFiles, UnreadableRuleFileIsNotUsable) {
    QDir().mkpath(folder.path(QStringLiteral("Html/kaiin/.htaccess")));  // a folder cannot be read as a file
    // The failed read comes back as false and does not surface as an exception.
    EXPECT_FALSE(mHpHelper::ConfirmMemberAuthFile(access()));
}

TEST_F(AccessFiles, TextFileReadsLineByLineEndingEachWithCrLf) {
    const struct {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},          // lone CR ends a line as CR LF does
        {"a\nb\n", "a\nb\n\r\n"},          // LF only: one line that keeps its LFs
        {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},  // an empty line; the last one gets its CR LF
    };
    for (const auto& c : cases) {
        touch(QStringLiteral("Html/kaiin/.htaccess"), c.bytes);
        // Starts with old content, so that the empty file proves the text is replaced and not
        // appended to or left alone.
        QString text = QStringLiteral("old");
        mHpHelper::ReadTextFile(access(), text);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.bytes.toStdString();
    }
    // The file is decoded as CP932, so Japanese comments in the rules survive the reading.
    touch(QStringLiteral("Html/kaiin/.htaccess"), TextCodec::toCp932(QStringLiteral("# 会員専用\r\n")));
    QString text;
    mHpHelper::ReadTextFile(access(), text);
    EXPECT_EQ(text, QStringLiteral("# 会員専用\r\n"));
    QFile::remove(folder.path(QStringLiteral("Html/kaiin/.htaccess")));
    // Unlike ConfirmMemberAuthFile, which answers false for a missing file, the reader throws.
    EXPECT_THROW(mHpHelper::ReadTextFile(access(), text), std::exception);
}

TEST_F(AccessFiles, WebsiteRecordOnlyWithMemberPages) {
    mHpHelper::LogAuthFiles(QStringLiteral("ホームページファイル作成前"));
    // AttestMode has not been set yet, and without it the call writes no record.
    EXPECT_TRUE(rows.isEmpty());
    HpGeneralSetting.AttestMode = 1;
    mHpHelper::LogAuthFiles(QStringLiteral("ホームページファイル作成前"));
    touch(QStringLiteral("Html/kaiin/.htaccess"));
    QDir().mkpath(folder.path(QStringLiteral("Html/mail/.htaccess")));  // a folder counts as absent
    touch(QStringLiteral("Html/mail/.htpasswd"));
    mHpHelper::LogAuthFiles(QStringLiteral("ホームページファイル作成後"));
    // The first call ran before the files were made, so it reports four absences (無し). The second
    // finds the kaiin rule file and the mail password file (有り).
    EXPECT_EQ(rows, (QStringList{QStringLiteral("ホームページファイル作成前|.htaccess(kaiin)無し|.htpasswd(kaiin)無し|"
                                                ".htaccess(mail)無し|.htpasswd(mail)無し||||||"),
                                 QStringLiteral("ホームページファイル作成後|.htaccess(kaiin)有り|.htpasswd(kaiin)無し|"
                                                ".htaccess(mail)無し|.htpasswd(mail)有り||||||")}));
}

// AttestMode is left alone here, and both records are still written. They cover one folder, so two
// fields are filled.
TEST_F(AccessFiles, PlacementRecordWhateverTheMemberPages) {
    mHpHelper::LogPlacementAuthFiles(QStringLiteral("客付ページファイル作成前"));
    touch(QStringLiteral("Placement/.htpasswd"));
    mHpHelper::LogPlacementAuthFiles(QStringLiteral("客付ページファイル作成後"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("客付ページファイル作成前|.htaccess(Placement)無し|.htpasswd(Placement)無し||||||||"),
                                 QStringLiteral("客付ページファイル作成後|.htaccess(Placement)無し|.htpasswd(Placement)有り||||||||")}));
}

} // namespace
