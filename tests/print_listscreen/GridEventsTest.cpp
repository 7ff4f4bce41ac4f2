// The list grid's events: the column menu of the header, the header sorts of the property
// lists (a new query) and of the customer list (its recorded sort and marks by key), and
// the layout changes each list keeps.
#include "ListScreenFixture.h"

#include <utility>

#include <QAction>
#include <QMenu>

#include "core/shellkt/mQuery.h"
#include "platform/ini/IniFile.h"

namespace {

// Drives the grid with mouse presses and with header signals emitted by hand, then checks what
// comes back in the grid, in the sort state the screen and the queries record, and in the ini
// files of the test's own folder. The helpers count rows and columns as the grid does, from 1 for
// the first data cell, and subtract one for Qt's model and header sections. Rows have to be in the
// database before the call that loads a list: open, pbReset or OptPrint. Within a test the steps
// build on each other, since ticks, sort direction and layout marker carry over.
class GridEvents : public ListScreenFixture {
protected:
    // A mouse press on the header cell of the column (right or left button).
    void pressHeader(int col, Qt::MouseButton button) {
        // A header is a scroll area in Qt, so the mouse events go to its viewport and not to the
        // header widget itself.
        QHeaderView* header = grid->horizontalHeader();
        // Column 3 is header section 2; the point lies 4 pixels inside that section's left edge
        // and half way down the header.
        const QPoint at(header->sectionViewportPosition(col - 1) + 4, header->height() / 2);
        QTest::mousePress(header->viewport(), button, {}, at);
        QTest::mouseRelease(header->viewport(), button, {}, at);
    }
    // The grid's row 0 is the heading and its column 0 the fixed column, neither of which the
    // model holds: cell (1, 2) is model index (0, 1).
    void pressCell(int row, int col) {
        const QRect r = grid->visualRect(grid->model()->index(row - 1, col - 1));
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, r.center());
        QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, r.center());
    }
    // Finds the action by its object name below the menu. findChild gives null for a name that
    // does not exist, and the callers use the result at once, so the name has to match exactly.
    QAction* item(fEstPrnt* w, const char* name) {
        return w->ColumnMenu()->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Calling the signal emits it, so the click needs no mouse position and works for a column
    // that is scrolled out of view or in a window that was not shown.
    void clickHeader(int col) { grid->horizontalHeader()->sectionClicked(col - 1); }
    // Reads the layout ini in the test's folder, so an expectation on it covers what was stored
    // and not only what the grid shows.
    QString layoutValue(const QString& section, const QString& key) {
        return IniFile::readString(folder.path(QStringLiteral("system\\ta-roSysGridB0.ini")), section, key);
    }
};

