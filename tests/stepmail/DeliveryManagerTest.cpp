// The delivery process manager: control files, the binding, the start and exit
// decisions with a real stand-in of the delivery program, and the log compaction.

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/vb/VbError.h"
#include "stepmail/DeliveryFixture.h"

namespace {

QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

} // namespace

using DeliveryManager = DeliveryFixture;

TEST_F(DeliveryManager, LockFileIsFreshWithinTheCurrentAndThePreviousClockMinute) {
    const struct {
        const char* content;  // nullptr: no file
        const char* now;
        bool fresh;
    } cases[] = {
        {"2016/06/14 10:00:59", "2016/06/14 10:01:59", true},
        {"2016/06/14 10:00:59", "2016/06/14 10:02:00", false},
        {"2016/06/14 10:00:00", "2016/06/14 10:02:00", false},
        {"2016/06/14 10:00:00", "2016/06/14 10:00:00", true},
        {"2016/06/14 10:05:00", "2016/06/14 10:00:00", true},  // a stamp in the future
        {"abc", "2016/06/14 10:00:00", false},
        {"", "2016/06/14 10:00:00", false},
        {nullptr, "2016/06/14 10:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.content ? c.content : "<none>") + " at " + c.now);
        QFile::remove(file(QStringLiteral("stepmail_locked")));
        if (c.content != nullptr && *c.content != 0)
            writeControl(QStringLiteral("stepmail_locked"), QString::fromLatin1(c.content), QStringLiteral("tanaka"));
        else if (c.content != nullptr)
            write(QStringLiteral("stepmail_locked"), QByteArray());
        Clock::setFixed(at(c.now));
        EXPECT_EQ(manager.ModfileArraival(0), c.fresh);
        EXPECT_EQ(manager.ModfileExists(0), c.content != nullptr);
    }
}

TEST_F(DeliveryManager, RequestFileHoldsOnlyTheLastRequestInItsFourLines) {
    Clock::setFixed(at("2016/06/14 10:20:30"));
    manager.SendModuleRequest(QStringLiteral("mod process pause request."));
    manager.SendModuleRequest(QStringLiteral("mod refresh param request."));
    const QStringList lines = QString::fromLatin1(read(QStringLiteral("stepmail_appmsg"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("2016/06/14 10:20:30"));
    EXPECT_EQ(lines[1], QStringLiteral("tanaka"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(lines[2])
                    .hasMatch())
        << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("mod refresh param request."));
    EXPECT_EQ(lines[4], QString());
    // A delivery program of another user of the group answers into the same folder.
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("stepmail_appmsg"))).permissions() & QFileDevice::WriteGroup);
}

TEST_F(DeliveryManager, MessageIsReturnedOnceAndOnlyWhileTheDeliveryProgramLives) {
    Clock::setFixed(at("2016/06/14 10:00:30"));
    writeControl(QStringLiteral("stepmail_modmsg"), QStringLiteral("2016/06/14 10:00:10"), QStringLiteral("tanaka"),
                 QStringLiteral("app stepmail refresh."));
    EXPECT_EQ(manager.ReadModuleMessage(), QString());  // no lock file
    writeControl(QStringLiteral("stepmail_locked"), QStringLiteral("2016/06/14 10:00:20"), QStringLiteral("tanaka"));
    EXPECT_EQ(manager.ReadModuleMessage(), QStringLiteral("app stepmail refresh."));
    EXPECT_EQ(manager.ReadModuleMessage(), QString());
    writeControl(QStringLiteral("stepmail_modmsg"), QStringLiteral("2016/06/14 10:00:10"), QStringLiteral("tanaka"),
                 QStringLiteral("APP STEPMAIL REFRESH."));
    EXPECT_EQ(manager.ReadModuleMessage(), QString());
    writeControl(QStringLiteral("stepmail_modmsg"), QStringLiteral("2016/06/14 10:00:11"), QStringLiteral("tanaka"),
                 QStringLiteral("app stepmail refresh."));
    EXPECT_EQ(manager.ReadModuleMessage(), QStringLiteral("app stepmail refresh."));
}

