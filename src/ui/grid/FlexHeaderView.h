#pragma once
#include <QHeaderView>

// A header whose height (horizontal) or width (vertical) can be fixed below its
// natural size: row 0's height and column 0's width. A horizontal header draws the
// check box a header cell carries (FlexGrid::setCellChecked on row 0).
class FlexHeaderView : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    void setExtent(int px) {
        m_extent = px;
        updateGeometry();
    }
    int extent() const { return m_extent; }
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        if (m_extent >= 0) {
            if (orientation() == Qt::Horizontal)
                s.setHeight(m_extent);
            else
                s.setWidth(m_extent);
        }
        return s;
    }

    // The check box of a header section, in the header's viewport coordinates.
    QRect checkRect(const QRect& section) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int m_extent = -1;
};
