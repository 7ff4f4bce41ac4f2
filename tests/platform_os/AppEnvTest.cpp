/*
 * Checks that the application folder ends in a slash, that backslash paths become native, and that
 * a set user name overrides the account's.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"

TEST(AppEnv, FolderEndsWithSlashAndSystemPathsBecomeNative) {
    TempAppFolder tmp;
    EXPECT_TRUE(AppFolder().endsWith(u'/'));
    EXPECT_EQ(AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb")), AppFolder() + QStringLiteral("db/Q5TavDB.mdb"));
}

TEST(AppEnv, UserNameComesFromPasswordDatabaseNotEnvironment) {
    // Both variables differ from the account name, so a name read from either would fail the
    // comparison.
    qputenv("USER", "someone-else");
    qputenv("LOGNAME", "someone-else");
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(WindowsUserName(), QString::fromLocal8Bit(pw->pw_name));
    AppEnv::setUserName(QStringLiteral("taro"));
    EXPECT_EQ(WindowsUserName(), QStringLiteral("taro"));
    AppEnv::setUserName(QString());
}
