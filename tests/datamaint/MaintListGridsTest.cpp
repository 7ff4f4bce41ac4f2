// The data maintenance window's three list grids: their columns, the display of the
// stored values, the kind captions and the columns each fill hides.
#include <QPushButton>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QAbstractButton>
#include <QTest>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/MaintListGrids.h"
#include "datamaint/MaintWindowFixture.h"
#include "datamaint/fDBDel.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"

using namespace Qt::StringLiterals;
using MaintListGrids::Rule;

namespace {

// Runs the conversion directly, without a window or database. The rules differ on poor input: an
// amount of 0, -1 or "abc" comes out blank, while an empty count comes out as "0".
TEST(MaintListGridsCells, StoredValuesShowByTheColumnsRule) {
    // AgentRoles values add up as bits: 5 is 4 + 1 and shows two roles, 7 adds 2 and with it 客,
    // and 0 shows nothing. Date shortens the year but passes text that is no date, such as 未定,
    // through unchanged. Text leaves even a date as stored, and Empty blanks whatever it is given.
    const struct {
        Rule rule;
        const char* value;
        const char* shown;
    } cases[] = {
        {Rule::Amount, "0", ""},          {Rule::Amount, "-1", ""},         {Rule::Amount, "abc", ""},
        {Rule::Amount, "85000", "85000"}, {Rule::Count, "", "0"},          {Rule::Count, "3", "3"},
        {Rule::PublishOption, "4", ""},   {Rule::PublishOption, "2", "会員公開"}, {Rule::Class, "5", "その他"},
        {Rule::Class, "2", "成約済"},     {Rule::CustKind, "2", "客止め"},  {Rule::AgentRoles, "5", "元･オ"},
        {Rule::AgentRoles, "0", ""},      {Rule::AgentRoles, "7", "元･客･オ"}, {Rule::WebFlag, "-1", "公開"},
        {Rule::WebFlag, "0", "未公開"},    {Rule::Date, "2016/06/14", "16/06/14"}, {Rule::Date, "", ""},
        {Rule::Date, "未定", "未定"},      {Rule::Text, "2016/06/14", "2016/06/14"}, {Rule::Empty, "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaintListGrids::CellText(c.rule, QString::fromUtf8(c.value)), QString::fromUtf8(c.shown)) << c.value;
}

// Unlike Count, which turns an empty value into 0, Class throws on one. The test with the NULL
// 物件分類 further down shows what this does to a whole list fill.
TEST(MaintListGridsCells, ACodeThatIsNoNumberRaises) {
    EXPECT_THROW(MaintListGrids::CellText(Rule::Class, QString()), std::exception);
}

// Three sort columns go in and only 編集日 may be added. The ending 客付業者Tel,編集日 also rules out 面積
// having been put in between and 物件名 having been added after.
TEST(MaintListGridsCells, SelectListAppendsOnlySortColumnsNotInItsText) {
    const QString parts = MaintListGrids::GetBukkenSelectParts(u"面積,編集日,物件名"_s);
    EXPECT_TRUE(parts.endsWith(u",客付業者Tel,編集日"_s)) << parts.toStdString();
    // The commas on both sides match 面積 only as a whole entry of the list, so a longer column name
    // containing it does not count.
    EXPECT_FALSE(parts.contains(u",面積,"_s));
}

class MaintListGridsTest : public MaintWindowTest {
protected:
    // ConfigSetting is global, so both modes are set back before each test; otherwise a test that
    // changes one would alter the hidden columns of the next. The base class runs first, so these
    // values hold whatever it does to the settings.
    void SetUp() override {
        MaintWindowTest::SetUp();
        ConfigSetting.BCodeMode = 0;
        ConfigSetting.WalkMode = 0;
    }
    // The fixed values exercise the conversions: class 0 shows as 通常, the NULL 部屋数 as "0" and the
    // 賃料 of 0 as blank.
    void property(int no, int kind, const QString& registered = u"2016/06/14"_s) {
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 登録日, 部屋数, 賃料) VALUES (?, 0, ?, ?, NULL, 0)"_s,
                   {no, kind, registered});
    }
    // The lookup goes by object name; the default is the property list, VSFlexGrid2 holds the
    // customers and VSFlexGrid3 the agents. findChild returns null for an unknown name, and the
    // grid stays owned by the window.
    static FlexGrid* grid(fDBDel* w, const char* name = "VSFlexGrid1") {
        return w->findChild<FlexGrid*>(QString::fromLatin1(name));
    }
    // Columns are found by key, not by caption, so this works whatever the header currently reads.
    static bool hidden(FlexGrid* g, const QString& key) { return g->ColHidden(g->ColIndex(key)); }
    // The property list of a new window over one property, its column menu opened on 賃料
    // by a right click on the header (and hidden again); returns the column.
    // The middle of a column's header cell, in the header's viewport.
    static QPoint headerPoint(FlexGrid* g, int col) {
        // Grid column 0 is the row-number column and no section of this header, hence col - 1. A
        // section starting at x = 100 with a width of 60 gives x = 130.
        QHeaderView* header = g->horizontalHeader();
        return {header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2, 4};
    }
    // Hands back the new window and its grid through the references. The menu is hidden again, yet
    // it still acts on the clicked column, so callers can trigger its actions directly.
    int openColumnMenu(fDBDel*& w, FlexGrid*& g) {
        property(1, 0);
        w = open(0);
        w->show();
        g = grid(w);
        const int col = g->ColIndex(u"賃料"_s);
        // The events go to the viewport because a Qt header view receives its mouse input there,
        // and headerPoint uses the same coordinates.
        QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::RightButton, {}, headerPoint(g, col));
        EXPECT_TRUE(w->AlignMenu()->isVisible());
        w->AlignMenu()->hide();
        return col;
    }
};

