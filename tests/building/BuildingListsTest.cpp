// The building register's two lists as a user works them: the building list's sort,
// layout file, name search and double-click load; the member list's class filter,
// tick column, ticks and select-all, its sort and layout; appending properties from
// the search window; the postal box, the tsubo labels and the publish toggles.

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "BuildingFixture.h"
#include "property/dPostAddrEx.h"
#include "property/search/fEstSrchEx.h"
#include "support/ModalDialogs.h"
#include "ui/grid/dColumnChooser.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

QStringList workRows(ldb::Database& db, const QString& table) {
    return queryRows(db, u"SELECT 物件No, 選択フラグ, 削除フラグ FROM ["_qs + table + u"] ORDER BY 物件No"_qs);
}

QStringList column(const FlexGrid* g, const QString& key) {
    QStringList out;
    const int c = g->ColIndex(key);
    for (int r = 1; c >= 0 && r < g->Rows(); ++r)
        out << g->TextMatrix(r, c);
    return out;
}

// A click where a user's mouse would be: the cell's centre in the grid's viewport.
void clickCell(FlexGrid* g, int row, int col, bool twice = false) {
    // apart from the click before, as a user's hand would be
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    g->ShowCell(row, col);
    QApplication::processEvents();
    const QRect cell = g->visualRect(g->model()->index(row - 1, col - 1));
    if (twice)
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    else
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
}

} // namespace

class BuildingListsTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        // A second residential building and a third, ahead of 青山ハイツ by name.
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (9, 'ハイツ中野', 0)"_qs);
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (10, '中野ハイツ', 0)"_qs);
    }
    fTouMast* openOn(qint64 touNo) {
        fTouMast* t = fTouMast::instance(true);
        qint64 bukken = 0, tou = touNo;
        t->SubLoad(nullptr, bukken, tou, 0, QString());
        w = t;
        QApplication::processEvents();
        return t;
    }
    QToolButton* ribbon(const QString& name, int i = -1) const {
        return i < 0 ? w->ctl<QToolButton>(name) : w->ctl<QToolButton>(name, i);
    }
};

TEST_F(BuildingListsTest, BuildingListSortsByItsSettingDropsUnknownColumnsAndKeepsAHeaderSortPerKind) {
    // an unknown column (an edited file) is dropped: the list opens in 棟番号 order
    TouSort[0] = {.SortMode = u"ASC"_qs, .SortItem = u"無い列,棟物件名]; DROP TABLE 棟物件;--"_qs};
    openOn(0);
    FlexGrid* g = w->buildingGrid();
    EXPECT_EQ(column(g, u"棟番号"_qs), (QStringList{u"7"_qs, u"9"_qs, u"10"_qs}));
    EXPECT_EQ(w->ctl<QLabel>(u"pnTouCount"_qs)->text(), u"3件"_qs);
    EXPECT_FALSE(rows(u"SELECT COUNT(*) FROM 棟物件"_qs).isEmpty());

    // a header click on 棟物件名: descending, then ascending, kept for the kind
    const int name = g->ColIndex(u"棟物件名"_qs);
    int order = FlexGrid::SortDescending;
    w->TouBeforeSort(name, order);
    EXPECT_EQ(column(g, u"棟物件名"_qs), (QStringList{u"青山ハイツ"_qs, u"中野ハイツ"_qs, u"ハイツ中野"_qs}));
    EXPECT_EQ(TouSort[0].SortMode, u"DESC"_qs);
    order = FlexGrid::SortAscending;
    w->TouBeforeSort(name, order);
    EXPECT_EQ(column(g, u"棟番号"_qs), (QStringList{u"9"_qs, u"10"_qs, u"7"_qs}));
    // 備考 never sorts
    order = FlexGrid::SortAscending;
    w->TouBeforeSort(g->ColIndex(u"備考"_qs), order);
    EXPECT_EQ(order, 0);
    EXPECT_EQ(TouSort[0].SortItem, u"棟物件名"_qs);
    // the kind switched away and back keeps the order
    w->Syubetu = 1;
    w->TouListQuery();
    EXPECT_EQ(column(g, u"棟番号"_qs), QStringList{u"8"_qs});
    w->Syubetu = 0;
    w->TouListQuery();
    EXPECT_EQ(column(g, u"棟番号"_qs), (QStringList{u"9"_qs, u"10"_qs, u"7"_qs}));
}

