// The data maintenance window's list queries: the sort of the customer and agent lists,
// the stored property sort, the class hand-off, the tab switch and the search-items file.
#include <gtest/gtest.h>
#include <QStyleOptionComboBox>
#include <QStyle>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "building/fTouDelset.h"
#include "core/accounts/cStoreContext.h"
#include "agent/fAgentMastExRequest.h"
#include "core/accounts/dPassInp.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "schedule/delete/fSchedulDelSet.h"
#include "schedule/delete/fSchedulDelSetRequest.h"
#include "core/config/SettingsFile.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/fDBDel.h"
#include "mail/settings/fMailDelset.h"
#include "mail/settings/fMailDelsetRequest.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DataSource.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "datamaint/MaintSupport.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

using namespace Qt::StringLiterals;

namespace {

// Each test gets its own application folder, database and rights store. The prompts of the boxes
// shown pile up in boxes, so a test proves a silent run by finding that list empty at its end.
class DataMaintWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user name becomes part of the name of the search-items file, which the hand-off test
        // looks for.
        AppEnv::setUserName(u"ta-ro"_s);
        setStoreContext(&store);
        // The placement table and the two list queries are global, so they are emptied here.
        // Otherwise a window size or a query of an earlier test would reach this one.
        WindowStateTable[fDBDel::kWindowEntry] = WindowPlacement{};
        CustListQuery = {};
        AgentListQuery = {};
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // The box is answered with OK at once and never shown, so no modal loop can hold the test
        // up.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return MsgBox::vbOK;
        });
        // The readings run against the numbers: customer 1 gets ア + 4 = ウ, customer 2 イ and
        // customer 3 ア. The step is 2 because the small kana lie between the full ones. A sort by
        // reading therefore gives 3, 2, 1 and cannot be mistaken for a sort by number.
        for (int no : {1, 2, 3})
            db.execute(u"INSERT INTO 顧客マスタ (顧客番号, 氏名フリガナ, 顧客種別) VALUES (?, ?, 0)"_s, {no, QString(QChar(u'ア' + 2 * (3 - no)))});
        // Agent 2 has the first reading and type 3, which shows in the 元付 list as well as in the
        // 客付 list. Agents 1 and 3 show in one of them each.
        for (const char* row : {"1, 'イ', 1", "2, 'ア', 3", "3, 'ウ', 2"})
            db.execute(u"INSERT INTO 業者マスタ (業者No, 業者名フリガナ, 業者種別) VALUES ("_s + QString::fromUtf8(row) + u')');
        // Properties 11 and 12 go into the table of handled properties and 13 into T_不要物件, so the
        // numbers in a list tell which table was queried.
        for (int no : {11, 12})
            db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (?, 0, 0)"_s, {no});
        db.execute(u"INSERT INTO T_不要物件 (物件番号, 物件分類, 種別) VALUES (13, 2, 0)"_s);
    }
    // The windows go first, while the database, the box handler and the store they use are still
    // there. The handler and the store context point into this fixture and must be unset before it
    // is destroyed.
    void TearDown() override {
        TestWindows::deleteOwnerless();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
    }
    // The tabs share the one data source, so this is the query of whichever tab queried last.
    QString source(fDBDel* w) { return w->findChild<ldb::DataSource*>(u"Data1"_s)->recordSource(); }
    // Reads a grid column by its key from row 1 on, as row 0 holds the headings. A grid without
    // records gives an empty list.
    QStringList column(fDBDel* w, const char* grid, const QString& key) {
        auto* g = w->findChild<FlexGrid*>(QString::fromLatin1(grid));
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(key));
        return out;
    }
    // Call this before the window is opened: the stored sort is expected in SortTable straight
    // after Open.
    void writeCfg(const QString& key, const QString& value) {
        SettingsFile(AppFolder() + u"system\\SysCfg.ini"_s).write(u"Option"_s, key, value);
    }


    // Members are destroyed in reverse order, so the database handle declared below goes before
    // the folder its file lies in.
    TempAppFolder folder;
    RightsStore store;
    ldb::Database db;
    QStringList boxes;
};

