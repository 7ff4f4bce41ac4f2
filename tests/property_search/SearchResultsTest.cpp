// The property search window's result side driven as a user drives it: the hand-over
// to the calling window in each show mode, the kind switch, the quick search tab, the
// result grid (header sort, check marks, sheet view) and the sort and reset commands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/RefusedSettings.h"
#include "platform/vb/Clock.h"
#include "property/dPostAddrEx.h"
#include "support/ModalDialogs.h"
#include "property/search/IEstSrchOwner.h"
#include "property/search/IFindList.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "property/search/fFindList.h"
#include "sheet/dDrawViewRequest.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/dSortOrderChg.h"

namespace {

// QStringLiteral takes literals only, so table fields that hold a char16_t pointer, such as the
// row codes and the captions, are converted here at run time. The string must end in a zero,
// because no length is passed.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// A calling window: logs each hand-over call in its order.
class Caller : public QWidget, public IEstSrchOwner {
public:
    void DBQuery_Search(const QString& sql, bool force) override {
        calls << (force ? QStringLiteral("Search(true)") : QStringLiteral("Search(false)"));
        sqls << sql;
    }
    void DBQuery_Change(int group) override { calls << QStringLiteral("Change(%1)").arg(group); }
    // An empty list still leaves an entry, "Append[]", so a hand-over of no rows can be told from
    // no hand-over at all. Numbers 1 and 3 give "Append[1,3]".
    void AppendBukken(const QList<qint64>& numbers) override {
        QStringList n;
        for (qint64 v : numbers)
            n << QString::number(v);
        calls << QStringLiteral("Append[") + n.join(u',') + u']';
    }
    void setAgentZisya(int value) override { calls << QStringLiteral("Zisya(%1)").arg(value); }
    QStringList calls, sqls;
};

// Qt does not run a deleteLater request from a plain processEvents call made outside an event
// loop, so the deferred deletes are sent by hand first. The processEvents call after that handles
// whatever the deletions posted.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Each test gets its own application folder, database, query builder, grid manager and caller. The
// search window, the message handler, the clock, the sort tables and ConfigSetting are shared by
// the whole process, so SetUp and TearDown have to put them back or one test would change the
// next.
class SearchResults : public ::testing::Test {
protected:
    void SetUp() override {
        // The date sheet views work from: with DeadLine at 21 days, 14 June 2016 gives the
        // "2016/07/05" that the double-click test expects.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 0)));
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        // No message box may wait for a user here, so each request is logged and answered at once:
        // Yes to a Yes/No question, OK to the rest. A delete confirmation is therefore accepted
        // without any step in the test.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            // The request packs buttons and icon into one number. With VB's values, vbYesNo (4)
            // plus vbCritical (16) is 20: the mask 0xF0 leaves 16 for the icon log and the mask 7
            // below leaves 4 for the choice of answer.
            icons << (r.buttons & 0xF0);
            return (r.buttons & 7) == MsgBox::vbYesNo ? int(MsgBox::vbYes) : int(MsgBox::vbOK);
        });
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // (number, class, kind, 賃料, 物件コード)
        const struct {
            int number, cls, kind, rent;
            const char16_t* code;
        } rows[] = {{1, 0, 0, 48000, u"A1"},  {2, 0, 0, 50000, u"A'B"}, {3, 0, 0, 60000, u"AB"},
                    {4, 0, 0, 78000, u"A4"},  {5, 0, 0, 80000, u"A5"},  {6, 0, 1, 60000, u"B6"},
                    {7, 1, 0, 49000, u"C7"},  {8, 2, 2, 70000, u"C8"}};
        // Class 0 goes to one table and the other classes to a second one with the same columns,
        // so numbers 7 and 8 do not sit beside 1 to 6.
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO ") + (r.cls == 0 ? U(u"T_取扱物件") : U(u"T_不要物件"))
                           + QStringLiteral(" (物件番号, 物件分類, 種別, 賃料, 物件コード) VALUES (?,?,?,?,?)"),
                       {r.number, r.cls, r.kind, r.rent, U(r.code)});
        db.close();
        // The grid layout file lives in this test's own folder, so a width or alignment saved by
        // one test is not read by another.
        grid.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
        grid.setGridFileBase(QStringLiteral("SysGrid.ini"));
        grid.setUniqueName(QStringLiteral("staff01"));
        grid.SetMasterColumnsForInner();
        // These tables outlive a window and a test. Emptying them means that a value found later
        // was put there by the test itself.
        WindowStateTable = {};
        MastSort = {};
        TouBukkenSort = {};
        ConfigSetting.SortCursorPos = false;
    }
    void TearDown() override {
        // The factory and the two hooks may hold lambdas that refer to local variables of the test
        // body, which are gone by now. They are dropped before Unload so that nothing run by the
        // unload can call them.
        WindowRegistry::unregisterFactory(QStringLiteral("dDrawView"));
        fEstSrchEx::setSavedSearchList({});
        fFindList::setShowHook({});
        // The window still points to the builder and the grid manager of this fixture, so it has
        // to be gone before those members are destroyed.
        if (fEstSrchEx* w = fEstSrchEx::loaded())
            w->Unload();
        flushDeletes();
        // The handler captures this fixture. It stays in place until the window is unloaded, so a
        // message raised by the unload is still answered, and it must go before the fixture does.
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        IniFile::clearCache();
        ConfigSetting.SortCursorPos = false;
        ConfigSetting.DeadLine = 0;
    }

    // Brings the window to the state it needs before one of its Show calls: kind, builder, grid
    // manager and search-items file. The owner only decides which search-items file is used;
    // without one it is the fixture's caller. The builder is the fixture's own, so tests read the
    // sort and the conditions straight from it.
    fEstSrchEx& prepared(int kind, Caller* owner = nullptr) {
        fEstSrchEx& w = fEstSrchEx::instance();
        w.setSyubetu(kind);
        w.setSQLBuilder(&builder);
        w.setGridManager(&grid);
        w.setSearchFilePath(fEstSrchEx::SearchItemsFileFor(owner != nullptr ? owner : &caller));
        return w;
    }
    // A list search is only hidden by its close button, so a test that wants a newly built window
    // has to unload the old one. The deferred deletes run at once, and nothing of the old window
    // is left over for the next step.
    void unload() {
        if (fEstSrchEx* w = fEstSrchEx::loaded())
            w->Unload();
        flushDeletes();
    }
    static QString count(fEstSrchEx& w) { return w.findChild<QLabel*>(QStringLiteral("pnCount"))->text(); }
    // Looks a property up by its number, because its row changes with each sort. Row 0 is the
    // header and is skipped; -1 means the number is not listed. A cell that is no number converts
    // to 0 and so matches none of the test rows.
    static int rowOf(FlexGrid* g, int number) {
        const int col = g->ColIndex(QStringLiteral("物件番号"));
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, col).toInt() == number)
                return r;
        return -1;
    }
    // The grid counts its header row and fixed column as 0, while the Qt model starts at the first
    // data cell, hence the two subtractions: cell (2, 1) is model index (1, 0). The point is in
    // viewport coordinates, so clicks must be sent to viewport(), not to the grid.
    static QPoint cellCenter(FlexGrid* g, int row, int col) {
        return g->visualRect(g->model()->index(row - 1, col - 1)).center();
    }
    // Raises the header's own signal instead of clicking with the mouse, so the column need not be
    // scrolled into view. Grid column 1 is header section 0. A failed assertion leaves only this
    // helper; the calling test runs on.
    static void clickHeader(FlexGrid* g, const QString& key) {
        const int col = g->ColIndex(key);
        ASSERT_GT(col, 0) << key.toStdString();
        emit g->horizontalHeader()->sectionClicked(col - 1);
    }

    TempAppFolder folder;
    cSQLEstBuilder builder;
    cGridManager grid;
    Caller caller;
    QStringList boxes;
    QList<int> icons;
};

