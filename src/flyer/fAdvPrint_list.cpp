// fAdvPrint: the property list VSFlexGrid1 (the default list of the kind, the queries
// handed back by the search window, the header sort shared with the property
// register's list, placing a property by a double click), the search buttons and the
// saved searches.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>

#include "core/config/SysFile.h"
#include "core/config/PropertyGridManager.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_db.h"
#include "flyer/fAdvPrint.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fFindListRequest.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"

namespace {

// Keeps a property grid filled and passes the chosen property on to a print frame. Each query
// takes one path: its text comes from m_sqlBuilder's Build, goes through DBQuery_Search to
// RunListQuery, and is bound to the grid there. setUpList has to run first, because it creates the
// data source, the builder and the grid manager that the other methods use. readListLayout has to
// run before Build, because it hands the builder the columns to select. The sort is held both in
// the builder and in MastSort for the current kind, so a later default list opens in the same
// order.
constexpr int kPreviewPlacement = 22;   // the flyer preview window's entry of the window-state table

// Column keys that VSFlexGrid1_BeforeSort refuses to sort by; a click on their header leaves the
// list as it is.
const QStringList kUnsortable{QStringLiteral("メモ"), QStringLiteral("特色"), QStringLiteral("Webコメント"),
                              QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};

} // namespace

void fAdvPrint::setUpList() {
    m_data = new ldb::DataSource(this);
    mShellKt::ConnectDataControl(*m_data);
    m_sqlBuilder = std::make_unique<cSQLEstBuilder>();
    m_sqlBuilder->setClassPattern(0);
    m_gridManager = NewPropertyGridManager();

    FlexGrid* grid = m_grid;
    grid->setExplorerBar(FlexGrid::ExSortMove);
    grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    grid->setAllowUserFreezing(true);
    grid->setOwnerDraw(true);
    // The down arrow over the header row (a click there sorts), the normal pointer over the rows.
    grid->setSortPointer(true);
    connect(grid, &FlexGrid::DblClick, this, [this] { VSFlexGrid1_DblClick(); });
    // The handler reports a refusal by setting order to 0. Since order is a reference, the changed
    // value is what the test below reads, and cancel then stops the grid's own sort.
    connect(grid, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        VSFlexGrid1_BeforeSort(col, order);
        if (order == 0)
            cancel = true;
    });
    // Layout changes by the user are written to the layout file at once.
    connect(grid, &FlexGrid::AfterMoveColumn, this, [this](int, int& position) {
        WaitPointer wait;
        // The manager takes the new column order from the grid first; only then is there something
        // for saveListLayout to write, with the order flag set.
        m_gridManager->GridMoveCol(listKey(), *m_grid, position, false);
        saveListLayout(true, false, false);
        // Back to the left column shown before the last scroll.
        m_grid->setLeftCol(m_listLeftCol > 0 ? m_listLeftCol : 1);
    });
    connect(grid, &FlexGrid::BeforeUserResize, this, [](int row, int col, bool& cancel) {
        // The header row's height and the first column's width stay.
        if (row == 0 || col == 0)
            cancel = true;
    });
    connect(grid, &FlexGrid::AfterUserResize, this, [this](int row, int col) {
        WaitPointer wait;
        m_gridManager->GridResize(listKey(), *m_grid, row, col);
        saveListLayout(false, false, true);
    });
    // Freezing changes neither order, alignment nor widths, so all three flags of saveListLayout
    // stay false.
    connect(grid, &FlexGrid::AfterUserFreeze, this, [this] {
        WaitPointer wait;
        m_gridManager->GridFrozenCol(listKey(), *m_grid, 0);
        saveListLayout(false, false, false);
    });
    // Keeps the left column from before the scroll, not the present one. A column drag can scroll
    // the grid, and the AfterMoveColumn handler uses this value to go back.
    connect(grid, &FlexGrid::AfterScroll, this, [this](int, int oldLeft, int, int) { m_listLeftCol = oldLeft; });
    // VSFlexGrid1_BeforeSort has already put the column and direction into the builder, so Build
    // only has to be run again here.
    connect(grid, &FlexGrid::AfterSort, this, [this](int, int) {
        // The rows come in the new order from a new query.
        WaitPointer wait;
        // Needed again after each sort: the new sort column may be a hidden one, and it has to be
        // among the selected columns before Build runs.
        readListLayout();
        // The position is noted before the query, because RunListQuery detaches the grid from its
        // data, and is looked up again once the new rows are in.
        StoreListPosition(1);
        DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
        RestoreListPosition(1);
    });
    // Right presses act on header cells only: they open the column menu, on the first
    // (fixed) column's cell too, whose 固定列にする undoes the frozen columns.
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        // Button 2 is the right one; other presses go on to the grid unchanged.
        if (button != 2)
            return;
        // A column below 0 means that the pointer is beside the cells, so there is no column for
        // the menu to act on.
        if (m_grid->MouseRow() != 0 || m_grid->MouseCol() < 0) {
            cancel = true;
            return;
        }
        GridColumnMenu::popup(m_alignMenu, *m_grid, m_grid->MouseCol(), true, ConfigSetting.SortCursorPos);
    });
    connect(grid, &FlexGrid::DrawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect) {
        phHtml::DrawStatusCell(*m_grid, *painter, row, col, rect);
    });

    m_alignMenu = GridColumnMenu::build(this);
    m_alignMenu->setObjectName(QStringLiteral("popAlign"));
    // The numbers are the codes popAlign_Click branches on: 0 to 3 index the alignment table, 5
    // freezes, 6 and 7 fit widths, and 9 switches an option that belongs to no column. A new entry
    // needs a code that is handled there.
    const std::pair<const char*, int> items[] = {{"mnu_LeftAlign", 0},      {"mnu_CenterAlign", 1}, {"mnu_RightAlign", 2},
                                                 {"mnu_AutoAlign", 3},      {"mnu_FrozonCol", 5},   {"mnu_ColAutoSize", 6},
                                                 {"mnu_ColAllAutoSize", 7}, {"mnu_CursorPos", 9}};
    // The capture item = item copies the number into the closure; the loop variable is gone by the
    // time the action fires, and C++17 does not let a lambda capture a structured binding by its
    // plain name.
    for (const auto& [name, item] : items)
        connect(m_alignMenu->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, item = item] { popAlign_Click(item); });
}