TEST_F(DeliveryManager, BindingIsComparedWithUserIgnoringCaseAndPcCodeExactly) {
    // A database that lacks the table gets it at first use.
    exec(QStringLiteral("DROP TABLE ステップ認証マスタ"));
    EXPECT_FALSE(cStepmailManager::ExistsTable(db, QStringLiteral("ステップ認証マスタ")));
    EXPECT_EQ(manager.CheckDeliveryAuth(), 0);
    QString user, code;
    EXPECT_EQ(manager.GetDeliveryUserState(user, code), 0);
    EXPECT_TRUE(cStepmailManager::ExistsTable(db, QStringLiteral("ステップ認証マスタ")));
    const struct {
        const char* user;
        const char* code;
        int result;
    } cases[] = {
        {"TANAKA", "PC-1", 5}, {"tanaka", "pc-1", 4}, {"tanaka", "PC-2", 4}, {"suzuki", "PC-1", 3},
        {"suzuki", "PC-2", 1}, {"", "PC-1", 0},       {"tanaka", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.code);
        bind(QString::fromLatin1(c.user), QString::fromLatin1(c.code));
        EXPECT_EQ(manager.CheckDeliveryAuth(), c.result);
    }
    // The PC code of a new manager is this machine's id.
    EXPECT_EQ(cStepmailManager().SerialNumber(), QString::fromLatin1(QSysInfo::machineUniqueId()));
    // One row, rewritten in place, stamped by this manager's user.
    EXPECT_EQ(rows(QStringLiteral("SELECT 認証ユーザー,認証コード,認証タイプ,更新者 FROM ステップ認証マスタ")),
              QStringList{QStringLiteral("tanaka||0|tanaka")});
}

TEST_F(DeliveryManager, EveryDecisionNeedsTheUserName) {
    manager.setUserName(QString());
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { manager.ModuleRun(); }, [&] { manager.ModuleQuit(); }, [&] { manager.ModulePause(); },
             [&] { manager.CheckDeliveryAuth(); }, [&] { manager.SendModuleRequest(QStringLiteral("x")); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 17);
        }
    }
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("stepmail_appmsg"))));
}

TEST_F(DeliveryManager, DeliveryUserStartsTheProgramFromItsFolderWithItsArgument) {
    realClock();
    bind(QStringLiteral("tanaka"), QStringLiteral("PC-1"));
    manager.ModuleRun();
    ASSERT_EQ(launcher.started.size(), 1);
    const auto& s = launcher.started[0];
    EXPECT_EQ(s.program, programPath());
    EXPECT_EQ(s.arguments, QStringList{QStringLiteral("-qx")});
    EXPECT_EQ(manager.ProcessId(), s.pid);
    ASSERT_TRUE(waitUntil([&] { return manager.ModfileArraival(0); }));
    EXPECT_EQ(read(QStringLiteral("fake_args")), QByteArray("-qx\n"));
    EXPECT_EQ(QDir(QString::fromUtf8(read(QStringLiteral("fake_cwd"))).trimmed()).canonicalPath(),
              QDir(folder.folder()).canonicalPath());
    // Running: the next minute starts nothing more.
    manager.ModuleRun();
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DeliveryManager, ProgramInTheDataFolderIsNeverStarted) {
    realClock();
    bind(QStringLiteral("tanaka"), QStringLiteral("PC-1"));
    QFile::copy(programPath(), file(QStringLiteral("q5_stepmail")));
    QFile::setPermissions(file(QStringLiteral("q5_stepmail")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    manager.setModuleName(folder.folder() + QStringLiteral("q5_stepmail.exe"));
    EXPECT_FALSE(manager.ModuleExists());
    manager.ModuleRun();
    EXPECT_TRUE(launcher.started.isEmpty());
    // A bare name finds the installation folder's program only (the tests' build folder
    // holds the delivery program).
    manager.setModuleName(QStringLiteral("q5_stepmail.exe"));
    EXPECT_FALSE(manager.ModulePath().startsWith(QDir(folder.path(QString())).absolutePath()));
}

TEST_F(DeliveryManager, OnlyADeliveryProgramOfThisDataFolderKeepsAnotherFromStarting) {
    struct Case {
        const char* what;
        bool thisFolder;
        bool started;
    };
    for (const Case c : {Case{"another data folder's program", false, true}, Case{"this data folder's program", true, false}}) {
        QTemporaryDir other;
        QProcess running;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString runningFolder = c.thisFolder ? folder.folder() : other.path() + u'/';
        env.insert(QStringLiteral("Q5TAV_FOLDER"), runningFolder);
        running.setProcessEnvironment(env);
        QFile::remove(runningFolder + QStringLiteral("fake_args"));
        running.start(programPath(), {});
        ASSERT_TRUE(running.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(runningFolder + QStringLiteral("fake_args")); })) << c.what;
        launcher.started.clear();
        manager.StartProcess();
        EXPECT_EQ(!launcher.started.isEmpty(), c.started) << c.what;
        manager.KillProcess();
        running.terminate();
        running.waitForFinished(3000);
    }
}

