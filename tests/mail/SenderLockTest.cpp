#include <thread>
// The lock files shared with the companion senders: freshness by minute boundaries,
// the writer's name, the written bytes, the wait for interlock, the user check, and
// the login name that start-up gives both program-wide checkers; two processes
// racing for the reservation.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include "support/ProcessRace.h"
#include "support/TempAppFolder.h"
#include "core/log/cLogger2.h"
#include "shell/startup/KtMain.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

const QDateTime kNow(QDate(2016, 6, 14), QTime(9, 5, 3));
const QString kRaceWorker = QStringLiteral("SENDER_LOCK_WORKER");
constexpr int kRaceRounds = 200;

class SenderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(kNow);
        sender.setUserName(QStringLiteral("staff01"));
        each.setUserName(QStringLiteral("staff01"));
    }
    void TearDown() override {
        Clock::setFixed(QDateTime());
        cSenderChecker::setElapsedSource({});
        Logger().setAllowOutput(false);
    }
    void put(const char* name, const QByteArray& bytes) {
        QFile f(app.path(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void stamp(const char* name, const QDateTime& when, const QByteArray& user = "other") {
        put(name, when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")).toLatin1() + "\r\n" + user + "\r\n");
    }
    QString log() const {
        QFile f(app.path(QStringLiteral("lock.log")));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    void startLog() {
        Logger().setOutputPath(app.path(QStringLiteral("lock.log")));
        Logger().setOutputLevel(cLogger2::Debug);
        Logger().setAllowOutput(true);
    }

    TempAppFolder app;
    cSenderChecker sender;
    cEachSenderChecker each;
};

TEST_F(SenderLockTest, FreshnessCountsMinuteBoundaries) {
    struct Case {
        const char* what;
        QByteArray content;
        bool fresh;
    };
    const auto line = [](const QDateTime& t) {
        return t.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")).toLatin1() + "\r\nother\r\n";
    };
    const Case cases[] = {
        {"five minutes ago, same seconds", line(kNow.addSecs(-300)), true},
        {"last second of the fifth minute", line(QDateTime(QDate(2016, 6, 14), QTime(9, 0, 59))), true},
        {"sixth previous minute", line(QDateTime(QDate(2016, 6, 14), QTime(8, 59, 59))), false},
        {"future", line(kNow.addSecs(3600)), true},
        {"not a date", "abc\r\nother\r\n", false},
        {"empty first line", "\r\nother\r\n", false},
        {"empty file", "", false},
    };
    for (const Case& c : cases) {
        put("interlock", c.content);
        put("eachsenderlock", c.content);
        EXPECT_EQ(sender.FileArraival(1), c.fresh) << c.what;
        EXPECT_EQ(sender.FileArraival(0), c.fresh) << c.what;
        EXPECT_EQ(each.FileArraival(), c.fresh) << c.what;
    }
    // A fresh reservation keeps kind 0 fresh beside a stale interlock.
    stamp("interlock", kNow.addSecs(-3600));
    stamp("reservelock", kNow);
    EXPECT_FALSE(sender.FileArraival(1));
    EXPECT_TRUE(sender.FileArraival(2));
    EXPECT_TRUE(sender.FileArraival(0));
}

// A lock file with no line 1 at all is not fresh and is logged under the asking
// operation; an empty first line is no error. A fresh reservation beside an empty
// interlock still counts.
TEST_F(SenderLockTest, AnEmptyLockFileIsLoggedAndNotFresh) {
    struct Case {
        const char* what;
        QByteArray content;
        bool logged;
    };
    const Case cases[] = {{"empty file", "", true}, {"empty first line", "\r\nother\r\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(app.path(QStringLiteral("lock.log")));
        startLog();
        put("interlock", c.content);
        put("eachsenderlock", c.content);
        stamp("reservelock", kNow);
        EXPECT_FALSE(sender.FileArraival(1));
        EXPECT_TRUE(sender.FileArraival(0));
        EXPECT_FALSE(each.FileArraival());
        const QString text = log();
        EXPECT_EQ(text.contains(QStringLiteral("cSenderChecker.FileArraival")), c.logged) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("cEachSenderChecker.FileArraival")), c.logged) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("【ERROR】")), c.logged) << text.toStdString();
    }
}

TEST_F(SenderLockTest, ExistenceNamesAndDeletion) {
    EXPECT_FALSE(sender.FileExists(0));
    EXPECT_EQ(sender.FileUseName(0), QString());
    EXPECT_EQ(each.FileUseName(), QString());

    put("interlock", "2016/06/14 09:00:00\r\n\r\n");
    stamp("reservelock", kNow, "staff02");
    put("eachsenderlock", "2016/06/14 09:00:00\r\n" + TextCodec::toCp932(QStringLiteral("営業一")) + "\r\n");
    struct Case {
        int kind;
        bool exists;
        const char* user;
    };
    const Case cases[] = {{0, true, "staff02"}, {1, true, ""}, {2, true, "staff02"}, {3, false, ""}, {-1, false, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(sender.FileExists(c.kind), c.exists) << c.kind;
        EXPECT_EQ(sender.FileUseName(c.kind), QString::fromLatin1(c.user)) << c.kind;
    }
    EXPECT_EQ(each.FileUseName(), QStringLiteral("営業一"));

    // interlock's name comes first; a file of one line is logged and names nobody.
    stamp("interlock", kNow, "staff03");
    EXPECT_EQ(sender.FileUseName(0), QStringLiteral("staff03"));
    startLog();
    put("eachsenderlock", "2016/06/14 09:00:00\r\n");
    EXPECT_EQ(each.FileUseName(), QString());
    EXPECT_TRUE(log().contains(QStringLiteral("cEachSenderChecker.FileUseName"))) << log().toStdString();

    // Deletion, also of a read-only file; the reservation only when it is this process's.
    QFile::remove(app.path(QStringLiteral("reservelock")));
    ASSERT_TRUE(sender.CreateFileExclusive(2));
    QFile::setPermissions(app.path(QStringLiteral("reservelock")), QFile::ReadOwner);
    EXPECT_TRUE(sender.DeleteFile(2));
    EXPECT_TRUE(sender.FileExists(1));
    EXPECT_FALSE(sender.FileExists(2));
    EXPECT_TRUE(sender.DeleteFile(0));
    EXPECT_FALSE(sender.FileExists(0));
    EXPECT_TRUE(each.Deletefile());
    EXPECT_FALSE(each.FileExists());
    EXPECT_TRUE(each.Deletefile());
}

TEST_F(SenderLockTest, WrittenFileIsTheCompanionsFormat) {
    ASSERT_TRUE(sender.WriteFile(2));
    QFile f(app.path(QStringLiteral("reservelock")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2016/06/14 09:05:03\r\nstaff01\r\n"));
    EXPECT_TRUE(f.permissions() & QFile::WriteGroup);
    EXPECT_TRUE(sender.FileArraival(2));
    EXPECT_EQ(sender.FileUseName(2), QStringLiteral("staff01"));

    // A Japanese login name goes over in CP932; a second write replaces the first.
    sender.setUserName(QStringLiteral("山田"));
    Clock::setFixed(kNow.addSecs(7));
    ASSERT_TRUE(sender.WriteFile(1));
    QFile g(app.path(QStringLiteral("interlock")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("2016/06/14 09:05:10\r\n") + TextCodec::toCp932(QStringLiteral("山田")) + "\r\n");

    // Kind 0 raises error 17; a kind without a file is logged and false.
    try {
        sender.WriteFile(0);
        ADD_FAILURE() << "WriteFile(0) returned";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 17);
    }
    startLog();
    EXPECT_FALSE(sender.WriteFile(3));
    EXPECT_TRUE(log().contains(QStringLiteral("【ERROR】"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("cSenderChecker.WriteFile")));
}

TEST_F(SenderLockTest, EmptyUserNameRaisesErrorSeventeenBeforeTouchingAFile) {
    cSenderChecker noName;
    cEachSenderChecker noEach;
    stamp("interlock", kNow);
    const std::function<void()> calls[] = {
        [&] { noName.FileExists(0); },     [&] { noName.FileArraival(0); }, [&] { noName.FileUseName(0); },
        [&] { noName.WriteFile(2); },      [&] { noName.DeleteFile(0); },   [&] { noName.FileExistsWait(1); },
        [&] { noEach.FileExists(); },      [&] { noEach.FileArraival(); },  [&] { noEach.FileUseName(); },
        [&] { noEach.Deletefile(); },
    };
    int raised = 0;
    for (const auto& call : calls) {
        try {
            call();
        } catch (const VbError& e) {
            raised += e.number() == 17;
        }
    }
    EXPECT_EQ(raised, int(std::size(calls)));
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("interlock"))));
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("reservelock"))));
}

