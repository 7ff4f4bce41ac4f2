// fCustSrch: the search run (pbKensaku), the result list VsCust and its selection
// column "選択" (the Boolean column a bound grid carries beside its rows: its check box
// shows the mark, its value "-1" / "0" reads as ■ / □), the select-all ribbon ChkGet,
// the sort dialog and header sorts, and the column menu.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/dialogs/dSortChgEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_forms.h"
#include "customer/search/fCustSrch.h"
#include "platform/os/AppEnv.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/SelectAllToggle.h"

namespace {

// This text is both the column's key, looked up through ColIndex, and its header in row 0, which
// VsCust_AfterSort compares, so key and header must stay equal.
const QString kSelect = QStringLiteral("選択");
const QString kCustNo = QStringLiteral("顧客番号");
constexpr int kCenter = 4;

// Every row's mark at once: the same values as SetMark on each row.
void markAll(FlexGrid& grid, bool marked) {
    const int col = grid.ColIndex(kSelect);
    // The select column stands at index 1 once it is placed, so an index of 0 or below means there
    // is none and nothing is written.
    if (col > 0)
        grid.setColChecked(col, FlexGrid::NoCheckbox, marked ? QStringLiteral("-1") : QStringLiteral("0"));
}

} // namespace

int fCustSrch::resultLeftCol() const { return m_vsCust->LeftCol(); }

// A result of 0 from MakeCustSQL keeps the conditions file and 保存 in step with the search; another
// result removes the file, so conditions of an earlier search cannot be saved as if they were this
// one's. If StoreSrchItems throws, pbSave stays disabled, because it was switched off before the
// write.
void fCustSrch::pbKensaku_Click() {
    auto wait = std::make_unique<WaitPointer>();
    try {
        const int result = MakeCustSQL();
        const QString file = ConditionFile();
        if (result == 0) {
            // 保存 takes the conditions file: offered once it holds this search's.
            ctl(QStringLiteral("pbSave"))->setEnabled(false);
            StoreSrchItems(file);
            ctl(QStringLiteral("pbSave"))->setEnabled(true);
        } else {
            ctl(QStringLiteral("pbSave"))->setEnabled(false);
            if (!file.isEmpty() && QFile::exists(AppEnv::nativePath(file)))
                QFile::remove(AppEnv::nativePath(file));
        }
    } catch (const std::exception& e) {
        // The wait pointer is held by unique_ptr so that it can end here, before the error dialog
        // asks for the user's input.
        wait.reset();
        showError(e, {.title = QStringLiteral("検索エラー"), .procedure = QStringLiteral("fCustSrch.pbKensaku_Click")});
    }
}

// Fills the grid for a new search, sorted by CustListQuery, and copies that order to m_sortItems
// and m_sortMode, from which requery and the sort dialog start. m_sortMode may stay empty here;
// requery puts ASC in its place again.
void fCustSrch::listResult(int leftCol) {
    m_list.Sql = UsingSQL;
    m_list.SortMode = CustListQuery.SortMode.isEmpty() ? QStringLiteral("ASC") : CustListQuery.SortMode;
    m_list.SortItem = CustListQuery.SortItem;
    m_sortItems = CustListQuery.SortItem;
    m_sortMode = CustListQuery.SortMode;
    // The select column is the form's own addition, so it goes before the refresh rebuilds the
    // columns and comes back afterwards.
    dropSelectColumn();
    // The form's Tag is "1" once the user has changed widths, order or frozen columns. An empty
    // Tag passes true, which rebuilds from the stored layout; "1" passes false, so the shown
    // layout is saved first.
    m_recordCount = mQuery::RefreshListGrid(m_list, *m_vsCust, *m_data, property("Tag").toString().isEmpty(), 1, 0, false,
                                            nullptr);
    setProperty("Tag", QString());
    if (selectionNeeded() && !HasSelectColumn())
        addSelectColumn(false);  // every row is marked just below
    // A new result starts with its rows marked, unlike requery, which carries the earlier marks
    // over.
    if (HasSelectColumn())
        SelectAllRows();
    m_searched = true;
    m_pnlSearchCount->setText(QString::number(m_recordCount) + QStringLiteral("人"));
    m_vsCust->setLeftCol(leftCol);
}

