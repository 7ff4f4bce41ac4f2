/*
 * Gives the register tests a data folder, an open database, a fixed time and message boxes that
 * answer themselves. SetUp puts the global settings into a known state before the database is
 * opened, and TearDown deletes the windows before the database and the store context go away. A
 * test stores its agents first, opens the register and then loads one of them. What the message
 * boxes asked is kept for the test to compare.
 */
#pragma once
// One agent in the register offscreen: a data folder with agents and properties, a
// fixed clock, scripted message boxes (answers queued, OK otherwise) and helpers that
// open the register and load an agent as the list's double click does.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTabBar>
#include <ostream>

#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

// Texts as texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class AgentRecordStore : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    // The caption comes back unchanged, so titles can be compared without a suffix.
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

class AgentRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        // Fixes the conversion, so 1000 pixels are 15000 twips on any screen.
        TwipsPerPixel = 15;
        ConfigSetting.OutlookMode = 0;
        ConfigSetting.BCodeMode = 0;
        WindowStateTable[10] = WindowPlacement{};
        GyosyaListQuery.clear();
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 20, 30)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Prompts and button sets are added together, so the same index in boxes and buttons means
        // the same box. Answers are used up from the front, and vbOK follows when none is left.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            buttons << r.buttons;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        // The list holds guarded pointers, as deleting one window may take another with it.
        for (const QPointer<fAgentMastEx>& w : TestWindows::topLevel<fAgentMastEx>())
            if (w)
                delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        IniFile::clearCache();
        Clock::setFixed(QDateTime());
        setStoreContext(nullptr);
    }

    // kinds is a sum of 1 for 元付, 2 for 客付 and 4 for 大家, so 5 is an agent that is both 元付 and 大家.
    void addAgent(int no, int kinds, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者種別,業者名) VALUES (?,?,?)"), {no, kinds, name});
    }
    // table "T_取扱物件" or "T_不要物件".
    void addProperty(const QString& table, int no, int moto, int kyaku, int owner, const QString& memo = {}) {
        // A table name cannot be a bound parameter, so it is joined into the statement; the values
        // are bound. 物件分類 is 0 for T_取扱物件 and 1 for another table.
        db.execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral(" (物件番号,種別,物件分類,物件名,元付業者No,客付業者No,オーナーNo,メモ) VALUES (?,0,?,?,?,?,?,?)"),
                   {no, table == u"T_取扱物件" ? 0 : 1, QStringLiteral("物件%1").arg(no), moto, kyaku, owner, memo});
    }
    // Each row comes back as one string with its columns joined by a bar, such as "200|1|200".
    QStringList rows(const QString& sql, const QVariantList& params = {}) { return queryRows(db, sql, params); }

    // The register as the main menu opens it (owner tab without the password).
    fAgentMastEx* openRegister() {
        // EXPECT does not stop the test, so a caller should check the result before using it.
        fAgentMastEx* w = fAgentMastEx::open(fAgentMastExRequest{.Mode = 0, .NotOwnerPass = true});
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Loads an agent as the agent list's double click does (modify mode).
    static void loadAgent(fAgentMastEx* w, int no) {
        FlexGrid* list = w->gyosyaGrid();
        // ClearGrids(2) builds the columns, without which ColIndex has no 業者No to find. One row is
        // then added below the header, and only its number is filled in before the double click.
        w->ClearGrids(2);
        list->setRows(2);
        list->setTextMatrix(1, list->ColIndex(QStringLiteral("業者No")), QString::number(no));
        w->VSFlexGrid1_DblClick(1, 2);
    }
    static void selectTab(fAgentMastEx* w, int tab) { w->SelectTab(tab); }
    static VbTextBox* text(fAgentMastEx* w, const QString& name) { return w->ctl<VbTextBox>(name); }
    static VbCheckBox* kindBox(fAgentMastEx* w, int i) { return w->ctl<VbCheckBox>(QStringLiteral("chkSyubetu"), i); }
    // Gives one digit for each kind box, so "101" means the first and third are ticked.
    static QString ticked(fAgentMastEx* w) {
        QString s;
        for (int i = 0; i < 3; ++i)
            s += kindBox(w, i)->value() == 1 ? u'1' : u'0';
        return s;
    }

    // Declared first and so destroyed last, after the database object that uses files in it.
    TempAppFolder folder;
    AgentRecordStore store;
    ldb::Database db;
    QStringList boxes;
    QList<int> buttons;
    QList<int> answers;
};