// Follows the ORDER BY from the checked columns to the rows shown. The checks compare the end of
// the query text, then the order of the numbers in the grid.
TEST_F(DataMaintWindowTest, CustomerAndAgentListsSortByCheckedColumns) {
    fDBDel* w = fDBDel::Open(nullptr, 0);
    w->SelectTab(2);
    // With nothing checked yet the list sorts by reading first and by number second.
    EXPECT_TRUE(source(w).endsWith(u" ORDER BY [氏名フリガナ] ASC,[顧客番号] ASC"_s)) << source(w).toStdString();
    EXPECT_EQ(w->findChild<QLabel*>(u"lbSearchCount(2)"_s)->text(), u"3人"_s);

    // The checked columns come first and the remaining sort column is added behind them in the
    // same direction. So 顧客番号 with DESC gives number descending, then reading descending. The last
    // name carries a bracket and more SQL, matches no column and is dropped, which leaves the
    // default order.
    const struct {
        const char* items;
        const char* order;
        const char* orderBy;
    } cases[] = {
        {"顧客番号", "DESC", " ORDER BY [顧客番号] DESC,[氏名フリガナ] DESC"},
        {"無い項目,顧客番号", "DROP", " ORDER BY [顧客番号] ASC,[氏名フリガナ] ASC"},  // no field: dropped; no direction: ASC
        {"氏名]; DROP TABLE 顧客マスタ", "", " ORDER BY [氏名フリガナ] ASC,[顧客番号] ASC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        w->DBQuery_Search(CustListQuery.Sql, QString::fromUtf8(c.items), QString::fromUtf8(c.order), true);
        EXPECT_TRUE(source(w).endsWith(QString::fromUtf8(c.orderBy))) << source(w).toStdString();
    }
    // The last case ended in the default order, so the readings ア, イ, ウ bring up customers 3, 2,
    // 1.
    EXPECT_EQ(column(w, "VSFlexGrid2", u"顧客番号"_s), (QStringList{u"3"_s, u"2"_s, u"1"_s})) << "by reading";

    // The agent tab: 元付 agents by their reading, then number.
    w->SelectTab(3);
    EXPECT_TRUE(source(w).endsWith(u" ORDER BY [業者名フリガナ] ASC,[業者No] ASC"_s)) << source(w).toStdString();
    // Of types 1, 3 and 2 this list takes 1 and 3. Agent 2 stands before agent 1 because ア sorts
    // before イ.
    EXPECT_EQ(column(w, "VSFlexGrid3", u"業者No"_s), (QStringList{u"2"_s, u"1"_s}));
    EXPECT_EQ(w->findChild<QLabel*>(u"lbSearchCount(1)"_s)->text(), u"2社"_s);
    w->findChild<VbComboBox*>(u"cboSyubetuG"_s)->setListIndex(1);  // 客付
    // Now types 2 and 3 are taken: agent 2 stays, agent 1 goes and agent 3 comes in behind by its
    // reading ウ.
    EXPECT_EQ(column(w, "VSFlexGrid3", u"業者No"_s), (QStringList{u"2"_s, u"3"_s}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// Walks one window through its whole life: a stored sort that needs correcting, queries that must
// and must not run, and the files and settings left after closing.
TEST_F(DataMaintWindowTest, ClassHandOffTabSwitchAndStoredSort) {
    // Neither value is usable as stored: DROP is no sort direction and the first column does not
    // exist. The window falls back to ASC and keeps the known column, 物件番号.
    writeCfg(u"DBDelSortMode0"_s, u"DROP"_s);
    writeCfg(u"DBDelSortItem0"_s, u"無い項目,物件番号"_s);
    fDBDel* w = fDBDel::Open(nullptr, 0);
    EXPECT_EQ(w->SortTable[0].Mode, u"ASC"_s);
    EXPECT_EQ(w->SortTable[0].Items, u"物件番号"_s) << "a stored column the layout does not know is dropped";

    // The database tab runs no query.
    w->SelectTab(1);
    EXPECT_EQ(column(w, "VSFlexGrid1", u"物件番号"_s), (QStringList{u"11"_s, u"12"_s}));
    // The query text is kept to show that entering tab 4 leaves the shared data source as it was.
    const QString before = source(w);
    w->SelectTab(4);
    EXPECT_EQ(source(w), before);

    // The class from a search sets the box without a query; the next click queries.
    w->SelectTab(1);
    auto* cls = w->findChild<VbComboBox*>(u"cmbClass"_s);
    // Property 14 is added without the window's knowledge. Had DBQuery_Change queried, the list
    // would no longer hold its two old rows.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (14, 0, 0)"_s);
    w->DBQuery_Change(2);
    EXPECT_EQ(cls->text(), u"全て"_s);
    EXPECT_EQ(column(w, "VSFlexGrid1", u"物件番号"_s).size(), 2);
    cls->setListIndex(1);
    // Index 1 lists the property from T_不要物件 alone, so the click did query and took the other
    // table.
    EXPECT_EQ(column(w, "VSFlexGrid1", u"物件番号"_s), QStringList{u"13"_s});

    // The property search's hand-over: the flag lands in the unused sort columns.
    w->DBQuery_Search(u"SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号=14"_s, true);
    // The statement handed over is run as it is: only property 14 is listed, although the class
    // box still stands on the other table.
    EXPECT_EQ(column(w, "VSFlexGrid1", u"物件番号"_s), QStringList{u"14"_s});

    // The search-items files are the window's own and go with it.
    const QString items = AppEnv::nativePath(w->SearchItemsFile());
    EXPECT_TRUE(items.contains(u"ta-ro"_s));
    // An empty file is enough here, since only its existence is checked after the close.
    QFile f(items);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile c(AppEnv::nativePath(fDBDel::CustSearchItemsFile()));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.close();
    // The search window's quick-search grid file of the user goes too.
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    // The temporary QFile closes at the end of the statement, so no handle is left on the file
    // when the window deletes it.
    QFile(grid).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::exists(grid));
    w->close();
    // Lets the events posted by the close run before the files are looked for.
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_FALSE(QFile::exists(grid));
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(fDBDel::CustSearchItemsFile())));
    // Closing writes the corrected direction back, so the unusable DROP is gone from the settings
    // file.
    EXPECT_EQ(SettingsFile(AppFolder() + u"system\\SysCfg.ini"_s).readText(u"Option"_s, u"DBDelSortMode0"_s), u"ASC"_s);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(DataMaintWindowTest, MailDeletionDisablesTheWindowUntilItCloses) {
    fDBDel* w = fDBDel::Open(nullptr, 0);
    auto* button = w->findChild<QPushButton*>(u"pbMailDelete"_s);
    ASSERT_TRUE(button->isEnabled());

    // Without the dialog the window must not stay disabled.
    WindowRegistry::registerFactory<fMailDelsetRequest>({});
    // An empty factory means the request opens nothing. The window must then be enabled again, as
    // there is no dialog whose closing could do it.
    button->click();
    EXPECT_TRUE(w->isEnabled());

    fMailDelset::registerWindow();
    button->click();
    // The window is looked up among the top-level widgets, and exactly one proves that the earlier
    // click without a factory left none behind.
    const auto dialogs = TestWindows::topLevel<fMailDelset>();
    ASSERT_EQ(dialogs.size(), 1);
    fMailDelset* dialog = dialogs.front();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), u"メール削除"_s);
    EXPECT_FALSE(w->isEnabled());
    dialog->close();
    QApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The registry outlives the test, so the factory is emptied again for the tests that follow.
    WindowRegistry::registerFactory<fMailDelsetRequest>({});
}

