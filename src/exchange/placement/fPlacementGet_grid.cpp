// The placement import window's grid: check marks by click, menu and select-all, the
// display filter and the count.
#include "exchange/placement/fPlacementGet.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "ui/grid/FlexGrid.h"

// Keeps the grid's check marks, the select-all button, the filter buttons and the count label in
// step. A change of marks goes through SetChecked or CheckAllRows, the button is then set from a
// comparison of SelectedCount with the number of data rows, and ShowCount rewrites the label last.
// No separate list of checked rows is held: the grid cells are the state, and the current filter
// is read back from its buttons. Row 0 is the heading, so data rows run from 1 to Rows() - 1.
int fPlacementGet::checkCol() const { return m_grid->ColIndex(QStringLiteral("選択")); }
int fPlacementGet::numberCol() const { return m_grid->ColIndex(QStringLiteral("データ番号")); }

// A missing check column or a row outside the data answers false, so callers need not test either
// first.
bool fPlacementGet::IsChecked(int row) const {
    const int col = checkCol();
    return col >= 0 && row > 0 && row < m_grid->Rows() && m_grid->CellChecked(row, col) == FlexGrid::Checked;
}

void fPlacementGet::SetChecked(int row, bool on) {
    const int col = checkCol();
    if (col >= 0 && row > 0 && row < m_grid->Rows())
        m_grid->setCellChecked(row, col, on ? FlexGrid::Checked : FlexGrid::Unchecked);
}

void fPlacementGet::CheckAllRows(bool on) {
    if (checkCol() >= 0 && m_grid->Rows() > 1)
        m_grid->setColChecked(checkCol(), on ? FlexGrid::Checked : FlexGrid::Unchecked, QString());
}

void fPlacementGet::CheckSelectedRows(bool on) {
    // The selection may run upwards and may touch the heading, so both ends are ordered and
    // clamped: Row 5 with RowSel 0 gives rows 1 to 5.
    const int from = std::max(1, std::min(m_grid->Row(), m_grid->RowSel()));
    const int to = std::min(m_grid->Rows() - 1, std::max(m_grid->Row(), m_grid->RowSel()));
    for (int r = from; r <= to; ++r)
        SetChecked(r, on);
    // The selection's items only press select-all, or only release it.
    if (on && SelectedCount() == m_grid->Rows() - 1)
        setSelectButton(true);
    else if (!on)
        setSelectButton(false);
    ShowCount();
}

void fPlacementGet::ToggleRow(int row) {
    SetChecked(row, !IsChecked(row));
    afterCheckChange();
}

void fPlacementGet::afterCheckChange() {
    setSelectButton(m_grid->Rows() > 1 && SelectedCount() == m_grid->Rows() - 1);
    ShowCount();
}

void fPlacementGet::setSelectButton(bool down) {
    // A change of state makes the button emit toggled, and rbnSelect_Toggled would then check or
    // clear the whole column. With the guard up it stops after the caption; without it, unchecking
    // one row of a full set would uncheck them all.
    m_selectGuard = true;
    m_select->setChecked(down);
    m_select->setText(down ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    m_selectGuard = false;
}

void fPlacementGet::rbnSelect_Toggled(bool down) {
    m_select->setText(down ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    if (m_selectGuard)
        return;
    ReleaseSetting();
    CheckAllRows(down);
    ShowCount();
}

int fPlacementGet::SelectedCount() const {
    const Filter filter = CurrentFilter();
    const int number = numberCol();
    int count = 0;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (!IsChecked(r))
            continue;
        // Text in the data number cell marks a row as stored. Under NotStored such a row compares
        // false with true and is left out of the count.
        const bool stored = number >= 0 && !m_grid->TextMatrix(r, number).isEmpty();
        if (filter == Filter::All || (filter == Filter::Stored) == stored)
            ++count;
    }
    return count;
}

int fPlacementGet::ShownCount() const {
    int count = 0;
    for (int r = 1; r < m_grid->Rows(); ++r)
        count += m_grid->RowHidden(r) ? 0 : 1;
    return count;
}

void fPlacementGet::ShowCount() {
    m_count->setText(QString::number(SelectedCount()) + u'/' + QString::number(ShownCount()) + QStringLiteral("件"));
}

fPlacementGet::Filter fPlacementGet::CurrentFilter() const {
    // A button's position is its enum value, so m_filters must keep the order of Filter;
    // ApplyFilter indexes it the other way round.
    for (int i = 0; i < 3; ++i)
        if (m_filters[i]->isChecked())
            return Filter(i);
    return Filter::All;
}

void fPlacementGet::ApplyFilter(Filter filter) {
    ReleaseSetting();
    // Releasing select-all unchecks every row, as its own click would.
    if (m_select->isChecked())
        m_select->setChecked(false);
    // ShowCount below asks CurrentFilter, which reads the buttons, so the right one must be down
    // before the count.
    if (!m_filters[int(filter)]->isChecked())
        m_filters[int(filter)]->setChecked(true);
    const int number = numberCol();
    m_grid->setRedraw(0);
    for (int r = 1; r < m_grid->Rows(); ++r) {
        const bool stored = number >= 0 && !m_grid->TextMatrix(r, number).isEmpty();
        const bool hide = filter != Filter::All && (filter == Filter::Stored) != stored;
        m_grid->setRowHidden(r, hide);
        if (hide)
            SetChecked(r, false);
    }
    m_grid->setRedraw(2);
    ShowCount();
}

void fPlacementGet::gridMouseUp(int button, int shift) {
    const int row = m_grid->MouseRow(), col = m_grid->MouseCol();
    if (row < 1 || row >= m_grid->Rows() || col < 0 || col != checkCol())
        return;
    // Rows 3 to 6 selected give 4, and a left release then toggles nothing, which leaves the marks
    // alone after a drag.
    const int selected = std::abs(m_grid->RowSel() - m_grid->Row()) + 1;
    if (button == 1 && shift == 0 && selected <= 1)
        ToggleRow(row);
    else if (button == 2)
        showPopup();
}

void fPlacementGet::showPopup() {
    const bool several = std::abs(m_grid->RowSel() - m_grid->Row()) > 0;
    for (const char16_t* name : {u"mnuPopup_SelChecking", u"mnuPopup_SelUnchecking", u"mnuPopup_Space"})
        findChild<QAction*>(QString::fromUtf16(name))->setVisible(several);
    m_popup->popup(QCursor::pos());
}
