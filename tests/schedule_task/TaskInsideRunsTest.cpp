// The resident task's minute work while another window's run holds its write transaction
// and lets events run: the reminder check and the mail receive wait for the run's end
// (committed or rolled back) and then run once, outside every transaction, so the run's
// rollback keeps the reminder marks and no box is asked with the write locks held.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/tax/fTaxChange.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/WriteLock.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/TrayIcon.h"
#include "schedule/fTask.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ScriptedReceiver.h"

using namespace Qt::StringLiterals;

namespace {

class RightsStore : public cStoreContext {
public:
    bool CheckFormAccessAuthority() const override { return true; }
};

class TaskInsideRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = ConfigSetting;
        ConfigSetting.OutlookMode = 2;
        ConfigSetting.ExciseTax = u"1.08"_s;
        AppEnv::setUserName(u"ta"_s);
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        FeatureWindows::registerAll();  // before the scripted receiver, which stands in for the real one
        ITaskReceiver::setFactory([this] { return std::make_unique<ScriptedReceiver>(script); });
        TrayIcon::setFactory([this] {
            auto icon = std::make_unique<TrayIcon>();
            tray = icon.get();
            return icon;
        });
        script.options.AutoRead = 1;
        script.options.AutoReadMinute = 1;
        script.duringReceive = [this](int) { receivedInside << ldb::WriteLock::inWriteTransaction(); };
        mShellKt::PrepareDatabases();
        QDir().mkpath(folder.path(u"system"_s));
        mShellKt::OpenMainDatabase(db);
        db.execute(u"INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (1, '山田')"_s);
        db.execute(u"INSERT INTO スケジュール管理 (ユーザ名, 初回ログイン日) VALUES ('ta', '2026/06/01')"_s);
        db.execute(u"INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日, 指定時間, アクティブ) "
                   "VALUES (1, 1, '2026/06/13', '09:00', 0)"_s);
        for (int no = 1; no <= 5; ++no)
            db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 賃料, 号室, 編集日, 物件情報更新) "
                       "VALUES (?, 1, 0, 105000, ?, '2026/01/01 00:00:00', False)"_s,
                       {no, QString::number(100 + no)});
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + (ldb::WriteLock::inWriteTransaction() ? u" (inside)"_s : QString());
            return MsgBox::vbOK;
        });
        task = fTask::Create(AppFolder() + u"system\\SysDat.ini"_s, AppFolder() + u"system\\SysCfg.ini"_s, u"mail\\"_s,
                             AppFolder() + u"system\\taSysMail.ini"_s);
        task->setPopUpTime(0);
        task->setNonPopUp(0);
        boxes.clear();
        script.received.clear();
    }
    void TearDown() override {
        delete task.data();
        TestWindows::deleteOwnerless();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearForcedFailures(db);
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        ITaskReceiver::setFactory({});
        TrayIcon::setFactory({});
        Clock::setFixed({});
        setStoreContext(nullptr);
        ConfigSetting = saved;
        AppEnv::setUserName(QString());
    }
    // Both minute timers of the task come due at the first events a write transaction
    // lets run (the run's next property then lets them fire inside it).
    void dueInsideTheNextWriteTransaction(QObject* context) {
        auto* watch = new QTimer(context);
        watch->setInterval(0);
        QObject::connect(watch, &QTimer::timeout, context, [this, watch] {
            if (!ldb::WriteLock::inWriteTransaction())
                return;
            watch->stop();
            for (const char* name : {"timer", "timMail"}) {
                auto* t = task->findChild<QTimer*>(QString::fromLatin1(name));
                t->setSingleShot(true);
                t->start(0);
            }
        });
        watch->start();
    }
    // The desktop's tray calls in (a posted call, as a tray over the session bus does) at
    // the first events a write transaction lets run.
    void trayClickInsideTheNextWriteTransaction(QObject* context, std::function<void()> click) {
        auto* watch = new QTimer(context);
        watch->setInterval(0);
        QObject::connect(watch, &QTimer::timeout, context, [watch, click] {
            if (!ldb::WriteLock::inWriteTransaction())
                return;
            watch->stop();
            QMetaObject::invokeMethod(watch, click, Qt::QueuedConnection);
        });
        watch->start();
    }
    void runTaxChange(std::function<void()> trayClick = {}) {
        fTaxChange* w = fTaxChange::Open(1, nullptr);
        w->show();
        QTest::mouseClick(w->findChild<QPushButton*>(u"rbnSelect"_s), Qt::LeftButton);
        QTimer::singleShot(0, w, [] {
            if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
                d->findChild<VbTextBox*>(u"txtInputText"_s)->setText(QString());
                d->cmdOk_Click();
            }
        });
        if (trayClick)
            trayClickInsideTheNextWriteTransaction(w, trayClick);
        else
            dueInsideTheNextWriteTransaction(w);
        QTest::mouseClick(w->findChild<QPushButton*>(u"pbDataChange"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
        w->close();
    }

    TempAppFolder folder;
    RightsStore store;
    ConfigSettingType saved;
    ldb::Database db;
    Script script;
    QList<bool> receivedInside;
    QStringList boxes;
    QPointer<fTask> task;
    TrayIcon* tray = nullptr;
};

