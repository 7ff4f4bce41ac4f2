/*
 * Drives a cVFCheckGrid, a list of tickable items laid out over a FlexGrid, and compares the
 * list's own answers with the grid cells, signals and pixels behind them. The fixture gives the
 * window's grid to the list and collects message box prompts instead of showing them. Tests of the
 * layout fill the items, set the column count and then call Refresh(), which builds the cells.
 * List rows and positions count from 0 and item keys from 1, while grid rows and columns also
 * count a fixed one in front. Focus tests need the window shown and active first, and let events
 * run before they look at the cursor.
 */
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include "GridWindow.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "support/ClickGestures.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// A check list over a test window's grid, with named items "1".."n".
struct CheckGridTest : ::testing::Test {
    // Declared before list on purpose of lifetime: members are destroyed in reverse order, so the
    // list goes first, while the grid it works on still exists.
    GridWindow w;
    cVFCheckGrid list;
    QStringList messages;

    // Answers each box with OK at once, so no test stops at a dialog; the prompts stay readable in
    // messages.
    CheckGridTest() {
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages.append(r.prompt);
            return int(MsgBox::vbOK);
        });
        list.setSourceVSFlexGridL(w.grid);
    }
    // The handler holds this fixture's address, so it has to go before the fixture does.
    ~CheckGridTest() override { MsgBox::setHandler({}); }

    // Replaces the whole collection. Keys are the 1-based places as text, so names[0] gets key
    // "1"; an empty list of names leaves an empty collection. The layout is not rebuilt here, so
    // tests that depend on the column count call Refresh() afterwards.
    void items(const QStringList& names) {
        list.Reset();
        for (int i = 0; i < names.size(); ++i)
            list.CheckItems()->Add(QString::number(i + 1), names[i]);
    }
    // Grid columns of an item position: its picture, its state and its name.
    static int pictureCol(int position) { return 3 * position + 1; }
    // Three grid columns to a position, after the fixed column 0: position 0 has 1, 2 and 3,
    // position 1 has 4, 5 and 6. The layout tests below check the list against these formulas.
    static int stateCol(int position) { return 3 * position + 2; }
    static int nameCol(int position) { return 3 * position + 3; }
    // The centre of the name / of the picture of the item at list row / position, in the
    // cells' coordinates.
    QPoint at(int row, int position) const { return w.cellCenter(row + 1, nameCol(position)); }
    // A point in another cell of the same item as at(), so tests can tell a click on the item from
    // a click on one cell.
    QPoint pictureAt(int row, int position) const { return w.cellCenter(row + 1, pictureCol(position)); }
    // n names: prefix1, prefix2, ...
    static QStringList numbered(const QString& prefix, int n) {
        QStringList names;
        for (int i = 1; i <= n; ++i)
            names.append(prefix + QString::number(i));
        return names;
    }
    // The items laid out columns to a row, shown, with the keyboard focus on the list.
    void shownWithFocus(const QStringList& names, int columns) {
        items(names);
        list.setColumnCount(columns);
        list.Refresh();
        w.showAndWait();
        // The window must be active before setFocus(): in an inactive window the grid would merely
        // be remembered as its focus widget and the list would hear no focus arrival.
        QApplication::setActiveWindow(&w);
        w.grid->setFocus();
        QApplication::processEvents();
    }
    // Sends the key straight to the grid, whatever has the focus, so a test about focus has to set
    // and check it itself.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w.grid, Qt::Key(k), mods); }
    // Seven items three to a row, shown, and a text box after the list in the tab order.
    VbTextBox* shownBeforeABox() {
        auto* next = new VbTextBox(QStringLiteral("txtNext"), &w);
        w.layout()->addWidget(next);
        // Makes Tab go from the grid to the box and Shift+Tab from the box back to the grid. With
        // seven items the last row holds just G, at position 0, and two empty positions. The
        // window owns the returned box.
        QWidget::setTabOrder(w.grid, next);
        items({"A", "B", "C", "D", "E", "F", "G"});
        list.setColumnCount(3);
        list.Refresh();
        w.showAndWait();
        QApplication::setActiveWindow(&w);
        return next;
    }
};

} // namespace

TEST_F(CheckGridTest, CodeStringsReadAndWritePositions) {
    items({"A", "B", "C"});
    // The code count sets the length of CheckCode(), not the number of items: "01" is filled up to
    // "01000", while ShortCheckCode() ends at the third item, "010".
    list.setCodeCount(QStringLiteral("5"));
    list.setCheckCode(QStringLiteral("01"));
    EXPECT_EQ(list.CheckCode(), "01000");
    EXPECT_EQ(list.ShortCheckCode(), "010");

    items({"A", "B", "C", "D"});
    // A character other than 1 reads as unticked, and so does a missing one: "1x1" over four items
    // gives 1, 0, 1, 0.
    list.setCheckCode(QStringLiteral("1x1"));
    EXPECT_EQ(list.ShortCheckCode(), "1010");

    // Default length: 200 characters, items beyond the length dropped.
    items({"A"});
    list.setCodeCount(QStringLiteral("200"));
    EXPECT_EQ(list.CheckCode(), QString(200, u'0'));
    items({"A", "B", "C"});
    list.setCodeCount(QStringLiteral("2"));
    // The code count of 2 shortens just the long string. The third item is still ticked, as the
    // three characters of ShortCheckCode() show.
    list.setCheckCode(QStringLiteral("111"));
    EXPECT_EQ(list.CheckCode(), "11");
    EXPECT_EQ(list.ShortCheckCode(), "111");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CheckGridTest, ModifiedComparesChecksWithTheOrigin) {
    items({"A", "B"});
    list.setOriginCode(QStringLiteral("10"));
    list.setCheckCode(QStringLiteral("10"));
    // With the checks equal to the origin no mode reports a change. Below, mode 0 answers for a
    // change either way, mode 1 for an item unticked since the origin and mode 2 for one ticked
    // since.
    for (int mode : {0, 1, 2, 3})
        EXPECT_FALSE(list.Modified(mode)) << mode;
    list.setCheckCode(QStringLiteral("00"));  // item 1 unticked
    EXPECT_TRUE(list.Modified(0));
    EXPECT_TRUE(list.Modified(1));
    EXPECT_FALSE(list.Modified(2));
    list.setCheckCode(QStringLiteral("11"));  // item 2 ticked
    EXPECT_TRUE(list.Modified(0));
    EXPECT_FALSE(list.Modified(1));
    EXPECT_TRUE(list.Modified(2));
    // The origin is read back at full length too: the "10" set above comes out as "10" followed by
    // zeros.
    EXPECT_EQ(list.OriginCode().left(3), "100");
    // Clears origin and ticks together. Both items were ticked just before, so had the ticks
    // stayed, Modified(0) would be true against the new origin "00".
    list.Clear();
    EXPECT_EQ(list.OriginCode().left(2), "00");
    EXPECT_FALSE(list.Modified(0));
}

