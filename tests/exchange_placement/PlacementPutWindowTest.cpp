// The page output window: the stored options, the FTP client settings, the "none" form
// and the agent register's command.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "agent/IAgentMailDocs.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/SysFile.h"
#include "exchange/templates/fTemplateMast.h"
#include "exchange_placement/PlacementPutFixture.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "webui/upload/FtpHosts.h"

namespace {

using PlacementPutWindow = PlacementPutTest;

QString stored(const QString& key) {
    IniFile::clearCache();
    return IniFile::value(AppEnv::nativePath(SettingsPaths::sysDatFile()), u"PlacementPut"_qs, key).value_or(u"<none>"_qs);
}

// OutPutInfo is seeded with "1" before the window opens. The "none" form shows button 3 checked,
// so a close that stored the options would leave "3" there, and MakePDF would appear beside it.
// Both values staying put shows that closing this form writes neither.
TEST_F(PlacementPutWindow, WithoutPropertyOnlyTheDeletionRunsAndNothingIsStored) {
    SettingsFile(SettingsPaths::sysDatFile()).write(u"PlacementPut"_qs, u"OutPutInfo"_qs, u"1"_qs);
    open({u"none"_qs}, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(radio(u"opHp"_qs, i)->isEnabled()) << i;
    EXPECT_TRUE(radio(u"opHp"_qs, 3)->isEnabled());
    EXPECT_TRUE(radio(u"opHp"_qs, 3)->isChecked());
    w->ctl<QPushButton>(u"pbEnd"_qs)->click();
    EXPECT_EQ(stored(u"OutPutInfo"_qs), u"1"_qs);
    EXPECT_EQ(stored(u"MakePDF"_qs), u"<none>"_qs);
}

TEST_F(PlacementPutWindow, TheTemplateMenuOpensTheEditorOnThePageTemplates) {
    fTemplateMast::registerWindow();
    QString opened;
    // The hook runs while the menu command is showing the editor, collects what it displays into
    // one text and closes it again. Rows() is 5 here and one is taken off, which gives the 4 that
    // ends the expected text.
    fTemplateMast::setShowHook([&](fTemplateMast& editor) {
        opened = editor.windowTitle() + u'|' + editor.CurrentKey + u'|'
                 + QString::number(editor.findChild<FlexGrid*>(u"VsKey"_qs)->Rows() - 1);
        editor.close();
    });
    open({u"7"_qs}, -1);
    auto* menu = w->findChild<QAction*>(u"mnuEdit_Template"_qs);
    ASSERT_TRUE(menu->isEnabled());
    menu->trigger();
    // The hook refers to a local string and the factory registration is global, so both are taken
    // back before the test ends. A hook left in place would write to a string that no longer
    // exists when another test shows the editor.
    fTemplateMast::setShowHook({});
    WindowRegistry::unregisterFactory(u"fTemplateMast"_qs);
    EXPECT_EQ(opened, u"客付向けページテンプレート設定|HTML客付向けページフレーム|4"_qs);
}

TEST_F(PlacementPutWindow, AFirstOpeningShowsTheDefaults) {
    open({u"7"_qs}, -1);
    EXPECT_TRUE(radio(u"opHp"_qs, 0)->isChecked());
    // The second window is built by hand instead of through open(), so the defaults checked below
    // are what Form_Load sets up by itself. The first one is deleted without a click on pbEnd, the
    // button whose click stores the options.
    delete w;
    w = new TestPlacementPut();
    w->setNumbers({u"7"_qs});
    w->Form_Load();
    EXPECT_TRUE(radio(u"opHp"_qs, 0)->isChecked());
    EXPECT_TRUE(radio(u"opPdf"_qs, 1)->isChecked());
    for (const char16_t* box : {u"chkGenshi", u"chkMadori", u"chkPicture"})
        EXPECT_FALSE(w->ctl<QCheckBox>(QString::fromUtf16(box))->isChecked());
    for (int i = 0; i < 2; ++i) {
        QComboBox* list = w->ctl<QComboBox>(u"cmbPic("_qs + QString::number(i) + u')');
        EXPECT_EQ(list->count(), 20);
        EXPECT_EQ(list->currentText(), u"写真1"_qs);
        // Both picture lists are filled with 20 entries but stay disabled while chkPicture is off.
        EXPECT_FALSE(list->isEnabled());
    }
}

// Eight rounds cover every pair of output mode and PDF choice. Each round chooses, closes with
// pbEnd, checks the stored numbers, then loads a fresh window that must show the same choices. The
// values of one round are still in the file when the next begins, so each round also proves that
// old values are replaced.
TEST_F(PlacementPutWindow, TheOptionsComeBackAfterClosing) {
    for (int mode = 0; mode < 4; ++mode) {
        for (int pdf = 0; pdf < 2; ++pdf) {
            open({u"7"_qs}, mode);
            radio(u"opPdf"_qs, pdf)->click();
            w->ctl<QCheckBox>(u"chkMadori"_qs)->setChecked(mode % 2 == 1);
            w->ctl<QCheckBox>(u"chkPicture"_qs)->setChecked(true);
            // The index is derived from the mode (3 for mode 0, 6 for mode 3), so it differs from
            // the default entry 0 and changes with the mode.
            w->ctl<QComboBox>(u"cmbPic(1)"_qs)->setCurrentIndex(mode + 3);
            w->ctl<QPushButton>(u"pbEnd"_qs)->click();
            EXPECT_EQ(stored(u"OutPutInfo"_qs), QString::number(mode));
            EXPECT_EQ(stored(u"MakePDF"_qs), QString::number(pdf));
            delete w;
            w = new TestPlacementPut();
            w->setNumbers({u"7"_qs});
            w->Form_Load();
            EXPECT_TRUE(radio(u"opHp"_qs, mode)->isChecked()) << mode;
            EXPECT_TRUE(radio(u"opPdf"_qs, pdf)->isChecked()) << pdf;
            EXPECT_EQ(w->ctl<QCheckBox>(u"chkMadori"_qs)->isChecked(), mode % 2 == 1);
            // The list is enabled in the new window because the ticked chkPicture came back too;
            // by default it is disabled.
            EXPECT_TRUE(w->ctl<QComboBox>(u"cmbPic(1)"_qs)->isEnabled());
            EXPECT_EQ(w->ctl<QComboBox>(u"cmbPic(1)"_qs)->currentIndex(), mode + 3);
            delete w;
            w = nullptr;
        }
    }
}

TEST_F(PlacementPutWindow, AStoredCommandIsShownQuoted) {
    struct Case {
        QString stored;
        QString shown;
    };
    // An unquoted command is wrapped as a whole, its "-x" included. One that already begins with a
    // quoted program keeps its form, with "-x" outside the quotes, and an empty command stays
    // empty instead of becoming a pair of quotes.
    const Case cases[] = {
        {u"/opt/ftp/client -x"_qs, u"\"/opt/ftp/client -x\""_qs},
        {u"\"/opt/ftp/client\" -x"_qs, u"\"/opt/ftp/client\" -x"_qs},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SettingsFile(SettingsPaths::sysCfgFile()).write(u"Upload"_qs, u"OuterFtpCmdPm"_qs, c.stored);
        // The order matters: write the file, drop the cached copy, reload the configuration, then
        // open the window. With the cache left in place the reload could still see the command of
        // the case before.
        IniFile::clearCache();
        SysFile::LoadConfig();
        open({u"7"_qs}, -1);
        EXPECT_EQ(w->ctl<QLineEdit>(u"txtOuterFtpCmd"_qs)->text(), c.shown);
        delete w;
        w = nullptr;
    }
}

TEST_F(PlacementPutWindow, SaveStoresTheClientSettingsAndLeavesTheMasterPasswordAsStored) {
    // The in-memory setting holds the password in clear, while the file must hold it sealed. The
    // checks at the end of each round therefore compare the stored text with the clear one and
    // then unseal it.
    ConfigSetting.CommandLine = u"master"_qs;
    for (int client : {0, 1}) {
        SCOPED_TRACE(client);
        open({u"7"_qs}, -1);
        auto* password = w->ctl<QLineEdit>(u"txtCommandLine"_qs);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        QTest::mouseClick(radio(u"optUseFtpClient"_qs, client), Qt::LeftButton);
        // No upload reads the master password: the box is off and takes no typing.
        EXPECT_FALSE(password->isEnabled());
        // isVisibleTo asks whether the label would show if the window did, so the answer does not
        // depend on the window being on screen.
        EXPECT_TRUE(w->findChild<QLabel*>(u"lblHostSetting"_qs)->isVisibleTo(w));
        QTest::keyClicks(password, u"pw"_qs);
        EXPECT_EQ(password->text(), u"master"_qs);
        w->ctl<QLineEdit>(u"txtOuterFtpCmd"_qs)->setText(u"/opt/ftp/client"_qs);
        QTest::mouseClick(w->ctl<QPushButton>(u"pbSave"_qs), Qt::LeftButton);
        EXPECT_EQ(w->statusText(), u"FTPクライアント設定を保存しました。"_qs);
        IniFile::clearCache();
        const QString cfg = AppEnv::nativePath(SettingsPaths::sysCfgFile());
        EXPECT_EQ(IniFile::value(cfg, u"Upload"_qs, u"UseFtpClientPm"_qs).value_or(QString()), QString::number(client));
        EXPECT_EQ(IniFile::value(cfg, u"Upload"_qs, u"OuterFtpCmdPm"_qs).value_or(QString()), u"/opt/ftp/client"_qs);
        // The stored password stays as it was, sealed, never in clear.
        const QString stored = IniFile::value(cfg, u"Upload"_qs, u"CommandLine"_qs).value_or(QString());
        EXPECT_NE(stored, u"master"_qs);
        EXPECT_EQ(SysFile::UnprotectPassword(stored), u"master"_qs);
        // The window of the first round is removed to make way for the next one. The last window
        // is kept, because the check after the loop types into it while its "saved" message is
        // still standing.
        if (client == 0) {
            delete w;
            w = nullptr;
        }
    }
    // A typed change clears the status line.
    QTest::keyClick(w->ctl<QLineEdit>(u"txtFFFTP"_qs), Qt::Key_A);
    EXPECT_EQ(w->statusText(), QString());
}

TEST_F(PlacementPutWindow, TheFfftpPathStaysOpenForEitherClientAndThePasswordOff) {
    ConfigSetting.FilePath = u"/opt/ffftp/FFFTP.exe"_qs;
    ConfigSetting.CommandLine = u"master"_qs;
    ConfigSetting.UseFtpClientPm = 0;
    open({u"7"_qs}, -1);
    // The sequence 0, 1, 0 starts on the client already set and then covers the switch in both
    // directions. The two texts are compared after the loop, so a switch that emptied a field
    // would be noticed.
    for (int client : {0, 1, 0}) {
        radio(u"optUseFtpClient"_qs, client)->click();
        EXPECT_TRUE(w->ctl<QLineEdit>(u"txtFFFTP"_qs)->isEnabled()) << client;
        EXPECT_FALSE(w->ctl<QLineEdit>(u"txtCommandLine"_qs)->isEnabled()) << client;
        EXPECT_TRUE(w->ctl<QPushButton>(u"pbSansyo(0)"_qs)->isEnabled()) << client;
    }
    EXPECT_EQ(w->ctl<QLineEdit>(u"txtFFFTP"_qs)->text(), u"/opt/ffftp/FFFTP.exe"_qs);
    EXPECT_EQ(w->ctl<QLineEdit>(u"txtCommandLine"_qs)->text(), u"master"_qs);
}

TEST_F(PlacementPutWindow, TheBrowseButtonsAskForTheClientAndKeepAChosenShortcut) {
    ConfigSetting.UseFtpClientPm = 1;
    open({u"7"_qs}, -1);
    QList<FileChooser::OpenRequest> asked;
    // The handler stands in for the file dialog: it records the request and returns an empty path,
    // so no file is chosen.
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        asked << r;
        return QString();
    });
    w->ctl<QPushButton>(u"pbSansyo(0)"_qs)->click();
    w->ctl<QPushButton>(u"pbSansyo(1)"_qs)->click();
    // The handler holds a reference to the local list, so it is removed before the assertions, the
    // first of which can leave the test early.
    FileChooser::setHandler({});
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].defaultSuffix, u"FFFTP.exe"_qs);
    EXPECT_FALSE(asked[0].keepLinks);
    EXPECT_TRUE(asked[1].keepLinks);
}