TEST_F(DataMaintWindowTest, ScheduleDeletionDisablesTheWindowUntilItCloses) {
    fSchedulDelSet::registerWindow();
    fDBDel* w = fDBDel::Open(nullptr, 0);
    auto* button = w->findChild<QPushButton*>(u"pbSchedulDelete"_s);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    fSchedulDelSet* dialog = fSchedulDelSet::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog has to know this window as its caller, since it is this window that is enabled
    // again when the dialog closes.
    EXPECT_EQ(dialog->caller(), w);
    EXPECT_FALSE(w->isEnabled());
    dialog->close();
    QApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    WindowRegistry::registerFactory<fSchedulDelSetRequest>({});
}

TEST_F(DataMaintWindowTest, BuildingDeletionOpensAfterTheRightAndThePassword) {
    fTouDelset::registerWindow();
    fDBDel* w = fDBDel::Open(nullptr, 0);
    auto* button = w->findChild<QPushButton*>(u"pbTouDel"_s);
    ASSERT_TRUE(button->isEnabled());
    // The answer is prepared before the click because the password is asked for while the click is
    // still being handled.
    answerPassword(w, false);
    button->click();
    const auto windows = TestWindows::topLevel<fTouDelset>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
    EXPECT_FALSE(w->isEnabled()) << "disabled while the building deletion is open";
    windows.front()->close();
    QApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    WindowRegistry::registerFactory<fTouDelsetRequest>({});
}

