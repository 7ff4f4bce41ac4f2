#pragma once
// The delivery process manager's installation: the step-mail installation with a
// delivery program stand-in (fake_q5_stepmail.sh, copied as "q5_stepmail" into a
// program folder of its own outside AppFolder), a launcher that records each start
// and runs the program for real, scripted message boxes, and helpers for the
// control files.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include "core/log/cLogger2.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/text/TextCodec.h"
#include "stepmail/StepmailFixture.h"
#include "stepmail/cStepmailManager.h"
#include "BuildFolders.h"

class RecordingLauncher : public DesktopLauncher {
public:
    RecordingLauncher() { Launcher::setInstance(this); }
    ~RecordingLauncher() override { Launcher::setInstance(nullptr); }
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
        QString appFolder;  // Q5TAV_FOLDER of the child
        qint64 pid = 0;
    };
    QList<Start> started;
    qint64 startProgramWithEnvironment(const QString& program, const QStringList& arguments, const QString& folder,
                                       const QProcessEnvironment& environment) override {
        const qint64 pid = DesktopLauncher::startProgramWithEnvironment(program, arguments, folder, environment);
        started.append({program, arguments, folder, environment.value(QStringLiteral("Q5TAV_FOLDER")), pid});
        return pid;
    }
};

inline bool waitUntil(const std::function<bool()>& done, int msecs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > msecs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

class DeliveryFixture : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        QFile::copy(QStringLiteral(Q5TAV_TESTS_DIR "/stepmail/fake_q5_stepmail.sh"), programPath());
        QFile::setPermissions(programPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answers.isEmpty() ? MsgBox::vbYes : answers.takeFirst();
        });
        manager.setUserName(QStringLiteral("tanaka"));
        manager.setSerialNumber(QStringLiteral("PC-1"));
        manager.setModuleName(programDir.path() + QStringLiteral("/q5_stepmail.exe"));
        manager.setModuleArgument(QStringLiteral("-qx"));
        manager.setOutlookMode(2);
        write(QStringLiteral("fake_user"), "tanaka");
    }
    void TearDown() override {
        // No stand-in outlives its test.
        for (const auto& s : launcher.started)
            if (s.pid > 0 && ProcessTable::processName(s.pid) == u"q5_stepmail") {
                ::kill(pid_t(s.pid), SIGTERM);
                ProcessTable::waitForExit(s.pid, 2000);
            }
        MsgBox::setHandler({});
        StepmailFixture::TearDown();
    }

    QString programPath() const { return programDir.path() + QStringLiteral("/q5_stepmail"); }
    QString file(const QString& name) const { return folder.path(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A control file as another program writes it.
    void writeControl(const QString& name, const QString& stamp, const QString& user, const QString& text = {}) {
        QString body = stamp + QStringLiteral("\r\n") + user + QStringLiteral("\r\n{0D3C0B3E-1A2B-4C5D-8E9F-001122334455}\r\n");
        if (!text.isEmpty())
            body += text + QStringLiteral("\r\n");
        write(name, TextCodec::toCp932(body));
    }
    QStringList requests() const {
        QFile f(file(QStringLiteral("fake_requests")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    void bind(const QString& user, const QString& code) { ASSERT_TRUE(manager.SetStepmailAuth(user, code)); }
    // Runs the clock of the machine (the stand-in stamps its lock file with it).
    void realClock() { Clock::setFixed(QDateTime()); }
    // The machine's clock, the binding of tanaka on PC-1 and the stand-in started by the
    // manager; whether its lock file came up fresh.
    bool startBoundDelivery() {
        realClock();
        if (!manager.SetStepmailAuth(QStringLiteral("tanaka"), QStringLiteral("PC-1")))
            return false;
        manager.ModuleRun();
        return waitUntil([&] { return manager.ModfileArraival(0); });
    }

    QTemporaryDir programDir;
    RecordingLauncher launcher;
    cStepmailManager manager;
    QList<MsgBox::Request> boxes;
    QList<int> answers;
};
