/*
 * Opens an fDBDel over a temporary application folder and puts back the process-wide state it had
 * to change. SetUp replaces the settings, user name, store context, clock and message box handler
 * before the main database is opened and filled; TearDown undoes this once the windows are gone. A
 * test calls open() first, because the control finders search below w, which is null until then.
 * What the window tells the user ends up in boxes.
 */
#pragma once
// The data maintenance window opened on an empty data folder with a fixed day, two
// specials in the master, the message boxes recorded (answered OK), and the controls
// found by name.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/fDBDel.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"

using namespace Qt::StringLiterals;

class MaintWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = ConfigSetting;
        AppEnv::setUserName(u"ta-ro"_s);
        setStoreContext(&store);
        WindowStateTable[fDBDel::kWindowEntry] = WindowPlacement{};
        CustListQuery = {};
        AgentListQuery = {};
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return MsgBox::vbOK;
        });
        // Both rows carry 特選No 1 and differ in 切替フラグ, 0 against 2, so a query that ignores the
        // flag would mix them up.
        db.execute(u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, 1, '新築', 1)"_s);
        db.execute(u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (2, 1, '屋根付', 1)"_s);
    }
    void TearDown() override {
        TestWindows::deleteOwnerless();
        mShellKt::CloseObjects(db);
        // The handler captures this, and the store context points at a member, so both are taken
        // out before the fixture is destroyed.
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        setStoreContext(nullptr);
        ConfigSetting = saved;
        AppEnv::setUserName(QString());
    }
    fDBDel* open(int kind = 0) {
        w = fDBDel::Open(nullptr, kind);
        w->SelectTab(1);
        return w;
    }
    template <class T>
    T* ctl(const QString& name) const {
        // EXPECT, since ASSERT needs a function returning void; a missing control is reported by
        // name and null is returned.
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QCheckBox* item(int i) const { return ctl<QCheckBox>(u"chkSetup("_s + QString::number(i) + u')'); }
    QRadioButton* option(const char* name, int i) const {
        return ctl<QRadioButton>(QString::fromLatin1(name) + u'(' + QString::number(i) + u')');
    }
    void chooseKind(int k) { ctl<VbComboBox>(u"cboSyubetu"_s)->setListIndex(k); }

    TempAppFolder folder;
    cStoreContext store;
    ConfigSettingType saved;
    ldb::Database db;
    QList<MsgBox::Request> boxes;
    fDBDel* w = nullptr;
};