TEST_F(MaintListGridsTest, PropertyRowsShowConvertedValues) {
    property(1, 0);
    fDBDel* w = open(0);
    FlexGrid* g = grid(w);
    // Row 0 is the header, so one property makes two rows. The assertion stops the test before
    // cells of a missing row are read.
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 65);
    EXPECT_EQ(g->TextMatrix(1, 0), u"1"_s);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"選択"_s)), u"□"_s);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"登録日"_s)), u"16/06/14"_s);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"部屋数"_s)), u"0"_s);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"賃料"_s)), QString());
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"物件分類"_s)), u"通常"_s);
    // The conversions must not have raised a message box; if one appeared, its prompt goes into
    // the failure text.
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? std::string() : boxes.first().prompt.toStdString());
}

TEST_F(MaintListGridsTest, EmptyResultRebuildsAllThreeGrids) {
    fDBDel* w = open(1);
    for (const char* name : {"VSFlexGrid1", "VSFlexGrid2", "VSFlexGrid3"})
        EXPECT_EQ(grid(w, name)->Rows(), 1) << name;
    EXPECT_EQ(grid(w, "VSFlexGrid2")->Cols(), 16);
    EXPECT_EQ(grid(w, "VSFlexGrid3")->Cols(), 12);
    // With no rows, both identifiers and 小学校区 stay visible, although BCodeMode is 0.
    // CodeModeHidesOneIdentifier shows them being hidden once the list has a row. 画像公開 is hidden
    // even here.
    FlexGrid* g = grid(w);
    EXPECT_FALSE(hidden(g, u"物件番号"_s));
    EXPECT_FALSE(hidden(g, u"物件コード"_s));
    EXPECT_FALSE(hidden(g, u"小学校区"_s));
    EXPECT_TRUE(hidden(g, u"画像公開"_s));
}

TEST_F(MaintListGridsTest, CodeModeHidesOneIdentifier) {
    property(1, 1);
    for (const int mode : {0, 1}) {
        // The mode is set before the window opens, so its first fill already works with it: 0
        // hides 物件コード, 1 hides 物件番号.
        ConfigSetting.BCodeMode = std::int16_t(mode);
        fDBDel* w = open(1);
        FlexGrid* g = grid(w);
        EXPECT_EQ(hidden(g, u"物件コード"_s), mode == 0);
        EXPECT_EQ(hidden(g, u"物件番号"_s), mode == 1);
        EXPECT_TRUE(hidden(g, u"小学校区"_s));
        EXPECT_TRUE(hidden(g, u"中学校区"_s));
        // The first window is closed, deleted and its pending events run before the next pass
        // opens another, so the two never exist side by side.
        w->close();
        delete w;
        QApplication::processEvents();
    }
}

