// The property list of the flyer print screen: its header menu, the sort that keeps the
// selected property, and the search window's question before it empties the frames.
#include <QAbstractButton>
#include <QMouseEvent>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>

#include "AdvPrintFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "platform/controls/VbComboBox.h"
#include "platform/ini/IniFile.h"
#include "property/search/fEstSrchEx.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Works the list with real mouse events at positions computed from the header and the cells. Grid
// columns count the fixed column as 0, and rows the header as 0, while Qt's sections and model
// indexes start at the first data cell; the helpers therefore subtract 1, so grid column 3 is
// section 2.
class AdvPrintList : public AdvPrint {
protected:
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fEstSrchEx" && w->isVisible())
                w->close();
        // ConfigSetting is global, and tests here switch this flag on, so it is put back for the
        // tests that follow.
        ConfigSetting.SortCursorPos = false;
        AdvPrint::TearDown();
    }
    FlexGrid* grid() { return screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1")); }
    QMenu* menu() { return screen->findChild<QMenu*>(QStringLiteral("popAlign")); }
    // Finds a menu entry by object name whether or not the menu is showing, so a test can trigger
    // it after hiding the menu.
    QAction* item(const char* name) { return menu()->findChild<QAction*>(QString::fromLatin1(name)); }
    void rightClickHeader(int col) {
        QHeaderView* header = grid()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col - 1) + 4, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(header->viewport(), Qt::RightButton, {}, at);
    }
    void rightClickCell(int row, int col) {
        const QRect r = grid()->visualRect(grid()->model()->index(row - 1, col - 1));
        QTest::mousePress(grid()->viewport(), Qt::RightButton, {}, r.center());
        QTest::mouseRelease(grid()->viewport(), Qt::RightButton, {}, r.center());
    }
    void clickHeader(int col) {
        QHeaderView* header = grid()->horizontalHeader();
        // The middle of the section, because a press near its edge is taken by the header as the
        // start of a resize and would not sort.
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // The value of a key in the written list layout of 居住用 (the one layout file).
    QString layoutValue(const QString& key) {
        // Returns from the first file that matches. "<no file>" stands for a layout that was not
        // written at all, as opposed to a key without a value.
        for (const QFileInfo& f : QDir(app.path(QStringLiteral("system"))).entryInfoList({QStringLiteral("*SysGridB0.ini")}))
            return IniFile::readString(f.filePath(), QStringLiteral("Bukken"), key);
        return QStringLiteral("<no file>");
    }
    QString numberAt(int row) { return grid()->TextMatrix(row, grid()->ColIndex(QStringLiteral("物件番号"))); }
};