TEST_F(CheckGridTest, NamesUndoAndMissingCollection) {
    items({"A", "B", "C"});
    list.setCheckCode(QStringLiteral("101"));
    // Joins the names of the ticked items in item order; B is unticked and leaves no empty place
    // between the separators.
    EXPECT_EQ(list.CheckNameString(QStringLiteral("、")).toString(), "A、C");
    // An empty undo code stands for no ticks, so Undo() unticks A and C instead of doing nothing.
    list.setUndoCheckCode(QString());
    list.Undo();
    EXPECT_EQ(list.ShortCheckCode(), "000");
    list.CheckAll();
    EXPECT_EQ(list.ShortCheckCode(), "111");

    // Without a collection the list answers with an empty code and "not modified", and tells the
    // user by a message; it must not fail on the null pointer.
    list.setCheckItems(nullptr);
    EXPECT_EQ(list.CheckCode(), "");
    EXPECT_FALSE(list.Modified(0));
    EXPECT_EQ(messages, QStringList{"先に項目名を設定してください"} + QStringList{"先に項目名を設定してください"});
    list.CheckAll();
    // CheckAll() words its message differently from the two before it, so looking at the last one
    // is enough to see that it spoke.
    EXPECT_EQ(messages.last(), "先に項目を設定してください");
}

TEST_F(CheckGridTest, SyncedTextBoxFollowsTheChecks) {
    VbTextBox box;
    list.setSyncTextBox(&box);
    items({"A", "B", "C", "D"});
    struct Case {
        const char* text;
        const char* tag;
        // Matters just where the tag is set. With tag "1" and the caret at 1, D goes in after A:
        // "A、D、B、C". With an empty tag the name is appended, even though the caret is at 0: "Ax"
        // becomes "Ax、D".
        int caret;
        const char* name;
        bool state;
        const char* expected;
    } cases[] = {
        {"Ax", "", 0, "D", true, "Ax、D"},
        {"Ax、D", "", 0, "A", false, "D"},
        {"A、B、C", "1", 1, "D", true, "A、D、B、C"},
        {"A、B、C", "0", 0, "D", true, "D、A、B、C"},
        {"A、B", "", 0, "A", true, "A、B"},
        {"", "", 0, "A", true, "A"},
        {"A", "", 0, "", true, "A"},
        {"A", "", 0, "(名称未設定)", true, "A"},
        {"A", "", 0, "Z", false, "A"},
        {"A、B", "", 0, "", false, "A、B"},  // an unnamed item removes no one else's name
        {"A、B", "", 0, "(名称未設定)", false, "A、B"},
    };
    // Each case calls SyncCheckItem() directly with a name and a state, so the text is tested
    // apart from the ticks. Names are compared whole: "Ax" is free text and survives the removal
    // of nothing but itself, and a name already present is not added twice.
    for (const Case& c : cases) {
        box.setText(QString::fromUtf8(c.text));
        box.setTag(QString::fromUtf8(c.tag));
        // The caret is set after the text, since it is a place in that text; set earlier it would
        // refer to the text of the case before.
        box.setSelStart(c.caret);
        list.SyncCheckItem(QString::fromUtf8(c.name), c.state);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.expected)) << c.text << " " << c.name;
    }
    // Bulk clearing removes every name; Undo brings text and ticks back.
    box.setText(QStringLiteral("A、C"));
    list.setCheckCode(QStringLiteral("101"));
    // Code and text are stored separately and Undo() restores both. The text cannot be rebuilt
    // from the ticks alone, as it may hold words that belong to no item.
    list.setUndoCheckCode(list.CheckCode());
    list.setUndoCheckText(box.text());
    list.UncheckAll();
    EXPECT_EQ(box.text(), "");
    list.Undo();
    EXPECT_EQ(box.text(), "A、C");
    EXPECT_EQ(list.ShortCheckCode(), "1010");
}

TEST_F(CheckGridTest, FindTextWrapsAndTakesWildcardsLiterally) {
    items({"駐車場", "バス", "駐輪場", "角*部屋"});
    // Two to a row puts 駐車場 and バス in list row 0 and 駐輪場 and 角*部屋 in list row 1, which the cursor
    // checks below rely on.
    list.setColumnCount(2);
    list.Refresh();
    ASSERT_TRUE(list.FindText(QStringLiteral("駐")));
    EXPECT_EQ(list.FindIndex(), 1);
    EXPECT_EQ(w.grid->CellBackColor(1, nameCol(0)), cVFCheckGrid::FoundColor);
    // The search goes on from FindIndex: from 2 the next hit is the third item, at key 3, and the
    // cursor moves along to its row 1, position 0.
    list.setFindIndex(2);
    ASSERT_TRUE(list.FindText(QStringLiteral("駐")));
    EXPECT_EQ(list.FindIndex(), 3);
    EXPECT_EQ(list.CurrentRow(), 1);
    EXPECT_EQ(list.CurrentPosition(), 0);
    list.setFindIndex(4);
    ASSERT_TRUE(list.FindText(QStringLiteral("駐")));  // wrapped
    EXPECT_EQ(list.FindIndex(), 1);

    list.FindReset();
    // Taken as a wildcard, the asterisk would match the first item already; the answer 4 proves
    // that it is looked up as a plain character.
    EXPECT_TRUE(list.FindText(QStringLiteral("*")));
    EXPECT_EQ(list.FindIndex(), 4);
    list.FindReset();
    // No name contains either character, so both searches fail, and a failed search leaves
    // FindIndex at the 0 that FindReset() gave it.
    EXPECT_FALSE(list.FindText(QStringLiteral("?")));
    EXPECT_FALSE(list.FindText(QStringLiteral("#")));
    EXPECT_EQ(list.FindIndex(), 0);
}

TEST_F(CheckGridTest, LayoutFollowsTheColumnCount) {
    const struct {
        // A column count of 0 puts all items in one row, and a count above the number of items is
        // cut down to it, so 7 items in 10 columns give 7 positions. With no items, 2 columns give
        // no row at all, but 0 columns still give the one row, with no positions.
        int items, columns, rows, positions;
    } cases[] = {{7, 3, 3, 3}, {7, 0, 1, 7}, {7, 10, 1, 7}, {0, 2, 0, 0}, {0, 0, 1, 0}};
    for (const auto& c : cases) {
        items(numbered(QStringLiteral("item"), c.items));
        list.setColumnCount(c.columns);
        list.Refresh();
        EXPECT_EQ(list.RowCount(), c.rows) << c.items << "/" << c.columns;
        EXPECT_EQ(list.PositionCount(), c.positions) << c.items << "/" << c.columns;
    }
    items({"1", "2", "3", "4", "5", "6", "7"});
    list.setColumnCount(3);
    list.Refresh();
    // The key is row * columns + position + 1: (2, 0) gives 2 * 3 + 0 + 1 = 7 and (1, 2) gives 6.
    // (2, 1) would be 8, past the last item, and 0 says that nothing is there.
    EXPECT_EQ(list.KeyAt(2, 0), 7);
    EXPECT_EQ(list.KeyAt(2, 1), 0);
    EXPECT_EQ(list.KeyAt(1, 2), 6);

    // An unnamed item alone in its row hides the row; in a wider row it shows the placeholder.
    items({"A", ""});
    list.setColumnCount(1);
    list.Refresh();
    // The unnamed second item is list row 1, hence grid row 2. The row is hidden by its height and
    // not left out, so the rows after it would keep their numbers.
    EXPECT_EQ(w.grid->RowHeight(2), 0);
    EXPECT_GT(w.grid->RowHeight(1), 0);
    list.setColumnCount(2);
    list.Refresh();
    EXPECT_EQ(w.grid->TextMatrix(1, nameCol(1)), "(名称未設定)");
}

