// The customer search window's callers, set-up, stored settings and hand-over.

#include "support/ColumnCountFocus.h"
#include "support/ViewPress.h"
#include "CustSrchFixture.h"

#include <QDirIterator>
#include <optional>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

#include "core/config/SettingsFile.h"
#include "support/RefusedSettings.h"
#include "support/RowBorderDrag.h"
#include "platform/text/TextCodec.h"
#include "platform/ini/SettingsReader.h"
#include "ui/grid/mVSFlex.h"
#include "platform/controls/VbControl.h"
#include "platform/ini/cPrivateProfile.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/WindowManagerRun.h"
#include "ui/WindowFrame.h"
#include <QWindow>
#include "core/shellkt/mShellKt_forms.h"
#include "shell/mainmenu/MainMenuLinks.h"
#include "shell/mainmenu/fMainMnu.h"

namespace {

// Adds two helpers to CustSrchFixture for the tests below. kinds turns the five customer kind
// boxes into a list that compares directly with a table row, and shownWithTwoCustomers gives the
// header and layout tests a shown window with a known row order.
class CustSrchWindow : public CustSrchFixture {
protected:
    // Reads chkType by index 0 to 4, so position in the list is the box index and not the customer
    // kind stored in the database. {0, 1, 0, 0, 0} means that box 1 alone is ticked.
    QList<int> kinds(fCustSrch* w) {
        QList<int> out;
        for (int i = 0; i < 5; ++i)
            out << w->ctl<VbCheckBox>(u"chkType"_qs, i)->value();
        return out;
    }
    // The window shown with 佐藤 and 鈴木 listed.
    fCustSrch* shownWithTwoCustomers() {
        addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
        addCustomer(2, 0, u"鈴木"_qs, u"スズキ"_qs);
        fCustSrch* w = open(nullptr);
        // A gtest ASSERT can't stand in a function that returns a value, so a null window is
        // passed on from here. Each test that uses the helper has to assert on the result before
        // it touches it.
        if (w != nullptr) {
            w->show();
            // Lets the pending show, layout and resize events run, because the tests that use this
            // helper compute header positions in pixels right afterwards.
            QApplication::processEvents();
        }
        return w;
    }
};

// Under a window manager the search closed and opened again stands where and as large as
// it stood, however often: the frame counted once; also when the manager, busy, frames it
// only after the search has placed itself.
TEST_F(CustSrchWindow, UnderAWindowManagerTheSearchOpenedAgainStandsWhereItStood) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    QRect first;
    // Six openings take turns: 0, 2 and 4 run with the manager free, 1, 3 and 5 with it held.
    // Opening 0 sets the place all later ones must meet, so a drift that adds up with each opening
    // would show as a growing difference.
    for (int opening = 0; opening < 6; ++opening) {
        SCOPED_TRACE(opening);
        std::optional<WindowManagerRun::HeldManager> held;
        if (opening % 2 == 1)
            held.emplace();
        fCustSrch* w = open(nullptr);
        // The manager is released after open has returned, so in the odd passes it can frame the
        // window only once the search has already placed itself. The waits for exposure and frame
        // below need the manager running again, so the release has to come before them.
        held.reset();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 30000));
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(w));
        // Joins the outer corner and the size with the frame, not the client area. A frame that
        // was added to the stored place or size a second time would therefore move or enlarge this
        // rectangle.
        const QRect now(WindowFrame::outerCorner(w), w->windowHandle()->frameGeometry().size());
        if (opening == 0)
            first = now;
        EXPECT_EQ(now, first);
        w->close();
        // Qt delivers deletions requested with deleteLater through this event. Sending it by hand
        // finishes them here, without a return to an event loop, so that the next opening doesn't
        // meet the window just closed. The other tests use the same call after a close or an
        // unload.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Opens the search once for each caller and checks what the caller's name alone decides: the panel
