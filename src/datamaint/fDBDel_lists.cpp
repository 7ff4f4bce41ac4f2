// fDBDel: what the user does inside the three record lists: marking rows in the check
// column, the header sort kept for the next query, column moves and the saved layout,
// the hand pointer over the key columns and opening a record by double-click.

#include <QKeyEvent>
#include <QPushButton>
#include <optional>

#include "agent/fAgentMastExRequest.h"
#include "core/accounts/cPassWord.h"
#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/fDBDel.h"
#include "property/search/cSQLEstBuilder.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "property/register/IEstMast.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"

namespace {

// The columns that open a record, by list (0 properties, 1 agents, 2 customers).
QStringList keyColumns(int e) {
    switch (e) {
    case 0: return {QStringLiteral("物件番号"), QStringLiteral("物件コード")};
    case 2: return {QStringLiteral("顧客番号"), QStringLiteral("顧客コード")};
    // Any list number other than 0 and 2 lands here, so the caller has to pass a real list number;
    // -1 would be read as the agent list.
    default: return {QStringLiteral("業者No")};
    }
}

// Compares the whole cell text, so the joined forms must match in their order and with the
// half-width separator; オ･元, for instance, does not count.
bool isOwnerRoles(const QString& roles) {
    return roles == u"オ" || roles == u"元･オ" || roles == u"客･オ" || roles == u"元･客･オ";
}

} // namespace

// Gives the list number that belongs to a grid pointer, or -1 for a grid that is not one of the
// three; listKeyEvent uses that -1 to leave foreign widgets alone.
int fDBDel::listOf(const FlexGrid* grid) const {
    for (int e = 0; e < 3; ++e)
        if (m_grids[std::size_t(e)] == grid)
            return e;
    return -1;
}

// Connects one grid to the handlers below. The list number e is captured by value, so a handler
// knows its list without searching for it; 0 is properties, 1 agents, 2 customers.
void fDBDel::wireListGrid(int e, FlexGrid* grid) {
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int button, int, int, int, bool& cancel) {
        const int row = grid->MouseRow(), col = grid->MouseCol();
        // A right press is let through on the header row alone. The cancel does not leave the
        // handler, so the column menu further down still opens over data rows.
        if (button == 2 && (row != 0 || col < 0))
            cancel = true;
        if (row == 0 && col == grid->ColIndex(QStringLiteral("選択")))
            cancel = true;
        // The row of the press starts the range that ListMarkRelease flips on release. It may be
        // the header row; the release clamps it to row 1.
        if (col == 1)
            MarkAnchorRow = row;
        // The column menu on a right press over any column, an empty list's too.
        if (button == 2 && col >= 0 && col < grid->Cols()) {
            // The menu object is shared by the lists, so the grid it was opened for is noted
            // before it pops up.
            m_menuGrid = grid;
            GridColumnMenu::popup(m_alignMenu, *grid, col, false, false, QPoint(3, 3));
        }
    });
    connect(grid, &FlexGrid::MouseUp, this, [this, e, grid](int button, int shift, int, int) { ListMarkRelease(e, *grid, button, shift); });
    connect(grid, &FlexGrid::MouseMove, this, [e, grid](int, int, int, int) {
        const int row = grid->MouseRow(), col = grid->MouseCol();
        // The bounds come first, so ColKey is asked only for a column that exists. Row 0 is left
        // out: the header keeps the normal pointer.
        const bool key = row >= 1 && row < grid->Rows() && col >= 0 && keyColumns(e).contains(grid->ColKey(col));
        if (key)
            grid->viewport()->setCursor(Qt::PointingHandCursor);
        else
            grid->viewport()->unsetCursor();
    });
    connect(grid, &FlexGrid::BeforeSort, this, [e, grid](int col, int& order, bool& cancel) {
        // The check column cannot be sorted. A property list holding just its header is refused
        // too, while an empty agent or customer list still takes the click and keeps the sort for
        // its next query.
        if (col == 1 || (e == 0 && grid->Rows() <= 1)) {
            order = 0;
            cancel = true;
        }
    });
    connect(grid, &FlexGrid::AfterSort, this, [this, e, grid](int col, int order) { ListSortKept(e, *grid, col, order); });
    connect(grid, &FlexGrid::BeforeMoveColumn, this, [](int col, int& position, bool&) {
        // A column dropped at position 0 or 1 goes to 2 instead, because the marking code writes
        // to column 1 by number.
        if (col > 0 && position <= 1)
            position = 2;
    });
    // Shared by the move, resize and freeze signals, so a layout change is stored at once and not
    // when the window closes. The lambda is copied into the connections, hence the captures by
    // value.
    const auto save = [this, grid] {
        WaitPointer wait;
        mVSFlex::SaveGridLayout(LayoutSection(*grid), *grid, QStringLiteral("D"), false);
    };
    connect(grid, &FlexGrid::AfterMoveColumn, this, [save](int, int&) { save(); });
    grid->setAllowUserResizing(FlexGrid::ResizeColumns);  // the window follows the user's widths
    connect(grid, &FlexGrid::AfterUserResize, this, [save](int, int) { save(); });
    connect(grid, &FlexGrid::AfterUserFreeze, this, save);
    connect(grid, &FlexGrid::DblClick, this, [this, e] { ListDblClick(e); });
    grid->installEventFilter(this);
}

