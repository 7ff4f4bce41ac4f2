// The resident task window against a scripted receiver, a recording tray icon and a
// recording sound player: loading, the icon choice, the minute ticks and the pause,
// one receive run over the accounts with their protect files, the new-mail notice and
// the unload that waits for a running receive.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include "schedule/fPopUp.h"
#include <QTimer>

#include <functional>

#include "core/config/ConfigSetting.h"
#include "core/syslib/SysLib_input.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/media/cMciVideo.h"
#include "platform/os/AppEnv.h"
#include "schedule/ITaskReceiver.h"
#include "schedule/TrayIcon.h"
#include "schedule/fTask.h"
#include "support/TempAppFolder.h"
#include "ScriptedReceiver.h"

namespace {

// Kept by the fixture and not by the tray, so it can still be read once the window has given up
// its tray.
struct TrayLog {
    QList<bool> darkPhases;  // one entry per change: true when the icon was empty
    bool removed = false;
};

// Calls the real TrayIcon first, so added(), tip() and icon() answer as usual, and then notes the
// call. The factory gives the tray away as a unique_ptr, so the log is a reference to something
// that lives longer.
class RecordingTray : public TrayIcon {
public:
    explicit RecordingTray(TrayLog& log) : m_log(log) {}
    void modify(const QString& tip, const QIcon& icon) override {
        TrayIcon::modify(tip, icon);
        m_log.darkPhases << icon.isNull();
    }
    void remove() override {
        TrayIcon::remove();
        m_log.removed = true;
    }

private:
    TrayLog& m_log;
};

// Puts doubles behind four static hooks before a window exists. The lambdas capture the fixture,
// so a hook left in place would point at a destroyed object afterwards. Tests change script after
// load() and expect the window to follow.
class TaskWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigSetting.OutlookMode = 2;
        ITaskReceiver::setFactory([this] { return std::make_unique<ScriptedReceiver>(script); });
        TrayIcon::setFactory([this] { return std::make_unique<RecordingTray>(trayLog); });
        cMciVideo::setToneSink([this](int hertz, int) { tones << hertz; });
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title;
            return MsgBox::vbOK;
        });
        script.options.AutoRead = 1;
        // Two ticks make one receive: the first brings the count to 1, the second reaches 2 and
        // starts it.
        script.options.AutoReadMinute = 2;
        script.options.NewMailAlarm = 0;
    }
    // The window goes first, while its doubles are still installed; then what was queued with
    // deleteLater, then notices that outlived the window, and the hooks last.
    void TearDown() override {
        // Null when the window has already deleted itself, as after the unload test, so it is not
        // deleted twice.
        if (task)
            delete task.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fPopUp")
                delete w;
        ITaskReceiver::setFactory({});
        TrayIcon::setFactory({});
        cMciVideo::setToneSink({});
        MsgBox::setHandler({});
        ConfigSetting.OutlookMode = 0;
    }
    // Create() also runs the loading, so options that loading reads, such as OpeningMailRead, must
    // be in script beforehand. The former window is not deleted here; a test that loads twice
    // deletes the first itself.
    fTask* load() {
        task = fTask::Create(AppFolder() + QStringLiteral("system\\SysDat.ini"), AppFolder() + QStringLiteral("system\\SysCfg.ini"),
                             QStringLiteral("mail\\"), AppFolder() + QStringLiteral("system\\userSysMail.ini"));
        return task;
    }
    QString protectFile(int no) const { return AppEnv::nativePath(fTask::MailProtectPath(no)); }
    // Plays another program that is reading the account. A failed ASSERT_TRUE returns from this
    // helper and not from the calling test, which goes on but is marked as failed.
    void makeProtectFile(int no, const QByteArray& content = "[Mail]\r\nAutoReading=1\r\n") {
        QDir().mkpath(QFileInfo(protectFile(no)).absolutePath());
        QFile f(protectFile(no));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A hidden notice is passed over. The QPointer turns null when the notice is deleted, which is
    // how a test sees it go.
    QPointer<QWidget> notice() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fPopUp" && w->isVisible())
                return w;
        return nullptr;
    }
    QString noticeText() const {
        QPointer<QWidget> n = notice();
        return n ? n->findChild<QLabel*>(QStringLiteral("pnlNewInformation"))->text() : QString();
    }
    QTimer* timer(const char* name) const { return task->findChild<QTimer*>(QString::fromLatin1(name)); }

    TempAppFolder folder;
    Script script;
    TrayLog trayLog;
    QList<int> tones;
    QStringList boxes;
    QPointer<fTask> task;
};

