// The list printing screen on a small installation: its list type, kind and agent kind
// switches, the list query with its sort, the marks of the "選択" column and the
// screen's settings, driven through its controls offscreen.
#include "ListScreenFixture.h"

#include "agent/fAgentMastEx.h"
#include "agent/fAgentMastExRequest.h"
#include "agent/fAgentSrch.h"
#include "mail/compose/fSendListSrch.h"
#include "ui/WindowRegistry.h"
#include "support/TopLevelWindows.h"
#include <QWindow>
#include <QPointer>

namespace {

// Runs the list printing screen offscreen through its own controls and checks what a user would
// see: count labels, marks, visible controls, row order and message boxes. Tests that need rows or
// settings put them in place before open(0), because the screen loads its list and reads its
// settings as it opens. After that a test presses list buttons, switches the kind or opens a
// search window, and reads the result back from the grid. Many tests end by expecting an empty
// messages list, which proves that no box came up on the way.
class ListScreen : public ListScreenFixture {};

// The lists behind OptPrint(0) and OptPrint(1) use the same loaded rows, so switching between them
// must run no statement and still set every mark again.
TEST_F(ListScreen, PropertyListTypesShareOneLoadedListAndMarkEveryRowAgain) {
    for (int no : {101, 102, 103})
        addProperty(no, 0, 50000 + no);
    fEstPrnt* w = open(0);
    ASSERT_EQ(marks(), QStringList(3, kOn));
    // Grid row 0 is the header, so row 2 is the second property and entry 1 of marks(). Without
    // one cleared mark the marking on the switch could not be told from marks left alone.
    grid->setTextMatrix(2, grid->ColIndex(QStringLiteral("選択")), kOff);
    // The checks inside the lambda are counted too, so they may read only the grid and the
    // controls; a query there would raise the count above 0.
    const int statements = statementsDuring([&] {
        press(w, QStringLiteral("OptPrint(1)"));
        EXPECT_EQ(marks(), QStringList(3, kOn));
        EXPECT_TRUE(ctl(w, QStringLiteral("frNukitori"))->isVisible());
        press(w, QStringLiteral("OptPrint(0)"));
    });
    EXPECT_EQ(statements, 0);
    EXPECT_EQ(marks(), QStringList(3, kOn));
    // The counterpart of the 0 above: a kind switch does load from the database, so the counter is
    // shown to work.
    EXPECT_GT(statementsDuring([&] { ctl<VbComboBox>(w, QStringLiteral("cobSyubetu"))->setListIndex(1); }), 0);
    ctl<VbComboBox>(w, QStringLiteral("cobSyubetu"))->setListIndex(0);
    EXPECT_FALSE(ctl(w, QStringLiteral("frNukitori"))->isVisible());
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("sslbl"))->text(), QStringLiteral("物件一覧を印刷します"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(ListScreen, CustomerListAndBackKeepsTheSearchWhileAKindSwitchClearsIt) {
    // The rents come out as 60000, 70000 and 80000, so the condition 賃料>=70000 keeps 102 and 103
    // and gives the count of 2.
    for (int no : {101, 102, 103})
        addProperty(no, 0, 50000.0 + 10000 * (no - 100));
    // The only property of kind 1. Its rent meets the search condition as well, so a count of 2
    // also shows that the search stays within kind 0.
    addProperty(201, 1, 90000);
    addCustomer(1, QStringLiteral("ヤマダ"));
    addCustomer(2, QStringLiteral("アオキ"));
    fEstPrnt* w = open(0);
    // a search's result: the two dearer properties of kind 0
    w->SQLBuilder()->setWhereParts(QStringLiteral("賃料>=70000"));
    // Build() turns the conditions set just before into the query, so setWhereParts() has to come
    // first.
    w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()));
    ASSERT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2件"));

