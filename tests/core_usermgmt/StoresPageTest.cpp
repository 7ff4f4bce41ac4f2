/*
 * Exercises the store list of fAccountManage against a real database: deleting, adding and
 * renaming stores, the accounts that refer to them, and the mouse actions that start an edit.
 * StoresPageTest swaps the name editor for a scripted one fed from a list, while
 * StoreNameDialogTest keeps the real dialog and works it from a timer. The dialog is also tested
 * alone, without window or database. Answers, names and timers have to be queued before the
 * handler that uses them is called, because the handler returns only when its work is done.
 */
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "UserMgmtFixture.h"
#include "core/accounts/cAccountUsers.h"
#include "platform/vb/VbError.h"
#include "platform/controls/VbTextBox.h"
#include "core/dialogs/dItemsEdit.h"
#include "ui/grid/cSubItems.h"

// Opens the window over four stores, A店 to D店, and four accounts, each using the store of its own
// slot number, so that a renumbering shows in both tables.
class StoresPageTest : public UserMgmtFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: it opens the database that the rows below are written to.
        UserMgmtFixture::SetUp();
        for (int n = 1; n <= 4; ++n)
            addStore(n, QString(QChar(u'A' + n - 1)) + QStringLiteral("店"));
        addAccount(1, QStringLiteral("tanaka"), 1, 1);
        addAccount(2, QStringLiteral("sato"), 2, 2);
        addAccount(3, QStringLiteral("kato"), 2, 3);
        addAccount(4, QStringLiteral("ito"), 2, 4);
        // Gives the next queued name and 0, as OK does, or -1, as a cancel does, when none is
        // queued. The title is recorded in both cases.
        w.setNameEditor([this](QString& name, cSubItems&, const QString& title) {
            editorTitles << title;
            if (names.isEmpty())
                return short(-1);
            name = names.takeFirst();
            return short(0);
        });
        // The rows are stored before this call, since loading fills the grids from the tables.
        ASSERT_TRUE(w.Form_Load(nullptr));
    }
    QTableWidget* grid() { return w.findChild<QTableWidget*>(QStringLiteral("vfStoreList")); }
    // Rows count from 0 and store numbers from 1: row 1 is store 2, B店.
    void selectRow(int row) { grid()->setCurrentCell(row, 0); }

    fAccountManage w;
    QStringList names;
    QStringList editorTitles;
};

TEST_F(StoresPageTest, DeletingAStoreRenumbersTheOthersAndMovesTheAccounts) {
    ASSERT_EQ(grid()->rowCount(), 4);
    selectRow(1);
    // The Yes has to be queued here: with nothing queued, the fixture answers vbOK, which is not
    // vbYes.
    answers << MsgBox::vbYes;
    w.pbStoreDel_Click();
    EXPECT_TRUE(messages.value(0).startsWith(QStringLiteral("この店舗名 [ B店 ] を削除します。よろしいですか？")));
    EXPECT_EQ(stores(), (QStringList{QStringLiteral("1:A店"), QStringLiteral("2:C店"), QStringLiteral("3:D店")}));
    // sato used the deleted store 2 and drops to 0, no store. kato follows C店 from 3 to 2 and ito
    // follows D店 from 4 to 3, while tanaka, below the gap, keeps 1.
    EXPECT_EQ(accountStores(), (QStringList{QStringLiteral("tanaka:1"), QStringLiteral("sato:0"),
                                            QStringLiteral("kato:2"), QStringLiteral("ito:3")}));
    // Both pages show what is stored; the current row stays where it was.
    ASSERT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->item(1, 1)->text(), QStringLiteral("C店"));
    EXPECT_EQ(grid()->currentRow(), 1);
    // Column 4 of the account grid shows the store's name. Row 2, kato, still reads C店 although
    // its number changed, and row 1, sato, is blank.
    auto* users = w.findChild<QTableWidget*>(QStringLiteral("vfUserList"));
    EXPECT_EQ(users->item(2, 4)->text(), QStringLiteral("C店"));
    EXPECT_EQ(users->item(1, 4)->text(), QString());
    // The record carries the number the store had when it was deleted, though C店 has taken that
    // number by now.
    EXPECT_EQ(log.last(), QStringLiteral("削除|ユーザー管理|店舗登録|B店|登録No.2"));
}