TEST_F(SearchResults, EachShowModeHandsOverInItsOrder) {
    // Each case opens the window in one mode and lists the calls the caller must have received
    // once the close button has run. The comparison covers the full log, so an extra call fails as
    // well as a missing or misplaced one.
    const struct {
        const char* what;
        int kind;
        std::function<void(fEstSrchEx&, Caller&)> show;
        QStringList calls;
    } cases[] = {
        {"owner search over all classes", 0,
         [](fEstSrchEx& w, Caller& c) {
             w.ShowOwnerSearch(&c, 0, 0, 3, false, false, false);
             w.cob(QStringLiteral("cobClass"))->setListIndex(8);
             w.button(QStringLiteral("pbSearch"))->click();
         },
         {QStringLiteral("Search(true)"), QStringLiteral("Change(2)")}},
        {"building mode with rows 1 and 3 ticked", 0,
         [](fEstSrchEx& w, Caller& c) {
             w.ShowSearch(&c, 0, 3, false, true);
             FlexGrid* g = w.resultGrid();
             // Rows are ticked by property number, so the expected "Append[1,3]" does not depend
             // on where the list's sort puts them.
             g->setCellChecked(rowOf(g, 1), 1, FlexGrid::Checked);
             g->setCellChecked(rowOf(g, 3), 1, FlexGrid::Checked);
         },
         {QStringLiteral("Append[1,3]")}},
        {"building mode with nothing ticked", 0, [](fEstSrchEx& w, Caller& c) { w.ShowSearch(&c, 0, 3, false, true); },
         {QStringLiteral("Append[]")}},
        {"own-company agent search", 3,
         [](fEstSrchEx& w, Caller& c) { w.ShowAgentSearch(&c, 2, 0, QString(), 0, 3, false, 1); },
         {QStringLiteral("Zisya(1)"), QStringLiteral("Search(false)")}},
        {"plain list search", 0, [](fEstSrchEx& w, Caller& c) { w.ShowSearch(&c, 0, 3, false, false); },
         {QStringLiteral("Search(false)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new caller for each case starts with an empty log. The window is unloaded at the end
        // of the pass, before this caller goes out of scope.
        Caller owner;
        fEstSrchEx& w = prepared(c.kind, &owner);
        c.show(w, owner);
        // Hidden by hand, so that its being visible after the close can only come from the search
        // window showing it again.
        owner.hide();
        w.button(QStringLiteral("pbClose"))->click();
        EXPECT_EQ(owner.calls, c.calls);
        EXPECT_TRUE(owner.isVisible());
        unload();
    }

    // A caller closed meanwhile gets nothing; the list search still hides.
    auto* gone = new Caller;
    fEstSrchEx& w = prepared(0, gone);
    w.ShowSearch(gone, 0, 3, false, false);
    // The caller dies while the window is still open, so the close button has to notice this by
    // itself. The window must then report no owner and make no call.
    delete gone;
    w.button(QStringLiteral("pbClose"))->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Owner(), nullptr);
}

TEST_F(SearchResults, KindSwitchClearsTheCounterSearchAndSortsAListSearchByItsSource) {
    // The building window's list search keeps its conditions and takes the building list's sort.
    TouBukkenSort[2] = {.SortMode = QStringLiteral("DESC"), .SortItem = QStringLiteral("賃料")};
    MastSort[2] = {.SortMode = QStringLiteral("ASC"), .SortItem = QStringLiteral("物件番号")};
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, true);
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("1000"));
    // Switches the open window from kind 0 to kind 2, as the kind button would. The builder has to
    // follow, which the Syubetu check below confirms.
    w.pbMove_Click(2);
    EXPECT_EQ(w.txt(QStringLiteral("txtChinryo1"))->text(), QStringLiteral("1000"));
    EXPECT_EQ(builder.SortParts(), U(u"賃料"));
    EXPECT_EQ(builder.OrderParts(), QStringLiteral("DESC"));
    EXPECT_EQ(builder.Syubetu(), 2);
    unload();

    // The counter search clears its conditions and keeps its own sort.
    FeatureWindows::registerAll();
    QWidget menu;
    auto* counter = qobject_cast<fEstSrchEx*>(fEstSrchEx::OpenUserSearch(&menu, 0, 3));
    ASSERT_NE(counter, nullptr);
    // The counter search is opened by its own function and not through prepared(), so its sort is
    // set and read through the window's builder instead of the fixture's.
    counter->SQLBuilder()->setSortParts(QStringLiteral("物件名"));
    counter->txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("1000"));
    counter->pbMove_Click(2);
    EXPECT_EQ(counter->txt(QStringLiteral("txtChinryo1"))->text(), QString());
    EXPECT_EQ(counter->SQLBuilder()->SortParts(), U(u"物件名"));
}

