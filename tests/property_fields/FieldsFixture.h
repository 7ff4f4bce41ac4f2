#pragma once
// The property register over a fresh installation, as the field tests work it: a fixed
// clock, an administrator, default window placement and list order, the main database
// open and every message box recorded. The settings are restored after each test and
// every register window still open is closed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTreeWidget>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"
#include "property/register/fEstMastEx.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"

class FieldsStore : public cStoreContext {
public:
    int level = 1;
    int VPNReadAdminLevel() const override { return level; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

class FieldsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        TwipsPerPixel = 15;
        WindowStateTable = {};
        MastSort = {};
        saved = ConfigSetting;
        beforeDatabases();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) { return onBox(r); });
    }
    void TearDown() override {
        QList<QPointer<fEstMastEx>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<fEstMastEx*>(w))
                windows << e;
        for (const QPointer<fEstMastEx>& w : windows)
            delete w.data();
        afterWindows();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
        ConfigSetting = saved;
        IniFile::clearCache();
        setStoreContext(nullptr);
    }

    // Settings a test's windows start from, before the databases are prepared.
    virtual void beforeDatabases() {}
    // Clean-up once the register windows are closed, while the database is still open.
    virtual void afterWindows() {}
    // Each message box: recorded as "prompt|title" and answered OK.
    virtual int onBox(const MsgBox::Request& r) {
        boxes << r.prompt + u'|' + r.title;
        return MsgBox::vbOK;
    }

    VbTextBox* box(const QString& name) const { return w->ctl<VbTextBox>(name); }
    VbComboBox* combo(const QString& name) const { return w->ctl<VbComboBox>(name); }
    QTreeWidget* list(const QString& name) const { return w->ctl<QTreeWidget>(name); }
    static QStringList rows(QTreeWidget* l, int column = 0) {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(column);
        return out;
    }
    // Focus away to a field that feeds nothing.
    void leave() { w->ctl<QWidget>(u"txtRoomNo"_qs)->setFocus(); }

    TempAppFolder folder;
    FieldsStore store;
    ldb::Database db;
    ConfigSettingType saved;
    QStringList boxes;
    fEstMastEx* w = nullptr;
};

// The register as the main menu opens it, on a kind.
class MenuFieldsWindowTest : public FieldsWindowTest {
protected:
    fEstMastEx* fromMenu(int kind) {
        FeatureWindows::registerAll();
        menu.show();
        menu.setSyubetu(kind);
        menu.ButtonClick(u"pbEstMast"_qs);
        w = fEstMastEx::sharedInstance(false);
        QApplication::setActiveWindow(w);
        return w;
    }

    fMainMnu menu;
};
