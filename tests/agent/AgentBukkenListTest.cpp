/*
 * Drives the real agent register against a test database and reads the outcome from its grids,
 * labels and SQL builder. Openers installed in the fixture stand in for the property window, the
 * property search and the placement import; they note their arguments in shared members that the
 * tests compare, while message boxes are collected in boxes and answered from answers. Tests
 * insert rows first, then open the register and load an agent, because the lists show what their
 * last query read. Several tests change the tables behind a filled list on purpose, to show what a
 * refresh or a refusal does. Window handlers are partly called directly and partly reached through
 * mouse events, where the event path itself is the point.
 */
#include <QTest>
// The agent's property lists offscreen: the fill and its views, the own-company
// filter, the property search's hand-over, opening a property from the list, the
// refresh after a property save, the grid's header and column rules, select-all and
// the placement import's call-back.
#include "agent/AgentListFixture.h"

#include <QLabel>
#include <algorithm>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include "agent/IAgentPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "core/config/CurrentProperty.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/dColumnChooser.h"

namespace {

// One call of the property opener. owner is the window that asked, so a test can check that the
// register passed itself.
struct OpenedProperty {
    qint32 number = 0;
    bool readOnly = false;
    QWidget* owner = nullptr;
};

// Notes the window it was shown for and reports success without importing anything. The call-back
// that ends an import therefore has to be made by the test itself.
class PlacementDouble : public IAgentPlacement {
public:
    bool Show(QWidget* agentWindow) override {
        window = agentWindow;
        return true;
    }
    QWidget* window = nullptr;
};

} // namespace

class AgentBukkenTest : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        // The opener is a static setting that captures this fixture, so TearDown has to take it
        // away again. It returns a member widget, which gives the register a non-null window that
        // lives as long as the test.
        fAgentMastEx::setPropertyOpener([this](qint32 no, bool readOnly, QWidget* owner) -> QWidget* {
            opened << OpenedProperty{no, readOnly, owner};
            return &propertyWindow;
        });
        fAgentMastEx::setPropertySearchOpener([this](fAgentMastEx* owner, int type, qint64 no, const QString& name,
                                                     int pattern, int style, bool change, int own) {
            // The arguments are joined in the order type, number, name, pattern, style, change,
            // own, with false written as 0. Agent 5 on the first tab gives "1|5|元付五|0|3|0|0"; with
            // no agent loaded the number is 0 and the name stays empty, as in "2|0||0|3|0|0".
            searches << QStringLiteral("%1|%2|%3|%4|%5|%6|%7").arg(type).arg(no).arg(name).arg(pattern).arg(style).arg(change).arg(own);
            searchOwner = owner;
            return true;
        });
        IAgentPlacement::setInstance(&placement);
    }
    void TearDown() override {
        // All three hooks point into this fixture and would outlive it, so they are cleared before
        // the base class takes its part down. An empty function also brings back the real search
        // window, which one test below uses.
        fAgentMastEx::setPropertyOpener({});
        fAgentMastEx::setPropertySearchOpener({});
        IAgentPlacement::setInstance(nullptr);
        AgentListTest::TearDown();
    }

    // table "T_取扱物件" or "T_不要物件"; own: the office's own property (自社).
    void prop(const QString& table, int no, int moto, int kind, int cls, bool own = false) {
        // Only the table name is put into the text, as a table cannot be a bound parameter; the
        // values are bound. 客付業者No and オーナーNo are always 0, and own is stored as -1, which the
        // filter's 自社=TRUE matches.
        db.execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral(" (物件番号,種別,物件分類,物件名,元付業者No,客付業者No,オーナーNo,自社) VALUES (?,?,?,?,?,0,0,?)"),
                   {no, kind, cls, QStringLiteral("物件%1").arg(no), moto, own ? -1 : 0});
    }
    // The search window's close as the search does it: its statement into the list.
    void finishSearch(const QString& where, int own) {
        // Needs an earlier click on pbBukkenSrch, since only the opener sets searchOwner. A failed
        // ASSERT leaves just this helper; the calling test runs on.
        ASSERT_NE(searchOwner, nullptr);
        searchOwner->sqlBuilder()->setWhereParts(where);
        // The own-company state is handed over before the statement runs, and the window is shown
        // last. The filter test counts on this order: one refresh and a ticked box afterwards.
        searchOwner->setAgentZisya(own);
        searchOwner->DBQuery_Search(searchOwner->sqlBuilder()->Build(true, false, QString()), false);
        searchOwner->show();
    }
    static FlexGrid* grid(fAgentMastEx* w, int i) { return w->bukkenGrid(i); }
    // A column as the grid shows it, top to bottom.
    static QStringList shown(FlexGrid* g, const QString& key) {
        const int col = g->ColIndex(key);
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << (col < 0 ? QStringLiteral("<none>") : g->DisplayText(r, col));
        return out;
    }
    static QString count(fAgentMastEx* w) { return w->ctl<QLabel>(u"lblBukkenCnt"_qs)->text(); }
    static void mark(FlexGrid* g, int row, bool on) {
        // Writes the stored value, -1 or 0. shown() reads the display text of the same cell, which
        // is ■ or □.
        g->setTextMatrix(row, g->ColIndex(u"選択"_qs), on ? u"-1"_qs : u"0"_qs);
    }
    static int ownConditions(fAgentMastEx* w) {
        // Letter case is ignored because the condition occurs as 自社=TRUE from the window and as
        // 自社=True from the search. A result above 1 would mean that the filter was added twice.
        return int(w->sqlBuilder()->WhereParts().count(u"自社=TRUE"_qs, Qt::CaseInsensitive));
    }

    // Handed out by the property opener in place of a real property window; it is never shown
    // here.
    QWidget propertyWindow;
    QList<OpenedProperty> opened;
    QStringList searches;
    fAgentMastEx* searchOwner = nullptr;
    PlacementDouble placement;
};

