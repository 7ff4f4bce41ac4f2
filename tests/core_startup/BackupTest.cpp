#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "StartupFixture.h"
#include "platform/db/DbTypes.h"

namespace {

class BackupTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(Installation::Run());
        QDir().mkpath(native("db\\backup"));
    }
    QStringList copies() const {
        QStringList files = QDir(native("db\\backup")).entryList(QDir::Files, QDir::Name);
        return files.filter(QRegularExpression(QStringLiteral("^(?!.*\\.ldb$)")));
    }
    // An older copy, written on the given day.
    void oldCopy(const QString& name, const QDate& day) {
        const QString path = native(QStringLiteral("db\\backup\\") + name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        f.setFileTime(QDateTime(day, QTime(9, 0)), QFileDevice::FileModificationTime);
    }
};

TEST_F(BackupTest, OneCopyPerDayOfEachDatabaseAndTheyAreValidDatabases) {
    const QString day = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    fOpening::instance();
    EXPECT_EQ(copies(), (QStringList{day + "Q5TavDB.mdb", day + "Q5TavMailDB.mdb"}));
    for (const QString& c : copies())
        EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(native(QStringLiteral("db\\backup\\") + c)));
    const QDateTime first = QFileInfo(native(QStringLiteral("db\\backup\\") + day + "Q5TavDB.mdb")).lastModified();
    fOpening::Closed();
    // A second start the same day makes nothing, even when the copy was renamed by hand.
    QFile::rename(native(QStringLiteral("db\\backup\\") + day + "Q5TavDB.mdb"), native("db\\backup\\20000101Q5TavDB.mdb"));
    fOpening::instance();
    EXPECT_EQ(copies(), (QStringList{"20000101Q5TavDB.mdb", day + "Q5TavMailDB.mdb"}));
    EXPECT_EQ(QFileInfo(native("db\\backup\\20000101Q5TavDB.mdb")).lastModified(), first);
}

TEST_F(BackupTest, OldestCopiesGoBeyondTheCountAndForeignFilesStay) {
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"BackUpCount", QStringLiteral("3"));
    const QDate today = Clock::today();
    oldCopy("20200101Q5TavDB.mdb", today.addDays(-3));
    oldCopy("20200102Q5TavDB.mdb", today.addDays(-2));
    oldCopy("20200103Q5TavDB.mdb", today.addDays(-1));
    oldCopy("notes.txt", today.addDays(-9));
    oldCopy("20190101Q5TavMailDB.mdb", today.addDays(-9));
    fOpening::instance();
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(copies(), (QStringList{"20190101Q5TavMailDB.mdb", "20200102Q5TavDB.mdb", "20200103Q5TavDB.mdb",
                                     day + "Q5TavDB.mdb", day + "Q5TavMailDB.mdb", "notes.txt"}));
}

TEST_F(BackupTest, FirstCopyOfAMonthIsCompactedAndStillValid) {
    const QDate today = Clock::today();
    oldCopy("20000101Q5TavDB.mdb", today.addMonths(-2));
    fOpening::instance();
    const QString copy = native(QStringLiteral("db\\backup\\") + today.toString(QStringLiteral("yyyyMMdd")) + "Q5TavDB.mdb");
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(copy));
    EXPECT_FALSE(QFile::exists(copy + ".tmp"));
}

TEST_F(BackupTest, SwitchedOffOrMissingFolderDeclined) {
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"ChkBackUp", QStringLiteral("1"));
    fOpening::instance();
    EXPECT_TRUE(copies().isEmpty());
    fOpening::Closed();
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"ChkBackUp", QStringLiteral("0"));
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"BackUpName", AppFolder() + QStringLiteral("nowhere"));
    answer = MsgBox::vbCancel;
    fOpening::instance();
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_EQ(titles, QStringList{QStringLiteral("データベースバックアップ")});
}

} // namespace