// mode, the side tabs, the ChkGet button, the ticked kinds and the condition file. Each pass
// unloads its window before the caller stub goes out of scope.
TEST_F(CustSrchWindow, EachCallerGetsItsPanelKindsAndConditionFile) {
    struct Case {
        const char16_t* caller;
        int srchMode;
        QList<int> presetKinds;  // CustSyuType passed
        int panel;
        bool sideShown;
        int page;  // selected side page (-1 not looked at)
        bool chkGet;
        QList<int> boxes;
        // The end of the file name; the Windows user name is put in front of it. For a user "abc"
        // the customer list's conditions are in abcCustSrchItems.ini and the mail window's in
        // abc_Mail_CustSrchItems.ini, so the two don't overwrite each other.
        const char16_t* file;
    };
    // The rows without preset kinds all expect box 1 alone, the default. The rows with presets
    // expect exactly the list they passed. The last row stands for a caller the search doesn't
    // know: panel mode 0 and, as checked below, an empty caller name.
    const Case cases[] = {
        {u"fCustList", 0, {}, 1, true, 1, false, {0, 1, 0, 0, 0}, u"CustSrchItems.ini"},
        {u"fMainMnu", 0, {}, 1, true, 1, false, {0, 1, 0, 0, 0}, u"CustSrchItems.ini"},
        {u"fMailMast", 0, {}, 1, true, 1, false, {0, 1, 0, 0, 0}, u"_Mail_CustSrchItems.ini"},
        {u"fEstPrnt", 0, {}, 2, false, 0, false, {0, 1, 0, 0, 0}, u"CustSrchItems.ini"},
        {u"fCustMast", 0, {}, 2, true, 0, true, {0, 1, 0, 0, 0}, u"CustSrchItems.ini"},
        {u"fDBDel", 0, {0, 0, 1, 1, 0}, 3, false, -1, false, {0, 0, 1, 1, 0}, u"CustSrchItems.ini"},
        {u"fStpScheduler", 5, {0, 1, 0, 0, 1}, 5, false, -1, false, {0, 1, 0, 0, 1}, u"CustSrchItems.ini"},
        {u"fStpCustSet", 6, {1, 1, 1, 1, 1}, 6, false, -1, true, {1, 1, 1, 1, 1}, u"CustSrchItems.ini"},
        {u"fSomethingElse", 0, {}, 0, true, -1, true, {0, 1, 0, 0, 0}, u"CustSrchItems.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.caller).toStdString());
        CallerStub caller(QString::fromUtf16(c.caller));
        // The main menu is no caller object: its row passes null, and the window is still expected
        // to report fMainMnu as the caller's name.
        fCustSrch* w = open(QString::fromUtf16(c.caller) == u"fMainMnu" ? nullptr : &caller,
                            {.SrchMode = c.srchMode, .CustSyuType = c.presetKinds});
        ASSERT_NE(w, nullptr);
        const bool known = QString::fromUtf16(c.caller) != u"fSomethingElse";
        EXPECT_EQ(w->CallerName(), known ? QString::fromUtf16(c.caller) : QString());
        EXPECT_EQ(w->PanelMode(), c.panel);
        auto* side = w->ctl<QTabWidget>(u"ssat"_qs);
        // The window isn't shown in this test, so isVisible would be false for every control.
        // isVisibleTo(w) tells whether the control would be seen if w were shown, which also takes
        // hidden parents between the two into account.
        EXPECT_EQ(side->isVisibleTo(w), c.sideShown);
        if (c.page >= 0) {
            EXPECT_EQ(side->currentIndex(), c.page);
        }
        EXPECT_EQ(w->ctl(u"ChkGet"_qs)->isVisibleTo(w), c.chkGet);
        EXPECT_EQ(kinds(w), c.boxes);
        EXPECT_EQ(w->ConditionFile(), SettingsPaths::systemFile(WindowsUserName() + QString::fromUtf16(c.file)));
        // Making a list, opening and saving conditions are hidden for the mail window and for no
        // other row of the table. isHidden looks at the button's own state, so a button on a side
        // page that isn't in front doesn't count as hidden.
        const bool mail = QString::fromUtf16(c.caller) == u"fMailMast";
        for (const char16_t* b : {u"pbListMake", u"pbOpen", u"pbSave"})
            EXPECT_EQ(w->ctl(QString::fromUtf16(b))->isHidden(), mail) << QString::fromUtf16(b).toStdString();
        // The first search ran at opening.
        EXPECT_TRUE(w->Searched());
        EXPECT_FALSE(w->UsingSQL.isEmpty());
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(caller.returns, 0) << "an unload by code hands nothing over";
    }
}

// The mail window keeps a search of its own beside the shared one, loaded before it or
// after: the windows that unload the shared search find that one and no other.
TEST_F(CustSrchWindow, TheSharedSearchIsFoundBesideTheMailWindowsOwn) {
    for (bool mailFirst : {true, false}) {
        SCOPED_TRACE(mailFirst ? "the mail window's first" : "the shared one first");
        CallerStub mail(u"fMailMast"_qs), schedule(u"fSchedular"_qs);
        fCustSrch* own = nullptr;
        fCustSrch* shared = nullptr;
        for (int i = 0; i < 2; ++i) {
            // Picks the order of loading: with mailFirst true, i = 0 opens the mail window's
            // search and i = 1 the shared one; with mailFirst false, i = 0 gives false == true's
            // opposite and opens the shared one first. Each pass opens exactly one of each.
            if ((i == 0) == mailFirst)
                own = open(&mail);
            else
                shared = open(&schedule);
        }
        ASSERT_NE(own, nullptr);
        ASSERT_NE(shared, nullptr);
        ASSERT_NE(own, shared);
        EXPECT_EQ(ICustSrchDialog::loadedShared(), shared);
        // After the shared search is gone the lookup has to give null although the mail window's
        // search is still loaded. A lookup that took any loaded search would return that one here.
        closeBox(shared);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ICustSrchDialog::loadedShared(), nullptr);
        EXPECT_TRUE(own->IsLoaded());
        own->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The schedule window's search takes its kinds from the WHERE clause of CustListQuery.Sql and not
// from the request. In contract mode the clause is ignored and all five boxes are ticked. Both
// ways end in panel mode 4.
TEST_F(CustSrchWindow, TheScheduleWindowPresetsKindsFromTheSharedQueryUnlessContracted) {
    struct Case {
        const char* sql;
        bool seiyaku;
        QList<int> boxes;
    };
    // Box index and kind number differ: 顧客種別 0 ticks box 1 and 3 ticks box 2, giving {0, 1, 1, 0,
    // 0}. All four kinds together tick box 0 as well. A clause without a kind ticks nothing, not
    // even the default box. The last row names kind 2, yet contract mode ticks everything.
    const Case cases[] = {
        {"SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=3)", false, {0, 1, 1, 0, 0}},
        {"SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)", false, {1, 1, 1, 1, 1}},
        {"SELECT * FROM 顧客マスタ WHERE 氏名 Like '*x*'", false, {0, 0, 0, 0, 0}},
        {"SELECT * FROM 顧客マスタ WHERE 顧客種別=2", true, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Has to be set before open, since the boxes are filled from the shared query while the
        // window is opened.
        CustListQuery.Sql = QString::fromUtf8(c.sql);
        CallerStub caller(u"fSchedular"_qs);
        fCustSrch* w = open(&caller, {.ContractMode = c.seiyaku});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(kinds(w), c.boxes);
        EXPECT_EQ(w->PanelMode(), 4);
        // Without rule texts the rule page is chosen and the side panel then hidden.
        EXPECT_EQ(w->ctl<QTabWidget>(u"ssat"_qs)->currentIndex(), 2);
        EXPECT_FALSE(w->ctl(u"ssat"_qs)->isVisibleTo(w));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A rule's conditions are kept in a file built from two numbers, the selected store number and the
// rule number. The test covers the path itself, the restoring of a stored rule, and rule numbers
// that aren't plain digits, for which no file is named or written.
TEST_F(CustSrchWindow, TheRuleTargetFileIsNamedOnlyByAPlainRuleNumber) {
    StoreTables::setSelectNumber(u"2"_qs);
    CallerStub caller(u"fSchedular"_qs);
    fCustSrch* w = open(&caller, {.ConditionMode = true, .RuleTitle = u"誕生日"_qs, .RuleMemo = u"メモ"_qs, .RuleNo = u"12"_qs});
    ASSERT_NE(w, nullptr);
    // The select number 2 gives the folder schedul2 and RuleNo 12 gives c12.ini in it.
    EXPECT_EQ(w->ConditionFile(), SettingsPaths::systemFile(u"schedul2\\c12.ini"_qs));
    EXPECT_TRUE(QFile::exists(sysFile(u"schedul2\\c12.ini"_qs))) << "written back after the first search";
    EXPECT_TRUE(w->ctl(u"ssat"_qs)->isVisibleTo(w));
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtRuleTitle"_qs)->text(), u"誕生日"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtRuleMemo"_qs)->text(), u"メモ"_qs);
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A restored rule file presets the conditions.
    writeItem(u"schedul2\\c13.ini"_qs, u"TxMemo"_qs, u"ペット"_qs);
    w = open(&caller, {.ConditionMode = true, .RuleNo = u"13"_qs});
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxMemo"_qs)->text(), u"ペット"_qs);
    EXPECT_TRUE(w->UsingSQL.contains(u"メモ like '*ペット*'"_qs)) << w->UsingSQL.toStdString();
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Each of these is no plain number: two contain path parts, one a sign, and one is empty. The
    // window still opens and searches, but with an empty ConditionFile. A search with a typed memo
    // follows, because a search is what writes the conditions back.
    for (const char16_t* rule : {u"12/../x", u"../c12", u"-3", u""}) {
        w = open(&caller, {.ConditionMode = true, .RuleNo = QString::fromUtf16(rule)});
        EXPECT_TRUE(w->ConditionFile().isEmpty()) << QString::fromUtf16(rule).toStdString();
        text(w, u"TxMemo"_qs, u"x"_qs);
        click(w, u"pbKensaku"_qs);
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList written;
    // Walks the whole test folder and not just schedul2, so that a file put elsewhere by a path
    // part in the rule number is found too. The name patterns cover what the rejected numbers
    // could have led to, such as x.ini or a name with c-3.
    for (QDirIterator it(folder.path(QString()), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.contains(u"schedul"_qs) || path.endsWith(u"x.ini"_qs) || path.endsWith(u"/x"_qs) ||
            path.contains(u"c-3"_qs))
            written << QFileInfo(path).fileName();
    }
    // QDirIterator promises no order, so the names are sorted before the comparison. A second
    // c12.ini in another matching folder would show as a double entry.
    written.sort();
    EXPECT_EQ(written, (QStringList{u"c12.ini"_qs, u"c13.ini"_qs}));
    EXPECT_EQ(QDir(folder.path(u"system/schedul2"_qs)).entryList(QDir::Files), (QStringList{u"c12.ini"_qs, u"c13.ini"_qs}));
}

// A caller the search doesn't know still gets the user's own condition file. Without that file the
// designed defaults apply and 保存 is disabled; with it the stored conditions are restored, and 保存
// is enabled straight after opening.
TEST_F(CustSrchWindow, AnUnknownCallerRestoresTheUsersFileAndTheFirstOpeningUsesDefaults) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs, u",メモ"_qs, {u"犬を飼う"_qs});
    addCustomer(2, 0, u"阿部"_qs, u"アベ"_qs);
    CallerStub caller(u"fNobody"_qs);
    fCustSrch* w = open(&caller);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->listIndex(), 0);
    EXPECT_EQ(w->ctl<VbComboBox>(u"CombKibo"_qs)->listIndex(), 0);
    // The default tick on box 1 turns into 顧客種別=0 and nothing else is added. Both customers have
    // kind 0, which gives the 2人 below.
    EXPECT_EQ(w->UsingSQL, u"SELECT * FROM 顧客マスタ WHERE 顧客種別=0"_qs);
    EXPECT_FALSE(w->ctl(u"pbSave"_qs)->isEnabled()) << "designed defaults";
    EXPECT_EQ(w->ctl<QLabel>(u"pnlSearchCount"_qs)->text(), u"2人"_qs);
    // Closing through the window's own button hands the query to a known caller, as a later test
    // shows. For this unknown one nothing is handed over, so returns stays 0.
    w->pbClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(caller.returns, 0);

    // Of the two customers, only 佐藤 has a memo, 犬を飼う, and it contains 犬. The count drops from 2人
    // to 1人 if the restored memo really reached the first search.
    writeItem(WindowsUserName() + u"CustSrchItems.ini"_qs, u"TxMemo"_qs, u"犬"_qs);
    w = open(&caller);
    EXPECT_EQ(w->ctl<QLabel>(u"pnlSearchCount"_qs)->text(), u"1人"_qs);
    EXPECT_TRUE(w->ctl(u"pbSave"_qs)->isEnabled());
}

// At the close the typed mail limit is told when its file refuses it; the pane height
// (SysDat) is layout and stays silent.
TEST_F(CustSrchWindow, ARefusedMailLimitIsToldAtTheCloseAndALayoutIsNot) {
    const struct {
        const char* refused;
        int told;
    } cases[] = {{"", 0}, {"SysCfg.ini", 1}, {"SysDat.ini", 0}};
    // The first row refuses no file and shows that a normal close tells nothing. The other two
    // rows refuse one file each, so a message can be traced to that file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        CallerStub caller(u"fCustMast"_qs);
        fCustSrch* w = open(&caller);
        auto* limit = w->ctl<VbTextBox>(u"txtMailSendMax"_qs);
        // Selecting everything first makes the typed 50 replace the old limit; otherwise the
        // digits would be added to it.
        limit->selectAll();
        QTest::keyClicks(limit, u"50"_qs);
        boxes.clear();
        // The refusal starts after the window has opened and lasts to the end of the pass, so it
        // meets the writes at the close and not the reading at the start. An empty file name
        // leaves the optional empty.
        std::optional<RefusedSettingsFile> refused;
        if (*c.refused)
            refused.emplace(folder.path(u"system/"_qs + QString::fromLatin1(c.refused)));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Counts just the messages that contain the search window's title, so the result depends
        // on no other box that was recorded.
        EXPECT_EQ(boxes.filter(u"|顧客情報検索"_qs).size(), c.told) << boxes.join(u'/').toStdString();
    }
}

