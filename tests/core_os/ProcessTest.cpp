#include <gtest/gtest.h>

#include <QSet>

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/wait.h>
#include <unistd.h>

#include "core/os/cProcess.h"
#include "platform/os/ProcessTable.h"
#include "support/WindowManagerRun.h"

namespace {

struct Helper {
    QProcess p;
    Helper() {
        p.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        p.waitForStarted();
    }
    ~Helper() {
        p.kill();
        p.waitForFinished();
    }
    qint64 pid() const { return p.processId(); }
};

std::shared_ptr<cGroupItem> itemOf(cProcess& list, qint64 pid) {
    for (const auto& item : list.Items())
        if (item->Number() == pid)
            return item;
    return nullptr;
}

int positionOf(cProcess& list, const std::shared_ptr<cGroupItem>& wanted) {
    int position = 1;
    for (const auto& item : list.Items()) {
        if (item == wanted)
            return position;
        ++position;
    }
    return 0;
}

} // namespace

TEST(Process, CountFindsARunningHelperByNameWithoutRegardToCase) {
    Helper helper;
    ASSERT_GT(helper.pid(), 0);
    cProcess list;
    EXPECT_EQ(list.ProcessCount(QStringLiteral("sleep")), 0); // only as current as the last Refresh
    list.Refresh();
    const auto item = itemOf(list, helper.pid());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), QStringLiteral("sleep"));
    EXPECT_TRUE(item->Key().isEmpty());
    EXPECT_GE(list.ProcessCount(QStringLiteral("SLEEP")), 1);
    EXPECT_GE(list.ProcessCount(QStringLiteral("Sleep")), 1);
    EXPECT_EQ(list.ProcessCount(QStringLiteral("sleep.exe")), 0);
}

TEST(Process, RefreshKeepsKnownItemsDropsEndedOnesAndAppendsNewOnes) {
    auto first = std::make_unique<Helper>();
    cProcess list;
    list.Refresh();
    const qint64 firstPid = first->pid();
    const auto before = itemOf(list, firstPid);
    ASSERT_NE(before, nullptr);
    const qint32 firstIndex = before->Index();

    list.Refresh();
    ASSERT_NE(itemOf(list, firstPid), nullptr);
    EXPECT_EQ(itemOf(list, firstPid)->Index(), firstIndex);

    QSet<qint64> known;
    for (const auto& item : list.Items())
        known.insert(item->Number());
    Helper second;
    first.reset();
    list.Refresh();
    EXPECT_EQ(itemOf(list, firstPid), nullptr);
    ASSERT_GT(list.Items().Count(), 0);
    // New processes are appended after the known ones (other programs may start
    // meanwhile, so the new helper need not be the very last).
    const auto added = itemOf(list, second.pid());
    ASSERT_NE(added, nullptr);
    for (int i = positionOf(list, added); i <= list.Items().Count(); ++i)
        EXPECT_FALSE(known.contains(list.Items().Item(i)->Number()));
    for (const auto& item : list.Items())
        EXPECT_GT(item->Number(), 0);
}

TEST(Process, TerminateByNameEndsOnlyOwnProcesses) {
    Helper helper;
    cProcess list;
    list.Refresh();
    ASSERT_TRUE(ProcessTable::isOwnProcess(helper.pid()));
    auto items = std::make_shared<cGroupItems>();
    items->Add(QString(), QStringLiteral("  Sleep  "))->setNumber(static_cast<qint32>(helper.pid()));
    list.setItems(items);
    list.TerminateByName(QStringLiteral("sleep"), cProcess::vbBinaryCompare); // case differs: no match
    EXPECT_FALSE(helper.p.waitForFinished(200));
    list.TerminateByName(QStringLiteral("sleep"), cProcess::vbTextCompare);
    EXPECT_TRUE(helper.p.waitForFinished(3000));

    // Group ids, init and the program itself are never signalled.
    EXPECT_FALSE(ProcessTable::terminate(0));
    EXPECT_FALSE(ProcessTable::terminate(1));
    EXPECT_FALSE(ProcessTable::terminate(QCoreApplication::applicationPid()));
    EXPECT_FALSE(ProcessTable::isOwnProcess(0));
}

TEST(Process, WaitInputIdleReturnsForASleepingProcess) {
    Helper helper;
    EXPECT_TRUE(ProcessTable::waitForIdle(helper.pid(), 2000));
    EXPECT_FALSE(ProcessTable::waitForIdle(999999999, 50));
}

// A wait in the event loop with a time: false while the program still works when the
// time is up (the program is left running, the loop served timers meanwhile), true once
// it ends within the time.
TEST(Process, ATimedWaitInTheEventLoopEndsWhenTheTimeIsUp) {
    Helper helper;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);
    EXPECT_FALSE(ProcessTable::waitForExitInEventLoop(helper.pid(), 20, true, 200));
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(ProcessTable::isRunning(helper.pid()));
    EXPECT_FALSE(ProcessTable::waitForExitInEventLoop(helper.pid(), 20, false, 0));
    QTimer::singleShot(50, [&helper] { helper.p.kill(); });
    EXPECT_TRUE(ProcessTable::waitForExitInEventLoop(helper.pid(), 20, true, 20000));
}

TEST(Process, EndedChildNotYetCollectedDoesNotRun) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_TRUE(ProcessTable::waitForExit(child, 3000));
    // Ended but not yet collected: it is still listed and ours, yet it runs no more.
    EXPECT_TRUE(ProcessTable::isOwnProcess(child));
    EXPECT_FALSE(ProcessTable::isRunning(child));
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(ProcessTable::isRunning(child));
    EXPECT_TRUE(ProcessTable::isRunning(QCoreApplication::applicationPid()));
}

namespace {

// A wait for an outside program that holds the input: a click the user makes on one of
// our windows meanwhile runs nothing while the program works, and is handed out once it
// has ended; the plain wait lets the click in at once.
TEST(Process, AWaitThatHoldsTheInputHandsAClickOutOnlyAfterTheProgramEnded) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    for (const bool hold : {true, false}) {
        SCOPED_TRACE(hold ? "held" : "let in");
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("検索"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
        WindowManagerRun::waitForTheFocus(&window);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

        QProcess program;  // works until its input is closed
        program.start(QStringLiteral("cat"), {});
        ASSERT_TRUE(program.waitForStarted());
        const QPoint at = button->mapToGlobal(button->rect().center());
        bool clicked = false;
        int clicksInside = -1;
        QTimer::singleShot(100, [&] {
            clicked = WindowManagerRun::xdotoolWithoutEvents(
                tools.xdotool, {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                QStringLiteral("click"), QStringLiteral("1")});
        });
        QTimer::singleShot(900, [&] {
            clicksInside = clicks;
            program.closeWriteChannel();
        });
        ProcessTable::waitForExitInEventLoop(program.processId(), 20, hold);
        ASSERT_TRUE(clicked);
        EXPECT_EQ(clicksInside, hold ? 0 : 1);
        EXPECT_TRUE(QTest::qWaitFor([&clicks] { return clicks == 1; }, 3000)) << "the click was not handed out";
        program.waitForFinished(3000);
    }
}

} // namespace