TEST_F(SearchResults, ConditionTabsFramesAndTheSheetRibbonCarryTheirCaptions) {
    // The sheet style stored as the short one: the ribbon opens down and says so.
    fEstSrchEx& w = prepared(0);
    // Written before the window is shown, because the ribbon takes its state from the file at that
    // moment. A stored "1" gives a pressed ribbon reading 簡易, and one click turns it to 通常.
    IniFile::writeString(AppEnv::nativePath(w.SystemFilePath()), u"SrchSetting-0", u"DrawingType", QStringLiteral("1"));
    w.ShowSearch(&caller, 0, 3, false, false);
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"));
    ASSERT_NE(tabs, nullptr);
    const struct {
        int tab;
        const char16_t* caption;
    } captions[] = {{0, u"管理情報"}, {1, u"管理情報2"}, {2, u"管理情報3"}, {4, u"番号指定検索"}};
    for (const auto& c : captions)
        EXPECT_EQ(tabs->tabText(c.tab), U(c.caption)) << c.tab;
    EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("frUsers"))->title(), U(u"種別を変更します"));
    EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("frOwner(2)"))->title(), U(u"表示図面"));
    QAbstractButton* ribbon = w.button(QStringLiteral("rbnDrawView"));
    EXPECT_TRUE(ribbon->isChecked());
    EXPECT_EQ(ribbon->text(), U(u"簡易"));
    ribbon->click();
    EXPECT_EQ(ribbon->text(), U(u"通常"));
}

TEST_F(SearchResults, QuickTabEntriesAreCheckedWhenAdded) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    // Tab indexes start at 0, so index 4 is the fifth tab, the one captioned 番号指定検索.
    w.conditionTabs()->setCurrentIndex(4);
    VbTextBox* box = w.txt(QStringLiteral("txtQuick(0)"));
    auto* list = qobject_cast<FlexGrid*>(w.control(QStringLiteral("fgQuick(0)")));
    // Enters a value the way a user does, through the box and the add button, so the checks made
    // on adding are run. Each call overwrites what a refused entry left in the box.
    auto add = [&](const QString& entry) {
        box->setText(entry);
        w.button(QStringLiteral("pbAdd"))->click();
    };
    add(QStringLiteral("12"));
    EXPECT_EQ(box->text(), QString()) << "an added entry leaves the box";
    // The log is emptied before the step under test, so the comparison sees only the message
    // raised by the second "12".
    boxes.clear();
    add(QStringLiteral("12"));
    EXPECT_EQ(boxes, QStringList{U(u"既に追加されています。")});
    EXPECT_EQ(icons.last(), int(MsgBox::vbCritical));
    EXPECT_EQ(box->text(), QStringLiteral("12")) << "a refused entry stays in the box";

    // A pasted phrase is no property number: refused, nothing listed.
    boxes.clear();
    add(QStringLiteral("1 OR 1=1"));
    EXPECT_TRUE(boxes.isEmpty());
    // Two rows are the header and the "12" from before, so the phrase has not been listed even in
    // part.
    EXPECT_EQ(list->Rows(), 2);

    // The list already holds 12, so this adds 13 to 41, which makes 30 entries. The "99" that
    // follows is not among them, so its refusal comes from the limit and not from the check for
    // duplicates.
    for (int n = 13; list->Rows() - 1 < 30; ++n)
        add(QString::number(n));
    boxes.clear();
    add(QStringLiteral("99"));
    EXPECT_EQ(boxes, QStringList{U(u"追加できるのは30個までです。")});
    EXPECT_EQ(list->Rows() - 1, 30);

    // Codes ignore letter case; the box drops the forbidden characters.
    w.button(QStringLiteral("rbnQuick(1)"))->click();
    // isVisibleTo asks whether the control would show if the window did, so the check is about the
    // chosen page and does not depend on the window's own state.
    EXPECT_TRUE(w.control(QStringLiteral("txtQuick(1)"))->isVisibleTo(&w));
    EXPECT_FALSE(w.control(QStringLiteral("txtQuick(0)"))->isVisibleTo(&w));
    VbTextBox* codes = w.txt(QStringLiteral("txtQuick(1)"));
    // The spaces around the code are part of the test: "abc" is refused as a duplicate further
    // down, so the entry was stored without them and compared without regard to case.
    codes->setText(QStringLiteral("  ABC "));
    w.button(QStringLiteral("pbAdd"))->click();
    codes->setText(QStringLiteral("abc"));
    boxes.clear();
    w.button(QStringLiteral("pbAdd"))->click();
    EXPECT_EQ(boxes, QStringList{U(u"既に追加されています。")});
    // Of the five characters the apostrophe, the bar and the bracket are dropped as soon as the
    // text is set, before anything is added.
    codes->setText(QStringLiteral("X'|[Y"));
    EXPECT_EQ(codes->text(), QStringLiteral("XY"));

    // Deleting asks with the count and the page's caption.
    auto* codeList = qobject_cast<FlexGrid*>(w.control(QStringLiteral("fgQuick(1)")));
    codeList->Select(1, 1);
    boxes.clear();
    // The question is answered Yes by the fixture's message handler, so the selected row really
    // goes and only the header row is left.
    w.pbDel_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(U(u"1個削除します。")));
    EXPECT_EQ(codeList->Rows(), 1);
}