// Changes marks when the button is released, using MarkAnchorRow from the press. With Shift, one
// mark goes over the selected block; otherwise the rows from press to release flip one by one.
void fDBDel::ListMarkRelease(int e, FlexGrid& grid, int button, int shift) {
    // A right release marks nothing in the property and agent lists; in the customer list it acts
    // like a left one.
    if (button == 2 && e != 2)
        return;
    const int row = grid.MouseRow();
    if (row < 1 || row >= grid.Rows())
        return;
    // The customer list takes column 1 by number, the others find the check column by its key.
    const int check = e == 2 ? 1 : grid.ColIndex(QStringLiteral("選択"));
    if (grid.MouseCol() != check)
        return;
    if (shift == 1) {
        // The row under the pointer decides for the whole block: with rows 2 to 5 selected and row
        // 5 showing ■, all four become □, whatever they showed before.
        const QString mark = grid.TextMatrix(row, 1) == u"■" ? QStringLiteral("□") : QStringLiteral("■");
        // Row and RowSel are the two ends of the selection and may come in either order, depending
        // on the direction of the drag.
        const int from = std::min(grid.Row(), grid.RowSel()), to = std::max(grid.Row(), grid.RowSel());
        for (int r = std::max(from, 1); r <= to && r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 1) != u"選択")
                grid.setTextMatrix(r, 1, mark);
        return;
    }
    // A drag over rows 3 to 5 showing □■□ leaves ■□■. A press without a drag is the same loop over
    // one row.
    const int from = std::max(1, std::min(MarkAnchorRow, row)), to = std::max(MarkAnchorRow, row);
    // An anchor left over from a longer list is harmless here, since the loop also stops at the
    // last row.
    for (int r = from; r <= to && r < grid.Rows(); ++r)
        grid.setTextMatrix(r, 1, grid.TextMatrix(r, 1) == u"□" ? QStringLiteral("■") : QStringLiteral("□"));
}

// Space in the check column flips the mark of the current row. True reports the key as used; false
// leaves the event to its normal handling.
bool fDBDel::listKeyEvent(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<FlexGrid*>(watched);
    if (grid == nullptr || listOf(grid) < 0 || event->type() != QEvent::KeyPress)
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space || grid->Col() != 1 || grid->Row() < 1)
        return false;
    const int r = grid->Row();
    grid->setTextMatrix(r, 1, grid->TextMatrix(r, 1) == u"□" ? QStringLiteral("■") : QStringLiteral("□"));
    return true;
}

