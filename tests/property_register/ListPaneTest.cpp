// The register window's list pane: size buttons, size lock and the remembered normal
// height; the kind switch of the window's lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "image/IImageOwner.h"
#include "property/register/fEstMastEx.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Fixed answers for the windows under test: an admin level of 1, and captions returned unchanged,
// so a caption can be compared with its plain text.
class PaneContext : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Fixture for the register tests. SetUp prepares folder, globals and database before a window
// exists; TearDown takes them down in dependency order. The helpers drive the window through mouse
// events and read the results back from the splitter, the control tags and the ini file.
class ListPane : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests write files below this folder directly, some before a window is opened, so it must
        // exist first.
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        // Stored heights are in twips and splitter sizes in pixels. At 15 twips per pixel a pane
        // of 150 pixels is stored as 2250, hence the factors of 15 in the tests.
        TwipsPerPixel = 15;
        WindowStateTable = {};
        WindowStateTable[1] = {100 * 15, 50 * 15, 1000 * 15, 700 * 15, 1};
        // The sort order is global and clicking a header changes it, so it is emptied here to keep
        // one test's sort out of the next.
        MastSort = {};
        // Copied before the first change and put back in TearDown, so a test may alter any setting
        // without restoring it.
        savedConfig = ConfigSetting;
        // Two names each for kinds 0 and 1 and none set here for kind 2; the row counts in the
        // KindCase values rest on this.
        ConfigSetting.Syubetu[0].SyumokuName = {u"マンション"_qs, u"アパート"_qs};
        ConfigSetting.Syubetu[1].SyumokuName = {u"店舗"_qs, u"事務所"_qs};
        ConfigSetting.Tokusen[2].Items = {TokuItem{1, u"屋根付"_qs}, TokuItem{2, u"平置"_qs}, TokuItem{3, u"EV"_qs}};
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Message boxes are answered here instead of waiting for a user. Each is recorded as
        // "title|prompt", and answer is read when the box appears, so a test can change it between
        // two clicks. The handler holds this, so TearDown must replace it.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            return answer;
        });
        // The one property each test starts with. Tests that add more count on 101 being there.
        db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名) VALUES (101,0,0,'青山ハイツ')"_qs);
        FeatureWindows::registerAll();
    }
    void TearDown() override {
        // Gathered before anything is deleted, because deleting changes the list of top-level
        // widgets. If deleting one window also destroys another, its QPointer turns null and the
        // later delete does nothing.
        QList<QPointer<fEstMastEx>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<fEstMastEx*>(w))
                windows << e;
        for (const QPointer<fEstMastEx>& w : windows)
            delete w.data();
        // Goes after the windows it opened and before the database is closed.
        menu.reset();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        ConfigSetting = savedConfig;
        IniFile::clearCache();
        // The global pointer refers to a member of this fixture and would dangle once the fixture
        // is destroyed.
        setStoreContext(nullptr);
    }
    QString datFile() const { return AppFolder() + QStringLiteral("system\\SysDat.ini"); }
    // Reads a value as it stands on disk: the cache is dropped first. A result of "~" means the
    // key is missing, which keeps it apart from a key stored empty.
    QString dat(const QString& section, const QString& key) {
        IniFile::clearCache();
        return SettingsFile(datFile()).readText(section, key, QStringLiteral("~"));
    }
    // Opens the register the way the user does, for kind 0. The menu is created once and kept, so
    // calling this again after a close opens the window a second time from the same menu. Callers
    // check the result for null.
    fEstMastEx* openFromMenu() {
        if (!menu)
            menu = std::make_unique<fMainMnu>();
        menu->show();
        menu->setSyubetu(0);
        menu->ButtonClick(u"pbEstMast"_qs);
        // Lets pending show and layout events run, so that pane sizes are final when the caller
        // reads them.
        QApplication::processEvents();
        return fEstMastEx::sharedInstance(false);
    }
    // Splitter pane 2 is the list and pane 1 the detail; both heights are in pixels.
    static int subHeight(fEstMastEx* w) { return w->splitter()->sizes()[2]; }
    static int mainHeight(fEstMastEx* w) { return w->splitter()->sizes()[1]; }
    // The list rows the grid has room for below its header.
    static int rowsShown(fEstMastEx* w) {
        FlexGrid* grid = w->listGrid();
        // At least 1, so the division below cannot be by zero. The division drops a partly visible
        // row: 110 pixels at 20 per row count as 5.
        const int row = std::max(1, grid->verticalHeader()->defaultSectionSize());
        return grid->viewport()->height() / row;
    }
    // Button 0 restores the normal height, 1 minimises the list and 2 maximises it.
    static void click(fEstMastEx* w, int index) {
        QTest::mouseClick(w->ctl<QPushButton>(u"pbSizeButton"_qs, index), Qt::LeftButton);
    }
    // The size state is kept as a tag on frButton(1): "1" minimised, "2" maximised, empty for
    // normal.
    static QString sizeState(fEstMastEx* w) { return VbControl::tag(w->ctl<QWidget>(u"frButton"_qs, 1)); }
    // Drags the bar between the detail and the list pane by dy pixels.
    static void dragBar(fEstMastEx* w, int dy) {
        // Qt numbers a handle after the widget that follows it, so handle 2 lies between panes 1
        // and 2.
        QSplitterHandle* bar = w->splitter()->handle(2);
        const QPoint from(bar->width() / 2, bar->height() / 2);
        const QPoint to = from + QPoint(0, dy);
        auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(bar, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        // No button is given as held, since Qt's buttons() leaves out the one just released.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        QApplication::processEvents();
    }

    // Declared first and therefore destroyed last, after the database and the menu.
    TempAppFolder folder;
    PaneContext store;
    ldb::Database db;
    ConfigSettingType savedConfig;
    QStringList boxes;
    int answer = MsgBox::vbOK;
    std::unique_ptr<fMainMnu> menu;
};

