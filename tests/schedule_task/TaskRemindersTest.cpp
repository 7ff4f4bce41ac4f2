// The task window's schedule reminders and its monthly rule update on a small
// installation: the look-ahead (also past midnight), whole-name "told" marks, the
// dialog texts and answers, a failing write that marks nothing, and the rules applied
// once per month for the current month.

#include <QDialog>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "support/ActivationRoundTrip.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/ITaskReceiver.h"
#include "schedule/TrayIcon.h"
#include "schedule/fTask.h"
#include "ui/grid/FlexGrid.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"

namespace {

// Drives the reminder check by calling SchedulLoopCheck() directly, at a fixed clock and on a
// fresh database with one customer. What a check did is read from three places: the marks in the
// schedule table, the recorded box texts and the blink timer.
class TaskRemindersTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("ta"));
        ITaskReceiver::setFactory({});
        TrayIcon::setFactory([] { return std::make_unique<TrayIcon>(); });
        mShellKt::PrepareDatabases({QString()});
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (1, '山田')"));
        db.execute(QStringLiteral("INSERT INTO スケジュール管理 (ユーザ名, 初回ログイン日) VALUES ('ta', '2016/06/01')"));
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            // Finds the button by its caption and returns the answer stored at the same index. A
            // box without such a caption gives index -1 and is answered with OK.
            const int at = r.captions.indexOf(answer);
            return at >= 0 ? r.answers.value(at) : MsgBox::vbOK;
        });
    }
    void TearDown() override {
        delete task.data();
        // No event loop is running here, so objects passed to deleteLater() would survive the
        // test; they are destroyed now, before the database closes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MsgBox::setHandler({});
        TrayIcon::setFactory({});
        Clock::setFixed(QDateTime());
        AppEnv::setUserName(QString());
        mShellKt::CloseObjects(db);
    }
    // The marks come before the done date here. By default an entry is told to nobody and still
    // open.
    void entry(int no, const QString& day, const QString& time, const QVariant& told = QVariant(),
               const QString& done = QString()) {
        db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日, 指定時間, 通知済, 対応日, "
                                  "アクティブ) VALUES (1, ?, ?, ?, ?, ?, 0)"),
                   {no, day, time, told, done});
    }
    // One "number|marks" text per entry in number order, where "~" stands for NULL: "3|~" is an
    // entry nobody has been told of.
    QStringList told() { return queryRows(db, QStringLiteral("SELECT スケジュールNo, 通知済 FROM スケジュールマスタ ORDER BY 1")); }
    fTask* load(const QString& at, int popUpTime, int nonPopUp = 0) {
        Clock::setFixed(QDateTime::fromString(at, QStringLiteral("yyyy/MM/dd HH:mm")));
        task = fTask::Create(AppFolder() + QStringLiteral("system\\SysDat.ini"), AppFolder() + QStringLiteral("system\\SysCfg.ini"),
                             QStringLiteral("mail\\"), AppFolder() + QStringLiteral("system\\taSysMail.ini"));
        // Both settings are changed after Create, so they apply to the checks a test calls
        // afterwards: popUpTime is the look-ahead in minutes, and nonPopUp 1 switches the dialog
        // off.
        task->setPopUpTime(popUpTime);
        task->setNonPopUp(nonPopUp);
        return task;
    }
    bool blinking() const { return task->findChild<QTimer*>(QStringLiteral("time_modify"))->isActive(); }

    TempAppFolder folder;
    ldb::Database db;
    QStringList prompts;
    QString answer = QStringLiteral("後で確認");
    QPointer<fTask> task;
};