TEST_F(DeliveryManager, CompanionThatEndedIsStartedAgainInTheNextMinute) {
    realClock();
    bind(QStringLiteral("tanaka"), QStringLiteral("PC-1"));
    manager.ModuleRun();
    ASSERT_EQ(launcher.started.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return manager.ModfileArraival(0); }));
    const qint64 first = manager.ProcessId();
    ASSERT_TRUE(ProcessTable::terminate(first));
    ASSERT_TRUE(ProcessTable::waitForExit(first, 3000));
    manager.ModuleRun();
    ASSERT_EQ(launcher.started.size(), 2);
    EXPECT_NE(manager.ProcessId(), first);
    EXPECT_EQ(manager.ProcessId(), launcher.started[1].pid);
}

TEST_F(DeliveryManager, UserBoundOnAnotherPcWarnsOnceAndAsksItsCompanionToExit) {
    ASSERT_TRUE(startBoundDelivery());
    const qint64 pid = manager.ProcessId();
    bind(QStringLiteral("tanaka"), QStringLiteral("PC-2"));
    manager.ModuleRun();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("起動認証失敗"));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("配信設定情報の一部が異なっています。誤送信防止のため、ステップメール配信の起動を停止しました。\n"
                                              "このユーザーで配信を行う事に問題が無い場合は、配信ユーザー設定を再設定してください。"));
    EXPECT_TRUE(ProcessTable::waitForExit(pid, 3000));
    EXPECT_EQ(requests(), QStringList{QStringLiteral("mod exit request.")});
    EXPECT_EQ(manager.ProcessId(), 0);
    manager.ModuleRun();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(launcher.started.size(), 1);
}

TEST_F(DeliveryManager, OtherMailerModeStartsNothingButClearsAStaleLockAndItsCompanion) {
    ASSERT_TRUE(startBoundDelivery());
    const qint64 pid = manager.ProcessId();
    // The companion hangs: its lock file goes stale.
    write(QStringLiteral("fake_hang"), "1");
    QThread::msleep(300);
    writeControl(QStringLiteral("stepmail_locked"), QStringLiteral("2016/06/14 10:00:00"), QStringLiteral("tanaka"));
    for (int mode : {0, 1}) {
        manager.setOutlookMode(mode);
        manager.ModuleRun();
    }
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("stepmail_locked"))));
    EXPECT_TRUE(ProcessTable::waitForExit(pid, 3000));
    EXPECT_EQ(manager.ProcessId(), 0);
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(DeliveryManager, ClosingTheLastMainProgramOfTheDeliveryUserAsksForTheExit) {
    ASSERT_TRUE(startBoundDelivery());
    const qint64 pid = manager.ProcessId();
    // Two main programs of this user: processes under a main program name of their own.
    const QString mainName = QStringLiteral("q5m%1").arg(QCoreApplication::applicationPid());
    manager.setMainProgramName(mainName + QStringLiteral(".exe"));
    QTemporaryDir mainDir;
    QFile::copy(QStringLiteral("/bin/sleep"), mainDir.path() + u'/' + mainName);
    QProcess mains[2];
    for (QProcess& p : mains) {
        p.start(mainDir.path() + u'/' + mainName, {QStringLiteral("30")});
        ASSERT_TRUE(p.waitForStarted());
    }
    EXPECT_EQ(cStepmailManager::CountProcess(mainName), 2);
    manager.ModuleQuit();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("stepmail_appmsg"))));
    mains[1].kill();
    mains[1].waitForFinished();
    manager.ModuleQuit();
    mains[0].kill();
    mains[0].waitForFinished();
    EXPECT_TRUE(ProcessTable::waitForExit(pid, 3000));
    EXPECT_EQ(requests(), QStringList{QStringLiteral("mod exit request.")});
}

TEST_F(DeliveryManager, PauseAndResumeAreWrittenOnlyWhileTheProgramLives) {
    Clock::setFixed(at("2016/06/14 10:00:30"));
    manager.ModulePause();
    manager.ModuleReset();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("stepmail_appmsg"))));
    writeControl(QStringLiteral("stepmail_locked"), QStringLiteral("2016/06/14 10:00:20"), QStringLiteral("tanaka"));
    manager.ModuleReset();
    EXPECT_TRUE(read(QStringLiteral("stepmail_appmsg")).contains("mod process start request."));
}

