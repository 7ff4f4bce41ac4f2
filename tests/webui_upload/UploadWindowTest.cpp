// The upload steps of the website output window: what the run starts for a target,
// the office's own FTP client commands, the zip uploader and the upload marker.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "core/config/SysFile.h"
#include "core/log/cLogger2.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "webui/HpWinFixture.h"
#include "webui/upload/FtpHosts.h"
#include "webui/upload/IUploadStart.h"

namespace {

// Records every start; starts nothing unless real is set, then starts for real
// (and reports the real result).
class RecordingLauncher : public Launcher {
public:
    // Registers itself as the shared launcher, so window code that asks for the instance reaches
    // this recorder. The destructor takes it out again, so no pointer to a dead object stays
    // behind.
    RecordingLauncher() { Launcher::setInstance(this); }
    ~RecordingLauncher() override { Launcher::setInstance(nullptr); }
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
        QProcessEnvironment environment;
    };
    // Entries are added before the start is tried, so failed attempts are listed too, in the order
    // they were made.
    QList<Start> started;
    bool real = false;

    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        // This form of start carries no environment, so the entry's environment stays empty.
        started.append({program, arguments, folder, {}});
        // Without real, the caller gets a fixed result with no process behind it.
        return real ? m_desktop.startProgram(program, arguments, folder) : 4242;
    }
    qint64 startProgramWithEnvironment(const QString& program, const QStringList& arguments, const QString& folder,
                                       const QProcessEnvironment& environment) override {
        // The environment is kept so that a test can search it for passwords.
        started.append({program, arguments, folder, environment});
        return real ? m_desktop.startProgramWithEnvironment(program, arguments, folder, environment) : 4242;
    }
    bool openUrl(const QUrl&) override { return false; }
    bool openDocument(const QString&) override { return false; }

private:
    DesktopLauncher m_desktop;
};

// The window with the real upload steps and the programs it finds set by the test.
class UploadHpWin : public HpWinTest::RecordingHpWin {
public:
    using RecordingHpWin::RecordingHpWin;
    QHash<QString, QString> programs;  // name -> path; a missing name is not installed
    // The qualified call goes straight to the real step and passes by the recording override
    // below. The other wrappers here do the same for their steps.
    QString ftpHtml(const QString& host, int target) { return fHpWin::FtpHtml(host, target); }
    void ftpExec(const QString& command) { fHpWin::FtpExec(command); }
    void writeLastUpload(const QDateTime& t) { fHpWin::WriteLastUpload(t); }
    void zipSettings() { fHpWin::cmdZipUpload_Click(); }
    using fHpWin::ZipUploadArguments;

protected:
    // A name not in the hash gives an empty string, which stands for a program that is not
    // installed.
    QString FindProgram(const QString& name) const override { return programs.value(name); }
    // Records the step through the base recorder, then runs the real one; only the real step's
    // answer is returned. This path is taken when a whole run calls the step, and the two
    // overrides below follow the same pattern.
    QString FtpHtml(const QString& host, int target) override {
        RecordingHpWin::FtpHtml(host, target);
        return fHpWin::FtpHtml(host, target);
    }
    void StartZipUpload() override {
        RecordingHpWin::StartZipUpload();
        fHpWin::StartZipUpload();
    }
    void WriteLastUpload(const QDateTime& start) override {
        RecordingHpWin::WriteLastUpload(start);
        fHpWin::WriteLastUpload(start);
    }
};