TEST_F(BuildingListsTest, BuildingListLayoutIsTheUsersFileAndTheResetPutsTheSharedDefaultBack) {
    openOn(0);
    FlexGrid* g = w->buildingGrid();
    const QString userFile = AppEnv::nativePath(mVSFlex::ColumnLayoutFile(u"T0"_qs));
    // a moved column is written at once
    int position = 1;
    g->setColPosition(g->ColIndex(u"棟物件名"_qs), 1);
    emit g->AfterMoveColumn(1, position);
    ASSERT_TRUE(QFile::exists(userFile));
    IniFile::clearCache();
    EXPECT_EQ(SettingsFile(mVSFlex::ColumnLayoutFile(u"T0"_qs)).readText(u"Tou0"_qs, u"棟物件名"_qs), u"1"_qs);
    // the next opening reads it
    closeWindow();
    openOn(0);
    g = w->buildingGrid();
    EXPECT_EQ(g->ColIndex(u"棟物件名"_qs), 1);

    // the reset asks; No leaves the file, Yes writes the shared default into it
    writeSetting(mVSFlex::SharedColumnLayoutFile(), u"Tou0"_qs, u"棟番号"_qs, u"1"_qs);
    answers = {MsgBox::vbNo};
    boxes.clear();
    w->pbInitialize_Click(0);
    EXPECT_EQ(boxes, QStringList{u"棟一覧の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？|棟一覧初期化"_qs});
    EXPECT_EQ(readSetting(mVSFlex::ColumnLayoutFile(u"T0"_qs), u"Tou0"_qs, u"棟物件名"_qs), u"1"_qs);
    answers = {MsgBox::vbYes};
    w->pbInitialize_Click(0);
    EXPECT_EQ(g->ColIndex(u"棟番号"_qs), 1);
    EXPECT_EQ(readSetting(mVSFlex::ColumnLayoutFile(u"T0"_qs), u"Tou0"_qs, u"棟番号"_qs), u"1"_qs);
}

TEST_F(BuildingListsTest, NameSearchFindsTheNextBuildingAndWrapsAfterTheLast) {
    openOn(0);
    FlexGrid* g = w->buildingGrid();
    auto* search = box(u"txtSearch"_qs);
    search->setText(u"  "_qs);
    g->Select(1, 1);
    w->pbSearchName_Click();
    EXPECT_EQ(g->Row(), 1);
    search->setText(u"ハイツ"_qs);
    QList<int> hits;
    for (int i = 0; i < 4; ++i) {
        w->pbSearchName_Click();
        hits << g->Row();
    }
    EXPECT_EQ(hits, (QList<int>{1, 2, 3, 1}));
    // no hit: the selection stays and the next search starts at row 1
    search->setText(u"ビル"_qs);
    w->pbSearchName_Click();
    EXPECT_EQ(w->SearchNameHit, 0);
    EXPECT_EQ(g->Row(), 1);
}

// A hit becomes the current cell at the start of its row, with a list scrolled to the
// right scrolled back, whichever cell was current before.
TEST_F(BuildingListsTest, NameSearchMakesTheHitRowsFirstCellCurrent) {
    openOn(0);
    w->resize(700, 700);
    w->show();
    QApplication::processEvents();
    FlexGrid* g = w->buildingGrid();
    const int last = g->Cols() - 1;
    for (int from : {1, last}) {
        SCOPED_TRACE(from);
        g->Select(1, from);
        g->ShowCell(1, from);
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        ASSERT_GT(g->horizontalScrollBar()->value(), 0);
        box(u"txtSearch"_qs)->setText(u"ハイツ"_qs);
        w->SearchNameHit = 1;
        QTest::mouseClick(w->ctl<QPushButton>(u"pbSearchName"_qs), Qt::LeftButton);
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(g->Col(), 1);
        EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
    }
}

TEST_F(BuildingListsTest, DoubleClickLoadsABuildingAndAsksFirstWhenTheShownOneWasChanged) {
    db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (9, 505)"_qs);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (505, 0, 0, '物件505')"_qs);
    openOn(7);
    w->resize(1200, 900);
    QApplication::processEvents();
    FlexGrid* g = w->buildingGrid();
    const int row9 = g->FindRow(u"9"_qs, 1, g->ColIndex(u"棟番号"_qs), false, true);
    ASSERT_GT(row9, 0);

    // unsaved input: the question; No keeps building 7 and its row
    box(u"txtBukkenName"_qs)->setText(u"青山ハイツ改"_qs);
    answers = {MsgBox::vbNo};
    boxes.clear();
    clickCell(g, row9, g->ColIndex(u"棟物件名"_qs), true);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"棟物件情報が変更されています。"_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(u"|変更内容未登録"_qs));
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"7"_qs);
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex(u"棟番号"_qs)), u"7"_qs);
    // Yes loads building 9 with exactly its links
    answers = {MsgBox::vbYes};
    boxes.clear();
    clickCell(g, row9, g->ColIndex(u"棟物件名"_qs), true);
    EXPECT_EQ(boxes.size(), 1) << boxes.join(u"/"_qs).toStdString();
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"9"_qs);
    EXPECT_EQ(w->TouEditMode, 1);
    EXPECT_EQ(workRows(db, w->WorkTableName), QStringList{u"505|0|0"_qs});
    // a double-click on the header row loads nothing
    boxes.clear();
    QTest::mouseDClick(g->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"9"_qs);
    EXPECT_TRUE(boxes.isEmpty());

    // a member's double-click opens its property register and hides the window
    QList<qint32> opened;
    QWidget fake;
    fTouMast::setPropertyOpener([&](qint32 no, bool, QWidget*) -> QWidget* {
        opened << no;
        return &fake;
    });
    FlexGrid* m = w->memberGrid();
    clickCell(m, 1, m->ColIndex(u"物件番号"_qs), true);
    fTouMast::setPropertyOpener({});
    EXPECT_EQ(opened, QList<qint32>{505});
    EXPECT_FALSE(w->isVisible());
    w->MemberWindow = nullptr;
}