TEST_F(SearchResults, QuickTabSearchesByItsListAndKeepsItsFile) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    w.conditionTabs()->setCurrentIndex(4);
    // The other tabs' controls are greyed; quick saving waits for a condition tab.
    EXPECT_FALSE(w.txt(QStringLiteral("txtChinryo1"))->isEnabled());
    EXPECT_TRUE(w.txt(QStringLiteral("txtChinryo1"))->styleSheet().contains(QStringLiteral("E0E0E0")));
    EXPECT_FALSE(w.control(QStringLiteral("pbQuickSave"))->isEnabled());

    // A code with an apostrophe matches itself only.
    auto* codes = qobject_cast<FlexGrid*>(w.control(QStringLiteral("fgQuick(1)")));
    // The list is filled directly because the code box drops apostrophes, so "A'B" could not be
    // typed in. Two rows and two columns are the header and fixed column plus one entry.
    codes->setCols(2);
    codes->setRows(2);
    codes->setTextMatrix(1, 1, QStringLiteral("A'B"));
    w.button(QStringLiteral("rbnQuick(1)"))->click();
    w.button(QStringLiteral("pbSearch"))->click();
    // Property 3 has the code AB and must not be found; only number 2 carries A'B.
    EXPECT_EQ(count(w), U(u"1件"));
    EXPECT_EQ(w.resultGrid()->TextMatrix(1, w.resultGrid()->ColIndex(QStringLiteral("物件番号"))), QStringLiteral("2"));

    // Numbers: stored with the conditions, read back; a line that is no number is skipped.
    w.button(QStringLiteral("rbnQuick(0)"))->click();
    for (const char* n : {"3", "5"}) {
        w.txt(QStringLiteral("txtQuick(0)"))->setText(QString::fromLatin1(n));
        w.button(QStringLiteral("pbAdd"))->click();
    }
    // The search also writes the number list to its file, which the next lines check and then
    // extend by hand.
    w.button(QStringLiteral("pbSearch"))->click();
    EXPECT_EQ(count(w), U(u"2件"));
    const QString file = AppEnv::nativePath(w.SearchGridFilePath());
    ASSERT_TRUE(QFile::exists(file));
    {
        // The inner block closes the file, so the added lines are on disk before DBQuery_Restore
        // reads it. Of the two only "4" is a number.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("1 OR 1=1\n4\n");
    }
    auto* numbers = qobject_cast<FlexGrid*>(w.control(QStringLiteral("fgQuick(0)")));
    // Cuts the list down to its header, so the rows found after the restore can only come from the
    // file: 3 and 5 from the search and then the added 4, in the order of the file.
    numbers->setRows(1);
    w.DBQuery_Restore();
    ASSERT_EQ(numbers->Rows(), 4);
    EXPECT_EQ(numbers->TextMatrix(1, 1), QStringLiteral("3"));
    EXPECT_EQ(numbers->TextMatrix(2, 1), QStringLiteral("5"));
    EXPECT_EQ(numbers->TextMatrix(3, 1), QStringLiteral("4"));

    // Reset on tab 5 empties the quick lists only; back on a condition tab the controls come back.
    w.conditionTabs()->setCurrentIndex(0);
    // A value on a condition tab is set as a marker. It must survive the reset pressed on the
    // quick tab, which empties both quick lists and leaves the other conditions alone.
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("1000"));
    EXPECT_TRUE(w.txt(QStringLiteral("txtChinryo1"))->isEnabled());
    EXPECT_FALSE(w.control(QStringLiteral("pbQuickSave"))->isEnabled()) << "the quick list file exists";
    w.conditionTabs()->setCurrentIndex(4);
    w.button(QStringLiteral("pbReset"))->click();
    EXPECT_EQ(numbers->Rows(), 1);
    EXPECT_EQ(codes->Rows(), 1);
    EXPECT_EQ(w.txt(QStringLiteral("txtChinryo1"))->text(), QStringLiteral("1000"));
}

TEST_F(SearchResults, RestoredQuickListsThatDifferFromTheCallersQueryAreWhatTheListShows) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    w.conditionTabs()->setCurrentIndex(4);
    w.button(QStringLiteral("rbnQuick(0)"))->click();
    for (const char* n : {"3", "5"}) {
        w.txt(QStringLiteral("txtQuick(0)"))->setText(QString::fromLatin1(n));
        w.button(QStringLiteral("pbAdd"))->click();
    }
    w.button(QStringLiteral("pbSearch"))->click();
    ASSERT_EQ(count(w), U(u"2件"));
    // Closing only hides this list search, so the same window is shown again below without another
    // prepared() call.
    w.button(QStringLiteral("pbClose"))->click();

    // The caller lists every property now; the window comes back on tab 5 with its numbers.
    builder.setWhereParts(QString());
    w.ShowSearch(&caller, 0, 3, false, false);
    ASSERT_EQ(w.conditionTabs()->currentIndex(), 4);
    auto* numbers = qobject_cast<FlexGrid*>(w.control(QStringLiteral("fgQuick(0)")));
    ASSERT_EQ(numbers->Rows(), 3);
    EXPECT_FALSE(builder.WhereParts().isEmpty());
    EXPECT_EQ(count(w), U(u"2件")) << "the list is filtered by the numbers shown";
}

TEST_F(SearchResults, HeaderSortRequeriesAndIsRememberedOutsideTheCounterSearch) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    FlexGrid* g = w.resultGrid();
    // The first click on a new sort column sorts upwards, which puts number 1 (48000) on top. The
    // second click on the same column turns the order round and brings number 5 (80000) up.
    clickHeader(g, QStringLiteral("賃料"));
    EXPECT_EQ(builder.SortParts(), U(u"賃料"));
    EXPECT_EQ(builder.OrderParts(), QStringLiteral("ASC"));
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(QStringLiteral("物件番号"))), QStringLiteral("1"));
    clickHeader(g, QStringLiteral("賃料"));
    EXPECT_EQ(builder.OrderParts(), QStringLiteral("DESC"));
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(QStringLiteral("物件番号"))), QStringLiteral("5"));
    // The table is indexed by kind, here 0, and keeps the last direction chosen, not the first.
    EXPECT_EQ(MastSort[0].SortItem, U(u"賃料"));
    EXPECT_EQ(MastSort[0].SortMode, QStringLiteral("DESC"));

    // A memo column is never sorted.
    const int memo = g->ColIndex(QStringLiteral("メモ"));
    ASSERT_GT(memo, 0);
    bool cancel = false;
    int order = 1;
    // The window answers through the cancel reference, so the signal is raised with a local
    // variable and its value read back at once. The builder must still hold the rent sort
    // afterwards.
    emit g->BeforeSort(memo, order, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(builder.SortParts(), U(u"賃料"));
    unload();

    // The counter search sorts its list but keeps the remembered sort.
    MastSort = {};
    FeatureWindows::registerAll();
    QWidget menu;
    auto* counter = qobject_cast<fEstSrchEx*>(fEstSrchEx::OpenUserSearch(&menu, 0, 3));
    ASSERT_NE(counter, nullptr);
    clickHeader(counter->resultGrid(), QStringLiteral("物件番号"));
    EXPECT_EQ(counter->SQLBuilder()->SortParts(), U(u"物件番号"));
    EXPECT_EQ(MastSort[0].SortItem, QString());
}

