// データメンテ from the main menu opens the data maintenance window with the menu's kind,
// on its database tab; closing it gives the menu its kind back.
#include "MainMenuFixture.h"

#include <QFile>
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
    minute->stop();
    cStepmailManager& manager = menu->StepmailManager();
    ASSERT_FALSE(manager.UserName().isEmpty());
    ASSERT_TRUE(manager.SetStepmailAuth(manager.UserName(), manager.SerialNumber()));

    // The delivery program, outside the data folder, running for another user.
    QTemporaryDir programDir;
    const QString program = programDir.path() + QStringLiteral("/q5_stepmail");
    ASSERT_TRUE(QFile::copy(QStringLiteral(Q5TAV_TESTS_DIR "/stepmail/fake_q5_stepmail.sh"), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString folder = AppEnv::nativePath(AppFolder());
    {
        QFile user(folder + QStringLiteral("/fake_user"));
        ASSERT_TRUE(user.open(QIODevice::WriteOnly));
        user.write("suzuki");
    }
    QProcess delivery;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("Q5TAV_FOLDER"), folder);
    delivery.setProcessEnvironment(env);
    delivery.setWorkingDirectory(folder);
    delivery.start(program, {QStringLiteral("-qx")});
    ASSERT_TRUE(delivery.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return manager.ModfileArraival(0); }, 5000));
    manager.setModuleName(programDir.path() + QStringLiteral("/q5_stepmail.exe"));
    const auto requests = [&] {
        QFile f(folder + QStringLiteral("/fake_requests"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    };

    click("pbDataMainte");
    fDBDel* w = fDBDel::instance();
    ASSERT_NE(w, nullptr);
    manager.setOutlookMode(2);
    answer = MsgBox::vbOK;
    minute->setInterval(700);
    minute->start();
    w->findChild<QPushButton*>(QStringLiteral("pbCompact"))->click();
    EXPECT_EQ(minute->interval(), 60000) << "the minute run did not come during the compaction";
    EXPECT_TRUE(waitFor([&] { return requests().size() >= 2; }, 3000));
    EXPECT_EQ(requests().join(u'|').toStdString(), "mod process pause request.|mod process start request.");
    EXPECT_EQ(delivery.state(), QProcess::Running);
    w->close();
    delivery.kill();
    delivery.waitForFinished();
}

} // namespace