// The flags name the part of the layout that has just changed: column order, alignment or widths.
// The matching Grid... call of the manager has to come first, since this only saves what the
// manager holds.
void fAdvPrint::saveListLayout(bool order, bool align, bool width) {
    m_gridManager->SaveFile(listKey(), QStringLiteral("Bukken"), m_currentSyubetu, QString(), false, order, align, width);
}

void fAdvPrint::popAlign_Click(int item) {
    // Handled before the column check because this item needs no column and must work whatever the
    // menu's Tag holds.
    if (item == 9) {
        SysFile::ToggleSortCursorPos(this);
        return;
    }
    // The column the menu was opened on, the fixed column 0 included.
    bool known = false;
    // toInt gives 0 for a missing or unreadable Tag, which is also the valid fixed column 0; known
    // tells the two apart.
    const int col = m_alignMenu->property("Tag").toString().toInt(&known);
    if (!known || col < 0 || col >= m_grid->Cols())
        return;
    WaitPointer wait;
    // Items 0 to 3 are used directly as the index into kAlignments, so this bound also keeps the
    // index in range.
    if (item <= 3) {
        m_gridManager->GridColAlign(listKey(), *m_grid, col, GridColumnMenu::kAlignments[static_cast<size_t>(item)]);
        saveListLayout(false, true, false);
    } else if (item == 5) {
        // The grid is changed first and the manager then reads the frozen columns from it; the
        // other way round the old state would be saved.
        GridColumnMenu::freezeTo(*m_grid, col);
        m_gridManager->GridFrozenCol(listKey(), *m_grid, 0);
        saveListLayout(false, false, false);
    } else {
        // Items 6 and 7 arrive here; the last argument is true for 7 only, the entry for all
        // columns.
        GridColumnMenu::fitWidths(*m_grid, col, item == 7);
        m_gridManager->GridResize(listKey(), *m_grid, m_grid->Row(), m_grid->Col());
        saveListLayout(false, false, true);
    }
}