bool fCustSrch::selectionNeeded() const {
    // isVisibleTo asks whether the tab widget would show if this form did, so the answer also
    // holds while the form itself is still hidden.
    return SrchMode == 6 || (m_ssat->isVisibleTo(this) && m_ssat->currentIndex() == 0);
}

bool fCustSrch::HasSelectColumn() const { return m_vsCust->ColIndex(kSelect) > 0; }

// Appends a column, sets it up under its last index and then moves it to position 1. With markRows
// false the cells stay without a value, so the caller has to mark the rows itself.
void fCustSrch::addSelectColumn(bool markRows) {
    // Every row gets its mark: the grid draws once, afterwards.
    const int redraw = m_vsCust->Redraw();
    m_vsCust->setRedraw(0);
    // The earlier redraw state is restored rather than switched on, so a caller that has already
    // stopped drawing keeps it stopped.
    const auto resume = qScopeGuard([this, redraw] { m_vsCust->setRedraw(redraw); });
    const int col = m_vsCust->Cols();
    m_vsCust->setCols(col + 1);
    m_vsCust->setColKey(col, kSelect);
    m_vsCust->setTextMatrix(0, col, kSelect);
    m_vsCust->setColDataType(col, FlexGrid::DTBoolean);
    m_vsCust->setColFormat(col, QStringLiteral("■;□"));
    // Key, type and format are set while the column still has index col; after this move it is
    // addressed as 1.
    m_vsCust->setColPosition(col, 1);
    // The new column pushes the frozen ones one place to the right, so the count grows with it: 2
    // frozen columns become 3, and dropSelectColumn takes the one off again.
    m_vsCust->setFrozenCols(m_vsCust->FrozenCols() + 1);
    m_vsCust->setColAlignment(1, kCenter);
    m_vsCust->setFixedAlignment(1, kCenter);
    if (markRows)
        markAll(*m_vsCust, false);
}

void fCustSrch::dropSelectColumn() {
    const int col = m_vsCust->ColIndex(kSelect);
    if (col <= 0)
        return;
    // Lowering Cols cuts off the last column, so the select column is moved there first. With 12
    // columns it goes from 1 to 11, and Cols becomes 11; without the move a data column would be
    // lost.
    m_vsCust->setColPosition(col, m_vsCust->Cols() - 1);
    m_vsCust->setCols(m_vsCust->Cols() - 1);
    // The user can set the frozen count to 0 while the select column is shown, hence the lower
    // limit.
    m_vsCust->setFrozenCols(std::max(0, m_vsCust->FrozenCols() - 1));
}

bool fCustSrch::IsMarked(int row) const {
    const int col = m_vsCust->ColIndex(kSelect);
    // The mark is read from the displayed text, so this test depends on the "■;□" format given in
    // addSelectColumn; change both together.
    return col > 0 && m_vsCust->DisplayText(row, col) == QStringLiteral("■");
}

void fCustSrch::SetMark(int row, bool marked) {
    const int col = m_vsCust->ColIndex(kSelect);
    if (col <= 0)
        return;
    // The value ("-1"/"0") shows as ■ / □ through the column's format.
    m_vsCust->setTextMatrix(row, col, marked ? QStringLiteral("-1") : QStringLiteral("0"));
}

void fCustSrch::ChkGet_Click(bool pressed) {
    // One row is just the header, so there is nothing to mark and the button springs back. If it
    // was pressed, setChecked raises toggled and enters this method again with false; that second
    // pass changes nothing more and ends.
    if (m_vsCust->Rows() <= 1) {
        m_chkGet->setChecked(false);
        SelectAllToggle::show(*m_chkGet, false);
        return;
    }
    SelectAllToggle::show(*m_chkGet, pressed);
    if (!HasSelectColumn())
        return;
    m_vsCust->setRedraw(0);
    markAll(*m_vsCust, pressed);
    m_vsCust->setRedraw(1);
}

