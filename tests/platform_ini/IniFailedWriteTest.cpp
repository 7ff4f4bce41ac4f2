// A write that the file system stops part way (disk full, a file-size limit) reports
// failure and leaves the settings file as it was, never cut short.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

#include "platform/ini/IniFile.h"
#include "support/TempAppFolder.h"

namespace {

TEST(IniFailedWrite, AWriteStoppedPartWayKeepsTheOldFile) {
    TempAppFolder app;
    QDir().mkpath(app.path(QStringLiteral("system")));
    const QString file = app.path(QStringLiteral("system\\SysCfg.ini"));
    const QByteArray old = "[Option]\r\nBackUpCount=5\r\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    IniFile::forget(file);

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = IniFile::writeString(file, u"Option", u"Memo", QString(3000, u'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(app.path(QStringLiteral("system"))).entryList(QDir::Files), QStringList{QStringLiteral("SysCfg.ini")});
    EXPECT_EQ(IniFile::readInt(file, u"Option", u"BackUpCount", 0), 5);
}

} // namespace