TEST_F(SenderLockTest, WaitEndsWhenInterlockExistsOrAfterThirtySecondsWithTheWindowPainted) {
    qint64 fake = 0;
    int reads = 0;
    cSenderChecker::setElapsedSource([&] {
        ++reads;
        const qint64 now = fake;
        fake += 3000;
        return now;
    });
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);

    // Never created: the loop ends once 30 s of the timer have passed (the wall-clock
    // figures are in bench/bench_senderlock.cpp).
    sender.FileExistsWait(1);
    EXPECT_GT(fake, 30000);
    EXPECT_GT(ticks, 0) << "timers and paints run during the wait";

    // Present: at once, without reading the timer again.
    stamp("interlock", kNow);
    reads = 0;
    sender.FileExistsWait(1);
    EXPECT_LE(reads, 1);

    // Created by another process during the wait.
    QFile::remove(app.path(QStringLiteral("interlock")));
    std::thread other([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        stamp("interlock", kNow);
    });
    fake = 0;
    sender.FileExistsWait(1);
    other.join();
    EXPECT_LT(fake, 30000);
}

TEST_F(SenderLockTest, StartUpGivesBothCheckersTheLoginName) {
    cSenderChecker::instance().setUserName(QString());
    cEachSenderChecker::instance().setUserName(QString());
    KtMain::ReadMachineNames();
    EXPECT_EQ(cSenderChecker::instance().UserName(), WindowsUserName());
    EXPECT_EQ(cEachSenderChecker::instance().UserName(), WindowsUserName());
    EXPECT_FALSE(WindowsUserName().isEmpty());
}