TEST_F(ListPane, SizeButtonsMaximiseMinimiseAndRestoreTheRememberedHeight) {
    // Must be written before the window opens, because the remembered height is taken over on
    // opening: 150 * 15 = 2250 twips, shown as 150 pixels.
    SettingsFile(datFile()).write(u"Panel-1"_qs, u"Height"_qs, QString::number(150 * 15));
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(subHeight(w), 150);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbSizeButton"_qs, 2)->toolTip(), u"パネルを最大化します"_qs);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->ctl<QPushButton>(u"pbSizeButton"_qs, i)->size(), QSize(20, 20)) << i;

    click(w, 2);
    // Maximising the list leaves the detail pane its least height of 56 pixels.
    EXPECT_EQ(mainHeight(w), 56);
    EXPECT_EQ(sizeState(w), u"2"_qs);
    click(w, 1);
    // Taken from the pane rather than fixed, as the bar's height can vary with font and style;
    // only the lower bound of 32 is fixed.
    const int least = w->splitter()->widget(2)->minimumHeight();  // the list's button bar
    EXPECT_GE(least, 32);
    EXPECT_EQ(subHeight(w), least);
    EXPECT_EQ(sizeState(w), u"1"_qs);
    // The step comes from the minimised state, after a maximised one, so 150 can only be the
    // remembered height and not that of the previous state.
    click(w, 0);
    EXPECT_EQ(subHeight(w), 150);
    EXPECT_EQ(sizeState(w), QString());

    // the lock leaves panes and state alone
    QTest::mouseClick(w->ctl<QToolButton>(u"rbnSizeLock"_qs), Qt::LeftButton);
    ASSERT_TRUE(w->ctl<QToolButton>(u"rbnSizeLock"_qs)->isChecked());
    // Starts from the normal state with the lock on. Each click must be ignored, including button
    // 0, which would change nothing visible anyway.
    for (int i : {2, 1, 0}) {
        click(w, i);
        EXPECT_EQ(subHeight(w), 150) << i;
        EXPECT_EQ(sizeState(w), QString()) << i;
    }
    QTest::mouseClick(w->ctl<QToolButton>(u"rbnSizeLock"_qs), Qt::LeftButton);

    // a window resize keeps the chosen state
    click(w, 1);
    // The resize spreads new room over the panes. The minimised list must not take a share, and
    // the remembered 150 must survive for the restore that follows.
    w->resize(1100, 800);
    QApplication::processEvents();
    EXPECT_EQ(subHeight(w), least);
    click(w, 0);
    EXPECT_EQ(subHeight(w), 150);

    // Closing in the normal state writes the height, and Pin is "0" because the lock was released
    // above. Reopening then has to give the same 150 pixels.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(dat(u"Panel-1"_qs, u"Height"_qs), QString::number(150 * 15));
    EXPECT_EQ(dat(u"Panel-1"_qs, u"Pin"_qs), u"0"_qs);
    w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(subHeight(w), 150);
}