    press(w, QStringLiteral("OptPrint(3)"));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2人"));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("SSPanel2"))->text(), QStringLiteral("2人"));
    EXPECT_TRUE(ctl(w, QStringLiteral("frCust"))->isVisible());
    EXPECT_FALSE(ctl(w, QStringLiteral("cobSyubetu"))->isVisible());
    // The rows are ordered by reading, not by number: アオキ is customer 2 and still comes before
    // ヤマダ, customer 1.
    EXPECT_EQ(column(QStringLiteral("氏名フリガナ")), (QStringList{QStringLiteral("アオキ"), QStringLiteral("ヤマダ")}));
    EXPECT_EQ(marks(), QStringList(2, kOn));

    // Coming back must show 2 and not 3: the property search outlives the visit to the customer
    // list.
    press(w, QStringLiteral("OptPrint(0)"));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2件"));

    // A kind switch lists the kind without conditions and deletes the window's search
    // file, unless a search is pending.
    const QString items = AppEnv::nativePath(w->SearchItemsFile());
    // Only the existence of the file matters below; the single value is there to make the settings
    // writer create it.
    const auto writeItems = [&] { SettingsFile(w->SearchItemsFile()).write(QStringLiteral("Items"), QStringLiteral("a"), QStringLiteral("1")); };
    writeItems();
    ASSERT_TRUE(QFile::exists(items));
    // The tag "0" on the search button is the pending state. The kind switch that follows must
    // then leave the search file alone, while the list itself still changes to kind 1.
    VbControl::setTag(ctl(w, QStringLiteral("pbKensaku")), QStringLiteral("0"));
    ctl<VbComboBox>(w, QStringLiteral("cobSyubetu"))->setListIndex(1);
    EXPECT_TRUE(QFile::exists(items));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("1件"));
    // With the tag empty no search is pending, so the same kind of switch now deletes the file.
    VbControl::setTag(ctl(w, QStringLiteral("pbKensaku")), QString());
    ctl<VbComboBox>(w, QStringLiteral("cobSyubetu"))->setListIndex(0);
    EXPECT_FALSE(QFile::exists(items));
    // All three properties of kind 0 are back, so the rent condition of the earlier search is gone
    // as well as its file.
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("3件"));
    EXPECT_EQ(w->Syubetu(), 0);
    // The box takes a pale green while kind 0 is chosen. The first and last parts are equal, so
    // this check does not depend on the order of red and blue.
    EXPECT_EQ(VbControl::backColor(ctl(w, QStringLiteral("cobSyubetu"))), VbControl::bgr(192, 255, 192));
}