TEST_F(SearchResults, ColumnMenuChangesAreSavedWithTheLayout) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    FlexGrid* g = w.resultGrid();
    const int rent = g->ColIndex(QStringLiteral("賃料"));
    w.ShowColumnMenu(g->ColAlignment(rent), rent, 10, 10);
    auto* menu = w.findChild<QMenu*>(QStringLiteral("popAlign"));
    // Opening the menu prepares its items for this column. It can be closed right away because the
    // items are triggered by code below and need no visible menu.
    menu->close();
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("popAlign_Item(0)"))->isVisible());
    menu->findChild<QAction*>(QStringLiteral("popAlign_Item(0)"))->trigger();
    EXPECT_EQ(g->ColAlignment(rent), 1);
    g->setColWidth(rent, 2400);
    // Setting a width by code is not a user's drag, so the signal that ends a drag is raised by
    // hand to make the window treat the new width as the user's.
    emit g->AfterUserResize(-1, rent);
    menu->findChild<QAction*>(QStringLiteral("popAlign_Item(9)"))->trigger();
    EXPECT_TRUE(ConfigSetting.SortCursorPos);
    // The window must be built anew here. Otherwise the alignment and width checked below could
    // simply be left over in the old grid instead of read from the saved layout.
    unload();

    // The next search reads them back.
    fEstSrchEx& again = prepared(0);
    again.ShowSearch(&caller, 0, 3, false, false);
    FlexGrid* h = again.resultGrid();
    EXPECT_EQ(h->ColAlignment(h->ColIndex(QStringLiteral("賃料"))), 1);
    EXPECT_EQ(h->ColWidth(h->ColIndex(QStringLiteral("賃料"))), 2400);
}

// A right press on the header row opens the column menu just under the cell pressed, one
// pixel right of its left edge: for the fixed column under the corner cell itself.
TEST_F(SearchResults, ARightPressOnTheHeaderRowOpensTheMenuUnderThatCell) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    w.show();
    QApplication::processEvents();
    FlexGrid* g = w.resultGrid();
    const int rent = g->ColIndex(QStringLiteral("賃料"));
    // Scrolls the rent column into view before its position is measured; the table below stores
    // screen positions that a later scroll would make wrong.
    g->ShowCell(0, rent);
    QApplication::processEvents();
    QHeaderView* columns = g->horizontalHeader();
    QWidget* corner = nullptr;
    // Qt's corner button is a private class, so it cannot be named in a cast and is picked out by
    // its class name.
    for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
        if (b->inherits("QTableCornerButton"))
            corner = b;
    ASSERT_NE(corner, nullptr);
    const struct {
        const char* where;
        QWidget* on;
        QPoint at;
        int cellLeft;  // global
    } presses[] = {
        {"the corner", corner, QPoint(3, 3), g->verticalHeader()->mapToGlobal(QPoint(0, 0)).x()},
        {"a column's header", columns->viewport(), QPoint(columns->sectionViewportPosition(rent - 1) + 10, 5),
         columns->viewport()->mapToGlobal(QPoint(columns->sectionViewportPosition(rent - 1), 0)).x()},
    };
    auto* menu = w.findChild<QMenu*>(QStringLiteral("popAlign"));
    for (const auto& p : presses) {
        QTest::mousePress(p.on, Qt::RightButton, Qt::NoModifier, p.at);
        QTest::mouseRelease(p.on, Qt::RightButton, Qt::NoModifier, p.at);
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible()) << p.where;
        EXPECT_EQ(menu->pos().x(), p.cellLeft + 1) << p.where;
        // Without hiding it, the menu from the first press would satisfy the visibility check of
        // the second.
        menu->hide();
    }
}

TEST_F(SearchResults, AKeepCursorSwitchTheFileRefusesIsTold) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    w.show();
    FlexGrid* g = w.resultGrid();
    const int rent = g->ColIndex(QStringLiteral("賃料"));
    w.ShowColumnMenu(g->ColAlignment(rent), rent, 10, 10);
    auto* menu = w.findChild<QMenu*>(QStringLiteral("popAlign"));
    ASSERT_TRUE(menu->isVisible());
    QAction* keep = menu->findChild<QAction*>(QStringLiteral("popAlign_Item(9)"));
    boxes.clear();
    {
        // The settings file refuses writes only while this object lives. The block ends before the
        // file is read back below.
        RefusedSettingsFile refused(folder.path(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini")));
        // The item is clicked with the mouse at its place in the menu, so the menu must really be
        // on screen, which is asserted above.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(keep).center());
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("75"))) << boxes[0].toStdString();
    EXPECT_EQ(IniFile::readString(folder.path(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini")),
                                  u"Option", u"SortCursorPos", QStringLiteral("<none>")),
              QStringLiteral("<none>"));
}

TEST_F(SearchResults, ACallersStoredDirectionReachesTheStatementOnlyAsAscOrDesc) {
    const struct {
        const char* caller;
        const char* key;
        const char* stored;
        const char* direction;
    } cases[] = {
        {"fDBDel", "DBDelSortMode0", "ASC, (SELECT 1)", "ASC"},
        {"fDBDel", "DBDelSortMode0", "desc", "DESC"},
        {"fEstPrnt", "EstPrintSortMode0", "DROP", "ASC"},
        {"fEstPrnt", "EstPrintSortMode0", " DESC ", "DESC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        IniFile::writeString(folder.path(QStringLiteral("system\\SysCfg.ini")), u"Option", QString::fromLatin1(c.key),
                             QString::fromLatin1(c.stored));
        // The caller's object name decides which stored sort setting is read, so it must be set
        // before the window is prepared and shown.
        caller.setObjectName(QString::fromLatin1(c.caller));
        fEstSrchEx& w = prepared(0);
        w.ShowSearch(&caller, 0, 3, false, false);
        w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("60000"));
        QTest::mouseClick(w.button(QStringLiteral("pbSearch")), Qt::LeftButton);
        EXPECT_EQ(builder.OrderParts(), QString::fromLatin1(c.direction));
        // The statement the search ran.
        const QString sql = builder.Build(true, false, QString());
        // The last ORDER BY is taken so that one inside a subquery is passed over. The search text
        // is 10 characters long, so at + 10 is where the sort terms begin.
        const qsizetype at = sql.lastIndexOf(QStringLiteral(" ORDER BY "));
        ASSERT_GE(at, 0) << sql.toStdString();
        const QString order = sql.mid(at + 10);
        EXPECT_FALSE(order.contains(QStringLiteral("SELECT"))) << sql.toStdString();
        EXPECT_FALSE(order.contains(QStringLiteral("DROP"))) << sql.toStdString();
        // The direction has to stand on each sort term, not just on the last one, because SQL
        // applies it to a single term and sorts the others upwards.
        for (const QString& term : order.split(u','))
            EXPECT_TRUE(term.trimmed().endsWith(u' ' + QString::fromLatin1(c.direction))) << term.toStdString();
        unload();
    }
    caller.setObjectName(QString());
}