TEST_F(SenderLockTest, AFreshReservationIsNeverTakenAndAStaleOneIsTakenOver) {
    ASSERT_TRUE(sender.CreateFileExclusive(2));
    cSenderChecker other;
    other.setUserName(QStringLiteral("staff02"));
    EXPECT_FALSE(other.CreateFileExclusive(2));
    EXPECT_EQ(sender.FileUseName(2), QStringLiteral("staff01"));

    struct Case {
        const char* what;
        QByteArray content;
        bool taken;
    };
    const Case cases[] = {
        {"six minutes old", "2016/06/14 08:59:59\r\nother\r\n", true},
        {"no time", "\r\nother\r\n", true},
        {"five minutes old", "2016/06/14 09:00:00\r\nother\r\n", false},
    };
    for (const Case& c : cases) {
        put("reservelock", c.content);
        EXPECT_EQ(other.CreateFileExclusive(2), c.taken) << c.what;
        EXPECT_EQ(other.FileUseName(2), QString::fromLatin1(c.taken ? "staff02" : "other")) << c.what;
    }
    // Nothing of this process is left beside the lock.
    EXPECT_EQ(QDir(app.folder()).entryList(QDir::Files), QStringList{QStringLiteral("reservelock")});
}

// The reservation another process holds stays, whoever asks to remove it: also one of
// the same user written in the same second as this process's earlier one (the same
// bytes), which replaced it after this process's was taken away.
TEST_F(SenderLockTest, OnlyTheReservationThisProcessWroteIsRemoved) {
    const QString lock = app.path(QStringLiteral("reservelock"));
    const auto replaceWith = [&](const QByteArray& bytes) {
        // Written under another name first, as another process writes its lock.
        const QString beside = app.path(QStringLiteral("other.tmp"));
        QFile f(beside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ASSERT_TRUE(QFile::remove(lock));
        ASSERT_TRUE(QFile::rename(beside, lock));
    };
    const auto contents = [&] {
        QFile f(lock);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray sameBytes = "2016/06/14 09:05:03\r\nstaff01\r\n";
    struct Case {
        const char* what;
        QByteArray other;  // empty: the lock stays this process's
        int kind;
        bool removed;
    };
    const Case cases[] = {
        {"this process's own", {}, 2, true},
        {"this process's own, kind 0", {}, 0, true},
        {"another PC's of the same user and second", sameBytes, 2, false},
        {"another PC's of the same user and second, kind 0", sameBytes, 0, false},
        {"another user's fresh one", "2016/06/14 09:05:00\r\nstaff02\r\n", 2, false},
        {"another user's stale one", "2016/06/14 08:59:00\r\nstaff02\r\n", 2, false},
        {"another user's stale one, kind 0", "2016/06/14 08:59:00\r\nstaff02\r\n", 0, true},
    };
    for (const Case& c : cases) {
        QFile::remove(lock);
        ASSERT_TRUE(sender.CreateFileExclusive(2)) << c.what;
        ASSERT_EQ(contents(), sameBytes) << c.what;
        if (!c.other.isEmpty())
            replaceWith(c.other);
        EXPECT_TRUE(sender.DeleteFile(c.kind)) << c.what;
        EXPECT_EQ(sender.FileExists(2), !c.removed) << c.what;
        if (!c.removed)
            EXPECT_EQ(contents(), c.other) << c.what;
    }
    // Nothing of this process is left beside the lock.
    QFile::remove(lock);
    EXPECT_EQ(QDir(app.folder()).entryList(QDir::Files), QStringList{});
}

// Two processes take and give back the reservation kRaceRounds times each; every
// second time a holder leaves its lock behind as a sender that died would (a stale
// time), so the next ones must take a stale lock over. A holder marks its hold with a
// file of its own made by exclusive creation: a second holder at the same time finds
// the mark.
TEST(SenderLockRace, TwoProcessesNeverHoldTheReservationAtOnce) {
    TempAppFolder folder;
    const QStringList outputs{folder.path(QStringLiteral("race0.txt")), folder.path(QStringLiteral("race1.txt"))};
    const auto workers = ProcessRace::start(folder.folder(), kRaceWorker, outputs, QStringLiteral("SenderLockRaceWorker.*"));
    QStringList lines;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &lines));
    ASSERT_EQ(lines.size(), 2);
    int taken = 0, both = 0;
    for (const QString& line : std::as_const(lines)) {
        const QStringList parts = line.split(u' ');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        taken += parts[0].toInt();
        both += parts[1].toInt();
    }
    EXPECT_EQ(both, 0) << "times a second holder found the first one holding";
    EXPECT_EQ(taken, 2 * kRaceRounds);
    const QStringList left = QDir(folder.folder()).entryList({QStringLiteral("reservelock*")}, QDir::Files);
    EXPECT_LE(left.size(), 1) << left.join(u' ').toStdString();
}