// A member table that cannot be rebuilt stops the load with the double click's own box
// and warning: the window stays out of the edit mode.
TEST_F(BuildingListsTest, ADoubleClickWhoseMemberTableFailsStopsTheLoad) {
    openOn(0);
    w->resize(1200, 900);
    QApplication::processEvents();
    ASSERT_EQ(w->TouEditMode, 0);
    FlexGrid* g = w->buildingGrid();
    const int row9 = g->FindRow(u"9"_qs, 1, g->ColIndex(u"棟番号"_qs), false, true);
    ASSERT_GT(row9, 0);
    db.execute(u"DROP TABLE ["_qs + w->WorkTableName + u"]"_qs);
    boxes.clear();
    const QString log = textLogDuring([&] { clickCell(g, row9, g->ColIndex(u"棟物件名"_qs), true); });
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u"/"_qs).toStdString();
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumber："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(u"ErrDescription："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(log.contains(u"【WARN】VSFlexGrid2_DblClick"_qs)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"RefreshBukkenList"_qs)) << log.toStdString();
    EXPECT_EQ(w->TouEditMode, 0);
}

TEST_F(BuildingListsTest, ClassRibbonsTickColumnTicksAndSelectAllKeepGridAndWorkTableInStep) {
    openOn(7);
    w->resize(1200, 900);
    QApplication::processEvents();
    FlexGrid* m = w->memberGrid();
    // the class ribbons: 通常 0, 通常以外 7, 全て 8
    const struct {
        int ribbon;
        QStringList members;
        int group;
    } classes[] = {{1, {u"503"_qs}, 1}, {2, {u"501"_qs, u"502"_qs, u"503"_qs}, 2}, {0, {u"501"_qs, u"502"_qs}, 0}};
    for (const auto& c : classes) {
        ribbon(u"rbnChange"_qs, c.ribbon)->click();
        QStringList got = column(m, u"物件番号"_qs);
        got.sort();
        EXPECT_EQ(got, c.members) << c.ribbon;
        EXPECT_TRUE(ribbon(u"rbnChange"_qs, c.ribbon)->isChecked());
    }
    EXPECT_EQ(w->ctl<QLabel>(u"pnCount"_qs)->text(), u"2件"_qs);

    // the tick column is first, keyed 選択, and nothing goes before it
    const int pick = m->ColIndex(u"選択"_qs);
    EXPECT_EQ(pick, 1);
    EXPECT_EQ(m->TextMatrix(0, 1), u"選択"_qs);
    EXPECT_LT(m->ColIndex(u"選択フラグ"_qs), 0);
    int position = 1;
    bool cancel = false;
    emit m->BeforeMoveColumn(3, position, cancel);
    EXPECT_EQ(position, 2);
    position = 4;
    emit m->BeforeMoveColumn(1, position, cancel);
    EXPECT_EQ(position, 1);

    // ticking every row presses 全解除; unticking one releases it, the others stay
    auto* all = ribbon(u"RbnAllSend"_qs);
    clickCell(m, 1, pick);
    EXPECT_FALSE(all->isChecked());
    clickCell(m, 2, pick);
    EXPECT_TRUE(all->isChecked());
    EXPECT_EQ(all->text(), u"全解除"_qs);
    // (503 is listed under 通常以外 only)
    EXPECT_EQ(workRows(db, w->WorkTableName), (QStringList{u"501|1|0"_qs, u"502|1|0"_qs, u"503|0|0"_qs}));
    clickCell(m, 1, pick);
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(all->text(), u"全選択"_qs);
    EXPECT_EQ(m->CellChecked(2, pick), int(FlexGrid::Checked));
    // clicking another cell ticks nothing
    clickCell(m, 1, m->ColIndex(u"物件名"_qs));
    EXPECT_EQ(m->CellChecked(1, pick), int(FlexGrid::Unchecked));
    // a re-query shows the ticks of the work table
    w->MemberListQuery(QString());
    EXPECT_EQ(m->CellChecked(m->FindRow(u"502"_qs, 1, m->ColIndex(u"物件番号"_qs)), m->ColIndex(u"選択"_qs)),
              int(FlexGrid::Checked));
    // select-all writes every row's flag, then clears them all
    all->click();
    EXPECT_EQ(workRows(db, w->WorkTableName), (QStringList{u"501|1|0"_qs, u"502|1|0"_qs, u"503|0|0"_qs}));
    all->click();
    EXPECT_EQ(workRows(db, w->WorkTableName), (QStringList{u"501|0|0"_qs, u"502|0|0"_qs, u"503|0|0"_qs}));
}