TEST_F(SearchResults, CheckColumnTicksOnClickButNotWithShift) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, true);
    // The window is made large and really shown because the clicks below go to cell positions,
    // which exist only once the grid has been laid out.
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    FlexGrid* g = w.resultGrid();
    ASSERT_EQ(g->ColKey(1), U(u"選択"));
    QWidget* cells = g->viewport();
    // The same cell is clicked with Shift and then without, so the modifier is the only difference
    // between staying unticked and being ticked.
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, cellCenter(g, 2, 1));
    EXPECT_EQ(g->CellChecked(2, 1), FlexGrid::Unchecked);
    QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, cellCenter(g, 2, 1));
    EXPECT_EQ(g->CellChecked(2, 1), FlexGrid::Checked);
    EXPECT_EQ(w.GetCheckedNumbers().size(), 1);
    // A click on the fixed corner is on no row: the row ticked stays ticked.
    auto* corner = g->findChild<QAbstractButton*>();
    ASSERT_TRUE(corner != nullptr && corner->isVisible());
    QTest::mouseClick(corner, Qt::LeftButton, {}, corner->rect().center());
    EXPECT_EQ(g->CellChecked(2, 1), FlexGrid::Checked);
    EXPECT_EQ(g->CellChecked(1, 1), FlexGrid::Unchecked);

    // The check-mark menu ticks every row; the ribbon follows.
    w.CheckRows(false, true);
    // Rows() counts the header too, so one is taken off to get the number of properties.
    EXPECT_EQ(w.CountCheckedRows(), g->Rows() - 1);
    EXPECT_EQ(w.button(QStringLiteral("RbnAllSel"))->text(), U(u"全解除"));
    // One unticked row is enough to turn the ribbon back to 全選択, since the list is then no longer
    // fully ticked, while the remaining ticks must stay.
    QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, cellCenter(g, 2, 1));
    EXPECT_EQ(g->CellChecked(2, 1), FlexGrid::Unchecked);
    EXPECT_EQ(g->CellChecked(3, 1), FlexGrid::Checked) << "unticking one row leaves the others";
    EXPECT_EQ(w.button(QStringLiteral("RbnAllSel"))->text(), U(u"全選択"));
    EXPECT_FALSE(w.button(QStringLiteral("RbnAllSel"))->isChecked());
}

TEST_F(SearchResults, DoubleClickOpensTheSheetViewOfTheRow) {
    QList<dDrawViewRequest> opened;
    // Catches the request for a sheet view and returns no window, so the test can examine what was
    // asked for without a sheet opening.
    WindowRegistry::registerFactory<dDrawViewRequest>([&](const FeatureRequest&, const dDrawViewRequest& r) -> QWidget* {
        opened << r;
        return nullptr;
    });
    ConfigSetting.DeadLine = 21;
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    FlexGrid* g = w.resultGrid();
    const int row = rowOf(g, 3);
    // The tip is made of the row's place in the list and the property number, here 3.
    EXPECT_EQ(w.ScrollTip(row), QString::number(row) + U(u"行目 : 3"));
    // The short sheet, without the validity date.
    w.chk(QStringLiteral("chkDeadline"))->setValue(0);
    w.button(QStringLiteral("rbnDrawView"))->click();
    EXPECT_EQ(w.button(QStringLiteral("rbnDrawView"))->text(), U(u"簡易"));
    // A double click is a press, a release and the double-click press.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(g, row, 2));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(g, row, 2));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].Number, 3);
    EXPECT_EQ(opened[0].Symbol, 0);
    // The date is the fixed 14 June plus 21 days. It is passed on even though the validity check
    // box is off.
    EXPECT_EQ(opened[0].DeadlineDate, QStringLiteral("2016/07/05"));
    EXPECT_EQ(opened[0].Style, 3);
    EXPECT_FALSE(opened[0].StayOnTop);
    EXPECT_EQ(opened[0].DispCode, QString()) << "BCodeMode 0 shows no code";
    EXPECT_EQ(opened[0].Type, 1);
    // Opening the sheet also stores the check box. The "0" written here is the value that the
    // refused write further down must leave in place.
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(w.SystemFilePath()), u"SrchSetting-0", u"ForceNotDeadline"),
              QStringLiteral("0"));

    // A search file that refuses the tick: told, and no sheet opens against it.
    w.chk(QStringLiteral("chkDeadline"))->setValue(1);
    boxes.clear();
    {
        RefusedSettingsFile refused(AppEnv::nativePath(w.SystemFilePath()));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(g, row, 2));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(g, row, 2));
    }
    EXPECT_EQ(opened.size(), 1);
    // Exactly one message is expected: the failure is told once, and the count of opened sheets
    // stays at 1, so the request was stopped before it reached the factory.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("エラー番号：75"))) << boxes[0].toStdString();
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(w.SystemFilePath()), u"SrchSetting-0", u"ForceNotDeadline"),
              QStringLiteral("0"));

    // The header row and the counter search: nothing opens on the header; the counter
    // search keeps the sheet in front of itself.
    QTest::mouseDClick(g->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    EXPECT_EQ(opened.size(), 1);
    unload();
    FeatureWindows::registerAll();
    // Registered a second time, after registerAll, so that the recording factory is the one in
    // force when the counter search asks for a sheet.
    WindowRegistry::registerFactory<dDrawViewRequest>([&](const FeatureRequest&, const dDrawViewRequest& r) -> QWidget* {
        opened << r;
        return nullptr;
    });
    QWidget menu;
    auto* counter = qobject_cast<fEstSrchEx*>(fEstSrchEx::OpenUserSearch(&menu, 0, 3));
    ASSERT_NE(counter, nullptr);
    QApplication::processEvents();
    FlexGrid* cg = counter->resultGrid();
    QTest::mouseClick(cg->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(cg, 1, 2));
    QTest::mouseDClick(cg->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(cg, 1, 2));
    ASSERT_EQ(opened.size(), 2);
    // The list search above asked for the sheet without this flag, so it depends on how the search
    // was opened.
    EXPECT_TRUE(opened[1].StayOnTop);
    EXPECT_FALSE(counter->windowFlags() & Qt::WindowStaysOnTopHint);  // the search leaves the topmost windows
    EXPECT_TRUE(counter->isVisible());
}