// Covers both directions for the mail limit and the chosen list entry: what a stored value becomes
// when the window opens, and what is in the file after it is unloaded. The unload here is by code,
// which hands nothing to the caller but still stores these settings.
TEST_F(CustSrchWindow, StoredSettingsAreReadAsNumbersAndWrittenBack) {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    // what is read from the key, and what the typed text writes back (halves to even)
    struct Case {
        const char* stored;
        int mailMax;
        const char* typed;
        const char* written;
    };
    // Read: 0, -3 and the text x become 100, 301 is cut to 300, and 250 stays. Written: 12.6 gives
    // 13, the half 12.5 goes to the even 12, and 400 is cut to 300. A typed 0 is stored as 100 but
    // 0.3 as 0, which the next opening reads as 100, as in the first row.
    for (const Case& c : {Case{"0", 100, "12.6", "13"}, Case{"-3", 100, "12.5", "12"}, Case{"x", 100, "0.3", "0"},
                          Case{"301", 300, "0", "100"}, Case{"250", 250, "400", "300"}}) {
        SCOPED_TRACE(c.stored);
        cfg.write(u"Option"_qs, u"MailMax"_qs, QString::fromLatin1(c.stored));
        cfg.write(u"INDEX"_qs, u"cobKanzi"_qs, u"1"_qs);
        // The values were just written through SettingsFile. The cache is dropped so that the
        // window reads them from the file and not what an earlier pass left in memory; the same is
        // done again before the written values are read back.
        IniFile::clearCache();
        CallerStub caller(u"fCustMast"_qs);
        fCustSrch* w = open(&caller);
        EXPECT_EQ(fCustSrch::MailMax(), c.mailMax);
        EXPECT_EQ(w->ctl<VbTextBox>(u"txtMailSendMax"_qs)->text(), QString::number(c.mailMax));
        EXPECT_EQ(w->ctl<VbComboBox>(u"cobKanzi"_qs)->listIndex(), 1);
        // The list was restored to entry 1. Moving it to 0 makes the value in the file differ from
        // the one written above, so reading 0 later proves that the window stored it.
        w->ctl<VbComboBox>(u"cobKanzi"_qs)->setListIndex(0);
        w->ctl<VbTextBox>(u"txtMailSendMax"_qs)->setText(QString::fromLatin1(c.typed));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        IniFile::clearCache();
        EXPECT_EQ(cfg.readText(u"Option"_qs, u"MailMax"_qs), QString::fromLatin1(c.written));
        EXPECT_EQ(cfg.readText(u"INDEX"_qs, u"cobKanzi"_qs), u"0"_qs);
    }
    // A stored result pane below the least height comes back at the least height.
    const SettingsFile dat(SettingsPaths::sysDatFile());
    // A stored height of 0 would leave no result pane to see. The window raises it to 1200, which
    // it keeps in the Tag of frKensaku.
    dat.write(u"Panel-32"_qs, u"Height"_qs, u"0"_qs);
    IniFile::clearCache();
    CallerStub caller(u"fCustMast"_qs);
    fCustSrch* w = open(&caller);
    EXPECT_EQ(w->ctl(u"frKensaku"_qs)->property("Tag").toString(), u"1200"_qs);
}