// Loads two windows in turn, the second with OutlookMode 1 while OpeningMailRead is still 1, so
// the empty receive list there comes from the mode and not from the option.
TEST_F(TaskWindowTest, LoadAddsTheTrayIconReceivesOnceWhenAskedAndHidesTheMailItemWithoutTheOwnClient) {
    script.options.OpeningMailRead = 1;
    load();
    EXPECT_FALSE(task->isVisible());
    EXPECT_EQ(task->windowTitle().left(9), QStringLiteral("スケジュールタスク"));
    ASSERT_TRUE(task->tray()->added());
    EXPECT_EQ(task->tray()->tip(), SysLib::GetProductName() + QStringLiteral("賃貸版"));
    EXPECT_EQ(task->IconKey(), QStringLiteral("CHINTAI"));
    EXPECT_EQ(script.received, QList<int>{0});
    EXPECT_TRUE(timer("timMail")->isActive());
    EXPECT_TRUE(timer("timer")->isActive());
    EXPECT_TRUE(task->TaskMenu()->findChild<QAction*>(QStringLiteral("mnu_NewMail"))->isVisible());
    delete task.data();

    ConfigSetting.OutlookMode = 1;
    script.received.clear();
    load();
    EXPECT_TRUE(script.received.isEmpty());
    EXPECT_FALSE(task->TaskMenu()->findChild<QAction*>(QStringLiteral("mnu_NewMail"))->isVisible());
    task->timMail_Timer();
    task->timMail_Timer();
    EXPECT_EQ(task->TimerCount(), 0);
    EXPECT_TRUE(script.received.isEmpty());
}

// The rows build on one another, since the window keeps the last result. Result 1 is remembered
// through 0, through the connection icon and through an error: the 2 in row five shows ERRMAIL but
// keeps 1, so the next 0 returns to NEWMAIL. Result 3 ends that, and the later 2 is kept as 2
// because no new mail is pending.
TEST_F(TaskWindowTest, IconFollowsTheMailResultsAndKeepsPendingNewMail) {
    load();
    struct Step {
        int result;
        bool connection;
        const char* icon;
        int kept;
    };
    const Step steps[] = {
        {0, false, "CHINTAI", 0},          {1, false, "CHINTAI_NEWMAIL", 1}, {0, false, "CHINTAI_NEWMAIL", 1},
        {0, true, "CONNECT", 1},           {2, false, "CHINTAI_ERRMAIL", 1}, {0, false, "CHINTAI_NEWMAIL", 1},
        {3, false, "CHINTAI", 3},          {0, false, "CHINTAI", 0},         {2, false, "CHINTAI_ERRMAIL", 2},
        {0, false, "CHINTAI", 0},
    };
    for (const Step& s : steps) {
        task->MeIconChange(QStringLiteral("C"), s.result, s.connection);
        EXPECT_EQ(task->IconKey(), QString::fromLatin1(s.icon)) << s.result << " " << s.connection;
        EXPECT_EQ(task->LastMailResult(), s.kept) << s.result << " " << s.connection;
        EXPECT_FALSE(task->tray()->icon().isNull());
    }
    // The letter chooses the family; a lower-case letter counts as its capital and an
    // unknown letter leaves the icon as it is.
    const struct {
        const char* edition;
        const char* icon;
    } letters[] = {{"b", "BAIBAI"}, {"T", "TEMPO_ERRMAIL"}, {"X", "TEMPO_ERRMAIL"}, {"c", "CHINTAI"}};
    // X comes with result 0, which would take the error icon away under a known letter, so
    // TEMPO_ERRMAIL staying shows that the call left the icon alone.
    const int results[] = {0, 2, 0, 3};
    for (int i = 0; i < 4; ++i) {
        task->MeIconChange(QString::fromLatin1(letters[i].edition), results[i], false);
        EXPECT_EQ(task->IconKey(), QString::fromLatin1(letters[i].icon)) << letters[i].edition;
    }
}