// Each test gets a window with real upload steps, a launcher that records instead of starting, and
// a log file of its own. Tests change ConfigSetting, call a step or a whole run, then look at
// launcher.started, boxes and the log.
class UploadWindow : public HpWinTest::HpWinFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because what follows uses its folder and its calls list.
        HpWinFixture::SetUp();
        logFile = folder.path(QStringLiteral("test.log"));
        Logger().setOutputPath(logFile);
        Logger().setOutputLevel(cLogger2::Debug);
        Logger().setAllowOutput(true);
        w = new UploadHpWin(calls);
        // Both names refer to the same window: the base fixture works through window, while w
        // gives access to the members added by UploadHpWin.
        window = w;
        w->Form_Disp();
        // Both programs count as installed at these paths; nothing has to exist there while the
        // launcher only records. A test removes an entry to play a missing program.
        w->programs.insert(QStringLiteral("q5_ftp"), QStringLiteral("/opt/q5tav/q5_ftp"));
        w->programs.insert(QStringLiteral("ZipUpload"), QStringLiteral("/opt/q5tav/ZipUpload"));
    }
    void TearDown() override {
        // Logging stops before the base fixture is torn down, so nothing is written to the test's
        // log after that.
        Logger().setAllowOutput(false);
        HpWinFixture::TearDown();
    }
    // The host is never contacted here, since the uploader's start is only recorded. The password
    // is a distinctive text that can be searched for.
    void hostSetting(const QString& name) {
        FtpHost h;
        h.name = name;
        h.host = QStringLiteral("ftp.example.jp");
        h.user = QStringLiteral("office");
        h.password = QStringLiteral("Pw-of-the-site");
        ASSERT_TRUE(FtpHosts::save(h, false));
    }
    QString log() const {
        QFile f(logFile);
        // A log that does not exist reads as empty, so a test can delete the file and count from
        // zero.
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    // The line break is part of the search, so only lines that end right after the source name
    // count. A WARN line with more text behind the name is not included.
    int warnLines(const QString& source) const { return int(log().count(QStringLiteral("【WARN】") + source + QStringLiteral("\r\n"))); }

    // As a member it is built before SetUp() runs, so it is already registered when the window is
    // created.
    RecordingLauncher launcher;
    UploadHpWin* w = nullptr;
    QString logFile;
};

TEST_F(UploadWindow, OwnUploaderGetsTheHostSettingNameAndNoPassword) {
    ConfigSetting.UseFtpClient = 0;
    // Set only so that the checks below can show that it reaches neither the arguments nor the
    // environment.
    ConfigSetting.CommandLine = QStringLiteral("master-pw");
    // No host setting: nothing starts, no box.
    w->ftpHtml(QStringLiteral("@kelto2000"), 0);
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("@kelto2000 の接続設定がないため転送しません")));

    hostSetting(QStringLiteral("@kelto2000"));
    // The same call as above; only the stored host setting makes the difference.
    w->ftpHtml(QStringLiteral("@kelto2000"), 0);
    ASSERT_EQ(launcher.started.size(), 1);
    // Refers into the recorded list, so it is used before any further start could be added.
    const RecordingLauncher::Start& s = launcher.started.first();
    EXPECT_EQ(s.program, QStringLiteral("/opt/q5tav/q5_ftp"));
    EXPECT_EQ(s.arguments, (QStringList{QStringLiteral("-S"), QStringLiteral("@kelto2000"), QStringLiteral("-m"),
                                        QStringLiteral("-f"), QStringLiteral("-q")}));
    EXPECT_EQ(s.folder, AppEnv::nativePath(AppFolder()));
    // The uploader learns its application folder from this variable, the one UploadJobTest.cpp
    // sets when it runs the real program.
    EXPECT_EQ(s.environment.value(QStringLiteral("Q5TAV_FOLDER")), AppEnv::nativePath(AppFolder()));
    // The site's password is searched in clear and in protected form, the client's master password
    // in clear, over all arguments and all environment values.
    for (const QString& secret : {QStringLiteral("Pw-of-the-site"), QStringLiteral("master-pw"),
                                  SysFile::ProtectPassword(QStringLiteral("Pw-of-the-site"))}) {
        for (const QString& a : s.arguments)
            EXPECT_FALSE(a.contains(secret));
        for (const QString& key : s.environment.keys())
            EXPECT_FALSE(s.environment.value(key).contains(secret)) << key.toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty());

    // The program not installed: one box and WARN "FtpHtml".
    w->programs.remove(QStringLiteral("q5_ftp"));
    w->ftpHtml(QStringLiteral("@kelto2000"), 0);
    EXPECT_EQ(launcher.started.size(), 1);
    ASSERT_EQ(boxes.size(), 1);
    // The number after the message is the one a command with a path that does not exist also fails
    // with, as AFailedCommandIsLoggedByTheCallersRule shows.
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("アップロードに失敗しました。\n-2147024894\n")));
    EXPECT_EQ(boxes[0].title, QStringLiteral("ＨＰ出力"));
    // The mask leaves only the icon part of the box style, so the check does not depend on which
    // buttons are shown.
    EXPECT_EQ(boxes[0].buttons & 0xF0, int(MsgBox::vbCritical));
    EXPECT_EQ(warnLines(QStringLiteral("FtpHtml")), 1);
    EXPECT_EQ(warnLines(QStringLiteral("FtpExec")), 0);
}