// Over a data row of the number column the pointer is the hand, also in these lists that
// let the user freeze columns; elsewhere it is the normal one.
TEST_F(AgentBukkenTest, TheHandPointerShowsOverThePropertyNumbers) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    w->show();
    QApplication::processEvents();
    FlexGrid* g = grid(w, 0);
    const int number = g->ColIndex(u"物件番号"_qs), name = g->ColIndex(u"物件名"_qs);
    // The register is shown and events are run first, so that the grid has its final geometry
    // before cell rectangles are asked for.
    g->ShowCell(1, number);
    QApplication::processEvents();
    const struct {
        int col;
        Qt::CursorShape pointer;
    } cases[] = {{number, Qt::PointingHandCursor}, {name, Qt::ArrowCursor}};
    for (const auto& c : cases) {
        // Each column is scrolled into view before the pointer moves, because the rectangle of a
        // cell outside the viewport gives no point the mouse could reach.
        g->ShowCell(1, c.col);
        QApplication::processEvents();
        // The model has neither the header row nor column 0 of the grid's own counting, so grid
        // cell (1, col) is model index (0, col - 1). The cursor is read from the viewport, which
        // receives the mouse moves.
        QTest::mouseMove(g->viewport(), g->visualRect(g->gridModel()->index(0, c.col - 1)).center());
        QApplication::processEvents();
        EXPECT_EQ(g->viewport()->cursor().shape(), c.pointer) << c.col;
    }
}

TEST_F(AgentBukkenTest, AnAgentsPropertiesAreListedMarkedAndTheViewsShowTheirClasses) {
    addAgent(5, 1, u"元付五"_qs);
    // The rows cover each display case: 102 has kind 5, which has no word and is shown as the
    // number, and 106 has class 7, which falls under その他. 201 belongs to agent 6 and must not turn
    // up in any view.
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 102, 5, 5, 0);
    prop(u"T_不要物件"_qs, 103, 5, 1, 1);
    prop(u"T_不要物件"_qs, 104, 5, 2, 2);
    prop(u"T_不要物件"_qs, 105, 5, 0, 3);
    prop(u"T_不要物件"_qs, 106, 5, 0, 7);
    prop(u"T_取扱物件"_qs, 201, 6, 0, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    FlexGrid* g = grid(w, 0);

    EXPECT_EQ(g->ColKey(1), u"選択"_qs);
    EXPECT_EQ(g->ColWidth(1), 600);
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs, u"102"_qs}));
    EXPECT_EQ(shown(g, u"選択"_qs), (QStringList(2, u"■"_qs)));
    EXPECT_EQ(shown(g, u"種別"_qs), (QStringList{u"居住用"_qs, u"5"_qs}));
    EXPECT_EQ(count(w), u"2件"_qs);

    // View 0 reads T_取扱物件, view 1 T_不要物件 and view 2 both. The counts follow from the inserted
    // rows: 2, 4 and 2 + 4 = 6.
    press(w, u"rbnChange"_qs, 1);
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"103"_qs, u"104"_qs, u"105"_qs, u"106"_qs}));
    EXPECT_EQ(shown(g, u"物件分類"_qs), (QStringList{u"商談中"_qs, u"成約済"_qs, u"部屋止"_qs, u"その他"_qs}));
    EXPECT_EQ(shown(g, u"種別"_qs), (QStringList{u"事業用"_qs, u"駐車場"_qs, u"居住用"_qs, u"居住用"_qs}));
    EXPECT_EQ(count(w), u"4件"_qs);

    press(w, u"rbnChange"_qs, 2);
    EXPECT_EQ(shown(g, u"物件番号"_qs),
              (QStringList{u"101"_qs, u"102"_qs, u"103"_qs, u"104"_qs, u"105"_qs, u"106"_qs}));
    EXPECT_EQ(count(w), u"6件"_qs);
    EXPECT_TRUE(w->isEnabled());

    EXPECT_EQ(w->VSFlexGrid2_ScrollTip(0, 1), u"1行目 : 101 [ 物件101 ]"_qs);

    // The view already shown runs no query.
    QSignalSpy refreshed(w->data(2), &ldb::DataSource::refreshed);
    // The handler is called directly with the index that is already chosen, and the spy on the
    // list's data source must stay at 0.
    w->rbnChange_Click(2, true);
    EXPECT_EQ(refreshed.count(), 0);
}