// The expected entries belong to a clock standing in 2024, and the action list to the rows
// inserted here. A change to the clock the tests run with changes the year lists.
TEST_F(CustSrchWindow, ConditionListsFollowTheClockAndTheMasters) {
    // The numbers 1 and 3 leave a gap on purpose: 来店 is at position 2 of the list but has the
    // number 3, so a mix-up of position and number can't pass.
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名) VALUES (1,'電話')"_qs);
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名) VALUES (3,'来店')"_qs);
    CallerStub caller(u"fCustMast"_qs);
    fCustSrch* w = open(&caller);
    auto* years = w->ctl<VbComboBox>(u"cobBirthY"_qs, 0);
    // One empty entry and the 99 years from 2024 down to 1926. A year is at index 1 + 2024 - year,
    // so 2019 is at 6 and 1989 at 36.
    ASSERT_EQ(years->count(), 100);
    EXPECT_EQ(years->itemText(0), QString());
    EXPECT_EQ(years->itemText(1), u"R06  | 2024"_qs);
    EXPECT_EQ(years->itemText(99), u"S01  | 1926"_qs);
    // In a year in which the era changed one name has to be chosen: 2019 is listed under the old
    // era as H31, while 1989 is listed under the new one as H01.
    EXPECT_EQ(years->itemText(1 + 2024 - 2019), u"H31  | 2019"_qs);
    EXPECT_EQ(years->itemText(1 + 2024 - 1989), u"H01  | 1989"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobBirthY"_qs, 1)->count(), 100);
    auto* ranks = w->ctl<VbComboBox>(u"CombSchRankMin"_qs);
    QStringList letters;
    for (int i = 0; i < ranks->count(); ++i)
        letters << ranks->itemText(i);
    EXPECT_EQ(letters, (QStringList{QString(), u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"F"_qs, u"G"_qs, u"H"_qs,
                                    u"I"_qs, u"J"_qs}));
    auto* actions = w->ctl<VbComboBox>(u"cmbAction"_qs);
    ASSERT_EQ(actions->count(), 3);
    EXPECT_EQ(actions->itemText(2), u"来店"_qs);
    EXPECT_EQ(actions->itemData(2), 3) << "the action's number, not its position";
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobAge"_qs, 0)->count(), 1 + 105);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobStepY"_qs, 1)->itemText(51), u"2050"_qs);
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With no actions in the master the list is empty altogether: the additional entry that made
    // the count 3 for two actions is left out as well.
    db.execute(u"DELETE FROM アクションマスタ"_qs);
    w = open(&caller);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbAction"_qs)->count(), 0);
}

// Runs the same search twice and ends it once with the 閉じる button and once with the window's close
// box. Both must hand over exactly once, with the same query and sort, and bring the hidden caller
// back.
TEST_F(CustSrchWindow, ClosingHandsTheQueryAndSortToTheCallerOnce) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 0, u"阿部"_qs, u"アベ"_qs);
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        CallerStub caller(u"fCustMast"_qs);
        caller.show();
        fCustSrch* w = open(&caller);
        // Hidden by the test after the search has opened, so that finding it visible at the end
        // proves the hand-over showed it again.
        caller.hide();
        // The memo is typed and taken out again, so it must leave no trace in the query. What
        // remains is box 1 from the defaults and box 2 ticked here, which give 顧客種別=0 OR 顧客種別=3.
        text(w, u"TxMemo"_qs, u"x"_qs);
        text(w, u"TxMemo"_qs, QString());
        tick(w, u"chkType"_qs, 2, 1);
        click(w, u"pbKensaku"_qs);
        // A copy, because the window is deleted before the query is compared with what the caller
        // received.
        const QString query = w->UsingSQL;
        // The loop variable closeBox hides the fixture's method of the same name, so the call
        // needs the class name in front.
        if (closeBox)
            CustSrchFixture::closeBox(w);
        else
            click(w, u"pbClose"_qs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(caller.returns, 1);
        EXPECT_TRUE(caller.loaded);
        EXPECT_EQ(caller.sharedSql, query);
        EXPECT_EQ(caller.sharedSql, u"SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=3)"_qs);
        EXPECT_EQ(caller.sharedSort, u"氏名フリガナ,顧客番号 ASC"_qs);
        EXPECT_TRUE(caller.isVisible());
        EXPECT_TRUE(TestWindows::topLevel<fCustSrch>().isEmpty());
    }
}

// A second caller of the open search sets its own members: the next search uses its
// added condition, not the first caller's.
TEST_F(CustSrchWindow, ASecondCallerOfTheOpenSearchSetsItsOwnMembers) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 0, u"阿部"_qs, u"アベ"_qs);
    // The second pair covers a caller without a condition of its own: the empty AddSQL has to
    // replace 顧客番号=1 and not leave it in force. In the first pair the query must end in AND
    // 顧客番号=2.
    const std::pair<QString, QString> cases[] = {{u"顧客番号=1"_qs, u"顧客番号=2"_qs}, {u"顧客番号=1"_qs, QString()}};
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(second.toStdString());
        CallerStub one(u"fCustMast"_qs), two(u"fCustMast"_qs);
        fCustSrchRequest r;
        r.AddSQL = first;
        fCustSrch* w = open(&one, r);
        r.AddSQL = second;
        // The second request must reach the window that is already open. If it opened another one,
        // the test would say nothing about members being replaced.
        ASSERT_EQ(open(&two, r), w);
        click(w, u"pbKensaku"_qs);
        EXPECT_EQ(w->UsingSQL.endsWith(u" AND "_qs + first), false);
        if (!second.isEmpty())
            EXPECT_TRUE(w->UsingSQL.endsWith(u" AND "_qs + second)) << w->UsingSQL.toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A close by program code (another window unloading the search) is no hand-over: the
// register gets nothing and the search's stored conditions stay.
TEST_F(CustSrchWindow, AClosedByProgramCodeHandsNothingOver) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    CallerStub caller(u"fCustMast"_qs);
    caller.show();
    fCustSrch* w = open(&caller);
    caller.hide();
    text(w, u"TxMemo"_qs, u"x"_qs);
    click(w, u"pbKensaku"_qs);
    // Taken after the search and before the close, so that the comparison below shows whether the
    // close itself wrote to the shared query. The search alone doesn't count as a hand-over.
    const QString before = CustListQuery.Sql;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(caller.returns, 0);
    EXPECT_FALSE(caller.isVisible());
    EXPECT_EQ(CustListQuery.Sql, before);
    EXPECT_TRUE(TestWindows::topLevel<fCustSrch>().isEmpty());
}