TEST_F(ListScreen, TheCustomerSearchHandsItsListBackAndAClosedSearchBringsTheScreenBack) {
    addProperty(101, 0, 50000);
    addCustomer(1, QStringLiteral("ヤマダ"));
    addCustomer(2, QStringLiteral("アオキ"));
    // The search window has to be registered before the button is clicked, so that the screen can
    // open it.
    fCustSrch::registerWindow();
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(3)"));
    // Opens the search through the screen's button and returns the newest window of that type. The
    // lambda returns a value, so it cannot use ASSERT macros; it hands back nullptr instead and
    // the caller asserts on it.
    const auto search = [&]() -> fCustSrch* {
        QTest::mouseClick(ctl<QPushButton>(w, QStringLiteral("pbKensaku")), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        auto list = TestWindows::topLevel<fCustSrch>();
        return list.isEmpty() ? nullptr : list.last().data();
    };
    fCustSrch* dialog = search();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<VbTextBox*>(QStringLiteral("TxSimei1"))->setText(QStringLiteral("ヤマ"));
    // The search must run before the close, because the close is what passes the found list to the
    // screen.
    dialog->pbKensaku_Click();
    dialog->pbClose_Click();
    QApplication::processEvents();
    // With no event loop running, processEvents() does not deliver deferred deletes. Sending them
    // here lets a dialog released by deleteLater() go before the next search() looks for its
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("1人"));
    EXPECT_EQ(column(QStringLiteral("氏名フリガナ")), QStringList{QStringLiteral("ヤマダ")});
    EXPECT_EQ(marks(), QStringList{kOn});

    dialog = search();
    ASSERT_NE(dialog, nullptr);
    // Leaves by the window's close box without searching. The screen must come back with the one
    // customer of the first search still listed and marked.
    TestWindows::pressCloseBox(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(marks(), QStringList{kOn});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(ListScreen, SentListHidesThePartnerButtonsAndTheCustomerSideAgentsAreListType7) {
    addProperty(101, 0, 50000);
    // The install entry is in place before the screen opens, since the visibility of pbSprout is
    // checked right after open(0).
    RegistryStore::createKey(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Brannock\\Sprout"));
    RegistryStore::writeValue(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Brannock\\Sprout"),
                              QStringLiteral("InstallRoot"), QStringLiteral("C:\\Sprout"));
    // The last value is the agent kind: 1 owner side, 2 customer side, 3 both. An agent of kind 3
    // belongs to either list, so each side shows two of these three.
    for (const char* values : {"1,'元付','モト',1", "2,'客付','キャク',2", "3,'両方','リョウ',3"})
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者名フリガナ,業者種別) VALUES (") + QString::fromUtf8(values) + u')');
    db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (7,101,'送った物件')"));
    fEstPrnt* w = open(0);
    EXPECT_TRUE(ctl(w, QStringLiteral("pbSprout"))->isVisible());
    // The two buttons share one place on the screen.
    EXPECT_EQ(ctl(w, QStringLiteral("pbSprout"))->pos(), ctl(w, QStringLiteral("pbOrvot"))->pos());

    press(w, QStringLiteral("OptPrint(4)"));
    // All three partner buttons must be hidden on the sent list, including pbSprout, which was
    // visible a moment ago.
    for (const char* b : {"pbOrvot", "pbSprout", "pbPellorin"})
        EXPECT_FALSE(ctl(w, QString::fromLatin1(b))->isVisible()) << b;
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("1件"));
    EXPECT_EQ(w->GetFormatIndex(), 4);

    const QString items = folder.path(QStringLiteral("system\\ta-roCustSrchItems.ini"));
    // An empty file is enough, as only its deletion is checked. It is closed at once because an
    // open handle can keep a file from being deleted on Windows.
    QFile f(items);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    press(w, QStringLiteral("OptPrint(6)"));
    EXPECT_EQ(w->GetFormatIndex(), 6);
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2社"));
    QTest::mouseClick(ctl<QPushButton>(w, QStringLiteral("rbGyousya(1)")), Qt::LeftButton);
    // The customer side has no list button of its own: the agent kind switch alone turns type 6
    // into type 7.
    EXPECT_EQ(w->GetFormatIndex(), 7);
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2社"));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("SSPanel2"))->text(), QStringLiteral("2社"));
    // Both sides count 2, so the number cannot show that the list changed. The names can: the
    // owner side would hold 元付 in place of 客付.
    EXPECT_EQ(column(QStringLiteral("業者名")), (QStringList{QStringLiteral("客付"), QStringLiteral("両方")}));
    // Checked only after both the change to the agent list and the agent kind switch, so the test
    // does not tell which of them removes the file.
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// The layout marker stands for a changed column layout of the customer list. Leaving that list
// clears the marker in both cases below, but the file is written only on the way to a property
// list.
TEST_F(ListScreen, AChangedLayoutIsSavedOnlyWhenTheCustomerListGoesToAPropertyList) {
    addProperty(101, 0, 50000);
    addCustomer(1, QStringLiteral("ヤマダ"));
    fEstPrnt* w = open(0);
    const QString layout = folder.path(QStringLiteral("system\\ta-roSysColC.ini"));
    press(w, QStringLiteral("OptPrint(3)"));
    w->setLayoutMarker(QStringLiteral("1"));
    press(w, QStringLiteral("OptPrint(4)"));
    // Going to the sent list drops the change: the marker is cleared and nothing is saved.
    EXPECT_FALSE(QFile::exists(layout));
    EXPECT_TRUE(w->LayoutMarker().isEmpty());

    press(w, QStringLiteral("OptPrint(3)"));
    // The first round cleared the marker, so it is set again; otherwise the second switch would
    // have nothing to save.
    w->setLayoutMarker(QStringLiteral("1"));
    press(w, QStringLiteral("OptPrint(0)"));
    EXPECT_TRUE(QFile::exists(layout));
    EXPECT_TRUE(w->LayoutMarker().isEmpty());
    EXPECT_EQ(marks(), QStringList(1, kOn));
}

TEST_F(ListScreen, TheListQuerySortsByCheckedColumnsAndTheListsKey) {
    for (int no : {101, 102, 103})
        addProperty(no, 0, 50000);
    addCustomer(1, QStringLiteral("ヤマダ"));
    fEstPrnt* w = open(0);
    // Only these four columns can be sorted on, since SortText() checks the wanted columns against
    // what the query returns.
    const QString props = QStringLiteral("SELECT 物件番号,沿線番号,駅番号,賃料 FROM T_取扱物件");
    const QString custs = QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0");
    // Each case gives a query, the chosen columns, a direction, the list's key and the expected
    // text. The key is appended unless it is already among the columns: 賃料,物件番号 with key 物件番号
    // names the number once. One direction applies to every column, in any letter case. In the
    // last case two of the three items match no column and drop out, and DROP falls back to ASC.
    const struct {
        QString sql, items, order, key, text;
    } cases[] = {
        {custs, {}, {}, QStringLiteral("氏名フリガナ,顧客番号"), QStringLiteral("[氏名フリガナ] ASC,[顧客番号] ASC")},
        {props, QStringLiteral("沿線番号,駅番号"), QStringLiteral("ASC"), QStringLiteral("物件番号"),
         QStringLiteral("[沿線番号] ASC,[駅番号] ASC,[物件番号] ASC")},
        {props, QStringLiteral("賃料,物件番号"), QStringLiteral("desc"), QStringLiteral("物件番号"),
         QStringLiteral("[賃料] DESC,[物件番号] DESC")},
        // a column the query lacks and a word that is no direction from a hand-edited file
        {props, QStringLiteral("無い列,賃料];DROP TABLE T_取扱物件;--,T_取扱物件.賃料"), QStringLiteral("DROP"),
         QStringLiteral("物件番号"), QStringLiteral("[T_取扱物件].[賃料] ASC,[物件番号] ASC")},
    };
    for (const auto& c : cases) {
        // Names the failing case by its sort columns in the output; for the first case that text
        // is empty.
        SCOPED_TRACE(c.items.toStdString());
        EXPECT_EQ(w->SortText(db, c.sql, c.items, c.order, c.key), c.text);
    }

    // A query with its own ORDER BY runs unchanged; a customer list without sort by its key.
    const QString ordered = props + QStringLiteral(" ORDER BY 物件番号 DESC");
    // The passed sort column 賃料 must have no effect here, because the query already carries an
    // order. The return value is the number of rows.
    EXPECT_EQ(w->DBQuery_Search(ordered, QStringLiteral("賃料"), QString(), 0, true), 3);
    EXPECT_EQ(w->Data1()->recordSource(), ordered);
    press(w, QStringLiteral("OptPrint(3)"));
    EXPECT_EQ(w->DBQuery_Search(custs, QString(), QString(), 3, true), 1);
    // The screen's own fallback for customers is the reading alone, unlike the first case above,
    // where the test passed a key of two columns.
    EXPECT_EQ(w->Data1()->recordSource(), custs + QStringLiteral(" ORDER BY [氏名フリガナ] ASC"));

    // No rows: the counts show 0 and the select-all button ends released.
    EXPECT_EQ(w->DBQuery_Search(custs + QStringLiteral(" AND 顧客番号=0"), QString(), QString(), 3, true), 0);
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("0人"));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("SSPanel2"))->text(), QStringLiteral("0人"));
    EXPECT_FALSE(ctl<QPushButton>(w, QStringLiteral("ChkGet"))->isChecked());
    // The caption names what the next press will do, so the released button offers to select all.
    EXPECT_EQ(ctl<QPushButton>(w, QStringLiteral("ChkGet"))->text(), QStringLiteral("全選択"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(ListScreen, AHandEditedSortSettingNeitherReachesTheQueryNorStopsTheList) {
    for (int no : {101, 102, 103})
        addProperty(no, 0, 50000);
    // The digit at the end of the name is the property kind. The settings are written before
    // open(0) because the screen reads them while opening.
    writeIni(QStringLiteral("SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("EstPrintSortItem0"),
             QStringLiteral("賃料,存在しない列,物件番号"));
    writeIni(QStringLiteral("SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("EstPrintSortMode0"), QStringLiteral("DROP"));
    fEstPrnt* w = open(0);
    // The unknown column is removed from the middle and the other two keep their order.
    EXPECT_EQ(w->SortSettings[0].Items, QStringLiteral("賃料,物件番号"));
    EXPECT_EQ(w->SortSettings[0].Mode, QStringLiteral("ASC"));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("3件"));
    // 物件番号 is both a chosen column and the list's key, yet it appears once. Only the end of the
    // query is compared, so its conditions may change freely.
    EXPECT_TRUE(w->Data1()->recordSource().endsWith(QStringLiteral(" ORDER BY [賃料] ASC,[物件番号] ASC")))
        << w->Data1()->recordSource().toStdString();
    // Without keys every kind sorts by the default.
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(w->SortSettings[std::size_t(k)].Items, QStringLiteral("沿線番号,駅番号,賃料,バス,徒歩,物件番号"));
        EXPECT_EQ(w->SortSettings[std::size_t(k)].Mode, QStringLiteral("ASC"));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(ListScreen, AReleaseOverTheCheckCellTogglesEverySelectedRowAndTheHeaderMarksNothing) {
    for (int no = 101; no <= 108; ++no)
        addProperty(no, 0, 50000);
    fEstPrnt* w = open(0);
    const int c = grid->ColIndex(QStringLiteral("選択"));
    ASSERT_EQ(c, 1);
    // Row 7 starts without a mark, so the toggle has to work in both directions: rows 2 and 5 lose
    // theirs while row 7 gains one.
    grid->setTextMatrix(7, c, kOff);
    grid->selectionModel()->clearSelection();
    // Grid rows and columns count from 1 past the header, while the model counts from 0, hence the
    // two subtractions.
    for (int r : {2, 5, 7})
        grid->selectionModel()->select(grid->model()->index(r - 1, c - 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Sends a release without a press, because a press would change the selection that was just
    // built.
    const auto release = [&](QWidget* on, QPoint at) { QTest::mouseRelease(on, Qt::LeftButton, {}, at); };
    // Model row 4 is grid row 5, one of the selected rows. All three selected rows toggle, so 7
    // marks become 7 - 2 + 1 = 6.
    release(grid->viewport(), grid->visualRect(grid->model()->index(4, c - 1)).center());
    EXPECT_EQ(marks(), (QStringList{kOn, kOff, kOn, kOn, kOff, kOn, kOn, kOn}));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("SSPanel2"))->text(), QStringLiteral("6件"));
    // the header row and another column leave the marks alone
    release(grid->horizontalHeader()->viewport(), QPoint(grid->columnViewportPosition(c - 1) + 3, 5));
    release(grid->viewport(), grid->visualRect(grid->model()->index(4, grid->ColIndex(QStringLiteral("物件番号")) - 1)).center());
    EXPECT_EQ(marks(), (QStringList{kOn, kOff, kOn, kOn, kOff, kOn, kOn, kOn}));
}

// Rows picked apart with Ctrl+click toggle each by itself on a release over the check
// column; a plain click picks one row again.
TEST_F(ListScreen, CtrlClicksPickRowsApartAndTheCheckCellTogglesEachOfThem) {
    for (int no = 101; no <= 108; ++no)
        addProperty(no, 0, 50000);
    fEstPrnt* w = open(0);
    // The clicks below are aimed at cell rectangles and go through the whole press and release, so
    // the window has to be shown and laid out first.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const int c = grid->ColIndex(QStringLiteral("選択"));
    const int number = grid->ColIndex(QStringLiteral("物件番号"));
    ASSERT_EQ(c, 1);
    ASSERT_GT(number, 1);
    grid->setTextMatrix(7, c, kOff);
    // Turns a grid position counted from 1 into the centre of the cell in viewport coordinates.
    const auto at = [&](int row, int col) { return grid->visualRect(grid->model()->index(row - 1, col - 1)).center(); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(2, number));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at(7, number));
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{2, 7}));
    EXPECT_EQ(marks(), (QStringList{kOn, kOn, kOn, kOn, kOn, kOn, kOff, kOn})) << "a click elsewhere marks nothing";
    // The press adds row 5 to the selection before the release toggles, so the clicked row is
    // included: 2 and 5 go off, 7 goes on, and 6 marks remain.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at(5, c));
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{2, 5, 7}));
    EXPECT_EQ(marks(), (QStringList{kOn, kOff, kOn, kOn, kOff, kOn, kOn, kOn}));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("SSPanel2"))->text(), QStringLiteral("6件"));
    // a plain click on the check cell toggles its own row only
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(3, c));
    // The plain press has reduced the selection to row 3 before the release, so rows 2, 5 and 7
    // keep the state of the previous toggle.
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{3}));
    EXPECT_EQ(marks(), (QStringList{kOn, kOff, kOff, kOn, kOff, kOn, kOn, kOn}));
}