TEST_F(AgentBukkenTest, AnAgentWithoutPropertiesShowsNoneAndHasNoPropertySearch) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 201, 6, 0, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    EXPECT_EQ(grid(w, 0)->Rows(), 1);
    EXPECT_EQ(count(w), u"0件"_qs);
    // Empty lists one after the other keep one selection column.
    loadAgent(w, 5);
    EXPECT_EQ(grid(w, 0)->ColKey(1), u"選択"_qs);
    int selects = 0;
    // Counts the columns keyed 選択 over the whole grid. Checking column 1 alone would not notice a
    // second one further right, added by the second fill.
    for (int c = 1; c < grid(w, 0)->Cols(); ++c)
        selects += grid(w, 0)->ColKey(c) == u"選択" ? 1 : 0;
    EXPECT_EQ(selects, 1);
    // With an empty list the click must stop before the opener: no search is noted and the
    // register stays visible, where a successful hand-over hides it.
    w->ctl<QAbstractButton>(u"pbBukkenSrch"_qs)->click();
    EXPECT_TRUE(searches.isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(AgentBukkenTest, ThePropertySearchOfAnAgentGetsItsNumberAndNameAndHandsItsResultBack) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 102, 5, 1, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    w->ctl<QAbstractButton>(u"pbBukkenSrch"_qs)->click();
    EXPECT_EQ(searches, (QStringList{u"1|5|元付五|0|3|0|0"_qs}));
    EXPECT_FALSE(w->isVisible());
    // Stands for the user narrowing the search to one property. The list must follow this
    // statement and drop 101, although 101 also belongs to the loaded agent.
    finishSearch(u" 元付業者No=5 AND 物件名='物件102'"_qs, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shown(grid(w, 0), u"物件番号"_qs), (QStringList{u"102"_qs}));
    EXPECT_EQ(count(w), u"1件"_qs);
}

TEST_F(AgentBukkenTest, TheOwnCompanyFilterAddsItsConditionOnceAndTakesItAway) {
    addAgent(7, 2, u"客付七"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0, true);
    prop(u"T_取扱物件"_qs, 102, 5, 0, 0);
    fAgentMastEx* w = openRegister();
    // No agent is loaded, so the second tab's list holds the properties of all agents; both rows
    // belong to agent 5, not to the inserted agent 7. This tab's list is grid 1, fed by data
    // source 3.
    selectTab(w, 2);
    FlexGrid* g = grid(w, 1);
    auto* own = w->ctl<VbCheckBox>(u"chkZisya"_qs);
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs, u"102"_qs}));

    // Setting the value runs the box's change handler, which adds the condition and queries again.
    // The box must be enabled afterwards, ready for the next change.
    own->setValue(1);
    EXPECT_EQ(ownConditions(w), 1);
    EXPECT_EQ(w->AgentZisya, 1);
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs}));
    EXPECT_TRUE(own->isEnabled());
    own->setValue(0);
    EXPECT_EQ(ownConditions(w), 0);
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs, u"102"_qs}));

    // The search wrote the condition in its own letter case and ticked the box.
    w->ctl<QAbstractButton>(u"pbBukkenSrch"_qs)->click();
    EXPECT_EQ(searches, (QStringList{u"2|0||0|3|0|0"_qs}));
    QSignalSpy refreshed(w->data(3), &ldb::DataSource::refreshed);
    finishSearch(u"物件名 LIKE '物件*' AND 自社=True"_qs, 1);
    // Ticking the box from the search's result must not start a second query or add the condition
    // again. Exactly one refresh shows that the hand-over and the box's handler do not both run
    // the statement.
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(own->value(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs}));
    // Unticking has to find the condition in the search's spelling and cut out only that part. The
    // name condition stays, and with it both 101 and 102 match again.
    own->setValue(0);
    EXPECT_EQ(ownConditions(w), 0);
    EXPECT_TRUE(w->sqlBuilder()->WhereParts().contains(u"物件名 LIKE"_qs));
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs, u"102"_qs}));
    // Setting the same value twice must leave a single condition.
    own->setValue(1);
    own->setValue(1);
    EXPECT_EQ(ownConditions(w), 1);
}

TEST_F(AgentBukkenTest, ADoubleClickOpensTheNumbersPropertyOrSaysWhyNot) {
    // With this mode the refusal names the property by its 物件コード, A-123, and not by its number
    // 123.
    ConfigSetting.BCodeMode = 1;
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 123, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 124, 5, 9, 0);
    db.execute(u"UPDATE T_取扱物件 SET 物件コード='A-123' WHERE 物件番号=123"_qs);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    FlexGrid* g = grid(w, 0);
    const int number = g->ColIndex(u"物件番号"_qs);
    // Deleted after the list was filled, so row 2 still shows 123 while its record is gone. The
    // double click must look at the table and not trust the row.
    db.execute(u"DELETE FROM T_取扱物件 WHERE 物件番号=123"_qs);
    boxes.clear();

    // Only the number column opens a property. A double click in another column does nothing at
    // all, not even a message.
    w->VSFlexGrid2_DblClick(0, 1, g->ColIndex(u"物件名"_qs));
    w->VSFlexGrid2_DblClick(0, 1, g->ColIndex(u"選択"_qs));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());

    // Row 2 is the deleted 123 and row 3 is 124, whose kind 9 is refused as abnormal. Each gives
    // one box and neither reaches the opener.
    w->VSFlexGrid2_DblClick(0, 2, number);
    w->VSFlexGrid2_DblClick(0, 3, number);
    EXPECT_EQ(boxes, (QStringList{u"物件コード：A-123は「削除」されています！！|物件データチェック"_qs,
                                  u"「種別」データが異常です！！|物件データチェック"_qs}));
    EXPECT_TRUE(opened.isEmpty());

    w->VSFlexGrid2_DblClick(0, 1, number);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].number, 101);
    EXPECT_FALSE(opened[0].readOnly);
    EXPECT_EQ(opened[0].owner, w);
    // Opening hides the register but must not leave it disabled, or it would come back unusable.
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
}

