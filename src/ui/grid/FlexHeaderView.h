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
    // A horizontal header's band below the captions (px): the grid's second fixed row.
    void setBand(int px) {
        if (px == m_band)
            return;
        m_band = px;
        updateGeometry();
        viewport()->update();
    }
    int band() const { return m_band; }
    // With a fixed extent the sections' contents are not measured: the view asks for
    // the hint at every layout, and measuring means shaping each caption's text. The
    // other side (a section's length, unused by the view) is the default section size.
    QSize sizeHint() const override {
        if (m_extent >= 0)
            return orientation() == Qt::Horizontal ? QSize(defaultSectionSize(), m_extent + m_band)
                                                   : QSize(m_extent, defaultSectionSize());
        QSize size = QHeaderView::sizeHint();
        if (orientation() == Qt::Horizontal)
            size.rheight() += m_band;
        return size;
    }

    // The check box of a header section, in the header's viewport coordinates.
    QRect checkRect(const QRect& section) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int m_extent = -1;
    int m_band = 0;
};