// A mark stays only on a row of T_取扱物件 whose HP公開 is not False and whose option is not 1 or 3. A
// Null in either field counts as no objection, so 105 keeps its mark.
TEST_F(ListScreen, UnpublishedPropertiesAreUncheckedAndNullsStay) {
    addProperty(101, 0, 50000, -1, 0);                                   // published
    addProperty(102, 0, 50000, 0, 0);                                    // HP公開 False
    addProperty(103, 0, 50000, -1, 1);                                   // option 1
    addProperty(104, 0, 50000, -1, 3);                                   // option 3
    addProperty(105, 0, 50000, QVariant(), QVariant());                  // Nulls
    addProperty(106, 0, 50000, -1, 0, QStringLiteral("T_不要物件"), 2);   // not in T_取扱物件
    fEstPrnt* w = open(0);
    // Pattern 8 lists all classes, which brings in 106 from the other table. It must be set before
    // Build() makes the query.
    w->SQLBuilder()->setClassPattern(8);
    w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()), QString(), QString(), 0, true);
    // Six properties and the header row.
    ASSERT_EQ(grid->Rows(), 7);
    // The result is the number of rows still marked, not of those cleared: 102, 103, 104 and 106
    // lose their marks, while 101 and 105 remain.
    EXPECT_EQ(w->UncheckUnpublished(db), 2);
    QStringList published;
    const int c = grid->ColIndex(QStringLiteral("選択"));
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, c) == kOn)
            published << grid->TextMatrix(r, grid->ColIndex(QStringLiteral("物件番号")));
    published.sort();
    EXPECT_EQ(published, (QStringList{QStringLiteral("101"), QStringLiteral("105")}));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("SSPanel2"))->text(), QStringLiteral("2件"));
}

