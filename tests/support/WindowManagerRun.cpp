#include "support/WindowManagerRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace WindowManagerRun {

namespace {

const char* const kChildDisplay = "Q5TAV_TEST_WM_DISPLAY";

// The X server and its window manager for the run of the child.
struct WindowManagerDisplay {
    QProcess server, manager;
    QString display;
    QTemporaryDir dir;

    ~WindowManagerDisplay() {
        for (QProcess* p : {&manager, &server})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
    }
    // Starts Xvfb on a free display and openbox on it; true once openbox runs its
    // start-up command.
    bool start(const QString& xvfb, const QString& openbox) {
        server.setProgram(xvfb);
        server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        server.start();
        if (!server.waitForStarted(10000))
            return false;
        QElapsedTimer t;
        t.start();
        QByteArray number;
        while (!number.contains('\n') && t.elapsed() < 20000 && server.state() == QProcess::Running) {
            server.waitForReadyRead(200);
            number += server.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return false;
        display = u':' + QString::fromLatin1(number.trimmed());
        const QString ready = dir.filePath(QStringLiteral("ready"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        manager.setProcessEnvironment(env);
        manager.setProgram(openbox);
        manager.setArguments({QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
        manager.start();
        if (!manager.waitForStarted(10000))
            return false;
        t.restart();
        while (!QFileInfo::exists(ready) && t.elapsed() < 20000 && manager.state() == QProcess::Running)
            QThread::msleep(50);
        return QFileInfo::exists(ready);
    }
};

} // namespace

// The active window the window manager names (xdotool), 0 when none.
quint64 activeWindowOfTheManager(const QString& xdotool) {
    QProcess p;
    p.start(xdotool, {QStringLiteral("getactivewindow")});
    if (!p.waitForFinished(10000))
        return 0;
    return p.readAllStandardOutput().trimmed().toULongLong();
}

bool xdotoolWithoutEvents(const QString& xdotool, const QStringList& arguments) {
    QProcess p;
    p.start(xdotool, arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString textAfterTheEventLoop(QLineEdit* box, int msecs) {
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    QObject::connect(box, &QLineEdit::textChanged, &loop, &QEventLoop::quit);
    loop.exec();
    return box->text();
}

// In the test's own run: starts the display with its window manager, runs the test
// again there and checks that it passed; false. In that second run (the child): true,
// and the test goes on.
bool onTheWindowManagersDisplay(const Tools& tools) {
    if (!qEnvironmentVariableIsEmpty(kChildDisplay))
        return true;
    WindowManagerDisplay wm;
    [&] { ASSERT_TRUE(wm.start(tools.xvfb, tools.openbox)) << "Xvfb with openbox did not start"; }();
    if (wm.display.isEmpty() || ::testing::Test::HasFatalFailure())
        return false;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), wm.display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kChildDisplay), wm.display);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
    [&] {
        ASSERT_TRUE(child.waitForStarted(10000));
        const bool ended = child.waitForFinished(240000);
        const QByteArray output = child.readAll();
        ASSERT_TRUE(ended) << "the run under the window manager did not end: " << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }();
    return false;
}

// Waits (bounded) until window is Qt's focus window, then a little longer, so that a
// late activation of another window would show.
void waitForTheFocus(const QWidget* window) {
    QElapsedTimer t;
    for (t.start(); t.elapsed() < 5000 && QGuiApplication::focusWindow() != window->windowHandle();)
        QTest::qWait(20);
    QTest::qWait(500);
}

// Waits (bounded) until the manager has framed the window, and a little longer for its
// last resize; whether it is framed.
bool waitUntilFramed(const QWidget* w) {
    QElapsedTimer t;
    // the frame the window reports, and the widget's frame rectangle agreeing with it (a
    // frame with a negative side is the manager's frame window before it is sized)
    const auto framed = [w] {
        const QMargins m = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
        return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0
               && w->frameGeometry() == w->geometry().marginsAdded(m);
    };
    for (t.start(); t.elapsed() < 5000 && !framed();)
        QTest::qWait(20);
    QTest::qWait(300);
    return framed();
}

// Waits until the window manager has framed the shown window, makes the window smaller
// than its least size and checks the outer size it springs back to.
void expectTheFramedLeastSize(QWidget* w, QSize least) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 10000));
    ASSERT_TRUE(waitUntilFramed(w)) << "the window was not framed";
    w->resize(200, 150);
    QElapsedTimer t;
    for (t.start(); t.elapsed() < 3000 && w->frameGeometry().size() != least;)
        QTest::qWait(50);
    EXPECT_EQ(w->frameGeometry().size(), least) << w->objectName().toStdString();
}

} // namespace WindowManagerRun
