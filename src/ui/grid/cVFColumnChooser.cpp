/*
 * Ties four borrowed controls together so that a right press on a grid's corner opens a tick list
 * of its columns, and a tick shows or hides one at once. The press runs Refresh, which copies the
 * flagged entries into list rows; a release over the list reads the row's name back to find the
 * entry and then the column. Connections are kept in a list per control, so one control can be
 * exchanged without touching the others. The controls are held as QPointer, so the handlers test
 * them before use.
 */
#include "ui/grid/cVFColumnChooser.h"

#include <QAbstractButton>
#include <QHeaderView>

#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr qint16 kTrue = -1;

// Taking the old connections down first keeps a control that is bound twice from running its
// handler twice per signal.
void dropLinks(QList<QMetaObject::Connection>& links) {
    for (const auto& l : links)
        QObject::disconnect(l);
    links.clear();
}

} // namespace

cVFColumnChooser::cVFColumnChooser(QObject* parent) : QObject(parent) {}

cVFColumnChooser::~cVFColumnChooser() {
    dropLinks(m_targetLinks);
    dropLinks(m_listLinks);
    dropLinks(m_buttonLinks);
}

void cVFColumnChooser::setTargetVSFlexGridL(FlexGrid* grid) {
    dropLinks(m_targetLinks);
    m_target = grid;
    if (!grid)
        return;
    m_targetLinks << connect(grid, &FlexGrid::BeforeMouseDown, this, &cVFColumnChooser::targetMouseDown);
    // The panel belongs to the cell and the scroll position it was opened at.
    m_targetLinks << connect(grid, &FlexGrid::AfterRowColChange, this, [this] { close(); });
    m_targetLinks << connect(grid, &FlexGrid::AfterScroll, this, [this] { close(); });
}

void cVFColumnChooser::setSourceVSFlexGridL(FlexGrid* list) {
    dropLinks(m_listLinks);
    m_list = list;
    if (!list)
        return;
    list->setRows(1);
    list->setCols(3);
    list->setColHidden(0, true);
    list->horizontalHeader()->hide();
    m_listLinks << connect(list, &FlexGrid::MouseUp, this, &cVFColumnChooser::listMouseUp);
}

void cVFColumnChooser::setSourcePanel(QWidget* panel) { m_panel = panel; }

void cVFColumnChooser::setSourceButton(QAbstractButton* button) {
    dropLinks(m_buttonLinks);
    m_button = button;
    if (button)
        m_buttonLinks << connect(button, &QAbstractButton::clicked, this, [this] { close(); });
}

void cVFColumnChooser::Refresh() {
    if (!m_items || m_items->Count() == 0 || !m_list)
        return;
    FlexGrid& list = *m_list;
    // Redraw stays off while the rows are rebuilt; listMouseUp refuses to act in that state.
    list.setRedraw(0);
    list.setRows(1);
    list.setCols(2);
    for (const auto& item : *m_items) {
        if (item->Flags() != kTrue)
            continue;
        const int row = list.Rows();
        list.setRows(row + 1);
        list.setCellChecked(row, 1, item->Visible() ? FlexGrid::Checked : FlexGrid::Unchecked);
        list.setTextMatrix(row, 1, item->Name());
    }
    list.setRedraw(1);
    list.setTopRow(1);
    list.setLeftCol(1);
    // The first entry is the current cell (the grid's row 0 and column 0 are its
    // hidden fixed row and column).
    list.setRow(list.Rows() > 1 ? 1 : 0);
    list.setCol(1);
}

void cVFColumnChooser::targetMouseDown(int button, int, int x, int y, bool& cancel) {
    if (!m_target)
        return;
    if (m_target->Redraw() == 0)
        cancel = true;
    if (button == 2 && m_target->MouseRow() == 0 && m_target->MouseCol() == 0) {
        Refresh();
        if (!m_panel)
            return;
        // Reparenting makes the position relative to the target and also hides the panel, hence
        // the show that follows. x and y arrive in twips: at 15 per pixel, 300 becomes 20.
        m_panel->setParent(m_target);
        m_panel->move(x / TwipsPerPixel, y / TwipsPerPixel);
        m_panel->show();
        m_panel->raise();
        if (m_list)
            m_list->raise();
        return;
    }
    close();
}

void cVFColumnChooser::listMouseUp(int button, int, int, int) {
    if (!m_list || !m_items || m_list->Redraw() == 0 || m_list->MouseRow() < 1 || m_list->MouseCol() < 1)
        return;
    if (button != 1)
        return;
    const int row = m_list->Row();
    if (row < 1)
        return;
    // The row keeps no link to its entry. The shown name is the search text, so entries need
    // distinct names.
    const auto item = m_items->findItem(1, m_list->TextMatrix(row, 1), 1);
    if (!item)
        return;
    const bool show = m_list->CellChecked(row, 1) != FlexGrid::Checked;
    m_list->setCellChecked(row, 1, show ? FlexGrid::Checked : FlexGrid::Unchecked);
    item->setVisible(show);
    if (m_target)
        m_target->setColHidden(item->Number(), !show);
}

void cVFColumnChooser::close() {
    if (m_panel)
        m_panel->hide();
}