// Ticks during a running mail window or while a mail is being written still add up: two plus one
// make 3, past the interval of 2, and the first tick after both have ended receives at once. The
// count is therefore compared as "at least", not "equal".
TEST_F(TaskWindowTest, TicksCountToTheIntervalAndWaitForTheMailWindows) {
    load();
    task->timMail_Timer();
    EXPECT_TRUE(script.received.isEmpty());
    task->timMail_Timer();
    EXPECT_EQ(script.received.size(), 1);
    EXPECT_EQ(script.statusDuringReceive, 1);
    EXPECT_EQ(task->GetStatus(), 0);
    EXPECT_EQ(task->TimerCount(), 0);
    EXPECT_TRUE(timer("timMail")->isActive());

    script.mailWindowReceiving = true;
    task->timMail_Timer();
    task->timMail_Timer();
    script.mailWindowReceiving = false;
    script.composeWriting = true;
    task->timMail_Timer();
    EXPECT_EQ(script.received.size(), 1);
    EXPECT_EQ(task->TimerCount(), 3);
    script.composeWriting = false;
    task->timMail_Timer();
    EXPECT_EQ(script.received.size(), 2);

    task->timMail_Timer();
    task->TimerAction(0);
    EXPECT_EQ(task->TimerCount(), 0);
    EXPECT_FALSE(timer("timMail")->isActive());
    EXPECT_FALSE(timer("timer")->isActive());
    task->TimerAction(1);
    EXPECT_TRUE(timer("timMail")->isActive());
    EXPECT_TRUE(timer("timer")->isActive());

    // Changed after load(), so the tick must look at the option anew; a remembered AutoRead would
    // leave a count of 1.
    script.options.AutoRead = 0;
    task->timMail_Timer();
    EXPECT_EQ(task->TimerCount(), 0);
}