// setChecked raises toggled only when the state changes. A button still pressed from the previous
// search would therefore leave the new rows unmarked, so the click is called directly in that
// case.
void fCustSrch::SelectAllRows() {
    if (!m_chkGet->isChecked())
        m_chkGet->setChecked(true);  // toggled raises the click with the pressed value
    else
        ChkGet_Click(true);
}

// Returns the numbers in the order shown, from row 1 on because row 0 is the header. The list is
// empty without a select column or a customer number column.
QList<qint32> fCustSrch::GetMarkedCustNos() const {
    QList<qint32> out;
    const int key = m_vsCust->ColIndex(kCustNo);
    if (key < 0 || !HasSelectColumn())
        return out;
    for (int r = 1; r < m_vsCust->Rows(); ++r)
        if (IsMarked(r))
            out << m_vsCust->TextMatrix(r, key).toInt();
    return out;
}

void fCustSrch::requery(bool keepLayout) {
    // keepLayout: the columns are rebuilt from the stored layout without saving the shown one.
    // Marks follow their customers through the new order.
    QSet<QString> marked;
    // The marks are gathered before dropSelectColumn removes them, and by customer number, since
    // row numbers mean nothing after the new sort.
    const bool hadSelection = HasSelectColumn();
    if (hadSelection) {
        const int key = m_vsCust->ColIndex(kCustNo);
        for (int r = 1; r < m_vsCust->Rows(); ++r)
            if (key >= 0 && IsMarked(r))
                marked.insert(m_vsCust->TextMatrix(r, key));
    }
    dropSelectColumn();
    m_list.Sql = UsingSQL;
    m_list.SortItem = m_sortItems;
    m_list.SortMode = m_sortMode.isEmpty() ? QStringLiteral("ASC") : m_sortMode;
    mQuery::RefreshListGrid(m_list, *m_vsCust, *m_data, keepLayout, 1, 0, false, nullptr);
    if (selectionNeeded()) {
        addSelectColumn();
        const int key = m_vsCust->ColIndex(kCustNo);
        // If there was no selection before, or no customer number column, the set is empty and the
        // rows come back as □.
        for (int r = 1; r < m_vsCust->Rows(); ++r)
            SetMark(r, key >= 0 && marked.contains(m_vsCust->TextMatrix(r, key)));
    }
}

void fCustSrch::pbSort_Click() {
    QString keys = m_sortItems, mode = m_sortMode;
    dSortChgEx::ShowDlg(m_vsCust, keys, mode, QStringLiteral("氏名フリガナ,顧客番号"), -1);
    m_sortItems = keys;
    m_sortMode = mode.isEmpty() ? QStringLiteral("ASC") : mode;
    // false saves the shown layout before the columns are rebuilt, so pending changes are stored
    // and the Tag can be cleared.
    requery(false);
    setProperty("Tag", QString());
}

// Records the header for the next search, which listResult sorts by; VsCust_AfterSort handles the
// list now shown. Clicking one header three times gives ASC, DESC, ASC, and another header starts
// at ASC again.
void fCustSrch::VsCust_BeforeSort(int col) {
    const QString h = m_vsCust->TextMatrix(0, col);
    if (h == u"接客履歴" || h == u"メモ")
        return;
    CustListQuery.SortItem = h;
    if (h == m_beforeSortHeader && m_beforeSortAsc) {
        CustListQuery.SortMode = QStringLiteral("DESC");
        m_beforeSortAsc = false;
    } else {
        CustListQuery.SortMode = QStringLiteral("ASC");
        m_beforeSortAsc = true;
    }
    m_beforeSortHeader = h;
}