TEST_F(StoresPageTest, AFailedDeletionLeavesStoresAndAccountsAsTheyWere) {
    // The accessor returns a reference, so this assignment installs the hook for the whole
    // program. It throws during the deletion, and both tables must then come out as they were. It
    // is cleared below, and again in TearDown should the test end early.
    fAccountManage::storeDeletionProbe() = [] { throw VbError(3022, QStringLiteral("forced")); };
    selectRow(1);
    answers << MsgBox::vbYes;
    w.pbStoreDel_Click();
    EXPECT_EQ(titles.last(), QStringLiteral("店舗登録"));
    // The question box came first, so the error box is the last one; it shows the bare number and
    // description on two lines.
    EXPECT_EQ(messages.last(), QStringLiteral("3022\nforced"));
    const QStringList before{QStringLiteral("1:A店"), QStringLiteral("2:B店"), QStringLiteral("3:C店"),
                             QStringLiteral("4:D店")};
    EXPECT_EQ(stores(), before);
    EXPECT_EQ(accountStores(), (QStringList{QStringLiteral("tanaka:1"), QStringLiteral("sato:2"),
                                            QStringLiteral("kato:3"), QStringLiteral("ito:4")}));
    // The lists in memory were read again: a later write stores nothing stale.
    EXPECT_EQ(grid()->rowCount(), 4);
    // kato would be at store 2 here if the renumbering had survived in memory, and an Action other
    // than 0 would mean that a change is still marked on the entry.
    EXPECT_EQ(w.users()->Item(3)->Using(), 3);
    EXPECT_EQ(w.users()->Item(3)->Action(), 0);
    fAccountManage::storeDeletionProbe() = nullptr;
    // The log is not empty here, because opening the window wrote a Check-In record.
    EXPECT_FALSE(log.last().startsWith(QStringLiteral("削除")));
    EXPECT_TRUE(w.commandsEnabled());
}

// No store follows number 4, so the others keep their numbers. The current row, 3, is gone, and
// the selection falls back to row 2, the new last one.
TEST_F(StoresPageTest, DeletingTheLastStoreRenumbersNothing) {
    selectRow(3);
    answers << MsgBox::vbYes;
    w.pbStoreDel_Click();
    EXPECT_EQ(stores(), (QStringList{QStringLiteral("1:A店"), QStringLiteral("2:B店"), QStringLiteral("3:C店")}));
    EXPECT_EQ(accountStores().last(), QStringLiteral("ito:0"));
    EXPECT_EQ(grid()->currentRow(), 2);
}

TEST_F(StoresPageTest, AddAndRename) {
    names << QStringLiteral("E店");
    w.pbStoreAdd_Click();
    EXPECT_EQ(editorTitles.value(0), QStringLiteral("店舗名追加"));
    // With stores 1 to 4 present, the new one gets number 5, and its row, 4, becomes the current
    // one.
    EXPECT_EQ(stores().last(), QStringLiteral("5:E店"));
    EXPECT_EQ(grid()->currentRow(), 4);
    EXPECT_EQ(log.last(), QStringLiteral("追加|ユーザー管理|店舗登録|E店|登録No.5"));

    // A name differing only in letter case is no change.
    selectRow(0);
    names << QStringLiteral("a店");
    w.pbStoreEdit_Click();
    EXPECT_EQ(stores().first(), QStringLiteral("1:A店"));
    // The two records are the window's Check-In and the addition; a rename that counted as a
    // change would have made a third.
    EXPECT_EQ(log.size(), 2);

    names << QStringLiteral("本店");
    w.pbStoreEdit_Click();
    EXPECT_EQ(editorTitles.last(), QStringLiteral("店舗名変更"));
    EXPECT_EQ(stores().first(), QStringLiteral("1:本店"));
    EXPECT_EQ(log.last(), QStringLiteral("変更|ユーザー管理|店舗登録|本店|登録No.1"));
}

