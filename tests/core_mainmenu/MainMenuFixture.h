#pragma once
// A main menu on a small installation of its own, with scripted message boxes, a
// recording launcher and neighbour links the test controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QTest>

#include "core_os/FakeLauncher.h"
#include "support/TempAppFolder.h"
#include "core/config/ConfigSetting.h"
#include "core/accounts/IStoreContext.h"
#include "core/mainmenu/MainMenuLinks.h"
#include "ui/WindowRegistry.h"
#include "core/mainmenu/fMainMnu.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

inline const QStringList kAllFeatures = {
    QStringLiteral("fEstMastEx"), QStringLiteral("fEstSrchEx"),   QStringLiteral("fEstPrnt"),
    QStringLiteral("fAdvPrint"),  QStringLiteral("fCustMast"),    QStringLiteral("fCustSrch"),
    QStringLiteral("fSchedular"), QStringLiteral("fAgentMastEx"), QStringLiteral("fHpWin"),
    QStringLiteral("fDBDel"),     QStringLiteral("fAnalysis"),    QStringLiteral("fStpScheduler"),
    QStringLiteral("fTouMast"),   QStringLiteral("fMailMast"),    QStringLiteral("fTask"),
    QStringLiteral("fInfoWinEx"), QStringLiteral("fLogView"),     QStringLiteral("fEvaluation"),
    QStringLiteral("fAccountManage"), QStringLiteral("fSignMast"), QStringLiteral("fTemplateMast"),
    QStringLiteral("fMailSend")};

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(app.path(QStringLiteral("system")));
        StoreContext().setSelectNumber(QString());
        ConfigSetting.OutlookMode = 0;
        ConfigSetting.WinX = 0;
        ConfigSetting.WinY = 0;
        resetMainMenuLinks();
        MainMenuLinks& l = mainMenuLinks();
        l.VPNReadAdminLevel = [this] { return level; };
        l.CheckFormAccessAuthority = [this] { return level == 1 || level == 2 || level == 5; };
        l.VPNReadUserNameGet = [] { return QStringLiteral("山田太郎"); };
        l.VPNAdminNameGet = [] { return QStringLiteral("管理者"); };
        l.WriteOperationLog = [this](const QString& a, const QString& f) { logRecords << a + u'|' + f; };
        l.WriteWindowStates = [this](const QString& path) { winDatWrites << path; };
        l.ShowExitBox = [this](QWidget*, const QString&) {
            ++exitBoxes;
            return exitAnswer;
        };
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return answer;
        });
    }
    void TearDown() override {
        if (menu) {
            menu->Unload();
            delete menu;
        }
        for (const QString& f : kAllFeatures)
            WindowRegistry::unregisterFactory(f);
        MsgBox::setHandler({});
        resetMainMenuLinks();
        StoreContext().setSelectNumber(QString());
        QApplication::processEvents();
    }

    fMainMnu* loadMenu() {
        menu = new fMainMnu();
        menu->Load();
        return menu;
    }

    void writeIni(const QString& relative, const QString& section, const QString& key, const QString& value) {
        cPrivateProfile ini;
        ini.setFileName(AppFolder() + relative);
        ini.setSectionName(section);
        ini.setKeyName(key);
        ini.SetString(value);
    }
    QString readIni(const QString& relative, const QString& section, const QString& key) {
        cPrivateProfile ini;
        ini.setFileName(AppFolder() + relative);
        ini.setSectionName(section);
        ini.setKeyName(key);
        ini.setDefault(QStringLiteral("<none>"));
        return ini.GetString();
    }

    static bool waitFor(const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QTest::qWait(20);
        return done();
    }

    TempAppFolder app;
    FakeLauncher launcher;
    fMainMnu* menu = nullptr;
    int level = 1;
    int answer = MsgBox::vbOK;
    bool exitAnswer = true;
    int exitBoxes = 0;
    QList<MsgBox::Request> boxes;
    QStringList logRecords;
    QStringList winDatWrites;
};