// The program's end closes a search opened from the main menu: its conditions are kept
// for the next start and the customer list it would hand to is not opened.
TEST_F(CustSrchWindow, TheProgramsEndKeepsTheStoredConditions) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs, u",メモ"_qs, {u"犬"_qs});
    resetMainMenuLinks();
    // Replaced by a function that does nothing, so that the real main menu used here writes no
    // window states through this link when it is unloaded.
    mainMenuLinks().WriteWindowStates = [](const QString&) {};
    FeatureWindows::registerAll();
    {
        // The menu lives in a block of its own, so it is destroyed before the factories it used
        // are taken out again below.
        fMainMnu real;
        real.show();
        real.ButtonClick(u"pbCustList"_qs);
        const QList<QPointer<fCustSrch>> shown = TestWindows::topLevel<fCustSrch>();
        ASSERT_EQ(shown.size(), 1);
        fCustSrch* w = shown.first();
        text(w, u"TxMemo"_qs, u"犬"_qs);
        click(w, u"pbKensaku"_qs);
        ASSERT_TRUE(QFile::exists(userItems()));
        EXPECT_TRUE(real.Unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(TestWindows::topLevel<fCustSrch>().isEmpty());
        // A normal close of a search from the main menu removes this file, as
        // TheMainMenuGetsTheQueryAndForgetsTheSearch shows. At the program's end it has to stay,
        // since the next start reads it.
        EXPECT_TRUE(QFile::exists(userItems()));
        QWidget* list = nullptr;
        // Holds in both permitted cases: the customer list isn't loaded at all, or it is loaded
        // but not visible.
        EXPECT_FALSE(mShellKt::FindLoadedForm(u"fCustList"_qs, list) && list != nullptr && list->isVisible());
    }
    // Factories and menu links outlive a single test. The ones registered above are taken out, the
    // search's own is registered again and the links are reset, so that later tests in the same
    // process start from the usual state.
    for (const QString& f : {u"fCustMast"_qs, u"fCustSrch"_qs, u"fCustList"_qs, u"fMailMast"_qs})
        WindowRegistry::unregisterFactory(f);
    fCustSrch::registerWindow();
    resetMainMenuLinks();
}

// A search kept with the have/have-not e-mail option opens again with that option's
// controls: the pair shown with the kept choice, the address box hidden.
TEST_F(CustSrchWindow, ARestoredMailPresenceSearchShowsItsOptions) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    // With without false the second click is left out, so that pass also shows that optChkMail(0)
    // is the choice when the pair is first shown.
    for (bool without : {true, false}) {
        SCOPED_TRACE(without);
        fCustSrch* w = open(nullptr);
        QTest::mouseClick(w->ctl<QRadioButton>(u"optMailSelect(1)"_qs), Qt::LeftButton);
        if (without)
            QTest::mouseClick(w->ctl<QRadioButton>(u"optChkMail(1)"_qs), Qt::LeftButton);
        click(w, u"pbKensaku"_qs);
        ASSERT_TRUE(QFile::exists(userItems()));
        // Unloading by code keeps the condition file, unlike the close button for a search from
        // the main menu. The second opening depends on that file to restore the option.
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = open(nullptr);
        EXPECT_TRUE(w->ctl<QRadioButton>(u"optMailSelect(1)"_qs)->isChecked());
        EXPECT_FALSE(w->ctl(u"frmMailchk"_qs)->isHidden());
        EXPECT_TRUE(w->ctl(u"txtEmail"_qs)->isHidden());
        EXPECT_EQ(w->ctl<QRadioButton>(u"optChkMail(1)"_qs)->isChecked(), without);
        EXPECT_EQ(w->ctl<QRadioButton>(u"optChkMail(0)"_qs)->isChecked(), !without);
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Mode 6 lists the customers with a selection column in which every row starts marked. On closing,
// the caller gets the numbers of the customers still marked, together with the kinds, and not just
// a query.
TEST_F(CustSrchWindow, StepMailModeSixHandsTheMarkedCustomers) {
    for (int i = 1; i <= 4; ++i)
        addCustomer(i, 0, u"客"_qs + QString::number(i), u"キャク"_qs + QString::number(i));
    CallerStub caller(u"fStpCustSet"_qs);
    fCustSrch* w = open(&caller, {.SrchMode = 6, .CustSyuType = {1, 1, 1, 1, 1}});
    ASSERT_TRUE(w->HasSelectColumn());
    EXPECT_EQ(column(w->resultGrid(), u"選択"_qs), (QStringList{u"■"_qs, u"■"_qs, u"■"_qs, u"■"_qs}));
    // Rows count from 1, as row 0 holds the captions. The names and readings end in the customer
    // number, so row 1 is customer 1 and row 3 customer 3, which leaves 2 and 4 marked.
    w->SetMark(1, false);
    w->SetMark(3, false);
    click(w, u"pbClose"_qs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(caller.marked, (QList<qint32>{2, 4}));
    EXPECT_EQ(caller.kinds, (QList<int>{1, 1, 1, 1, 1}));
}

TEST_F(CustSrchWindow, ListMakingHandsTheWindowToTheCustomerListAndTheCallerGetsNothing) {
    QList<QWidget*> callers;
    QString shared;
    // Stands in for the customer list: it records who asked and what the shared query was at that
    // moment, and opens no window. Reading the query inside the factory shows that it is already
    // set when the list is requested and not just afterwards.
    WindowRegistry::registerFactory<fCustListRequest>([&](const FeatureRequest&, const fCustListRequest& r) -> QWidget* {
        callers << r.Caller;
        shared = CustListQuery.Sql;
        return nullptr;
    });
    CallerStub caller(u"fCustMast"_qs);
    fCustSrch* w = open(&caller);
    w->ctl<QTabWidget>(u"ssat"_qs)->setCurrentIndex(1);
    const QString query = w->UsingSQL;
    click(w, u"pbListMake"_qs);
    // The list gets the search window itself as its caller, not the window that opened the search.
    // That one is left out entirely, so its returns stays 0 even though the search closes.
    EXPECT_EQ(callers, QList<QWidget*>{w});
    EXPECT_EQ(shared, query);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(caller.returns, 0);
    EXPECT_TRUE(TestWindows::topLevel<fCustSrch>().isEmpty());
}

// Follows a main menu search from opening to close. Opening clears the reload flag, the search
// writes the user's condition file, and the close button publishes the query, deletes that file
// and shows the menu again.
TEST_F(CustSrchWindow, TheMainMenuGetsTheQueryAndForgetsTheSearch) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs, u",メモ"_qs, {u"犬"_qs});
    gblnCustListReload = true;
    // The menu starts hidden, so its being visible at the end can come only from the close.
    menu.hide();
    fCustSrch* w = open(nullptr);
    EXPECT_EQ(w->CallerName(), u"fMainMnu"_qs);
    EXPECT_FALSE(gblnCustListReload);
    EXPECT_EQ(w->ctl<QLabel>(u"pnlSearchCount"_qs)->text(), u"1人"_qs);
    text(w, u"TxMemo"_qs, u"犬"_qs);
    click(w, u"pbKensaku"_qs);
    EXPECT_TRUE(QFile::exists(userItems()));
    click(w, u"pbClose"_qs);
    EXPECT_FALSE(QFile::exists(userItems()));
    EXPECT_TRUE(CustListQuery.Sql.contains(u"メモ like '*犬*'"_qs));
    EXPECT_TRUE(menu.isVisible());
}

} // namespace

