/*
 * Shows a picture in a scroll area and turns mouse, wheel and drop input into scrolling, zooming,
 * a selection frame and signals. A new picture, zoom, ruler or widget size goes through relayout,
 * which sets the scale, then the scroll ranges, then the ruler places. Painting and hit tests
 * share one mapping that offset and transform build from m_scale, m_viewSize and the scroll bar
 * values. The rulers and the pan window hold no view state; they read the workspace as they paint,
 * and the pan window moves the view through centreOn.
 */
#include "platform/image/ImageWorkspace.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRulerSize = 20;

// Files keep whole dots per inch; a picture without any counts as 96.
double dpiOf(const QImage& image) {
    // Rounding undoes the loss of storing dots per metre: 11811 per metre gives 299.9994, taken as
    // 300. The horizontal resolution serves both axes.
    const int dpi = qRound(image.dotsPerMeterX() * 0.0254);
    return dpi >= 1 ? dpi : 96.0;
}

QString unitNumber(double v) {
    return QString::number(std::round(v * 10) / 10, 'g', 10);
}

} // namespace

// A ruler along the top or the left of the view, in the workspace's ruler unit.
class ImageWorkspace::Ruler : public QWidget {
public:
    Ruler(ImageWorkspace* ws, Qt::Orientation o) : QWidget(ws), m_ws(ws), m_o(o) {
        setObjectName(o == Qt::Horizontal ? QStringLiteral("RulerX") : QStringLiteral("RulerY"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().windowText().color());
        if (!m_ws->hasImage() || m_ws->m_scale <= 0)
            return;
        // All lengths below are counted in ruler units; viewPerUnit takes them to view pixels at
        // the current scale.
        const double perUnit = m_ws->pixelsPerUnit(m_ws->m_rulerUnit);
        const double viewPerUnit = perUnit * m_ws->m_scale;
        // Ticks at 1, 2, 5 x 10^n units, at least 8 view pixels apart; labels every 5th.
        double step = 1;
        // The factors 2, 2.5, 2 repeat, giving 1, 2, 5, 10, 20, 50. With millimetres at 96 dpi and
        // scale 1 a unit is 3.78 view pixels, so 1 and 2 (7.56) are too close and the step becomes
        // 5, with a label every 25 mm. The limit of 40 rounds ends the loop even at a tiny scale.
        for (int i = 0; step * viewPerUnit < 8 && i < 40; ++i)
            step *= (i % 3 == 1) ? 2.5 : 2;
        const double origin = m_o == Qt::Horizontal ? m_ws->offset().x() : m_ws->offset().y();
        const double length = m_o == Qt::Horizontal ? width() - kRulerSize : height() - kRulerSize;
        const double imageLength = (m_o == Qt::Horizontal ? m_ws->m_image.width() : m_ws->m_image.height()) / perUnit;
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        for (int k = 0;; ++k) {
            // Multiplying k by the step, rather than adding up steps, keeps rounding errors from
            // growing along the ruler.
            const double units = k * step;
            if (units > imageLength)
                break;
            const double at = origin + units * viewPerUnit;
            if (at > length)
                break;
            const int tick = k % 5 == 0 ? kRulerSize / 2 : kRulerSize / 4;
            // The ruler widget starts kRulerSize before the viewport (see placeRulers), so a view
            // coordinate is shifted by that much here.
            const double pos = at + kRulerSize;
            if (m_o == Qt::Horizontal) {
                p.drawLine(QPointF(pos, kRulerSize), QPointF(pos, kRulerSize - tick));
                if (k % 5 == 0)
                    p.drawText(QPointF(pos + 2, 9), unitNumber(units));
            } else {
                p.drawLine(QPointF(kRulerSize, pos), QPointF(kRulerSize - tick, pos));
                if (k % 5 == 0)
                    p.drawText(QPointF(1, pos + 10), unitNumber(units));
            }
        }
    }

private:
    ImageWorkspace* m_ws;
    Qt::Orientation m_o;
};

ImageWorkspace::ImageWorkspace(QWidget* parent) : QAbstractScrollArea(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    // relayout and scrollContentsBy use the rulers and the pan window without a null check, so all
    // three must exist before the first resize or scroll. Being children of this widget, they are
    // deleted with it.
    m_hRuler = new Ruler(this, Qt::Horizontal);
    m_vRuler = new Ruler(this, Qt::Vertical);
    m_hRuler->hide();
    m_vRuler->hide();
    m_pan = new ImagePanWindow(this);
}

ImageWorkspace::~ImageWorkspace() = default;

void ImageWorkspace::setImage(const QImage& image) {
    m_image = image;
    // The frame is cut to the new picture and becomes empty when nothing of it is left. No
    // selectionChanged is emitted, since that signal reports mouse changes only.
    if (!m_selection.isNull())
        m_selection = m_selection.intersected(QRect(QPoint(0, 0), m_image.size()));
    relayout();
}

// The factor is taken only for ZoomActualSize and only when positive. The fit modes leave m_factor
// alone, so a later ZoomActualSize with 0 returns to it.
void ImageWorkspace::setZoom(int mode, double factor) {
    m_mode = mode;
    if (mode == ZoomActualSize && factor > 0)
        m_factor = factor;
    relayout();
}

// The viewport size once the scroll bars that content needs are shown.
QSize ImageWorkspace::viewSizeFor(const QSize& content) const {
    const QSize max = maximumViewportSize() - QSize(m_rulerUnit ? kRulerSize : 0, m_rulerUnit ? kRulerSize : 0);
    const int barW = verticalScrollBar()->sizeHint().width();
    const int barH = horizontalScrollBar()->sizeHint().height();
    // Each bar takes room from the other direction, so one bar can make the other necessary. With
    // bars 15 wide, a 490 x 410 content in a 500 x 400 area needs the vertical bar; that leaves
    // 485 for a width of 490, so the horizontal one comes too and the view is 485 x 385.
    bool needH = content.width() > max.width();
    bool needV = content.height() > max.height();
    if (needH && !needV)
        needV = content.height() > max.height() - barH;
    if (needV && !needH)
        needH = content.width() > max.width() - barW;
    return {max.width() - (needV ? barW : 0), max.height() - (needH ? barH : 0)};
}

void ImageWorkspace::updateScale() {
    if (m_image.isNull()) {
        m_scale = m_factor;
        return;
    }
    // An empty content needs no bars, so this is the largest view there can be. The lower limit of
    // 1 below keeps the scale above zero when the area has no room.
    const QSize vp = viewSizeFor(QSize(0, 0));
    const double sx = double(std::max(1, vp.width())) / m_image.width();
    const double sy = double(std::max(1, vp.height())) / m_image.height();
    // Rounds the content size just as relayout does, so the bars predicted here are the ones
    // relayout will count with.
    auto fits = [&](double scale) {
        const QSize content(qRound(m_image.width() * scale), qRound(m_image.height() * scale));
        return viewSizeFor(content);
    };
    switch (m_mode) {
    case ZoomWholePage:
        m_scale = std::min(sx, sy);
        break;
    case ZoomPageWidth:
        // Fitting the width may need a vertical scroll bar, which narrows the view;
        // when the narrower fit needs none after all, the picture fits whole.
        m_scale = sx;
        // Example with a 400 x 300 view, bars 20 wide and a 200 x 155 picture: scale 2 gives a
        // height of 310 and needs a bar, which narrows the view to 380. Scale 1.9 gives 295, which
        // needs no bar, so the width would be 400 again. Neither state is stable, and the
        // whole-page scale of 1.935 is taken.
        if (fits(m_scale).width() < vp.width()) {
            m_scale = double(std::max(1, fits(m_scale).width())) / m_image.width();
            if (fits(m_scale).width() == vp.width())
                m_scale = std::min(sx, sy);
        }
        break;
    case ZoomPageHeight:
        m_scale = sy;
        // The same steps with the axes exchanged: here a horizontal bar lowers the view.
        if (fits(m_scale).height() < vp.height()) {
            m_scale = double(std::max(1, fits(m_scale).height())) / m_image.height();
            if (fits(m_scale).height() == vp.height())
                m_scale = std::min(sx, sy);
        }
        break;
    default:
        m_scale = m_factor;
        break;
    }
}

void ImageWorkspace::relayout() {
    // The centre has to be read before updateScale and m_viewSize change, because visibleImageRect
    // works with both. centreOn then brings the same image point back to the middle.
    const QPointF centre = visibleImageRect().center();
    const bool hadImage = hasImage();
    setViewportMargins(m_rulerUnit ? kRulerSize : 0, m_rulerUnit ? kRulerSize : 0, 0, 0);
    updateScale();
    const QSize content = hasImage() ? QSize(qRound(m_image.width() * m_scale), qRound(m_image.height() * m_scale))
                                     : QSize();
    const QSize vp = viewSizeFor(content);
    // Stored before centreOn and placeRulers run, so that offset, transform and centreOn already
    // work with the new layout.
    m_viewSize = vp;
    // The ranges must be set before centreOn, as a scroll bar limits each value to its range. A
    // content that fits gets the range 0 to 0 and cannot be scrolled.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - vp.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - vp.height()));
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setPageStep(vp.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    if (hadImage)
        centreOn(centre);
    placeRulers();
    viewport()->update();
    if (m_pan->isVisible())
        m_pan->update();
}

// Needs the viewport margins that relayout sets first, because the rulers lie in them. Both rulers
// also cover the corner square, which is why their drawing starts kRulerSize in.
void ImageWorkspace::placeRulers() {
    const bool on = m_rulerUnit != UnitOff;
    m_hRuler->setVisible(on);
    m_vRuler->setVisible(on);
    if (!on)
        return;
    const QRect vr = viewport()->geometry();
    m_hRuler->setGeometry(vr.left() - kRulerSize, vr.top() - kRulerSize, vr.width() + kRulerSize, kRulerSize);
    m_vRuler->setGeometry(vr.left() - kRulerSize, vr.top() - kRulerSize, kRulerSize, vr.height() + kRulerSize);
    m_hRuler->update();
    m_vRuler->update();
}

// Where the picture's top left corner lies in the view. A smaller picture is centred: 400 wide in
// a view of 500 gives 50. A larger one follows the scroll bar: a value of 300 gives -300. Rounding
// down keeps the corner on a whole view pixel.
QPointF ImageWorkspace::offset() const {
    const QSize vp = m_viewSize;
    const double w = m_image.width() * m_scale, h = m_image.height() * m_scale;
    const double x = w < vp.width() ? (vp.width() - w) / 2 : -horizontalScrollBar()->value();
    const double y = h < vp.height() ? (vp.height() - h) / 2 : -verticalScrollBar()->value();
    return {std::floor(x), std::floor(y)};
}

QTransform ImageWorkspace::transform() const {
    const QPointF o = offset();
    return QTransform(m_scale, 0, 0, m_scale, o.x(), o.y());
}

QRectF ImageWorkspace::visibleImageRect() const {
    if (!hasImage() || m_scale <= 0)
        return {};
    // Maps the view back into image pixels and cuts off the empty margins around a small picture,
    // so the result never reaches beyond the picture.
    const QRectF view = transform().inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(m_viewSize)));
    return view.intersected(QRectF(QPointF(0, 0), QSizeF(m_image.size())));
}

