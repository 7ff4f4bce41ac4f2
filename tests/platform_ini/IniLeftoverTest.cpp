// A save killed between linking its new content beside the settings file and the rename
// leaves a whole copy "<file>.XXXXXX" there: the next save of the file removes it, and
// nothing else (an office's own copy, another file's, another PC's save still going on).

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "platform/ini/IniFile.h"
#include "platform/os/SafeFile.h"
#include "support/TempAppFolder.h"

namespace {

TEST(IniLeftover, TheNextSaveRemovesWhatAKilledSaveOfTheFileLeftBesideIt) {
    TempAppFolder app;
    const QString folder = app.path(QStringLiteral("system"));
    QDir().mkpath(folder);
    const QString file = app.path(QStringLiteral("system\\SysCfg1.ini"));
    ASSERT_TRUE(IniFile::writeString(file, u"Option", u"BackUpCount", QStringLiteral("5")));
    struct Case {
        const char* name;
        int ageSeconds;  // since it was last written
        bool kept;
    };
    const Case cases[] = {
        {"SysCfg1.ini.Ab3xYz", SafeFile::kLeftoverAgeSeconds + 60, false},  // a killed save's copy
        {"SysCfg1.ini.9QwErT", 3600 * 24 * 30, false},
        {"SysCfg1.ini.Qw3rTy", 2, true},                     // another PC's save still going on
        {"SysCfg1.ini.backup", 3600 * 24 * 30, true},        // the office's own copies
        {"SysCfg1.ini.250101", 3600 * 24 * 30, true},
        {"SysCfg2.ini.Ab3xYz", 3600 * 24 * 30, true},        // a file of another name
        {"SysCfg1.ini.Ab3xY", 3600 * 24 * 30, true},
        {"SysCfg1.ini.Ab3xYzW", 3600 * 24 * 30, true},
        {"SysCfg1.ini.lock.Ab3xYz", 3600 * 24 * 30, true},
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Case& c : cases) {
        QFile f(QDir(folder).filePath(QString::fromUtf8(c.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Option]\r\nBackUpCount=4\r\n");
        ASSERT_TRUE(f.flush());  // a write after the stamp would stamp it anew
        ASSERT_TRUE(f.setFileTime(now.addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
    }

    ASSERT_TRUE(IniFile::writeString(file, u"Option", u"BackUpCount", QStringLiteral("6")));

    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(QDir(folder).filePath(QString::fromUtf8(c.name))), c.kept) << c.name;
    EXPECT_EQ(IniFile::readInt(file, u"Option", u"BackUpCount", 0), 6);
}

} // namespace