// The property chosen last is kept for the whole program, its number even when it is
// gone; its class follows the row's 物件分類 text, and any other text leaves the class.
TEST_F(AgentBukkenTest, ADoubleClickKeepsTheChosenPropertyForTheProgram) {
    addAgent(5, 1, u"元付五"_qs);
    const struct {
        int number, cls;
    } props[] = {{101, 1}, {102, 3}, {103, 9}, {104, 0}, {123, 2}};
    for (const auto& p : props)
        prop(u"T_取扱物件"_qs, p.number, 5, 0, p.cls);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    FlexGrid* g = grid(w, 0);
    const int number = g->ColIndex(u"物件番号"_qs);
    // Finds the row by its number, so the cases do not depend on the list's order. It returns -1
    // when the number is not listed; as row 0 is the header, the caller asks for a row above 0.
    const auto rowOf = [g, number](int no) {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, number).trimmed() == QString::number(no))
                return r;
        return -1;
    };
    db.execute(u"DELETE FROM T_取扱物件 WHERE 物件番号=123"_qs);
    // A global of the program, so it is emptied before the first case and again at the end, to
    // keep this test's choice from reaching another one.
    CurrentProperty = {};
    const struct {
        int number;
        // The order of the cases matters. 103 has class 9, whose text sets no class, so it keeps
        // the 3 left by 102; placed after 101 it would be expected to keep 1. 123 sets both values
        // although it is deleted.
        qint16 bunrui;
    } cases[] = {{101, 1}, {102, 3}, {103, 3}, {123, 2}, {104, 0}};
    for (const auto& c : cases) {
        const int row = rowOf(c.number);
        ASSERT_GT(row, 0) << c.number;
        // The first opened property hides the register; calling the handler directly works for the
        // later cases all the same.
        w->VSFlexGrid2_DblClick(0, row, number);
        EXPECT_EQ(CurrentProperty.BukkenNo, c.number);
        EXPECT_EQ(CurrentProperty.Bunrui, c.bunrui) << c.number;
    }
    QList<qint32> numbers;
    for (const OpenedProperty& o : opened)
        numbers << o.number;
    EXPECT_FALSE(numbers.contains(123)) << "a property that is gone is not opened";
    CurrentProperty = {};
}

TEST_F(AgentBukkenTest, AnAgentShownReadOnlyOpensItsPropertiesReadOnly) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    ConfigSetting.BCodeMode = 0;
    QWidget caller;
    // Opened by request for agent 5 with a caller, not through the register. Mode 2 shows the
    // agent read-only, and that state has to travel on to the property opener.
    fAgentMastEx* w = fAgentMastEx::open(fAgentMastExRequest{.Caller = &caller, .Mode = 2, .GyosyaNo = u"5"_qs});
    ASSERT_NE(w, nullptr);
    FlexGrid* g = grid(w, 0);
    ASSERT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs}));
    w->VSFlexGrid2_DblClick(0, 1, g->ColIndex(u"物件番号"_qs));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].readOnly);
}

