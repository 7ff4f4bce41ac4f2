#include "settings/OrderListGrid.h"

#include <QFrame>
#include <QTimer>

#include <algorithm>

#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/mVSFlex.h"

OrderListGrid::OrderListGrid(FlexGrid* grid, QObject* parent) : QObject(parent), m_grid(grid), m_timer(new QTimer(this)) {
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &OrderListGrid::Timer1_Timer);
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int shift, int, int, bool& cancel) {
        if (button == 1 && (shift & 1)) {
            BeginDrag();
            cancel = m_dragRow > 0;  // the press drags; it does not select
        }
    });
    connect(grid, &FlexGrid::MouseMove, this, [this](int, int, int, int) { ShowDropPlace(); });
    connect(grid, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        const int dragged = m_dragRow;
        m_dragRow = 0;
        EndDragLook();
        if (button != 1 || dragged < 1 || !m_grid)
            return;
        const int target = m_grid->MouseRow();
        if (target >= 1 && target < m_grid->Rows())
            Drop(dragged, target);
    });
}

void OrderListGrid::BeginDrag() {
    const int row = m_grid ? m_grid->Row() : 0;
    m_dragRow = row >= 1 && row < m_grid->Rows() ? row : 0;
    if (m_dragRow < 1)
        return;
    // While the row is dragged the pointer says so and a line shows where it would land.
    m_grid->viewport()->setCursor(Qt::DragMoveCursor);
    if (!m_marker) {
        m_marker = new QFrame(m_grid->viewport());
        m_marker->setObjectName(QStringLiteral("DropMarker"));
        m_marker->setFrameShape(QFrame::NoFrame);
        m_marker->setAutoFillBackground(true);
        QPalette p = m_marker->palette();
        p.setColor(QPalette::Window, m_grid->palette().color(QPalette::Highlight));
        m_marker->setPalette(p);
        m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ShowDropPlace();
}

void OrderListGrid::ShowDropPlace() {
    if (m_dragRow < 1 || !m_grid || !m_marker)
        return;
    const int target = m_grid->MouseRow();
    if (target < 1 || target >= m_grid->Rows() || target == m_dragRow) {
        m_marker->hide();
        return;
    }
    // Above the row when the dragged row moves up, below it when it moves down.
    const QRect cell = m_grid->visualRect(m_grid->model()->index(target - 1, 0));
    const int y = target < m_dragRow ? cell.top() : cell.bottom() - 1;
    m_marker->setGeometry(0, std::max(0, y), m_grid->viewport()->width(), 2);
    m_marker->show();
    m_marker->raise();
}

void OrderListGrid::EndDragLook() {
    if (m_grid)
        m_grid->viewport()->unsetCursor();
    if (m_marker)
        m_marker->hide();
}

void OrderListGrid::MoveUp() {
    if (!m_grid || !m_items || m_grid->Rows() <= 1)
        return;
    const int row = m_grid->Row();
    mVSFlex::MoveRowUp(*m_items, *m_grid, row, row);
    if (m_grid->Row() > 0)
        m_grid->ShowCell(m_grid->Row(), 1);
    if (m_afterMove)
        m_afterMove();
}

void OrderListGrid::MoveDown() {
    if (!m_grid || !m_items || m_grid->Rows() <= 1)
        return;
    const int row = m_grid->Row();
    mVSFlex::MoveRowDown(*m_items, *m_grid, row, row);
    if (m_grid->Row() <= m_grid->Rows() - 1)
        m_grid->ShowCell(m_grid->Row(), 1);
    if (m_afterMove)
        m_afterMove();
}

void OrderListGrid::Drop(int dragged, int target) {
    if (!m_grid || !m_items || dragged < 1 || dragged >= m_grid->Rows())
        return;
    m_tag = m_grid->TextMatrix(dragged, 1);
    const int top = m_grid->TopRow();
    bool reselect = false;
    if (target < dragged) {
        mVSFlex::MoveRowUp(*m_items, *m_grid, dragged, target + 1);
        reselect = target >= 1;
    } else if (target > dragged) {
        mVSFlex::MoveRowDown(*m_items, *m_grid, dragged, target - 1);
        reselect = target <= m_grid->Rows() - 1;
    }
    if (m_afterDrop)
        m_afterDrop();
    m_grid->setTopRow(top);
    if (reselect)
        m_timer->start(100);
}

void OrderListGrid::Timer1_Timer() {
    m_timer->stop();
    if (m_tag.isEmpty() || !m_grid)
        return;
    const int row = m_grid->FindRow(m_tag, 1, 1, true, true);
    if (row >= 1)
        m_grid->Select(row, 1);
}
