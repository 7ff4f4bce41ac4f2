#pragma once
#include <functional>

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

    // Called with true before and false after each mouse event the header handles: a
    // press on a row header moves the grid's current row as the user's input.
    void setInputHook(std::function<void(bool)> hook) { m_inputHook = std::move(hook); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override { hooked([&] { QHeaderView::mousePressEvent(e); }); }
    void mouseMoveEvent(QMouseEvent* e) override { hooked([&] { QHeaderView::mouseMoveEvent(e); }); }
    void mouseReleaseEvent(QMouseEvent* e) override { hooked([&] { QHeaderView::mouseReleaseEvent(e); }); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { hooked([&] { QHeaderView::mouseDoubleClickEvent(e); }); }

private:
    template <class Handler>
    void hooked(Handler&& handler) {
        if (m_inputHook)
            m_inputHook(true);
        handler();
        if (m_inputHook)
            m_inputHook(false);
    }
    std::function<void(bool)> m_inputHook;
    int m_extent = -1;
    int m_band = 0;
};