TEST_F(AdvPrintList, TheHeaderMenuOpensOnHeadersOnlyAndWritesEachChangeAtOnce) {
    for (int no = 1; no <= 3; ++no)
        addProperty(no, 0);
    open();
    ASSERT_NE(menu(), nullptr);
    {
        // the down arrow over the captions
        QHeaderView* header = grid()->horizontalHeader();
        // Section 1 is grid column 2; the point lies 5 pixels in from its left edge.
        const QPoint at(header->sectionViewportPosition(1) + 5, header->height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, header->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // The move event is delivered straight to the header's viewport, with no button down, so
        // the result does not depend on where the real pointer is.
        QApplication::sendEvent(header->viewport(), &move);
        EXPECT_EQ(header->viewport()->cursor().shape(), Qt::BitmapCursor);
    }
    EXPECT_NE(grid()->viewport()->cursor().shape(), Qt::BitmapCursor);
    // A right click inside the data must leave the menu closed.
    rightClickCell(1, 2);
    EXPECT_FALSE(menu()->isVisible());

    // Alignment values and the entry that must be ticked for each: 1 left, 7 right, 9 automatic.
    // For 0 no entry matches and all four must be unticked.
    const struct {
        int alignment;
        const char* checked;
    } cases[] = {{1, "mnu_LeftAlign"}, {7, "mnu_RightAlign"}, {9, "mnu_AutoAlign"}, {0, nullptr}};
    for (const auto& c : cases) {
        grid()->setColAlignment(2, c.alignment);
        rightClickHeader(2);
        ASSERT_TRUE(menu()->isVisible()) << c.alignment;
        // Checks all four entries each time, so a tick left over from the previous alignment is
        // noticed as well.
        for (const char* name : {"mnu_LeftAlign", "mnu_CenterAlign", "mnu_RightAlign", "mnu_AutoAlign"})
            EXPECT_EQ(item(name)->isChecked(), c.checked != nullptr && qstrcmp(name, c.checked) == 0) << name;
        EXPECT_TRUE(item("mnu_CursorPos")->isVisible());
        menu()->hide();
    }

    // The right click fixes the column the menu acts on, and hiding the menu does not forget it:
    // the entries triggered next still change column 3.
    rightClickHeader(3);
    menu()->hide();
    item("mnu_CenterAlign")->trigger();
    EXPECT_EQ(grid()->ColAlignment(3), 4);
    // Kept to show that freezing columns, which writes to the layout file again, leaves the stored
    // alignments as they were.
    const QString alignments = layoutValue(QStringLiteral("ColAlign"));
    item("mnu_FrozonCol")->trigger();
    EXPECT_EQ(grid()->FrozenCols(), 3);
    EXPECT_EQ(layoutValue(QStringLiteral("FrozenCol")), QStringLiteral("3"));
    EXPECT_EQ(layoutValue(QStringLiteral("ColAlign")), alignments);

    item("mnu_CursorPos")->trigger();
    EXPECT_TRUE(ConfigSetting.SortCursorPos);
    // The switch must reach the settings file at the moment it is triggered, stored as "1", and
    // not wait for the screen to close.
    bool written = false;
    for (const QFileInfo& f : QDir(app.path(QStringLiteral("system"))).entryInfoList({QStringLiteral("*SysEnv.ini")}))
        written = IniFile::readString(f.filePath(), QStringLiteral("Option"), QStringLiteral("SortCursorPos")) == u"1";
    EXPECT_TRUE(written);
}

// The menu comes up while the right button is still down, on the fixed column's header
// cell too, where 固定列にする undoes the frozen columns; a data row's fixed cell opens
// nothing.
TEST_F(AdvPrintList, TheHeaderMenuOpensAtTheRightPressOnEveryHeaderCellTheFixedOneToo) {
    for (int no = 1; no <= 3; ++no)
        addProperty(no, 0);
    open();
    QHeaderView* header = grid()->horizontalHeader();
    // Qt's table view draws the cell above the row headers as a button of its own, so the fixed
    // header cell is neither a header section nor a model cell and has to be found separately.
    auto* corner = grid()->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    ASSERT_TRUE(corner->isVisible());
    QWidget* rows = grid()->verticalHeader()->viewport();
    // `at` is relative to the widget in `on`, since each kind of cell belongs to a different
    // widget.
    const struct {
        const char* where;
        QWidget* on;
        QPoint at;
        QString column;   // the menu's column; empty: no menu
    } cases[] = {
        {"header of column 3", header->viewport(), QPoint(header->sectionViewportPosition(2) + 4, header->height() / 2),
         QStringLiteral("3")},
        {"fixed header cell", corner, corner->rect().center(), QStringLiteral("0")},
        {"fixed cell of row 1", rows, QPoint(rows->width() / 2, grid()->rowViewportPosition(0) + 2), QString()},
    };
    for (const auto& c : cases) {
        // A marker value: if the press does not set the column, "none" remains, and a number from
        // the case before cannot be mistaken for a new one.
        menu()->setProperty("Tag", QStringLiteral("none"));
        // Press and release are sent apart so that the menu can be checked between them.
        QTest::mousePress(c.on, Qt::RightButton, {}, c.at);
        EXPECT_EQ(menu()->isVisible(), !c.column.isEmpty()) << c.where << ": while the button is down";
        EXPECT_EQ(menu()->property("Tag").toString(), c.column.isEmpty() ? QStringLiteral("none") : c.column) << c.where;
        QTest::mouseRelease(c.on, Qt::RightButton, {}, c.at);
        EXPECT_EQ(menu()->isVisible(), !c.column.isEmpty()) << c.where << ": after the release";
        if (c.column.isEmpty())
            continue;
        menu()->hide();
        item("mnu_FrozonCol")->trigger();
        // The cases run in order: column 3 freezes three columns, and then the fixed cell, column
        // 0, brings the count back to 0.
        EXPECT_EQ(grid()->FrozenCols(), c.column.toInt()) << c.where;
        EXPECT_EQ(layoutValue(QStringLiteral("FrozenCol")), c.column) << c.where;
    }
}

TEST_F(AdvPrintList, AHeaderSortKeepsTheSelectedPropertyOnlyWithTheKeepRowSwitch) {
    for (int no = 1; no <= 5; ++no)
        addProperty(no, 0);
    MastSort[0].SortItem = QStringLiteral("物件番号");
    MastSort[0].SortMode = QStringLiteral("ASC");
    open();
    const int numberCol = grid()->ColIndex(QStringLiteral("物件番号"));
    ASSERT_GT(numberCol, 0);
    // Uses up the first click on this header, which keeps the ascending order, so that the next
    // click turns it to descending.
    clickHeader(numberCol);   // ascending, as listed
    // With the switch on, row 2 holds number 2, and the descending sort carries it to row 4. With
    // it off, row 2 now holds number 4; the list turns ascending again and the selection goes to
    // row 1, number 1.
    for (bool keep : {true, false}) {
        ConfigSetting.SortCursorPos = keep;
        grid()->setRow(2);
        // Must be read before the click, since the sort puts another property in row 2.
        const QString current = numberAt(2);
        clickHeader(numberCol);
        const int row = keep ? 4 : 1;   // 5 4 3 2 1, then 1 2 3 4 5
        EXPECT_EQ(grid()->Row(), row) << keep;
        EXPECT_EQ(numberAt(row), keep ? current : QStringLiteral("1")) << keep;
    }
}

TEST_F(AdvPrintList, TheSearchWindowIsToldToAskOnlyWhileAFramePictureIsDrawn) {
    addProperty(12, 0);
    const struct {
        bool frameFilled;
        bool asks;
    } cases[] = {{true, true}, {false, false}};
    // Each case opens a screen of its own, so the frame filled in the first is not there in the
    // second.
    for (const auto& c : cases) {
        open();
        showLayout(2, true);
        // Pressing Enter on an existing number is what fills the frame; in the second case the box
        // is left alone.
        if (c.frameFilled)
            typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("12"));
        screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 3)->click();
        fEstSrchEx* search = fEstSrchEx::loaded();
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->ControlChanged, c.asks) << c.frameFilled;
        EXPECT_TRUE(search->CategoryCheck);
        EXPECT_EQ(search->MessageTitle, QStringLiteral("チラシ印刷編集"));
        EXPECT_TRUE(search->MessagePrompt.startsWith(QStringLiteral("居住用のデータが選択されています。\r\n")));
        // The search window goes first and its events are handled before the screen is closed,
        // because closing the search shows the screen again.
        search->close();
        QApplication::processEvents();
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(AdvPrintList, TheSearchHidesTheScreenWhileItIsOpenAndItsCloseShowsItAgain) {
    open();
    screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 3)->click();
    QApplication::processEvents();
    fEstSrchEx* search = fEstSrchEx::loaded();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(screen->isVisible());
    // Leaves by the window's own close button; the events are processed before visibility is
    // checked, so that anything queued by the close has run.
    search->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(screen->isVisible());
}

} // namespace