// A wrong step would show in the total. Expected is 2 from account 1; the protected account 2
// would add 5, the failed account 3 would take 1 off, and account 4, left out through its logins
// entry, would add 3.
TEST_F(TaskWindowTest, AllAccountsSkipTheProtectedOnesAndFailuresDoNotLowerTheCount) {
    script.options.AllAcountRead = 1;
    script.accounts = {{1, QStringLiteral("本店")}, {2, QStringLiteral("支店")}, {3, QStringLiteral("予備")},
                       {4, QStringLiteral("空き")}};
    script.results = {{1, 2}, {2, 5}, {3, -1}, {4, 3}};
    script.logins = {{4, QString()}};
    makeProtectFile(2, "[Mail]\r\nAutoReading=1\r\n; other PC\r\n");
    QStringList tipsSeen;
    QStringList protectSeen;
    // Runs inside the receive, the moment when the tip names the account and the run's own protect
    // file exists; both are gone when Action_MailRead returns.
    script.duringReceive = [&](int no) {
        tipsSeen << task->tray()->tip();
        protectSeen << QString::fromLatin1(IniFile::readString(protectFile(no), QStringLiteral("Mail"),
                                                            QStringLiteral("AutoReading")).toLatin1());
    };
    load();
    // Set after load(), so the run starts from 10 whatever loading left there; 2 new mails then
    // make 12.
    script.known = 10;
    task->Action_MailRead(script.options);
    EXPECT_EQ(script.received, (QList<int>{1, 3}));
    EXPECT_EQ(tipsSeen, (QStringList{QStringLiteral("【 本店 】 接続中・・・"), QStringLiteral("【 予備 】 接続中・・・")}));
    EXPECT_EQ(protectSeen, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(noticeText(), QStringLiteral(" 新着メール 2件"));
    EXPECT_EQ(script.known, 12);
    EXPECT_EQ(task->tray()->tip(), fTask::DefaultTip());
    EXPECT_EQ(task->IconKey(), QStringLiteral("CHINTAI_NEWMAIL"));
    EXPECT_FALSE(QFile::exists(protectFile(1)));
    EXPECT_FALSE(QFile::exists(protectFile(3)));
    QFile other(protectFile(2));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_TRUE(other.readAll().contains("other PC"));
}

// Account 2 is free when the run starts and taken while account 1 is being received, so the check
// has to come just before an account's own receive. Checking the whole list once at the start
// would receive account 2 as well.
TEST_F(TaskWindowTest, AProtectFileMadeByAnotherProgramDuringTheRunIsNeitherTakenNorRemoved) {
    script.options.AllAcountRead = 1;
    script.accounts = {{1, QStringLiteral("本店")}, {2, QStringLiteral("支店")}};
    script.duringReceive = [&](int no) {
        if (no == 1)
            makeProtectFile(2);
    };
    load();
    task->Action_MailRead(script.options);
    EXPECT_EQ(script.received, QList<int>{1});
    EXPECT_TRUE(QFile::exists(protectFile(2)));
}

// With RecipAllType on and RecipAllUser off the window does not fetch mail itself: new mails are
// stored less known, 7 - 5 = 2, and known then moves up to 7 so that they are not counted again.
TEST_F(TaskWindowTest, SharedReceivingCountsWhatOthersStored) {
    script.options.RecipAllType = 1;
    script.options.RecipAllUser = 0;
    script.known = 5;
    script.stored = 7;
    load();
    script.known = 5;
    task->Action_MailRead(script.options);
    EXPECT_TRUE(script.received.isEmpty());
    EXPECT_EQ(noticeText(), QStringLiteral(" 新着メール 2件"));
    EXPECT_EQ(script.known, 7);

    // the receiving user whose lock another program of the same user holds only counts
    script.options.RecipAllUser = 1;
    // As receiving user the window would fetch mail itself, but without the lock it falls back to
    // counting: stored 8 becomes the new known.
    script.lockFree = false;
    script.stored = 8;
    task->Action_MailRead(script.options);
    EXPECT_TRUE(script.received.isEmpty());
    EXPECT_EQ(script.known, 8);
}

TEST_F(TaskWindowTest, NoticeSitsBottomRightWithoutFocusPlaysTheBeepsAndGoesAway) {
    script.options.NewMailAlarm = 1;
    script.results = {{0, 12}};
    QWidget typing;
    typing.show();
    typing.activateWindow();
    QApplication::setActiveWindow(&typing);
    load();
    task->Action_MailRead(script.options);
    QPointer<QWidget> n = notice();
    ASSERT_TRUE(n);
    EXPECT_EQ(noticeText(), QStringLiteral(" 新着メール 12件"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(n->frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_TRUE(n->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &typing);
    EXPECT_EQ(tones, (QList<int>{50, 150, 250, 350, 450, 550, 650, 750, 850, 950}));
    QTimer* close = n->findChild<QTimer*>(QStringLiteral("timAutoUnload"));
    EXPECT_EQ(close->interval(), 10000);
    EXPECT_TRUE(close->isActive());
    // start(1) also overwrites the interval, so the 10000 has to be checked before this.
    close->start(1);
    // The timer fires once the event loop runs; a loaded machine may take longer than a tick.
    for (int i = 0; i < 200 && n; ++i) {
        QTest::qWait(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(n);
}

// In the third case 1860 - 200 = 1660 and 1080 - 100 = 980; the area's own x of 60 is not added.
TEST(NoticePlace, IsTheWorkAreasSizeLessTheWindowsFromTheScreensCorner) {
    const struct {
        QRect area;
        QPoint place;
    } cases[] = {{{0, 0, 1920, 1040}, {1720, 940}},     // taskbar at the bottom
                 {{0, 40, 1920, 1040}, {1720, 940}},    // at the top: 40 above the area's corner
                 {{60, 0, 1860, 1080}, {1660, 980}}};   // at the left: 60 left of it
    for (const auto& c : cases)
        EXPECT_EQ(fPopUp::NoticePlace(c.area, QSize(200, 100)), c.place) << c.area.x() << "," << c.area.y();
}

// The closing happens inside the receive, with Action_MailRead still on the stack. close() must
// not destroy the window there; it starts TimerUnloadWait, and the sixth tick gives up waiting,
// removes the icon and the window's own protect file 0, and stops the timer. The object has to
// last until the receive has returned, so it goes by a deferred delete.
TEST_F(TaskWindowTest, UnloadDuringAReceiveWaitsAtMostSixTicksAndRemovesItsProtectFilesAndIcon) {
    makeProtectFile(9);  // another program's
    int ticks = 0;
    script.duringReceive = [&](int) {
        task->close();
        EXPECT_TRUE(task->isWindow());
        EXPECT_TRUE(timer("TimerUnloadWait")->isActive());
        EXPECT_TRUE(task->tray()->added());
        // Bounded at 10, so a window that goes on waiting fails the count of 6 instead of hanging
        // the test.
        while (task && timer("TimerUnloadWait")->isActive() && ticks < 10) {
            task->TimerUnloadWait_Timer();
            ++ticks;
        }
        EXPECT_FALSE(trayLog.removed == false);
        EXPECT_FALSE(QFile::exists(protectFile(0)));
    };
    load();
    QPointer<fTask> watched = task.data();
    task->Action_MailRead(script.options);
    EXPECT_EQ(ticks, 6);
    EXPECT_TRUE(trayLog.removed);
    EXPECT_TRUE(QFile::exists(protectFile(9)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
}

TEST_F(TaskWindowTest, FailedMailsBlinkTheIconAndTheMenuSavesItsChoices) {
    script.errorMails = 2;
    QDir().mkpath(folder.path(QStringLiteral("system")));
    load();
    task->Action_MailRead(script.options);
    EXPECT_TRUE(timer("time_modify")->isActive());
    EXPECT_TRUE(task->TaskMenu()->findChild<QAction*>(QStringLiteral("mnu_ErrMail"))->isVisible());
    // Loading and the run have changed the icon too; from here the log holds just the two blink
    // ticks.
    trayLog.darkPhases.clear();
    task->time_modify_Timer();
    task->time_modify_Timer();
    EXPECT_EQ(trayLog.darkPhases, (QList<bool>{true, false}));

    task->ShowTaskMenu(QPoint());
    task->TaskMenu()->hide();
    task->TaskMenu()->findChild<QAction*>(QStringLiteral("mnu_CancelPopUpWindow"))->trigger();
    EXPECT_EQ(task->NonPopUp(), 0);  // the default PopUp 1 was marked
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat.ini")),
                               QStringLiteral("Task"), QStringLiteral("PopUp")),
              QStringLiteral("0"));
    task->TaskMenu()->findChild<QAction*>(QStringLiteral("mnu_NonTaskIn"))->trigger();
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat.ini")),
                               QStringLiteral("Task"), QStringLiteral("TaskIn")),
              QStringLiteral("1"));
    EXPECT_TRUE(trayLog.removed);
}

// A tray menu choice the settings file does not take is reported; the choice stays as the
// file holds it and the window stays resident. (A folder stands where the file belongs:
// a read-only file does not stop a test run as root.)
TEST_F(TaskWindowTest, AMenuChoiceTheSettingsFileDoesNotTakeIsReportedAndKeptAsStored) {
    // The window loads its settings normally first, and then the file is swapped for a folder, so
    // that the saving fails and not the loading.
    QDir().mkpath(folder.path(QStringLiteral("system")));
    load();
    const QString file = AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat.ini"));
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    // Text read earlier might otherwise be answered from the cache as if the file were still
    // there.
    IniFile::clearCache();
    task->ShowTaskMenu(QPoint());
    task->TaskMenu()->hide();
    boxes.clear();
    task->TaskMenu()->findChild<QAction*>(QStringLiteral("mnu_CancelPopUpWindow"))->trigger();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(task->NonPopUp(), 1);
    boxes.clear();
    task->TaskMenu()->findChild<QAction*>(QStringLiteral("mnu_NonTaskIn"))->trigger();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_FALSE(trayLog.removed) << "the window stays resident";
    ASSERT_TRUE(QDir(file).removeRecursively());
}

} // namespace