TEST_F(UploadWindow, WithoutAClientCommandNothingIsSentAndASkippedTargetSaysWhy) {
    // Only this name gets a setting, so under client 0 the kelto_search case has to answer with a
    // reason instead of starting.
    hostSetting(QStringLiteral("@kelto2000"));
    struct Case {
        int client;
        QString command;
        QString host;
        QString started;  // program started, or empty
        QString reason;   // what the step answers
    };
    const QList<Case> cases{
        // The office's own client without a command for the target: nothing, no word.
        {1, QString(), QStringLiteral("@kelto2000"), QString(), QString()},
        {1, QString(), QStringLiteral("kelto_search"), QString(), QString()},
        {0, QString(), QStringLiteral("@kelto2000"), QStringLiteral("/opt/q5tav/q5_ftp"), QString()},
        {1, QStringLiteral("/bin/upload"), QStringLiteral("@kelto2000"), QStringLiteral("/bin/upload"), QString()},
        {0, QString(), QStringLiteral("kelto_search"), QString(),
         QStringLiteral("FTPホスト設定「kelto_search」に接続先とユーザー名がありません。")},
        {2, QString(), QStringLiteral("@kelto2000"), QString(), QStringLiteral("アップロードの方法が設定されていません。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.client).arg(c.command, c.host).toStdString());
        launcher.started.clear();
        ConfigSetting.UseFtpClient = std::int16_t(c.client);
        // The same command is stored for both targets, so a case holds for whichever one its host
        // uses.
        ConfigSetting.OuterFtpCmdHp = c.command;
        ConfigSetting.OuterFtpCmdDadivu = c.command;
        // The search host goes with target 1, the main site with target 0. The step returns its
        // reason as text and leaves showing it to the caller, which is why no box may appear in
        // any case.
        EXPECT_EQ(w->ftpHtml(c.host, c.host == u"kelto_search" ? 1 : 0), c.reason);
        ASSERT_EQ(launcher.started.size(), c.started.isEmpty() ? 0 : 1);
        if (!c.started.isEmpty())
            EXPECT_EQ(launcher.started[0].program, c.started);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(UploadWindow, OfficeCommandsStartWithoutAShell) {
    // From here the commands really run, so the test sees how a program receives its arguments and
    // how a start fails.
    launcher.real = true;
    ConfigSetting.UseFtpClient = 1;
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    // A program in a folder with a blank that writes its arguments.
    QDir().mkpath(dir.filePath(QStringLiteral("my tools")));
    const QString script = dir.filePath(QStringLiteral("my tools/upload.sh"));
    {
        // The block closes the file before it is run; on Linux a file still open for writing
        // cannot be executed.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes each argument followed by "|". Called with a;b and "c d" it writes
        // "a;b|c d|"; without arguments printf still runs its format once and writes a single "|".
        // A shell would end the command at the semicolon, so "a;b" arriving whole shows that none
        // took part.
        f.write("#!/bin/sh\nprintf '%s|' \"$@\" > '" + out.toUtf8() + "'\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A program that is there but may not be run.
    const QString locked = dir.filePath(QStringLiteral("my tools/locked.sh"));
    QFile::copy(script, locked);
    // The copy takes over the permissions of the script, so the right to execute has to be removed
    // again.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
    const auto waitForOutput = [&] {
        // Waits up to 200 times 10 ms, about 2 seconds, because the started program runs on its
        // own and the launcher does not wait for it.
        for (int i = 0; i < 200 && !QFileInfo::exists(out); ++i)
            QThread::msleep(10);
        // The shell creates the output file before printf writes to it, so its existence alone
        // does not mean that the text is there.
        QThread::msleep(50);
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
    };

    struct Case {
        QString command;
        QStringList expectProgram;  // programs tried in order
        QString expectOutput;       // what the script wrote ("" when it does not run)
        bool fails;
    };
    const QList<Case> cases{
        {u'"' + script + u'"', {script}, QStringLiteral("|"), false},
        {u'"' + script + QStringLiteral("\" a;b \"c d\""), {script}, QStringLiteral("a;b|c d|"), false},
        // A path with a blank and no quotes: the second start takes the whole text.
        {script, {dir.filePath(QStringLiteral("my")), script}, QStringLiteral("|"), false},
        {QStringLiteral("\"/bin/echo\" a;b"), {QStringLiteral("/bin/echo")}, QString(), false},
        {QStringLiteral("\"echo a b\""), {QStringLiteral("echo a b"), QStringLiteral("echo a b")}, QString(), true},
        // A program that does not start although it is there is not tried again.
        {u'"' + locked + u'"', {locked}, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        // Output left by the case before would end the wait at once and be taken for this case's
        // result.
        QFile::remove(out);
        launcher.started.clear();
        boxes.clear();
        // With the log removed, the WARN counts below belong to this case alone.
        QFile::remove(logFile);
        ConfigSetting.OuterFtpCmdHp = c.command;
        w->ftpHtml(QStringLiteral("@kelto2000"), 0);
        QStringList tried;
        for (const auto& s : launcher.started)
            tried << s.program;
        // Failed attempts count as well. The unquoted path is first tried up to its blank, ending
        // in "my", then whole; for the quoted "echo a b" both attempts have the same text and it
        // is listed twice.
        EXPECT_EQ(tried, c.expectProgram);
        if (c.command.startsWith(QStringLiteral("\"/bin/echo\"")))
            EXPECT_EQ(launcher.started.first().arguments, QStringList{QStringLiteral("a;b")});
        // Cases in which the script does not run skip the wait.
        if (!c.expectOutput.isEmpty())
            EXPECT_EQ(waitForOutput(), c.expectOutput);
        // A failure gives one box and one WARN line from each level. A path that succeeds on the
        // second attempt leaves neither, so the first miss is not reported.
        EXPECT_EQ(boxes.size(), c.fails ? 1 : 0);
        EXPECT_EQ(warnLines(QStringLiteral("FtpExec")), c.fails ? 1 : 0);
        EXPECT_EQ(warnLines(QStringLiteral("FtpHtml")), c.fails ? 1 : 0);
        // The inner step logs before its error reaches the outer one, so FtpExec has to stand
        // first.
        if (c.fails)
            EXPECT_TRUE(log().indexOf(QStringLiteral("】FtpExec")) < log().indexOf(QStringLiteral("】FtpHtml")));
    }

    // The command of each target; an empty one and an unknown target start nothing.
    launcher.real = false;
    launcher.started.clear();
    ConfigSetting.OuterFtpCmdHp = QString();
    ConfigSetting.OuterFtpCmdDadivu = QStringLiteral("/bin/search");
    ConfigSetting.OuterFtpCmdFlash = QStringLiteral("/bin/flash");
    // Target 0 has the empty command and 4 is unknown. Target 1 starts the search command, 2 and 3
    // share the flash command, which makes three starts.
    for (int target : {0, 1, 2, 3, 4})
        w->ftpHtml(QStringLiteral("any"), target);
    QStringList programs;
    for (const auto& s : launcher.started)
        programs << s.program;
    EXPECT_EQ(programs, (QStringList{QStringLiteral("/bin/search"), QStringLiteral("/bin/flash"), QStringLiteral("/bin/flash")}));
    // Another client setting transfers nothing.
    ConfigSetting.UseFtpClient = 2;
    w->ftpHtml(QStringLiteral("any"), 1);
    // Still the three starts from the loop above.
    EXPECT_EQ(launcher.started.size(), 3);
}

// A command that does not start is logged under "FtpExec" before its error goes to the
// caller: always, or under the slideshow's rule only for a program that is there.
TEST_F(UploadWindow, AFailedCommandIsLoggedByTheCallersRule) {
    launcher.real = true;
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked.sh"));
    {
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
    using Log = UploadStart::FailureLog;
    // The number depends only on the command: one for a path that does not exist, another for a
    // file that may not be run. The rule changes only the logging, so the missing program under
    // ProgramThere still throws but leaves no line.
    const struct {
        Log rule;
        QString command;
        int number;
        int logged;
    } cases[] = {
        {Log::Always, QStringLiteral("/nonexistent/ftpclient -u"), -2147024894, 1},
        {Log::ProgramThere, QStringLiteral("/nonexistent/ftpclient -u"), -2147024894, 0},
        {Log::Always, locked, -2147024891, 1},
        {Log::ProgramThere, locked, -2147024891, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.toStdString() + (c.rule == Log::Always ? " always" : " program there"));
        QFile::remove(logFile);
        try {
            // Called directly, without the window's step around it, so the error arrives here as
            // an exception and not as a box.
            UploadStart::startCommand(c.command, QStringLiteral("test"), c.rule);
            // Reached only if the start did not throw, which is wrong for all four cases.
            ADD_FAILURE() << "started";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
        EXPECT_EQ(warnLines(QStringLiteral("FtpExec")), c.logged);
    }
}

TEST_F(UploadWindow, ZipUploaderArgumentsAndTheMarkerFile) {
    EXPECT_EQ(UploadHpWin::ZipUploadArguments(), (QStringList{QStringLiteral("-a"), QStringLiteral("-r")}));
    // A chosen number is added as a last argument, so "2" gives -a -r 2, while "0" and an empty
    // number add nothing.
    StoreContext().setSelectNumber(QStringLiteral("2"));
    EXPECT_EQ(UploadHpWin::ZipUploadArguments(), (QStringList{QStringLiteral("-a"), QStringLiteral("-r"), QStringLiteral("2")}));
    StoreContext().setSelectNumber(QStringLiteral("0"));
    EXPECT_EQ(UploadHpWin::ZipUploadArguments(), (QStringList{QStringLiteral("-a"), QStringLiteral("-r")}));
    // Emptied again, so that the rest of the test runs without a chosen number.
    StoreContext().setSelectNumber(QString());

    // The settings button: "-a -s"; missing: the upload's error box.
    w->zipSettings();
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, QStringLiteral("/opt/q5tav/ZipUpload"));
    EXPECT_EQ(launcher.started[0].arguments, (QStringList{QStringLiteral("-a"), QStringLiteral("-s")}));
    w->programs.remove(QStringLiteral("ZipUpload"));
    w->zipSettings();
    // The count is unchanged: the missing program is reported before any start is tried.
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("アップロードに失敗しました。\nZipUpload が見つかりません。")});

    // The marker: one line with CR LF, replaced whole; its folder made when missing.
    const QString marker = folder.path(QStringLiteral("zipup\\lastupload"));
    w->writeLastUpload(QDateTime(QDate(2026, 6, 14), QTime(10, 5, 0)));
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Date and time are joined by a hyphen and padded with zeros, so 3:04:05 on 2 January becomes
    // 2026-01-02-03:04:05.
    EXPECT_EQ(f.readAll(), QByteArray("2026-06-14-10:05:00\r\n"));
    // Closed before the next write, so that the marker can be replaced and the reopened file shows
    // the new content.
    f.close();
    w->writeLastUpload(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2026-01-02-03:04:05\r\n"));
    f.close();
    // A folder where the marker should be: silently nothing.
    ASSERT_TRUE(QFile::remove(marker));
    ASSERT_TRUE(QDir().mkpath(marker));
    w->writeLastUpload(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    // The one box is the earlier one about the missing ZipUpload; the failed marker write added
    // none.
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(UploadWindow, RunsStartTheZipUploaderOrWriteTheMarker) {
    // Zip off: the marker with the run's start, the uploads go through the uploader.
    hostSetting(QStringLiteral("@kelto2000"));
    ConfigSetting.UseFtpClient = 0;
    // Goes through the whole run, unlike the tests above that call single steps, so the overrides
    // of UploadHpWin are used.
    run();
    QFile f(folder.path(QStringLiteral("zipup\\lastupload")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2026-06-14-10:05:00\r\n"));
    f.close();
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, QStringLiteral("/opt/q5tav/q5_ftp"));
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'/').toStdString();

    // Zip on, the uploader missing: the run's error box; the marker stays as it was.
    ASSERT_TRUE(f.remove());
    HpGeneralSetting.ZipUpload = 1;
    launcher.started.clear();
    // A new window is made after the setting changed. Its programs list starts empty, which is
    // what makes the zip uploader missing here.
    w = new UploadHpWin(calls);
    window = w;
    w->Form_Disp();
    child<QCheckBox>(QStringLiteral("chkZipUpload"))->setChecked(true);
    run();
    // The uploader of single sites is not started either when the run goes by zip.
    EXPECT_TRUE(launcher.started.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("ErrNumber：53"))) << boxes[0].prompt.toStdString();
    // The marker was removed before this run, so its absence shows that the run did not write one.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("zipup\\lastupload"))));

    // Installed: started once with the base set's arguments.
    boxes.clear();
    // Again a fresh window; this time the zip uploader is entered before the run, and it is the
    // only program that is.
    w = new UploadHpWin(calls);
    window = w;
    w->Form_Disp();
    w->programs.insert(QStringLiteral("ZipUpload"), QStringLiteral("/opt/q5tav/ZipUpload"));
    child<QCheckBox>(QStringLiteral("chkZipUpload"))->setChecked(true);
    run();
    ASSERT_EQ(launcher.started.size(), 1);
    // No number is chosen, so the arguments end after -r.
    EXPECT_EQ(launcher.started[0].arguments, (QStringList{QStringLiteral("-a"), QStringLiteral("-r")}));
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