TEST_F(TaskRemindersTest, LookAheadMarksWholeNamesOnceAndPastMidnightReachesTheDaysEnd) {
    struct Case {
        const char* now;
        int minutes;
        const char* limit;
    };
    // 10:15 plus 15 minutes gives 10:30. 23:50 plus 30 would pass midnight and is cut to "24:00",
    // which as text sorts after every time of the day; wrapped round to "00:20" it would sort
    // before 23:58 and that entry would be missed.
    for (const Case& c : {Case{"10:15", 15, "10:30"}, Case{"10:15", 0, "10:15"}, Case{"23:50", 30, "24:00"},
                          Case{"23:29", 30, "23:59"}})
        EXPECT_EQ(fTask::ReminderLimit(QTime::fromString(QString::fromLatin1(c.now), QStringLiteral("HH:mm")), c.minutes),
                  QString::fromLatin1(c.limit)) << c.now;
    EXPECT_TRUE(fTask::IsTold(QStringLiteral("taro,ta"), QStringLiteral("ta")));
    EXPECT_FALSE(fTask::IsTold(QStringLiteral("taro"), QStringLiteral("ta")));

    // Due exactly at the limit of 10:30, so the limit itself is included. The existing mark of
    // another user must neither count as "ta" nor be lost.
    entry(1, QStringLiteral("2016/06/14"), QStringLiteral("10:30"), QStringLiteral("taro"));
    // An entry without a time is due as soon as its day has come.
    entry(2, QStringLiteral("2016/06/14"), QString());
    // One minute beyond the limit: left unmarked now and picked up by the check at 23:50.
    entry(3, QStringLiteral("2016/06/14"), QStringLiteral("10:31"));
    entry(4, QStringLiteral("2016/06/13"), QStringLiteral("09:00"));                        // overdue
    entry(5, QStringLiteral("2016/05/31"), QStringLiteral("09:00"));                        // before the first log-in
    entry(6, QStringLiteral("2016/06/13"), QStringLiteral("09:00"), QVariant(), QStringLiteral("2016/06/13"));  // done
    entry(7, QStringLiteral("2016/06/14"), QStringLiteral("23:58"));
    load(QStringLiteral("2016/06/14 10:15"), 15);
    task->SchedulLoopCheck();
    EXPECT_EQ(told(), (QStringList{QStringLiteral("1|taro,ta"), QStringLiteral("2|ta"), QStringLiteral("3|~"),
                                   QStringLiteral("4|ta"), QStringLiteral("5|~"), QStringLiteral("6|~"),
                                   QStringLiteral("7|~")}));
    ASSERT_EQ(prompts.size(), 1);
    // Today's two are entries 1 and 2; the overdue one is entry 4.
    EXPECT_EQ(prompts[0], QStringLiteral("【 本日のスケジュール 】 2件\r\n\r\n【 予定日超過スケジュール 】 1件\r\n\r\n"
                                         "以上のスケジュールが検出されました。"));
    EXPECT_TRUE(blinking());  // 後で確認

    prompts.clear();
    task->SchedulLoopCheck();
    // The marks written by the first check keep the second one quiet.
    EXPECT_TRUE(prompts.isEmpty());

    Clock::setFixed(QDateTime::fromString(QStringLiteral("2016/06/14 23:50"), QStringLiteral("yyyy/MM/dd HH:mm")));
    task->setPopUpTime(30);
    task->SchedulLoopCheck();
    // The limit is now 24:00, so entries 3 and 7 become due together. mid(2) leaves out the first
    // two entries.
    EXPECT_EQ(told().mid(2), (QStringList{QStringLiteral("3|ta"), QStringLiteral("4|ta"), QStringLiteral("5|~"),
                                          QStringLiteral("6|~"), QStringLiteral("7|ta")}));
    // With no new overdue entry that section is left out entirely instead of showing a count of 0.
    EXPECT_EQ(prompts.value(0), QStringLiteral("【 本日のスケジュール 】 2件\r\n\r\n以上のスケジュールが検出されました。"));
    EXPECT_EQ(task->GetStatus(), 0);
}

TEST_F(TaskRemindersTest, AnswersAndTheSwitchedOffDialog) {
    entry(1, QStringLiteral("2016/06/13"), QStringLiteral("09:00"));
    answer = QStringLiteral("今すぐ確認");
    load(QStringLiteral("2016/06/14 08:00"), 0);
    task->SchedulLoopCheck();
    EXPECT_EQ(prompts.value(0), QStringLiteral("【 予定日超過スケジュール 】 1件\r\n\r\n以上のスケジュールが検出されました。"));
    // Choosing to look now opens the window on its first tab in the day mode, even though the
    // entry found is an overdue one, and no blinking is started.
    EXPECT_TRUE(task->isVisible());
    EXPECT_EQ(task->findChild<QTabWidget*>(QStringLiteral("ssAttb"))->currentIndex(), 0);
    EXPECT_TRUE(task->findChild<QAbstractButton*>(QStringLiteral("ssAppear(0)"))->isChecked());
    EXPECT_FALSE(blinking());

    // The second half needs a new window with the dialog switched off. Entry 1 keeps its mark in
    // the database, so only entry 2 is news to it.
    delete task.data();
    prompts.clear();
    entry(2, QStringLiteral("2016/06/14"), QStringLiteral("07:00"));
    load(QStringLiteral("2016/06/14 08:00"), 0, 1);
    task->SchedulLoopCheck();
    EXPECT_TRUE(prompts.isEmpty());
    // Without the dialog the blinking icon is the only notice, and the entry is marked as told
    // just the same.
    EXPECT_TRUE(blinking());
    EXPECT_EQ(told().value(1), QStringLiteral("2|ta"));
}

