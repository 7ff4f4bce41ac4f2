/*
 * Starts the opening window on an installed temporary folder and checks which copies of the main
 * and the mail database it leaves in db\backup. Calling fOpening::instance() is enough to make and
 * prune the copies, and Closed() has to come before the next instance() for it to count as another
 * start. The options in SysCfg.ini control the switch, the folder and the number kept. Some tests
 * call ListBackups and PruneBackups directly, where the list filled by the first is the input of
 * the second.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "StartupFixture.h"
#include "platform/db/DbTypes.h"

namespace {

class BackupTest : public StartupFixture {
protected:
    // The installation puts the databases in place that a start copies, so it has to succeed
    // before the backup folder is of use.
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(Installation::Run());
        QDir().mkpath(native("db\\backup"));
    }
    QStringList copies() const {
        // Sorted by name, so expected lists have to be written in that order, with dated names
        // before notes.txt. Lock files ending in .ldb are left out, because they come and go with
        // open databases.
        QStringList files = QDir(native("db\\backup")).entryList(QDir::Files, QDir::Name);
        return files.filter(QRegularExpression(QStringLiteral("^(?!.*\\.ldb$)")));
    }
    // An older copy, written on the given day.
    void oldCopy(const QString& name, const QDate& day) {
        const QString path = native(QStringLiteral("db\\backup\\") + name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // Buffered data written after setFileTime would move the modification time back to now, so
        // it has to reach the file first.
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
    // Kept to show later that the renamed file is still this copy and was not made anew.
    const QDateTime first = QFileInfo(native(QStringLiteral("db\\backup\\") + day + "Q5TavDB.mdb")).lastModified();
    fOpening::Closed();
    // A second start the same day makes nothing, even when the copy was renamed by hand.
    QFile::rename(native(QStringLiteral("db\\backup\\") + day + "Q5TavDB.mdb"), native("db\\backup\\20000101Q5TavDB.mdb"));
    // The name now says the year 2000, but renaming keeps the modification time. The start
    // therefore has to recognise today's copy by its file time, not by its name.
    fOpening::instance();
    EXPECT_EQ(copies(), (QStringList{"20000101Q5TavDB.mdb", day + "Q5TavMailDB.mdb"}));
    EXPECT_EQ(QFileInfo(native("db\\backup\\20000101Q5TavDB.mdb")).lastModified(), first);
}

TEST_F(BackupTest, OldestCopiesGoBeyondTheCountAndForeignFilesStay) {
    // The limit includes today's copy and applies to each database separately. Three older main
    // copies plus today's make four, so 20200101 goes; the mail database has only two and keeps
    // its older one.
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

TEST_F(BackupTest, OnlyWholeCopyNamesAreCounted) {
    struct Case {
        const char* name;
        int kind;  // the database whose copy it is; -1 none
    };
    // A copy name is eight digits, Q, a number, TavDB or TavMailDB and .mdb, in any letter case,
    // with nothing before or after. Q12 shows that the number may have more than one digit,
    // TavDBxmdb that the dot is literal, and 2026100 has only seven digits.
    const Case cases[] = {
        {"20261001Q5TavDB.mdb", 0},
        {"20261002q5tavdb.MDB", 0},
        {"20261003Q12TavDB.mdb", 0},
        {"20261004Q5TavMailDB.mdb", 1},
        {"20261001Q5TavDB.mdb.before-upgrade", -1},
        {"copy of 20261001Q5TavDB.mdb", -1},
        {"20261001Q5TavDB.mdb.tmp", -1},
        {"20261001Q5TavDBxmdb", -1},
        {"20261001Q5TavDB.mdb-journal", -1},
        {"2026100Q5TavDB.mdb", -1},
        {"20261001Q5TavMailDB.mdb.old", -1},
    };
    for (const Case& c : cases)
        oldCopy(QString::fromLatin1(c.name), Clock::today().addDays(-3));
    for (int kind : {0, 1}) {
        // The list goes in with one blank entry that has to be gone afterwards, otherwise an empty
        // name would turn up in listed.
        QList<fOpening::BackupEntry> list{fOpening::BackupEntry{}};
        fOpening::ListBackups(native("db\\backup"), fOpening::BackupPattern(kind), list);
        QStringList listed, expected;
        for (const fOpening::BackupEntry& e : list)
            listed << e.name;
        for (const Case& c : cases)
            if (c.kind == kind)
                expected << QString::fromLatin1(c.name);
        // Both lists are sorted because the test does not depend on the order in which ListBackups
        // returns the entries.
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected) << "kind " << kind;
    }
    // A start with a limit of one copy deletes every older copy and nothing else.
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"BackUpCount", QStringLiteral("1"));
    fOpening::instance();
    const QString day = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    QStringList expected{day + "Q5TavDB.mdb", day + "Q5TavMailDB.mdb"};
    for (const Case& c : cases)
        if (c.kind < 0)
            expected << QString::fromLatin1(c.name);
    expected.sort();
    EXPECT_EQ(copies(), expected);
}

TEST_F(BackupTest, CountOfCopiesKeptBesideTodaysOne) {
    struct Case {
        int count;
        int olderKept;  // of four older copies
    };
    // The count includes today's copy, which does not exist yet here, so a limit of 4 leaves three
    // older ones and a limit of 1 none. From 5 upwards all four fit. Zero and negative values mean
    // no limit.
    const Case cases[] = {{7, 4}, {5, 4}, {4, 3}, {3, 2}, {2, 1}, {1, 0}, {0, 4}, {-1, 4}};
    const QDate today = Clock::today();
    for (const Case& c : cases) {
        // Emptied for each case, or survivors of the previous limit would be counted again.
        QDir(native("db\\backup")).removeRecursively();
        QDir().mkpath(native("db\\backup"));
        // Names and file times rise together: d = 1 is four days old, d = 4 is from yesterday.
        for (int d = 1; d <= 4; ++d)
            oldCopy(QStringLiteral("2020010%1Q5TavDB.mdb").arg(d), today.addDays(d - 5));
        QList<fOpening::BackupEntry> list{fOpening::BackupEntry{}};
        fOpening::ListBackups(native("db\\backup"), fOpening::BackupPattern(0), list);
        fOpening::PruneBackups(native("db\\backup"), list, c.count);
        QStringList kept;
        // With three kept the loop runs from 2 to 4; with none it starts at 5 and leaves the
        // expected list empty.
        for (int d = 5 - c.olderKept; d <= 4; ++d)  // the newest survive
            kept << QStringLiteral("2020010%1Q5TavDB.mdb").arg(d);
        EXPECT_EQ(copies(), kept) << "BackUpCount " << c.count;
    }
}

TEST_F(BackupTest, FirstCopyOfAMonthIsCompactedAndStillValid) {
    const QDate today = Clock::today();
    // The only older copy lies two months back, so today's is the first of its month.
    oldCopy("20000101Q5TavDB.mdb", today.addMonths(-2));
    fOpening::instance();
    const QString copy = native(QStringLiteral("db\\backup\\") + today.toString(QStringLiteral("yyyyMMdd")) + "Q5TavDB.mdb");
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(copy));
    // A leftover .tmp file would not match the copy names and so would never be pruned.
    EXPECT_FALSE(QFile::exists(copy + ".tmp"));
}

TEST_F(BackupTest, SwitchedOffOrMissingFolderDeclined) {
    // The switch is inverted: 1 turns the copies off, and 0 below turns them on again.
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"ChkBackUp", QStringLiteral("1"));
    fOpening::instance();
    EXPECT_TRUE(copies().isEmpty());
    fOpening::Closed();
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"ChkBackUp", QStringLiteral("0"));
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"BackUpName", AppFolder() + QStringLiteral("nowhere"));
    answer = MsgBox::vbCancel;
    fOpening::instance();
    EXPECT_TRUE(copies().isEmpty());
    // One title for both starts together, so the start with copies switched off asked nothing.
    EXPECT_EQ(titles, QStringList{QStringLiteral("データベースバックアップ")});
}

} // namespace