namespace {

// Sends one left-button event straight to the widget, so a test can give the exact order of press,
// release and double click. As in Qt's own events, a release no longer lists its button among
// those held down, while the other types do.
void mouseAt(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Finds the customer viewer by its object name among the top-level windows. One that is loaded but
// hidden is passed over, and null means that none is shown.
QWidget* shownViewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fCustDisp" && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// A header click sorts the found customers through the grid and records the sorts.
TEST_F(CustSrchWindow, AHeaderClickSortsTheFoundCustomers) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 0, u"鈴木"_qs, u"スズキ"_qs);
    fCustSrch* w = open(nullptr);
    ASSERT_NE(w, nullptr);
    auto* grid = w->ctl<FlexGrid>(u"VsCust"_qs);
    ASSERT_EQ(column(grid, u"氏名"_qs), (QStringList{u"佐藤"_qs, u"鈴木"_qs}));
    const int number = grid->ColIndex(u"顧客番号"_qs);
    ASSERT_GT(number, 0);
    // The grid counts its caption column as 0, while the header's sections start at the first data
    // column, so section = column - 1. The signal is emitted directly, which leaves out mouse
    // positions and scrolling.
    emit grid->horizontalHeader()->sectionClicked(number - 1);
    EXPECT_EQ(CustListQuery.SortItem, u"顧客番号"_qs);
    // Sorting by number gives the same order as the default sort by reading, so this first click
    // is proven by SortItem above. The second click turns the rows around and shows that the grid
    // really sorts.
    EXPECT_EQ(column(grid, u"氏名"_qs), (QStringList{u"佐藤"_qs, u"鈴木"_qs}));
    emit grid->horizontalHeader()->sectionClicked(number - 1);
    EXPECT_EQ(CustListQuery.SortMode, u"DESC"_qs);
    EXPECT_EQ(column(grid, u"氏名"_qs), (QStringList{u"鈴木"_qs, u"佐藤"_qs}));
    EXPECT_TRUE(grid->horizontalHeader()->sectionsMovable());
}

// A found customer's row dragged taller in the row captions makes every row as tall, and
// the layout counts as changed.
TEST_F(CustSrchWindow, ARowResizedInTheFoundCustomersGivesEveryRowItsHeight) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 0, u"鈴木"_qs, u"スズキ"_qs);
    addCustomer(3, 0, u"田中"_qs, u"タナカ"_qs);
    fCustSrch* w = open(nullptr);
    ASSERT_NE(w, nullptr);
    w->show();
    auto* grid = w->ctl<FlexGrid>(u"VsCust"_qs);
    // The caption row and three customers. rowHeight below counts from the first customer instead,
    // so grid row r is rowHeight(r - 1).
    ASSERT_EQ(grid->Rows(), 4);
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->isVisible(); }));
    const int before = grid->rowHeight(0);
    ASSERT_TRUE(dragRowBorder(*grid, 1, 12));
    EXPECT_GT(grid->rowHeight(0), before);
    for (int r = 2; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->rowHeight(r - 1), grid->rowHeight(0)) << r;
    // The window's Tag is its mark for a changed column or row layout: "1" while a change waits to
    // be stored, empty once it has been.
    EXPECT_EQ(w->property("Tag").toString(), u"1"_qs);
}

// A header the window does not record sorts the shown rows all the same, a second
// click the other way; a mark stays with its customer.
TEST_F(CustSrchWindow, AHeaderClickOnAColumnTheSortDoesNotRecordSortsTheShownRows) {
    // The texts are chosen so that each column gives an order of its own. By reading the rows are
    // 佐藤, 鈴木, 田中; by メモ a, b, c they are 田中, 佐藤, 鈴木; by 接客履歴 x, y, z they are 鈴木, 佐藤, 田中. A click
    // that sorted by the wrong column would be noticed.
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs, u",メモ,接客履歴"_qs, {u"b"_qs, u"y"_qs});
    addCustomer(2, 0, u"鈴木"_qs, u"スズキ"_qs, u",メモ,接客履歴"_qs, {u"c"_qs, u"x"_qs});
    addCustomer(3, 0, u"田中"_qs, u"タナカ"_qs, u",メモ,接客履歴"_qs, {u"a"_qs, u"z"_qs});
    const struct {
        const char16_t* header;
        int mode;  // SrchMode: 6 lists with the selection column
        QStringList ascending;  // 氏名 after the first click
    } cases[] = {
        {u"メモ", 0, {u"田中"_qs, u"佐藤"_qs, u"鈴木"_qs}},
        {u"接客履歴", 0, {u"鈴木"_qs, u"佐藤"_qs, u"田中"_qs}},
        {u"選択", 6, {u"佐藤"_qs, u"田中"_qs, u"鈴木"_qs}},  // 鈴木 unmarked
    };
    for (const auto& c : cases) {
        const QString header = QString::fromUtf16(c.header);
        SCOPED_TRACE(header.toStdString());
        fCustSrch* w = open(nullptr, fCustSrchRequest{.SrchMode = c.mode});
        ASSERT_NE(w, nullptr);
        auto* grid = w->ctl<FlexGrid>(u"VsCust"_qs);
        w->show();
        QApplication::processEvents();
        if (c.mode == 6) {
            ASSERT_TRUE(w->HasSelectColumn());
            // Marks everyone except 鈴木. The mark is set by the name in the row and not by a fixed
            // row number, and the check at the end of the pass goes by the name too, since the
            // rows have moved by then.
            for (int r = 1; r < grid->Rows(); ++r)
                w->SetMark(r, grid->TextMatrix(r, grid->ColIndex(u"氏名"_qs)) != u"鈴木");
        }
        ASSERT_EQ(column(grid, u"氏名"_qs), (QStringList{u"佐藤"_qs, u"鈴木"_qs, u"田中"_qs}));
        const QString recorded = CustListQuery.SortItem;
        const int col = grid->ColIndex(header);
        ASSERT_GT(col, 0);
        // The column may be outside the visible part. It is scrolled into view before the header
        // position is computed, because sectionViewportPosition depends on the scroll offset.
        grid->ShowCell(1, col);
        QApplication::processEvents();
        QHeaderView* h = grid->horizontalHeader();
        // The middle of the section keeps the click away from its borders, where a press would
        // start a resize and not a sort.
        const QPoint at(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(column(grid, u"氏名"_qs), c.ascending);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        if (c.mode == 6)  // the two marked rows keep their order
            descending = {u"鈴木"_qs, u"佐藤"_qs, u"田中"_qs};
        EXPECT_EQ(column(grid, u"氏名"_qs), descending);
        // Of the three headers, 選択 does become the recorded SortItem. For メモ and 接客履歴 the rows are
        // sorted while the recorded item stays as it was before the click.
        EXPECT_EQ(CustListQuery.SortItem, header == u"選択" ? header : recorded);
        for (int r = 1; c.mode == 6 && r < grid->Rows(); ++r)
            EXPECT_EQ(w->IsMarked(r), grid->TextMatrix(r, grid->ColIndex(u"氏名"_qs)) != u"鈴木") << r;
        w->close();
        QApplication::processEvents();
    }
}