TEST_F(MaintListGridsTest, KindCaptionsChangeWhileKeysStay) {
    property(1, 2);
    property(2, 1);
    const struct {
        int kind;
        const char* fee;
        const char* deduction;
        const char* structure;
        const char* room;
    } cases[] = {{0, "共益費", "敷引", "建物構造", "号室"}, {1, "管理費", "償却", "建物構造", "号室"},
                 {2, "管理費", "敷引", "構造", "区画番号"}};
    // One window serves all three kinds, so each caption has to be replaced when the kind changes,
    // back and forth between texts: 敷引 becomes 償却 for kind 1 and 敷引 again for kind 2.
    fDBDel* w = open(0);
    auto* kinds = w->findChild<VbComboBox*>(u"cboSyubetu"_s);
    for (const auto& c : cases) {
        kinds->setListIndex(c.kind);
        FlexGrid* g = grid(w);
        // Row 0 holds the captions. The lookup uses the fixed key 共益費_管理費, while the text found
        // there is 共益費 for kind 0 and 管理費 for kinds 1 and 2.
        EXPECT_EQ(g->TextMatrix(0, g->ColIndex(u"共益費_管理費"_s)), QString::fromUtf8(c.fee)) << c.kind;
        EXPECT_EQ(g->TextMatrix(0, g->ColIndex(u"敷引_償却"_s)), QString::fromUtf8(c.deduction)) << c.kind;
        EXPECT_EQ(g->TextMatrix(0, g->ColIndex(u"建物構造"_s)), QString::fromUtf8(c.structure)) << c.kind;
        EXPECT_EQ(g->TextMatrix(0, g->ColIndex(u"号室"_s)), QString::fromUtf8(c.room)) << c.kind;
    }
}

TEST_F(MaintListGridsTest, WalkModeKeepsBusAndWalkHiddenAfterARefill) {
    ConfigSetting.WalkMode = 1;
    property(1, 0);
    fDBDel* w = open(0);
    FlexGrid* g = grid(w);
    EXPECT_TRUE(hidden(g, u"バス"_s));
    EXPECT_TRUE(hidden(g, u"徒歩"_s));
    // Changing the class fills the list again; the two columns must not reappear through the
    // refill's own showing and hiding of columns.
    w->findChild<VbComboBox*>(u"cmbClass"_s)->setListIndex(2);
    EXPECT_TRUE(hidden(g, u"バス"_s));
    EXPECT_TRUE(hidden(g, u"徒歩"_s));
}

TEST_F(MaintListGridsTest, CustomerAndAgentListsConvertTheirCodes) {
    db.execute(u"INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 登録日) VALUES (1, 2, '2016/06/14')"_s);
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別) VALUES (1, 5)"_s);
    fDBDel* w = open(0);
    w->SelectTab(2);
    FlexGrid* c = grid(w, "VSFlexGrid2");
    ASSERT_EQ(c->Rows(), 2);
    EXPECT_EQ(c->TextMatrix(1, c->ColIndex(u"顧客種別"_s)), u"客止め"_s);
    // The customer list keeps the full year, whereas the property list shows the same stored date
    // as 16/06/14.
    EXPECT_EQ(c->TextMatrix(1, c->ColIndex(u"登録日"_s)), u"2016/06/14"_s);
    w->SelectTab(3);
    FlexGrid* a = grid(w, "VSFlexGrid3");
    ASSERT_EQ(a->Rows(), 2);
    EXPECT_EQ(a->TextMatrix(1, a->ColIndex(u"業者種別"_s)), u"元･オ"_s);
}

// Which columns the fill centres or right-aligns, in their header and their cells.
TEST_F(MaintListGridsTest, TheFillAlignsHeadersAndCellsByColumn) {
    property(1, 0);
    db.execute(u"INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (5, '山田')"_s);
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (7, 1, '青山不動産')"_s);
    fDBDel* w = open(0);
    // Header and cell alignment are independent: 物件分類 has centred cells (4) under a header that is
    // not centred, and 物件番号 has right-aligned cells (7) under a centred one. Tabs count from 1.
    const struct {
        int tab;
        const char* grid;
        const char16_t* key;
        bool headerCentred;
        int cells;
    } cases[] = {
        {1, "VSFlexGrid1", u"物件分類", false, 4}, {1, "VSFlexGrid1", u"物件番号", true, 7},
        {1, "VSFlexGrid1", u"登録日", true, 4},    {2, "VSFlexGrid2", u"顧客番号", false, 7},
        {2, "VSFlexGrid2", u"顧客種別", true, 4},  {3, "VSFlexGrid3", u"業者種別", false, 4},
        {3, "VSFlexGrid3", u"業者No", false, 7},
    };
    for (const auto& c : cases) {
        w->SelectTab(c.tab);
        FlexGrid* g = grid(w, c.grid);
        // Each table was given one record, so every grid must have its header and one data row
        // once its tab is selected.
        ASSERT_EQ(g->Rows(), 2) << c.grid;
        const int col = g->ColIndex(QString::fromUtf16(c.key));
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        EXPECT_EQ(g->FixedAlignment(col) == 4, c.headerCentred);
        EXPECT_EQ(g->ColAlignment(col), c.cells);
    }
}