TEST_F(DataMaintWindowTest, BuildingDeletionRefusedLeavesTheWindowEnabled) {
    fTouDelset::registerWindow();
    fDBDel* w = fDBDel::Open(nullptr, 0);
    auto* button = w->findChild<QPushButton*>(u"pbTouDel"_s);
    // The first case is stopped by the missing right, with a box. The second has the right but
    // cancels the password, which ends it without a word.
    const struct {
        bool allowed;
        bool cancelPassword;
        const char16_t* box;
    } cases[] = {
        {false, false, u"削除する権限がありません。"},
        {true, true, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowed);
        // The window stays open over both cases, so the right has to be looked up at the click and
        // not when the window opens.
        store.allowed = c.allowed;
        boxes.clear();
        answerPassword(w, c.cancelPassword);
        button->click();
        QApplication::processEvents();
        EXPECT_TRUE(TestWindows::topLevel<fTouDelset>().isEmpty());
        EXPECT_TRUE(w->isEnabled());
        // Joining the prompts covers both cases in one check: no box at all gives the empty text.
        EXPECT_EQ(boxes.join(u'|'), QString::fromUtf16(c.box));
    }
    WindowRegistry::registerFactory<fTouDelsetRequest>({});
}

TEST_F(DataMaintWindowTest, ClosingTakesTheCustomerSearchAndTheAgentRegistersAlong) {
    FeatureWindows::registerAll();
    fDBDel* w = fDBDel::Open(nullptr, 0);
    w->SelectTab(2);
    QTest::mouseClick(w->findChild<QPushButton*>(u"pbSearch(2)"_s), Qt::LeftButton);
    QWidget* agent = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = w}, fAgentMastExRequest{.Caller = w, .Mode = 2, .GyosyaNo = u"1"_s}, agent);
    // Counts visible top-level windows by object name. A hidden window counts as 0 here, which is
    // why the hidden register below is followed by a pointer instead.
    auto shown = [](const char16_t* name) {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            n += top->objectName() == QStringView(name) && top->isVisible();
        return n;
    };
    ASSERT_EQ(shown(u"fCustSrch"), 1);
    ASSERT_EQ(shown(u"fAgentMastEx"), 1);
    // A second register, loaded but hidden, goes as well.
    QWidget* hidden = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = w}, fAgentMastExRequest{.Caller = w, .Mode = 2, .GyosyaNo = u"1"_s}, hidden);
    ASSERT_NE(hidden, nullptr);
    hidden->hide();
    // QPointer turns null when the widget is destroyed, so it tells a deleted register from one
    // that is merely hidden.
    const QPointer<QWidget> hiddenLeft(hidden);

    QTest::mouseClick(w->findChild<QPushButton*>(u"pbEnd"_s), Qt::LeftButton);
    QApplication::processEvents();
    // processEvents does not carry out deleteLater by itself here, so the deferred deletions are
    // delivered explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(u"fCustSrch"), 0);
    EXPECT_EQ(shown(u"fAgentMastEx"), 0);
    EXPECT_TRUE(hiddenLeft.isNull()) << "a hidden agent register stayed loaded";
    EXPECT_EQ(shown(u"fDBDel"), 0) << "a closing search or register shows nothing again";
}