TEST_F(SearchResults, ThePostalLookUpClosesTheOpenSheetViewFirst) {
    FeatureWindows::registerAll();
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    FlexGrid* g = w.resultGrid();
    const int row = rowOf(g, 3);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(g, row, 2));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(g, row, 2));
    // A QPointer turns null when its widget is deleted, so the test can ask about the sheet view
    // after it has gone.
    QPointer<QWidget> view = w.DrawView();
    ASSERT_TRUE(view && view->isVisible()) << boxes.join(u'\n').toStdString();

    bool lookUpShown = false;
    // Starts with the failing value, so the check passes only if the look-up really opened and
    // found the sheet view hidden.
    bool viewShownMeanwhile = true;
    // Set up before the click, because the button's handler does not return while the dialog is
    // open. The callback examines the sheet view at that moment and then ends the dialog.
    TestDialogs::whenModal<dPostAddrEx>([&](dPostAddrEx* d) {
        lookUpShown = true;
        viewShownMeanwhile = view && view->isVisible();
        d->reject();
    });
    w.button(QStringLiteral("pbYubin"))->click();
    EXPECT_TRUE(lookUpShown);
    EXPECT_FALSE(viewShownMeanwhile);
    // The sheet view is only marked for deletion when it closes; this carries the deletion out so
    // that the pointer can be checked.
    flushDeletes();
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(w.DrawView(), nullptr);
}

TEST_F(SearchResults, QuickSaveAndOpenGoThroughTheSavedSearchList) {
    fFindList::registerWindow();
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("60000"));
    w.button(QStringLiteral("pbSearch"))->click();
    ASSERT_EQ(count(w), U(u"3件"));
    // The hook plays the user inside the saved-search window: it is handed the open window, types
    // a title and saves. It has to be in place before the button is clicked.
    fFindList::setShowHook([](fFindList& l) {
        EXPECT_EQ(l.windowTitle(), U(u"検索条件保存"));
        l.titleBox()->setText(U(u"6万以上"));
        l.Save();
    });
    w.button(QStringLiteral("pbQuickSave"))->click();
    EXPECT_EQ(w.QuickSearchTitle, U(u"6万以上"));

    w.button(QStringLiteral("pbReset"))->click();
    EXPECT_EQ(w.txt(QStringLiteral("txtChinryo1"))->text(), QString());
    fFindList::setShowHook([](fFindList& l) {
        // Two rows are the header and the one search just saved. An assertion that fails here
        // leaves only the hook, not the test.
        ASSERT_EQ(l.grid()->Rows(), 2);
        l.ChooseRow(1);
    });
    w.button(QStringLiteral("pbQuickOpen"))->click();
    // The reset had emptied this field, so the value comes from the saved search. The count shows
    // that the search was run as well: numbers 3, 4 and 5 cost 60000 or more.
    EXPECT_EQ(w.txt(QStringLiteral("txtChinryo1"))->text(), QStringLiteral("60000"));
    EXPECT_EQ(count(w), U(u"3件"));
    EXPECT_EQ(w.QuickSearchTitle, U(u"6万以上"));
}

// The quick save proposes the search's own title: none on the first save and after a
// reset, whatever title another window's save handled last.
TEST_F(SearchResults, QuickSaveProposesItsOwnTitleNotTheLastOneHandled) {
    fFindList::registerWindow();
    {
        IFindList customers;
        customers.CallMode = -1;
        customers.FileName = AppFolder() + U(u"system\\staffCustSrchItems.ini");
        QFile f(AppEnv::nativePath(customers.FileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Items]\r\n");
        f.close();
        customers.SysPath = AppFolder() + U(u"system\\");
        customers.sql = U(u"SELECT * FROM 顧客マスタ");
        fFindList::setShowHook([](fFindList& l) {
            l.titleBox()->setText(U(u"顧客A"));
            l.Save();
        });
        customers.Show();
        ASSERT_EQ(customers.Title, U(u"顧客A"));
    }
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    QStringList proposed;
    // Replaces the saving hook. This one notes the proposed title and closes without saving, so
    // the first round cannot leave a title for the second.
    fFindList::setShowHook([&](fFindList& l) {
        proposed << l.titleBox()->text();
        l.close();
    });
    auto runAndSave = [&] {
        w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("60000"));
        QTest::mouseClick(w.button(QStringLiteral("pbSearch")), Qt::LeftButton);
        QTest::mouseClick(w.button(QStringLiteral("pbQuickSave")), Qt::LeftButton);
    };
    runAndSave();
    QTest::mouseClick(w.button(QStringLiteral("pbReset")), Qt::LeftButton);
    runAndSave();
    // Two empty entries are expected, not just empty titles: a list of another length would mean
    // that the saved-search window did not open on each round.
    EXPECT_EQ(proposed, (QStringList{QString(), QString()}));
}