void fCustSrch::VsCust_AfterSort(int col, int order) {
    const QString h = m_vsCust->TextMatrix(0, col);
    if (h == u"接客履歴" || h == kSelect || h == u"メモ") {
        // Not recorded: the shown rows are sorted, each mark with its row.
        m_vsCust->Sort(col, order);
        return;
    }
    // The clicked column leads, and reading and customer number follow to settle ties. The free
    // columns are recognised by the label captions, because their headers carry those texts, and
    // are sorted by フリー1 to フリー3. A header 住所 would give "住所,氏名フリガナ,顧客番号".
    QString list;
    if (h == kCustNo)
        list = QStringLiteral("顧客番号,氏名フリガナ");
    else if (h == u"氏名フリガナ")
        list = QStringLiteral("氏名フリガナ,顧客番号");
    else if (h == ctl<QLabel>(QStringLiteral("labCsrch(8)"))->text())
        list = QStringLiteral("フリー1,氏名フリガナ,顧客番号");
    else if (h == ctl<QLabel>(QStringLiteral("labCsrch(9)"))->text())
        list = QStringLiteral("フリー2,氏名フリガナ,顧客番号");
    else if (h == ctl<QLabel>(QStringLiteral("labCsrch(10)"))->text())
        list = QStringLiteral("フリー3,氏名フリガナ,顧客番号");
    else
        list = h + QStringLiteral(",氏名フリガナ,顧客番号");
    m_sortItems = list;
    // This direction is kept apart from the one in VsCust_BeforeSort and compares the whole key
    // list, not the header.
    if (list == m_afterSortList && m_afterSortAsc) {
        m_sortMode = QStringLiteral("DESC");
        m_afterSortAsc = false;
    } else {
        m_sortMode = QStringLiteral("ASC");
        m_afterSortAsc = true;
    }
    m_afterSortList = list;
    // The grid does not sort its rows itself: list them again in the new order, saving
    // first the column changes the user made since the last save.
    requery(property("Tag").toString().isEmpty());
    setProperty("Tag", QString());
}

void fCustSrch::SetColumnAlign(int choice) {
    // The codes follow the order of the align entries in showColumnMenu: left, centre, right,
    // automatic.
    static const int codes[] = {1, 4, 7, 9};
    if (choice < 0 || choice > 3)
        return;
    // The grid's Tag holds the column whose menu was opened; it is not the form's Tag, which flags
    // layout changes.
    const int col = m_vsCust->property("Tag").toString().toInt();
    if (col <= 0 || col >= m_vsCust->Cols())
        return;
    m_vsCust->setColAlignment(col, codes[choice]);
    m_vsCust->setFixedAlignment(col, codes[choice]);
    mVSFlex::SaveStationColumnAlign(QStringLiteral("Cust"), *m_vsCust, QStringLiteral("C"), ConfigSetting.TrainNm,
                                    ConfigSetting.StationNm);
}

void fCustSrch::showColumnMenu(int col) {
    // The menu is built once and reused, so its actions look up the column when they are triggered
    // instead of capturing it here.
    if (m_alignMenu == nullptr) {
        m_alignMenu = GridColumnMenu::build(this);
        const char* aligns[] = {"mnu_LeftAlign", "mnu_CenterAlign", "mnu_RightAlign", "mnu_AutoAlign"};
        for (int i = 0; i < 4; ++i)
            connect(GridColumnMenu::entry(m_alignMenu, aligns[i]), &QAction::triggered, this, [this, i] { SetColumnAlign(i); });
        const auto menuColumn = [this] { return GridColumnMenu::column(m_alignMenu, *m_vsCust, 0); };
        connect(GridColumnMenu::entry(m_alignMenu, "mnu_FrozonCol"), &QAction::triggered, this, [this, menuColumn] {
            if (const int c = menuColumn(); c >= 0) {
                m_vsCust->setFrozenCols(c);
                setProperty("Tag", QStringLiteral("1"));
            }
        });
        connect(GridColumnMenu::entry(m_alignMenu, "mnu_ColAutoSize"), &QAction::triggered, this, [this, menuColumn] {
            if (const int c = menuColumn(); c >= 0) {
                m_vsCust->AutoSize(c);
                setProperty("Tag", QStringLiteral("1"));
            }
        });
        connect(GridColumnMenu::entry(m_alignMenu, "mnu_ColAllAutoSize"), &QAction::triggered, this, [this] {
            GridColumnMenu::fitWidths(*m_vsCust, 0, true);
            setProperty("Tag", QStringLiteral("1"));
        });
    }
    // Must be set before the popup, since SetColumnAlign reads the column from here.
    m_vsCust->setProperty("Tag", QString::number(col));
    // just under the clicked header cell, 45 twips in from its left edge
    GridColumnMenu::popup(m_alignMenu, *m_vsCust, col, false, false, QPoint(3, 10));
}