TEST_F(DataMaintWindowTest, CombosDropSixteenLinesAndTheSetupBoxesLimitTheirTexts) {
    fDBDel* w = fDBDel::Open(nullptr, 0);
    for (VbComboBox* c : w->findChildren<VbComboBox*>()) {
        EXPECT_EQ(c->maxVisibleItems(), 16) << c->objectName().toStdString();
        // A drop-down list drops its 16 lines too, not a pop-up menu of every entry.
        QStyleOptionComboBox option;
        // initFrom fills in the general widget state but not the combo's own fields, so editable
        // is set by hand. A style hint of 0 means a list that honours maxVisibleItems; otherwise
        // Qt may show a menu with all entries.
        option.initFrom(c);
        option.editable = c->isEditable();
        if (!c->isEditable())
            EXPECT_EQ(c->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, c), 0) << c->objectName().toStdString();
    }
    const std::pair<const char*, int> limits[] = {{"cobTantousha", 50}, {"cobStation", 50},  {"cobTrain", 50},
                                                  {"cobChuugaku", 100}, {"cobSyougaku", 100}, {"cobHeyaType", 20},
                                                  {"cboJinin", 2}};
    for (const auto& [name, length] : limits) {
        auto* c = w->findChild<VbComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        ASSERT_NE(c->textBox(), nullptr) << name;
        c->textBox()->clear();
        // Five characters too many are typed: for cboJinin with its limit of 2 that is seven
        // digits, of which two remain.
        c->textBox()->typeText(QString(length + 5, u'1'));  // typed or pasted
        // These two combos take entries from their list only, so typed text leaves them empty
        // whatever their limit is.
        const bool pickOnly = QLatin1String(name) == "cobStation" || QLatin1String(name) == "cobTrain";
        EXPECT_EQ(c->currentText().size(), pickOnly ? 0 : length) << name;
        // An entry picked from the list is taken whole.
        c->addItem(QString(length + 5, u'2'));
        // The limit holds for typing and not for the list: an entry of seven characters in
        // cboJinin stays seven characters long.
        c->setListIndex(c->count() - 1);
        EXPECT_EQ(c->currentText().size(), length + 5) << name;
    }
}

TEST_F(DataMaintWindowTest, TheDatabaseToolsStayCentredOverTheirDescriptionWhenTheWindowGrows) {
    fDBDel* w = fDBDel::Open(nullptr, 0);
    w->SelectTab(4);
    // The window must grow first, as a fixed layout would also pass at its original size.
    w->resize(w->width() + 300, w->height() + 200);
    QApplication::processEvents();
    auto* page = w->findChild<QWidget*>(u"SSActiveTabPanel3"_s);
    auto* description = w->findChild<QTextEdit*>(u"rtfDB"_s);
    const char* rows[2][5] = {{"pbCompact", "pbPicture", "pbDBbkup", "pbRestore", "pbSchedulDelete"},
                              {"pbMailDelete", "pbZeikinSet", "pbTaxChange", "pbMailBukkenDelete", "pbTouDel"}};
    auto button = [w](const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); };
    // The left edge is worked out from the two halves, each rounded down. A page of 801 and a
    // description of 500 pixels give 400 - 250 = 150.
    EXPECT_EQ(button("pbCompact")->x(), page->width() / 2 - description->width() / 2);
    EXPECT_EQ(description->x(), button("pbCompact")->x());
    // The measures are twips at 15 to the pixel, so 4680 is 312 pixels. The description takes up
    // the rest of the page height and grows with it.
    EXPECT_EQ(description->height(), page->height() - 4680 / 15);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(button(rows[1][i])->x(), button(rows[0][i])->x()) << rows[1][i];
        // From the second button on, each starts 345 / 15 = 23 pixels after the end of the one
        // before it.
        if (i > 0)
            EXPECT_EQ(button(rows[0][i])->x(), button(rows[0][i - 1])->x() + button(rows[0][i - 1])->width() + 345 / 15)
                << rows[0][i];
    }
}

