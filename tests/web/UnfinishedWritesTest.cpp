// Before a website output the temporary files that killed page writes left in the site
// folder go; an office's own copy of a page and a write still going on stay.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/os/SafeFile.h"
#include "web/SiteFiles.h"

namespace {

TEST(UnfinishedWrites, OnlyOldTemporaryFilesOfPageWritesGo) {
    QTemporaryDir site;
    ASSERT_TRUE(QDir(site.path()).mkpath(QStringLiteral("g/1")));
    struct Case {
        const char* path;
        int ageSeconds;
        bool kept;
    };
    const Case cases[] = {
        {"index.html.Ab3xYz", SafeFile::kLeftoverAgeSeconds + 60, false},
        {"g/1/5001.html.gF8vXo", 3600, false},
        {"bukken.html.Qw3rTy", 2, true},          // a write still going on
        {"index.html.backup", 3600, true},        // the office's own copies
        {"index.html.250101", 3600, true},
        {"index.html", 3600, true},
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Case& c : cases) {
        QFile f(QDir(site.path()).filePath(QString::fromUtf8(c.path)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
        ASSERT_TRUE(f.flush());  // a write after the stamp would stamp it anew
        ASSERT_TRUE(f.setFileTime(now.addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(SiteFiles::removeUnfinishedWrites(site.path()), 2);
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(QDir(site.path()).filePath(QString::fromUtf8(c.path))), c.kept) << c.path;
}

} // namespace
