#include "LogFixture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/os/ProcessFiles.h"
#include "support/FileEvents.h"
#include "platform/dialogs/UnattendedBoxes.h"

using namespace mLogData;

// A first start that ended between making the month's file and its table leaves a
// file without LogData. The first record asks once, the repair gives the file its
// table, and the start goes on without further questions then or later.
TEST_F(LogFixture, MonthFileWithoutItsTableIsRepairedOnceAndWritesGoOn) {
    QDir().mkpath(folder.path("log"));
    ldb::Engine::instance().createDatabase(monthFile(), connectText()).close();
    int questions = 0;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        if (r.title == QStringLiteral("データベース破損"))
            return ++questions < 5 ? int(MsgBox::vbOK) : int(MsgBox::vbCancel);  // ends a loop, should there be one
        return int(MsgBox::vbOK);
    });

    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, QStringLiteral("LogData WriteProc"));
    EXPECT_FALSE(LogDbCreateFailed);
    QList<QStringList> r = rows();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][2], QStringLiteral("修復"));
    EXPECT_TRUE(QFileInfo::exists(folder.path("log\\Errdb\\C_2000-202406")));

    // The next records, of this start and of the next, go in without a box.
    WriteProc(true, "ログイン名", "user");
    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(rows().size(), 3);
}

namespace {

// A month's file whose LogData refuses every new row: a repair keeps it (its rows still read).
void refuseEveryRow(const QString& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON LogData BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

// When the repair cannot make a working file, its own record fails and asks again, until
// the user ends the cycle with Cancel; a later write that fails asks again.
TEST_F(LogFixture, RepairThatDoesNotHelpAsksAgainUntilCancel) {
    WriteProc(true, "保存", "物件マスタ");
    refuseEveryRow(monthFile());
    int questions = 0, cancelAt = 3;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        if (r.title == QStringLiteral("データベース破損"))
            return ++questions < cancelAt ? int(MsgBox::vbOK) : int(MsgBox::vbCancel);
        return int(MsgBox::vbOK);
    });
    WriteProc(true, "削除", "物件マスタ");
    EXPECT_EQ(questions, 3);  // the write's question, then one for each repair's own record
    cancelAt = 4;
    WriteProc(true, "削除", "物件マスタ");
    EXPECT_EQ(questions, 4);
}

// A program nobody sits at answers every box with OK: there the repair's own record that
// fails asks nothing, so the write ends after one repair.
TEST_F(LogFixture, UnattendedRepairThatDoesNotHelpEndsAfterOneQuestion) {
    WriteProc(true, "保存", "物件マスタ");
    refuseEveryRow(monthFile());
    int questions = 0;
    MsgBox::setUnattendedHandler([&](const MsgBox::Request& r) {
        if (r.title == QStringLiteral("データベース破損"))
            ++questions;
        return int(MsgBox::vbOK);
    });
    WriteProc(true, "削除", "物件マスタ");
    MsgBox::setHandler({});
    EXPECT_EQ(questions, 1);
}

namespace {

// Makes a month's file large, so that checking a copy of it takes a while.
void fill(const QString& file, int megabytes) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray sql = "CREATE TABLE Filler (b BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < " + QByteArray::number(megabytes) + ") INSERT INTO Filler SELECT randomblob(1048576) FROM n";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
}

