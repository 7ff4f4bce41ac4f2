// fEstOverlap: the list grid VSFlexGrid1: sorting by a header click through the query,
// resizing and freezing saved into the kind's list layout, the column menu, the scroll
// tip, the status marks, and the double click that opens a found property.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "core/config/SysFile.h"
#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "datamaint/overlap/fEstOverlap.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "property/register/IEstMast.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"

namespace {

const QString kSection = QStringLiteral("Bukken");
const QString kNumber = QStringLiteral("物件番号");

// The columns named here do not sort on a header click; sortByColumn answers them with order 0.
bool neverSorted(const QString& key) {
    static const QStringList keys{QStringLiteral("メモ"), QStringLiteral("特色"), QStringLiteral("Webコメント"),
                                  QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};
    return keys.contains(key);
}

} // namespace

void fEstOverlap::connectGrid() {
    m_grid->setExplorerBar(FlexGrid::ExSort);
    m_grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_grid->setAllowUserFreezing(true);
    m_grid->setOwnerDraw(true);
    // The down arrow over the header row (it sorts), the normal pointer over the rows.
    m_grid->setSortPointer(true);
    // The slider counts data rows from 0 while row 0 of the grid is the header, hence the + 1:
    // value 0 gives the tip of row 1.
    connect(m_grid->verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        const QString tip = ScrollTip(value + 1);
        if (!tip.isEmpty())
            QToolTip::showText(QCursor::pos(), tip, m_grid);
    });
    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        sortByColumn(col, order);
        // The list is sorted by the query; the grid never sorts its rows itself, but it
        // records the order, so that a second click on the caption sorts the other way.
        cancel = order == 0;
    });
    // Keeps the header row and the fixed first column from being resized.
    connect(m_grid, &FlexGrid::BeforeUserResize, this, [](int row, int col, bool& cancel) {
        if (row == 0 || col == 0)
            cancel = true;
    });
    // The new size goes into the kind's layout first and the layout is then written to its file;
    // in the other order the file would miss this change.
    connect(m_grid, &FlexGrid::AfterUserResize, this, [this](int row, int col) {
        WaitPointer wait;
        m_gridManager->GridResize(layoutKey(), *m_grid, row, col);
        m_gridManager->SaveFile(layoutKey(), kSection, m_syubetu, QString(), false, false, false, true);
    });
    connect(m_grid, &FlexGrid::AfterUserFreeze, this, [this] {
        WaitPointer wait;
        m_gridManager->GridFrozenCol(layoutKey(), *m_grid, 0);
        m_gridManager->SaveFile(layoutKey(), kSection, m_syubetu, QString(), false, false, false, false);
    });
    // A right press opens the column's menu at once, on the header row (the first
    // column's cell included); elsewhere it is cancelled so that no row moves.
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        if (button != 2)
            return;
        // MouseRow and MouseCol tell where the pointer is, not which cell is current, so the menu
        // follows the header cell under the mouse.
        if (m_grid->MouseRow() != 0 || m_grid->MouseCol() < 0) {
            cancel = true;
            return;
        }
        cancel = true;
        GridColumnMenu::popup(m_alignMenu, *m_grid, m_grid->MouseCol(), true, ConfigSetting.SortCursorPos);
    });
    connect(m_grid, &FlexGrid::DrawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect) {
        phHtml::DrawStatusCell(*m_grid, *painter, row, col, rect);
    });
    connect(m_grid, &FlexGrid::DblClick, this, &fEstOverlap::OpenCurrentProperty);

    m_alignMenu = GridColumnMenu::build(this);
    // These numbers are what popAlign_Click branches on: 0 to 3 align, 5 freezes, 6 and 7 fit
    // widths, 9 switches the cursor option. 4 and 8 carry no action.
    const std::pair<const char*, int> items[] = {{"mnu_LeftAlign", 0},   {"mnu_CenterAlign", 1},   {"mnu_RightAlign", 2},
                                                 {"mnu_AutoAlign", 3},   {"mnu_FrozonCol", 5},     {"mnu_ColAutoSize", 6},
                                                 {"mnu_ColAllAutoSize", 7}, {"mnu_CursorPos", 9}};
    // The init capture item = item copies the number; a structured binding cannot be captured by
    // its plain name in C++17.
    for (const auto& [name, item] : items)
        connect(GridColumnMenu::entry(m_alignMenu, name), &QAction::triggered, this, [this, item = item] { popAlign_Click(item); });
    GridColumnMenu::nameAsPopAlign(m_alignMenu, "popAlign_Space", "popAlign_Space2");
}