TEST_F(MaintListGridsTest, ACodeThatCannotBeConvertedEndsTheFillAtItsRowWithTheSearchsBox) {
    property(1, 0);
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 物件分類, 種別) VALUES (2, NULL, 0)"_s);  // no class
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 物件分類, 種別) VALUES (3, 2, 0)"_s);
    fDBDel* w = open(0);
    // Drops anything recorded while opening, so the single box expected below comes from the
    // refill.
    boxes.clear();
    w->findChild<VbComboBox*>(u"cmbClass"_s)->setListIndex(2);  // 全て
    FlexGrid* g = grid(w);
    // Three records match. Property 1 is written, property 2 raises on its NULL class, and
    // property 3 is never reached, which leaves the header and one row while the count label still
    // says 3件.
    ASSERT_EQ(g->Rows(), 2) << "the row before the empty class stays";
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"物件番号"_s)), u"1"_s);
    EXPECT_EQ(w->findChild<QLabel*>(u"lbSearchCount(0)"_s)->text(), u"3件"_s) << "the count is the query's";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"エラー番号："_s)) << boxes[0].prompt.toStdString();
    // The window must be usable again even though the fill ended early.
    EXPECT_TRUE(w->isEnabled());
}

} // namespace

namespace {

TEST(MaintListGridsStations, StationNumberOfTheDisplayPositions) {
    // This test has no fixture to reset the global settings, so it saves them and puts them back
    // itself. The checks in between are EXPECTs, which do not leave the function, so the restore
    // is reached when one fails.
    const ConfigSettingType saved = ConfigSetting;
    ConfigSetting.Ensen.clear();
    EXPECT_EQ(MaintListGrids::GetConvStationNo(0, 0), -1);
    EnsenItem line;
    line.Stations = {EkiItem{.No = 0}, EkiItem{.No = 4711}};
    // The line with stations sits at index 1, behind a default one. Positions (1, 1) therefore
    // give 4711, while (1, 2) lies past its stations, (2, 0) past the lines, and (0, 0) falls on
    // the default line; these and negative positions give -1.
    ConfigSetting.Ensen = {EnsenItem{}, line};
    const struct {
        int line, station, expected;
    } cases[] = {{1, 1, 4711}, {1, 2, -1}, {1, -1, -1}, {0, 0, -1}, {2, 0, -1}, {-1, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(MaintListGrids::GetConvStationNo(c.line, c.station), c.expected) << c.line << "," << c.station;
    ConfigSetting = saved;
}

// The column menu of a list writes under the list's layout section of the "D" file.
TEST_F(MaintListGridsTest, ColumnMenuSavesAlignmentAndFrozenColumns) {
    fDBDel* w = nullptr;
    FlexGrid* g = nullptr;
    const int col = openColumnMenu(w, g);
    w->AlignMenu()->findChild<QAction*>(u"popAlign_General"_s)->trigger();
    // The object is created after the first action but also read after the second, so the test
    // relies on readText seeing values written since its construction.
    const SettingsFile file(mVSFlex::ColumnLayoutFile(u"D"_s));
    EXPECT_EQ(g->ColAlignment(col), 9);
    EXPECT_EQ(file.readText(u"DataMaimte1"_s, u"賃料Align"_s), u"9"_s);
    // The clicked column's number becomes the frozen count, and the same number is saved as text.
    w->AlignMenu()->findChild<QAction*>(u"popAlign_Frozen"_s)->trigger();
    EXPECT_EQ(file.readText(u"DataMaimte1"_s, u"FrozenCol"_s), QString::number(col));
}

// The column menu carries the window's own names.
TEST_F(MaintListGridsTest, TheColumnMenuCarriesItsNames) {
    fDBDel* w = open(0);
    QMenu* menu = w->AlignMenu();
    EXPECT_EQ(menu->objectName(), u"popAlign"_s);
    const struct {
        const char* name;
        const char* caption;  // empty for the separator
    } entries[] = {{"popAlign_Left", "左寄せ"},       {"popAlign_Center", "中央寄せ"},        {"popAlign_Right", "右寄せ"},
                   {"popAlign_General", "自動"},      {"popAlign_Space1", ""},                {"popAlign_Frozen", "固定列にする"},
                   {"popAlign_AutoSize", "列幅を最適化"}, {"popAlign_AllAutoSize", "全ての列幅を最適化"}};
    QList<QAction*> actions = menu->actions();
    int at = 0;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        // Stops before the index runs past the end if the menu has fewer actions than the table.
        ASSERT_LT(at, actions.size());
        EXPECT_EQ(actions[at]->objectName(), QString::fromLatin1(e.name));
        // An entry must be a separator exactly when its caption in the table is empty; the text is
        // compared only for the others.
        EXPECT_EQ(actions[at]->isSeparator(), *e.caption == 0);
        if (*e.caption)
            EXPECT_EQ(actions[at]->text(), QString::fromUtf8(e.caption));
        ++at;
    }
}

// The menu opens on the right press (before the release), over an empty list too.
TEST_F(MaintListGridsTest, TheColumnMenuOpensOnTheRightPressAlsoOverAnEmptyList) {
    fDBDel* w = open(0);
    w->show();
    FlexGrid* g = grid(w);
    ASSERT_EQ(g->Rows(), 1);
    QWidget* header = g->horizontalHeader()->viewport();
    const QPoint at = headerPoint(g, g->ColIndex(u"賃料"_s));
    // Sends the press alone, so a menu that waited for the release would not be visible yet.
    QTest::mousePress(header, Qt::RightButton, {}, at);
    EXPECT_TRUE(w->AlignMenu()->isVisible());
    // Three pixels right of and below the header cell's bottom left corner.
    EXPECT_EQ(w->AlignMenu()->pos(), GridColumnMenu::underHeader(*g, g->ColIndex(u"賃料"_s), QPoint(3, 3)));
    // Hidden by hand before the release, so the last check can tell that the release does not open
    // the menu a second time.
    w->AlignMenu()->hide();
    QTest::mouseRelease(header, Qt::RightButton, {}, at);
    EXPECT_FALSE(w->AlignMenu()->isVisible());
}

// The menu opened on the row-number column acts on column 0: 固定列にする releases the
// frozen columns.
TEST_F(MaintListGridsTest, TheColumnMenuOnTheRowNumberColumnReleasesTheFrozenColumns) {
    property(1, 0);
    fDBDel* w = open(0);
    w->show();
    // Lets the shown window finish its layout, so the corner button has its place before it is
    // pressed.
    QApplication::processEvents();
    FlexGrid* g = grid(w);
    // Starts from a count other than 0, so the 0 expected below can only come from the action.
    g->setFrozenCols(2);
    // The heading of the row-number column is the table's corner button, not part of the
    // horizontal header, so headerPoint cannot reach it.
    auto* corner = g->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mousePress(corner, Qt::RightButton, {}, QPoint(2, 2));
    ASSERT_TRUE(w->AlignMenu()->isVisible());
    w->AlignMenu()->hide();
    QTest::mouseRelease(corner, Qt::RightButton, {}, QPoint(2, 2));
    w->AlignMenu()->findChild<QAction*>(u"popAlign_Frozen"_s)->trigger();
    EXPECT_EQ(g->FrozenCols(), 0);
    const SettingsFile file(mVSFlex::ColumnLayoutFile(u"D"_s));
    EXPECT_EQ(file.readText(u"DataMaimte1"_s, u"FrozenCol"_s), u"0"_s);
}

// An empty list still takes the layout its tab saved.
TEST_F(MaintListGridsTest, AnEmptyListTakesItsSavedLayout) {
    fDBDel* w = nullptr;
    FlexGrid* g = nullptr;
    const int col = openColumnMenu(w, g);
    w->AlignMenu()->findChild<QAction*>(u"popAlign_Frozen"_s)->trigger();
    ASSERT_EQ(g->FrozenCols(), col);
    db.execute(u"DELETE FROM T_取扱物件"_s);
    // Clears the count on the grid only, not in the saved layout. If it returns to col after the
    // refill, it was read back from the file.
    g->setFrozenCols(0);
    // The reset button runs the search again, now over the emptied table.
    w->findChild<QPushButton*>(u"pbReset(0)"_s)->click();
    ASSERT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->FrozenCols(), col);
}

} // namespace