// Maximised and back, the panes keep the chosen size state: the list its remembered
// height, or the detail pane its least height.
TEST_F(ListPane, AMaximisedWindowKeepsThePaneSizeState) {
    SettingsFile(datFile()).write(u"Panel-1"_qs, u"Height"_qs, QString::number(150 * 15));
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // Which pane keeps its height when the window grows: the list in the normal (0) and minimised
    // (1) states, the detail pane when the list is maximised (2). The other pane takes the extra
    // room.
    const struct {
        int button;
        bool listKept;  // else the detail pane's least height
    } cases[] = {{0, true}, {2, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Every case begins from the same window size, whatever the case before it left behind.
        w->showNormal();
        w->resize(1100, 760);
        QApplication::processEvents();
        click(w, c.button);
        const int list = subHeight(w), detail = mainHeight(w);
        const int height = w->height();
        w->showMaximized();
        // The window system may apply the change later, and the maximised flag can be set before
        // the new size arrives, so both are waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() && w->height() > height; }, 5000));
        QApplication::processEvents();
        if (c.listKept)
            EXPECT_EQ(subHeight(w), list);
        else
            EXPECT_EQ(mainHeight(w), detail);
        w->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized() && w->height() == height; }, 5000));
        QApplication::processEvents();
        // Back at the old window height both panes must match again, not only the one that was
        // kept.
        EXPECT_EQ(subHeight(w), list);
        EXPECT_EQ(mainHeight(w), detail);
    }
}

TEST_F(ListPane, ADragRemembersTheHeightOnlyFromTheNormalState) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // first use: the list takes its share of the window, rows enough to work with,
    // and restoring goes back to it
    const int first = subHeight(w);
    EXPECT_GE(rowsShown(w), 5) << "list pane " << first;
    // The tag of pbSizeButton(0) holds the remembered normal height in twips, here already set by
    // the first layout.
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbSizeButton"_qs, 0)).toInt(), first * 15);
    EXPECT_GT(mainHeight(w), first);

    // Moves the bar up by 100 pixels. In the normal state the new height becomes the remembered
    // one.
    dragBar(w, -100);
    const int dragged = subHeight(w);
    EXPECT_GT(dragged, first);
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbSizeButton"_qs, 0)).toInt(), dragged * 15);

    // a drag out of the minimised state ends normal but keeps the remembered height
    click(w, 1);
    // Unlike the drag above, this one starts from the minimised state: the state tag empties, but
    // the remembered height stays at the earlier drag, and button 0 goes back to that.
    dragBar(w, -60);
    EXPECT_EQ(sizeState(w), QString());
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbSizeButton"_qs, 0)).toInt(), dragged * 15);
    click(w, 0);
    EXPECT_EQ(subHeight(w), dragged);

    // the height is written only when the window closes in the normal state
    click(w, 2);
    w->close();
    QApplication::processEvents();
    // Closed while maximised, so no height was written and the key is still missing.
    EXPECT_EQ(dat(u"Panel-1"_qs, u"Height"_qs), u"~"_qs);
    w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // The reopened window is in the normal state, so this drag counts and its height is what
    // closing writes.
    dragBar(w, -40);
    const int closedAt = subHeight(w);
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(dat(u"Panel-1"_qs, u"Height"_qs), QString::number(closedAt * 15));
}

// Closing the register opened from the menu drops its search items and the user's
// quick-search rows, as a new kind does: a later search starts without them.
TEST_F(ListPane, ClosingTheMenusRegisterDropsItsSearchItemsAndTheQuickSearchRows) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    const QString items = AppEnv::nativePath(w->searchItemsFile());
    // The path is put together with a backslash, so it goes through nativePath before QFile gets
    // it.
    const QString grid = AppEnv::nativePath(AppFolder() + u"system\\"_qs + WindowsUserName() + u"EstSrchGrid"_qs);
    // Both files are created by hand; their content does not matter, only whether they are gone
    // after the close.
    for (const QString& path : {items, grid}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\n");
    }
    w->close();
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_FALSE(QFile::exists(grid));
}

// What the window must show after a switch to one kind.
struct KindCase {
    int kind;
    // The entries of cobHikijiki in order, with the empty one at the top.
    QStringList timing;
    int syumokuRows;
    // Whether the page button rbnSelect(2) can be used for this kind.
    bool thirdPage;
};