// The selection column shows its marks as the texts ■ and □, with no check box over
// them; a click on a mark flips it, a Shift click flips every row of the range on its
// own, and the keys change no mark.
TEST_F(CustSrchWindow, TheSelectionColumnShowsItsMarksAsTextsAndAClickFlipsThem) {
    for (int i = 1; i <= 3; ++i)
        addCustomer(i, 0, u"客"_qs + QString::number(i), u"キャク"_qs + QString::number(i));
    fCustSrch* w = open(nullptr, fCustSrchRequest{.SrchMode = 6});
    ASSERT_NE(w, nullptr);
    auto* grid = w->ctl<FlexGrid>(u"VsCust"_qs);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(w->HasSelectColumn());
    const int col = grid->ColIndex(u"選択"_qs);
    QAbstractItemModel* m = grid->model();
    // Gives the middle of a mark's cell in viewport pixels, after scrolling it into view. The
    // model has neither caption row nor caption column, so both grid numbers go down by one.
    const auto centre = [&](int row) {
        grid->ShowCell(row, col);
        QApplication::processEvents();
        return grid->visualRect(m->index(row - 1, col - 1)).center();
    };
    // Returns the marks of all rows as one text, such as ■□■, and checks each row on the way: no
    // check state, not checkable, and IsMarked in agreement with the text shown.
    const auto shown = [&] {
        QString marks;
        for (int r = 1; r < grid->Rows(); ++r) {
            const QModelIndex cell = m->index(r - 1, col - 1);
            EXPECT_FALSE(m->data(cell, Qt::CheckStateRole).isValid()) << "no check box, row " << r;
            EXPECT_FALSE(m->flags(cell) & Qt::ItemIsUserCheckable) << r;
            EXPECT_EQ(w->IsMarked(r), m->data(cell, Qt::DisplayRole).toString() == u"■") << r;
            marks += m->data(cell, Qt::DisplayRole).toString();
        }
        return marks;
    };
    // The steps build on each other, each starting from the marks the one before left. After the
    // click on row 1 the rows are □□■; the Shift click on row 3 covers rows 1 to 3 and turns each
    // one over, giving ■■□, where setting all to one value would give ■■■ or □□□. ChkGet then
    // clears all marks and, pressed again, sets them all.
    const struct {
        const char* what;
        std::function<void()> act;
        const char16_t* after;
    } steps[] = {
        {"every row marked after the search", [] {}, u"■■■"},
        {"a click on row 2", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2)); }, u"■□■"},
        {"Space on it", [&] { QTest::keyClick(grid, Qt::Key_Space); }, u"■□■"},
        {"Enter on it", [&] { QTest::keyClick(grid, Qt::Key_Return); }, u"■□■"},
        {"a click on row 1", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(1)); }, u"□□■"},
        {"a Shift click on row 3",
         [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(3)); }, u"■■□"},
        {"全解除", [&] { QTest::mouseClick(w->ctl<QToolButton>(u"ChkGet"_qs), Qt::LeftButton); }, u"□□□"},
        {"全選択", [&] { QTest::mouseClick(w->ctl<QToolButton>(u"ChkGet"_qs), Qt::LeftButton); }, u"■■■"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(shown(), QString::fromUtf16(step.after));
    }
    w->close();
    QApplication::processEvents();
}

// A column the user moved stays where it was put through a header sort, and the sort
// stores the moved layout first.
TEST_F(CustSrchWindow, AHeaderSortKeepsAndStoresAColumnTheUserMoved) {
    fCustSrch* w = shownWithTwoCustomers();
    ASSERT_NE(w, nullptr);
    auto* grid = w->ctl<FlexGrid>(u"VsCust"_qs);
    QHeaderView* h = grid->horizontalHeader();
    const int name = grid->ColIndex(u"氏名"_qs);
    // The last column of the grid. The assertions below make sure that 氏名 isn't there already,
    // since otherwise the move would change nothing.
    const int target = grid->Cols() - 1;
    ASSERT_GT(name, 0);
    ASSERT_NE(name, target);
    // The header's own move, as a drag of the caption ends it.
    h->moveSection(h->visualIndex(name - 1), target - 1);
    ASSERT_EQ(grid->ColIndex(u"氏名"_qs), target);
    ASSERT_EQ(w->property("Tag").toString(), u"1"_qs);

    // Looked up after the move, because moving 氏名 to the end can shift the columns that stood
    // behind it.
    const int kana = grid->ColIndex(u"氏名フリガナ"_qs);
    ASSERT_GT(kana, 0);
    grid->ShowCell(1, kana);
    QApplication::processEvents();
    const QPoint at(h->sectionViewportPosition(kana - 1) + h->sectionSize(kana - 1) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(CustListQuery.SortItem, u"氏名フリガナ"_qs);
    EXPECT_EQ(grid->ColIndex(u"氏名"_qs), target);
    // The layout file holds the column's new position under its caption. Together with the Tag
    // going from "1" to empty, this shows that the sort stored the moved layout and didn't just
    // keep it on the screen.
    EXPECT_EQ(SettingsReader(mVSFlex::ColumnLayoutFile(u"C"_qs)).readLong(u"Cust"_qs, u"氏名"_qs, 0), target);
    EXPECT_EQ(w->property("Tag").toString(), QString());
    w->close();
    QApplication::processEvents();
}

// The header cells' column menu carries its entries' names, and each entry acts on the
// column pressed.
TEST_F(CustSrchWindow, TheColumnMenuOfAHeaderCellNamesItsEntriesAndActsOnThatColumn) {
    fCustSrch* w = shownWithTwoCustomers();
    ASSERT_NE(w, nullptr);
    auto* grid = w->ctl<FlexGrid>(u"VsCust"_qs);
    QHeaderView* h = grid->horizontalHeader();
    const int kana = grid->ColIndex(u"氏名フリガナ"_qs);
    ASSERT_GT(kana, 0);
    const struct {
        const char* entry;
        int alignment; // the column's alignment after the entry, -1 where it stays
        int frozen;    // the frozen columns after it, -1 where they stay
    } entries[] = {
        {"mnu_CenterAlign", 4, -1}, {"mnu_RightAlign", 7, -1}, {"mnu_LeftAlign", 1, -1},
        {"mnu_AutoAlign", 9, -1},   {"mnu_FrozonCol", -1, kana}, {"mnu_ColAutoSize", -1, -1},
        {"mnu_ColAllAutoSize", -1, -1},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        // Brings the grid back to its first column, so that the position computed below doesn't
        // depend on how far an earlier entry left it scrolled.
        grid->setLeftCol(1);
        QApplication::processEvents();
        // Both values are taken before the entry acts. A -1 in the table is compared with them, so
        // the effect of an earlier entry, such as the alignment 9, has to last through the later
        // ones.
        const int alignment = grid->ColAlignment(kana);
        const int frozen = grid->FrozenCols();
        const QPoint at(h->sectionViewportPosition(kana - 1) + 5, h->height() / 2);
        // The menu opens on the press of the right button. The release is sent at the end of the
        // pass, after the entry has been chosen.
        QTest::mousePress(h->viewport(), Qt::RightButton, {}, at);
        QMenu* menu = nullptr;
        // The window can own more than one menu of this name, so the visible one is taken as the
        // one this press opened.
        for (QMenu* m : w->findChildren<QMenu*>(u"mnu_align"_qs))
            if (m->isVisible())
                menu = m;
        ASSERT_NE(menu, nullptr);
        auto* item = menu->findChild<QAction*>(QString::fromLatin1(e.entry));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(grid->ColAlignment(kana), e.alignment < 0 ? alignment : e.alignment);
        EXPECT_EQ(grid->FrozenCols(), e.frozen < 0 ? frozen : e.frozen);
        QTest::mouseRelease(h->viewport(), Qt::RightButton, {}, at);
    }
    EXPECT_EQ(w->property("Tag").toString(), u"1"_qs);
    w->close();
    QApplication::processEvents();
}

TEST_F(CustSrchWindow, ADoubleClickOnAFoundCustomerShowsItInTheViewer) {
    FeatureWindows::registerAll();
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 0, u"鈴木"_qs, u"スズキ"_qs);
    menu.hide();
    fCustSrch* w = open(nullptr);
    ASSERT_NE(w, nullptr);
    auto* grid = w->ctl<FlexGrid>(u"VsCust"_qs);
    ASSERT_EQ(column(grid, u"氏名"_qs), (QStringList{u"佐藤"_qs, u"鈴木"_qs}));
    const int name = grid->ColIndex(u"氏名"_qs);
    // Row 2 is 鈴木, customer 2. Choosing the second row and not the first shows that the viewer
    // follows the row clicked.
    grid->ShowCell(2, name);
    QApplication::processEvents();
    const QPoint at = grid->visualRect(grid->model()->index(2 - 1, name - 1)).center();
    // Qt reports a double click as press, release and then a double-click event in place of the
    // second press. The same order is sent here, so the grid sees what a user's double click would
    // give it.
    mouseAt(grid->viewport(), QEvent::MouseButtonPress, at);
    mouseAt(grid->viewport(), QEvent::MouseButtonRelease, at);
    mouseAt(grid->viewport(), QEvent::MouseButtonDblClick, at);
    QApplication::processEvents();
    QWidget* viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    auto* number = viewer->findChild<QLineEdit*>(u"txtKokyakuNo"_qs);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), u"2"_qs);
    viewer->close();
    QApplication::processEvents();
}

