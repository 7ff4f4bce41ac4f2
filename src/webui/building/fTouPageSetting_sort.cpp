// The property sort grids of the detail page: up to five items per kind and one
// direction, an item chosen from a combo placed over its cell, and their item choices.
#include "webui/building/fTouPageSetting.h"

#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>

#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

} // namespace

// Fills one kind's sort grid from the stored item list and direction. An order that is neither ASC
// nor DESC leaves both radio buttons as they were; button 2 * row is ascending and the next one
// descending, so row 1 uses 2 and 3.
void fTouPageSetting::ShowTouSort(int row) {
    // Splitting an empty string would give one empty entry, not an empty list, so that case is
    // handled apart.
    const QStringList items = m_sortItems[std::size_t(row)].isEmpty() ? QStringList() : m_sortItems[std::size_t(row)].split(u',');
    const QString order = m_sortOrders[std::size_t(row)];
    if (order == u"ASC")
        ctl<QRadioButton>(QStringLiteral("optSortTou"), 2 * row)->setChecked(true);
    else if (order == u"DESC")
        ctl<QRadioButton>(QStringLiteral("optSortTou"), 2 * row + 1)->setChecked(true);
    auto* grid = ctl<FlexGrid>(QStringLiteral("frxTouSort"), row);
    // Cutting the grid to its header first gives five new rows below it, with nothing kept from
    // the last display.
    grid->setRows(1);
    grid->setRows(6);
    grid->setColWidth(0, 25 * TwipsPerPixel);
    grid->setColWidth(1, 110 * TwipsPerPixel);
    grid->setRowHeight(-1, 20 * TwipsPerPixel);
    grid->setColAlignment(1, 1);
    grid->setTextMatrix(0, 0, QStringLiteral("順"));
    grid->setTextMatrix(0, 1, QStringLiteral("項目"));
    QStringList cells;
    for (int n = 0; n < 5; ++n) {
        grid->setTextMatrix(n + 1, 0, QString::number(n + 1));
        cells << (n < items.size() ? TouPage::SortDisplayName(items[n]) : QString());
    }
    setSortCells(row, cells);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pixels here, not twips: 25 + 110 for the columns and 6 * 20 + 1 for the rows, plus the frame
    // on both sides, so the grid needs no scroll bars.
    grid->setFixedSize(25 + 110 + 2 * grid->frameWidth(), 6 * 20 + 1 + 2 * grid->frameWidth());
    ctl(QStringLiteral("cmbTouOrder"), row)->hide();
    // -1 means that no cell is being edited; otherwise the entry holds the grid row, 1 to 5.
    m_sortEditRow[std::size_t(row)] = -1;
}

// Entry 0 of the result is grid row 1. The combo handlers keep to this shift by one when they use
// edited - 1.
QStringList fTouPageSetting::sortCells(int row) const {
    auto* grid = ctl<FlexGrid>(QStringLiteral("frxTouSort"), row);
    QStringList cells;
    for (int r = 1; r <= 5; ++r)
        cells << grid->TextMatrix(r, 1);
    return cells;
}

// value() gives an empty string past the end, so a short list blanks the remaining cells.
void fTouPageSetting::setSortCells(int row, const QStringList& cells) {
    auto* grid = ctl<FlexGrid>(QStringLiteral("frxTouSort"), row);
    for (int r = 1; r <= 5; ++r)
        grid->setTextMatrix(r, 1, cells.value(r - 1));
}

// Stores the grid in the record of the current kind, so it must run before m_kind changes. Without
// a checked ascending button the order is saved as DESC.
void fTouPageSetting::GetTouSort(int row) {
    HpPageSetting& s = HpKindRecord(m_kind);
    QString* items = row == 0 ? &s.k_TouBukkenSortItem : row == 1 ? &s.z_TouBukkenSortItem : &s.p_TouBukkenSortItem;
    QString* order = row == 0 ? &s.k_TouBukkenSortOrder : row == 1 ? &s.z_TouBukkenSortOrder : &s.p_TouBukkenSortOrder;
    *order = ctl<QRadioButton>(QStringLiteral("optSortTou"), 2 * row)->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
    *items = TouPage::SortItemList(sortCells(row));
}