TEST_F(ListScreen, MarksSurviveAReSortAndAVanishedPropertyIsNoError) {
    // Each rent differs by the property number, so the later order by 賃料 is fixed without help
    // from the key.
    for (int no : {101, 102, 103, 104})
        addProperty(no, 0, 50000.0 + no);
    fEstPrnt* w = open(0);
    const int c = grid->ColIndex(QStringLiteral("選択"));
    // The rows are looked up by number, so the test does not rely on the order of the first list.
    // The list index counts from 0 and grid rows from 1, hence the added 1 below.
    const QStringList numbers = column(QStringLiteral("物件番号"));
    for (const QString& no : {QStringLiteral("101"), QStringLiteral("103")})
        grid->setTextMatrix(int(numbers.indexOf(no)) + 1, c, kOff);
    // Marks are remembered by property number, because row positions mean nothing after a new
    // sort.
    w->RememberCheckedRows();
    // A copy is sorted for the comparison, so the screen's own list stays as the screen left it.
    QList<qint32> kept = w->CheckedBukkenNos;
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (QList<qint32>{102, 104}));
    // No row has this number; it plays a property deleted between remembering and reloading.
    w->CheckedBukkenNos << 999;
    // The old order is cut off first, because a query that has its own ORDER BY runs unchanged and
    // would ignore the new sort. The last argument asks for the remembered marks instead of
    // marking every row.
    w->DBQuery_Search(w->Data1()->recordSource().section(QStringLiteral(" ORDER BY "), 0, 0), QStringLiteral("賃料"),
                      QStringLiteral("DESC"), 0, true, true);
    EXPECT_EQ(column(QStringLiteral("物件番号")), (QStringList{QStringLiteral("104"), QStringLiteral("103"), QStringLiteral("102"),
                                                            QStringLiteral("101")}));
    // In descending order the rows are 104, 103, 102 and 101, so the marks of 104 and 102 land on
    // the first and third rows. The number 999 adds nothing to the count.
    EXPECT_EQ(marks(), (QStringList{kOn, kOff, kOn, kOff}));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("SSPanel2"))->text(), QStringLiteral("2件"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(ListScreen, SmallProceduresOfTheScreen) {
    // The owner side and customer side tables give their captions different prefixes. A name from
    // another table comes back unchanged, and so does 業者fax, since the match depends on letter
    // case.
    const struct {
        const char16_t* name;
        const char16_t* caption;
    } agents[] = {{u"業者マスタ.業者名", u"元付業者名"},     {u"業者マスタ.業者Email", u"元付業者Email"},
                  {u"客付業者マスタ.業者Fax", u"客付業者Fax"}, {u"客付業者マスタ.業者Tel", u"客付業者Tel"},
                  {u"T_取扱物件.物件名", u"T_取扱物件.物件名"}, {u"業者マスタ.業者fax", u"業者マスタ.業者fax"}};
    for (const auto& a : agents)
        EXPECT_EQ(fEstPrnt::AgentColumnName(QString::fromUtf16(a.name)), QString::fromUtf16(a.caption));
    // The hyphen and the blank of the user name are dropped behind the fixed prefix.
    EXPECT_EQ(fEstPrnt::WorkTableName(QStringLiteral("ta-ro y")), QStringLiteral("tmpdbwk_taroy"));
    // Brackets and the apostrophe, which would end a quoted name or text in SQL, are removed; the
    // dot stays.
    EXPECT_EQ(fEstPrnt::WorkTableName(QStringLiteral("a[b]c.d'e")), QStringLiteral("tmpdbwk_abc.de"));
    // Only the pair of carriage return and line feed is replaced; either one alone stays as it is.
    EXPECT_EQ(fEstPrnt::JoinLines(QStringLiteral("a\r\nb\r\nc\rd\ne")), QStringLiteral("a -- b -- c\rd\ne"));
    for (const auto& [key, passes] : std::initializer_list<std::pair<int, bool>>{{'5', true}, {'a', false}, {8, true}, {9, true}, {13, true}, {'-', false}}) {
        // The handler changes its argument and sets it to 0 for a refused key, so it gets a copy.
        // Digits, backspace (8), tab (9) and enter (13) pass.
        int k = key;
        fEstPrnt::ComNuki_KeyPress(k);
        EXPECT_EQ(k != 0, passes) << key;
    }
    // No list button pressed: type 0.
    fEstPrnt bare;
    EXPECT_EQ(bare.GetFormatIndex(), 0);
}

} // namespace