TEST_F(TaskRemindersTest, CheckNowShowsTheDaysListAlsoWhenTheListWasLeftShowingAll) {
    // Being told already, it raises no reminder of its own, but the mark makes it appear in the
    // list that includes overdue entries.
    entry(1, QStringLiteral("2016/06/13"), QStringLiteral("09:00"), QStringLiteral("ta"));  // open, told before
    load(QStringLiteral("2016/06/14 08:00"), 0);
    task->findChild<QAbstractButton*>(QStringLiteral("ssAppear(1)"))->click();
    auto* today = task->findChild<FlexGrid*>(QStringLiteral("VsTodaySchedul"));
    ASSERT_EQ(today->Rows(), 2);  // 全て lists the overdue entry
    // Added after the window built its list, so the list has to be rebuilt to show it.
    entry(2, QStringLiteral("2016/06/14"), QStringLiteral("07:00"));
    answer = QStringLiteral("今すぐ確認");
    task->SchedulLoopCheck();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(task->findChild<QAbstractButton*>(QStringLiteral("ssAppear(0)"))->isChecked());
    EXPECT_EQ(today->property("Tag").toString(), QStringLiteral("0"));
    // The row count is 2 both before and after, so only the date below proves that the overdue
    // entry was replaced by the day's.
    ASSERT_EQ(today->Rows(), 2);  // only the day's entry
    EXPECT_EQ(today->TextMatrix(1, today->ColIndex(QStringLiteral("予定日"))), QStringLiteral("2016/06/14"));
}

TEST_F(TaskRemindersTest, WithoutASystemTrayTheSwitchedOffDialogIsShownAnyway) {
    TrayIcon::setFactory([] {
        auto icon = std::make_unique<TrayIcon>();
        // Without a tray nothing could blink, so the dialog must appear although the setting turns
        // it off.
        icon->setAvailable(false);
        return icon;
    });
    entry(1, QStringLiteral("2016/06/13"), QStringLiteral("09:00"));
    load(QStringLiteral("2016/06/14 08:00"), 0, 1);
    task->SchedulLoopCheck();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("【 予定日超過スケジュール 】 1件\r\n\r\n以上のスケジュールが検出されました。")});
    EXPECT_EQ(told(), QStringList{QStringLiteral("1|ta")});
}

TEST_F(TaskRemindersTest, BehindAModalWindowTheBoxNamesTheWayToTheScheduleThatExists) {
    entry(1, QStringLiteral("2016/06/13"), QStringLiteral("09:00"));
    answer = QStringLiteral("今すぐ確認");
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray);
        TrayIcon::setFactory([tray] {
            auto icon = std::make_unique<TrayIcon>();
            icon->setAvailable(tray);
            return icon;
        });
        // The first pass marks the entry as told; without clearing that, the second pass would
        // find nothing to report.
        db.execute(QStringLiteral("UPDATE スケジュールマスタ SET 通知済=NULL"));
        delete task.data();
        prompts.clear();
        // Opened before the check and kept open through it, so the task window can't be brought
        // forward when the user asks to look now.
        QDialog modal;
        modal.setModal(true);
        modal.show();
        load(QStringLiteral("2016/06/14 08:00"), 0);
        task->SchedulLoopCheck();
        // The reminder itself, then a second box saying that the schedule can't be shown at
        // present. It names the tray icon if there is one, otherwise the main menu's path.
        ASSERT_EQ(prompts.size(), 2);
        EXPECT_TRUE(prompts[1].contains(QStringLiteral("※現在の画面ではスケジュールを表示することができません。")));
        EXPECT_EQ(prompts[1].contains(QStringLiteral("＠マークアイコン")), tray);
        EXPECT_EQ(prompts[1].contains(QStringLiteral("メインメニューの「ツール」→「スケジュールタスク」→「スケジュールを確認」")), !tray);
        modal.hide();
    }
}

