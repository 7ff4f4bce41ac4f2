// A schedule reminder from a new data folder while the user types in the property
// register: the notice comes up without taking the focus, the keys go on into the
// field, and its answer is taken when it is clicked.
#include "firstday/FirstDayFixture.h"

#include "schedule/ReminderNotice.h"
#include "schedule/fTask.h"
#include "support/WindowManagerRun.h"

#include <QScreen>

namespace {

using ReminderWhileTyping = FirstDay;

// A schedule due today, and the resident task that reminds of it.
QPointer<fTask> aScheduleAndTheTask(ldb::Database& db) {
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (1, '山田太郎')"));
    db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日, 指定時間, アクティブ) "
                              "VALUES (1, 1, '2026/04/01', '08:30', 0)"));
    QPointer<fTask> task = fTask::Create(AppFolder() + QStringLiteral("system\\SysDat.ini"),
                                         AppFolder() + QStringLiteral("system\\SysCfg.ini"), QStringLiteral("mail\\"),
                                         AppFolder() + QStringLiteral("system\\SysMail.ini"));
    if (task) {
        task->setPopUpTime(0);
        task->setNonPopUp(0);
    }
    return task;
}

// The task's check with the real notice: the one notice it shows, nullptr when none or more.
ReminderNotice* theRealNotice(fTask& task) {
    MsgBox::setHandler({});
    task.SchedulLoopCheck();
    const auto notices = TestWindows::topLevel<ReminderNotice>();
    return notices.size() == 1 ? notices.front().data() : nullptr;
}

TEST_F(ReminderWhileTyping, TheNoticeLeavesTheFocusAndTheKeysWithTheField) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbEstMast")));
    fEstMastEx* reg = fEstMastEx::sharedInstance(false);
    ASSERT_NE(reg, nullptr);
    QApplication::setActiveWindow(reg);
    auto* name = reg->ctl<VbTextBox>(QStringLiteral("txtBukken"));
    typeInto(name, QStringLiteral("abc"));

    QPointer<fTask> task = aScheduleAndTheTask(db);
    ASSERT_FALSE(task.isNull());
    ReminderNotice* notice = theRealNotice(*task);
    ASSERT_NE(notice, nullptr) << "no reminder was shown";
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->prompt(), QStringLiteral("【 本日のスケジュール 】 1件\r\n\r\n以上のスケジュールが検出されました。"));
    EXPECT_EQ(QApplication::focusWidget(), name) << "the notice took the focus";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("de"));
    EXPECT_EQ(name->text(), QStringLiteral("abcde"));

    // 後で確認: the notice goes, the reminder waits in the task window's list
    notice->findChild<QPushButton*>(QStringLiteral("cmdAnswer(1)"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(TestWindows::topLevel<ReminderNotice>().isEmpty());
    EXPECT_FALSE(task->isVisible());
    EXPECT_EQ(one(QStringLiteral("SELECT 通知済 FROM スケジュールマスタ")), WindowsUserName());
    delete task.data();
}

// Under a window manager the notice stands in the work area's bottom-right corner with
// its title bar and borders: the frame's corner is the area's.
TEST_F(ReminderWhileTyping, UnderAWindowManagerTheNoticesFrameEndsAtTheWorkAreasCorner) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QPointer<fTask> task = aScheduleAndTheTask(db);
    ASSERT_FALSE(task.isNull());
    QPointer<ReminderNotice> notice = theRealNotice(*task);
    ASSERT_NE(notice, nullptr) << "no reminder was shown";
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(notice));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(notice->frameGeometry().bottomRight(), area.bottomRight());
    notice->findChild<QPushButton*>(QStringLiteral("cmdAnswer(1)"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete task.data();
}

} // namespace