// Image x 300 at scale 2 in a view 400 wide asks for the scroll value 600 - 200 = 400. Points near
// the border end up off centre, because the scroll bars limit the value.
void ImageWorkspace::centreOn(const QPointF& imagePos) {
    const QSize vp = m_viewSize;
    horizontalScrollBar()->setValue(qRound(imagePos.x() * m_scale - vp.width() / 2.0));
    verticalScrollBar()->setValue(qRound(imagePos.y() * m_scale - vp.height() / 2.0));
}

QPoint ImageWorkspace::imagePosition(const QPoint& viewPos) const {
    const QPointF p = transform().inverted().map(QPointF(viewPos));
    // Rounding down instead of towards zero matters left of and above the picture: -0.5 becomes
    // -1, not pixel 0. The result may lie outside the picture, so callers check or clamp it.
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

void ImageWorkspace::setRuler(int unit) {
    if (unit < UnitOff || unit > UnitInch)
        unit = UnitOff;
    if (unit == m_rulerUnit)
        return;
    // A ruler takes a strip from the viewport, so a switch needs a full layout; setGrid only
    // paints over the picture and gets by with a repaint.
    m_rulerUnit = unit;
    relayout();
}

void ImageWorkspace::setGrid(int unit, double span) {
    m_gridUnit = unit >= UnitPixel && unit <= UnitInch ? unit : UnitOff;
    m_gridSpan = span > 0 ? span : 2;
    viewport()->update();
}

// Never 0, since dpiOf returns at least 1 and other units give 1; callers divide by it without a
// check.
double ImageWorkspace::pixelsPerUnit(int unit) const {
    switch (unit) {
    case UnitMillimetre:
        return dpiOf(m_image) / 25.4;
    case UnitInch:
        return dpiOf(m_image);
    default:
        return 1.0;
    }
}

QString ImageWorkspace::positionText(const QPoint& imagePos) const {
    // At 96 dpi with a millimetre grid, pixel 48 is shown as 12.7.
    const double per = pixelsPerUnit(m_gridUnit);
    return QStringLiteral("X : %1 Y : %2").arg(unitNumber(imagePos.x() / per), unitNumber(imagePos.y() / per));
}

void ImageWorkspace::setSelectMode(bool select, bool lock, bool dragScroll) {
    m_select = select;
    m_lock = lock;
    m_dragScroll = dragScroll;
    // Turning selection off ends a running drag of either kind. The frame itself is kept, only not
    // painted, and shows again when selection is turned back on.
    if (!select)
        m_drag = Drag::None;
    updateCursor();
    viewport()->update();
}

void ImageWorkspace::setSelection(const QRect& rect) {
    m_selection = rect.normalized();
    viewport()->update();
}

void ImageWorkspace::setBusy(bool busy) {
    m_busy = busy;
    updateCursor();
}

// The order mirrors mousePressEvent: busy refuses presses, unlocked selecting comes before
// drag-scroll. The closed hand of a running scroll is set by the press and replaced here on
// release.
void ImageWorkspace::updateCursor() {
    if (m_busy)
        viewport()->setCursor(Qt::WaitCursor);
    else if (m_select && !m_lock)
        viewport()->setCursor(Qt::CrossCursor);
    else if (m_dragScroll)
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->setCursor(Qt::ArrowCursor);
}

void ImageWorkspace::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    if (!hasImage())
        return;
    const QTransform t = transform();
    p.setTransform(t);
    // Smoothing is for a shrunk picture only; an enlarged one keeps hard pixel edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_scale < 1.0);
    // Only the visible part is drawn.
    const QRect src = visibleImageRect().toAlignedRect();
    p.drawImage(QRectF(src), m_image, QRectF(src));
    // The grid and the frame are drawn in view pixels, with points mapped one by one, so dots and
    // lines stay one pixel thick at any scale.
    p.resetTransform();
    if (m_gridUnit != UnitOff) {
        const double step = std::max(1.0, m_gridSpan * pixelsPerUnit(m_gridUnit));
        // Dots closer than 3 view pixels are left out: a 1 mm grid at 96 dpi is 3.78 pixels apart
        // at scale 1 and is drawn, but at scale 0.5 it is 1.89 and is not.
        if (step * m_scale >= 3) {
            p.setPen(QPen(Qt::black, 1));
            // Each loop starts at the first multiple of the step inside the visible part (top 10
            // with step 4 starts at 12), which ties the grid to the picture and not to the view.
            const QRectF vis = visibleImageRect();
            for (double y = std::ceil(vis.top() / step) * step; y <= vis.bottom(); y += step)
                for (double x = std::ceil(vis.left() / step) * step; x <= vis.right(); x += step)
                    p.drawPoint(t.map(QPointF(x, y)));
        }
    }
    if (m_select && !m_selection.isEmpty()) {
        QPen pen(m_lock ? QColor(Qt::blue) : QColor(Qt::red), 1, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height; taking 1
        // off keeps it on the frame's last pixels.
        p.drawRect(t.mapRect(QRectF(m_selection)).adjusted(0, 0, -1, -1));
    }
}

void ImageWorkspace::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ImageWorkspace::scrollContentsBy(int, int) {
    viewport()->update();
    if (m_rulerUnit != UnitOff) {
        m_hRuler->update();
        m_vRuler->update();
    }
    if (m_pan->isVisible())
        m_pan->update();
}

void ImageWorkspace::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !hasImage() || m_busy)
        return;
    const QRect bounds(QPoint(0, 0), m_image.size());
    const QPoint at = imagePosition(event->position().toPoint());
    // The existing frame is tried first, so a press on it adjusts it and only a press elsewhere in
    // the picture starts a new one.
    if (m_select && !m_lock && !m_selection.isEmpty()
        && (selectionEdgesAt(at) != 0 || m_selection.contains(at))) {
        // The drawn rectangle is moved, or the edges under the press dragged.
        m_drag = Drag::Adjust;
        m_edges = selectionEdgesAt(at);
        m_selectionBefore = m_selection;
        m_dragStart = at;
    } else if (m_select && !m_lock && bounds.contains(at)) {
        m_drag = Drag::Select;
        m_selectionBefore = m_selection;
        m_dragStart = at;
        m_selection = QRect(at, QSize(0, 0));
        viewport()->update();
    } else if (m_dragScroll && !(m_select && !m_lock)) {
        m_drag = Drag::Scroll;
        // Scrolling is measured in viewport pixels, because the image position under the pointer
        // changes as the view moves.
        m_dragStart = event->position().toPoint();
        m_scrollStart = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
}

