// fSignMast: the list's column menu (mnu_align) and the layout saves after the user
// moves, resizes or freezes columns. The layout is section "Sign" of the per-user "SI"
// layout file; the fixed number column never moves, and nothing moves before it.

#include "mail/templates/fSignMast.h"

#include <QAction>
#include <QMenu>

#include "platform/controls/VbControl.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"

namespace {

const QString kSection = QStringLiteral("Sign");
const QString kListCode = QStringLiteral("SI");

} // namespace

void fSignMast::wireColumns() {
    FlexGrid* grid = m_list;
    grid->setExplorerBar(FlexGrid::ExMove);
    grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    grid->setAllowUserFreezing(true);

    m_mnuAlign = GridColumnMenu::build(this);
    // This list's menu has no fit-all and no keep-row items.
    for (const char* name : {"mnu_ColAllAutoSize", "mnu_Space1", "mnu_CursorPos"})
        if (auto* a = m_mnuAlign->findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(false);

    // A right press never moves the selection; on a header cell right of the number it
    // opens the column menu.
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int button, int, int, int, bool& cancel) {
        if (button != 2)
            return;
        cancel = true;
        const int row = grid->MouseRow(), col = grid->MouseCol();
        if (row == 0 && col >= 1 && col < grid->Cols())
            QMetaObject::invokeMethod(this, [this, col] { ShowAlignMenu(col); }, Qt::QueuedConnection);
    });
    connect(grid, &FlexGrid::BeforeMoveColumn, this, [](int col, int& position, bool& cancel) {
        if (col < 1 || position < 1)
            cancel = true;
    });
    connect(grid, &FlexGrid::AfterMoveColumn, this, [this](int, int&) {
        WaitPointer wait;
        saveListLayout();
    });
    connect(grid, &FlexGrid::BeforeUserResize, this, [](int row, int col, bool& cancel) {
        if (row == 0 || col == 0)
            cancel = true;
    });
    connect(grid, &FlexGrid::AfterUserResize, this, [this](int row, int) { afterListResize(row); });
    connect(grid, &FlexGrid::AfterUserFreeze, this, [this] {
        WaitPointer wait;
        saveListLayout();
    });
    // The top row to come back to after a resize.
    connect(grid, &FlexGrid::AfterScroll, this,
            [grid](int, int, int newTop, int) { VbControl::setTag(grid, QString::number(newTop)); });

    const struct {
        const char* name;
        int alignment;
    } items[] = {{"mnu_LeftAlign", 1}, {"mnu_CenterAlign", 4}, {"mnu_RightAlign", 7}, {"mnu_AutoAlign", 9}};
    for (const auto& item : items)
        connect(m_mnuAlign->findChild<QAction*>(QString::fromLatin1(item.name)), &QAction::triggered, this,
                [this, a = item.alignment] { SetColumnAlign(a); });
    connect(m_mnuAlign->findChild<QAction*>(QStringLiteral("mnu_FrozonCol")), &QAction::triggered, this, [this] {
        const int col = GridColumnMenu::column(m_mnuAlign, *m_list);
        if (col < 0)
            return;
        GridColumnMenu::freezeTo(*m_list, col);
        WaitPointer wait;
        saveListLayout();
    });
    connect(m_mnuAlign->findChild<QAction*>(QStringLiteral("mnu_ColAutoSize")), &QAction::triggered, this, [this] {
        const int col = GridColumnMenu::column(m_mnuAlign, *m_list);
        if (col < 0)
            return;
        GridColumnMenu::fitWidths(*m_list, col, false);
        afterListResize(m_list->Row());
    });
}

void fSignMast::ShowAlignMenu(int col) { GridColumnMenu::popup(m_mnuAlign, *m_list, col, false, false, {2, 2}); }

void fSignMast::SetColumnAlign(int alignment) {
    const int col = GridColumnMenu::column(m_mnuAlign, *m_list);
    if (col < 0)
        return;
    WaitPointer wait;
    GridColumnMenu::setAlignment(*m_list, col, alignment);
    mVSFlex::SaveColumnAlign(kSection, *m_list, kListCode);
}

void fSignMast::saveListLayout() { mVSFlex::SaveGridLayout(kSection, *m_list, kListCode, false); }

void fSignMast::afterListResize(int row) {
    WaitPointer wait;
    if (row >= 0)
        mVSFlex::CopyRowHeight(row, *m_list);
    saveListLayout();
    if (m_list->Rows() > 1) {
        const int top = VbControl::tag(m_list).toInt();
        m_list->setTopRow(top >= 1 && top < m_list->Rows() ? top : 1);
    }
}