// Runs the same test once per KindCase on top of the ListPane fixture.
class KindSwitch : public ListPane, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindSwitch, RefillsTheKindsListsAndDropsTheSearchItems) {
    const KindCase& c = GetParam();
    // Written before the window opens. Only kind 2 shows these columns, three of them; the other
    // kinds expect none.
    SettingsFile(datFile()).write(u"CheckCols-1"_qs, u"Tokusen2"_qs, u"3"_qs);
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    const QString items = AppEnv::nativePath(w->searchItemsFile());
    {
        // The inner block closes the file before the switch, as Windows would not delete a file
        // that is still open.
        QFile f(items);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Search]\n");
    }
    // the user's quick-search grid file goes with it, the search window not loaded
    const QString grid = AppEnv::nativePath(AppFolder() + u"system\\"_qs + WindowsUserName() + u"EstSrchGrid"_qs);
    {
        QFile f(grid);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Q5TavEstSrchGrid 1\n101\n");
    }
    // An entry that must be gone afterwards; without it the count of 0 checked below could be true
    // from the start.
    w->ctl<VbComboBox>(u"cobKouzou"_qs)->addItem(u"RC"_qs);

    // Setting the kind comes first, since SyubetuChangeInit fills the lists for the kind now set.
    w->setSyubetu(c.kind);
    w->SyubetuChangeInit(true);

    QStringList timing;
    auto* box = w->ctl<VbComboBox>(u"cobHikijiki"_qs);
    for (int i = 0; i < box->count(); ++i)
        timing << box->itemText(i);
    EXPECT_EQ(timing, c.timing);
    EXPECT_EQ(w->ofgSyumoku->RowCount(), c.syumokuRows);
    EXPECT_EQ(w->ctl<QToolButton>(u"rbnSelect"_qs, 2)->isEnabled(), c.thirdPage);
    EXPECT_EQ(w->ofgTokusen->ColumnCount(), c.kind == 2 ? 3 : 0);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobKouzou"_qs)->count(), 0);
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_FALSE(QFile::exists(grid));
    // If painting were left switched off after the refill, the window would stay frozen on screen.
    EXPECT_TRUE(w->updatesEnabled());
}

const QStringList kAllTimes = {QString(), u"即時"_qs, u"リフォーム中"_qs, u"相談"_qs, u"期日指定"_qs};
// As kAllTimes but without リフォーム中, so 4 entries instead of 5.
const QStringList kParkingTimes = {QString(), u"即時"_qs, u"相談"_qs, u"期日指定"_qs};

INSTANTIATE_TEST_SUITE_P(Kinds, KindSwitch,
                         ::testing::Values(KindCase{0, kAllTimes, 2, true}, KindCase{1, kAllTimes, 2, true},
                                           KindCase{2, kParkingTimes, 0, false}));

// The counterpart to the menu's register: a window opened through ShowSingle still refills its
// lists on a kind change, but keeps the search file and ignores the size buttons.
TEST_F(ListPane, AWindowOpenedByAnotherLeavesItsSearchItemsAndSizeButtonsAlone) {
    // Has no parent and is not deleted here; TearDown finds it among the top-level widgets.
    auto* w = new fEstMastEx;
    ASSERT_NE(w->ShowSingle(101, false, nullptr), -1);
    const QString items = AppEnv::nativePath(w->searchItemsFile());
    {
        QFile f(items);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    w->setSyubetu(2);
    w->SyubetuChangeInit(true);
    EXPECT_TRUE(QFile::exists(items));
    // Four entries is the list for kind 2, which proves that the switch did run while the file was
    // spared.
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobHikijiki"_qs)->count(), 4);

    const QList<int> before = w->splitter()->sizes();
    // Calls the handler directly, so the check does not depend on whether the button can be
    // clicked in this window.
    w->pbSizeButton_Click(2);
    EXPECT_EQ(w->splitter()->sizes(), before);
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"frButton"_qs, 1)), QString());
}

TEST_F(ListPane, LayoutResetAsksFirstAndWritesTheDefaultsOnlyOnYes) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    const QString layout =
        AppEnv::nativePath(AppFolder() + u"system\\"_qs + w->GridManager()->BuildKey(u"B"_qs, 0));
    // Opening the window may have left a layout file or shown a box. Both are cleared, so that
    // what is found later comes from the clicks below.
    QFile::remove(layout);
    boxes.clear();

    answer = MsgBox::vbNo;
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 13), Qt::LeftButton);
    // An ASSERT, because the next line reads boxes[0].
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], u"一覧表初期化|一覧表の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"_qs);
    EXPECT_FALSE(QFile::exists(layout));

    answer = MsgBox::vbYes;
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 13), Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_TRUE(QFile::exists(layout));
    // The reset must leave the grid painting again.
    EXPECT_TRUE(w->listGrid()->updatesEnabled());
}