TEST_F(PlacementPutWindow, AnUnsavedProgramPathIsNotTheOneStarted) {
    FtpHost host;
    host.name = u"placement"_qs;
    host.host = u"ftp.example.jp"_qs;
    host.user = u"office"_qs;
    ASSERT_TRUE(FtpHosts::save(host, false));
    open({u"7"_qs}, 0);
    radio(u"optUseFtpClient"_qs, 0)->click();
    // The path is typed but pbSave is not clicked. The program started must therefore be another
    // one than the text in the field.
    w->ctl<QLineEdit>(u"txtFFFTP"_qs)->setText(u"/tmp/other/FFFTP.exe"_qs);
    run();
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, u"/opt/q5/q5_ftp"_qs);
}

TEST_F(PlacementPutWindow, TheAgentRegistersCommandOpensTheWindowWithItsNumbers) {
    fPlacementPut::registerWindow();
    fAgentMastEx* agent = openRegister();
    ASSERT_NE(agent, nullptr);
    QStringList enabled;
    // The timer is queued before the command because the command opens a modal window and does not
    // return until that closes. The lambda then runs inside the modal loop, notes which choices
    // are enabled and clicks pbEnd, which lets the command return.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<fPlacementPut*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        for (int i = 0; i < 4; ++i)
            enabled << QString::number(shown->ctl<QRadioButton>(u"opHp("_qs + QString::number(i) + u')')->isEnabled());
        shown->ctl<QPushButton>(u"pbEnd"_qs)->click();
    });
    agent->pbKyakuPage_Click();
    // The command hook is global, so it is emptied once the command has returned.
    IAgentMailDocs::setPlacementPut({});
    EXPECT_EQ(enabled, (QStringList{u"0"_qs, u"0"_qs, u"0"_qs, u"1"_qs}));  // nothing ticked: "none"
}

} // namespace
