/*
 * Gives each test a main menu in a temporary application folder and replaces what would otherwise
 * block or reach outside: message boxes, the exit question, the window-state file and the log.
 * SetUp installs handlers that write into the fixture's own lists, a test then calls loadMenu and
 * works the menu with click and choose, and TearDown unloads the menu before it removes the
 * handlers. Settings must be written before loadMenu if the menu is to see them while loading. The
 * handlers hold a pointer to the fixture, so they must not outlive it.
 */
#pragma once
// A main menu on a small installation of its own, with scripted message boxes, a
// recording launcher, a store context and neighbour links the test controls and the
// operation-log records collected. Tests work the menu through its real buttons and
// menu-bar entries, found by their control names.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QTest>
#include <QToolButton>

#include "core_os/FakeLauncher.h"
#include "support/TempAppFolder.h"
#include "core/config/ConfigSetting.h"
#include "core/accounts/cStoreContext.h"
#include "core/log/mLogData.h"
#include "shell/mainmenu/MainMenuLinks.h"
#include "ui/WindowRegistry.h"
#include "shell/mainmenu/fMainMnu.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

// TearDown unregisters exactly these names. A feature that is missing here would keep its factory
// for the tests that follow.
inline const QStringList kAllFeatures = {
    QStringLiteral("fEstMastEx"), QStringLiteral("fEstSrchEx"),   QStringLiteral("fEstPrnt"),
    QStringLiteral("fAdvPrint"),  QStringLiteral("fCustMast"),    QStringLiteral("fCustSrch"),
    QStringLiteral("fSchedular"), QStringLiteral("fAgentMastEx"), QStringLiteral("fHpWin"),
    QStringLiteral("fDBDel"),     QStringLiteral("fAnalysis"),    QStringLiteral("fStpScheduler"),
    QStringLiteral("fTouMast"),   QStringLiteral("fMailMast"),    QStringLiteral("fTask"),
    QStringLiteral("fInfoWinEx"), QStringLiteral("fLogView"),     QStringLiteral("fEvaluation"),
    QStringLiteral("fAccountManage"), QStringLiteral("fSignMast"), QStringLiteral("fTemplateMast"),
    QStringLiteral("fMailSend")};

// The login user's account as the test sets it; the data-set choice and the caption
// as the test scripts them (by default the choice keeps the set).
class MenuStoreContext : public cStoreContext {
public:
    // Read anew on every call, so a test can change it at any time. The default of 1 passes the
    // access check below, while 3, for example, does not.
    int level = 1;
    // An empty function means no script: the choice then reports the set as kept, and the caption
    // comes back unchanged.
    std::function<void(int mode, bool& kept)> choose;
    std::function<QString(const QString&)> caption;

    int VPNReadAdminLevel() const override { return level; }
    bool CheckFormAccessAuthority() const override { return level == 1 || level == 2 || level == 5; }
    QString VPNReadUserNameGet() const override { return QStringLiteral("山田太郎"); }
    QString VPNAdminNameGet() const override { return QStringLiteral("管理者"); }
    // kept is the only answer the caller gets, so a scripted choose has to set it itself.
    void SelectCustDataNumber(int mode, bool& kept) override {
        if (choose)
            choose(mode, kept);
        else
            kept = true;
    }
    QString AddCaptionInfo(const QString& c) const override { return caption ? caption(c) : c; }
};

// Owns the menu through a plain pointer: loadMenu creates it and TearDown deletes it, unless the
// test has done so and set the pointer to null.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ini files that the tests write and read lie in this subfolder, so it must exist
        // before the first writeIni.
        QDir().mkpath(app.path(QStringLiteral("system")));
        setStoreContext(&store);
        ConfigSetting.OutlookMode = 0;
        ConfigSetting.WinX = 0;
        ConfigSetting.WinY = 0;
        mLogData::LoggingOn = true;
        // Each record is kept as its action and the first of its function entries, joined by "|".
        mLogData::setSink([this](const mLogData::Record& r) { logRecords << r.action + u'|' + r.func[0]; });
        // Restores the defaults first, so a link replaced by an earlier test cannot remain beneath
        // the ones set here.
        resetMainMenuLinks();
        MainMenuLinks& l = mainMenuLinks();
        l.WriteWindowStates = [this](const QString& path) { winDatWrites << path; };
        // Counts the exit question and answers it at once with exitAnswer, so no window waits for
        // a user.
        l.ShowExitBox = [this](QWidget*, const QString&) {
            ++exitBoxes;
            return exitAnswer;
        };
        // Records every box and replies with the current value of answer, so a test can change the
        // reply between two steps.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return answer;
        });
    }
    void TearDown() override {
        // Unloading comes first, while the store, the links and the box handler are still in place
        // for whatever the menu does on its way out.
        if (menu) {
            menu->Unload();
            delete menu;
        }
        for (const QString& f : kAllFeatures)
            WindowRegistry::unregisterFactory(f);
        // These functions capture the fixture, which is destroyed after this method, so a later
        // box or log record would otherwise write into freed memory.
        MsgBox::setHandler({});
        mLogData::setSink({});
        resetMainMenuLinks();
        setStoreContext(nullptr);
        QApplication::processEvents();
    }

    // Clicks the menu's picture button of that control name.
    void click(const char* name) {
        auto* b = menu->findChild<QToolButton*>(QString::fromLatin1(name));
        // A missing button is recorded as a failure and the method returns, so the test goes on
        // without using a null pointer.
        if (b == nullptr) {
            ADD_FAILURE() << "no button " << name;
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Chooses the menu-bar entry of that tool ID.
    void choose(const char* id) {
        auto* a = menu->findChild<QAction*>(QString::fromLatin1(id));
        if (a == nullptr) {
            ADD_FAILURE() << "no menu entry " << id;
            return;
        }
        // Like a user's choice, trigger does nothing on a disabled entry.
        a->trigger();
    }

    // Overwrites the pointer without deleting the old menu, so a test that loads twice must unload
    // and delete the first one itself.
    fMainMnu* loadMenu() {
        menu = new fMainMnu();
        menu->Load();
        return menu;
    }

    // The relative path is simply appended, so AppFolder() has to end with a separator.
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

    // Keeps the event loop running in steps of 20 ms until the condition holds or the time is up.
    // The condition is evaluated again for the result, so it must bear repeated calls.
    static bool waitFor(const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QTest::qWait(20);
        return done();
    }

    // Declared first among the members, so the folder is created before the others and removed
    // after them.
    TempAppFolder app;
    FakeLauncher launcher;
    MenuStoreContext store;
    fMainMnu* menu = nullptr;
    int answer = MsgBox::vbOK;
    bool exitAnswer = true;
    int exitBoxes = 0;
    QList<MsgBox::Request> boxes;
    QStringList logRecords;
    QStringList winDatWrites;
};