TEST_F(ListScreen, TheAgentListsSearchHandsItsAgentsBackAllSelected) {
    fAgentSrch::registerWindow();
    for (const char* values : {"1,'元付','モト',1", "2,'客付','キャク',2", "3,'両方','リョウ',3", "4,'元付二','モト',1"})
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者名フリガナ,業者種別) VALUES (") + QString::fromUtf8(values) + u')');
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(6)"));
    // Kinds 1 and 3 make up the owner side: 元付, 両方 and 元付二, but not 客付.
    ASSERT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("3社"));
    ctl<QPushButton>(w, QStringLiteral("pbKensaku"))->click();
    fAgentSrch* search = fAgentSrch::loaded();
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(w->isVisible());
    // The search takes over the kind of the list it was opened from.
    EXPECT_EQ(search->AgentKind(), 1);
    // The name is matched in part, so 元付 finds 元付二 as well, while 両方 drops out and the count goes
    // from 3 to 2.
    search->ctl<VbTextBox>(QStringLiteral("txtGyousyaName"))->setText(QStringLiteral("元付"));
    search->ctl<QPushButton>(QStringLiteral("pbKensaku"))->click();
    search->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(column(QStringLiteral("業者名")), (QStringList{QStringLiteral("元付"), QStringLiteral("元付二")}));
    EXPECT_EQ(marks(), QStringList(2, kOn));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2社"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(ListScreen, TheAgentSearchGoesWithAnAgentKindSwitchAndWithTheScreen) {
    fAgentSrch::registerWindow();
    for (const char* values : {"1,'元付','モト',1", "2,'客付','キャク',2"})
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者名フリガナ,業者種別) VALUES (") + QString::fromUtf8(values) + u')');
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(6)"));
    // Opens the search and closes it again. The QPointer turns null once the window is destroyed,
    // which lets the caller tell a hidden window from one that is gone.
    const auto searchAndClose = [this, w]() -> QPointer<fAgentSrch> {
        ctl<QPushButton>(w, QStringLiteral("pbKensaku"))->click();
        QPointer<fAgentSrch> search = fAgentSrch::loaded();
        if (search)
            search->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
        return search;
    };
    QPointer<fAgentSrch> search = searchAndClose();
    ASSERT_FALSE(search.isNull());
    // Closing the search only hides it; the window stays loaded for the next use.
    EXPECT_FALSE(search->isVisible());
    // The switch must destroy the search at once: the pointer is checked without sending deferred
    // deletes first.
    w->findChild<QPushButton*>(QStringLiteral("rbGyousya(1)"))->click();
    EXPECT_TRUE(search.isNull()) << "a kind switch unloads the search";

    // The kind switch has destroyed the first window, so this opens a new one for the second half
    // of the test.
    search = searchAndClose();
    ASSERT_FALSE(search.isNull());
    w->close();
    // Unlike the kind switch, closing the screen is checked only after the deferred deletes have
    // been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(search.isNull()) << "the search goes with the screen";
    // The agent register's close unloads a loaded search; none is left to call the screen.
    fAgentMastEx* reg = fAgentMastEx::open(fAgentMastExRequest{.Mode = 0, .NotOwnerPass = true});
    ASSERT_NE(reg, nullptr);
    reg->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // Takes back the registration made at the start, so that it does not reach into later tests.
    WindowRegistry::unregisterFactory(QStringLiteral("fAgentSrch"));
}