TEST_F(AgentBukkenTest, TheRefreshAfterAPropertySaveKeepsSortTopRowAndMarks) {
    addAgent(5, 1, u"元付五"_qs);
    // Forty numbers plus 400 in both tables make 42 rows, and with the header Rows() is 43. The
    // long list leaves room to scroll, which the top-row check needs.
    for (int no = 301; no <= 340; ++no)
        prop(u"T_取扱物件"_qs, no, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 400, 5, 0, 0);
    prop(u"T_不要物件"_qs, 400, 5, 0, 1);
    fAgentMastEx* w = openRegister();
    w->resize(900, 700);
    loadAgent(w, 5);
    press(w, u"rbnChange"_qs, 2);
    FlexGrid* g = grid(w, 0);
    ASSERT_EQ(g->Rows(), 43);
    // A header sort: descending by number.
    int order = 2;
    // These two calls stand for a header click: BeforeSort gets the direction by reference, 2
    // being descending, and AfterSort follows with the same column.
    w->VSFlexGrid2_BeforeSort(0, g->ColIndex(u"物件番号"_qs), order);
    emit g->AfterSort(g->ColIndex(u"物件番号"_qs), 2);
    ASSERT_EQ(shown(g, u"物件番号"_qs).mid(0, 3), (QStringList{u"400"_qs, u"400"_qs, u"340"_qs}));
    // 400 twice, 340 and 339 marked; 340 goes to T_不要物件, 339 to another agent.
    for (int row : {1, 2, 3, 4})
        mark(g, row, true);
    g->setTopRow(5);
    // Read back instead of assuming 5, so that the later comparison uses the row the grid really
    // took.
    const int top = g->TopRow();
    db.execute(u"DELETE FROM T_取扱物件 WHERE 物件番号=340"_qs);
    prop(u"T_不要物件"_qs, 340, 5, 0, 2);
    db.execute(u"UPDATE T_取扱物件 SET 元付業者No=6 WHERE 物件番号=339"_qs);

    // Without a save nothing reloads.
    w->Check_Est_Status();
    EXPECT_EQ(g->Rows(), 43);

    // The flag says that a property was saved. The check reloads only when it is set and clears
    // it, so one save causes one reload.
    w->setAgentBukkenSave(true);
    w->Check_Est_Status();
    EXPECT_FALSE(w->AgentBukkenSave);
    // 340 only changed tables and is listed once more, while 339 left the agent: 41 rows and the
    // header. The list is still descending, so 338 follows 340.
    EXPECT_EQ(g->Rows(), 42);
    EXPECT_EQ(shown(g, u"物件番号"_qs).mid(0, 4), (QStringList{u"400"_qs, u"400"_qs, u"340"_qs, u"338"_qs}));
    // Marks come back by number, and each number once: of the two rows 400 only the first is
    // marked again. With 340 that makes two marks; 339 took its own along, and 338 had none.
    EXPECT_EQ(shown(g, u"選択"_qs).mid(0, 4), (QStringList{u"■"_qs, u"□"_qs, u"■"_qs, u"□"_qs}));
    EXPECT_EQ(shown(g, u"選択"_qs).count(u"■"_qs), 2);
    EXPECT_EQ(g->TopRow(), top);
}

// A header sort on 物件分類 orders the rows by the words shown, not by the stored codes;
// the builder remembers the column and its direction.
TEST_F(AgentBukkenTest, TheClassColumnSortsByItsWords) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_不要物件"_qs, 103, 5, 1, 1);
    prop(u"T_不要物件"_qs, 104, 5, 2, 2);
    prop(u"T_不要物件"_qs, 105, 5, 0, 3);
    prop(u"T_不要物件"_qs, 106, 5, 0, 7);
    fAgentMastEx* w = openRegister();
    w->resize(900, 700);
    loadAgent(w, 5);
    press(w, u"rbnChange"_qs, 2);
    FlexGrid* g = grid(w, 0);
    ASSERT_EQ(g->Rows(), 6);
    // Ascending by the words themselves. By the stored codes 0, 1, 2, 3, 7 the order would be 通常,
    // 商談中, 成約済, 部屋止, その他, so the two ways cannot be confused.
    const QStringList words{u"その他"_qs, u"商談中"_qs, u"成約済"_qs, u"通常"_qs, u"部屋止"_qs};
    clickHeader(g, g->ColIndex(u"物件分類"_qs));
    EXPECT_TRUE(w->sqlBuilder()->SortParts().startsWith(u"物件分類"_qs)) << w->sqlBuilder()->SortParts().toStdString();
    EXPECT_EQ(w->sqlBuilder()->OrderParts(), u"ASC"_qs);
    EXPECT_EQ(shown(g, u"物件分類"_qs), words);
    // A second click on the same column turns the direction round, and the result is the exact
    // reverse because no word occurs twice.
    clickHeader(g, g->ColIndex(u"物件分類"_qs));
    EXPECT_EQ(w->sqlBuilder()->OrderParts(), u"DESC"_qs);
    QStringList reversed = words;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(shown(g, u"物件分類"_qs), reversed);
    // another column keeps the statement's own order
    clickHeader(g, g->ColIndex(u"物件番号"_qs));
    // The DESC left by the class column must not carry over: the first click on another column
    // starts ascending.
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs, u"103"_qs, u"104"_qs, u"105"_qs, u"106"_qs}));
}