// Runs only as a worker of the test above: writes "<holds> <times another held>".
TEST(SenderLockRaceWorker, TakesAndGivesBack) {
    const QString out = qEnvironmentVariable("SENDER_LOCK_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    cSenderChecker sender;
    sender.setUserName(QFileInfo(out).baseName());
    const QString folder = QFileInfo(out).absolutePath();
    const QByteArray mark = QFile::encodeName(folder + QStringLiteral("/holder"));
    const QString lock = folder + QStringLiteral("/reservelock");
    const QString leftBehind = out + QStringLiteral(".stale");
    ProcessRace::waitForStart(out);
    int holds = 0, both = 0;
    for (int round = 0; round < kRaceRounds; ++round) {
        while (!sender.CreateFileExclusive(2))
            QThread::usleep(50);
        ++holds;
        const int fd = ::open(mark.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            ++both;
        QThread::usleep(300);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(mark.constData());
        }
        if (round % 2 == 0) {
            sender.DeleteFile(2);  // a second holder shows in the mark, not here
        } else {
            QFile f(leftBehind);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("2000/01/01 00:00:00\r\n" + sender.UserName().toLatin1() + "\r\n");
            f.close();
            ASSERT_EQ(::rename(QFile::encodeName(leftBehind).constData(), QFile::encodeName(lock).constData()), 0);
        }
    }
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(holds) + ' ' + QByteArray::number(both) + '\n');
    f.close();
    QFile::rename(out + QStringLiteral(".part"), out);
}

} // namespace