// Translates a column key of the property list into the field name the query sorts by. An empty
// result means that the column cannot be kept as a sort.
QString fDBDel::PropertySortColumn(const QString& key) {
    if (key == u"特色" || key == u"メモ")
        return QString();
    // The column name comes from the settings. The emptiness test stops a column without a key
    // from matching a name that is not set.
    if (!ConfigSetting.TrainNm.isEmpty() && key == ConfigSetting.TrainNm)
        return QStringLiteral("沿線");
    if (!ConfigSetting.StationNm.isEmpty() && key == ConfigSetting.StationNm)
        return QStringLiteral("駅名");
    if (key == u"物件公開")
        return QStringLiteral("公開オプション");
    // Two keys lead to one combined field: 共益費 and 管理費 both give 共益費_管理費. A key that already has
    // the combined name falls through to the end unchanged.
    if (key == u"共益費" || key == u"管理費")
        return QStringLiteral("共益費_管理費");
    if (key == u"敷引" || key == u"償却")
        return QStringLiteral("敷引_償却");
    if (key == u"敷引単位" || key == u"償却単位")
        return QStringLiteral("敷引_償却単位");
    return key;
}

// Sorts the rows on screen, then stores column and direction where the next query of that list
// picks them up: the builder for properties, the shared query records for the other two.
void fDBDel::ListSortKept(int e, FlexGrid& grid, int col, int order) {
    // The grid's own order: the property list breaks ties by the columns up to column 7
    // (物件番号 in the standard order, compared as a number); the sorts are stable.
    QList<int> keys{col};
    // The range runs from the clicked column to column 7 on either side: column 4 gives the keys
    // 4,5,6,7 and column 10 gives 10,7,8,9.
    if (e == 0)
        for (int c = std::min(col, 7); c <= std::max(col, 7) && c < grid.Cols(); ++c)
            if (c != col)
                keys << c;
    // Goes from the last key to the first, since the latest stable sort weighs most: for column 5
    // the grid is sorted by 7, then 6, then 5.
    for (auto k = keys.crbegin(); k != keys.crend(); ++k)
        grid.Sort(*k, order == 1 ? FlexGrid::SortAscending : FlexGrid::SortDescending);
    const QString direction = order == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC");
    if (e == 0) {
        const QString column = PropertySortColumn(grid.ColKey(col));
        // The rows on screen are sorted already; the builder merely keeps its former sort.
        if (column.isEmpty())
            return;
        m_builder->setSortParts(column);
        m_builder->setOrderParts(direction);
        return;
    }
    // These lists keep the header caption and not the key. SortTerms later drops a caption that is
    // no field of the query.
    const QString caption = grid.TextMatrix(0, col);
    if (e == 2) {
        if (caption == u"メモ")
            return;
        CustListQuery.SortItem = caption;
        CustListQuery.SortMode = direction;
    } else {
        AgentListQuery.SortItem = caption;
        AgentListQuery.SortMode = direction;
    }
}