TEST_F(TaskRemindersTest, AFailingWriteMarksNothingAndTheNextTickMarksAll) {
    entry(1, QStringLiteral("2016/06/14"), QStringLiteral("07:00"));
    entry(2, QStringLiteral("2016/06/13"), QStringLiteral("07:00"));
    load(QStringLiteral("2016/06/14 08:00"), 0);
    // Only the update of entry 2 fails. Entry 1 could be marked by itself, so finding both
    // unmarked shows that the marks are written together or not at all.
    failWritesWhen(db, QStringLiteral("スケジュールマスタ"), "UPDATE", QStringLiteral("NEW.スケジュールNo = 2"));
    task->SchedulLoopCheck();
    EXPECT_EQ(told(), (QStringList{QStringLiteral("1|~"), QStringLiteral("2|~")}));
    // No box either: a reminder shown without its mark would come again at the next check.
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(task->GetStatus(), 0);
    // The trigger's name isn't known here, so all triggers of the database are looked up and
    // dropped, which lets the updates through again.
    for (const QString& t : queryRows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='trigger'")))
        ASSERT_EQ(sqlite3_exec(db.connection()->handle(), ("DROP TRIGGER " + t.toStdString()).c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    task->SchedulLoopCheck();
    EXPECT_EQ(told(), (QStringList{QStringLiteral("1|ta"), QStringLiteral("2|ta")}));
    EXPECT_EQ(prompts.size(), 1);
}

// Rule 1 is weekly, rule 2 falls on the 20th, and rule 3 has kind 2, from which the monthly update
// must not create entries.
TEST_F(TaskRemindersTest, MonthlyUpdateAppliesWeeklyAndMonthlyRulesOnceForTheCurrentMonth) {
    db.execute(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 指定日, 指定時間, 対象SQL, アクションNo) "
                              "VALUES (1, '毎週', 0, '0100000', '', '10:00', 'SELECT * FROM 顧客マスタ', 0)"));
    db.execute(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 指定日, 指定時間, 対象SQL, アクションNo) "
                              "VALUES (2, '毎月', 1, '', '20', '10:00', 'SELECT * FROM 顧客マスタ', 0)"));
    db.execute(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 指定日, 指定時間, 対象SQL, アクションNo, 固定条件) "
                              "VALUES (3, '固定', 2, '', '', '10:00', 'SELECT * FROM 顧客マスタ', 0, '')"));
    const QString cfg = folder.path(QStringLiteral("system\\SysCfg.ini"));
    // The last update lies two months before the fixed date of July. Only July may be filled; June
    // is not made up for.
    IniFile::writeString(cfg, u"Schedule", u"LastUpDate", QStringLiteral("2016/05"));
    // Creating the window already runs the update, so the entries are there when load() returns.
    load(QStringLiteral("2016/07/03 09:00"), 0);
    const QStringList first = queryRows(db, QStringLiteral("SELECT ルールNo, 予定日 FROM スケジュールマスタ ORDER BY 予定日"));
    EXPECT_FALSE(first.isEmpty());
    for (const QString& row : first) {
        EXPECT_TRUE(row.startsWith(u"1|") || row.startsWith(u"2|")) << row.toStdString();
        EXPECT_TRUE(row.contains(QStringLiteral("|2016/07/"))) << row.toStdString();
    }
    EXPECT_TRUE(first.contains(QStringLiteral("2|2016/07/20")));
    EXPECT_EQ(IniFile::readString(cfg, u"Schedule", u"LastUpDate"), QStringLiteral("2016/07"));

    delete task.data();
    load(QStringLiteral("2016/07/10 09:00"), 0);
    // LastUpDate now reads 2016/07, so a second start in the same month adds nothing.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT ルールNo, 予定日 FROM スケジュールマスタ ORDER BY 予定日")), first);

    // a second window that read the old month before the first one wrote the new one
    delete task.data();
    // With the old month back in the file the update runs again over entries that exist. It must
    // not create them twice.
    IniFile::writeString(cfg, u"Schedule", u"LastUpDate", QStringLiteral("2016/05"));
    load(QStringLiteral("2016/07/10 09:00"), 0);
    // The comparison starts at the 10th, the day of this second run. The pattern picks days 10 and
    // later from the first result, matching the query's condition.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT ルールNo, 予定日 FROM スケジュールマスタ WHERE 予定日 >= '2016/07/10' "
                                           "ORDER BY 予定日")),
              first.filter(QRegularExpression(QStringLiteral("\\|2016/07/(1[0-9]|[23][0-9])$"))));
}

} // namespace

// The reminder's blink stops at the task window's Activate: its first activation once shown,
// or another window of the program giving the activation back; not when the user comes back
// from another program.
TEST_F(TaskRemindersTest, TheBlinkStopsAtTheWindowsActivateOnly) {
    entry(1, QStringLiteral("2016/06/14"), QStringLiteral("10:30"));
    load(QStringLiteral("2016/06/14 10:15"), 15);
    task->show();
    task->activateWindow();
    // The window is active before the reminder comes, so its first activation is used up and can't
    // be what stops the blinking later.
    ASSERT_TRUE(QTest::qWaitForWindowActive(task));
    task->SchedulLoopCheck();  // 後で確認
    ASSERT_TRUE(blinking());
    // This round trip comes first because the other one ends the blinking, after which nothing
    // would be left to observe.
    ActivationRoundTrip::throughAnotherProgram(task);
    EXPECT_TRUE(blinking());
    ActivationRoundTrip::throughAnotherWindow(task);
    EXPECT_FALSE(blinking());
}