TEST_F(SearchResults, AnAgentSearchsSortDialogOffersTheColumnsOfItsList) {
    fEstSrchEx& w = prepared(3);
    w.ShowAgentSearch(&caller, 2, 0, QString(), 0, 3, false, 1);
    // Keeps -1 if the dialog never appears, so the check for kind 3 fails instead of passing by
    // chance.
    int kind = -1;
    QStringList keys;
    // The sort button opens a modal dialog and does not return until it closes. The zero timer is
    // started beforehand and fires inside the dialog's own event loop, where the dialog can be
    // read and closed.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<dSortOrderChg*>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        kind = d->Syubetu();
        auto* combo = d->findChild<VbComboBox*>(QStringLiteral("cmbKey"));
        for (int i = 1; i < combo->count(); ++i)
            keys << combo->itemText(i);
        d->close();
    });
    w.button(QStringLiteral("pbSort"))->click();
    EXPECT_EQ(kind, 3);
    const QString key = grid.BuildKey(QStringLiteral("B"), 3, QString());
    // The same layout is read again through the fixture's grid manager, which gives the column
    // keys of kind 3 to hold the dialog's choices against.
    grid.Readfile(key, QStringLiteral("Bukken"), 3, false, false, QString());
    const auto group = grid.Groups().Find(key, 1);
    ASSERT_TRUE(group);
    QStringList listed;
    for (const auto& c : group->Columns())
        listed << c->Key();
    // Without this check an empty choice list would let the loop below pass without testing
    // anything.
    ASSERT_FALSE(keys.isEmpty());
    for (const QString& k : keys)
        EXPECT_TRUE(listed.contains(k)) << k.toStdString();
}

TEST_F(SearchResults, SortDialogRequeriesAndKeepsTheRow) {
    ConfigSetting.SortCursorPos = true;
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    FlexGrid* g = w.resultGrid();
    g->Select(rowOf(g, 3), 1);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<dSortOrderChg*>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        shown = true;
        // Picks the descending option and closes with the dialog's button, which accepts the
        // choice. The new direction must reach both the builder and the remembered sort.
        d->findChild<QRadioButton*>(QStringLiteral("optSort(1)"))->click();
        d->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    });
    w.button(QStringLiteral("pbSort"))->click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(builder.OrderParts().contains(QStringLiteral("DESC")));
    EXPECT_EQ(MastSort[0].SortMode, builder.OrderParts());
    // The row is looked up again after the sort, because property 3 may have moved. What must stay
    // is the property selected, not the row number.
    EXPECT_EQ(g->Row(), rowOf(g, 3));

    // Without the switch the first row is selected after the sort.
    ConfigSetting.SortCursorPos = false;
    g->Select(rowOf(g, 3), 1);
    // This time the dialog is closed with its sort unchanged, so the jump to row 1 comes from the
    // switch being off and not from a new order.
    QTimer::singleShot(0, [&] {
        if (auto* d = QApplication::activeModalWidget())
            d->close();
    });
    w.button(QStringLiteral("pbSort"))->click();
    EXPECT_EQ(g->Row(), 1);
}

} // namespace

// The close box runs the close button: the caller gets the query and the list search is
// only hidden. A close by program code (the program's end) unloads the window instead:
// nothing goes to the caller, no placement is kept and the search-items file goes.
TEST_F(SearchResults, OnlyTheCloseBoxHandsTheQueryToTheCaller) {
    const struct {
        const char* name;
        bool closeBox;
        QStringList calls;
        bool stillLoaded, placementKept, itemsFileKept;
    } cases[] = {
        {"close box", true, {QStringLiteral("Search(false)")}, true, true, true},
        {"close by code", false, {}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a width other than 0 afterwards means that this very close
        // stored the placement.
        WindowStateTable = {};
        caller.calls.clear();
        fEstSrchEx& w = prepared(0);
        w.ShowSearch(&caller, 0, 3, false, false);
        QApplication::processEvents();
        ASSERT_TRUE(w.isVisible());
        const QString items = AppEnv::nativePath(fEstSrchEx::SearchItemsFileFor(&caller));
        // The file is made to exist beforehand, so that its absence after the close by code shows
        // a deletion and not a file that was never written.
        IniFile::writeString(items, u"Search", u"Kept", QStringLiteral("1"));
        IniFile::clearCache();
        ASSERT_TRUE(QFile::exists(items));
        if (c.closeBox)
            TestWindows::pressCloseBox(&w);
        else
            w.close();
        flushDeletes();
        EXPECT_EQ(caller.calls, c.calls);
        EXPECT_EQ(fEstSrchEx::loaded() != nullptr, c.stillLoaded);
        EXPECT_EQ(WindowStateTable[0].Width != 0, c.placementKept);
        EXPECT_EQ(QFile::exists(items), c.itemsFileKept);
        // The close-box case leaves the window loaded and hidden, so it is removed here before the
        // next case starts with a new one.
        unload();
    }
}

// A query started by a button leaves the keyboard focus on that button: the next Enter or
// Space runs it again without a click.
TEST_F(SearchResults, TheButtonThatStartedTheQueryKeepsTheFocus) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    // Qt reports a focus widget only for the active window, so the window is made active before
    // the click.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    QAbstractButton* search = w.button(QStringLiteral("pbSearch"));
    QTest::mouseClick(search, Qt::LeftButton);
    QApplication::processEvents();
    // A disabled widget cannot keep the keyboard focus, so the window has to be enabled again when
    // the query is over for the button to hold it.
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), search);
    // A filled count label shows that the click did start the query, without which the focus check
    // would say little.
    const QString counted = count(w);
    EXPECT_FALSE(counted.isEmpty());
}
