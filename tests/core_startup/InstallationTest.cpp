/*
 * Takes an empty folder through installation, opening checks and program start, and checks the
 * files, settings and message boxes that come out of it. Tests of the opening window call
 * Installation::Run first, because the window works on the files it creates. KtMain::Main is
 * called without that step, since it covers the whole start and reports through run and exitCode
 * whether the program goes on. The message boxes shown on the way are read from titles and
 * prompts.
 */
#include <QDir>
#include <QFileInfo>

#include "StartupFixture.h"
#include "core/startup/mVersionFixHelper.h"
#include "core/startup/KtMain.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"

namespace {

class InstallationTest : public StartupFixture {};

TEST_F(InstallationTest, FreshFolderReachesTheEndOfTheOpeningChecks) {
    ASSERT_TRUE(Installation::Run());
    // Startup returns 0 when all checks pass. The collected boxes are printed on failure, since
    // they usually name the check that stopped it.
    EXPECT_EQ(fOpening::instance().Startup(), 0) << titles.join(u'|').toStdString() << prompts.join(u'|').toStdString();
    fOpening::Closed();

    // Settings files from share/, the first start marked as done.
    EXPECT_EQ(IniFile::readInt(native("system\\SysCfg.ini"), u"Option", u"Startup", 0), 1);
    EXPECT_EQ(IniFile::readString(native("system\\SysDat.ini"), u"System", u"Logging"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(native("system\\dbconfig.ini")));
    // The user name is part of this file name and of the work database below, so each Windows user
    // has their own.
    const QString userEnv = native(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini"));
    EXPECT_EQ(IniFile::readString(userEnv, u"INFORMATION", u"Version"), QStringLiteral("V6"));
    // Databases, the work database and the daily copies.
    for (const QString& f : {QStringLiteral("db\\Q5TavDB.mdb"), QStringLiteral("db\\Q5TavMailDB.mdb"),
                             QStringLiteral("db\\") + WindowsUserName() + QStringLiteral("_work.mdb")})
        EXPECT_TRUE(QFile::exists(native(f))) << f.toStdString();
    // Image and data folders.
    for (const char* f : {"Jpeg\\0", "Jpeg\\a", "Html\\1", "Html\\kaiin\\27", "plan\\11", "Html\\mail\\syousai", "Draw",
                          "Reins", "Output", "Placement\\pdf", "Html\\g\\8", "Jpeg\\g\\4", "system\\schedul", "system\\find",
                          "Temp", "Icon", "log"})
        EXPECT_TRUE(QDir(native(QString::fromLatin1(f))).exists()) << f;
    // No folder box on the first start.
    EXPECT_FALSE(titles.contains(QStringLiteral("フォルダ検索")));
}

TEST_F(InstallationTest, NewMainDatabaseCountsAsFixedAndRunningAgainChangesNothing) {
    ASSERT_TRUE(Installation::Run());
    // A value set by hand between the two runs: if the second run wrote the settings file again,
    // the 5 would be lost. The default of 0 in the read below makes a missing key fail as well.
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"BackUpCount", QStringLiteral("5"));
    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(IniFile::readInt(native("system\\SysCfg.ini"), u"Option", u"BackUpCount", 0), 5);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The marker tables have to be there with nothing but the installation having run.
    for (const QString& t : mVersionFixHelper::markerTables())
        EXPECT_TRUE(db.tableExists(t)) << t.toStdString();
    db.close();
}

TEST_F(InstallationTest, ReCreatedFoldersAreListedAfterTheFirstStart) {
    ASSERT_TRUE(Installation::Run());
    fOpening& w = fOpening::instance();
    // The first call creates whatever is missing and shows no box, because its second argument is
    // 0. The next call, with 1, then finds nothing to create and returns an empty list.
    w.CheckFolders(0, 0);
    EXPECT_TRUE(w.CheckFolders(0, 1).isEmpty());
    QDir(native("Jpeg\\5")).removeRecursively();
    QDir(native("Output")).removeRecursively();
    const QStringList made = w.CheckFolders(0, 1);
    // Only the removed folders are returned, as full paths with a closing backslash and in the
    // order of the check.
    EXPECT_EQ(made, (QStringList{AppFolder() + QStringLiteral("Jpeg\\5\\"), AppFolder() + QStringLiteral("Output\\")}));
    // Exactly one box after three calls, so the two earlier ones were silent.
    ASSERT_EQ(titles.count(QStringLiteral("フォルダ検索")), 1);
    EXPECT_TRUE(prompts.last().startsWith(QStringLiteral("以下のサブフォルダを作成しました。")));
}

TEST_F(InstallationTest, DiagnosticSwitchShowsTheUpdateArgumentsAndEnds) {
    // The switch is found in any letter case and at any place among the arguments.
    for (const QStringList& args : {QStringList{QStringLiteral("-UpCmd9386")},
                                    QStringList{QStringLiteral("x"), QStringLiteral("-upcmd9386"), QStringLiteral("y")}}) {
        // Prompts pile up over the rounds, and the size check below expects only the current one.
        prompts.clear();
        const KtMain::StartResult r = KtMain::Main(args);
        // run is false with exit code 0: the program ends here, but not because of an error.
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 0);
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_TRUE(prompts[0].contains(QStringLiteral(" /cm:-c")));
    }
    // Nothing of the installation happened.
    EXPECT_FALSE(QFile::exists(native("db\\Q5TavDB.mdb")));
    // The switch has to match in full; one missing digit is enough to refuse it.
    EXPECT_FALSE(KtMain::isDiagnosticSwitch(QStringLiteral("-upcmd938")));
    // The line is split at each single blank and empty parts are kept, so two blanks give an empty
    // argument between a and b.
    EXPECT_EQ(KtMain::splitCommandLine(QStringLiteral("a  b")), (QStringList{"a", "", "b"}));
}

TEST_F(InstallationTest, UnusableMainDatabaseEndsTheStartWithTheReason) {
    // A folder where the main database should be cannot be opened.
    QDir().mkpath(native("db\\Q5TavDB.mdb"));
    // The argument x is not the diagnostic switch, so Main goes on to the normal start and meets
    // the folder.
    const KtMain::StartResult r = KtMain::Main({QStringLiteral("x")});
    EXPECT_FALSE(r.run);
    EXPECT_NE(r.exitCode, 0);
    // Has to hold before titles[0] is read, and shows that the failure is reported once only.
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("エラー情報"));
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("ErrNo：")));
}

TEST_F(InstallationTest, SettingsValueThatDoesNotFitIsNamedAndEndsTheStart) {
    ASSERT_TRUE(Installation::Run());
    // 70000 lies above 32767 and 65535, the signed and unsigned limits of 16 bits. Startup does
    // not cut the value down but returns -1 after a box that names key and file.
    ASSERT_TRUE(IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"StartUp", QStringLiteral("70000")));
    EXPECT_EQ(fOpening::instance().Startup(), -1);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("エラー情報"));
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("キー：StartUp"))) << prompts[0].toStdString();
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("SysCfg.ini"))) << prompts[0].toStdString();
}

} // namespace