void ImageWorkspace::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_drag == Drag::Select) {
        const QRect bounds(QPoint(0, 0), m_image.size());
        QPoint at = imagePosition(pos);
        // The limit is the width itself, not the last pixel, because the end is exclusive.
        // Dragging from 10 to 15 selects 10 to 14, and dragging back from 10 to 5 selects 5 to 9.
        at.setX(std::clamp(at.x(), 0, m_image.width()));
        at.setY(std::clamp(at.y(), 0, m_image.height()));
        m_selection = QRect(QPoint(std::min(m_dragStart.x(), at.x()), std::min(m_dragStart.y(), at.y())),
                            QPoint(std::max(m_dragStart.x(), at.x()), std::max(m_dragStart.y(), at.y())) - QPoint(1, 1))
                          .intersected(bounds);
        viewport()->update();
    } else if (m_drag == Drag::Adjust) {
        const QPoint at = imagePosition(pos);
        const QPoint d = at - m_dragStart;
        // Each move starts again from the frame at the press, so a pointer that overshot the
        // border and comes back finds the frame in step with it.
        QRect r = m_selectionBefore;
        if (m_edges == 0) {
            // moved whole, kept inside the picture
            r.translate(std::clamp(d.x(), -r.left(), m_image.width() - 1 - r.right()),
                        std::clamp(d.y(), -r.top(), m_image.height() - 1 - r.bottom()));
        } else {
            // A dragged edge stops at the opposite one, so the frame keeps at least one pixel and
            // never turns over. A corner has two bits set and moves in both directions.
            if (m_edges & 1)
                r.setLeft(std::clamp(r.left() + d.x(), 0, r.right()));
            if (m_edges & 4)
                r.setRight(std::clamp(r.right() + d.x(), r.left(), m_image.width() - 1));
            if (m_edges & 2)
                r.setTop(std::clamp(r.top() + d.y(), 0, r.bottom()));
            if (m_edges & 8)
                r.setBottom(std::clamp(r.bottom() + d.y(), r.top(), m_image.height() - 1));
        }
        m_selection = r;
        viewport()->update();
    } else if (m_drag == Drag::Scroll) {
        const QPoint d = pos - m_dragStart;
        horizontalScrollBar()->setValue(m_scrollStart.x() - d.x());
        verticalScrollBar()->setValue(m_scrollStart.y() - d.y());
    }
}