// After the column count of a check list the list has the keyboard focus.
TEST_F(CustSrchWindow, TheCheckListHasTheFocusAfterTheColumnCount) {
    CallerStub caller(u"fCustMast"_qs);
    fCustSrch* w = open(&caller);
    w->activateWindow();
    // Qt gives the keyboard focus to a widget only in the active window, so the focus checks below
    // would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const auto& [buttons, grid] : {std::pair{u"pbSyubetu", u"fgTokusen"}, std::pair{u"pbTokusyoku", u"fgTokusyoku"},
                                        std::pair{u"pbCustmer", u"fgCustmer"}}) {
        SCOPED_TRACE(QString::fromUtf16(buttons).toStdString());
        // A widget on a page that isn't shown can't take the focus, so the pages that hold the
        // list are brought to the front first. Index 0 of each button array is the column count
        // button, the one with the tip 列数.
        showPagesOf(w->ctl<QWidget>(QString::fromUtf16(grid)));
        expectTheListFocusedAfterTheColumnCount(w, w->ctl<QPushButton>(QString::fromUtf16(buttons), 0),
                                                w->ctl<QWidget>(QString::fromUtf16(grid)));
    }
}

// What the window shows of its buttons and condition inputs.
TEST_F(CustSrchWindow, ButtonsAndConditionInputsLookAsDesigned) {
    CallerStub caller(u"fCustMast"_qs);
    fCustSrch* w = open(&caller);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbReset"_qs)->text(), u"条件リセット"_qs);
    for (const char16_t* name : {u"pbSave", u"pbOpen"}) {
        auto* b = w->ctl<QPushButton>(QString::fromUtf16(name));
        EXPECT_TRUE(b->text().isEmpty()) << QString::fromUtf16(name).toStdString();
        EXPECT_FALSE(b->icon().isNull()) << QString::fromUtf16(name).toStdString();
    }
    // each check list's three buttons are pictures with their caption as tip
    const char16_t* tips[] = {u"列数", u"拡大", u"全て/解除"};
    for (const char16_t* list : {u"pbSyubetu", u"pbTokusyoku", u"pbCustmer"})
        for (int i = 0; i < 3; ++i) {
            auto* b = w->ctl<QPushButton>(QString::fromUtf16(list), i);
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_TRUE(b->text().isEmpty());
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_EQ(b->toolTip(), QString::fromUtf16(tips[i]));
        }
    for (const char16_t* name : {u"TxSimei1", u"TxMemo", u"CobRankMin", u"TxYubin"})
        EXPECT_EQ(VbControl::backColor(w->ctl(QString::fromUtf16(name))), 0xC0FFFFu) << QString::fromUtf16(name).toStdString();
    // a disabled wish input takes the button-face colour of the palette
    w->ctl<VbCheckBox>(u"chkOnly"_qs)->setValue(1);
    EXPECT_EQ(VbControl::backColor(w->ctl(u"txtChinryo"_qs)), VbControl::buttonFace());
    w->ctl<VbCheckBox>(u"chkOnly"_qs)->setValue(0);
    EXPECT_EQ(VbControl::backColor(w->ctl(u"txtChinryo"_qs)), 0xC0FFFFu);
    // the close button stands 12 pixels from the right edge
    w->resize(1200, 800);
    QCoreApplication::processEvents();
    auto* close = w->ctl<QPushButton>(u"pbClose"_qs);
    EXPECT_EQ(w->width() - (close->mapTo(w, QPoint(0, 0)).x() + close->width()), 12);
}

// 検索 keeps the search's conditions in the condition file that 保存 saves: a file that
// refuses them is told at once, and 保存 is not offered with the conditions of an earlier
// search in it.
TEST_F(CustSrchWindow, ARefusedConditionFileIsToldAtTheSearchAndNothingIsSavedFromIt) {
    // The memo contains both words, so the search for 犬 and the one for 猫 each find this customer,
    // and an empty result can't be the cause of a message or of a disabled 保存.
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs, u",メモ"_qs, {u"犬と猫"_qs});
    // Whether the condition file holds the word (its text as stored).
    const auto held = [this](const QString& word) {
        QFile f(userItems());
        return f.open(QIODevice::ReadOnly) && TextCodec::fromCp932(f.readAll()).contains(word);
    };
    const struct {
        const char* name;
        bool refused;
    } cases[] = {{"the file takes the conditions", false}, {"the file refuses them", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CallerStub caller(u"fCustList"_qs);
        fCustSrch* w = open(&caller);
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::processEvents();
        auto* search = w->ctl<QPushButton>(u"pbKensaku"_qs);
        auto* save = w->ctl<QPushButton>(u"pbSave"_qs);
        text(w, u"TxMemo"_qs, u"犬"_qs);
        QTest::mouseClick(search, Qt::LeftButton);
        // The first search is always accepted, so the file holds 犬 before any refusal. In the
        // second pass this is the earlier search that must not be offered for saving once 猫 has
        // been searched.
        ASSERT_TRUE(held(u"犬"_qs));
        std::optional<RefusedSettingsFile> refused;
        if (c.refused)
            refused.emplace(userItems());
        // Messages from the opening and the first search are dropped, so that the counts below
        // belong to the second search.
        boxes.clear();
        text(w, u"TxMemo"_qs, u"猫"_qs);
        QTest::mouseClick(search, Qt::LeftButton);
        if (c.refused) {
            EXPECT_EQ(boxes.filter(u"|検索エラー"_qs).size(), 1) << boxes.join(u'/').toStdString();
            EXPECT_FALSE(save->isEnabled());
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
            EXPECT_TRUE(save->isEnabled());
            EXPECT_TRUE(held(u"猫"_qs));
        }
        // Lifted before the close, so that neither the close nor the next opening meets a file
        // that still refuses.
        refused.reset();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