TEST_F(ListPane, RefreshBringsTheShownPropertyToTheTopAndRowOneWhenItIsGone) {
    // Adds 102 to 160, which is 59 properties. With 101 from SetUp and the header row the grid has
    // 61 rows.
    for (int no = 102; no <= 160; ++no)
        db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名) VALUES (?,0,0,?)"_qs,
                   {no, u"物件"_qs + QString::number(no)});
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->listGrid();
    const int col = grid->ColIndex(u"物件番号"_qs);
    ASSERT_GE(col, 0);
    ASSERT_EQ(grid->Rows(), 61);

    // The refresh looks for the number in this field: 140 must be selected and also be the first
    // visible row.
    w->ctl<VbTextBox>(u"txtBukkenNo"_qs)->setText(u"140"_qs);
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 11), Qt::LeftButton);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), col), u"140"_qs);
    EXPECT_EQ(grid->TopRow(), grid->Row());
    EXPECT_TRUE(grid->updatesEnabled());

    // deleted by another user meanwhile
    db.execute(u"DELETE FROM T_取扱物件 WHERE 物件番号=140"_qs);
    // Scrolled away from the top first, so that a top row of 1 can only come from the refresh.
    grid->setTopRow(30);
    w->ListRefresh();
    EXPECT_EQ(grid->Rows(), 60);
    EXPECT_EQ(grid->TopRow(), 1);

    // a number not listed leaves the selection where it is
    grid->Select(5, col);
    // The property was deleted above, so the search gives -1 and the selection stays on row 5.
    EXPECT_EQ(w->ListRowFind(140, true), -1);
    EXPECT_EQ(grid->Row(), 5);
    // A number that is found is returned as its row and selected as well.
    const int row = w->ListRowFind(150, false);
    EXPECT_EQ(grid->TextMatrix(row, col), u"150"_qs);
    EXPECT_EQ(grid->Row(), row);
}

// Rents are 101: 90000, 102: 50000, 103: 70000, so ascending gives 102, 103, 101 and descending
// the reverse.
TEST_F(ListPane, HeaderClickSortsThroughTheQueryAndTheColumnMenuSavesTheLayout) {
    db.execute(u"UPDATE T_取扱物件 SET 賃料=90000 WHERE 物件番号=101"_qs);
    for (const auto& [no, rent] : {std::pair{102, 50000}, std::pair{103, 70000}})
        db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,賃料) VALUES (?,0,0,'x',?)"_qs, {no, rent});
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->listGrid();
    const int rent = grid->ColIndex(u"賃料"_qs);
    const int number = grid->ColIndex(u"物件番号"_qs);
    ASSERT_GT(rent, 0);
    // The property numbers from top to bottom; row 0 holds the captions and is left out.
    auto numbers = [&] {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, number);
        return out;
    };
    QHeaderView* header = grid->horizontalHeader();
    auto clickHeader = [&](int col) {
        // Grid columns count from 1 and header sections from 0, hence col - 1. The click lands in
        // the middle of the section, away from the edges that resize it.
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    clickHeader(rent);
    EXPECT_EQ(numbers(), (QStringList{u"102"_qs, u"103"_qs, u"101"_qs}));
    EXPECT_EQ(MastSort[0].SortItem, u"賃料"_qs);
    EXPECT_EQ(MastSort[0].SortMode, u"ASC"_qs);
    // A second click on the same column turns the order round.
    clickHeader(rent);
    EXPECT_EQ(numbers(), (QStringList{u"101"_qs, u"103"_qs, u"102"_qs}));
    EXPECT_EQ(MastSort[0].SortMode, u"DESC"_qs);

    // with the keep-selection switch the current property is selected again, at the
    // top (seen with the list at its least height, where the rows scroll)
    ConfigSetting.SortCursorPos = true;
    // The list still stands in descending rent as 101, 103, 102, so row 3 is 102. Sorting by
    // number moves it to row 2, and the selection must follow.
    grid->Select(3, number); // 102
    clickHeader(number);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), number), u"102"_qs);
    click(w, 1);
    // Ascending by number 101 is in row 1. The next click sorts downwards to 103, 102, 101 and
    // puts it in row 3.
    grid->Select(1, number); // 101, the last row once sorted downwards
    clickHeader(number);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), number), u"101"_qs);
    EXPECT_EQ(grid->TopRow(), grid->Row());
    ConfigSetting.SortCursorPos = false;

    // a right click on a data row opens no column menu
    const QRect cell = grid->visualRect(grid->model()->index(0, rent - 1));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.center());
    // The menu's Tag stays empty as long as no column was chosen for it.
    EXPECT_TRUE(w->findChild<QMenu*>(u"popAlign"_qs)->property("Tag").toString().isEmpty());

    const QString layout =
        AppEnv::nativePath(AppFolder() + u"system\\"_qs + w->GridManager()->BuildKey(u"B"_qs, 0));
    QFile::remove(layout);
    // Reads the file from disk each time; a missing file gives an empty text, so the check fails
    // with a message instead of stopping.
    auto fileText = [&] {
        IniFile::clearCache();
        QFile f(layout);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    // the menu does nothing before a column was chosen
    w->findChild<QAction*>(u"popAlign_Item(2)"_qs)->trigger();
    EXPECT_FALSE(QFile::exists(layout));
    w->ShowColumnMenu(grid->ColAlignment(rent), rent, -1, -1);
    // With a column chosen, item 2 sets alignment 7 and saves the layout at once. On the next
    // opening the tick must be on item 2 and not on item 0.
    w->findChild<QAction*>(u"popAlign_Item(2)"_qs)->trigger();
    EXPECT_EQ(grid->ColAlignment(rent), 7);
    EXPECT_TRUE(QFile::exists(layout));
    w->ShowColumnMenu(grid->ColAlignment(rent), rent, -1, -1);
    EXPECT_TRUE(w->findChild<QAction*>(u"popAlign_Item(2)"_qs)->isChecked());
    EXPECT_FALSE(w->findChild<QAction*>(u"popAlign_Item(0)"_qs)->isChecked());
    // Item 5 freezes the columns up to and including the chosen one, so the count equals the
    // column's number.
    w->findChild<QAction*>(u"popAlign_Item(5)"_qs)->trigger();
    EXPECT_EQ(grid->FrozenCols(), rent);
    EXPECT_TRUE(fileText().contains(u"FrozenCol="_qs + QString::number(rent))) << fileText().toStdString();
}