void ImageWorkspace::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The drag state is cleared before the signal goes out, so a receiver finds the workspace at
    // rest. A drag that ends with the same frame is not reported.
    const Drag was = m_drag;
    m_drag = Drag::None;
    updateCursor();
    if ((was == Drag::Select || was == Drag::Adjust) && m_selection != m_selectionBefore)
        emit selectionChanged(m_selection);
}

int ImageWorkspace::selectionEdgesAt(const QPoint& at) const {
    if (m_selection.isEmpty())
        return 0;
    // About four screen pixels at the shown scale.
    const int grip = std::max(1, int(std::ceil(4.0 / std::max(m_scale, 0.01))));
    const QRect r = m_selection;
    // The tests below look at one axis each, so a point level with an edge but far from the frame
    // has to be ruled out first.
    if (at.x() < r.left() - grip || at.x() > r.right() + grip || at.y() < r.top() - grip || at.y() > r.bottom() + grip)
        return 0;
    int edges = 0;
    // Left is preferred to right and top to bottom, so opposite edges are never returned together,
    // even for a very narrow frame. The top left corner gives 1 + 2 = 3.
    if (std::abs(at.x() - r.left()) <= grip)
        edges |= 1;
    else if (std::abs(at.x() - r.right()) <= grip)
        edges |= 4;
    if (std::abs(at.y() - r.top()) <= grip)
        edges |= 2;
    else if (std::abs(at.y() - r.bottom()) <= grip)
        edges |= 8;
    return edges;
}

