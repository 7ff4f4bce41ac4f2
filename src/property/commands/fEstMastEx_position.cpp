// fEstMastEx: the list position kept across a re-query, and the list refresh and
// layout reset commands.

#include <QApplication>
#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/WaitPointer.h"

namespace {

// Puts the list cursor back after a re-query by property number instead of row index, since rows
// may move. StoreListPosition stops painting and hands the number to the grid manager, the caller
// queries, and RestoreListPosition with the same mode moves the cursor and resumes painting. Each
// store needs its restore, or the grid stays frozen. ListRowFind searches the same column
// directly.
const QString kKeyColumn = QStringLiteral("物件番号");

} // namespace

void fEstMastEx::StoreListPosition(int mode, bool fromCurrentRow) {
    // The grid is not drawn again until the matching restore.
    m_grid->setUpdatesEnabled(false);
    // Stays 0 when the heading row is current or the key column is absent.
    qint32 number = 0;
    if (ConfigSetting.SortCursorPos && fromCurrentRow) {
        const int col = m_grid->ColIndex(kKeyColumn);
        if (m_grid->Row() > 0 && col >= 0)
            number = m_grid->TextMatrix(m_grid->Row(), col).toInt();
    } else {
        // Also reached when SortCursorPos is off, even if the caller asked for the current row.
        number = GetBukkenNo();
    }
    m_gridManager->StoreCursorPos(*m_grid, kKeyColumn, number, mode);
}

void fEstMastEx::RestoreListPosition(int mode) {
    m_gridManager->RestoreCursorPos(*m_grid, kKeyColumn, mode);
    // Painting resumes only after the cursor has moved, so the intermediate position is not drawn.
    m_grid->setUpdatesEnabled(true);
}

int fEstMastEx::ListRowFind(qint32 bukkenNo, bool toTop) {
    const int col = m_grid->ColIndex(kKeyColumn);
    if (col < 0)
        return -1;
    const QString wanted = QString::number(bukkenNo);
    // Row 0 holds the headings; the first matching row wins.
    for (int row = 1; row < m_grid->Rows(); ++row) {
        if (m_grid->TextMatrix(row, col).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // Reusing the leftmost visible column avoids scrolling the list sideways.
        const int left = m_grid->LeftCol();
        m_grid->ShowCell(row, left);
        m_grid->Select(row, left);
        if (toTop)
            m_grid->setTopRow(row);
        return row;
    }
    return -1;
}

void fEstMastEx::ListRefresh() {
    if (m_masterCallType != 0)
        return;
    WaitPointer wait;
    StoreListPosition(1, false);
    DBQuery_Search();
    RestoreListPosition(1);
}

void fEstMastEx::ListLayoutReset() {
    if (m_masterCallType != 0)
        return;
    const int answer = MsgBox::show(QStringLiteral("一覧表の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"),
                                    MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                                    QStringLiteral("一覧表初期化"), this);
    if (answer != MsgBox::vbYes)
        return;
    WaitPointer wait;
    const QString key = m_gridManager->BuildKey(QStringLiteral("B"), m_syubetu);
    const QString section = QStringLiteral("Bukken");
    m_gridManager->Readfile(key, section, m_syubetu, false, false);
    m_gridManager->ResetFile(key, section, m_syubetu, false, false);
    // Painting stops before the layout is read back, so the column changes and the new query
    // appear together at the restore.
    StoreListPosition(1, false);
    m_gridManager->Readfile(key, section, m_syubetu, true, false);
    // The select list is rebuilt after the layout is read and before the search that follows.
    RebuildSelectList();
    DBQuery_SearchForced();
    RestoreListPosition(1);
}