TEST_F(ListPane, PageRibbonsMoveTheFocusToTheKindsFirstField) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // Qt reports a focus widget only for the active window.
    w->activateWindow();
    QApplication::processEvents();
    // Page 1 leads to different fields: kind 0 to cobHeyasuu(0), kinds 1 and 2 to cobGenkyo. Page
    // 0 leads to txtBukken.
    const struct {
        int kind, page;
        const char16_t* field;
    } cases[] = {{0, 1, u"cobHeyasuu(0)"}, {1, 1, u"cobGenkyo"}, {2, 1, u"cobGenkyo"}, {0, 0, u"txtBukken"}};
    for (const auto& c : cases) {
        w->setSyubetu(c.kind);
        w->rbnSelect_Click(c.page, true);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        // Without a focus widget the name compares as empty, which fails the check instead of
        // reading a null pointer.
        EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromUtf16(c.field)) << c.kind << ' ' << c.page;
        EXPECT_EQ(w->ctl<QToolButton>(u"rbnSelect"_qs, c.page)->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    }
}

// A field counts as masked when its text colour equals its background colour. The text itself
// stays in the field, so the mask never changes data.
bool unreadable(QWidget* w) {
    const QPalette& p = w->palette();
    return p.color(QPalette::Text) == p.color(QPalette::Base);
}

TEST_F(ListPane, CustomerDisplayMasksTheSevenGroupsAndReleasingShowsThemAgain) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // At least one field from each of the seven groups, with different array indexes and both text
    // and combo boxes.
    const QStringList fields = {u"txtGyousya(0)"_qs, u"txtGyouTel(1)"_qs, u"txtGyouKeitaiTel(2)"_qs, u"txtChukai"_qs,
                                u"cobChukai"_qs, u"txtKyakutuki"_qs, u"txtKoukokuryo"_qs, u"cobTorihiki"_qs,
                                u"txtMemo"_qs, u"txtTantousya"_qs};
    auto* fee = w->ctl<VbTextBox>(u"txtChukai"_qs);
    // A value to hide, so the drawing check below has text that could show through; it must also
    // be unchanged after masking.
    fee->setText(u"1.5"_qs);
    // one group by its toggle first: the ribbon later shows it again too
    QTest::mouseClick(w->ctl<QPushButton>(u"pbMemo"_qs), Qt::LeftButton);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbMemo"_qs)->text(), u"×"_qs);
    EXPECT_TRUE(unreadable(w->ctl<QWidget>(u"txtMemo"_qs)));
    EXPECT_FALSE(unreadable(fee));

    auto* ribbon = w->ctl<QToolButton>(u"rbnService"_qs);
    QTest::mouseClick(ribbon, Qt::LeftButton);
    ASSERT_TRUE(ribbon->isChecked());
    for (const QString& f : fields)
        EXPECT_TRUE(unreadable(w->ctl<QWidget>(f))) << f.toStdString();
    for (const QString& b : {u"pbGyousya"_qs, u"pbChukai"_qs, u"pbKyaku"_qs, u"pbKoukoku"_qs, u"pbTorihiki"_qs})
        EXPECT_EQ(w->ctl<QPushButton>(b)->text(), u"×"_qs) << b.toStdString();
    EXPECT_TRUE(w->ctl<QWidget>(u"lab物件(61)"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QWidget>(u"lab物件(115)"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QWidget>(u"pbURL(0)"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QToolButton>(u"rbnDrawView"_qs)->isChecked());
    EXPECT_EQ(fee->text(), u"1.5"_qs);
    EXPECT_TRUE(fee->isEnabled());

    // drawn: inside its frame the field shows one colour only
    const QImage shot = fee->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 4; y < shot.height() - 4; ++y)
        for (int x = 4; x < shot.width() - 4; ++x)
            colours.insert(shot.pixel(x, y));
    EXPECT_EQ(colours.size(), 1);

    // a masked field taking the focus in its focus colour stays unreadable
    w->activateWindow();
    QApplication::processEvents();
    QWidget* tel = w->ctl<QWidget>(u"txtGyouTel(0)"_qs);
    // Taking the focus changes the field's background, so the text colour has to change with it.
    tel->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tel);
    EXPECT_TRUE(unreadable(tel));
    // a state change recolours the fields; the mask follows
    w->ButtonStateSet(0, 0);
    EXPECT_TRUE(unreadable(w->ctl<QWidget>(u"txtChukai"_qs)));

    // Releasing the ribbon shows all the groups again and gives the buttons their captions back,
    // including the memo group that was masked by its own button.
    QTest::mouseClick(ribbon, Qt::LeftButton);
    for (const QString& f : fields)
        EXPECT_FALSE(unreadable(w->ctl<QWidget>(f))) << f.toStdString();
    EXPECT_EQ(w->ctl<QPushButton>(u"pbMemo"_qs)->text(), u"メモ"_qs);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbGyousya"_qs)->text(), u"業者名"_qs);
    EXPECT_FALSE(w->ctl<QWidget>(u"lab物件(61)"_qs)->isHidden());
    EXPECT_FALSE(w->ctl<QWidget>(u"pbDisp(2)"_qs)->isHidden());
    // the evaluation panel stays hidden while the evaluation function is off
    EXPECT_TRUE(w->ctl<QWidget>(u"pnEvaluation"_qs)->isHidden());
}

} // namespace