TEST_F(AgentBukkenTest, HeaderMenuSortMoveAndFreezeFollowTheListsRules) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 102, 5, 0, 0);
    // The memos run against the numbers, b for 101 and a for 102. If a click on メモ did sort, the
    // list would turn to 102, 101 and be noticed below.
    db.execute(u"UPDATE T_取扱物件 SET メモ='b' WHERE 物件番号=101"_qs);
    db.execute(u"UPDATE T_取扱物件 SET メモ='a' WHERE 物件番号=102"_qs);
    fAgentMastEx* w = openRegister();
    w->resize(900, 700);
    loadAgent(w, 5);
    FlexGrid* g = grid(w, 0);
    QMenu* menu = w->menu(u"mnu_align"_qs);

    // Right clicks: a data cell and the 選択 header open no menu; a property header does.
    clickCell(g, 1, 3, Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());
    clickHeader(g, 1, Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());
    pressHeader(g, 3, Qt::RightButton);  // the press opens it, before any release
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    clickHeader(g, 3, Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    // The menu carries the clicked column as text in its Tag. Its actions read the column from
    // there, which is why the freeze further down can be set up by writing the Tag alone.
    EXPECT_EQ(menu->property("Tag").toString(), u"3"_qs);
    // Just under the header cell: 2 pixels right of its left edge, 4 below its bottom.
    EXPECT_EQ(menu->pos(), GridColumnMenu::underHeader(*g, 3, {2, 4}));
    menu->hide();

    // Header clicks on 選択 and メモ keep the order and the builder's sort.
    const QString sort = w->sqlBuilder()->SortParts(), direction = w->sqlBuilder()->OrderParts();
    for (const QString& key : {u"選択"_qs, u"メモ"_qs}) {
        clickHeader(g, g->ColIndex(key));
        EXPECT_EQ(w->sqlBuilder()->SortParts(), sort) << key.toStdString();
        EXPECT_EQ(w->sqlBuilder()->OrderParts(), direction);
        EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs, u"102"_qs}));
    }

    // "固定列にする" on column 4: four frozen columns, stored in the layout.
    menu->setProperty("Tag", u"4"_qs);
    w->findChild<QAction*>(u"mnu_FrozonCol"_qs)->trigger();
    EXPECT_EQ(g->FrozenCols(), 4);
    // A second manager, set up with the same directory, file and user name, reads the layout from
    // disk. This shows that the freeze was stored and not only applied to the grid on screen.
    cGridManager reader;
    reader.setGridFileDirectory(AppFolder() + u"system\\"_qs);
    reader.setGridFileBase(u"SysGrid.ini"_qs);
    reader.setUniqueName(WindowsUserName());
    reader.SetMasterColumnsForInner();
    const QString key = reader.BuildKey(u"GB"_qs, -1);
    // The reader's key must be the window's own, otherwise the check below would look at another
    // layout.
    ASSERT_EQ(key, w->BukkenLayoutKey());
    reader.Readfile(key, u"Bukken"_qs, 3, true, false);
    EXPECT_EQ(reader.Groups().Find(key, 1)->FrozenCol(), 4);

    // 選択 stays first; a column dropped on its place lands behind it.
    int position = 5;
    w->VSFlexGrid2_BeforeMoveColumn(0, 1, position);
    // The position is passed by reference and corrected by the handler: column 1 asked to go to 5
    // is sent back to 1, and column 6 dropped on 1 gets 2.
    EXPECT_EQ(position, 1);
    position = 1;
    w->VSFlexGrid2_BeforeMoveColumn(0, 6, position);
    EXPECT_EQ(position, 2);
    bool cancel = false;
    // Cancels a width change of the 選択 column; row -1 stands for a resize made on the column
    // header.
    emit g->BeforeUserResize(-1, 1, cancel);
    EXPECT_TRUE(cancel);

    // After a scroll from left column 5 to 8, a column move shows 5 again.
    g->setFrozenCols(1);
    g->setLeftCol(5);
    g->setLeftCol(8);
    ASSERT_EQ(g->LeftCol(), 8);
    const QString moved = g->ColKey(10);
    // Header sections count from 0 and grid columns from 1, so section 9 is column 10 and its key
    // is found at column 12 after the move to 11.
    g->horizontalHeader()->moveSection(9, 11);
    EXPECT_EQ(g->ColKey(12), moved);
    EXPECT_EQ(g->LeftCol(), 5);
}

TEST_F(AgentBukkenTest, SelectAllSpringsBackOnAnEmptyListAndMarksEveryRowOtherwise) {
    addAgent(5, 1, u"元付五"_qs);
    addAgent(6, 1, u"元付六"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 102, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 103, 5, 0, 0);
    fAgentMastEx* w = openRegister();
    auto* all = w->ctl<QAbstractButton>(u"RbnAllSend"_qs);
    loadAgent(w, 6);
    // There is nothing to mark for agent 6, so the button must not stay pressed, and its text
    // keeps offering 全選択.
    all->click();
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(all->text(), u"全選択"_qs);

    loadAgent(w, 5);
    FlexGrid* g = grid(w, 0);
    // A loaded list starts with all rows marked, so the first click clears them and the second
    // marks them again. The text names what the next click would do.
    all->click();
    EXPECT_EQ(shown(g, u"選択"_qs), (QStringList(3, u"□"_qs)));
    EXPECT_EQ(all->text(), u"全選択"_qs);
    all->click();
    EXPECT_EQ(shown(g, u"選択"_qs), (QStringList(3, u"■"_qs)));
    EXPECT_EQ(all->text(), u"全解除"_qs);
}

