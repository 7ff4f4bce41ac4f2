// The upload program q5_ftp as the website output run starts it: the host setting of
// system\FtpHosts.ini, its lock, its log and the program's log.
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <random>

#include "core/config/SysFile.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "support/TempAppFolder.h"
#include "webui/upload/FtpHosts.h"
#include "webui/upload/FtpUploadJob.h"
#include "webui_upload/FtpTestServer.h"

using FtpTest::Server;

namespace {

// gtest builds a new fixture for each test, so no test sees the settings, pages, locks or logs of
// another. A test starts a server, stores its port with setting(), puts pages under Html with
// page(), then runs the upload, either as a separate process through runProgram() or inside the
// test through FtpUploadJob::run(). It then compares the server's files with the bytes it wrote.
class UploadJob : public ::testing::Test {
protected:
    TempAppFolder folder;

    void SetUp() override { QDir().mkpath(folder.path(QStringLiteral("system"))); }

    // Opening with WriteOnly truncates, so a second call with the same name replaces the page;
    // that is how the tests give a later run something new to send. The file is closed when the
    // helper returns, before a program reads it. A failed ASSERT here leaves only this helper, not
    // the calling test.
    void page(const QString& relative, const QByteArray& bytes) {
        const QString path = folder.path(QStringLiteral("Html\\") + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The port is taken from a running server, so the server must exist first. Calling it again
    // under the same name replaces the stored password, which is how a refused log-in is set up.
    void setting(const Server& s, const QString& password = FtpTest::kPassword) {
        FtpHost h;
        h.name = QStringLiteral("@kelto2000");
        h.host = QStringLiteral("127.0.0.1");
        h.port = s.port();
        h.security = 0;
        h.user = FtpTest::kUser;
        h.password = password;
        h.remoteDir = QStringLiteral("www");
        ASSERT_TRUE(FtpHosts::save(h, false));
    }
    // Runs the built program as the run starts it; its exit code.
    int runProgram(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the child process at the test's application folder; the rest of the environment
        // is passed on unchanged.
        env.insert(QStringLiteral("Q5TAV_FOLDER"), AppEnv::nativePath(AppFolder()));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(AppEnv::nativePath(AppFolder()));
        p.start(QStringLiteral(Q5TAV_FTP_PROGRAM), arguments);
        // Also false when the program could not be started, so a wrong path gives -1 just as a
        // timeout does. The destructor of p kills a process that is still running.
        if (!p.waitForFinished(60000))
            return -1;
        // A crash has no meaningful exit code, so it is reported as -1 too.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Every log the program writes, as text.
    QString logs() const {
        QString all;
        QDirIterator it(AppEnv::nativePath(AppFolder()), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += TextCodec::fromCp932(f.readAll()) + u'\n';
        }
        return all;
    }
    // The "<missing>" text keeps an absent file apart from an empty one and shows up readably in a
    // failed comparison.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // UploadWindowTest.cpp expects the window to start the program with this same list, so the two
    // have to change together.
    const QStringList runArguments{QStringLiteral("-S"), QStringLiteral("@kelto2000"), QStringLiteral("-m"),
                                   QStringLiteral("-f"), QStringLiteral("-q")};
};

TEST_F(UploadJob, TheProgramMirrorsTheSiteOfItsHostSettingAndLogsNoPassword) {
    Server s(Server::Mode::Plain);
    ASSERT_GT(s.port(), 0);
    setting(s);
    page(QStringLiteral("index.html"), "top");
    page(QStringLiteral("kaiin/m.html"), "member");
    // The stored password is scrambled.
    const QString stored = IniFile::readString(AppEnv::nativePath(FtpHosts::filePath()), u"@kelto2000", u"Password");
    EXPECT_EQ(stored, SysFile::ProtectPassword(FtpTest::kPassword));

    EXPECT_EQ(runProgram(runArguments), FtpUploadJob::Done);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("www/kaiin/m.html"))), "member");
    EXPECT_TRUE(QFileInfo::exists(FtpUploadJob::manifestPath(QStringLiteral("@kelto2000"))));
    EXPECT_TRUE(QFileInfo::exists(FtpUploadJob::logPath(QStringLiteral("@kelto2000"))));