TEST_F(CheckGridTest, ClickTogglesAndRaisesItemChecked) {
    items({"A", "B", "C", "D", "E", "F", "G"});
    list.setColumnCount(3);
    list.Refresh();
    w.showAndWait();
    QList<std::pair<QString, bool>> seen;
    // The signal passes name and state by reference, so a slot could change them; this one just
    // copies them.
    QObject::connect(&list, &cVFCheckGrid::ItemChecked, [&seen](QString& name, bool& state) { seen.append({name, state}); });

    // Row 1, position 1 of three columns is the fifth item: 1 * 3 + 1 + 1 = 5, so E is ticked and
    // the fifth character of the code turns to 1.
    GridWindow::click(w.cells(), at(1, 1));
    EXPECT_EQ(list.ShortCheckCode(), "0000100");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].first, "E");
    EXPECT_TRUE(seen[0].second);
    // A ticked name is drawn in fore colour 255, and the item's Action follows the tick as well:
    // cell, item and code string must agree after a click.
    EXPECT_EQ(w.grid->CellForeColor(2, nameCol(1)), 255);
    EXPECT_EQ(list.CheckItems()->Item(QStringLiteral("5"))->Action(), 1);
    GridWindow::click(w.cells(), at(1, 1));
    EXPECT_EQ(list.ShortCheckCode(), "0000000");
    EXPECT_FALSE(seen.last().second);
    // pressed on an item, released on another: no click, nothing toggles
    QTest::mousePress(w.cells(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    // The click counts on release, and just when it ends on the cell where it began, so neither E
    // nor A changes.
    QTest::mouseRelease(w.cells(), Qt::LeftButton, Qt::NoModifier, at(0, 0));
    EXPECT_EQ(list.ShortCheckCode(), "0000000");
    GridWindow::click(w.cells(), at(1, 1));
    EXPECT_EQ(list.ShortCheckCode(), "0000100");
    GridWindow::click(w.cells(), at(1, 1));
    EXPECT_EQ(list.ShortCheckCode(), "0000000");

    // Space toggles the current item; Locked blocks click and space.
    w.grid->setFocus();
    // Selecting moves the cursor without ticking; Space then ticks the item under it, C, which is
    // the third character.
    list.SelectAt(0, 2);
    key(Qt::Key_Space);
    EXPECT_EQ(list.ShortCheckCode(), "0010000");
    list.setLocked(true);
    key(Qt::Key_Space);
    GridWindow::click(w.cells(), at(0, 0));
    EXPECT_EQ(list.ShortCheckCode(), "0010000");
    // Four clicks on E and one Space were heard. The press released elsewhere, and the key and
    // click made while the list was locked, add nothing.
    EXPECT_EQ(seen.size(), 5);
}

TEST_F(CheckGridTest, KeysWalkItemsAndExitAtTheEnds) {
    items({"A", "B", "C", "D", "E", "F", "G"});
    list.setColumnCount(3);
    list.Refresh();
    w.showAndWait();
    int exits = 0;
    // Counts the times Enter finds no item to go to. The key code is 13 with Shift as well, since
    // Shift+Enter on the first item raises the same signal.
    QObject::connect(&list, &cVFCheckGrid::ExitFocus, [&exits](int& keyCode, int&) {
        EXPECT_EQ(keyCode, 13);
        ++exits;
    });
    w.grid->setFocus();
    QApplication::processEvents();
    // Keyboard focus puts the cursor on the first item.
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(list.CurrentPosition(), 0);
    EXPECT_EQ(w.grid->CellBackColor(1, nameCol(0)), cVFCheckGrid::CursorColor);

    // Another window taking the focus is no leaving: the cursor cell keeps its colour.
    {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(w.grid->CellBackColor(1, nameCol(0)), cVFCheckGrid::CursorColor);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    EXPECT_EQ(w.grid->CellBackColor(1, nameCol(0)), cVFCheckGrid::CursorColor);

    key(Qt::Key_Right);
    EXPECT_EQ(list.CurrentPosition(), 1);
    // -1 means that the cell has no back colour of its own: the cell left behind must be cleared,
    // or two cells would look current.
    EXPECT_EQ(w.grid->CellBackColor(1, nameCol(0)), -1);
    // From position 1 the first Enter goes to position 2 and the second one wraps into the next
    // row. Enter wraps where Right does not.
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // last of row 0 -> first of row 1
    EXPECT_EQ(list.CurrentRow(), 1);
    EXPECT_EQ(list.CurrentPosition(), 0);
    // From D down to G, the one item of the last row; the positions right of it are empty.
    key(Qt::Key_Down);
    EXPECT_EQ(list.CurrentRow(), 2);
    key(Qt::Key_Right);  // empty position: refused
    EXPECT_EQ(list.CurrentPosition(), 0);
    key(Qt::Key_Up);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    // The cursor is on F by now. The place below it, row 2, position 2, holds no item, so the move
    // is refused instead of sliding to G.
    key(Qt::Key_Down);  // nothing below: refused
    EXPECT_EQ(list.CurrentRow(), 1);
    EXPECT_EQ(list.CurrentPosition(), 2);
    key(Qt::Key_Home);  // the row's first item
    EXPECT_EQ(list.CurrentPosition(), 0);
    key(Qt::Key_End);
    EXPECT_EQ(list.CurrentPosition(), 2);
    key(Qt::Key_Return);  // row 1 ends, row 2 holds G
    EXPECT_EQ(list.CurrentRow(), 2);
    key(Qt::Key_End);  // the row's last position is empty: refused
    EXPECT_EQ(list.CurrentPosition(), 0);
    EXPECT_EQ(exits, 0);
    // G is the last item: Enter finds nothing after it and gives the focus up, while the cursor
    // keys above were simply refused.
    key(Qt::Key_Return);  // next position is empty
    EXPECT_EQ(exits, 1);

    list.SelectAt(0, 0);
    // Walking back from A there is no item before it, so the exit is raised at this end too.
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(exits, 2);
    list.SelectAt(1, 0);
    key(Qt::Key_Return, Qt::ShiftModifier);  // first of row 1 -> last of row 0
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(list.CurrentPosition(), 2);

    // Enter on the last item of a full last row.
    items({"A", "B", "C", "D", "E", "F"});
    // The column count is still 3, so six items fill two rows exactly. The exit must also come
    // where no empty position follows F.
    list.Refresh();
    list.SelectAt(1, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(exits, 3);
}

TEST_F(CheckGridTest, RefreshMovesTheFocusOnlyOutOfTheGrid) {
    // The focus chain: the grid, then next, then other; editor stands for a cell editor.
    auto* next = new VbTextBox(QStringLiteral("txtNext"), &w);
    auto* other = new VbTextBox(QStringLiteral("txtOther"), &w);
    w.layout()->addWidget(next);
    w.layout()->addWidget(other);
    QWidget::setTabOrder(w.grid, next);
    QWidget::setTabOrder(next, other);
    // A child of the grid's viewport, as a cell editor is: disabling the grid disables it as well,
    // although the grid itself does not have the focus.
    auto* editor = new VbTextBox(QStringLiteral("txtEditor"), w.cells());
    items({"A", "B", "C"});
    list.Refresh();
    w.showAndWait();
    QApplication::setActiveWindow(&w);
    int lost = 0;
    QObject::connect(&list, &cVFCheckGrid::LostFocus, [&lost] { ++lost; });
    const struct {
        const char* name;
        QWidget* focus;  // nullptr: none
        bool enabled;
        QWidget* after;  // nullptr: none
        // Expected LostFocus signals. The value is compared in the grid case alone; in the others
        // the loop below does not look at it.
        int lost;
    } cases[] = {{"grid", w.grid, true, next, 1},
                 {"editor (its parent is off for a while: the focus comes back)", editor, true, editor, 0},
                 {"other box", other, true, other, 0},   {"other box, list off", other, false, other, 0},
                 {"none", nullptr, true, nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case before may have left the list off, and a disabled grid or editor could not take
        // the focus this case starts from.
        list.setEnabled(true);
        if (c.focus)
            c.focus->setFocus();
        else if (w.focusWidget())
            w.focusWidget()->clearFocus();
        QApplication::processEvents();
        // Makes sure the case really starts where it says; otherwise a focus that never moved
        // could pass for one that was kept.
        ASSERT_EQ(w.focusWidget(), c.focus);
        list.setEnabled(c.enabled);
        // Reset after the focus and the enabled state are prepared, so that only what the new
        // items and Refresh() cause is counted.
        lost = 0;
        items({"D", "E"});
        list.Refresh();
        QApplication::processEvents();
        EXPECT_EQ(w.grid->isEnabled(), c.enabled);
        // Refresh() turns the grid off for a while, and Qt moves the focus on from a widget that
        // is turned off. So a focused grid gives it to next, while a focus outside the grid must
        // stay as it was, also when there is none.
        EXPECT_EQ(w.focusWidget(), c.after);
        if (c.focus == w.grid) {
            EXPECT_EQ(lost, c.lost);
        }
        // Two new items, both unticked: the length shows that the three old ones are gone.
        EXPECT_EQ(list.ShortCheckCode(), "00");
    }
}

TEST_F(CheckGridTest, RefreshOfAShownListPaintsTheNewItems) {
    // What the window shows (its backing store) against a new rendering of the grid.
    auto shown = [this] {
        const QPoint at = w.grid->mapTo(&w, QPoint(0, 0));
        // Reads what the window already shows, without asking for a repaint, whereas drawn() below
        // paints the grid anew. A cell that was changed but not repainted therefore differs
        // between the two. Both are brought to one pixel format so that they compare.
        return w.screen()->grabWindow(w.winId(), at.x(), at.y(), w.grid->width(), w.grid->height()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto drawn = [this] { return w.grid->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    items({"A", "B"});
    list.Refresh();
    w.showAndWait();
    const QImage before = shown();
    ASSERT_FALSE(before.isNull());
    // The two ways must agree before anything changes, or a difference later would say nothing
    // about Refresh().
    EXPECT_EQ(before, drawn());
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        items({"東", "西", "南"});
        list.setCheckCode(QStringLiteral("010"));
        // Tried with the list on and then off, because Refresh() switches the grid off while it
        // works and the new items must reach the screen in either final state.
        list.setEnabled(enabled);
        list.Refresh();
        QApplication::processEvents();
        // First that the picture changed at all, then that it is the right one; the second check
        // alone would not show that the old items were replaced on screen.
        EXPECT_NE(shown(), before);
        EXPECT_EQ(shown(), drawn());
    }
}

TEST_F(CheckGridTest, DisabledListUsesGreyPictures) {
    items({"A", "B"});
    list.setCheckCode(QStringLiteral("10"));
    const QImage checked = cVFCheckGrid::checkPicture(true, true).toImage();
    const QImage greyChecked = cVFCheckGrid::checkPicture(true, false).toImage();
    const QImage greyEmpty = cVFCheckGrid::checkPicture(false, false).toImage();
    ASSERT_EQ(checked.size(), QSize(13, 13));
    EXPECT_NE(checked, greyChecked);
    EXPECT_EQ(w.grid->CellPicture(1, pictureCol(0)).toImage(), checked);
    // The pictures change at once, without a Refresh(): the ticked item gets the grey ticked one
    // and the other the grey empty one.
    list.setEnabled(false);
    EXPECT_EQ(w.grid->CellPicture(1, pictureCol(0)).toImage(), greyChecked);
    EXPECT_EQ(w.grid->CellPicture(1, pictureCol(1)).toImage(), greyEmpty);
    EXPECT_FALSE(w.grid->isEnabled());
    // Laying out again turns the grid off and then gives it the list's state. It must end disabled
    // here, not simply switched back on.
    list.Refresh();
    EXPECT_FALSE(w.grid->isEnabled());
    EXPECT_EQ(w.grid->CellPicture(1, pictureCol(0)).toImage(), greyChecked);
}

// Only a left press and release on one cell of an item toggles it, once also for a
// double click; a list whose grid or window takes no input toggles nothing.
TEST_F(CheckGridTest, OnlyAClickOnOneCellOfAnItemTogglesIt) {
    shownWithFocus({"A", "B", "C", "D", "E", "F", "G"}, 3);
    int raised = 0;
    QObject::connect(&list, &cVFCheckGrid::ItemChecked, [&raised](QString&, bool&) { ++raised; });
    QWidget* cells = w.cells();
    const struct {
        const char* gesture;
        std::function<void()> perform;
        bool toggles;
    } cases[] = {
        {"a left click while the window is disabled",
         [&] {
             w.setEnabled(false);
             GridWindow::click(cells, at(1, 1));
             // Enabled again inside the gesture, so the next one starts from a window that takes
             // input.
             w.setEnabled(true);
         },
         false},
        {"a left click while the grid control is disabled",
         [&] {
             w.grid->setEnabled(false);
             GridWindow::click(cells, at(1, 1));
             w.grid->setEnabled(true);
         },
         false},
        {"a press taken before the window was disabled",
         [&] {
             // The press arrives while the window still takes input, then the window is disabled.
             // Neither the release in that state nor the one after it is enabled again may
             // complete the click.
             QTest::mousePress(cells, Qt::LeftButton, {}, at(1, 1));
             w.setEnabled(false);
             QTest::mouseRelease(cells, Qt::LeftButton, {}, at(1, 1));
             w.setEnabled(true);
             QTest::mouseRelease(cells, Qt::LeftButton, {}, at(1, 1));
         },
         false},
    };
    // Unticks everything and zeroes the counter before each gesture, so that one gesture's result
    // cannot hide the next one's. The code and the number of signals are both compared: a double
    // click that toggled twice would leave the right code for no click at all.
    const auto check = [&](const char* gesture, const std::function<void()>& perform, bool toggles) {
        SCOPED_TRACE(gesture);
        list.setCheckCode(QStringLiteral("0000000"));
        raised = 0;
        perform();
        EXPECT_EQ(list.ShortCheckCode(), toggles ? "0000100" : "0000000");
        EXPECT_EQ(raised, toggles ? 1 : 0);
    };
    // On the name; the other cell is the item's picture.
    for (const CellGesture& g : cellGestures())
        check(g.name, [&] { g.perform(cells, at(1, 1), pictureAt(1, 1)); }, g.isClick);
    // The shared gestures aim at two cells of one item, E, so a press on the name released on the
    // picture is no click either. These further cases are about input switched off.
    for (const auto& c : cases)
        check(c.gesture, c.perform, c.toggles);
}

// While the items are laid out again the grid is off, focused or not, and then takes
// the list's state.
TEST_F(CheckGridTest, TheGridIsOffWhileItsItemsAreLaidOutAgain) {
    struct Changes : QObject {
        QList<bool> states;
        bool eventFilter(QObject* o, QEvent* e) override {
            // Qt sends EnabledChange after the state has changed, so isEnabled() already reads the
            // new one.
            if (e->type() == QEvent::EnabledChange)
                states << static_cast<QWidget*>(o)->isEnabled();
            return false;
        }
    } changes;
    items({"A", "B", "C"});
    // Installed after the items are filled, so that the states recorded are those of Refresh()
    // alone.
    w.grid->installEventFilter(&changes);
    list.Refresh();
    // Once off and once on again, in that order: one more pair would mean that the grid took input
    // for a moment in the middle of the layout.
    EXPECT_EQ(changes.states, (QList<bool>{false, true}));
    w.grid->removeEventFilter(&changes);
}

TEST_F(CheckGridTest, CheckPicturesAreTheResourcesImages) {
    // Indexed by [checked][enabled], with false as 0, so names[true][false] is the ticked picture
    // of a disabled list.
    const char* names[2][2] = {{":/checkgrid/ID_NOCHK_DISABLE", ":/checkgrid/ID_NOCHK_ENABLE"},
                               {":/checkgrid/ID_CHK_DISABLE", ":/checkgrid/ID_CHK_ENABLE"}};
    for (bool checked : {false, true})
        for (bool enabled : {false, true}) {
            SCOPED_TRACE(names[checked][enabled]);
            const QPixmap file(QString::fromLatin1(names[checked][enabled]), "XPM");
            const QPixmap made = cVFCheckGrid::checkPicture(checked, enabled);
            // Without this, two pictures that both failed to load would compare as equal.
            ASSERT_FALSE(file.isNull());
            EXPECT_EQ(made.size(), file.size());
            EXPECT_EQ(made.hasAlpha(), file.hasAlpha());
            EXPECT_EQ(made.depth(), file.depth());
            // Pixels alone are not enough: size, alpha, depth, pixel ratio and image format are
            // compared as well, so a picture made in another way cannot differ in how it is scaled
            // or blended.
            EXPECT_EQ(made.devicePixelRatio(), file.devicePixelRatio());
            EXPECT_EQ(made.toImage(), file.toImage());
            EXPECT_EQ(made.toImage().format(), file.toImage().format());
        }
}

TEST_F(CheckGridTest, RefreshWithoutCollectionEmptiesTheGrid) {
    items({"A"});
    // Lays one item out first, so that the RowCount() of 0 at the end shows a grid that was
    // emptied and not one that was never filled.
    list.Refresh();
    list.setCheckItems(nullptr);
    list.Refresh();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(messages, QStringList{"先に項目名を設定してください"});
}

TEST_F(CheckGridTest, ColorChangeKeepsTheCursorUnpaintedButNotSearchHits) {
    items({"A", "B", "C"});
    // With this set the cursor still moves but leaves no colour, while a search hit is painted
    // regardless.
    list.setColorChange(true);
    list.Refresh();
    w.showAndWait();
    w.grid->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Right);
    // Runs over the columns 1 to 9, the picture, state and name of all three positions, so a
    // cursor painted in the wrong column would show too.
    for (int c = 1; c <= nameCol(2); ++c)
        EXPECT_EQ(w.grid->CellBackColor(1, c), -1) << c;
    ASSERT_TRUE(list.FindText(QStringLiteral("C")));
    EXPECT_EQ(w.grid->CellBackColor(1, nameCol(2)), cVFCheckGrid::FoundColor);
}

TEST_F(CheckGridTest, AClickThatBringsTheFocusTicksThePressedItemOfAScrolledList) {
    auto* other = new VbTextBox(QStringLiteral("txtOther"), &w);
    w.layout()->addWidget(other);
    items(numbered(QStringLiteral("N"), 40));
    list.setColumnCount(1);
    list.Refresh();
    w.showAndWait();
    QApplication::setActiveWindow(&w);
    const struct {
        const char* name;
        int item;  // list row clicked, scrolled into view first
    } cases[] = {{"far down", 30}, {"last", 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the focus off the list first: the click below has to be the one that brings it,
        // since that is when the cursor could jump to the first item.
        other->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(w.focusWidget(), other);
        w.grid->ShowCell(c.item + 1, nameCol(0));
        QApplication::processEvents();
        const int top = w.grid->TopRow();
        // The list must really be scrolled, or a jump back to the top could not be noticed.
        ASSERT_GT(top, 1);
        QString code(40, u'0');
        // The expected code has a 1 just for the pressed item: list row 30 is the 31st character.
        // A list that scrolled between press and release would tick another one.
        code[c.item] = u'1';
        // a press with the real focus hand-over: the focus reaches the grid first
        QTest::mouseClick(w.cells(), Qt::LeftButton, Qt::NoModifier, at(c.item, 0));
        QApplication::processEvents();
        EXPECT_EQ(w.focusWidget(), w.grid);
        EXPECT_EQ(list.ShortCheckCode(), code);
        // Placing the cursor on the first item for the new focus would scroll it into view and
        // move the rows away under the mouse.
        EXPECT_EQ(w.grid->TopRow(), top);
        // An empty code unticks all forty items, so the second case starts clean of the first
        // one's tick.
        list.setCheckCode(QString());
        list.Refresh();
    }
}

// Coming back by the keyboard puts the cursor on the first item, unless the list was
// pressed while it had the focus: the press that brought the focus does not count.
TEST_F(CheckGridTest, AKeyboardFocusAfterAClickStartsAtTheFirstItem) {
    VbTextBox* next = shownBeforeABox();
    const struct {
        const char* name;
        bool secondPress;  // pressed once more while the list has the focus
        int row, position; // where the cursor is after Tab away and Shift+Tab back
    } cases[] = {{"the click that brought the focus", false, 0, 0}, {"a press since the focus", true, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        next->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(w.focusWidget(), next);
        // Brings the focus by the mouse and leaves the cursor on E. This press does not count for
        // the later return, so the first case expects the cursor at (0, 0) and not at (1, 1).
        QTest::mouseClick(w.cells(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
        QApplication::processEvents();
        ASSERT_EQ(w.focusWidget(), w.grid);
        if (c.secondPress)
            QTest::mouseClick(w.cells(), Qt::LeftButton, Qt::NoModifier, at(2, 0));
        QTest::keyClick(w.grid, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(w.focusWidget(), next);
        // Shift+Tab from the box is the return by keyboard. In the second case the press on G,
        // made with the focus already there, keeps the cursor at row 2, position 0.
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        ASSERT_EQ(w.focusWidget(), w.grid);
        EXPECT_EQ(list.CurrentRow(), c.row);
        EXPECT_EQ(list.CurrentPosition(), c.position);
    }
}

// The focus coming back from another window or from a box over the list is no arrival:
// the cursor stays on the item the keys reached.
TEST_F(CheckGridTest, AReturnFromAnotherWindowOrABoxKeepsTheCursor) {
    VbTextBox* next = shownBeforeABox();
    const struct {
        const char* name;
        bool box;  // a modal box over the list, else another window
    } cases[] = {{"another window", false}, {"a box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        next->setFocus();
        QApplication::processEvents();
        // An arrival by keyboard, with no press since, puts the cursor on A. Two steps down then
        // reach G, so a wrongly repeated arrival would show as a jump from row 2 back to row 0.
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        ASSERT_EQ(w.focusWidget(), w.grid);
        ASSERT_EQ(list.CurrentRow(), 0);
        QTest::keyClick(w.grid, Qt::Key_Down);
        QTest::keyClick(w.grid, Qt::Key_Down);
        ASSERT_EQ(list.CurrentRow(), 2);
        ASSERT_EQ(list.CurrentPosition(), 0);
        if (c.box) {
            QDialog box(&w);
            // exec() does not return until the box is closed, so the closing is queued beforehand
            // and runs in the box's own event loop.
            QTimer::singleShot(0, &box, &QDialog::reject);
            box.exec();
        } else {
            // Lives to the end of this block, so the other window is gone before the list's window
            // is made active again.
            QWidget other;
            other.resize(100, 40);
            other.show();
            QApplication::setActiveWindow(&other);
            (void)QTest::qWaitForWindowActive(&other);
            QApplication::processEvents();
        }
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
        QApplication::processEvents();
        ASSERT_EQ(w.focusWidget(), w.grid);
        EXPECT_EQ(list.CurrentRow(), 2);
        EXPECT_EQ(list.CurrentPosition(), 0);
    }
}

// The owner hears GotFocus once the list has placed its cursor for the new focus.
TEST_F(CheckGridTest, GotFocusComesWithTheCursorPlaced) {
    VbTextBox* next = shownBeforeABox();
    next->setFocus();
    QApplication::processEvents();
    // the click that brought the focus: the keyboard focus later starts at the first item
    QTest::mouseClick(w.cells(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
    QTest::keyClick(w.grid, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(w.focusWidget(), next);
    // The cursor has to be away from the first item, or the arrival below could not be seen to
    // move it.
    ASSERT_NE(list.CurrentRow(), 0);
    // Values no cursor position has: if GotFocus never came, the comparisons at the end would
    // fail.
    int row = -1, position = -1;
    // Notes the cursor at the moment of the signal. Looking after the event loop has run would not
    // tell whether the cursor was placed before or after the owner heard of the focus.
    const auto seen = QObject::connect(&list, &cVFCheckGrid::GotFocus, [&] {
        row = list.CurrentRow();
        position = list.CurrentPosition();
    });
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    // The slot refers to locals of this test, while the list lives on in the fixture and could
    // still signal when the window is taken down.
    QObject::disconnect(seen);
    ASSERT_EQ(w.focusWidget(), w.grid);
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(row, list.CurrentRow());
    EXPECT_EQ(position, list.CurrentPosition());
}

TEST_F(CheckGridTest, TabLeavesTheListInsteadOfWalkingItsCells) {
    VbTextBox* next = shownBeforeABox();
    const struct {
        const char* name;
        int row, position;
    } cases[] = {{"before an empty position", 2, 0}, {"inside a row", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.grid->setFocus();
        // After setFocus(), because the arrival of the focus puts the cursor on the first item and
        // would undo a selection made earlier.
        list.SelectAt(c.row, c.position);
        QApplication::processEvents();
        ASSERT_EQ(w.focusWidget(), w.grid);
        QTest::keyClick(w.grid, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(w.focusWidget(), next);
        // The cursor must stay where it was: Tab neither steps to the next item first nor resets
        // the position on its way out.
        EXPECT_EQ(list.CurrentRow(), c.row);
        EXPECT_EQ(list.CurrentPosition(), c.position);
    }
}


TEST_F(CheckGridTest, EveryItemTakesAPictureAStateAndANameColumn) {
    items({"駐車場", "バス・トイレ別", "角部屋"});
    list.setCheckCode(QStringLiteral("010"));
    list.setColumnCount(2);
    list.Refresh();
    const int tpp = TwipsPerPixel;
    // The fixed column and three columns for each of two positions: 7.
    ASSERT_EQ(w.grid->Cols(), 1 + 3 * 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(w.grid->ColWidth(pictureCol(p)), 16 * tpp);
        // The state column has no width: it carries the tick and the key for the code, and the
        // user sees the picture instead.
        EXPECT_EQ(w.grid->ColWidth(stateCol(p)), 0);
        EXPECT_EQ(w.grid->ColDataType(stateCol(p)), FlexGrid::DTBoolean);
        EXPECT_EQ(w.grid->ColDataType(nameCol(p)), FlexGrid::DTString);
    }
    // The name columns are sized to their own texts.
    EXPECT_LT(w.grid->ColWidth(nameCol(0)), w.grid->ColWidth(nameCol(1)));
    EXPECT_LT(w.grid->ColWidth(nameCol(0)), 100 * tpp);
    const struct {
        int row, position;
        const char* key;
        const char* name;
        bool checked;
    } cases[] = {{0, 0, "1", "駐車場", false}, {0, 1, "2", "バス・トイレ別", true}, {1, 0, "3", "角部屋", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int r = c.row + 1;
        // The state cell's data is the item's key, which ties a cell back to its item.
        EXPECT_EQ(w.grid->CellData(r, stateCol(c.position)).toString(), c.key);
        EXPECT_EQ(w.grid->CellChecked(r, stateCol(c.position)), c.checked ? FlexGrid::Checked : FlexGrid::Unchecked);
        EXPECT_EQ(w.grid->TextMatrix(r, nameCol(c.position)), QString::fromUtf8(c.name));
        EXPECT_EQ(w.grid->TextMatrix(r, pictureCol(c.position)), "");
        EXPECT_EQ(w.grid->CellPicture(r, pictureCol(c.position)).toImage(),
                  cVFCheckGrid::checkPicture(c.checked, true).toImage());
        EXPECT_EQ(w.grid->CellPictureAlignment(r, pictureCol(c.position)), 4);  // centre, centre
        EXPECT_TRUE(w.grid->CellPicture(r, nameCol(c.position)).isNull());
        // An unticked name carries the colour 0x80000008 explicitly. The cast is needed because
        // that value is above the largest int, while the cell's colour is compared as a signed
        // one.
        EXPECT_EQ(w.grid->CellForeColor(r, nameCol(c.position)), c.checked ? 255 : int(0x80000008));
    }
    // The position after the last item stays empty.
    EXPECT_FALSE(w.grid->CellData(2, stateCol(1)).isValid());
    // Three items in two columns leave the second place of grid row 2 over: no key, no text and no
    // picture may stay there.
    EXPECT_EQ(w.grid->TextMatrix(2, nameCol(1)), "");
    EXPECT_TRUE(w.grid->CellPicture(2, pictureCol(1)).isNull());
}

TEST_F(CheckGridTest, ThePictureIsCentredAndTheCursorPaintsTheNameOnly) {
    items({"駐車場", "バス・トイレ別", "角部屋"});
    list.setCheckCode(QStringLiteral("010"));
    list.setColumnCount(2);
    list.Refresh();
    w.showAndWait();
    QApplication::setActiveWindow(&w);
    w.grid->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(w.focusWidget(), w.grid);
    // The same colours as CursorColor and FoundColor, written as RGB for comparing pixels. They
    // lie 95 apart in red and 255 in blue, so the tolerance of 40 in count() cannot mix them up.
    const QColor cursor(0xA0, 0xFF, 0xFF), found(0xFF, 0xFF, 0x00);
    // The pixels of a colour inside a rectangle of the drawn cells; the style's focus
    // frame may tint the current cell a little.
    auto count = [](const QImage& image, const QRect& rect, const QColor& colour) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                n += qAbs(p.red() - colour.red()) <= 40 && qAbs(p.green() - colour.green()) <= 40
                     && qAbs(p.blue() - colour.blue()) <= 40;
            }
        return n;
    };
    // Where the picture lies inside a rectangle, or a null point.
    auto find = [](const QImage& image, const QRect& rect, const QImage& picture) {
        // Tries each place where the whole picture fits. In a cell 15 pixels wide, a picture of 13
        // can start at the left edge or one or two pixels after it; the bounds are inclusive, as
        // QRect's right() and bottom() are.
        for (int y = rect.top(); y + picture.height() - 1 <= rect.bottom(); ++y)
            for (int x = rect.left(); x + picture.width() - 1 <= rect.right(); ++x)
                if (image.copy(x, y, picture.width(), picture.height()) == picture)
                    return QPoint(x, y);
        // Stands for "not found". It cannot be a real hit in a visible cell, and the ASSERT_GE on
        // x below depends on it.
        return QPoint(-1, -1);
    };
    const struct {
        const char* name;
        int row, position;
        bool checked;
        bool search;  // the search hit instead of the cursor
    } cases[] = {{"cursor on a ticked item", 0, 1, true, false},
                 {"cursor on the first item", 0, 0, false, false},
                 {"search hit", 1, 0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.search) {
            // Starts the search from the beginning; 角 then hits the third item, which is row 1,
            // position 0.
            list.FindReset();
            ASSERT_TRUE(list.FindText(QStringLiteral("角")));
        } else {
            list.SelectAt(c.row, c.position);
        }
        QApplication::processEvents();
        const int r = c.row + 1;
        const QColor colour = c.search ? found : cursor;
        const int code = c.search ? cVFCheckGrid::FoundColor : cVFCheckGrid::CursorColor;
        EXPECT_EQ(w.grid->CellBackColor(r, nameCol(c.position)), code);
        EXPECT_EQ(w.grid->CellBackColor(r, pictureCol(c.position)), -1);
        // Grabbing the viewport itself gives an image in the coordinates that visualRect() uses,
        // so the rectangles below need no shifting.
        const QImage image = w.cells()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect picture = w.grid->visualRect(w.grid->gridModel()->index(c.row, pictureCol(c.position) - 1));
        const QRect name = w.grid->visualRect(w.grid->gridModel()->index(c.row, nameCol(c.position) - 1));
        // The column is 16 pixels wide, and where grid lines are drawn one of them belongs to the
        // line.
        ASSERT_EQ(picture.width(), 16 - (w.grid->showGrid() ? 1 : 0));
        EXPECT_EQ(count(image, picture, colour), 0);
        // Half of the cell is enough, since the text and a focus frame cover part of the
        // background.
        EXPECT_GT(count(image, name, colour), name.width() * name.height() / 2);
        const QImage box = cVFCheckGrid::checkPicture(c.checked, true).toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = find(image, picture, box);
        ASSERT_GE(at.x(), 0) << "the check box is not drawn in its column";
        // The free pixels on each side of the picture. They may differ by one because an odd rest
        // cannot be split evenly: 16 pixels less 13 leave 3, that is 1 and 2.
        const int left = at.x() - picture.left(), right = picture.right() - (at.x() + box.width() - 1);
        const int top = at.y() - picture.top(), bottom = picture.bottom() - (at.y() + box.height() - 1);
        EXPECT_LE(qAbs(left - right), 1) << left << " " << right;
        EXPECT_LE(qAbs(top - bottom), 1) << top << " " << bottom;
    }
}

TEST_F(CheckGridTest, PressesOnThePictureOrTheNameToggleAndLandOnTheName) {
    shownWithFocus({"A", "B", "C", "D", "E", "F", "G"}, 3);
    int checks = 0;
    QObject::connect(&list, &cVFCheckGrid::ItemChecked, [&checks](QString&, bool&) { ++checks; });
    const struct {
        const char* name;
        int row, position;
        bool picture;
        const char* code;  // after the click
        int atRow, atPosition;
    } cases[] = {{"picture of an item", 0, 1, true, "0100000", 0, 1},
                 {"name of an item", 1, 2, false, "0100010", 1, 2},
                 {"picture of a ticked item", 0, 1, true, "0000010", 0, 1},
                 {"picture of an empty position", 2, 1, true, "0000010", 0, 1},
                 {"name of an empty position", 2, 2, false, "0000010", 0, 1},
                 {"picture of the last item", 2, 0, true, "0000011", 2, 0}};
    int expectedChecks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases build on one another: the ticks and the cursor are those the case before left.
        // B is ticked by the first case and unticked by the third.
        const QString before = list.ShortCheckCode();
        GridWindow::click(w.cells(), c.picture ? pictureAt(c.row, c.position) : at(c.row, c.position));
        // Adds 1 only where the code is expected to change, so the clicks on the empty positions
        // must raise no signal.
        expectedChecks += before != QString::fromUtf8(c.code);
        EXPECT_EQ(list.ShortCheckCode(), c.code);
        EXPECT_EQ(checks, expectedChecks);
        // A click on an empty position leaves the cursor on the item it was on, here B at row 0,
        // position 1.
        EXPECT_EQ(list.CurrentRow(), c.atRow);
        EXPECT_EQ(list.CurrentPosition(), c.atPosition);
        // Also after a press on the picture, the grid's current column is the name's: the cursor
        // is moved over from the cell that was hit.
        EXPECT_EQ(w.grid->Col(), nameCol(c.atPosition));
        for (int r = 1; r < w.grid->Rows(); ++r)
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(w.grid->CellBackColor(r, pictureCol(p)), -1) << r << "/" << p;
        EXPECT_EQ(w.grid->CellBackColor(c.atRow + 1, nameCol(c.atPosition)), cVFCheckGrid::CursorColor);
        const int key = list.KeyAt(c.atRow, c.atPosition);
        // Keys count from 1 and the characters of the code from 0, hence the minus one. State cell
        // and picture are then held against this one character.
        const bool ticked = list.ShortCheckCode().at(key - 1) == u'1';
        EXPECT_EQ(w.grid->CellChecked(c.atRow + 1, stateCol(c.atPosition)), ticked ? FlexGrid::Checked : FlexGrid::Unchecked);
        EXPECT_EQ(w.grid->CellPicture(c.atRow + 1, pictureCol(c.atPosition)).toImage(),
                  cVFCheckGrid::checkPicture(ticked, true).toImage());
    }
    // A drag from a name over the next item's picture: the cursor never rests on a
    // picture, and nothing toggles (no click: released on another cell).
    GridWindow::drag(w.cells(), at(0, 0), pictureAt(0, 1));
    EXPECT_EQ(list.ShortCheckCode(), "0000011");
    // Counted from the first column after the fixed one, the remainder is 0 for a picture, 1 for a
    // state and 2 for a name: column 3 gives 2, column 4 gives 0.
    EXPECT_EQ((w.grid->Col() - 1) % 3, 2) << "on a name, column " << w.grid->Col();
    EXPECT_EQ(w.grid->CellBackColor(1, pictureCol(1)), -1);
}

TEST_F(CheckGridTest, KeysLandOnNameCells) {
    shownWithFocus({"A", "B", "C", "D", "E", "F", "G"}, 3);
    // A target equal to the start means that the move is refused: Right on the last position of
    // row 0 stays, though Enter from there goes on to row 1, and Down from E stays because nothing
    // lies below it.
    const struct {
        int row, position;
        int key;
        Qt::KeyboardModifiers mods;
        int toRow, toPosition;
    } cases[] = {{0, 0, Qt::Key_Right, Qt::NoModifier, 0, 1},   {0, 1, Qt::Key_Left, Qt::NoModifier, 0, 0},
                 {0, 2, Qt::Key_Right, Qt::NoModifier, 0, 2},   {0, 0, Qt::Key_Left, Qt::NoModifier, 0, 0},
                 {0, 1, Qt::Key_Down, Qt::NoModifier, 1, 1},    {1, 1, Qt::Key_Down, Qt::NoModifier, 1, 1},
                 {1, 2, Qt::Key_Home, Qt::NoModifier, 1, 0},    {1, 0, Qt::Key_End, Qt::NoModifier, 1, 2},
                 {0, 2, Qt::Key_Return, Qt::NoModifier, 1, 0},  {1, 0, Qt::Key_Return, Qt::ShiftModifier, 0, 2},
                 {0, 0, Qt::Key_Return, Qt::NoModifier, 0, 1},  {0, 2, Qt::Key_Return, Qt::ShiftModifier, 0, 1},
                 {2, 0, Qt::Key_Up, Qt::NoModifier, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1/%2 key %3").arg(c.row).arg(c.position).arg(c.key).toStdString());
        // Each case sets its own start, so a wrong move in one does not carry over into the next.
        list.SelectAt(c.row, c.position);
        key(c.key, c.mods);
        EXPECT_EQ(list.CurrentRow(), c.toRow);
        EXPECT_EQ(list.CurrentPosition(), c.toPosition);
        EXPECT_EQ(w.grid->Col(), nameCol(c.toPosition));
        EXPECT_EQ(w.grid->CellBackColor(c.toRow + 1, nameCol(c.toPosition)), cVFCheckGrid::CursorColor);
        EXPECT_EQ(w.grid->CellBackColor(c.toRow + 1, pictureCol(c.toPosition)), -1);
    }
}

TEST_F(CheckGridTest, EveryStepOfTheScrollBarMovesTheView) {
    items(numbered(QStringLiteral("項目"), 30));
    // A count of 0 lays all thirty items in one row, which is far wider than the window and so
    // needs the horizontal bar.
    list.setColumnCount(0);
    list.Refresh();
    w.showAndWait();
    QScrollBar* bar = w.grid->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The loop below takes four steps; a shorter range would stop the bar before the end and fail
    // for the wrong reason.
    ASSERT_GT(bar->maximum(), 4);
    QImage before = w.cells()->grab().toImage();
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        // A click on the bar's right arrow.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        QApplication::processEvents();
        ASSERT_EQ(bar->value(), step);
        const QImage after = w.cells()->grab().toImage();
        EXPECT_NE(after, before);
        // State columns have no width. A view starting at one looks the same as one starting at
        // the name after it, so the next step of the bar would seem to do nothing.
        EXPECT_NE((w.grid->LeftCol() - 1) % 3, 1) << "the view rests on a state column";
        // Each step is compared with the one before it and not with the first view, so a single
        // step that moves nothing is found.
        before = after;
    }
}