// The switch runs again on the selected tab only for a Click: a left press and release
// on it. Another button, or a left press dragged off the tab, keeps the marks.
TEST_F(AgentBukkenTest, OnlyALeftClickOnTheSelectedTabMarksThePropertiesAgain) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 102, 5, 0, 0);
    fAgentMastEx* w = openRegister();
    w->show();
    loadAgent(w, 5);
    FlexGrid* g = grid(w, 0);
    ASSERT_EQ(shown(g, u"選択"_qs), (QStringList(2, u"■"_qs)));
    QTabBar* tabs = w->tabGyosya();
    const QPoint on = tabs->tabRect(tabs->currentIndex()).center();
    // A point 50 pixels right of the tab bar, so the release lies on no tab.
    const QPoint off(tabs->width() + 50, tabs->height() / 2);
    const struct {
        const char* what;
        Qt::MouseButton button;
        QPoint releasedAt;
        bool marksAgain;
    } cases[] = {{"right click", Qt::RightButton, on, false},
                 {"middle click", Qt::MiddleButton, on, false},
                 {"left press dragged off", Qt::LeftButton, off, false},
                 {"left click", Qt::LeftButton, on, true}};
    for (const auto& c : cases) {
        // The first row is unmarked before each case. A ■ afterwards can only come from the switch
        // running again, whatever the case before left behind.
        mark(g, 1, false);
        // Press and release are sent separately because a single click call would release at the
        // place of the press, and the dragged case needs two places.
        QTest::mousePress(tabs, c.button, {}, on);
        QTest::mouseRelease(tabs, c.button, {}, c.releasedAt);
        EXPECT_EQ(shown(g, u"選択"_qs).first(), c.marksAgain ? u"■"_qs : u"□"_qs) << c.what;
    }
}

TEST_F(AgentBukkenTest, ThePlacementImportsCallBackListsAgentsAndPropertiesAgain) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    w->ctl<QAbstractButton>(u"pbPlacement"_qs)->click();
    ASSERT_EQ(placement.window, w);
    // The register is locked while the import is open. The double keeps it so until the test makes
    // the call-back.
    EXPECT_FALSE(w->isEnabled());

    // Both rows are added while the import counts as open, so neither list has read them yet.
    // After the call-back the property list must show 102 and the agent list 9.
    prop(u"T_取扱物件"_qs, 102, 5, 0, 0);
    addAgent(9, 1, u"元付九"_qs);
    w->AgentPlacement();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(shown(grid(w, 0), u"物件番号"_qs), (QStringList{u"101"_qs, u"102"_qs}));
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"5"_qs, u"9"_qs}));
}

TEST_F(AgentBukkenTest, AFailingListQueryIsShownAndTheWindowStaysUsable) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    boxes.clear();
    // The statement names a column the table does not have, so the query itself fails. One box
    // reports it, the count falls to 0件 and the window must be enabled again, since otherwise the
    // user could not go on.
    w->DBQuery_Search(u"SELECT 物件番号 FROM T_取扱物件 WHERE 無い列=1"_qs, false);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumber："_qs));
    EXPECT_TRUE(boxes[0].contains(u"\nErrDescription："_qs));
    EXPECT_TRUE(boxes[0].endsWith(u"|エラー情報"_qs));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(count(w), u"0件"_qs);
}

TEST_F(AgentBukkenTest, FromTheMainMenuAnAgentsPropertiesAreSortedByTheHeaderAndOpened) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 102, 5, 0, 0);
    fMainMnu menu;
    // The main menu finds its feature windows by registration, so this must precede the button
    // click.
    FeatureWindows::registerAll();
    menu.show();
    menu.ButtonClick(u"pbAgent"_qs);
    fAgentMastEx* w = fAgentMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    w->resize(900, 700);
    FlexGrid* list = w->gyosyaGrid();
    const QRect agent = list->visualRect(list->model()->index(0, list->ColIndex(u"業者名"_qs) - 1));
    // A double click is played as press, double click and release on the viewport, the way a
    // user's reaches the grid. It has to load the agent and fill the property list.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, agent.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, agent.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, agent.center());
    FlexGrid* g = grid(w, 0);
    ASSERT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs, u"102"_qs}));
    EXPECT_EQ(shown(g, u"選択"_qs), (QStringList(2, u"■"_qs)));

    // Two header clicks on 物件番号: ascending, then descending from a new query.
    clickHeader(g, g->ColIndex(u"物件番号"_qs));
    clickHeader(g, g->ColIndex(u"物件番号"_qs));
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"102"_qs, u"101"_qs}));
    EXPECT_EQ(w->sqlBuilder()->OrderParts(), u"DESC"_qs);
    // The descending order comes from a new query, and the freshly read rows must be marked like
    // those of the first fill.
    EXPECT_EQ(shown(g, u"選択"_qs), (QStringList(2, u"■"_qs)));

    const QRect cell = g->visualRect(g->model()->index(0, g->ColIndex(u"物件番号"_qs) - 1));
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(opened.size(), 1);
    // The first row is 102 after the descending sort. The opener getting 102 shows that the double
    // click reads the row on screen and not the original order.
    EXPECT_EQ(opened[0].number, 102);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    w->close();
}

