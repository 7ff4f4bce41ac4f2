// Temporary files of one process in shared folders, and whole copies renamed into place.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include "core/os/ProcessFiles.h"
#include "platform/os/AppEnv.h"
#include "support/FileEvents.h"
#include "support/EndedProcess.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct ProcessFilesTest : ::testing::Test {
    void TearDown() override { AppEnv::setUserName(QString()); }
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
};

} // namespace

TEST_F(ProcessFilesTest, NamesCarryUserComputerAndProcessAndNothingThatLeavesTheFolder) {
    AppEnv::setUserName(QStringLiteral("山田 a/b\\c*"));
    const QString tag = ProcessFiles::tag();
    EXPECT_TRUE(tag.startsWith(QStringLiteral("山田_a_b_c__"))) << tag.toStdString();
    EXPECT_TRUE(tag.endsWith(u'_' + QString::number(QCoreApplication::applicationPid()))) << tag.toStdString();
    EXPECT_FALSE(tag.contains(u'/'));
    EXPECT_EQ(ProcessFiles::privatePath(path("x.mdb")), path("x.mdb.") + tag + QStringLiteral(".tmp"));

    // A forked process has a name of its own.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const QByteArray own = ProcessFiles::tag().toUtf8();
        ::_exit(::write(fds[1], own.constData(), size_t(own.size())) == own.size() ? 0 : 1);
    }
    ::close(fds[1]);
    char buffer[512] = {};
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(QString::fromUtf8(buffer, int(n)), tag.left(tag.lastIndexOf(u'_') + 1) + QString::number(child));
}

TEST_F(ProcessFilesTest, CopyReplacesTheTargetOnlyWithAWholeCopy) {
    writeFile(path("source.ini"), QByteArray("[A]\nK=new\n").repeated(5000));
    writeFile(path("target.ini"), "[A]\nK=old\n");
    {
        FileEvents events(dir.path());
        ASSERT_TRUE(events.ok());
        QString error;
        ASSERT_TRUE(ProcessFiles::copyInto(path("source.ini"), path("target.ini"), &error)) << error.toStdString();
        // The target name was never written in place: it arrived whole, by a rename.
        EXPECT_FALSE(events.created().contains(QStringLiteral("target.ini")));
        EXPECT_TRUE(events.renamedTo().contains(QStringLiteral("target.ini")));
        for (const QString& name : events.created())
            EXPECT_TRUE(name.contains(ProcessFiles::tag())) << name.toStdString();
    }
    EXPECT_EQ(readFile(path("target.ini")), readFile(path("source.ini")));

    // A copy that cannot be made leaves the target as it was, and nothing beside it.
    QDir().mkpath(path("not a file"));
    QString error;
    EXPECT_FALSE(ProcessFiles::copyInto(path("not a file"), path("target.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ProcessFiles::copyInto(path("missing"), path("target.ini")));
    EXPECT_FALSE(ProcessFiles::copyInto(path("source.ini"), path("no folder/target.ini")));
    EXPECT_EQ(readFile(path("target.ini")), readFile(path("source.ini")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"source.ini", "target.ini"}));
}

TEST_F(ProcessFilesTest, LeftoversOfEndedProcessesOfThisComputerGoEverythingElseStays) {
    const QString tag = ProcessFiles::tag();
    const QString owner = tag.left(tag.lastIndexOf(u'_') + 1);
    const QString computer = owner.mid(owner.indexOf(u'_'));  // "_<computer>_"
    const QString ended = QString::number(endedPid());
    const QString running = QString::number(::getppid());
    const QStringList gone = {
        "20240101Q5TavDB.mdb." + owner + ended + ".tmp",
        "20240101Q5TavDB.mdb." + owner + ended + ".tmp-journal",
        "20240101Q5TavDB.mdb." + owner + ended + ".compact",
        "20240101Q5TavDB.mdb." + owner + ended + ".compact.ldb",
        "20240101Q5TavDB.mdb.other" + computer + ended + ".tmp",        // another user of this computer
        "20240101Q5TavDB.mdb.other_" + owner + ended + ".tmp",
    };
    const QStringList kept = {
        "20240101Q5TavDB.mdb",
        "20240101Q5TavDB.mdb." + owner + running + ".tmp",             // its process still runs
        "20240101Q5TavDB.mdb." + tag + ".tmp",                         // this process's own
        "broken_Q5TavDB.mdb." + owner + ended + ".damaged",            // never a leftover
        "20240101Q5TavDB.mdb." + owner + "elsewhere_" + ended + ".tmp", // another computer
        "20240101Q5TavDB.mdb." + owner + ended + ".tmp.bak",           // not one of the names
        "x" + owner + ended + ".tmp",
    };
    for (const QString& name : gone + kept)
        writeFile(path(name), "x");
    EXPECT_EQ(ProcessFiles::removeLeftovers(dir.path()), gone.size());
    QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QStringList expected = kept;
    expected.sort();
    left.sort();
    EXPECT_EQ(left, expected);
}