// Hands the manager the property number of the current row, or 0 when the option is off, when the
// header or no row is current, or when the list has no 物件番号 column. RestoreListPosition has to be
// called with the same mode after the new rows are bound.
void fAdvPrint::StoreListPosition(int mode) {
    const int numberCol = m_grid->ColIndex(QStringLiteral("物件番号"));
    const qint32 number = ConfigSetting.SortCursorPos && m_grid->Row() > 0 && numberCol >= 0
                              ? static_cast<qint32>(VbConvert::Val(m_grid->TextMatrix(m_grid->Row(), numberCol)))
                              : 0;
    m_gridManager->StoreCursorPos(*m_grid, QStringLiteral("物件番号"), number, mode);
}

void fAdvPrint::RestoreListPosition(int mode) {
    m_gridManager->RestoreCursorPos(*m_grid, QStringLiteral("物件番号"), mode);
}

// The current kind is part of the key, so each kind has its own layout. Ask for the key again
// after m_currentSyubetu changes instead of keeping an old one.
QString fAdvPrint::listKey() {
    return m_gridManager->BuildKey(QStringLiteral("B"), m_currentSyubetu, QString());
}

// Loads the layout of the current kind and turns it into the builder's select columns. The
// builder's sort and class pattern must be set before the call, since both decide which columns
// are included. The steps build on each other: read the layout, add hidden sort columns, then
// collect the columns.
void fAdvPrint::readListLayout() {
    const QString key = listKey();
    m_gridManager->Readfile(key, QStringLiteral("Bukken"), m_currentSyubetu, false, false);
    m_gridManager->IncludeHiddenSortColumns(key, m_sqlBuilder->IsClassAll(), m_sqlBuilder->SortParts(), QString());
    m_sqlBuilder->setSelectParts(m_gridManager->GetColumns(key, m_sqlBuilder->IsClassAll(), true));
}

// Shows the list without search conditions, in the order last used for this kind. The setters come
// before readListLayout because it reads the sort and the class pattern back from the builder. If
// the layout can't be read, the error is shown and the rows already in the grid stay.
void fAdvPrint::LoadDefaultList(int classPattern) {
    ListSortSetting& sort = MastSort[static_cast<size_t>(m_currentSyubetu)];
    m_sqlBuilder->setWhereParts(QString());
    m_sqlBuilder->setSortParts(sort.SortItem);
    m_sqlBuilder->setOrderParts(sort.SortMode);
    m_sqlBuilder->setSyubetu(m_currentSyubetu);
    m_sqlBuilder->setClassPattern(classPattern);
    try {
        readListLayout();
    } catch (const AppError& e) {
        showListError(e);
        return;
    }
    const QString sql = m_sqlBuilder->Build(true, false, QString());
    // Kept without its sort order, so the stored text does not depend on the sort of the moment.
    sort.LastQuery = m_sqlBuilder->Utilities().RemoveSortOrder(sql);
    DBQuery_Search(sql, false);
}

// Error 3011 is reported as the list being edited by another user, with the advice to press the
// redisplay button; any other error shows its number and description.
void fAdvPrint::showListError(const AppError& e) {
    const QString text = e.number() == 3011
                             ? QStringLiteral("他のユーザーが編集しているため一覧を更新できません。\n再表示ボタンをクリックしてください。")
                             : QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\nエラー詳細：") +
                                   e.description();
    MsgBox::show(text, MsgBox::vbExclamation, QString(), this);
}

// Both values of force run the same query, and the row count that RunListQuery returns is dropped.
void fAdvPrint::DBQuery_Search(const QString& sql, bool force) {
    (void)force;
    RunListQuery(sql);
}