TEST_F(TaskInsideRunsTest, MinuteWorkDuringARunWaitsForItsEndAndRunsOnceOutside) {
    const struct {
        const char* name;
        bool fails;
        const char* rent;
    } cases[] = {{"committed", false, "108000"}, {"rolled back", true, "105000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute(u"UPDATE スケジュールマスタ SET 通知済 = NULL"_s);
        db.execute(u"UPDATE T_取扱物件 SET 賃料 = 105000"_s);
        if (c.fails)
            failWritesWhen(db, u"T_取扱物件"_s, "UPDATE", u"NEW.物件番号=4"_s);
        boxes.clear();
        script.received.clear();
        receivedInside.clear();
        runTaxChange();
        EXPECT_EQ(queryRows(db, u"SELECT DISTINCT 賃料 FROM T_取扱物件"_s), QStringList{QString::fromLatin1(c.rent)});
        // The reminder marks stay, whatever the run did, and were told once, outside.
        EXPECT_EQ(queryRows(db, u"SELECT 通知済 FROM スケジュールマスタ"_s), QStringList{u"ta"_s});
        EXPECT_EQ(boxes.filter(u"予定日超過"_s).size(), 1) << boxes.join(u" / "_s).toStdString();
        EXPECT_TRUE(boxes.filter(u"(inside)"_s).isEmpty()) << boxes.join(u" / "_s).toStdString();
        EXPECT_EQ(script.received, QList<int>{0});
        EXPECT_EQ(receivedInside, QList<bool>{false});
        clearForcedFailures(db);
    }
}

// A left click on the tray icon that reaches the program inside the run: its box (no
// schedule today) and the task window come once the run has ended, committed or
// rolled back, never with the write locks held.
TEST_F(TaskInsideRunsTest, TrayClickDuringARunIsAnsweredAfterItsEnd) {
    ASSERT_NE(tray, nullptr);
    ASSERT_TRUE(tray->onLeftClick);
    const struct {
        const char* name;
        bool fails;
    } cases[] = {{"committed", false}, {"rolled back", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        task->hide();
        db.execute(u"UPDATE T_取扱物件 SET 賃料 = 105000"_s);
        if (c.fails)
            failWritesWhen(db, u"T_取扱物件"_s, "UPDATE", u"NEW.物件番号=4"_s);
        boxes.clear();
        runTaxChange([this] { tray->onLeftClick(); });
        QTest::qWait(50);
        EXPECT_EQ(boxes.filter(u"本日の予定はありません。"_s).size(), 1) << boxes.join(u" / "_s).toStdString();
        EXPECT_TRUE(boxes.filter(u"(inside)"_s).isEmpty()) << boxes.join(u" / "_s).toStdString();
        EXPECT_TRUE(task->isVisible());
        clearForcedFailures(db);
    }
}

} // namespace
