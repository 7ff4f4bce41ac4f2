#include "support/WindowManagerRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <signal.h>

namespace WindowManagerRun {

namespace {

const char* const kChildDisplay = "Q5TAV_TEST_WM_DISPLAY";
const char* const kChildManager = "Q5TAV_TEST_WM_PID";

// The X server and its window manager for the run of the child.
struct WindowManagerDisplay {
    QProcess server, manager;
    QString display;
    QTemporaryDir dir;

    ~WindowManagerDisplay() {
        for (QProcess* p : {&manager, &server})
            if (p->state() != QProcess::NotRunning) {
                ::kill(pid_t(p->processId()), SIGCONT);  // a manager a run held and left held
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
    env.insert(QString::fromLatin1(kChildManager), QString::number(wm.manager.processId()));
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

namespace {

// Long enough for a window manager on a loaded machine; a wait ends as soon as its state comes.
constexpr int kManagerBound = 30000;

// Whether the program still lays the window out from a frame it waits for (a size, a
// place or a state it gives once the manager has framed the window).
bool programWaitsForTheFrame(const QWidget* w) {
    if (w->property("q5PlacementWatched").toBool() || w->property("q5FrameWaits").toInt() > 0)
        return true;
    for (const char* name : {"OuterOpening", "CentreAgain", "MaximiseWhenFramed", "NormalAgain"})
        if (w->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            return true;
    return false;
}

} // namespace

// Waits (bounded) until window is Qt's focus window (the manager's activation), then
// watches a little longer, so that a late activation of another window would show.
void waitForTheFocus(const QWidget* window) {
    QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, kManagerBound);
    QTest::qWait(500);
}

// Waits (bounded) until the manager has framed the window, the program has laid it out
// from that frame and the manager has answered the last of it (the frame rectangle the same
// at two looks); whether it is framed.
bool waitUntilFramed(const QWidget* w) {
    // the frame the window reports, and the widget's frame rectangle agreeing with it (a
    // frame with a negative side is the manager's frame window before it is sized); Qt
    // reads the widget's frame again only at its next move, which a maximised window
    // may not get
    // A window shown again without a move may keep the widget's old frame rectangle: once
    // the window's own frame has stood still for a second, that is the frame.
    constexpr int kStillLooks = 20;
    const auto reported = [w] {
        const QMargins m = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
        return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
    };
    int still = 0;
    const auto framed = [w, &reported, &still] {
        if (!reported())
            return false;
        const QMargins m = w->windowHandle()->frameMargins();
        return w->frameGeometry() == w->geometry().marginsAdded(m) || w->isMaximized() || still >= kStillLooks;
    };
    QRect last;
    QTest::qWaitFor(
        [&] {
            const QRect now = reported() && !programWaitsForTheFrame(w) ? w->windowHandle()->frameGeometry() : QRect();
            still = now.isValid() && now == last ? still + 1 : 0;
            last = now;
            const bool settled = still > 0 && framed();
            if (!settled)
                QTest::qWait(50);
            return settled;
        },
        kManagerBound);
    return framed();
}

namespace {

// The window's size on the X server (xdotool), empty when it cannot be read.
QSize sizeOnTheServer(const QString& xdotool, const QWidget* w) {
    QProcess p;
    p.start(xdotool, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(w->winId())});
    if (!p.waitForFinished(10000))
        return {};
    int width = -1, height = -1;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("WIDTH="))
            width = line.mid(6).toInt();
        else if (line.startsWith("HEIGHT="))
            height = line.mid(7).toInt();
    }
    return width >= 0 && height >= 0 ? QSize(width, height) : QSize();
}

} // namespace

bool waitForTheManagersSize(const QString& xdotool, const QWidget* w, QSize size) {
    return QTest::qWaitFor(
        [&] {
            const QMargins m = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
            return w->size() == size && w->frameGeometry().size() == size.grownBy(m)
                   && sizeOnTheServer(xdotool, w) == size;
        },
        kManagerBound);
}

bool isMaximisedByTheManager(const QWidget* w) {
    const QScreen* screen = w->screen();
    return w->isMaximized() && screen != nullptr && w->windowHandle() != nullptr
           && w->windowHandle()->frameGeometry() == screen->availableGeometry();
}

HeldManager::HeldManager() : m_pid(qEnvironmentVariableIntValue(kChildManager)) {
    if (m_pid > 0 && ::kill(pid_t(m_pid), SIGSTOP) != 0)
        m_pid = 0;
}

void HeldManager::release() {
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGCONT);
    m_pid = 0;
}

// Waits until the window manager has framed the shown window, makes the window smaller
// than its least size and checks the outer size it springs back to.
void expectTheFramedLeastSize(QWidget* w, QSize least) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 30000));
    ASSERT_TRUE(waitUntilFramed(w)) << "the window was not framed";
    w->resize(200, 150);
    QTest::qWaitFor([&] { return w->frameGeometry().size() == least; }, kManagerBound);
    EXPECT_EQ(w->frameGeometry().size(), least) << w->objectName().toStdString();
}

} // namespace WindowManagerRun
