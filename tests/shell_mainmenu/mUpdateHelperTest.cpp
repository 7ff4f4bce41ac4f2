/*
 * Checks the text handed to the update program and the decision to run it at program start. The
 * first test compares plain strings without a fixture; the others call RunAutoUpdate against the
 * AutoUpdate switch in the user's own SysEnv.ini and look at the file, launcher.started and boxes.
 * A false result means that the start goes on.
 */
#include "MainMenuFixture.h"

#include "shell/startup/mUpdateHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

TEST(UpdateHelper, ArgumentsAndCommandLine) {
    // completeBaseName() drops the last suffix only, so a.b.exe gives a.b.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The leading blank lets the string follow the quoted program path directly.
    const QString args = QStringLiteral(" /cm:-c /ap:\"＠kelto-Tavlen Tarnbrook 賃貸版Ver.7\" /ex:") + exe
                         + QStringLiteral(" /us:keltotavlen/soft/q5/qx /up:keltotavlen/soft/q5/");
    EXPECT_EQ(mUpdateHelper::GetUpdateArguments(), args);
    EXPECT_EQ(mUpdateHelper::UpdateCommandLine(QStringLiteral("/opt/my app/Autoup"), {}),
              QStringLiteral("\"/opt/my app/Autoup\"") + args);
    // Two empty parameters joined by a blank would not be empty, yet /re: must be left out here
    // too.
    EXPECT_EQ(mUpdateHelper::UpdateCommandLine(QStringLiteral("/x/Autoup"), {QString(), QString()}),
              QStringLiteral("\"/x/Autoup\"") + args);
    EXPECT_EQ(mUpdateHelper::UpdateCommandLine(QStringLiteral("/x/Autoup"), {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("\"/x/Autoup\"") + args + QStringLiteral(" /re:\"a b\""));
    EXPECT_EQ(mUpdateHelper::GetMachineName(2), QString());
    EXPECT_EQ(mUpdateHelper::GetMachineName(1), WindowsUserName());
}

TEST_F(MainMenuTest, AutoUpdateFirstStartWritesTheSwitchAndStartsNothingThatIsNotInstalled) {
    QStringList none;
    EXPECT_FALSE(mUpdateHelper::RunAutoUpdate(none, 1));
    const QString env = QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini");
    // The missing switch is created as on, and still nothing starts because no update program is
    // installed.
    EXPECT_EQ(readIni(env, QStringLiteral("Option"), QStringLiteral("AutoUpdate")), QStringLiteral("1"));
    EXPECT_TRUE(launcher.started.isEmpty());
    // Switched off: nothing is written or started.
    writeIni(env, QStringLiteral("Option"), QStringLiteral("AutoUpdate"), QStringLiteral("0"));
    EXPECT_FALSE(mUpdateHelper::RunAutoUpdate(none, 1));
    EXPECT_EQ(readIni(env, QStringLiteral("Option"), QStringLiteral("AutoUpdate")), QStringLiteral("0"));
    EXPECT_TRUE(boxes.isEmpty());
}

// A settings file that takes no write: the error box under the program's title, nothing
// started, and the start goes on.
TEST_F(MainMenuTest, AutoUpdateSwitchThatCannotBeWrittenIsReportedAndStartsNothing) {
    // A folder in the settings file's place takes no write (whoever runs the test).
    const QString env = QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini");
    const QString path = AppEnv::appPath(env);
    // An existing file would make mkpath fail, so it goes first.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    QStringList none;
    const bool ended = mUpdateHelper::RunAutoUpdate(none, 1);
    // Removed before the checks, because a failing ASSERT would skip it and leave the folder in
    // the way of later writes.
    QDir(path).removeRecursively();
    EXPECT_FALSE(ended);
    ASSERT_EQ(boxes.size(), 1);
    // The error number stands on a line of its own ahead of the text.
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("75\r\n"))) << boxes[0].prompt.toStdString();
    EXPECT_EQ(boxes[0].title, QGuiApplication::applicationDisplayName());
    // buttons combines several flags, so the critical icon is tested as a bit.
    EXPECT_TRUE(boxes[0].buttons & MsgBox::vbCritical);
    EXPECT_TRUE(launcher.started.isEmpty());
}