    // A refused log-in: exit 1, a WARN line naming the host setting, the manifest kept.
    page(QStringLiteral("index.html"), "top v2");
    // Taken after the page changed but before the refused run. The manifest was shown to exist
    // above, so the later comparison cannot pass by matching "<missing>" with "<missing>".
    const QByteArray manifest = read(FtpUploadJob::manifestPath(QStringLiteral("@kelto2000")));
    setting(s, QStringLiteral("Wrong-pw"));
    EXPECT_EQ(runProgram(runArguments), FtpUploadJob::Failed);
    EXPECT_EQ(read(FtpUploadJob::manifestPath(QStringLiteral("@kelto2000"))), manifest);
    // Read after both runs, so the search below covers the successful transfer as well as the
    // refused one.
    const QString text = logs();
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】q5_ftp: @kelto2000: 転送に失敗しました"))) << text.toStdString();
    // Each password is looked for in clear and in its protected form, since either one in a log
    // would give it away.
    for (const QString& secret : {FtpTest::kPassword, QStringLiteral("Wrong-pw"), SysFile::ProtectPassword(FtpTest::kPassword),
                                  SysFile::ProtectPassword(QStringLiteral("Wrong-pw"))})
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
}

TEST_F(UploadJob, KilledTransfersLeaveNoHalfFileAndTheRestartCompletesTheSite) {
    // A slow server, so that each kill lands in the middle of some file.
    Server s(Server::Mode::Plain, {.readLimit = 1 << 20});
    ASSERT_GT(s.port(), 0);
    setting(s);
    QStringList expected;
    // Keyed by the path below the server's root, such as "www/syousai/3000ssi.html", so that
    // noHalfFile can look up what it finds there.
    QHash<QString, QByteArray> pages;
    for (int n = 0; n < 40; ++n) {
        const QString name = QStringLiteral("syousai/%1ssi.html").arg(3000 + n);
        // Sizes run from 40000 to 79000 bytes, 2380000 in all. The letter repeats after 26 pages,
        // but the size does not: n = 0 and n = 26 are both "a", with 40000 and 66000 bytes.
        // Mixed-up pages therefore never compare equal.
        const QByteArray bytes(40000 + n * 1000, char('a' + n % 26));
        page(name, bytes);
        pages.insert(QStringLiteral("www/") + name, bytes);
        expected << QStringLiteral("www/") + name + u'=' + QString::number(bytes.size());
    }
    expected.sort();
    // Sets the process up as runProgram() does but returns as soon as it has started, so that the
    // caller can kill it.
    const auto start = [&](QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), AppEnv::nativePath(AppFolder()));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(AppEnv::nativePath(AppFolder()));
        p.start(QStringLiteral(Q5TAV_FTP_PROGRAM), runArguments);
        return p.waitForStarted(10000);
    };
    // Every file under its own name on the server is whole.
    const auto noHalfFile = [&] {
        // Hidden files are included, so a leftover with a hidden name is checked as well.
        QDirIterator it(s.rootDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = QDir(s.rootDir()).relativeFilePath(it.next());
            // Incomplete data is allowed under this suffix only.
            if (it.fileName().endsWith(QStringLiteral(".q5part")))
                continue;
            // For a name that was never a page, value() gives an empty array, so a stray file with
            // content fails too.
            EXPECT_EQ(read(it.filePath()), pages.value(rel)) << rel.toStdString();
        }
    };
    // A fixed seed gives the same series of random numbers in each run; where a kill lands still
    // depends on the machine's speed.
    std::mt19937 random(20260614);
    std::uniform_int_distribution<int> delay(100, 1800);
    for (int kill = 0; kill < 10; ++kill) {
        QProcess p;
        ASSERT_TRUE(start(p));
        // A run that ended by itself before its moment has nothing to kill.
        if (!p.waitForFinished(delay(random))) {
            // kill() ends the process at once, without letting it tidy up, which is the case under
            // test.
            p.kill();
            // The process has to be gone before the files are looked at and before the next one
            // starts.
            ASSERT_TRUE(p.waitForFinished(10000));
        }
        noHalfFile();
    }
    QProcess last;
    ASSERT_TRUE(start(last));
    ASSERT_TRUE(last.waitForFinished(120000));
    EXPECT_EQ(last.exitCode(), FtpUploadJob::Done) << logs().toStdString();
    // Names and sizes must match the whole list, so a page that is missing or too short fails
    // here; noHalfFile() then compares the bytes.
    EXPECT_EQ(s.files(), expected);
    noHalfFile();
}