TEST_F(ListPane, CustomerDisplaySwitchesTheSheetPictureToSimpleAndBack) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    auto* ribbon = w->ctl<QToolButton>(u"rbnService"_qs);
    auto* view = w->ctl<QToolButton>(u"rbnDrawView"_qs);
    QTest::mouseClick(ribbon, Qt::LeftButton);
    // Mode 1 is the simple picture and 0 the normal one; the button's text has to follow the mode.
    EXPECT_EQ(w->DrawViewMode, 1);
    EXPECT_EQ(view->text(), u"簡易"_qs);
    QTest::mouseClick(ribbon, Qt::LeftButton);
    EXPECT_EQ(w->DrawViewMode, 0);
    EXPECT_EQ(view->text(), u"通常"_qs);
}

TEST_F(ListPane, NewMinimisesTheListToItsWholeButtonBarAndNormalBringsTheRowsBack) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // Noted before the new-entry button is pressed, since button 0 at the end must return to this
    // height.
    const int normal = subHeight(w);
    ASSERT_GE(rowsShown(w), 5);
    QWidget* bar = w->ctl<QWidget>(u"frListBar"_qs);
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(sizeState(w), u"1"_qs);
    EXPECT_EQ(subHeight(w), w->splitter()->widget(2)->minimumHeight());
    EXPECT_GE(subHeight(w), 32);
    // the whole bar inside the pane, its size buttons whole
    EXPECT_EQ(bar->height(), bar->sizeHint().height());
    EXPECT_LE(bar->geometry().bottom(), w->splitter()->widget(2)->contentsRect().bottom());
    auto* restore = w->ctl<QPushButton>(u"pbSizeButton"_qs, 0);
    EXPECT_EQ(restore->size(), QSize(20, 20));
    // In the minimised pane the bar takes all the room and the grid collapses to almost nothing.
    EXPECT_LE(w->listGrid()->height(), 1);

    click(w, 0);
    EXPECT_EQ(subHeight(w), normal);
    EXPECT_GE(rowsShown(w), 5);
}