// Each record tab: the run button at the list's right, the search button under the
// count, the reset 600 twips before it, all three on the select-all ribbon's line, and
// the list below them down to the pane's foot; also after the window grew.
TEST_F(DataMaintWindowTest, TheListButtonsLineUpUnderTheCount) {
    fDBDel* w = fDBDel::Open(nullptr, 0);
    w->show();
    // The first pass checks the original size; the second adds 300 to the width and 150 to the
    // height.
    for (int grow : {0, 300}) {
        w->resize(w->width() + grow, w->height() + grow / 2);
        for (int tab : {1, 2, 3}) {
            w->SelectTab(tab);
            QApplication::processEvents();
            // The index in the control names does not follow the tabs: the customer tab 2 has
            // index 2 and the agent tab 3 has index 1, with 0 for the properties.
            const int e = tab == 1 ? 0 : tab == 2 ? 2 : 1;
            SCOPED_TRACE(e);
            auto named = [w, e](const char* name) {
                return w->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(e));
            };
            // Command_Under is searched inside this tab's splitter, so that the pane of another
            // tab is not taken.
            auto* under = named("SSSplitter1")->findChild<QWidget*>(u"Command_Under"_s);
            QWidget* del = named("pbDel");
            QWidget* search = named("pbSearch");
            QWidget* reset = named("pbReset");
            QWidget* select = named("rbnSelect");
            // Ordered by the index in the names and not by the tab, so the agents' VSFlexGrid3
            // stands before the customers' VSFlexGrid2.
            static const char* grids[] = {"VSFlexGrid1", "VSFlexGrid3", "VSFlexGrid2"};
            auto* grid = w->findChild<QWidget*>(QString::fromLatin1(grids[e]));
            // 60 twips are 4 pixels of margin at the right; the 600 below are 40 pixels between
            // reset and search.
            EXPECT_EQ(del->x() + del->width(), under->width() - 60 / 15);
            EXPECT_EQ(search->x(), named("lbSearchCount")->x());
            EXPECT_EQ(reset->x(), search->x() - reset->width() - 600 / 15);
            for (QWidget* b : {del, search, reset})
                EXPECT_EQ(b->y(), select->y()) << b->objectName().toStdString();
            // The grid starts one pixel below the buttons. With a button at y 4 and 24 high it
            // starts at 29, and a pane of 400 leaves it 371.
            EXPECT_EQ(grid->geometry(), QRect(0, del->y() + del->height() + 1, under->width(),
                                              under->height() - (del->y() + del->height() + 1)));
        }
    }
}

TEST_F(DataMaintWindowTest, TabOrderHoldsTheListedControlsOnly) {
    fDBDel* w = fDBDel::Open(nullptr, 0);
    const QStringList& order = fDBDel::TabOrderNames();
    ASSERT_EQ(order.size(), 18);
    // A control's place in the list is its tab index, so a name moved or inserted shifts those
    // behind it.
    for (int i = 0; i < order.size(); ++i) {
        auto* c = w->findChild<QWidget*>(order[i]);
        ASSERT_NE(c, nullptr) << order[i].toStdString();
        EXPECT_EQ(VbControl::tabIndex(c), i) << order[i].toStdString();
        EXPECT_TRUE(VbControl::tabStop(c)) << order[i].toStdString();
    }
    // These controls are not in the list and must be skipped by the Tab key.
    for (const QString& name : {u"pbReset(1)"_s, u"pbSearch(1)"_s, u"pbDel(1)"_s, u"cboSyubetu"_s, u"rbnSelect(0)"_s})
        EXPECT_FALSE(VbControl::tabStop(w->findChild<QWidget*>(name))) << name.toStdString();
}

TEST_F(DataMaintWindowTest, PropertyAmountsOfNoneOrNeverEnteredShowEmpty) {
    // Each amount column gets one real amount and one value that is no amount (0 for the rent, -1
    // for the fee). The cells show that only the real ones are printed.
    db.execute(u"UPDATE T_取扱物件 SET 賃料=80000, 共益費_管理費=-1 WHERE 物件番号=11"_s);
    db.execute(u"UPDATE T_取扱物件 SET 賃料=0, 共益費_管理費=3000 WHERE 物件番号=12"_s);
    fDBDel* w = fDBDel::Open(nullptr, 0);
    w->SelectTab(1);
    EXPECT_EQ(column(w, "VSFlexGrid1", u"物件番号"_s), (QStringList{u"11"_s, u"12"_s}));
    EXPECT_EQ(column(w, "VSFlexGrid1", u"賃料"_s), (QStringList{u"80000"_s, QString()}));
    EXPECT_EQ(column(w, "VSFlexGrid1", u"共益費_管理費"_s), (QStringList{QString(), u"3000"_s}));
}

} // namespace