// While the pause request is waited for, the calls a timer makes of the requests
// return at once: the delivery program gets the pause alone, and a resume is written
// again once the pause has ended.
TEST_F(DeliveryManager, PauseWaitTakesNoOtherRequestFromATimer) {
    ASSERT_TRUE(startBoundDelivery());
    const qint64 pid = manager.ProcessId();
    QStringList requestInside;
    QTimer::singleShot(300, [&] {
        manager.ModuleExit();
        manager.ModuleReset();
        manager.ModulePause();
        manager.ModuleRun();
        requestInside << manager.GetModfileValue(2, 3);
    });
    QElapsedTimer t;
    t.start();
    manager.ModulePause();
    EXPECT_GE(t.elapsed(), 1990);
    EXPECT_EQ(requestInside, QStringList{QStringLiteral("mod process pause request.")});
    EXPECT_EQ(manager.ProcessId(), pid);
    ASSERT_TRUE(waitUntil([&] { return requests().size() == 1; }));
    EXPECT_EQ(requests(), QStringList{QStringLiteral("mod process pause request.")});
    manager.ModuleReset();
    ASSERT_TRUE(waitUntil([&] { return requests().size() == 2; }));
    EXPECT_EQ(requests().last(), QStringLiteral("mod process start request."));
    EXPECT_TRUE(ProcessTable::processName(pid) == u"q5_stepmail");
}

// ---- log compaction ----

class LogCompaction : public DeliveryFixture {
protected:
    QString logPath() const { return file(QStringLiteral("db/StepmailLogDB.mdb")); }
    QString password() const { return mShellKt::DbPassword(QStringLiteral("StepmailLogDbPassword")); }
    void makeLog() {
        ldb::Database log = ldb::Engine::instance().createDatabase(logPath(), QStringLiteral(";pwd=") + password());
        ldb::FieldDef id{.name = QStringLiteral("ID"), .type = ldb::FieldType::Long};
        ldb::FieldDef text{.name = QStringLiteral("内容"), .type = ldb::FieldType::Memo};
        log.createTable(ldb::TableDef{QStringLiteral("送信ログ"), {id, text}, {}});
        for (int i = 0; i < 200; ++i)
            log.execute(QStringLiteral("INSERT INTO 送信ログ VALUES (?, ?)"), {i, QString(200, u'x')});
        log.execute(QStringLiteral("DELETE FROM 送信ログ WHERE ID >= 10"));
        log.close();
    }
};

TEST_F(LogCompaction, LogIsReplacedByItsCompactedCopyBesideABackup) {
    ASSERT_FALSE(password().isEmpty());
    makeLog();
    const qint64 before = QFileInfo(logPath()).size();
    manager.LogDatabaseCompact();
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("db/_backupStepmailLogDB.mdb"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("db/_compactStepmailLogDB.mdb"))));
    EXPECT_LT(QFileInfo(logPath()).size(), before);
    ldb::Database log = ldb::Engine::instance().defaultWorkspace().openDatabase(logPath(), false, false,
                                                                                 QStringLiteral(";pwd=") + password());
    ldb::Recordset rs = log.openRecordset(QStringLiteral("SELECT COUNT(*) FROM 送信ログ"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs[0].toLong(), 10);
    rs.close();
    log.close();
}

TEST_F(LogCompaction, DamagedOrHeldLogStaysAsItWasAndThePasswordIsNeverLogged) {
    const QString logFile = file(QStringLiteral("warn.log"));
    Logger().setOutputPath(logFile);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    makeLog();
    {
        ldb::Database held = ldb::Engine::instance().defaultWorkspace().openDatabase(
            logPath(), false, false, QStringLiteral(";pwd=") + password());
        const QByteArray bytes = read(QStringLiteral("db/StepmailLogDB.mdb"));
        manager.LogDatabaseCompact();
        EXPECT_EQ(read(QStringLiteral("db/StepmailLogDB.mdb")), bytes);
        held.close();
    }
    write(QStringLiteral("db/StepmailLogDB.mdb"), QByteArray("this is no database file at all"));
    manager.LogDatabaseCompact();
    EXPECT_EQ(read(QStringLiteral("db/StepmailLogDB.mdb")), QByteArray("this is no database file at all"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("db/_compactStepmailLogDB.mdb"))));
    ConfigureGlobalLogger();
    const QByteArray logged = read(QStringLiteral("warn.log"));
    EXPECT_TRUE(logged.contains("LogDatabaseCompact"));
    EXPECT_FALSE(logged.contains(password().toUtf8()));
}