void ImageWorkspace::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || !hasImage()) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const double step = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    // Starts from the scale on display, not from m_factor, so zooming out of a fit mode continues
    // without a jump: a page fitted at 0.4 goes to 0.5. As 0.8 is the inverse of 1.25, a step up
    // and a step down cancel out within the limits.
    m_factor = std::clamp(m_scale * step, 0.05, 16.0);
    m_mode = ZoomActualSize;
    relayout();
    emit scaleChangedByUser();
}

bool ImageWorkspace::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (positionTips() && hasImage()) {
            const QPoint at = imagePosition(help->pos());
            if (QRect(QPoint(0, 0), m_image.size()).contains(at)) {
                QToolTip::showText(help->globalPos(), positionText(at), viewport());
                return true;
            }
        }
        // Off the picture, or with tips off, an old tip is removed; returning true keeps the event
        // from the base class.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// A dropped file is only read: the drop is always a copy, so the dragging program never
// removes the file, whatever it proposed.
void ImageWorkspace::dragEnterEvent(QDragEnterEvent* event) {
    // Only the first URL counts, as in dropEvent. With an empty list value(0) gives an empty QUrl,
    // which is not a local file.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void ImageWorkspace::dragMoveEvent(QDragMoveEvent* event) {
    // Qt sends move events only after the enter event was accepted, so the URL is not tested
    // again.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ImageWorkspace::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit fileDropped(urls.first().toLocalFile());
}