// Runs the query, binds the result and returns the number of rows. Errors are shown here and not
// passed on; the result is then the count reached so far, which is 0 if the query itself failed.
long fAdvPrint::RunListQuery(const QString& sql) {
    if (const std::optional<int> kind = IEstSrch::TakeChangedSyubetu()) {
        // The search window changed the kind: no question, no default list.
        m_currentSyubetu = *kind == 0 ? 0 : 1;
        // Both flags have to be set before the button is checked and the screen is reset, because
        // those two steps can set off the handling of a kind change by the user. They are cleared
        // only after both are done.
        m_skipCategoryClick = true;
        m_keepSearchItems = true;
        ctl<QToolButton>(QStringLiteral("optCategory"), m_currentSyubetu)->setChecked(true);
        ResetScreen();
        m_keepSearchItems = false;
        m_skipCategoryClick = false;
    }
    FlexGrid* grid = m_grid;
    // Binding new data can move the view, so the left column is noted here and set again at the
    // end. A value of 0 becomes 1, as column 0 is the fixed one.
    const int left = grid->LeftCol();
    // Drawing and input are off while the data is exchanged. Every way out of this method has to
    // switch both on again, or the window stays dead.
    grid->setRedraw(0);
    setEnabled(false);
    long count = 0;
    try {
        // The grid is unbound before the query is replaced and bound again only after the refresh,
        // so it never follows a recordset that is being exchanged.
        grid->setDataSource(nullptr);
        m_data->setRecordSource(sql);
        m_data->refresh();
        const ldb::Recordset rs = m_data->recordset();
        count = rs.isOpen() ? rs.recordCount() : 0;
        ctl<QLabel>(QStringLiteral("lbSearchCount"))->setText(QString::number(count) + QStringLiteral("件"));
        grid->setDataSource(m_data);
        // Built only now, after a kind taken over from the search window has been stored, so the
        // layout applied is that of the new kind.
        const QString key = listKey();
        m_gridManager->GridRefresh(key, *grid, m_sqlBuilder->IsClassAll(), true, false);
        m_gridManager->GridMaskCol(key, *grid, m_currentSyubetu, m_sqlBuilder->IsClassAll(), true);
        grid->setLeftCol(left > 0 ? left : 1);
    } catch (const AppError& e) {
        // Drawing and input come back before the message; otherwise it would stand over a frozen,
        // disabled window.
        grid->setRedraw(1);
        setEnabled(true);
        showListError(e);
        return count;
    }
    grid->setRedraw(1);
    setEnabled(true);
    return count;
}

