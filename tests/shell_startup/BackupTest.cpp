#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StartupFixture.h"
#include "platform/db/DbTypes.h"
#include "support/FileEvents.h"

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
    // Makes the main database large enough that copying it takes a while.
    void fillMainDatabase(int megabytes) {
        ASSERT_FALSE(ldb::Engine::instance().isInUse(native("db\\Q5TavDB.mdb")));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(native("db\\Q5TavDB.mdb")).constData(), &db, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        const QByteArray sql = "CREATE TABLE Filler (b BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < " + QByteArray::number(megabytes) + ") INSERT INTO Filler SELECT randomblob(1048576) FROM n";
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close_v2(db);
    }
    // A process of its own that makes a copy into the backup folder (a forked copy of
    // this one, as another workstation would); it ends with the number of boxes it showed.
    static pid_t startBackup(const QString& folder, bool plainCopy, QStringList& boxes) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            boxes.clear();
            fOpening::CreateBackup(folder, plainCopy, 0);
            ::_exit(int(boxes.size()));
        }
        return pid;
    }
    static int exitCode(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// A copy written to after the day it was made (opened once with a database tool) still
// counts from the day it was made: the next day's start makes that day's copy.
TEST_F(BackupTest, ACopyWrittenToLaterCountsFromTheDayItWasMade) {
    const QDate today = QDate::currentDate();
    oldCopy(today.toString(QStringLiteral("yyyyMMdd")) + "Q5TavDB.mdb", today.addDays(1));
    if (!QFileInfo(native("db\\backup")).birthTime().isValid())
        GTEST_SKIP() << "this file system keeps no creation times";
    Clock::setFixed(QDateTime(today.addDays(1), QTime(10, 0)));
    fOpening::instance();
    Clock::setFixed(QDateTime());
    EXPECT_TRUE(copies().contains(today.addDays(1).toString(QStringLiteral("yyyyMMdd")) + "Q5TavDB.mdb")) << copies().join(u' ').toStdString();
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

TEST_F(BackupTest, OnlyWholeCopyNamesAreCounted) {
    struct Case {
        const char* name;
        int kind;  // the database whose copy it is; -1 none
    };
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
        QList<fOpening::BackupEntry> list{fOpening::BackupEntry{}};
        fOpening::ListBackups(native("db\\backup"), fOpening::BackupPattern(kind), list);
        QStringList listed, expected;
        for (const fOpening::BackupEntry& e : list)
            listed << e.name;
        for (const Case& c : cases)
            if (c.kind == kind)
                expected << QString::fromLatin1(c.name);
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
    const Case cases[] = {{7, 4}, {5, 4}, {4, 3}, {3, 2}, {2, 1}, {1, 0}, {0, 0}, {-1, 0}};
    const QDate today = Clock::today();
    for (const Case& c : cases) {
        QDir(native("db\\backup")).removeRecursively();
        QDir().mkpath(native("db\\backup"));
        for (int d = 1; d <= 4; ++d)
            oldCopy(QStringLiteral("2020010%1Q5TavDB.mdb").arg(d), today.addDays(d - 5));
        QList<fOpening::BackupEntry> list{fOpening::BackupEntry{}};
        fOpening::ListBackups(native("db\\backup"), fOpening::BackupPattern(0), list);
        fOpening::PruneBackups(native("db\\backup"), list, c.count);
        QStringList kept;
        for (int d = 5 - c.olderKept; d <= 4; ++d)  // the newest survive
            kept << QStringLiteral("2020010%1Q5TavDB.mdb").arg(d);
        EXPECT_EQ(copies(), kept) << "BackUpCount " << c.count;
    }
}

// A copy that cannot be removed names the real cause in the warning, not a bad path.
TEST_F(BackupTest, APruneThatFailsNamesItsCause) {
    const QString folder = native("db\\backup");
    QDir().mkpath(folder + "/20200101Q5TavDB.mdb/inside");  // a folder: the remove fails
    QList<fOpening::BackupEntry> list{{QStringLiteral("20200101Q5TavDB.mdb"), QStringLiteral("2020/01/01")}};
    fOpening::PruneBackups(folder, list, 1);
    ASSERT_EQ(titles, QStringList{QStringLiteral("自動バックアップ(削除)")});
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("エラー番号：70\r\nエラー詳細：書き込みできません。"))) << prompts[0].toStdString();
    EXPECT_EQ(list.size(), 1);
}

TEST_F(BackupTest, FirstCopyOfAMonthIsCompactedAndStillValid) {
    const QDate today = Clock::today();
    oldCopy("20000101Q5TavDB.mdb", today.addMonths(-2));
    fOpening::instance();
    const QString copy = native(QStringLiteral("db\\backup\\") + today.toString(QStringLiteral("yyyyMMdd")) + "Q5TavDB.mdb");
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(copy));
    EXPECT_FALSE(QFile::exists(copy + ".tmp"));
}

// A copy cut off in the middle (the program killed, the PC switched off) is never
// taken for the day's backup: the next start makes it again.
TEST_F(BackupTest, ACopyCutOffInTheMiddleNeverCountsAsTheDaysBackup) {
    fillMainDatabase(40);
    const QString folder = native("db\\backup");
    const QString day = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    // On a loaded machine the copy may be whole before the kill lands: that run cut
    // nothing off, so it is cleared away and the cut tried again.
    bool cutOff = false;
    for (int attempt = 0; attempt < 5 && !cutOff; ++attempt) {
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + u'/' + f);
        FileEvents events(folder);
        ASSERT_TRUE(events.ok());
        const pid_t other = startBackup(folder, true, prompts);
        FileEvents::Event first;
        const bool writing = events.waitFor(IN_CREATE | IN_MOVED_TO, [](const QString&) { return true; }, first);
        ::kill(other, SIGKILL);
        exitCode(other);
        ASSERT_TRUE(writing);
        cutOff = !QFile::exists(folder + u'/' + day + "Q5TavDB.mdb");
    }
    ASSERT_TRUE(cutOff) << "every copy was whole before it was killed";

    fOpening::instance();
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(folder + u'/' + day + "Q5TavDB.mdb"));
    // What the cut-off copy left behind is gone with it.
    EXPECT_EQ(copies(), (QStringList{day + "Q5TavDB.mdb", day + "Q5TavMailDB.mdb"}));
}

// Two workstations start on the same day and both make the day's (compacted) copy at
// once: neither removes or takes the other's files, and the day's copy is whole.
TEST_F(BackupTest, TwoBackupsOfTheSameDayKeepEachOthersFiles) {
    fillMainDatabase(40);
    const QString folder = native("db\\backup");
    const QString copy = folder + u'/' + Clock::today().toString(QStringLiteral("yyyyMMdd")) + "Q5TavDB.mdb";
    FileEvents events(folder);
    ASSERT_TRUE(events.ok());
    const pid_t other = startBackup(folder, false, prompts);
    FileEvents::Event first;
    const bool writing = events.waitFor(IN_CREATE, [](const QString&) { return true; }, first);
    ::kill(other, SIGSTOP);  // the other one halfway through its copy
    ASSERT_TRUE(writing);

    fOpening::CreateBackup(folder, false, 0);
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join(u'|').toStdString();
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(copy));

    ::kill(other, SIGCONT);
    EXPECT_EQ(exitCode(other), 0);  // the other one finished without an error box
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(copy));
    EXPECT_EQ(copies(), QStringList{QFileInfo(copy).fileName()});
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
