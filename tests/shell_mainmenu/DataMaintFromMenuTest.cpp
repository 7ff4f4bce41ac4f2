// データメンテ from the main menu opens the data maintenance window with the menu's kind,
// on its database tab; closing it gives the menu its kind back.
#include "MainMenuFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>

#include "shell/mainmenu/FeatureWindows.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/text/TextCodec.h"
#include "stepmail/cStepmailManager.h"
#include "datamaint/fDBDel.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Database.h"
#include "ui/grid/FlexGrid.h"
#include "platform/controls/VbTextBox.h"
#include "stepmail/documents/fStpDocEdit.h"
#include "support/WindowManagerRun.h"
#include "BuildFolders.h"

namespace {

TEST_F(MainMenuTest, DataMaintenanceOpensWithTheMenusKindAndGivesItBack) {
    mShellKt::PrepareDatabases();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        for (int no : {1, 2, 3, 4})
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (?,0,?)"), {no, no % 2});
        db.close();
    }
    FeatureWindows::registerAll();
    loadMenu();
    menu->setSyubetu(1);
    click("pbDataMainte");

    fDBDel* w = fDBDel::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->TabIndex(), 4) << "the database tab first";
    EXPECT_EQ(w->findChild<QTabWidget*>()->currentWidget()->objectName(), QStringLiteral("SSActiveTabPanel3"));
    auto* kind = w->findChild<VbComboBox*>(QStringLiteral("cboSyubetu"));
    EXPECT_EQ(kind->text(), QStringLiteral("事業用"));
    EXPECT_EQ(VbControl::backColor(kind), VbControl::bgr(255, 224, 192));
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"));
    EXPECT_EQ(grid->Rows(), 3) << "the business properties 1 and 3";
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("pbCompact"))->isEnabled());  // the database tools are built

    // A second press brings the same window forward.
    w->hide();
    menu->show();
    click("pbDataMainte");
    EXPECT_EQ(fDBDel::instance(), w);
    EXPECT_TRUE(w->isVisible());

    w->findChild<QTabWidget*>()->setCurrentIndex(0);
    kind->setListIndex(3);  // 全て: the menu does not know it and gets its opening kind
    EXPECT_EQ(grid->Rows(), 5);
    w->findChild<QPushButton*>(QStringLiteral("pbEnd"))->click();
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 2000));
    EXPECT_EQ(menu->Syubetu(), 1);
    EXPECT_EQ(fDBDel::instance(), nullptr);
    EXPECT_TRUE(boxes.isEmpty());
}

// The compaction pauses and restarts the step-mail delivery through the menu's own
// manager: its failures are the menu's warning lines under the operations' names.
TEST_F(MainMenuTest, DataMaintenancePausesTheDeliveryThroughTheMenu) {
    mShellKt::PrepareDatabases();
    FeatureWindows::registerAll();
    loadMenu();
    menu->StepmailManager().setUserName(QString());
    click("pbDataMainte");
    fDBDel* w = fDBDel::instance();
    ASSERT_NE(w, nullptr);
    const QString log = app.path(QStringLiteral("warn.log"));
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Warn);
    Logger().setAllowOutput(true);
    answer = MsgBox::vbOK;
    w->findChild<QPushButton*>(QStringLiteral("pbCompact"))->click();
    ConfigureGlobalLogger();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】StepmailPause"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】StepmailRestart"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("StepmailPause")), text.indexOf(QStringLiteral("StepmailRestart")));
    w->close();
}

// The delivery program stand-in (tests/stepmail), outside the data folder, running for
// the user in fake_user of the data folder, the menu's manager pointed at it.
struct LiveDelivery {
    QTemporaryDir programDir;
    QProcess process;
    QString folder = AppEnv::nativePath(AppFolder());