TEST_F(ListScreen, TheSentListSearchHandsItsRowsBackAllSelectedAndGoesWithTheScreen) {
    fSendListSrch::registerWindow();
    for (const char* values : {"1,101,'青空ハイツ'", "2,102,'緑荘'", "3,103,'青空コーポ'"})
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (") + QString::fromUtf8(values) + u')');
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(4)"));
    ASSERT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("3件"));
    ctl<QPushButton>(w, QStringLiteral("pbKensaku"))->click();
    QPointer<fSendListSrch> search = fSendListSrch::loaded();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(w->isVisible());
    // Part of the name again: 青空ハイツ and 青空コーポ match and 緑荘 does not, so two of the three rows
    // return.
    search->ctl<VbTextBox>(QStringLiteral("TxBukkenName"))->setText(QStringLiteral("青空"));
    search->ctl<QPushButton>(QStringLiteral("pbKensaku"))->click();
    search->ctl<QPushButton>(QStringLiteral("pbBack"))->click();
    EXPECT_TRUE(w->isVisible());
    // The way back only hides the window. The pointer is still valid here and turns null only
    // after the screen itself is closed below.
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(column(QStringLiteral("物件名")), (QStringList{QStringLiteral("青空ハイツ"), QStringLiteral("青空コーポ")}));
    EXPECT_EQ(marks(), QStringList(2, kOn));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2件"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // Closing the screen unloads the search for good.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(search.isNull());
    WindowRegistry::unregisterFactory(QStringLiteral("fSendListSrch"));
}