// Turns a header click into a new query. order comes in as the direction, 1 for ascending and any
// other value but 0 for descending; setting it to 0 makes the BeforeSort handler cancel the sort.
void fEstOverlap::sortByColumn(int col, int& order) {
    if (order == 0)
        return;
    const QString key = m_grid->ColKey(col);
    if (neverSorted(key)) {
        order = 0;
        return;
    }
    m_builder->setSortParts(key);
    m_builder->setOrderParts(order == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    try {
        // The sort parts must be set before the select is rebuilt and the statement built from it.
        rebuildSelect();
        // The property number of the current row when the cursor is to follow the sort, otherwise
        // 0. It is read here because Search replaces the rows.
        const qint32 number = ConfigSetting.SortCursorPos && m_grid->Row() > 0
                                  ? qint32(VbConvert::Val(m_grid->TextMatrix(m_grid->Row(), m_grid->ColIndex(kNumber))))
                                  : 0;
        // Store, search and restore belong in this order: the position is taken from the old rows
        // and looked up again in the new ones.
        m_gridManager->StoreCursorPos(*m_grid, kNumber, number, 1);
        Search(m_builder->Build(true, false, QString()), false);
        m_gridManager->RestoreCursorPos(*m_grid, kNumber, 1);
    } catch (const std::exception& e) {
        showError(e, errorReportBox(QStringLiteral("fEstOverlap.VSFlexGrid1_BeforeSort")));
    }
}

void fEstOverlap::popAlign_Click(int item) {
    // The menu opens on the first (fixed) column too: its column is column 0.
    const int col = GridColumnMenu::column(m_alignMenu, *m_grid, 0);
    // Handled before the column check, since this option concerns no particular column.
    if (item == 9) {
        SysFile::ToggleSortCursorPos(this);
        return;
    }
    if (col < 0)
        return;
    // Items 0 to 3 index kAlignments directly, so the menu numbers and that table must keep the
    // same order.
    if (item <= 3) {
        WaitPointer wait;
        m_gridManager->GridColAlign(layoutKey(), *m_grid, col, GridColumnMenu::kAlignments[std::size_t(item)]);
        m_gridManager->SaveFile(layoutKey(), kSection, m_syubetu, QString(), false, false, true, false);
    } else if (item == 5) {
        GridColumnMenu::freezeTo(*m_grid, col);
    } else {
        // Item 7 passes true and item 6 false, which is the only difference between the two width
        // entries.
        GridColumnMenu::fitWidths(*m_grid, col, item == 7);
    }
}

QString fEstOverlap::ScrollTip(int row) const {
    if (row < 1 || row >= m_grid->Rows())
        return QString();
    const int codeCol = m_grid->ColIndex(QStringLiteral("物件コード"));
    const int numberCol = m_grid->ColIndex(kNumber);
    // Shows the property code when BCodeMode is 1 and the list has that column, otherwise the
    // property number, and nothing when neither column is in the layout. Row 12 with number 345
    // and no name gives "12行目 : 345".
    QString number = codeCol >= 0 && ConfigSetting.BCodeMode == 1 ? m_grid->TextMatrix(row, codeCol)
                                                                 : numberCol >= 0 ? m_grid->TextMatrix(row, numberCol)
                                                                                  : QString();
    const int nameCol = m_grid->ColIndex(QStringLiteral("物件名"));
    const QString name = nameCol >= 0 ? m_grid->TextMatrix(row, nameCol) : QString();
    QString tip = QString::number(row) + QStringLiteral("行目 : ") + number;
    if (!name.isEmpty())
        tip += QStringLiteral(" [ ") + name + QStringLiteral(" ]");
    return tip;
}

// Opens the current row, but only for a double click on a data row: Rows below 2 means there is
// just the header, and MouseRow below 1 means the click fell on the header or outside the rows.
void fEstOverlap::OpenCurrentProperty() {
    if (m_grid->Rows() < 2 || m_grid->MouseRow() < 1 || m_grid->Row() < 1)
        return;
    const int numberCol = m_grid->ColIndex(kNumber);
    if (numberCol < 0)
        return;
    const qint32 number = qint32(VbConvert::Val(m_grid->TextMatrix(m_grid->Row(), numberCol)));
    WaitPointer wait;
    // Blocks further input to the list while the register opens; each way out below has to enable
    // the window again.
    setEnabled(false);
    int place = -1;
    for (int i = 0; i < m_detailForms.size(); ++i) {
        // A place is free when its window was destroyed, which empties the QPointer, or is merely
        // not visible. With 14 entries whose third window is closed, place becomes 2 and the limit
        // below does not apply.
        if (!m_detailForms[i] || !m_detailForms[i]->isVisible()) {
            place = i;
            break;
        }
    }
    if (place < 0 && m_detailForms.size() >= kMaxDetailForms) {
        setEnabled(true);
        MsgBox::show(QStringLiteral("フォーム数が上限になりました。\r\n開きたい場合は他のフォームを閉じてからにしてください。"),
                     MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("フォーム上限"), this);
        return;
    }
    if (place < 0) {
        m_detailForms.append(QPointer<QWidget>());
        place = int(m_detailForms.size()) - 1;
    }
    // A window that still exists in the reused place is hidden; it is closed before its pointer is
    // overwritten.
    if (QWidget* old = m_detailForms[place])
        old->close();
    const bool readOnly = m_detailMode != 0;
    m_detailForms[place] = IEstMast::ShowSingle(number, readOnly, this);
    setEnabled(true);
}

void fEstOverlap::CloseDetailForms() {
    WaitPointer wait;
    for (QPointer<QWidget>& w : m_detailForms) {
        // In any mode other than 0 the registers stay open and are only forgotten here. The
        // entries remain in the list as empty places that OpenCurrentProperty can reuse.
        if (m_detailMode == 0 && w)
            w->close();
        w = nullptr;
    }
    // Windows of this name are closed in every mode, whoever opened them. topLevelWidgets returns
    // a list of its own, so closing during the loop does not disturb it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(QStringLiteral("fAgentMastEx"), Qt::CaseInsensitive) == 0)
            w->close();
}