void fCustSrch::wireGrid() {
    connect(m_chkGet, &QToolButton::toggled, this, [this](bool on) { ChkGet_Click(on); });
    connect(ctl<QPushButton>(QStringLiteral("pbSort")), &QPushButton::clicked, this, [this] { pbSort_Click(); });
    connect(m_vsCust, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        // Button 2 is the right button; the menu needs a click on the header row and at least one
        // data row.
        if (button == 2 && m_vsCust->Rows() >= 2 && m_vsCust->MouseRow() == 0 && m_vsCust->MouseCol() >= 0)
            showColumnMenu(m_vsCust->MouseCol());
    });
    connect(m_vsCust, &FlexGrid::MouseUp, this, [this](int, int, int, int) {
        const int col = m_vsCust->ColIndex(kSelect);
        if (col <= 0 || m_vsCust->MouseCol() != col || m_vsCust->MouseRow() < 1 || m_vsCust->MouseRow() >= m_vsCust->Rows())
            return;
        // Each selected row flips on its own: ■ □ ■ becomes □ ■ □. The header row is skipped.
        QList<int> rows = m_vsCust->SelectedRows();
        if (rows.isEmpty())
            rows << m_vsCust->MouseRow();
        for (int r : rows)
            if (r >= 1)
                SetMark(r, !IsMarked(r));
    });
    connect(m_vsCust, &FlexGrid::BeforeSort, this, [this](int col, int&, bool&) { VsCust_BeforeSort(col); });
    connect(m_vsCust, &FlexGrid::AfterSort, this, [this](int col, int order) { VsCust_AfterSort(col, order); });
    // Moving a column may scroll the grid, so the left column is noted before and put back after
    // the move.
    connect(m_vsCust, &FlexGrid::BeforeMoveColumn, this, [this](int, int&, bool&) { m_savedLeftCol = m_vsCust->LeftCol(); });
    connect(m_vsCust, &FlexGrid::AfterMoveColumn, this, [this](int, int&) {
        m_vsCust->setLeftCol(m_savedLeftCol);
        setProperty("Tag", QStringLiteral("1"));
    });
    // The window follows the user's widths, and a resized row gives every row its height.
    m_vsCust->setAllowUserResizing(FlexGrid::ResizeBoth);
    connect(m_vsCust, &FlexGrid::AfterUserResize, this, [this](int row, int) {
        // A negative row means that a column was resized, so there is no height to copy.
        if (row >= 0)
            mVSFlex::CopyRowHeight(row, *m_vsCust);
        setProperty("Tag", QStringLiteral("1"));
    });
    connect(m_vsCust, &FlexGrid::AfterUserFreeze, this, [this] { setProperty("Tag", QStringLiteral("1")); });
    // A double-click on a found customer shows it in the customer viewer (an open
    // viewer is closed first, so it loads afresh).
    connect(m_vsCust, &FlexGrid::DblClick, this, [this] {
        const int row = m_vsCust->Row();
        // MouseRow rules out a double-click on the header, where Row still points to the current
        // data row.
        if (m_vsCust->MouseRow() < 1 || row < 1 || row >= m_vsCust->Rows())
            return;
        const qint64 custNo = m_vsCust->TextMatrix(row, m_vsCust->ColIndex(QStringLiteral("顧客番号"))).toLongLong();
        // Text that is not a number converts to 0 and opens nothing.
        if (custNo <= 0)
            return;
        QWidget* viewer = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fCustDisp"), viewer) && viewer)
            viewer->close();
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fCustDispRequest{.CustNo = QString::number(custNo), .Owner = this, .WishNo = 1, .DataSet = -1},
                             viewer);
    });
}