TEST_F(AgentBukkenTest, TheLayoutResetAsksFirstAndMovesAndWidthsAreStoredAtOnce) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    FlexGrid* g = grid(w, 0);
    const QString file = AppEnv::nativePath(AppFolder() + u"system\\"_qs + w->BukkenLayoutKey());
    const auto stored = [&](const QString& section, const QString& key) {
        // The cache is dropped before each read, so the value comes from the file and proves that
        // the change was already written.
        IniFile::clearCache();
        return IniFile::value(file, section, key).value_or(u"<none>"_qs);
    };

    // Setting the width in code is not a user's resize, so the signal that follows one is sent by
    // hand. Sections 2 to 4 below are grid columns 3 to 5.
    g->setColWidth(3, 2400);
    emit g->AfterUserResize(-1, 3);
    EXPECT_EQ(stored(u"Bukken-Width"_qs, g->ColKey(3)), u"2400"_qs);
    const QString moved = g->ColKey(3);
    g->horizontalHeader()->moveSection(2, 4);
    ASSERT_EQ(g->ColKey(5), moved);
    const QString order = stored(u"Bukken-Order"_qs, moved);
    EXPECT_NE(order, u"<none>"_qs);

    boxes.clear();
    // With No the stored width 2400 must survive; with Yes it must be replaced or gone. 選択 stays
    // first, and the list is filled again after the reset.
    answers = {MsgBox::vbNo};
    w->ctl<QAbstractButton>(u"pbInitialize"_qs, 1)->click();
    ASSERT_EQ(boxes, (QStringList{u"物件一覧の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？|物件一覧初期化"_qs}));
    EXPECT_EQ(stored(u"Bukken-Width"_qs, moved), u"2400"_qs);
    answers = {MsgBox::vbYes};
    w->ctl<QAbstractButton>(u"pbInitialize"_qs, 1)->click();
    EXPECT_NE(stored(u"Bukken-Width"_qs, moved), u"2400"_qs);
    EXPECT_EQ(g->ColKey(1), u"選択"_qs);
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs}));
}

TEST_F(AgentBukkenTest, TheRealPropertySearchHandsItsStatementBackWhenItCloses) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_取扱物件"_qs, 102, 5, 1, 0);
    prop(u"T_取扱物件"_qs, 201, 6, 0, 0);
    // Takes the recording opener away, so the click loads the real search window.
    fAgentMastEx::setPropertySearchOpener({});
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    w->ctl<QAbstractButton>(u"pbBukkenSrch"_qs)->click();
    fEstSrchEx* search = fEstSrchEx::loaded();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(search->AgentType(), 1);
    EXPECT_EQ(search->SearchFilePath(), w->SearchItemsFile());
    // Closed without any condition entered, the search must still return the agent's own
    // statement: 101 and 102, without 201 of agent 6.
    search->pbClose_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shown(grid(w, 0), u"物件番号"_qs), (QStringList{u"101"_qs, u"102"_qs}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    search->Unload();
}

TEST_F(AgentBukkenTest, TheColumnChooserChangesTheListsColumns) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    FlexGrid* g = grid(w, 0);
    ASSERT_GT(g->ColIndex(u"沿線"_qs), 0);
    bool shownDialog = false;
    // The chooser is modal and the click below returns only when it closes. The timer is therefore
    // set first and works inside the dialog's own event loop.
    QTimer::singleShot(0, [this, &shownDialog] {
        auto* d = qobject_cast<dColumnChooser*>(QApplication::activeModalWidget());
        // A failed ASSERT only leaves the lambda. shownDialog would then stay false and be
        // reported after the click.
        ASSERT_NE(d, nullptr);
        shownDialog = true;
        auto* list = d->findChildren<FlexGrid*>().value(0);
        ASSERT_NE(list, nullptr);
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, dColumnChooser::colKey) == u"沿線")
                d->ToggleCheck(r);
        answers = {MsgBox::vbYes};
        d->findChild<QPushButton*>(u"pbOK"_qs)->click();
    });
    w->ctl<QAbstractButton>(u"pbChooser"_qs)->click();
    EXPECT_TRUE(shownDialog);
    // -1 means that the grid has no such column. Unticking 沿線 removes it, while 選択 stays first and
    // the rows are kept.
    EXPECT_EQ(g->ColIndex(u"沿線"_qs), -1);
    EXPECT_EQ(g->ColKey(1), u"選択"_qs);
    EXPECT_EQ(shown(g, u"物件番号"_qs), (QStringList{u"101"_qs}));
}

// A view ribbon pressed with the mouse keeps the focus through the re-query: the window's
// own focus goes back to its control, not to the window.
TEST_F(AgentBukkenTest, AViewRibbonPressedKeepsTheFocusThroughTheRequery) {
    addAgent(5, 1, u"元付五"_qs);
    prop(u"T_取扱物件"_qs, 101, 5, 0, 0);
    prop(u"T_不要物件"_qs, 103, 5, 1, 1);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 5);
    w->show();
    w->activateWindow();
    // Focus is only reported for the active window, so the test waits for activation before it
    // clicks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* ribbon = w->ctl<QAbstractButton>(u"rbnChange"_qs, 1);
    // The ribbon is visible only on its own tab. The loop goes through the tabs until it shows,
    // and the ASSERT after it catches the case that none of them does.
    for (int tab = 0; tab < 8 && !ribbon->isVisible(); ++tab)
        selectTab(w, tab);
    ASSERT_TRUE(ribbon->isVisible());
    QTest::mouseClick(ribbon, Qt::LeftButton);
    EXPECT_EQ(shown(grid(w, 0), u"物件番号"_qs), (QStringList{u"103"_qs}));
    // Waits up to two seconds, as the focus may return only after further events. On failure the
    // name of the widget that holds the focus is printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ribbon; }, 2000))
        << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString() : "none");
    closeWindow(w);
}
