/*
 * Checks the file logger, the global logger set up from the INI file, and the stopwatch. The
 * logger tests write into a temporary application folder under a fixed clock, then read the file
 * back as raw bytes or as text decoded from CP932. The stopwatch tests replace the tick source
 * with a counter they advance by hand, so elapsed times are exact. Clock, tick source and global
 * logger are shared by the whole process, which is why the fixtures set the clock and tick source
 * before each test and hand back an empty value afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "platform/ini/IniFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 3))); }
    void TearDown() override { Clock::setFixed(QDateTime()); }

    QString logPath() const { return tmp.folder() + QStringLiteral("test.log"); }
    QByteArray bytes() const {
        QFile f(logPath());
        // A file that was not written reads as empty, so a test cannot tell it from an empty file
        // here; tests that need the difference ask QFile::exists().
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString text() const { return TextCodec::fromCp932(bytes()); }
    cLogger2 open(int level) {
        cLogger2 log;
        log.setOutputPath(logPath());
        log.setOutputLevel(level);
        // A new logger is silent until this switch is set; without it each test using open() would
        // find no file.
        log.setAllowOutput(true);
        return log;
    }

    // Built anew for each test, so no log file is left from an earlier one. File names are
    // appended directly to folder(), which must end with a separator.
    TempAppFolder tmp;
};

TEST_F(LoggerTest, WarningWithErrorWritesFourCp932Lines) {
    cLogger2 log = open(cLogger2::Info);
    log.WarnOut(QStringLiteral("StepmailStartup"), -2147467259, QStringLiteral("ファイルが見つかりません。"),
                QStringLiteral("Q5Tav"));
    const QString expected = QStringLiteral("2016/06/14 09:05:03【WARN】StepmailStartup\r\n"
                                            "【Err.Number】-2147467259\r\n"
                                            "【Err.Description】ファイルが見つかりません。\r\n"
                                            "【Err.Source】Q5Tav\r\n");
    // Compared as bytes, because decoding first could hide a wrong encoding or line end.
    EXPECT_EQ(bytes(), TextCodec::toCp932(expected));
    EXPECT_TRUE(bytes().contains(QByteArray("\x81\x79WARN\x81\x7A"))); // 【 】 in CP932
}

// The error number alone decides about the detail lines: with 0 the given description and source
// are dropped, with 5 all three lines appear even though two values are empty.
TEST_F(LoggerTest, EntriesAppendAndErrorZeroWritesOneLine) {
    cLogger2 log = open(cLogger2::Debug);
    log.InfoOut(QStringLiteral("first"), 0, QStringLiteral("ignored"), QStringLiteral("ignored"));
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(23, 59, 59)));
    log.ErrorOut(QStringLiteral("second"), 5, QString(), QString());
    EXPECT_EQ(text(), QStringLiteral("2016/06/14 09:05:03【INFO】first\r\n"
                                     "2016/06/14 23:59:59【ERROR】second\r\n"
                                     "【Err.Number】5\r\n【Err.Description】\r\n【Err.Source】\r\n"));
}

TEST_F(LoggerTest, LinesBelowTheLevelAreDropped) {
    struct Case {
        int level;
        const char* expectedTags;
    } cases[] = {{0, "DEBUG INFO WARN ERROR"}, {1, "INFO WARN ERROR"}, {2, "WARN ERROR"}, {3, "ERROR"}};
    for (const Case& c : cases) {
        // The logger appends, so lines of the previous level would otherwise be counted again.
        QFile::remove(logPath());
        cLogger2 log = open(c.level);
        log.DebugOut(QStringLiteral("d"));
        log.InfoOut(QStringLiteral("i"));
        log.WarnOut(QStringLiteral("w"));
        log.ErrorOut(QStringLiteral("e"));
        QStringList tags;
        // Takes the text between the brackets of each line, so "...【WARN】w" becomes "WARN".
        for (const QString& line : text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            tags << line.section(u'【', 1).section(u'】', 0, 0);
        EXPECT_EQ(tags.join(u' '), QString::fromLatin1(c.expectedTags)) << "level " << c.level;
    }
}

TEST_F(LoggerTest, NewLoggerWritesNothingUntilOutputIsAllowed) {
    cLogger2 log;
    log.setOutputPath(logPath());
    log.ErrorOut(QStringLiteral("x"), 1, QStringLiteral("d"), QStringLiteral("s"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(LoggerTest, MissingFolderCreatesNothingAndFailsNothing) {
    cLogger2 log = open(cLogger2::Debug);
    log.setOutputPath(tmp.folder() + QStringLiteral("nofolder\\sub\\x.log"));
    log.ErrorOut(QStringLiteral("x"), 1, QStringLiteral("d"), QStringLiteral("s"));
    EXPECT_FALSE(QDir(tmp.folder() + QStringLiteral("nofolder")).exists());
    // Also catches a file created in the folder itself under a name that contains the backslashes.
    EXPECT_EQ(QDir(tmp.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

TEST_F(LoggerTest, SystemPathWithBackslashesIsWritten) {
    QDir(tmp.folder()).mkdir(QStringLiteral("sub"));
    cLogger2 log = open(cLogger2::Debug);
    log.setOutputPath(tmp.folder() + QStringLiteral("sub\\a.log"));
    log.InfoOut(QStringLiteral("x"));
    EXPECT_TRUE(QFile::exists(tmp.folder() + QStringLiteral("sub/a.log")));
}

// The day in the file name is taken when the logger is configured, while each entry is stamped
// with the current time. An entry of the 15th at 00:00:05 therefore goes into the file of the
// 14th.
TEST_F(LoggerTest, GlobalLoggerKeepsTheStartDayAndInfoLevel) {
    ConfigureGlobalLogger();
    Clock::setFixed(QDateTime(QDate(2016, 6, 15), QTime(0, 0, 5))); // the run passes midnight
    Logger().DebugOut(QStringLiteral("dropped"));
    Logger().InfoOut(QStringLiteral("kept"));
    QFile f(tmp.folder() + QStringLiteral("kelto20160614.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2016/06/15 00:00:05\x81\x79INFO\x81\x7Akept\r\n"));
    EXPECT_FALSE(QFile::exists(tmp.folder() + QStringLiteral("kelto20160615.log")));
}

TEST_F(LoggerTest, GlobalLoggerTakesDebugLevelFromSysDat) {
    const struct {
        const char* ini;
        bool debugWritten;
    } cases[] = {{"[System]\r\nForceDebugOut=1\r\n", true},
                 {"[system]\r\nforcedebugout=2\r\n", false},
                 {nullptr, false}};
    const QString keltoPath = tmp.folder() + QStringLiteral("kelto20160614.log");
    for (const auto& c : cases) {
        QDir(tmp.folder()).mkpath(QStringLiteral("system"));
        // Removed in each round, so that the row without INI text really runs without a file.
        QFile::remove(tmp.folder() + QStringLiteral("system/SysDat.ini"));
        // A "timing" line left from the first round would make the later rows fail.
        QFile::remove(keltoPath);
        if (c.ini) {
            QFile ini(tmp.folder() + QStringLiteral("system/SysDat.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(c.ini);
        }
        IniFile::clearCache(); // the file was changed behind the INI engine's back
        // Must follow the clearing of the cache, since the debug level is taken from the INI file
        // here.
        ConfigureGlobalLogger();
        Logger().DebugOut(QStringLiteral("timing: 12ms"));
        // Passes at both levels, so the log file exists even when the debug line is dropped.
        Logger().InfoOut(QStringLiteral("info"));
        QFile f(keltoPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().contains("timing"), c.debugWritten) << (c.ini ? c.ini : "no file");
    }
}

TEST(LogLevel, ForceDebugOutOneShowsDebug) {
    EXPECT_EQ(LogLevelFromForceDebugOut(1), cLogger2::Debug);
    for (int v : {0, 2, -1})
        EXPECT_EQ(LogLevelFromForceDebugOut(v), cLogger2::Info) << v;
}

// Lets a test set the time by changing tick instead of waiting.
class StopWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        cStopWatch::setTickSource([this] { return tick; });
    }
    // The installed function points into this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { cStopWatch::setTickSource({}); }
    quint32 tick = 1000;
};

TEST_F(StopWatchTest, MeasuresBetweenStartNewAndStop) {
    cStopWatch w;
    EXPECT_EQ(w.ElapsedMilliseconds(), 0);
    w.StartNew();
    EXPECT_TRUE(w.IsRunning());
    tick += 1500;
    EXPECT_EQ(w.ElapsedMilliseconds(), 0); // not readable while running
    w.Stoped();
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(w.ElapsedMilliseconds(), 1500);
    EXPECT_DOUBLE_EQ(w.ElapsedSeconds(), 1.5);
    tick += 700;
    w.Stoped(); // a second stop keeps the first reading
    EXPECT_EQ(w.ElapsedMilliseconds(), 1500);
}

TEST_F(StopWatchTest, StartNewOnRunningWatchAndStartAfterStopContinue) {
    cStopWatch w;
    w.StartNew();
    tick += 100;
    w.StartNew(); // does not restart
    tick += 100;
    w.Stoped();
    EXPECT_EQ(w.ElapsedMilliseconds(), 200);
    tick += 50;
    w.Start(); // continues from the first start
    tick += 10;
    w.Stoped();
    // Start() keeps the first start tick, so the 50 ms while stopped count too: 200 + 50 + 10 =
    // 260.
    EXPECT_EQ(w.ElapsedMilliseconds(), 260);
    w.Reset();
    EXPECT_EQ(w.ElapsedMilliseconds(), 0);
    EXPECT_FALSE(w.IsRunning());
}

TEST_F(StopWatchTest, OneWrapOfTheCounterStillGivesTheDifference) {
    tick = 0xFFFFFF00u;
    cStopWatch w;
    w.StartNew();
    tick = 0x00000100u;
    w.Stoped();
    // Unsigned subtraction works modulo 2^32: 0x100 - 0xFFFFFF00 gives 0x200, or 512 ms.
    EXPECT_EQ(w.ElapsedMilliseconds(), 0x200);
}

TEST(StopWatch, RealTickCountAdvances) {
    cStopWatch w;
    w.StartNew();
    QThread::msleep(20);
    w.Stoped();
    // Less than the 20 ms slept, because a tick counter may advance in coarse steps; the upper
    // limit leaves room for a busy machine.
    EXPECT_GE(w.ElapsedMilliseconds(), 15);
    EXPECT_LT(w.ElapsedMilliseconds(), 5000);
}

} // namespace