TEST_F(UploadJob, NoSettingABusyHostAndWrongArgumentsEndWithoutATransfer) {
    // Has to come before setting(), while no host setting is stored.
    EXPECT_EQ(FtpUploadJob::run(runArguments), FtpUploadJob::NoSetting);

    Server s(Server::Mode::Plain);
    ASSERT_GT(s.port(), 0);
    setting(s);
    page(QStringLiteral("index.html"), "top");
    {
        QDir().mkpath(QFileInfo(FtpUploadJob::lockPath(QStringLiteral("@kelto2000"))).absolutePath());
        // The lock is held by the test process and the upload runs in another, as when two runs
        // meet. The end of the block destroys the lock object and so releases the lock, which the
        // later transfers need.
        QLockFile held(FtpUploadJob::lockPath(QStringLiteral("@kelto2000")));
        ASSERT_TRUE(held.tryLock(0));
        EXPECT_EQ(runProgram(runArguments), FtpUploadJob::Busy);
        EXPECT_FALSE(QFileInfo::exists(s.remoteFile(QStringLiteral("www/index.html"))));
    }
    // A valid setting and a page are in place by now, so Usage can only come from the arguments: a
    // name with a path separator, an unknown option, -z without its value, or nothing at all.
    for (const QStringList& wrong : {QStringList{QStringLiteral("-S"), QStringLiteral("../x"), QStringLiteral("-m")},
                                     QStringList{QStringLiteral("-S"), QStringLiteral("a/b")},
                                     QStringList{QStringLiteral("-S"), QStringLiteral("@kelto2000"), QStringLiteral("-x")},
                                     QStringList{QStringLiteral("-S"), QStringLiteral("@kelto2000"), QStringLiteral("-z")},
                                     QStringList{}})
        EXPECT_EQ(FtpUploadJob::run(wrong), FtpUploadJob::Usage) << wrong.join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(s.remoteFile(QStringLiteral("www/index.html"))));
    // The lock is free again: the transfer runs.
    EXPECT_EQ(FtpUploadJob::run(runArguments), FtpUploadJob::Done);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("www/index.html"))), "top");
    // An FTP client's master password is taken and not used: the setting holds its own.
    page(QStringLiteral("index.html"), "again");
    EXPECT_EQ(FtpUploadJob::run(QStringList{QStringLiteral("-S"), QStringLiteral("@kelto2000"), QStringLiteral("-z"),
                                            QStringLiteral("pw"), QStringLiteral("-m"), QStringLiteral("-f"),
                                            QStringLiteral("-q")}),
              FtpUploadJob::Done);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("www/index.html"))), "again");
    // A run killed between creating its lock file and writing itself into it leaves an
    // empty file: the host is not busy for good.
    QFile left(FtpUploadJob::lockPath(QStringLiteral("@kelto2000")));
    // Opening creates the file and closing it unwritten leaves it at 0 bytes.
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    page(QStringLiteral("index.html"), "after a killed run");
    EXPECT_EQ(runProgram(runArguments), FtpUploadJob::Done);
    EXPECT_EQ(read(s.remoteFile(QStringLiteral("www/index.html"))), "after a killed run");
}

TEST_F(UploadJob, EachNameSendsItsOwnFolderByDefault) {
    // The expected folder for this program path is the path without its extension:
    // C:\sort\DaDivu.exe gives C:\sort\DaDivu\.
    IniFile::writeString(folder.path(QStringLiteral("system\\SysHp.ini")), u"Homepage", u"AddOptionCurrent",
                         QStringLiteral("C:\\sort\\DaDivu.exe"));
    IniFile::writeString(folder.path(QStringLiteral("system\\SysHp.ini")), u"Homepage", u"FlashOptionCurrent",
                         AppFolder() + QStringLiteral("flash\\c_simple.ini"));
    EXPECT_EQ(FtpHosts::defaultLocalDir(QStringLiteral("@kelto2000")), AppFolder() + QStringLiteral("Html\\"));
    EXPECT_EQ(FtpHosts::defaultLocalDir(QStringLiteral("kelto_search")), QStringLiteral("C:\\sort\\DaDivu\\"));
    EXPECT_EQ(FtpHosts::defaultLocalDir(QStringLiteral("kelto_flash")), AppFolder() + QStringLiteral("flash\\chintai\\"));
    // A name without a rule of its own has no default folder.
    EXPECT_EQ(FtpHosts::defaultLocalDir(QStringLiteral("other")), QString());

    FtpHost h;
    h.name = QStringLiteral("kelto_flash");
    // With localDir empty, the default for the name is used. Below, a relative localDir is taken
    // from the application folder and an absolute one is kept as it is.
    EXPECT_EQ(FtpHosts::localFolder(h), folder.path(QStringLiteral("flash\\chintai\\")));
    h.localDir = QStringLiteral("out\\slides");
    EXPECT_EQ(FtpHosts::localFolder(h), folder.path(QStringLiteral("out\\slides")));
    h.localDir = QStringLiteral("/srv/slides");
    EXPECT_EQ(FtpHosts::localFolder(h), QStringLiteral("/srv/slides"));
}

} // namespace