// Records the wanted sort without running a query; the AfterSort handler does that. order is input
// and result: 1 becomes ASC, any other value but 0 becomes DESC, and it is set to 0 to refuse a
// column that has no key or is in kUnsortable.
void fAdvPrint::VSFlexGrid1_BeforeSort(int col, int& order) {
    if (order == 0)
        return;
    const QString key = m_grid->ColKey(col);
    if (key.isEmpty() || kUnsortable.contains(key)) {
        order = 0;
        return;
    }
    m_sqlBuilder->setSortParts(key);
    m_sqlBuilder->setOrderParts(order == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    // Also stored per kind outside the builder, because LoadDefaultList overwrites the builder's
    // sort with this entry.
    ListSortSetting& sort = MastSort[static_cast<size_t>(m_currentSyubetu)];
    sort.SortItem = m_sqlBuilder->SortParts();
    sort.SortMode = m_sqlBuilder->OrderParts();
}

// Places the property of the current row in the selected frame and moves the selection on. The
// list only supplies number and class; the full record is read anew from the main database, since
// the list holds just the columns of its layout.
void fAdvPrint::VSFlexGrid1_DblClick() {
    FlexGrid* grid = m_grid;
    ldb::Recordset list = m_data ? m_data->recordset() : ldb::Recordset();
    // A double click on the header, an empty grid or a closed recordset places nothing. Row 0 is
    // the header, so grid row 1 is record 0 of the data.
    if (grid->MouseRow() == 0 || grid->Rows() <= 1 || grid->Row() < 1 || !list.isOpen() || list.recordCount() == 0)
        return;
    const int row = grid->Row();
    // A message box runs its own event loop, in which this window can be destroyed; self turns
    // null then, and it is tested before the window is touched again.
    QPointer<fAdvPrint> self(this);
    try {
        // The data's current record is the grid's current row (a row deleted meanwhile: 3167).
        list.setPosition(row - 1);
        const qint32 number = static_cast<qint32>(VbConvert::Val(list.field(QStringLiteral("物件番号")).text()));
        // Not every query returns the class column; without it the class counts as 0 and adv0 is
        // searched.
        const int cls = list.fieldIndex(QStringLiteral("物件分類")) >= 0
                            ? static_cast<int>(VbConvert::Val(list.field(QStringLiteral("物件分類")).text()))
                            : 0;
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(m_sqlBuilder->Utilities().GetQueryCollection(cls == 0 ? QStringLiteral("adv0")
                                                                                                   : QStringLiteral("adv1")) +
                                                 QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        if (rs.eof())
            return;  // deleted since the list was read: nothing is placed

        // Only 0, 1 and 2 are accepted. The check stands before the window is disabled, so this
        // early return leaves nothing to undo.
        const int kind = static_cast<int>(VbConvert::Val(rs.field(QStringLiteral("種別")).text()));
        if (kind < 0 || kind > 2) {
            MsgBox::show(QStringLiteral("「種別」データが異常です！！"), MsgBox::vbCritical, QStringLiteral("物件データチェック"), this);
            return;
        }
        WaitPointer wait;
        m_currentListRow = row;
        // From here on there is no return before the end of the method, where the window is
        // enabled again after success and failure alike.
        setEnabled(false);
        const int tab = m_tabs->currentIndex() + 1;
        VbTextBox* box = nullptr;
        if (!templateMode()) {
            // In normal mode the tabs 2, 3 and 4 hold the layouts 2, 4 and 9. Tab 1 has no frames:
            // box stays null and nothing is placed.
            if (tab >= 2) {
                const int layout = tab == 2 ? 2 : tab == 3 ? 4 : 9;
                const int last = tab == 2 ? 1 : tab == 3 ? 3 : 7;
                // Read before picGazou_Click overwrites the entry. In layout 4, for example,
                // target 3 is the last frame, so the property goes into 3 and the mark returns to
                // 0.
                const int target = m_normalSelected[static_cast<size_t>(tab - 2)];
                // The mark moves on to the next frame as a click on it would move it.
                picGazou_Click(layout, target >= last ? 0 : target + 1);
                box = numberBox(layout, target);
            }
        } else {
            const int type = tab - 1;
            const int frames = type == 0 ? 1 : type == 1 ? 2 : type == 2 ? 4 : 8;
            int& selected = m_templateSelected[static_cast<size_t>(type)];
            // A copy, because selected refers to the stored entry and moves on below, while the
            // number box still has to be that of the filled frame. With type 1 and frame 1 the
            // property goes into frame 1 and selected becomes 0.
            const int target = selected;
            m_advTemplate.SetDataByRecordset(type, target, rs);
            selected = target + 1 >= frames ? 0 : target + 1;
            box = ctl<VbTextBox>(QStringLiteral("txtBukkenEx") + QString::number(frames), target);
        }
        if (box) {
            // Setting the text must not set off the handlers for typed input; the property is
            // already known and the Tag is written only afterwards.
            const QSignalBlocker quiet(box);
            box->setText(ConfigSetting.BCodeMode == 1 ? rs.field(QStringLiteral("物件コード")).text()
                                                      : QString::number(number));
            // The Tag has the form kind,number, such as 1,2045. RedrawFramePicture and
            // ShowFramePicture take the number from there, because the text may show the 物件コード
            // instead.
            box->setTag(QString::number(kind) + u',' + QString::number(number));
            // The index comes from the box's object name: a name ending in (3) gives "3)" after
            // the bracket and, with the last character cut off, 3. The stored selection can't be
            // used, as it already points to the next frame.
            if (!templateMode())
                ShowFramePicture(tab == 2 ? 2 : tab == 3 ? 4 : 9, box->objectName().section(u'(', 1).chopped(1).toInt());
        }
        if (templateMode())
            frSelectEx_Click(tab - 1, m_templateSelected[static_cast<size_t>(tab - 1)]);   // the next frame, drawn
    } catch (const AppError& e) {
        // 3167 means that the row was deleted after the list was read, so it gets a plain message
        // without a number.
        const QString text = e.number() == 3167 ? QStringLiteral("この物件は削除されています。")
                                                : QStringLiteral("ErrNo：") + QString::number(e.number()) + u'\n' +
                                                      e.description();
        if (self)
            MsgBox::show(text, MsgBox::vbExclamation, windowTitle(), this);
    }
    if (self)
        setEnabled(true);
}

// ---- search buttons ----

void fAdvPrint::pbReset_Click() {
    WaitPointer wait;
    // Class pattern 0 is also what pbQuick_Click falls back to once the saved search items are
    // deleted below.
    LoadDefaultList(0);
    IEstSrch::DeleteSearchItemsFile(IEstSrch::SearchItemsFileFor(this));
}

void fAdvPrint::pbSearch_Click() {
    WaitPointer wait;   // while the search window is prepared; it stays open on its own
    // A minimized window has no useful place on the screen, so the stored one is kept.
    if (!(windowState() & Qt::WindowMinimized)) {
        // The preview window opens next time where this screen stands now.
        WindowPlacement& at = WindowStateTable[kPreviewPlacement];
        // Left and Top are the frame's corner, Width and Height the inside's, as the
        // preview restores them.
        const int m = TwipsPerPixel;
        const QRect g(pos(), size());
        // Each value is taken over on its own, and only if it is plausible. At 15 twips per pixel,
        // -300 is 20 pixels: a window 30 pixels beyond the left edge gives -450, and the old Left
        // stays.
        if (g.left() * m > -300)
            at.Left = g.left() * m;
        if (g.top() * m > -300)
            at.Top = g.top() * m;
        if (g.width() > 0)
            at.Width = g.width() * m;
        if (g.height() > 0)
            at.Height = g.height() * m;
    }
    IEstSrch::Setup setup;
    setup.Syubetu = m_currentSyubetu;
    setup.SearchFilePath = IEstSrch::SearchItemsFileFor(this);
    // The search window works on this screen's own manager and builder through plain pointers.
    // Both stay owned here and have to live as long as that window uses them.
    setup.GridManager = m_gridManager.get();
    setup.SQLBuilder = m_sqlBuilder.get();
    setup.CategoryCheck = true;
    // DrawFramePictures sets this flag once a frame has been drawn. The prompt that follows warns
    // that a kind change clears those choices.
    setup.ControlChanged = m_controlChanged;
    setup.MessagePrompt = (m_currentSyubetu == 0 ? QStringLiteral("居住用") : QStringLiteral("事業用")) +
                          QStringLiteral("のデータが選択されています。\r\nこのまま操作を続行すると選択したデータはクリアされます。"
                                         "\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。");
    setup.MessageTitle = QStringLiteral("チラシ印刷編集");
    IEstSrch::ShowSearch(setup, this, 0, 3, false, false);
    // The search window shows this screen again when it closes.
    hide();
}

int fAdvPrint::SavedSearchKind(const QString& sql) { return IEstSrch::KindOfQuery(sql); }

// Lets the user pick a saved search and shows its result with the present layout and sort. The
// query text itself is not run: only its conditions are taken out and put into the builder, which
// then builds the query anew.
void fAdvPrint::pbQuick_Click() {
    const QString file = IEstSrch::SearchItemsFileFor(this);
    QString chosen;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_currentSyubetu},
                         fFindListRequest{.FileName = file,
                                          .BukkenMode = true,
                                          .SysPath = AppFolder() + QStringLiteral("system\\"),
                                          .CallMode = 0,
                                          .sql = QString(),
                                          .Done = [&chosen](const fFindListResult& r) { chosen = r.sql; }},
                         window);
    // Done writes into the local chosen while the window is open; still empty means that nothing
    // was picked, and the list stays.
    if (chosen.isEmpty())
        return;
    const int kind = SavedSearchKind(chosen);
    // Cleared first, because checking the button can run the category handling, and the flag is
    // read right after it. If the change was refused, the method ends before the builder is
    // touched.
    m_categoryRefused = false;
    ctl<QToolButton>(QStringLiteral("optCategory"), kind == 1 ? 1 : 0)->setChecked(true);
    if (m_categoryRefused)
        return;
    // The class pattern is not taken from the query but from the search items file, with 0 if the
    // entry is missing.
    const int classPattern =
        SettingsFile(file).readInteger(QStringLiteral("Items"), QStringLiteral("cobClass"), 0);
    cSQLUtilities& u = m_sqlBuilder->Utilities();
    // Only the first part of a UNION query supplies the conditions.
    const QStringList parts = u.GetUnionPhrase(chosen);
    QString where = parts.isEmpty() ? QString() : u.GetWherePhrase(parts.first());
    // The builder gets the bare conditions: "WHERE 賃料>0" becomes "賃料>0". A query without
    // conditions leaves an empty string, which LoadDefaultList also uses for the full list.
    static const QRegularExpression whereKeyword(QStringLiteral("^\\s*WHERE\\s+"), QRegularExpression::CaseInsensitiveOption);
    where.remove(whereKeyword);
    m_sqlBuilder->setWhereParts(where);
    m_sqlBuilder->setSyubetu(m_currentSyubetu);
    m_sqlBuilder->setClassPattern(classPattern);
    try {
        readListLayout();
    } catch (const AppError& e) {
        showListError(e);
        return;
    }
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
}
