#pragma once
// Tests that need a window manager's frame: the test starts its own X server (Xvfb)
// with openbox, runs itself again there on the xcb platform and takes that run's result
// as its own, so that frames, title bars and the manager's rules on placement and
// focus apply as at the office's desk. Skipped where one of the programs is missing.
//
//     TEST_F(Suite, UnderAWindowManager...) {
//         RUN_UNDER_THE_WINDOW_MANAGER(tools);
//         ... (on the manager's display from here)
//     }

#include <QGuiApplication>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

class QLineEdit;
class QWidget;

namespace WindowManagerRun {

// The programs the runs under a window manager need; empty names when one is missing.
struct Tools {
    QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    bool missing() const { return xvfb.isEmpty() || openbox.isEmpty() || xdotool.isEmpty(); }
};

// In the test's own run: starts the display (1600 x 1000) with its window manager, runs
// the running test again there and checks that it passed; false. In that second run (the
// child): true, and the test goes on.
bool onTheWindowManagersDisplay(const Tools& tools);

// The active window the window manager names (xdotool), 0 when none.
quint64 activeWindowOfTheManager(const QString& xdotool);

// Runs xdotool with the arguments and waits (bounded) for it without letting any event
// run, so that it can type inside a wait of the program; whether it ended well.
bool xdotoolWithoutEvents(const QString& xdotool, const QStringList& arguments);

// Runs the event loop (nothing else: no sleep, no extra processing) until the box's
// text changes or the time is up; the box's text then.
QString textAfterTheEventLoop(QLineEdit* box, int msecs);

// Waits (bounded) until window is Qt's focus window, then a little longer, so that a
// late activation of another window would show.
void waitForTheFocus(const QWidget* window);

// Waits (bounded) until the manager has framed the window, and a little longer for its
// last resize; whether it is framed.
bool waitUntilFramed(const QWidget* w);

// Waits (bounded) until the X server holds the window's contents at size (the manager has
// answered the program's resize, as xdotool reads it) and the program has taken that answer;
// whether it came.
bool waitForTheManagersSize(const QString& xdotool, const QWidget* w, QSize size);

// Holds the window manager back (stopped) from its making until release() or its end, as a
// manager on a busy machine that has not yet mapped or framed the windows the program shows.
class HeldManager {
public:
    HeldManager();
    ~HeldManager() { release(); }
    HeldManager(const HeldManager&) = delete;
    HeldManager& operator=(const HeldManager&) = delete;
    bool held() const { return m_pid > 0; }
    void release();

private:
    qint64 m_pid = 0;
};

// Whether the window manager shows the window maximised: Qt's state (which holds a state
// asked for at once) and the frame over the screen's whole free area.
bool isMaximisedByTheManager(const QWidget* w);

// Waits until the window manager has framed the shown window, makes the window smaller
// than its least size and checks the outer size it springs back to.
void expectTheFramedLeastSize(QWidget* w, QSize least);

} // namespace WindowManagerRun

// The start of a test that runs under the window manager: skipped where a program is
// missing; in the test's own run, the rerun on the manager's display is its result; the
// rerun goes on on the manager's display.
#define RUN_UNDER_THE_WINDOW_MANAGER(tools)                                                  \
    const WindowManagerRun::Tools tools;                                                    \
    if (tools.missing())                                                                    \
        GTEST_SKIP() << "needs Xvfb, openbox and xdotool (scripts/setup installs them)";    \
    if (!WindowManagerRun::onTheWindowManagersDisplay(tools))                               \
        return;                                                                             \
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
