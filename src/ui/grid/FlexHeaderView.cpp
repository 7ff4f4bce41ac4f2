/*
 * Paints the grid's header sections on top of Qt's own header drawing. A horizontal section first
 * gives up its lower strip to the second fixed row, then gets the picture and check box stored in
 * the model's row 0. A vertical section gets only the outline box, whose place and state come from
 * the parent grid. Sections count from 0 and grid rows and columns from 1, hence the added 1 in
 * each lookup.
 */
#include "ui/grid/FlexHeaderView.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "ui/grid/FlexGrid.h"
#include "ui/grid/FlexGridModel.h"

QRect FlexHeaderView::checkRect(const QRect& section) const {
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    // The box sits 3 px from the left and is centred in height: a 13 px indicator in a 24 px
    // section starts 5 px down.
    return {section.left() + 3, section.top() + (section.height() - h) / 2, w, h};
}

void FlexHeaderView::paintSection(QPainter* painter, const QRect& whole, int logicalIndex) const {
    QRect rect = whole;
    if (orientation() == Qt::Horizontal && m_band > 0) {
        // The band of the second fixed row, below the captions.
        rect.setBottom(whole.bottom() - m_band);
        // With a section 40 high from 0 and a band of 15, the caption keeps 0 to 24 and the band
        // starts at 25.
        if (const auto* grid = qobject_cast<const FlexGrid*>(parentWidget()))
            grid->paintFixedRowCell(painter, QRect(whole.left(), rect.bottom() + 1, whole.width(), m_band), logicalIndex + 1);
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (orientation() != Qt::Horizontal) {
        // The outline bar: a box with "-" or "+" at each node row.
        const auto* grid = qobject_cast<const FlexGrid*>(parentWidget());
        const QRect box = grid ? grid->outlineBox(logicalIndex + 1) : QRect();
        if (box.isNull())
            return;
        painter->save();
        painter->setClipRect(rect);
        painter->setPen(palette().color(QPalette::Dark));
        painter->setBrush(palette().color(QPalette::Base));
        // A one-pixel outline reaches one pixel beyond the given size, so the rectangle is shrunk
        // to stay within the box.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(palette().color(QPalette::Text));
        const int cy = box.top() + box.height() / 2, cx = box.left() + box.width() / 2;
        painter->drawLine(box.left() + 2, cy, box.right() - 2, cy);
        // The upright stroke turns the minus into a plus, the sign of a collapsed node.
        if (grid->IsCollapsed(logicalIndex + 1))
            painter->drawLine(cx, box.top() + 2, cx, box.bottom() - 2);
        painter->restore();
        return;
    }
    const auto* m = qobject_cast<const FlexGridModel*>(model());
    const FlexGridModel::Cell* cell = m ? m->findCell(0, logicalIndex + 1) : nullptr;
    if (cell && !cell->picture.isNull()) {
        // A header picture, placed by the cell's picture alignment (centred by default).
        const QSize size = cell->picture.deviceIndependentSize().toSize();
        // The size is limited to the section, so a larger picture does not spread into its
        // neighbours.
        const QRect target = QStyle::alignedRect(layoutDirection(), FlexGridModel::qtAlignment(cell->pictureAlignment),
                                                 size.boundedTo(rect.size()), rect);
        painter->save();
        painter->setClipRect(rect);
        painter->drawPixmap(target, cell->picture);
        painter->restore();
    }
    if (!cell || cell->checked == FlexGrid::NoCheckbox)
        return;
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = checkRect(rect);
    // This replaces the state taken from the header widget, so its focus or hover does not show on
    // the check box.
    opt.state = QStyle::State_Enabled;
    switch (cell->checked) {
    case FlexGrid::Checked:
    case FlexGrid::TSChecked: opt.state |= QStyle::State_On; break;
    case FlexGrid::TSGrayed: opt.state |= QStyle::State_NoChange; break;
    default: opt.state |= QStyle::State_Off; break;
    }
    painter->save();
    // The header's own drawing leaves a clip of its own behind.
    painter->setClipRect(rect);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, painter, this);
    painter->restore();
}