    bool start(cStepmailManager& manager, const QByteArray& user) {
        const QString program = programDir.path() + QStringLiteral("/q5_stepmail");
        if (!QFile::copy(QStringLiteral(Q5TAV_TESTS_DIR "/stepmail/fake_q5_stepmail.sh"), program))
            return false;
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile named(folder + QStringLiteral("/fake_user"));
        if (!named.open(QIODevice::WriteOnly) || named.write(user) != user.size())
            return false;
        named.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), folder);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.start(program, {QStringLiteral("-qx")});
        if (!process.waitForStarted())
            return false;
        manager.setModuleName(programDir.path() + QStringLiteral("/q5_stepmail.exe"));
        QElapsedTimer t;
        for (t.start(); !manager.ModfileArraival(0) && t.elapsed() < 5000;)
            QTest::qWait(20);
        return manager.ModfileArraival(0);
    }
    // The requests it took, in their order.
    QString requests() const {
        QFile f(folder + QStringLiteral("/fake_requests"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed().replace(u'\n', u'|') : QString();
    }
    ~LiveDelivery() {
        process.kill();
        process.waitForFinished();
    }
};

// The menu's manager, its minute run stopped, with this user and PC bound for the
// delivery (the mailer mode that lets it deliver is set once the menu is hidden).
cStepmailManager& boundMenuManager(fMainMnu* menu) {
    menu->findChild<QTimer*>(QStringLiteral("tmrStepmailLock"))->stop();
    cStepmailManager& manager = menu->StepmailManager();
    EXPECT_FALSE(manager.UserName().isEmpty());
    EXPECT_TRUE(manager.SetStepmailAuth(manager.UserName(), manager.SerialNumber()));
    return manager;
}

const char* const kPauseThenResume = "mod process pause request.|mod process start request.";

// The compaction pauses a live delivery program for 2 s; the menu's minute run that
// falls into that pause does not come in between (here it would ask the delivery
// program of another user to exit): the delivery program gets the pause and then the
// resume.
TEST_F(MainMenuTest, CompactionPauseTakesNoMinuteRunInBetween) {
    mShellKt::PrepareDatabases();
    FeatureWindows::registerAll();
    loadMenu();
    auto* minute = menu->findChild<QTimer*>(QStringLiteral("tmrStepmailLock"));
    ASSERT_NE(minute, nullptr);
    cStepmailManager& manager = boundMenuManager(menu);
    LiveDelivery delivery;
    ASSERT_TRUE(delivery.start(manager, "suzuki"));

    click("pbDataMainte");
    fDBDel* w = fDBDel::instance();
    ASSERT_NE(w, nullptr);
    manager.setOutlookMode(2);
    answer = MsgBox::vbOK;
    minute->setInterval(700);
    minute->start();
    w->findChild<QPushButton*>(QStringLiteral("pbCompact"))->click();
    EXPECT_EQ(minute->interval(), 60000) << "the minute run did not come during the compaction";
    EXPECT_TRUE(waitFor([&] { return delivery.requests().count(u'|') >= 1; }, 3000));
    EXPECT_EQ(delivery.requests().toStdString(), kPauseThenResume);
    EXPECT_EQ(delivery.process.state(), QProcess::Running);
    w->close();
}

// A key typed into the step-mail document editor left open beside the data maintenance
// window while the compaction pauses the delivery program: the editor paints, the key
// reaches its title only after the pause (the compaction's own wait then takes it).
TEST_F(MainMenuTest, CompactionPauseHoldsTheKeysOfAnOpenEditor) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    mShellKt::PrepareDatabases();
    FeatureWindows::registerAll();
    loadMenu();
    cStepmailManager& manager = boundMenuManager(menu);
    LiveDelivery delivery;
    ASSERT_TRUE(delivery.start(manager, manager.UserName().toUtf8()));
    click("pbDataMainte");
    fDBDel* w = fDBDel::instance();
    ASSERT_NE(w, nullptr);
    manager.setOutlookMode(2);

    QPointer<fStpDocEdit> editor = new fStpDocEdit;
    editor->screenMode = 1;
    editor->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, 30000));
    editor->activateWindow();
    WindowManagerRun::waitForTheFocus(editor);
    auto* title = editor->findChild<VbTextBox*>(QStringLiteral("txtTitle"));
    ASSERT_NE(title, nullptr);
    title->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return title->hasFocus(); }, 30000));

    bool typed = false;
    QString titleInside = QStringLiteral("<no look>");
    QString requestsInside;
    bool paintedInside = false;
    struct PaintSeen : QObject {
        bool* seen;
        explicit PaintSeen(bool* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                *seen = true;
            return false;
        }
    } paints(&paintedInside);
    QTimer::singleShot(300, [&] {
        typed = WindowManagerRun::xdotoolWithoutEvents(tools.xdotool, {QStringLiteral("key"), QStringLiteral("a")});
        title->installEventFilter(&paints);
        title->update();
    });
    QTimer::singleShot(1600, [&] {
        titleInside = title->text();
        requestsInside = delivery.requests();
        title->removeEventFilter(&paints);
    });
    answer = MsgBox::vbOK;
    w->findChild<QPushButton*>(QStringLiteral("pbCompact"))->click();
    ASSERT_TRUE(typed);
    EXPECT_EQ(requestsInside.toStdString(), "mod process pause request.") << "not inside the pause";
    EXPECT_EQ(titleInside, QString()) << "the key was handled inside the pause";
    EXPECT_TRUE(paintedInside) << "the editor did not paint inside the pause";
    EXPECT_EQ(WindowManagerRun::textAfterTheEventLoop(title, 1000), QStringLiteral("a"));
    EXPECT_TRUE(waitFor([&] { return delivery.requests().count(u'|') >= 1; }, 3000));
    EXPECT_EQ(delivery.requests().toStdString(), kPauseThenResume);
    delete editor.data();
    w->close();
}

} // namespace