// ---- pan window ----

void ImageWorkspace::setPanWindowSize(int size) {
    size = std::clamp(size, 80, 800);
    m_pan->resize(size, size);
}

void ImageWorkspace::showPanWindow(const QString& caption) {
    m_pan->setWindowTitle(caption);
    m_pan->show();
    m_pan->update();
}

void ImageWorkspace::hidePanWindow() { m_pan->hideByProgram(); }

bool ImageWorkspace::isPanWindowShown() const { return m_pan->isVisible(); }

ImagePanWindow::ImagePanWindow(ImageWorkspace* workspace) : QWidget(workspace, Qt::Tool), m_ws(workspace) {
    setObjectName(QStringLiteral("PanWindow"));
    resize(250, 250);
}

void ImagePanWindow::hideByProgram() {
    // A close event that arrives during this call is not reported as the user's; closeEvent checks
    // the flag.
    m_byProgram = true;
    hide();
    m_byProgram = false;
}

// A 500 x 250 picture in a 250 x 250 window becomes 250 x 125 with its top at 62.5. Without a
// picture the result is empty, which callers test before dividing by the image width.
QRectF ImagePanWindow::pictureRect() const {
    const QImage& image = m_ws->image();
    if (image.isNull())
        return {};
    const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

QRectF ImagePanWindow::viewRect() const {
    const QRectF pic = pictureRect();
    if (pic.isEmpty())
        return {};
    // One factor does for both axes because the aspect ratio is kept. With a factor of 0.5,
    // visible columns 100 to 300 are framed from 50 to 150, plus the picture's left margin.
    const double s = pic.width() / m_ws->image().width();
    const QRectF vis = m_ws->visibleImageRect();
    return {pic.left() + vis.left() * s, pic.top() + vis.top() * s, vis.width() * s, vis.height() * s};
}

// The inverse of the mapping in viewRect. Positions beyond the picture are allowed: centreOn stops
// at the end of the scroll ranges.
void ImagePanWindow::moveViewTo(const QPointF& windowPos) {
    const QRectF pic = pictureRect();
    if (pic.isEmpty())
        return;
    const double s = pic.width() / m_ws->image().width();
    m_ws->centreOn((windowPos - pic.topLeft()) / s);
    update();
}

void ImagePanWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    const QRectF pic = pictureRect();
    if (pic.isEmpty())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pic, m_ws->image());
    p.setPen(QPen(Qt::red, 2));
    p.drawRect(viewRect());
}

void ImagePanWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        moveViewTo(event->position());
}

void ImagePanWindow::mouseMoveEvent(QMouseEvent* event) {
    // Move events carry no single button, so the held ones are tested.
    if (event->buttons() & Qt::LeftButton)
        moveViewTo(event->position());
}

void ImagePanWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!m_byProgram)
        emit m_ws->userClosedPanWindow();
}