// The store name editor itself: blanks can be typed inside a name; blanks at the front
// go as they are typed, those at the end when the name is taken.
TEST(StoreNameEditorTest, BlanksStayWhileTypingAndTheEndsAreTrimmedOnOk) {
    // The list holds a name that no case uses, so the dialog's check for duplicates does not get
    // in the way of the trimming.
    cSubItems items;
    items.Add(QStringLiteral("1"), QStringLiteral("本店"));
    struct Case { const char* typed; const char* shown; const char* taken; };
    // In the second row the two leading blanks never show, the double blank inside stays, and the
    // two at the end are still shown until OK takes them off. The third row has a full-width
    // blank, which is kept, and the fourth loses |, ' and [ as they are typed.
    const Case cases[] = {
        {"Main Store", "Main Store", "Main Store"},
        {"  East  Gate  ", "East  Gate  ", "East  Gate"},
        {"北口　支店", "北口　支店", "北口　支店"},
        {"a|b'c[d", "abcd", "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog for each case, so that neither text nor result is carried over from the one
        // before.
        dItemsEdit dlg;
        dlg.Form_Load(QString(), items, QStringLiteral("店舗名追加"));
        auto* box = dlg.findChild<VbTextBox*>(QStringLiteral("txtName"));
        ASSERT_NE(box, nullptr);
        // One key at a time, as typed (input-method text for the Japanese name).
        for (QChar ch : QString::fromUtf8(c.typed)) {
            // keyClick takes a plain char, so only characters below 128 can go in as key presses;
            // the rest are handed over as text.
            if (ch.unicode() < 128)
                QTest::keyClick(box, char(ch.unicode()));
            else
                box->typeText(QString(ch));
        }
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        dlg.findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(dlg.name(), QString::fromUtf8(c.taken));
    }
}

// The store pages with the real name dialog, driven as a user would.
class StoreNameDialogTest : public UserMgmtFixture {
protected:
    // No name editor is set here, so the add and rename commands open the real dialog.
    void SetUp() override {
        UserMgmtFixture::SetUp();
        addStore(1, QStringLiteral("A店"));
        addAccount(1, QStringLiteral("tanaka"), 1, 1);
        ASSERT_TRUE(w.Form_Load(nullptr));
    }
    // Types into the open dialog and clicks one of its buttons.
    void whenDialogOpen(const QString& typed, const char* button, QString* seenText = nullptr) {
        // Runs inside the dialog's own event loop, so this has to be called before the handler
        // that opens the dialog. The lambda copies its arguments, and therefore whatever button
        // and seenText point to must still exist when it runs.
        QTimer::singleShot(0, [=] {
            auto* dlg = qobject_cast<dItemsEdit*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* box = dlg->findChild<VbTextBox*>(QStringLiteral("txtName"));
            ASSERT_NE(box, nullptr);
            // Read before the text is replaced, to show what the dialog offered on opening.
            if (seenText)
                *seenText = box->text();
            // Selecting everything makes the typed text replace the offered name instead of adding
            // to it.
            box->selectAll();
            box->typeText(typed);
            dlg->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            // A refused name leaves the dialog on screen. It has to be cancelled here, or the
            // modal loop, and the test with it, would not end.
            if (dlg->isVisible()) {
                stayedOpen = true;
                dlg->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
            }
        });
    }
    QTableWidget* grid() { return w.findChild<QTableWidget*>(QStringLiteral("vfStoreList")); }
    fAccountManage w;
    // The timer code only sets this to true; a test that opens a further dialog has to reset it
    // first.
    bool stayedOpen = false;
};

TEST_F(StoreNameDialogTest, AddAndRenameThroughTheDialog) {
    whenDialogOpen(QStringLiteral("B店"), "pbOk");
    w.pbStoreAdd_Click();
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(stores(), (QStringList{QStringLiteral("1:A店"), QStringLiteral("2:B店")}));

    // A name the list has: refused, the dialog stays until cancelled, nothing changes.
    whenDialogOpen(QStringLiteral("A店"), "pbOk");
    w.pbStoreAdd_Click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(titles.last(), QStringLiteral("店舗名追加"));
    EXPECT_EQ(messages.last(), QStringLiteral("同じ名称が既に存在します\n違う名称にしてください"));
    EXPECT_EQ(stores().size(), 2);

    stayedOpen = false;
    grid()->setCurrentCell(0, 0);
    QString shown;
    whenDialogOpen(QStringLiteral("本店"), "pbOk", &shown);
    w.pbStoreEdit_Click();
    EXPECT_EQ(shown, QStringLiteral("A店"));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(stores(), (QStringList{QStringLiteral("1:本店"), QStringLiteral("2:B店")}));
}

TEST_F(StoresPageTest, BothGridsHaveAnEmptyFixedFirstColumn) {
    // The fixed column is the grid's vertical header. Qt shows row numbers there unless told
    // otherwise, so the text is checked for each row as well as the width.
    for (const char* name : {"vfStoreList", "vfUserList"}) {
        auto* g = w.findChild<QTableWidget*>(QString::fromLatin1(name));
        ASSERT_GT(g->rowCount(), 0) << name;
        EXPECT_FALSE(g->verticalHeader()->isHidden()) << name;
        EXPECT_EQ(g->verticalHeader()->width(), 20) << name;
        for (int row = 0; row < g->rowCount(); ++row)
            EXPECT_EQ(g->model()->headerData(row, Qt::Vertical).toString(), QString()) << name << " row " << row;
    }
}

// A double click with Shift on another row (the highlight extended to it, the current row kept
// at the anchor) edits as any double click does: once, the current row.
TEST_F(StoresPageTest, AShiftDoubleClickOnAnotherRowEditsOnce) {
    QStringList accountTitles;
    // Records the title and cancels, so the double click is counted without writing anything.
    w.setAccountEditor([&](const cAccountUsers::Entry&, cAccountUsers*, cItemStruct*, const QString& title) {
        accountTitles << title;
        return -1;
    });
    w.resize(600, 600);
    w.show();
    auto* tabs = w.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    struct Case { int tab; const char* grid; QStringList* titles; };
    const Case cases[] = {{0, "vfUserList", &accountTitles}, {1, "vfStoreList", &editorTitles}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        tabs->setCurrentIndex(c.tab);
        // Lets the newly chosen tab lay out its grid; the click positions below are taken from
        // that layout.
        QApplication::processEvents();
        auto* g = w.findChild<QTableWidget*>(QString::fromLatin1(c.grid));
        ASSERT_GT(g->rowCount(), 1);
        // Finds the first column with some width, as a hidden or zero-width one has no area to
        // click.
        int col = 0;
        while (g->isColumnHidden(col) || g->columnWidth(col) == 0)
            ++col;
        const auto at = [g, col](int row) { return g->visualRect(g->model()->index(row, col)).center(); };
        // A plain click makes row 0 both the current row and the anchor. The titles are cleared
        // after it, so only what follows is counted.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at(0));
        c.titles->clear();
        // a double click reaches the grid as a press, a release, a double-click press and a release
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1));
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1));
        EXPECT_EQ(c.titles->size(), 1);
        EXPECT_EQ(g->currentRow(), 0);
    }
}