// Opens the record of the current row. This window hides only if a window really came up, so a
// failed open leaves the user in the list.
void fDBDel::ListDblClick(int e) {
    FlexGrid& grid = *m_grids[std::size_t(e)];
    if (grid.Rows() <= 1 || grid.MouseRow() == 0 || grid.MouseCol() == 0)
        return;
    // Tests the column of the current cell, while the line above tests where the mouse is.
    if (!keyColumns(e).contains(grid.ColKey(grid.Col())))
        return;
    const int row = grid.Row();
    if (e == 0) {
        bool ok = false;
        // The number is read from its own column even when 物件コード was clicked. Text that is not a
        // number ends the call without a message.
        const qint32 no = grid.TextMatrix(row, grid.ColIndex(QStringLiteral("物件番号"))).toInt(&ok);
        if (!ok)
            return;
        OpenPropertyFromList(no);
        return;
    }
    if (e == 2) {
        WaitPointer wait;
        QWidget* viewer = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                             fCustDispRequest{.CustNo = grid.TextMatrix(row, grid.ColIndex(QStringLiteral("顧客番号"))),
                                              .Owner = this, .WishNo = 1, .DataSet = -1, .Modal = false},
                             viewer);
        if (viewer != nullptr)
            hide();
        return;
    }
    // The hourglass from the start: the owner notice and the password show the normal
    // pointer, and a refused password ends it with nothing opened.
    WaitPointer wait;
    // Stays true after a correct password as well, as it is handed on with the request below.
    bool owner = false;
    {
        const QString roles = grid.TextMatrix(row, grid.ColIndex(QStringLiteral("業者種別")));
        owner = isOwnerRoles(roles);
        // The prompt is skipped when OwnerPassOK is already set.
        if (owner && !OwnerPassOK) {
            MsgBox::show(QStringLiteral("オーナーの情報が含まれる業者を開く場合、パスワードが必要となります。\n"),
                         MsgBox::vbExclamation, QStringLiteral("業者表示"), this);
            if (!PassWord().ShowInput(1))
                return;
        }
    }
    QWidget* agent = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                         fAgentMastExRequest{.Caller = this, .Mode = 2,
                                             .GyosyaNo = grid.TextMatrix(row, grid.ColIndex(QStringLiteral("業者No"))),
                                             .GyosyaName = QString(), .NotOwnerPass = owner},
                         agent);
    if (agent != nullptr)
        hide();
}

// Checks that the property still exists, settles its kind and opens it. RefreshBukkenRow later
// rereads the record by the number stored in the first line.
void fDBDel::OpenPropertyFromList(qint32 no) {
    SelectedBukkenNo = no;
    // Optional, so that the hourglass starts after the existence check and can be ended before a
    // message box appears.
    std::optional<WaitPointer> wait;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // A property may sit in either of the two tables; the number is bound twice, once for each
        // half of the union.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号=? UNION ALL SELECT 物件番号 FROM T_不要物件 WHERE 物件番号=?"),
            ldb::RecordsetKind::Snapshot, 0, {no, no});
        const bool exists = !rs.eof();
        rs.close();
        if (!exists) {
            mShellKt::CloseObjects(db);
            MsgBox::show(QStringLiteral("物件番号：") + QString::number(no) + QStringLiteral("は「削除」されています！！"),
                         MsgBox::vbCritical, QStringLiteral("物件データチェック"), this);
            return;
        }
        wait.emplace();
        // Saved before the kind can change. It is restored below if nothing opens, otherwise by
        // Check_Est_Status.
        m_savedSyubetu = m_syubetu;
        // Kind 3 stands for the list of mixed kinds, so the record's own 種別 is read, from the
        // first table that has it. With kinds 0 to 2 the list's kind is used as it is.
        if (m_syubetu == 3) {
            for (const char* table : {"T_取扱物件", "T_不要物件"}) {
                ldb::Recordset kind = db.openRecordset(QStringLiteral("SELECT 種別 FROM ") + QString::fromUtf8(table)
                                                           + QStringLiteral(" WHERE 物件番号=?"),
                                                       ldb::RecordsetKind::Snapshot, 0, {no});
                const bool found = !kind.eof();
                if (found)
                    m_syubetu = int(kind[0].toLong());
                kind.close();
                if (found)
                    break;
            }
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        wait.reset();
        showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .parent = this});
        return;
    }
    // A stored 種別 outside 0 to 3 would go on into the property window as its kind, so the open
    // stops here.
    if (m_syubetu < 0 || m_syubetu > 3) {
        wait.reset();
        MsgBox::show(QStringLiteral("「種別」データが異常です！！"), MsgBox::vbCritical, QStringLiteral("物件データチェック"), this);
        m_syubetu = m_savedSyubetu;
        return;
    }
    // The window takes no input while the property window is being opened, so a second
    // double-click cannot start another.
    setEnabled(false);
    QWidget* opened = IEstMast::ShowSingle(no, false, this);
    setEnabled(true);
    if (opened != nullptr)
        hide();
    else
        m_syubetu = m_savedSyubetu;
}
