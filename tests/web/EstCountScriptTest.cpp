// The property count script: its 57 lines, the counts by publication, kind, sub-kind
// and new-property window, the run's date and time, and a failed write.
#include <QFile>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "WebFixture.h"
#include "core/log/cLogger2.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "web/styles/HtmlStyles.h"

namespace {

using namespace WebTest;

// Runs mHpHelper::MakeEstCountJS over a handful of property rows and checks the script it leaves
// in Html/option/bukken_count.js. SetUp fixes the clock and makes the output folder; a test then
// adds rows through property(), sets the window in HpGeneralSetting.NewUpDate, makes the script
// and reads it back with bytes(). The failure tests also turn on the shared logger with
// logToFile(), and TearDown turns its output off again before the base fixture is torn down.
class EstCountScript : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        // The new-property window and the c_lastupdated lines both hang on this moment, a Tuesday.
        // Its one-digit month, hour, minute and second show that the script writes them without a
        // leading zero.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 3)));
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
    }
    void TearDown() override {
        Logger().setAllowOutput(false);
        WebFixture::TearDown();
    }
    // A file that cannot be opened reads as empty, so a missing script fails the comparison
    // instead of stopping the test.
    QByteArray bytes(const QString& relative) {
        QFile f(folder.path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The first character of code flags single (kind 0) or store (kind 1), the second family or
    // office. Kind 2 is the car park, counted even with code 00. Option 0 counts as open, 1 as
    // mail, 2 as member.
    void property(const QString& table, qint64 no, int published, int option, int kind, const char* code, const char* registered) {
        addProperty(table, no,
                    {{QStringLiteral("HP公開"), published ? -1 : 0}, {QStringLiteral("公開オプション"), option},
                     {QStringLiteral("種別"), kind}, {QStringLiteral("種目コード"), QString::fromLatin1(code)},
                     {QStringLiteral("登録日"), QString::fromLatin1(registered)}});
    }
    void logToFile() {
        Logger().setOutputPath(AppFolder() + QStringLiteral("count.log"));
        Logger().setOutputLevel(cLogger2::Debug);
        Logger().setAllowOutput(true);
    }
};

// A property can count in two sub-kinds but only once in a total: property 2 has code 11 and adds
// to both c_opensingle (2) and c_openfamily (1), while c_open is 3, from properties 1, 2 and 7.
TEST_F(EstCountScript, CountsAndTheRunsMomentInFiftySevenLines) {
    // Both ends belong to the window: property 3, registered on its first day, is new, and
    // property 4, one day earlier, is not.
    HpGeneralSetting.NewUpDate = 7;  // 16/06/08 to 16/06/14
    property(QStringLiteral("T_取扱物件"), 1, 1, 0, 0, "10", "16/06/14");
    property(QStringLiteral("T_取扱物件"), 2, 1, 0, 0, "11", "16/06/01");
    property(QStringLiteral("T_取扱物件"), 3, 1, 2, 1, "01", "16/06/08");
    property(QStringLiteral("T_取扱物件"), 4, 1, 1, 2, "00", "16/06/07");
    // It stays out of the open, member and mail counts but not out of the c_all ones: c_allsingle
    // is 3 with it, and c_allnew is 5 from properties 1, 3, 5, 6 and 7.
    property(QStringLiteral("T_取扱物件"), 5, 0, 0, 0, "10", "16/06/10");  // not published
    property(QStringLiteral("T_取扱物件"), 6, 1, 3, 1, "10", "16/06/12");  // rough publication
    // Neither c_openstore nor c_openoffice takes it, yet c_open, c_newopen and c_alljigyou do.
    property(QStringLiteral("T_取扱物件"), 7, 1, 0, 1, "1", "16/06/13");   // a code of one flag
    property(QStringLiteral("T_不要物件"), 8, 1, 0, 0, "11", "16/06/14");  // never counted
    // An earlier script must be replaced as a whole; any rest of it would break the exact
    // comparison below.
    touch(QStringLiteral("Html/option/bukken_count.js"), "old");
    mHpHelper::MakeEstCountJS();
    const QString expected = QStringLiteral(
        "c_opensingle=\"2\";\r\nc_openfamily=\"1\";\r\nc_openstore=\"0\";\r\nc_openoffice=\"0\";\r\nc_opencarpark=\"0\";\r\n"
        "c_membersingle=\"0\";\r\nc_memberfamily=\"0\";\r\nc_memberstore=\"0\";\r\nc_memberoffice=\"1\";\r\nc_membercarpark=\"0\";\r\n"
        "c_mailsingle=\"0\";\r\nc_mailfamily=\"0\";\r\nc_mailstore=\"0\";\r\nc_mailoffice=\"0\";\r\nc_mailcarpark=\"1\";\r\n"
        "c_newopensingle=\"1\";\r\nc_newopenfamily=\"0\";\r\nc_newopenstore=\"0\";\r\nc_newopenoffice=\"0\";\r\nc_newopencarpark=\"0\";\r\n"
        "c_newmembersingle=\"0\";\r\nc_newmemberfamily=\"0\";\r\nc_newmemberstore=\"0\";\r\nc_newmemberoffice=\"1\";\r\n"
        "c_newmembercarpark=\"0\";\r\n"
        "c_newmailsingle=\"0\";\r\nc_newmailfamily=\"0\";\r\nc_newmailstore=\"0\";\r\nc_newmailoffice=\"0\";\r\nc_newmailcarpark=\"0\";\r\n"
        "c_openmembersingle=\"2\";\r\nc_openmemberfamily=\"1\";\r\nc_openmemberstore=\"0\";\r\nc_openmemberoffice=\"1\";\r\n"
        "c_openmembercarpark=\"0\";\r\n"
        "c_allsingle=\"3\";\r\nc_allfamily=\"1\";\r\nc_allstore=\"1\";\r\nc_alloffice=\"1\";\r\nc_allcarpark=\"1\";\r\n"
        "c_open=\"3\";\r\nc_member=\"1\";\r\nc_mail=\"1\";\r\nc_allnew=\"5\";\r\nc_newopen=\"2\";\r\nc_newmember=\"1\";\r\n"
        "c_newmail=\"0\";\r\nc_openmember=\"4\";\r\nc_allkyojyu=\"3\";\r\nc_alljigyou=\"3\";\r\n"
        "c_lastupdated_year=\"2016\";\r\nc_lastupdated_mon=\"6\";\r\nc_lastupdated_date=\"14\";\r\nc_lastupdated_time=\"9\";\r\n"
        "c_lastupdated_min=\"5\";\r\nc_lastupdated_sec=\"3\";\r\nc_lastupdated_day=\"火\";\r\n");
    const QByteArray written = bytes(QStringLiteral("Html/option/bukken_count.js"));
    EXPECT_EQ(TextCodec::fromCp932(written), expected);
    EXPECT_EQ(written.count("\r\n"), 57);
    // Checked on the raw bytes, since the comparison above sees only decoded text.
    EXPECT_TRUE(written.endsWith("c_lastupdated_day=\"\x89\xCE\";\r\n"));  // 火 in CP932
}

TEST_F(EstCountScript, NewLinesByTheWindowOfDays) {
    property(QStringLiteral("T_取扱物件"), 1, 1, 0, 0, "10", "16/06/14");
    property(QStringLiteral("T_取扱物件"), 2, 1, 0, 0, "10", "16/06/13");
    const struct {
        std::int16_t days;
        const char* line;
    } cases[] = {{1, "c_allnew=\"1\";"}, {2, "c_allnew=\"2\";"}, {0, "c_allnew=\"0\";"}};
    // All three runs write the same file, and the last expects 0 after a run that gave 2, so
    // counts must start afresh on each call.
    for (const auto& c : cases) {
        HpGeneralSetting.NewUpDate = c.days;
        mHpHelper::MakeEstCountJS();
        EXPECT_TRUE(bytes(QStringLiteral("Html/option/bukken_count.js")).contains(QByteArray(c.line) + "\r\n")) << c.days;
    }
}

TEST_F(EstCountScript, WithoutTheOptionFolderNothingIsWrittenAndTheErrorIsLoggedAndRaised) {
    QDir(folder.path(QStringLiteral("Html/option"))).removeRecursively();
    logToFile();
    try {
        mHpHelper::MakeEstCountJS();
        // Unlike FAIL, this does not return, so the checks on the file and the log still run.
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 76);
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/option/bukken_count.js"))));
    EXPECT_TRUE(TextCodec::fromCp932(bytes(QStringLiteral("count.log"))).contains(QStringLiteral("【WARN】MakeEstCountJS")));
}

TEST_F(EstCountScript, AFailedWriteKeepsThePreviousScript) {
    touch(QStringLiteral("Html/option/bukken_count.js"), "c_open=\"9\";\r\n");
    logToFile();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // turns into an ordinary write error that the code under test can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the saved value can be put back without extra rights.
    small.rlim_cur = 64;  // the script is longer: growing it past 64 bytes fails
    setrlimit(RLIMIT_FSIZE, &small);
    bool raised = false;
    try {
        mHpHelper::MakeEstCountJS();
    } catch (const AppError&) {
        raised = true;
    }
    // The limit holds for the whole process, so it is lifted before the checks and before later
    // tests write their files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(raised);
    // The old content must survive complete, neither emptied nor cut to the first 64 bytes of the
    // new script.
    EXPECT_EQ(bytes(QStringLiteral("Html/option/bukken_count.js")), QByteArray("c_open=\"9\";\r\n"));
    EXPECT_TRUE(TextCodec::fromCp932(bytes(QStringLiteral("count.log"))).contains(QStringLiteral("【WARN】MakeEstCountJS")));
}

} // namespace