// A second click on the same caption of either list sorts it descending, as the grid
// remembers the order the list was queried in.
TEST_F(BuildingListsTest, ASecondCaptionClickSortsEitherListDescending) {
    openOn(7);
    w->resize(1200, 900);
    w->show();
    QApplication::processEvents();
    const auto clickCaption = [](FlexGrid* g, const QString& key) {
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        const int col = g->ColIndex(key);
        ASSERT_GT(col, 0) << key.toStdString();
        g->ShowCell(0, col);
        QApplication::processEvents();
        QHeaderView* header = g->horizontalHeader();
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        QApplication::processEvents();
    };
    const struct {
        const char* list;
        FlexGrid* grid;
        QString key;
        const ListSortSetting* sort;
        QStringList descending;
    } lists[] = {
        {"buildings", w->buildingGrid(), u"棟物件名"_qs, &TouSort[0], {u"青山ハイツ"_qs, u"中野ハイツ"_qs, u"ハイツ中野"_qs}},
        {"members", w->memberGrid(), u"物件番号"_qs, &TouBukkenSort[0], {u"502"_qs, u"501"_qs}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        clickCaption(l.grid, l.key);
        EXPECT_EQ(l.sort->SortMode, u"ASC"_qs);
        clickCaption(l.grid, l.key);
        EXPECT_EQ(l.sort->SortItem, l.key);
        EXPECT_EQ(l.sort->SortMode, u"DESC"_qs);
        EXPECT_EQ(column(l.grid, l.key), l.descending);
    }
}

TEST_F(BuildingListsTest, MemberSortLayoutAndRowMenu) {
    openOn(7);
    w->resize(1200, 900);
    QApplication::processEvents();
    FlexGrid* m = w->memberGrid();
    // a header sort re-queries in the requested order and keeps it for the kind
    int order = FlexGrid::SortDescending;
    w->MemberBeforeSort(m->ColIndex(u"物件番号"_qs), order);
    EXPECT_EQ(column(m, u"物件番号"_qs), (QStringList{u"502"_qs, u"501"_qs}));
    EXPECT_EQ(TouBukkenSort[0].SortItem, u"物件番号"_qs);
    EXPECT_EQ(TouBukkenSort[0].SortMode, u"DESC"_qs);
    EXPECT_EQ(m->ColIndex(u"選択"_qs), 1);
    order = FlexGrid::SortAscending;
    w->MemberBeforeSort(m->ColIndex(u"選択"_qs), order);
    EXPECT_EQ(order, 0);
    // a stored sort on a column no layout knows, or on 備考, orders by number
    TouBukkenSort[0] = {.SortMode = u"ASC"_qs, .SortItem = u"無い列"_qs};
    w->MemberListQuery(QString());
    EXPECT_EQ(column(m, u"物件番号"_qs), (QStringList{u"501"_qs, u"502"_qs}));

    // freezing writes the member layout without the work table's flag columns
    auto* menu = w->ctl<QMenu>(u"mnu_TouBukkenAlign"_qs);
    menu->setProperty("Tag", QString());
    menu->findChild<QAction*>(u"mnu_TouBukkenAlign_Frozen"_qs)->trigger();
    EXPECT_EQ(m->FrozenCols(), 0);  // an empty Tag does nothing
    menu->setProperty("Tag", u"2"_qs);
    menu->findChild<QAction*>(u"mnu_TouBukkenAlign_Frozen"_qs)->trigger();
    EXPECT_EQ(m->FrozenCols(), 2);
    const QString file = AppEnv::nativePath(folder.path(u"system/"_qs) + WindowsUserName() + u"SysGridTB0.ini"_qs);
    ASSERT_TRUE(QFile::exists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(text.contains(u"選択フラグ"_qs));
    EXPECT_FALSE(text.contains(u"削除フラグ"_qs));

    // a right press on a member row opens the row menu naming it, without create or delete
    m->Select(1, m->ColIndex(u"物件名"_qs));
    w->MemberPopupMenu();
    ToolBar* bar = w->toolBar();
    EXPECT_FALSE(bar->tool(u"ID_Add"_qs)->isVisible());
    EXPECT_FALSE(bar->tool(u"ID_Delete"_qs)->isVisible());
    EXPECT_EQ(bar->tool(u"ID_Copy"_qs)->text(), u"物件番号【501】をコピーして物件を追加する"_qs);
    bar->popup(u"ID_PopupMenu"_qs)->hide();
}

TEST_F(BuildingListsTest, ARightPressMakesItsRowCurrentForTheRowMenuExceptOverTheTickColumn) {
    openOn(7);
    w->resize(1200, 900);
    QApplication::processEvents();
    FlexGrid* m = w->memberGrid();
    ASSERT_EQ(column(m, u"物件番号"_qs), (QStringList{u"501"_qs, u"502"_qs}));
    const int pick = m->ColIndex(u"選択"_qs), name = m->ColIndex(u"物件名"_qs);
    ToolBar* bar = w->toolBar();
    const auto rightPress = [m](int row, int col) {
        m->ShowCell(row, col);
        QApplication::processEvents();
        const QRect cell = m->visualRect(m->model()->index(row - 1, col - 1));
        QTest::mousePress(m->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
        QTest::mouseRelease(m->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
    };
    m->Select(1, name);
    // over the tick column: neither the row nor the tick moves, no menu
    rightPress(2, pick);
    EXPECT_EQ(m->Row(), 1);
    EXPECT_NE(m->CellChecked(2, pick), FlexGrid::Checked);
    EXPECT_FALSE(bar->popup(u"ID_PopupMenu"_qs)->isVisible());
    // over another cell of row 2: the menu names 502, the row under the mouse
    rightPress(2, name);
    EXPECT_EQ(m->Row(), 2);
    EXPECT_EQ(bar->tool(u"ID_Copy"_qs)->text(), u"物件番号【502】をコピーして物件を追加する"_qs);
    EXPECT_EQ(bar->tool(u"ID_Reflect"_qs)->text(), u"物件番号【502】を棟データに反映する"_qs);
    bar->popup(u"ID_PopupMenu"_qs)->hide();

    // the operations button shows again the two entries the row menu hid
    w->pbOperation_Click();
    for (const QString& id : {u"ID_Add"_qs, u"ID_Copy"_qs, u"ID_Reflect"_qs, u"ID_Delete"_qs})
        EXPECT_TRUE(bar->tool(id)->isVisible()) << id.toStdString();
    bar->popup(u"ID_PopupMenu"_qs)->hide();
    // a new building shows creation and deletion greyed
    answers = {MsgBox::vbYes};
    w->pbOperator_Click(0);
    w->pbOperation_Click();
    for (const QString& id : {u"ID_Add"_qs, u"ID_Delete"_qs}) {
        EXPECT_TRUE(bar->tool(id)->isVisible()) << id.toStdString();
        EXPECT_FALSE(bar->tool(id)->isEnabled()) << id.toStdString();
    }
    bar->popup(u"ID_PopupMenu"_qs)->hide();
}

TEST_F(BuildingListsTest, ARightPressInTheBuildingListOpensTheColumnMenuAndNeverMovesTheRow) {
    openOn(7);
    w->resize(1200, 900);
    QApplication::processEvents();
    FlexGrid* g = w->buildingGrid();
    ASSERT_GE(g->Rows(), 3);
    // the list's pane tall enough for a strip below the last row
    auto* split = w->findChild<QSplitter*>(u"SSSplitter1"_qs);
    ASSERT_NE(split, nullptr);
    split->setSizes({400, 400});
    QApplication::processEvents();
    auto* menu = w->ctl<QMenu>(u"mnu_TouAlign"_qs);
    const int name = g->ColIndex(u"棟物件名"_qs);
    g->ShowCell(1, name);
    QApplication::processEvents();
    const QRect last = g->visualRect(g->model()->index(g->Rows() - 2, name - 1));
    const QPoint below(last.center().x(), last.bottom() + 6);
    ASSERT_LT(below.y(), g->viewport()->height());
    const QPoint onHeader(g->horizontalHeader()->sectionViewportPosition(name - 1) + 10, 5);
    const struct {
        const char* where;
        QWidget* on;
        QPoint at;
    } presses[] = {
        {"a data row", g->viewport(), last.center()},
        {"below the last row", g->viewport(), below},
        {"the header", g->horizontalHeader()->viewport(), onHeader},
    };
    for (const auto& p : presses) {
        g->Select(1, name);
        menu->setProperty("Tag", QString());
        QTest::mousePress(p.on, Qt::RightButton, Qt::NoModifier, p.at);
        QTest::mouseRelease(p.on, Qt::RightButton, Qt::NoModifier, p.at);
        QApplication::processEvents();
        EXPECT_EQ(g->Row(), 1) << p.where;
        EXPECT_TRUE(menu->isVisible()) << p.where;
        EXPECT_EQ(menu->property("Tag").toString(), QString::number(name)) << p.where;
        menu->hide();
    }
}

// The column menu opens just under the header cell it belongs to, 2 pixels right of the
// cell's left edge: for the fixed column (a press on a row's header) under the corner.
TEST_F(BuildingListsTest, TheColumnMenuOpensUnderItsOwnHeaderCell) {
    openOn(7);
    w->resize(1200, 900);
    QApplication::processEvents();
    FlexGrid* g = w->buildingGrid();
    ASSERT_GE(g->Rows(), 2);
    auto* menu = w->ctl<QMenu>(u"mnu_TouAlign"_qs);
    const int name = g->ColIndex(u"棟物件名"_qs);
    g->ShowCell(1, name);
    QApplication::processEvents();
    QHeaderView* rows = g->verticalHeader();
    QHeaderView* columns = g->horizontalHeader();
    const struct {
        const char* where;
        QWidget* on;
        QPoint at;
        int cellLeft;  // global
    } presses[] = {
        {"a row's header", rows->viewport(), QPoint(rows->width() / 2, rows->sectionViewportPosition(0) + 5),
         rows->mapToGlobal(QPoint(0, 0)).x()},
        {"a column's header", columns->viewport(), QPoint(columns->sectionViewportPosition(name - 1) + 10, 5),
         columns->viewport()->mapToGlobal(QPoint(columns->sectionViewportPosition(name - 1), 0)).x()},
    };
    for (const auto& p : presses) {
        QTest::mousePress(p.on, Qt::RightButton, Qt::NoModifier, p.at);
        QTest::mouseRelease(p.on, Qt::RightButton, Qt::NoModifier, p.at);
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible()) << p.where;
        EXPECT_EQ(menu->pos().x(), p.cellLeft + 2) << p.where;
        menu->hide();
    }
}

TEST_F(BuildingListsTest, TheReadPublishStateShowsItsCaptionWithoutAQuestion) {
    db.execute(u"UPDATE 棟マスタ SET HP公開=True WHERE 棟番号=7"_qs);
    db.execute(u"UPDATE 棟マスタ SET HP公開=False WHERE 棟番号=9"_qs);
    const struct {
        int building;
        bool published;
        const char16_t* caption;
    } reads[] = {{7, true, u"ＨＰ公開"}, {9, false, u"ＨＰ未公開"}, {7, true, u"ＨＰ公開"}};
    openOn(0);
    boxes.clear();
    for (const auto& r : reads) {
        w->TouRead(r.building);
        EXPECT_EQ(ribbon(u"rbnHpUp"_qs)->isChecked(), r.published) << r.building;
        EXPECT_EQ(ribbon(u"rbnHpUp"_qs)->text(), QString::fromUtf16(r.caption)) << r.building;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u"\n"_qs).toStdString();
}

TEST_F(BuildingListsTest, ANewBuildingAfterAPublishedOneShowsTheUnpublishedCaption) {
    db.execute(u"UPDATE 棟マスタ SET HP公開=True WHERE 棟番号=7"_qs);
    openOn(7);
    ASSERT_EQ(ribbon(u"rbnHpUp"_qs)->text(), u"ＨＰ公開"_qs);
    answers = {MsgBox::vbYes};
    w->pbOperator_Click(0);
    EXPECT_FALSE(ribbon(u"rbnHpUp"_qs)->isChecked());
    EXPECT_EQ(ribbon(u"rbnHpUp"_qs)->text(), u"ＨＰ未公開"_qs);
}

TEST_F(BuildingListsTest, ThePostalLookUpOpensNoAddressCandidates) {
    db.execute(u"INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('1000001', '東京都千代田区千代田')"_qs);
    db.execute(u"UPDATE 棟マスタ SET 住所1='東京都千代田区千代田1' WHERE 棟番号=9"_qs);
    openOn(7);
    auto* postal = box(u"txtYubin"_qs);
    auto* address = box(u"txtAddress1"_qs);
    // typing the address opens the candidates ...
    address->setFocus();
    address->typeText(u"千代田"_qs);
    ASSERT_TRUE(w->ctl<QWidget>(u"lvwAddress"_qs)->isVisible());
    w->ctl<QWidget>(u"lvwAddress"_qs)->hide();
    // ... the address the look-up puts in does not
    postal->setText(u"100"_qs);
    TestDialogs::whenModal<dPostAddrEx>([](dPostAddrEx* d) {
        auto* grid = d->findChild<FlexGrid*>(u"VsPost"_qs);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        d->pbSel_Click();
    });
    w->ctl<QPushButton>(u"pbYubin"_qs)->click();
    EXPECT_EQ(postal->text(), u"1000001"_qs);
    EXPECT_EQ(address->text(), u"東京都千代田区千代田"_qs);
    EXPECT_FALSE(w->ctl<QWidget>(u"lvwAddress"_qs)->isVisible());
    EXPECT_TRUE(postal->isEnabled());
}

TEST_F(BuildingListsTest, MemberClassCellsCarryTheStatusSquare) {
    openOn(7);
    w->resize(1200, 900);
    QApplication::processEvents();
    FlexGrid* m = w->memberGrid();
    ribbon(u"rbnChange"_qs, 1)->click();  // 通常以外: 503, 成約済
    const int col = m->ColIndex(u"物件分類"_qs);
    ASSERT_GT(col, 0);
    ASSERT_EQ(column(m, u"物件番号"_qs), QStringList{u"503"_qs});
    m->ShowCell(1, col);
    m->viewport()->repaint();
    const QImage shot = m->viewport()->grab().toImage();
    const QRect cell = m->visualRect(m->gridModel()->index(0, col - 1));
    const bool right = m->ColAlignment(col) == 1 || m->ColAlignment(col) == 9;
    const int left = right ? cell.left() + cell.width() - 16 : cell.left() + 3;
    const int middle = (cell.top() + 2 + cell.top() + cell.height() - 3) / 2;
    EXPECT_EQ(shot.pixelColor(left + 6, middle), QColor(0, 0, 255));  // 成約済: blue
    EXPECT_EQ(shot.pixelColor(left, middle), QColor(0, 0, 0));        // its frame
}

TEST_F(BuildingListsTest, AppendedPropertiesSkipOtherBuildingsAndBringRemovedMembersBack) {
    openOn(7);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (506, 0, 0, '物件506')"_qs);
    const QString table = u"["_qs + w->WorkTableName + u"]"_qs;
    db.execute(u"UPDATE "_qs + table + u" SET 削除フラグ=1, 選択フラグ=1 WHERE 物件No=502"_qs);
    // 601 belongs to building 8: skipped with the warning when nothing else came
    boxes.clear();
    w->AppendBukken({601});
    EXPECT_EQ(boxes, QStringList{u"選択した物件は、他の棟に追加されているため\r\n追加出来ませんでした。|物件追加"_qs});
    // a removed member comes back with both flags 0, a free property is added
    boxes.clear();
    w->AppendBukken({601, 502, 506});
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(workRows(db, w->WorkTableName),
              (QStringList{u"501|0|0"_qs, u"502|0|0"_qs, u"503|0|0"_qs, u"506|0|0"_qs}));
    EXPECT_EQ(column(w->memberGrid(), u"物件番号"_qs), (QStringList{u"501"_qs, u"502"_qs, u"506"_qs}));
    // an empty list appends nothing and warns of nothing
    w->AppendBukken({});
    EXPECT_TRUE(boxes.isEmpty());
}

// After a member search left without a choice, 表示列 and the member list's 初期化
// list the members as before: one taken out of the list stays out.
TEST_F(BuildingListsTest, TheColumnChooserAndTheResetAfterAMemberSearchKeepRemovedMembersOut) {
    for (const bool chooser : {false, true}) {
        openOn(7);
        w->show();
        QApplication::processEvents();
        db.execute(u"UPDATE ["_qs + w->WorkTableName + u"] SET 削除フラグ=1 WHERE 物件No=502"_qs);
        QTest::mouseClick(ribbon(u"rbnChange"_qs, 2), Qt::LeftButton);
        ASSERT_EQ(column(w->memberGrid(), u"物件番号"_qs), (QStringList{u"501"_qs, u"503"_qs}));
        QTest::mouseClick(w->ctl<QPushButton>(u"pbSearch"_qs), Qt::LeftButton);
        fEstSrchEx* search = fEstSrchEx::loaded();
        ASSERT_NE(search, nullptr);
        // The search goes without its close button (as one whose opening failed does)
        // and the window is back: nothing was chosen.
        search->Unload();
        w->show();
        QApplication::processEvents();
        boxes.clear();
        if (chooser) {
            TestDialogs::whenModal<dColumnChooser>([this](dColumnChooser* d) {
                answers = {int(MsgBox::vbYes), int(MsgBox::vbYes)};
                QTest::mouseClick(d->findChild<QPushButton*>(u"pbOK"_qs), Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            QTest::mouseClick(w->ctl<QPushButton>(u"pbChooser"_qs), Qt::LeftButton);
        } else {
            answers = {int(MsgBox::vbYes)};
            QTest::mouseClick(w->ctl<QPushButton>(u"pbInitialize"_qs, 1), Qt::LeftButton);
        }
        QApplication::processEvents();
        EXPECT_EQ(column(w->memberGrid(), u"物件番号"_qs), (QStringList{u"501"_qs, u"503"_qs}))
            << (chooser ? "表示列" : "初期化") << " / " << boxes.join(u'/').toStdString();
        if (fEstSrchEx* left = fEstSrchEx::loaded())
            left->Unload();
        closeWindow();
    }
}

TEST_F(BuildingListsTest, PostalCodeTsuboLabelsAndPublishToggles) {
    const struct {
        const char16_t* typed;
        const char16_t* left;
    } postal[] = {{u"123-4567", u"1234567"}, {u"123-", u"123"}, {u"1234567", u"1234567"}, {u"12-3-4", u"123-4"}};
    for (const auto& c : postal)
        EXPECT_EQ(fTouMast::YubinNormalized(QString::fromUtf16(c.typed)), QString::fromUtf16(c.left));
    const struct {
        const char16_t* area;
        const char16_t* label;
    } tsubo[] = {{u"100", u"(30.25坪)"}, {u"40", u"(12.1坪)"}, {u"", u"(0.00坪)"}, {u"0", u"(0坪)"}, {u"abc", u"(0坪)"}};
    for (const auto& c : tsubo)
        EXPECT_EQ(fTouMast::MensekiTuboText(QString::fromUtf16(c.area)), QString::fromUtf16(c.label));

    openOn(0);
    // typing: digits and one hyphen only; the area box drives its label
    auto* code = box(u"txtYubin"_qs);
    code->setFocus();
    QTest::keyClicks(code, u"12a-3-4"_qs);
    EXPECT_EQ(code->text(), u"12-34"_qs);
    box(u"txtMenSeki"_qs + u"(1)"_qs)->setText(u"100"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"lblMensekiTubo(1)"_qs)->text(), u"(30.25坪)"_qs);

    // unpublishing asks: No keeps it published and the photos as they were
    auto* hp = ribbon(u"rbnHpUp"_qs);
    hp->setChecked(true);
    for (int i = 4; i <= 8; ++i)
        ribbon(u"spHP"_qs, i)->setChecked(true);
    answers = {MsgBox::vbNo};
    boxes.clear();
    hp->click();
    EXPECT_EQ(boxes, QStringList{u"この物件をＨＰ未公開にしますか？\r\n\r\n※未公開にすると画像も未公開に設定されます。|HP公開"_qs});
    EXPECT_TRUE(hp->isChecked());
    EXPECT_EQ(hp->text(), u"ＨＰ公開"_qs);
    EXPECT_TRUE(ribbon(u"spHP"_qs, 6)->isChecked());
    // Yes releases all five photos
    answers = {MsgBox::vbYes};
    hp->click();
    EXPECT_FALSE(hp->isChecked());
    for (int i = 4; i <= 8; ++i) {
        EXPECT_FALSE(ribbon(u"spHP"_qs, i)->isChecked()) << i;
        EXPECT_EQ(ribbon(u"spHP"_qs, i)->text(), u"非公開"_qs);
        EXPECT_FALSE(w->PhotoHpFlags[std::size_t(i - 4)]);
    }
    // publishing asks nothing
    boxes.clear();
    hp->click();
    EXPECT_TRUE(boxes.isEmpty());

    // the poll enables the member operations of a new building once a member is listed
    w->IntervalPoll();
    EXPECT_FALSE(w->ctl(u"pbOperation"_qs)->isEnabled());
}

// 検索して追加 opens the property search on the building window's own file of search
// items and without the member list's condition on the work table: no box.
TEST_F(BuildingTest, TheMemberSearchOpensOnTheWindowsOwnSearchItems) {
    open(7);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    boxes.clear();
    QTest::mouseClick(w->ctl<QPushButton>(u"pbSearch"_qs), Qt::LeftButton);
    fEstSrchEx* search = fEstSrchEx::loaded();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    search->Unload();
    QApplication::processEvents();
    closeWindow();
}