// The fixed first column belongs to its row: a double-click there edits that row, in
// both grids; below the last row it does nothing.
TEST_F(StoresPageTest, ADoubleClickOnTheFixedColumnOfARowEditsThatRow) {
    QStringList accountTitles;
    w.setAccountEditor([&](const cAccountUsers::Entry&, cAccountUsers*, cItemStruct*, const QString& title) {
        accountTitles << title;
        return -1;
    });
    w.resize(600, 600);
    w.show();
    auto* tabs = w.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    struct Case { int tab; const char* grid; int row; QStringList* titles; QString title; };
    // Row 1 of the accounts is licence 2, as the title must say; the store title carries no
    // number, so there the row is checked through currentRow() alone.
    const Case cases[] = {
        {0, "vfUserList", 1, &accountTitles, QStringLiteral("ユーザー編集 ( ライセンスNo.2 )")},
        {1, "vfStoreList", 2, &editorTitles, QStringLiteral("店舗名変更")},
    };
    for (const Case& c : cases) {
        tabs->setCurrentIndex(c.tab);
        auto* g = w.findChild<QTableWidget*>(QString::fromLatin1(c.grid));
        QHeaderView* header = g->verticalHeader();
        QApplication::processEvents();
        // The section position is the row's top edge within the viewport, and half the row's
        // height more hits its middle. With a header 20 wide, x is 10.
        const QPoint onRow(header->width() / 2, header->sectionViewportPosition(c.row) + header->sectionSize(c.row) / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onRow);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onRow);
        EXPECT_EQ(c.titles->size(), 1) << c.grid;
        EXPECT_EQ(c.titles->value(0), c.title) << c.grid;
        EXPECT_EQ(g->currentRow(), c.row) << c.grid;
        // Twice a row's height below the top of the last row is one full row past its end. With
        // rows 30 high and the last one starting at 60, the rows end at 90 and the click goes to
        // 120.
        const int below = header->sectionViewportPosition(g->rowCount() - 1) + header->sectionSize(0) * 2;
        // A point outside the viewport cannot be clicked, so the step is left out when the rows
        // reach that far down.
        if (below < header->viewport()->height())
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->width() / 2, below));
        EXPECT_EQ(c.titles->size(), 1) << c.grid;
    }
}