namespace {

// The office's names reach the list's captions, and without bus routes the list
// leaves out the bus, walk and distance columns.
TEST_F(ListPane, TheListTakesTheOfficesCaptionsAndWalkMode) {
    // The settings are changed before the window opens, so that the list is built with them;
    // TearDown puts the old ones back.
    ConfigSetting.TrainNm = u"路線"_qs;
    ConfigSetting.StationNm = u"最寄駅"_qs;
    ConfigSetting.BukkenFree1Name = u"鍵所在"_qs;
    ConfigSetting.BukkenFree2Name = u"駐輪場"_qs;
    ConfigSetting.BukkenFree3Name = u"ペット"_qs;
    ConfigSetting.WalkMode = 1;
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->listGrid();
    // Finds the column by its fixed key and returns the caption in row 0. A missing column gives
    // "(none)", which shows up clearly in the failure text.
    const auto caption = [grid](const char16_t* key) {
        const int c = grid->ColIndex(QString::fromUtf16(key));
        return c < 0 ? u"(none)"_qs : grid->TextMatrix(0, c);
    };
    const std::pair<const char16_t*, const char16_t*> captions[] = {
        {u"沿線", u"路線"}, {u"駅名", u"最寄駅"}, {u"フリー1", u"鍵所在"}, {u"フリー2", u"駐輪場"}, {u"フリー3", u"ペット"}};
    for (const auto& [key, text] : captions)
        EXPECT_EQ(caption(key), QString::fromUtf16(text)) << QString::fromUtf16(key).toStdString();
    for (const char16_t* key : {u"バス", u"徒歩", u"距離"}) {
        const int c = grid->ColIndex(QString::fromUtf16(key));
        // Either way of leaving a column out is accepted: not in the grid at all, or there but
        // hidden.
        EXPECT_TRUE(c < 0 || grid->ColHidden(c)) << QString::fromUtf16(key).toStdString();
    }
}

} // namespace

namespace {

// 新規 on a tall register (a maximised one on a large screen): the list gives its room
// to the detail pane, whose fields stay where the user saw them, so a click aimed at a
// field still hits it.
TEST_F(ListPane, NewOnATallWindowKeepsTheFieldsWhereTheyStood) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // Stands in for a large screen, so that the test does not depend on the one it runs on.
    SysLib::SetAvailableScreenAreaOverride(QRect(0, 0, 1920, 1080));
    w->resize(1900, 1040);
    QApplication::processEvents();
    QWidget* rent = w->ctl<QWidget>(u"txtChinryo"_qs);
    QWidget* kindButton = w->ctl<QWidget>(u"pbCustom"_qs, 1);
    // Positions are taken relative to the window, so they stay comparable although the panes
    // around the fields change size.
    const QPoint rentBefore = rent->mapTo(w, QPoint(0, 0));
    const QPoint buttonBefore = kindButton->mapTo(w, QPoint(0, 0));
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 0), Qt::LeftButton);
    QApplication::processEvents();
    // Lifted before the ASSERT, which would leave the test on failure and keep the override set
    // for the tests after it.
    SysLib::SetAvailableScreenAreaOverride(QRect());
    ASSERT_EQ(sizeState(w), u"1"_qs) << "the new state minimises the list";
    EXPECT_EQ(rent->mapTo(w, QPoint(0, 0)), rentBefore);
    EXPECT_EQ(kindButton->mapTo(w, QPoint(0, 0)), buttonBefore);
}

} // namespace

// Once the photo register opened from the image button is closed, a viewer's report of a saved
// image runs the list's query again, as it does before the photo register was ever opened.
TEST_F(ListPane, AViewersSaveAfterThePhotoRegisterClosedQueriesTheListAgain) {
    fEstMastEx* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->listGrid();
    const int name = grid->ColIndex(u"物件名"_qs);
    ASSERT_GE(name, 0);
    w->ctl<VbTextBox>(u"txtBukkenNo"_qs)->setText(u"101"_qs);
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 11), Qt::LeftButton);
    // Makes sure that 101 is the selected row and shows its old name; the last check reads the
    // same cell.
    ASSERT_EQ(grid->TextMatrix(grid->Row(), name), u"青山ハイツ"_qs);
    // the user opens the row with a double click: the register shows the property
    const QPoint at = grid->visualRect(grid->model()->index(grid->Row() - 1, name - 1)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_EQ(w->GetBukkenNo(), 101);

    auto* photos = w->ctl<QPushButton>(u"pbThumsList"_qs);
    ASSERT_TRUE(photos->isEnabled());
    QTest::mouseClick(photos, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* pict = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"fPictMast" && top->isVisible())
            pict = top;
    ASSERT_NE(pict, nullptr);
    // The register has to be enabled again once the photo register is closed, or the rest would
    // run against a blocked window.
    ASSERT_TRUE(pict->close());
    QApplication::processEvents();
    ASSERT_TRUE(w->isEnabled());

    // another user renames the property; then the sheet editor reports its save
    db.execute(u"UPDATE T_取扱物件 SET 物件名='青山ハイツ東' WHERE 物件番号=101"_qs);
    IImageOwner* owner = IImageOwner::of(w);
    ASSERT_NE(owner, nullptr);
    // Called through the interface a viewer uses to report to its owner, for property 101.
    owner->UpdateGazouCode(101, 3, 0, u"1"_qs, u"図面保存"_qs);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), name), u"青山ハイツ東"_qs);
}