// A click on an item cell opens the combo over it; items fill from the top, without gaps.
void fTouPageSetting::sortCellClicked(int row, int gridRow) {
    auto* grid = ctl<FlexGrid>(QStringLiteral("frxTouSort"), row);
    if (gridRow < 1 || gridRow > 5)
        return;
    grid->setCol(1);
    // A cell opens only when the one above it is filled; row 1 has only the header above it and is
    // exempt.
    if (gridRow > 1 && grid->TextMatrix(gridRow - 1, 1).isEmpty())
        return;
    auto* combo = ctl<QComboBox>(QStringLiteral("cmbTouOrder"), row);
    const int found = combo->findText(grid->TextMatrix(gridRow, 1), Qt::MatchExactly);
    {
        // Preselecting the cell's text must not count as a choice by the user.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(found >= 0 ? found : 0);
    }
    // The model leaves out the header row and the number column, so grid cell (3, 1) is model
    // index (2, 0).
    const QRect cell = grid->visualRect(grid->model()->index(gridRow - 1, 0));
    combo->setGeometry(cell.left(), cell.top(), cell.width() - 1, std::max(cell.height(), combo->sizeHint().height()));
    m_sortEditRow[std::size_t(row)] = gridRow;
    combo->show();
    combo->setFocus();
}

void fTouPageSetting::sortComboChosen(int row) {
    const int edited = m_sortEditRow[std::size_t(row)];
    if (edited < 0)
        return;
    auto* combo = ctl<QComboBox>(QStringLiteral("cmbTouOrder"), row);
    const QString text = combo->currentText();
    // An item may stand in one cell only. On a duplicate the method returns before the edit row is
    // reset, and the grid stays unchanged; the edited cell itself is left out of the comparison.
    QStringList cells = sortCells(row);
    for (int r = 0; r < 5; ++r)
        if (!text.isEmpty() && r != edited - 1 && cells[r] == text) {
            MsgBox::show(QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"), MsgBox::vbExclamation,
                         windowTitle(), this);
            return;
        }
    // Reset before the combo is hidden: should hiding it lead to sortComboLeft, that finds -1 and
    // writes nothing.
    m_sortEditRow[std::size_t(row)] = -1;
    combo->hide();
    cells[edited - 1] = text;
    TouPage::CloseSortGap(cells, edited - 1);
    setSortCells(row, cells);
}

// Takes over the text when the combo is left without a choice being handled. Unlike
// sortComboChosen it drops a duplicate without a message.
void fTouPageSetting::sortComboLeft(int row) {
    auto* combo = ctl<QComboBox>(QStringLiteral("cmbTouOrder"), row);
    combo->hide();
    const int edited = m_sortEditRow[std::size_t(row)];
    if (edited < 0)
        return;
    m_sortEditRow[std::size_t(row)] = -1;
    const QString text = combo->currentText();
    QStringList cells = sortCells(row);
    // The edited cell is part of this search, so an unchanged text also ends here. An empty text
    // goes on and clears the cell.
    if (!text.isEmpty() && cells.contains(text))
        return;
    cells[edited - 1] = text;
    TouPage::CloseSortGap(cells, edited - 1);
    setSortCells(row, cells);
}

void fTouPageSetting::SetTouOrderItems(int kind) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QStringList items = TouPage::SortItemChoices(db, kind);
    db.close();
    for (int r = 0; r < 3; ++r) {
        auto* combo = ctl<QComboBox>(QStringLiteral("cmbTouOrder"), r);
        // Clearing and refilling moves the current index, which must not pass for a choice.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(items);
    }
}
