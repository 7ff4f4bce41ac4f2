// A new office's first day under a window manager: the map window opened from the
// property register's map box comes to the front and takes the focus. The test starts
// its own X server (Xvfb) with openbox and runs itself there on the xcb platform, the
// map box double-clicked with real pointer events (xdotool), so that the window
// manager's rules on focus apply as at the office's desk. Skipped where one of the
// three programs is missing.
#include "firstday/FirstDayFixture.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>

#include "map/fPAtlasMaps.h"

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

// The active window the window manager names (xdotool), 0 when none.
quint64 activeWindowOfTheManager(const QString& xdotool) {
    QProcess p;
    p.start(xdotool, {QStringLiteral("getactivewindow")});
    if (!p.waitForFinished(10000))
        return 0;
    return p.readAllStandardOutput().trimmed().toULongLong();
}

TEST_F(FirstDay, UnderAWindowManagerTheMapWindowOpensInFrontOfThePropertyRegister) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || openbox.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "needs Xvfb, openbox and xdotool (scripts/setup installs them)";

    if (qEnvironmentVariableIsEmpty(kChildDisplay)) {
        // The parent: the display with its window manager, and this test run again there.
        WindowManagerDisplay wm;
        ASSERT_TRUE(wm.start(xvfb, openbox)) << "Xvfb with openbox did not start";
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), wm.display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QString::fromLatin1(kChildDisplay), wm.display);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=FirstDay.UnderAWindowManagerTheMapWindowOpensInFrontOfThePropertyRegister")});
        ASSERT_TRUE(child.waitForStarted(10000));
        const bool ended = child.waitForFinished(240000);
        const QByteArray output = child.readAll();
        ASSERT_TRUE(ended) << "the run under the window manager did not end: " << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    // The child, on the window manager's display.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(chooseTheMapTypeInTheEnvironmentWindow(QStringLiteral("簡易地図（背景地図なし）")));
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    QString propertyNo;
    ASSERT_NO_FATAL_FAILURE(saveAndLoadFromTheList(reg, QStringLiteral("グリーンハイツ"), propertyNo));

    // The register in front and active, its map box in sight.
    reg->raise();
    reg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(reg, 10000)) << "the register did not become active";
    QLabel* mapBox = reg->ctl<QLabel>(QStringLiteral("picGazou"), 9);
    ASSERT_NE(mapBox, nullptr);
    if (auto* port = reg->findChild<QScrollArea*>())
        port->ensureWidgetVisible(mapBox);
    QTest::qWait(300);
    ASSERT_TRUE(mapBox->isVisible());
    const QPoint at = mapBox->mapToGlobal(mapBox->rect().center());
    boxes.clear();

    // The user's double click on the map box, as the X server delivers it.
    QProcess click;
    click.start(xdotool, {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                          QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                          QStringLiteral("1")});
    QElapsedTimer t;
    t.start();
    while (click.state() != QProcess::NotRunning && t.elapsed() < 20000)
        QTest::qWait(20);
    fPAtlasMaps* map = nullptr;
    for (t.restart(); t.elapsed() < 20000 && !(map && map->isVisible()); QTest::qWait(20))
        map = fPAtlasMaps::loaded();
    ASSERT_NE(map, nullptr) << "the map window did not open: " << boxes.join(u'/').toStdString();
    ASSERT_TRUE(map->isVisible());

    // In front and active: Qt's focus window and the window manager's active window.
    for (t.restart(); t.elapsed() < 5000 && QGuiApplication::focusWindow() != map->windowHandle();)
        QTest::qWait(20);
    QTest::qWait(500);  // a late activation of the register would show here
    EXPECT_EQ(QGuiApplication::focusWindow(), map->windowHandle())
        << "focus: " << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "none");
    EXPECT_EQ(activeWindowOfTheManager(xdotool), quint64(map->winId()));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();

    map->close();
    QApplication::processEvents();
    fPAtlasMaps::unload();
    reg->close();
    QApplication::processEvents();
}

} // namespace