// Goes first through the cases where the menu must stay shut (no rows, a data cell, the left
// button), then opens it over column 3 and triggers its items one after the other. The layout
// marker is carried along, so the order of the triggers decides its value.
TEST_F(GridEvents, TheColumnMenuOpensOnlyOverADataColumnsHeader) {
    fEstPrnt* w = open(0);
    w->show();
    QMenu* menu = w->ColumnMenu();
    ASSERT_NE(menu, nullptr);
    // an empty grid: no menu
    pressHeader(2, Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());

    // These properties arrive after the list was opened, so pbReset has to load them. Two
    // properties make Rows() 3, because the heading row is counted.
    for (int no : {101, 102})
        addProperty(no, 0, 50000 + no);
    ctl<QPushButton>(w, QStringLiteral("pbReset"))->click();
    ASSERT_EQ(grid->Rows(), 3);
    pressCell(1, 2);
    EXPECT_FALSE(menu->isVisible());
    pressHeader(2, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());

    // Alignment 9 ticks mnu_AutoAlign and 1 ticks mnu_LeftAlign. 0 belongs to none of the four
    // items, so with a null name each of them has to be clear.
    const struct {
        int alignment;
        const char* checked;
    } cases[] = {{9, "mnu_AutoAlign"}, {1, "mnu_LeftAlign"}, {0, nullptr}};
    for (const auto& c : cases) {
        grid->setColAlignment(3, c.alignment);
        pressHeader(3, Qt::RightButton);
        ASSERT_TRUE(menu->isVisible()) << c.alignment;
        for (const char* name : {"mnu_LeftAlign", "mnu_CenterAlign", "mnu_RightAlign", "mnu_AutoAlign"})
            EXPECT_EQ(item(w, name)->isChecked(), c.checked != nullptr && qstrcmp(name, c.checked) == 0) << name;
        EXPECT_TRUE(item(w, "mnu_CursorPos")->isVisible());
        // Closed before the next case, so that isVisible() there proves a new opening and not the
        // one of the case before.
        menu->hide();
    }
    // The column stays known after the menu has closed. The triggers below rely on it: they run
    // without opening the menu again and still act on column 3.
    EXPECT_EQ(w->MenuColumn(), 3);

    // freezing up to column 3 goes into the kind's layout file
    item(w, "mnu_FrozonCol")->trigger();
    EXPECT_EQ(grid->FrozenCols(), 3);
    EXPECT_EQ(layoutValue(QStringLiteral("Bukken"), QStringLiteral("FrozenCol")), QStringLiteral("3"));
    EXPECT_EQ(w->LayoutMarker(), QStringLiteral("1"));
    // then an alignment: both kinds of change
    item(w, "mnu_RightAlign")->trigger();
    EXPECT_EQ(grid->ColAlignment(3), 7);
    EXPECT_EQ(w->LayoutMarker(), QStringLiteral("3"));
    // fitting every column leaves column 0 as it was
    const int fixedWidth = grid->ColWidth(0);
    item(w, "mnu_ColAllAutoSize")->trigger();
    EXPECT_EQ(grid->ColWidth(0), fixedWidth);

    // the keep-row switch is written at once
    item(w, "mnu_CursorPos")->trigger();
    EXPECT_TRUE(ConfigSetting.SortCursorPos);
    EXPECT_EQ(IniFile::readString(folder.path(QStringLiteral("system\\ta-roSysEnv.ini")), QStringLiteral("Option"),
                                  QStringLiteral("SortCursorPos")),
              QStringLiteral("1"));

    // the customer list: no keep-row item; a resize then an alignment leaves "3"
    addCustomer(1, QStringLiteral("ア"));
    press(w, QStringLiteral("OptPrint(3)"));
    // Emptied so that the "1" and "3" below come from changes to the customer list and are not
    // left over from the property list.
    w->setLayoutMarker(QString());
    pressHeader(3, Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(item(w, "mnu_CursorPos")->isVisible());
    EXPECT_FALSE(item(w, "mnu_Space1")->isVisible());
    menu->hide();
    // Emitted by hand in place of dragging the edge of column 3. It has to leave the same "1" that
    // freezing left above.
    emit grid->AfterUserResize(-1, 3);
    EXPECT_EQ(w->LayoutMarker(), QStringLiteral("1"));
    // Acts on column 3, the one the menu was last opened over, although the menu is closed again.
    item(w, "mnu_CenterAlign")->trigger();
    EXPECT_EQ(w->LayoutMarker(), QStringLiteral("3"));
}

TEST_F(GridEvents, APropertyHeaderSortQueriesAgainAndTurnsTheDirection) {
    // The rents come out as 51101, 50102, 51103 and 50104, so the order by rent (102, 104, 101,
    // 103) differs from the order by number and a sort can be told from no sort.
    for (int no : {101, 102, 103, 104})
        addProperty(no, 0, 50000.0 + (no % 2) * 1000 + no);
    fEstPrnt* w = open(0);
    const int c = grid->ColIndex(QStringLiteral("選択"));
    grid->setTextMatrix(1, c, kOff);
    // The number is remembered and not the row, because row 1 holds another property after the
    // sort.
    const QString unmarked = grid->TextMatrix(1, grid->ColIndex(QStringLiteral("物件番号")));
    const int rent = grid->ColIndex(QStringLiteral("賃料"));
    ASSERT_GT(rent, 0);
    const QStringList ascending = {QStringLiteral("102"), QStringLiteral("104"), QStringLiteral("101"), QStringLiteral("103")};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // Three clicks on the same header: up, down, up again. The column index is looked up for each
    // click, because each click loads the list anew.
    for (const QStringList& expected : {ascending, descending, ascending}) {
        clickHeader(grid->ColIndex(QStringLiteral("賃料")));
        EXPECT_EQ(column(QStringLiteral("物件番号")), expected);
    }
    EXPECT_EQ(w->SortSettings[0].Items, QStringLiteral("賃料"));
    EXPECT_EQ(w->SortSettings[0].Mode, QStringLiteral("ASC"));
    // the mark stays with its property
    const QStringList numbers = column(QStringLiteral("物件番号"));
    // Grid rows start at 1 and the two lists at 0, hence r - 1. Just the property unticked before
    // the sorts may be off, wherever it stands now.
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(marks()[r - 1], numbers[r - 1] == unmarked ? kOff : kOn) << numbers[r - 1].toStdString();
    // another column starts ascending
    clickHeader(grid->ColIndex(QStringLiteral("物件番号")));
    EXPECT_EQ(column(QStringLiteral("物件番号")),
              (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("104")}));

    // with SortCursorPos the current property is on top after the sort; without it row 1
    for (bool keep : {true, false}) {
        // First round: the list stands by number, so row 3 is 103, and the ascending rent sort
        // moves it to row 4, where the current row must follow. Second round: row 3 is now 101,
        // and the descending sort moves it to row 2, so a current row of 1 shows that it was not
        // followed.
        ConfigSetting.SortCursorPos = keep;
        grid->setRow(3);
        const QString current = grid->TextMatrix(3, grid->ColIndex(QStringLiteral("物件番号")));
        clickHeader(grid->ColIndex(QStringLiteral("賃料")));
        const int row = keep ? grid->FindRow(current, 1, grid->ColIndex(QStringLiteral("物件番号"))) : 1;
        EXPECT_EQ(grid->Row(), row) << keep;
    }

    // メモ neither sorts nor reloads
    const int memo = grid->ColIndex(QStringLiteral("メモ"));
    // The check runs only if the list has the column; ColIndex gives no usable column number
    // otherwise.
    if (memo > 0) {
        const QStringList before = column(QStringLiteral("物件番号"));
        // An unchanged order could also come from a reload that gave the same rows. A count of no
        // database statements rules that out.
        const int statements = statementsDuring([&] { clickHeader(memo); });
        EXPECT_EQ(statements, 0);
        EXPECT_EQ(column(QStringLiteral("物件番号")), before);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(GridEvents, ACustomerHeaderSortStoresTheFieldAndTheMarksFollowTheirRows) {
    // The configured name is only the heading. The column is still looked up as フリー1, and the sort
    // is recorded under that field name.
    ConfigSetting.Free1Name = QStringLiteral("ペット");
    // Each column gives another order, so the result tells which one was sorted: kana gives 1, 2,
    // 3, フリー1 gives 2, 3, 1, and 接客履歴 gives 3, 1, 2.
    const struct {
        int no;
        const char16_t* kana;
        const char16_t* free1;
        const char16_t* history;
    } rows[] = {{1, u"ア", u"c", u"2"}, {2, u"イ", u"a", u"3"}, {3, u"ウ", u"b", u"1"}};
    for (const auto& r : rows) {
        addCustomer(r.no, QString::fromUtf16(r.kana));
        db.execute(QStringLiteral("UPDATE 顧客マスタ SET フリー1=?, 接客履歴=? WHERE 顧客番号=?"),
                   {QString::fromUtf16(r.free1), QString::fromUtf16(r.history), r.no});
    }
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(3)"));
    ASSERT_EQ(column(QStringLiteral("顧客番号")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    const int check = grid->ColIndex(QStringLiteral("選択"));
    grid->setTextMatrix(1, check, kOff);  // customer 1 unmarked

    const int free1 = grid->ColIndex(QStringLiteral("フリー1"));
    ASSERT_GT(free1, 0);
    EXPECT_EQ(grid->TextMatrix(0, free1), QStringLiteral("ペット"));
    clickHeader(free1);
    EXPECT_EQ(CustListQuery.SortItem, QStringLiteral("フリー1"));
    EXPECT_EQ(CustListQuery.SortMode, QStringLiteral("ASC"));
    EXPECT_EQ(column(QStringLiteral("顧客番号")), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    // Customer 1 has moved from row 1 to row 3, and its cleared mark has to move along.
    EXPECT_EQ(marks(), (QStringList{kOn, kOn, kOff}));
    EXPECT_EQ(grid->TextMatrix(0, grid->ColIndex(QStringLiteral("フリー1"))), QStringLiteral("ペット"));
    clickHeader(grid->ColIndex(QStringLiteral("フリー1")));
    EXPECT_EQ(CustListQuery.SortMode, QStringLiteral("DESC"));
    EXPECT_EQ(column(QStringLiteral("顧客番号")), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));

    // 接客履歴 reorders the rows on screen and leaves the recorded sort alone
    const int history = grid->ColIndex(QStringLiteral("接客履歴"));
    // The rows stood as 1, 3, 2 after the descending sort. By history (2, 1, 3 in that order) they
    // become 3, 1, 2, with the cleared mark of customer 1 now in row 2.
    if (history > 0) {
        clickHeader(history);
        EXPECT_EQ(column(QStringLiteral("顧客番号")), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(CustListQuery.SortItem, QStringLiteral("フリー1"));
        EXPECT_EQ(CustListQuery.SortMode, QStringLiteral("DESC"));
        EXPECT_EQ(marks(), (QStringList{kOn, kOff, kOn}));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// The customer list sorts the rows it shows: rows equal in the clicked column keep the
// order they stood in, and no other order is mixed in.
TEST_F(GridEvents, ACustomerHeaderSortKeepsTheShownOrderOfEqualRows) {
    // The kana fall while the numbers rise, so the list opens as 3, 2, 1. フリー1 is 'x' for the
    // three customers, which makes them equal in that column.
    for (const auto& [no, kana] : {std::pair{1, u"ウ"}, std::pair{2, u"イ"}, std::pair{3, u"ア"}}) {
        addCustomer(no, QString::fromUtf16(kana));
        db.execute(QStringLiteral("UPDATE 顧客マスタ SET フリー1='x' WHERE 顧客番号=?"), {no});
    }
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(3)"));
    ASSERT_EQ(column(QStringLiteral("顧客番号")), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    clickHeader(grid->ColIndex(QStringLiteral("顧客番号")));
    ASSERT_EQ(column(QStringLiteral("顧客番号")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The rows stand as 1, 2, 3 after the click on the number. If the sort brought the kana in as
    // a second key, this click would turn them back to 3, 2, 1.
    clickHeader(grid->ColIndex(QStringLiteral("フリー1")));
    EXPECT_EQ(CustListQuery.SortItem, QStringLiteral("フリー1"));
    EXPECT_EQ(column(QStringLiteral("顧客番号")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(GridEvents, NextSortDirection) {
    // DESC comes out in one case only: the clicked column is the recorded one, its mode is ASC and
    // the last direction was ASC too. With the same column and mode but an empty last direction
    // the sort starts at ASC again.
    const struct {
        const char16_t *items, *mode, *column, *last, *expected;
    } cases[] = {{u"沿線番号,駅番号", u"ASC", u"賃料", u"", u"ASC"},  {u"賃料", u"ASC", u"賃料", u"ASC", u"DESC"},
                 {u"賃料", u"DESC", u"賃料", u"DESC", u"ASC"},       {u"賃料", u"DESC", u"賃料", u"ASC", u"ASC"},
                 {u"賃料", u"ASC", u"賃料", u"", u"ASC"}};
    for (const auto& c : cases)
        EXPECT_EQ(fEstPrnt::NextSortDirection(QString::fromUtf16(c.items), QString::fromUtf16(c.mode), QString::fromUtf16(c.column),
                                              QString::fromUtf16(c.last)),
                  QString::fromUtf16(c.expected));
}

} // namespace
