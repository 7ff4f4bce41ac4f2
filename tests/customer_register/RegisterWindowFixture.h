#pragma once
// The customer register opened from the main menu of an installation with data sets
// "" and 3: scripted message boxes (answers taken in order, else OK), the operation
// log collected as "action|texts...", the clock fixed at 2026/06/14 10:00.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QToolButton>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/KtFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/mLogData.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleRules.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"

class RegisterWindowFixture : public ::testing::Test {
protected:
    class AdminContext : public cStoreContext {
    public:
        int VPNReadAdminLevel() const override { return 1; }
        QString AddCaptionInfo(const QString& c) const override { return c + suffix; }
        QString suffix;  // what the store context adds to a caption
    };
    // Schedule rules do nothing here.
    class NoRules : public IScheduleRules {
    public:
        bool ScheduleRuleApply(std::int16_t, const QString&, const QString&, bool, const QString&,
                               const QString&) override {
            return false;
        }
    };

    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        ConfigSetting.WalkMode = 0;
        ConfigSetting.CCodeMode = 0;
        fCustMast::setMailHistory(nullptr);
        CustListQuery = {};
        CustListPos = {};
        gblnCustListReload = false;
        IScheduleRules::setInstance(&rules);
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) {
            QStringList parts{r.action};
            for (const QString& f : r.func)
                parts << f;
            while (parts.size() > 1 && parts.last().isEmpty())
                parts.removeLast();
            log << parts.join(u'|');
        });
        mShellKt::PrepareDatabases({QString(), QStringLiteral("3")});
        mShellKt::OpenMainDatabase(db);
        // the window placements of the new folder, as the start-up reads them (none stored)
        KtFile::ReadWindowStates(SettingsPaths::userFile(QStringLiteral("WinDat.ini")));
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            requests << r;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        for (const QPointer<fCustMast>& c : TestWindows::topLevel<fCustMast>())
            if (c) {
                c->pCallFormhWnd = 1;
                delete c.data();
            }
        QApplication::processEvents();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        IScheduleRules::setInstance(nullptr);
        Clock::setFixed({});
        ConfigSetting.WalkMode = 0;
        IniFile::clearCache();
        StoreTables::setSelectNumber(QString());
        setStoreContext(nullptr);
    }
    // A customer of the selected data set.
    void addCustomer(int no, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral(" (顧客番号,顧客種別,氏名,登録日,編集日) VALUES (?,0,?,'16/06/01','2016/06/01 09:00:00')"),
                   {no, name});
    }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    fCustMast* openFromMenu() {
        FeatureWindows::registerAll();
        menu.show();
        menu.ButtonClick(QStringLiteral("pbCustMast"));
        return fCustMast::sharedInstance(false);
    }
    // The register in edit mode on the customer, found as a user types its number.
    fCustMast* openOn(const QString& no) {
        fCustMast* w = openFromMenu();
        w->ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->click();
        auto* box = w->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        QTest::keyClicks(box, no);
        QTest::keyClick(box, Qt::Key_Return);
        return w;
    }

    TempAppFolder folder;
    AdminContext store;
    NoRules rules;
    fMainMnu menu;
    ldb::Database db;
    QStringList boxes, log;
    QList<MsgBox::Request> requests;
    QList<int> answers;
};