int exitCode(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Two workstations repair two months on the same day, each stopped right after it has
// written its recovered file: neither removes nor takes the other's file, so each month
// keeps its own records.
TEST_F(LogFixture, TwoRepairsOfTheSameDayKeepEachOthersFiles) {
    at(2024, 4, 10);
    WriteProc(true, "四月", "物件マスタ");
    at(2024, 5, 10);
    WriteProc(true, "五月", "物件マスタ");
    fill(monthFile(2024, 4), 30);
    fill(monthFile(2024, 5), 30);
    at(2024, 6, 14);
    ASSERT_FALSE(ldb::Engine::instance().isInUse(monthFile(2024, 4)));
    ASSERT_FALSE(ldb::Engine::instance().isInUse(monthFile(2024, 5)));

    FileEvents events(folder.path("log"));
    ASSERT_TRUE(events.ok());
    // A repair in a process of its own; it ends with the number of boxes it showed.
    const auto start = [this](int month) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            boxes.clear();
            restoration(mLogData::monthFilePath(2024, month));
            ::_exit(int(boxes.size()));
        }
        return pid;
    };
    const auto recovered = [](const QString& name) { return name.startsWith(QStringLiteral("restoration")); };
    FileEvents::Event written;
    const pid_t april = start(4);
    const bool aprilWritten = events.waitFor(IN_CLOSE_WRITE, recovered, written);
    ::kill(april, SIGSTOP);
    const pid_t may = start(5);
    const bool mayWritten = events.waitFor(IN_CLOSE_WRITE, recovered, written);
    ::kill(may, SIGSTOP);
    ::kill(april, SIGCONT);
    const int aprilBoxes = exitCode(april);
    ::kill(may, SIGCONT);
    const int mayBoxes = exitCode(may);
    ASSERT_TRUE(aprilWritten);
    ASSERT_TRUE(mayWritten);
    EXPECT_EQ(aprilBoxes, 0);
    EXPECT_EQ(mayBoxes, 0);

    const QList<QStringList> aprilRows = rows(2024, 4);
    ASSERT_EQ(aprilRows.size(), 1);
    EXPECT_EQ(aprilRows[0][2], QStringLiteral("四月"));
    const QList<QStringList> mayRows = rows(2024, 5);
    ASSERT_EQ(mayRows.size(), 1);
    EXPECT_EQ(mayRows[0][2], QStringLiteral("五月"));
    EXPECT_EQ(rows(2024, 6).size(), 2);  // the two repair records
    // Nothing of either repair is left in the folder (beside the files' lock sidecars).
    const QStringList left = QDir(folder.path("log")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left.filter(QRegularExpression(QStringLiteral("\\.log$"))),
              (QStringList{"C_2000-202404.log", "C_2000-202405.log", "C_2000-202406.log"}));
    EXPECT_TRUE(left.filter(QStringLiteral("restoration")).isEmpty()) << left.join(u' ').toStdString();
}

// A month's file that carries the registry's stamp but lost LogData: the start's check
// makes the table again without a box, records go in, and the next start asks nothing.
TEST_F(LogFixture, StampedMonthFileThatLostItsTableGetsItBackAtTheStart) {
    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    ASSERT_EQ(rows().size(), 1);
    {
        ldb::Database db =
            ldb::Engine::instance().defaultWorkspace().openDatabase(monthFile(), false, false, connectText());
        db.execute(QStringLiteral("DROP TABLE LogData"));
        db.close();
    }
    for (int start = 0; start < 2; ++start) {
        CheckMonthFile();
        WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    }
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rows().size(), 2);
}

// A new month's file is built under a name of the process: nothing of that name stays.
TEST_F(LogFixture, NewMonthFileLeavesNoBuildingFiles) {
    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    at(2024, 7, 1);
    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    ASSERT_EQ(rows(2024, 7).size(), 1);
    const QStringList left = QDir(folder.path("log")).entryList({QStringLiteral("*.new*")}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

// A process of this computer killed while it built the month's file left its building
// files: the next start's check removes them, and the month's file is made whole.
TEST_F(LogFixture, BuildingFilesOfAKilledProcessGoAtTheNextStart) {
    QDir().mkpath(folder.path("log"));
    const QString building = ProcessFiles::privatePath(monthFile()).replace(
        ProcessFiles::tag(), ProcessFiles::tagOf(999999999));  // a number no running process has
    const QStringList left = {building, building + QStringLiteral("-journal"), building + QStringLiteral(".ldb")};
    for (const QString& path : left) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    CheckMonthFile();
    for (const QString& path : left)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}
