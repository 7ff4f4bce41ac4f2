/*
 * Keeps drawn objects as points in image pixels and turns mouse input into them, so a change of
 * the workspace's transform alters only how they are shown. A left press selects an object, adds a
 * text or stamp at once, or starts m_pending, which follows the mouse and joins m_objects on
 * release. One painting routine serves both the screen, through the workspace's transform, and the
 * merge, without it. m_selected is an index into m_objects, so emptying the list resets it too.
 */
#include "platform/image/AnnotationLayer.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/image/ImageWorkspace.h"

namespace {

// One prompt shared by every layer; while it is empty, askText() falls back to the input dialog.
AnnotationLayer::TextPrompt& textPrompt() {
    static AnnotationLayer::TextPrompt prompt;
    return prompt;
}

QString askText(QWidget* parent) {
    if (textPrompt())
        return textPrompt()(parent);
    return QInputDialog::getText(parent, QStringLiteral("テキスト"), QStringLiteral("文字を入力してください"));
}

// The points come in drag order, so a drag up or left would give a negative size: from (50,40) to
// (10,20) normalized() makes a box at (10,20), 40 wide and 20 high.
QRectF boxOf(const AnnotationLayer::Object& o) {
    if (o.points.size() < 2)
        return QRectF(o.points.value(0), QSizeF());
    return QRectF(o.points[0], o.points[1]).normalized();
}

void paintObject(QPainter& p, const AnnotationLayer::Object& o) {
    // Width 1 is measured in image pixels, so the line grows with the zoom on screen and is one
    // pixel wide when merged.
    p.setPen(QPen(o.fore, 1));
    p.setBrush(Qt::NoBrush);
    switch (o.tool) {
    case AnnotationLayer::ToolText: {
        p.setFont(o.font);
        const QPointF at = o.points.value(0);
        // The huge rectangle only gives room; boundingRect() returns the part the text takes, and
        // just that part is filled before the text is drawn over it.
        const QRectF r = p.fontMetrics().boundingRect(QRect(at.toPoint(), QSize(100000, 100000)),
                                                      Qt::AlignLeft | Qt::AlignTop, o.text);
        p.fillRect(r, o.back);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, o.text);
        break;
    }
    case AnnotationLayer::ToolLine:
        if (o.points.size() >= 2)
            p.drawLine(o.points[0], o.points[1]);
        break;
    case AnnotationLayer::ToolRectangle:
        p.drawRect(boxOf(o));
        break;
    case AnnotationLayer::ToolEllipse:
        p.drawEllipse(boxOf(o));
        break;
    case AnnotationLayer::ToolFreehand:
        p.drawPolyline(o.points.constData(), int(o.points.size()));
        break;
    case AnnotationLayer::ToolStamp:
        p.drawImage(o.points.value(0), o.stamp);
        break;
    default:
        break;
    }
}

// How far beside a thin object (a line, a frame) a press still takes it, in image pixels.
constexpr qreal kGrip = 3.0;

} // namespace

QRectF AnnotationLayer::objectBox(const Object& o) {
    switch (o.tool) {
    case ToolText: {
        const QFontMetricsF metrics(o.font);
        const QRectF r = metrics.boundingRect(QRectF(o.points.value(0), QSizeF(100000, 100000)),
                                              Qt::AlignLeft | Qt::AlignTop, o.text);
        return r;
    }
    case ToolStamp:
        return QRectF(o.points.value(0), QSizeF(o.stamp.size()));
    case ToolFreehand: {
        QRectF r(o.points.value(0), QSizeF());
        for (const QPointF& p : o.points)
            r = r.united(QRectF(p, QSizeF()));
        return r.normalized();
    }
    default:
        return boxOf(o);
    }
}

int AnnotationLayer::objectAt(const QPointF& at) const {
    // Later objects are painted over earlier ones, so the search runs from the end. The grip gives
    // flat boxes an area: a line from (10,20) to (50,20) is hit from y 17 to 23.
    for (int i = int(m_objects.size()) - 1; i >= 0; --i)
        if (objectBox(m_objects[i]).adjusted(-kGrip, -kGrip, kGrip, kGrip).contains(at))
            return i;
    return -1;
}

AnnotationLayer::AnnotationLayer(ImageWorkspace* workspace) : QWidget(workspace->viewport()), m_ws(workspace) {
    setObjectName(QStringLiteral("AnnotationLayer"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(workspace->viewport()->rect());
    // The layer is a child of the viewport but in no layout, so it must watch the viewport's
    // resizes to keep covering it.
    workspace->viewport()->installEventFilter(this);
    hide();
}

// Switching either way drops a half-finished drag and the selection but keeps the objects.
void AnnotationLayer::setLayerOn(bool on) {
    m_on = on;
    m_dragging = false;
    m_moving = false;
    m_selected = -1;
    setVisible(on);
    if (on) {
        setGeometry(parentWidget()->rect());
        raise();
    }
}

void AnnotationLayer::setTool(int tool) {
    m_tool = tool;
    m_dragging = false;
    m_moving = false;
    if (tool != ToolSelect && m_selected >= 0) {
        m_selected = -1;
        update();
    }
}

void AnnotationLayer::setStampTransColor(const QColor& c) {
    m_trans = c;
    reloadStamp();
}

void AnnotationLayer::setStampFile(const QString& path) {
    m_stampFile = path;
    reloadStamp();
}

void AnnotationLayer::reloadStamp() {
    // Cleared first, so that each early return below leaves no stamp rather than the previous one.
    m_stamp = QImage();
    if (m_stampFile.isEmpty() || !QFileInfo(m_stampFile).isFile())
        return;
    QImage read(m_stampFile);
    if (read.isNull())
        return;
    // The loop below writes whole QRgb values into the scan lines, which needs 32 bits per pixel.
    read = read.convertToFormat(QImage::Format_ARGB32);
    // The comparison covers alpha as well, hence the forced 0xFF: only fully opaque pixels of the
    // colour match (mask index 1) and are made transparent.
    const QImage mask = read.createMaskFromColor(m_trans.rgb() | 0xFF000000u, Qt::MaskInColor);
    for (int y = 0; y < read.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(read.scanLine(y));
        for (int x = 0; x < read.width(); ++x)
            if (mask.pixelIndex(x, y) == 1)
                line[x] = qRgba(0, 0, 0, 0);
    }
    m_stamp = read;
}

void AnnotationLayer::addObject(const Object& object) {
    m_objects << object;
    update();
    emit objectsChanged();
}

void AnnotationLayer::draw(const QPointF& from, const QPointF& to, const QString& text) {
    Object o;
    o.tool = m_tool;
    o.points = {from, to};
    o.text = text;
    o.fore = m_fore;
    o.back = m_back;
    o.font = m_font;
    // Each object carries its own stamp, colours and font, so later changes of the settings leave
    // it as it was drawn.
    if (m_tool == ToolStamp) {
        if (m_stamp.isNull())
            return;
        o.stamp = m_stamp;
    }
    // A cancelled prompt arrives here as an empty text and adds nothing.
    if (m_tool == ToolText && text.isEmpty())
        return;
    addObject(o);
}

void AnnotationLayer::mergeInto(QImage& image) {
    if (!image.isNull() && holdsObjects()) {
        // No transform is set, since the points already are pixels of this image. The inner scope
        // ends the painter before the layer is emptied, which happens for a null image too.
        QPainter p(&image);
        for (const Object& o : std::as_const(m_objects))
            paintObject(p, o);
    }
    clear();
}

void AnnotationLayer::clear() {
    m_selected = -1;
    m_moving = false;
    // An already empty layer sends no signal.
    if (m_objects.isEmpty())
        return;
    m_objects.clear();
    update();
    emit objectsChanged();
}

void AnnotationLayer::paintObjects(QPainter& painter) const {
    for (const Object& o : m_objects)
        paintObject(painter, o);
}

void AnnotationLayer::setTextPrompt(TextPrompt prompt) { textPrompt() = std::move(prompt); }

QPointF AnnotationLayer::toImage(const QPointF& viewPos) const {
    if (m_ws == nullptr)
        return viewPos;
    // With a transform that doubles and then shifts by (10,0), the view point (30,40) maps back to
    // (10,20).
    return m_ws->transform().inverted().map(viewPos);
}

void AnnotationLayer::paintEvent(QPaintEvent*) {
    if (m_ws == nullptr)
        return;
    QPainter p(this);
    p.setTransform(m_ws->transform());
    paintObjects(p);
    // The object being dragged is not in m_objects yet, so it is painted separately, on top.
    if (m_dragging) {
        Object shown = m_pending;
        paintObject(p, shown);
    }
    if (m_selected >= 0 && m_selected < m_objects.size()) {
        // Pen width 0 is cosmetic: the frame stays one screen pixel wide at any zoom.
        QPen frame(Qt::black, 0, Qt::DashLine);
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        p.drawRect(objectBox(m_objects[m_selected]).adjusted(-kGrip, -kGrip, kGrip, kGrip));
    }
}

void AnnotationLayer::mousePressEvent(QMouseEvent* event) {
    // An ignored press goes on to the parent widget, the viewport.
    if (!m_on || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF at = toImage(event->position());
    if (m_tool == ToolSelect) {
        const int hit = objectAt(at);
        if (hit != m_selected) {
            m_selected = hit;
            update();
        }
        if (hit < 0) {
            // Beside every object the mouse stays the workspace's (drag scrolling).
            event->ignore();
            return;
        }
        m_moving = true;
        m_moveFrom = at;
        return;
    }
    if (m_tool == ToolText) {
        const QString text = askText(this);
        draw(at, at, text);
        return;
    }
    if (m_tool == ToolStamp) {
        draw(at, at);
        return;
    }
    // Both points start at the press, so the move and release handlers can write points[1] without
    // a check; a freehand path appends to them instead.
    m_pending = Object();
    m_pending.tool = m_tool;
    m_pending.points = {at, at};
    m_pending.fore = m_fore;
    m_dragging = true;
}

void AnnotationLayer::mouseMoveEvent(QMouseEvent* event) {
    if (m_moving) {
        moveSelected(toImage(event->position()));
        return;
    }
    if (!m_dragging)
        return;
    const QPointF at = toImage(event->position());
    if (m_pending.tool == ToolFreehand)
        m_pending.points << at;
    else
        m_pending.points[1] = at;
    update();
}

void AnnotationLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (m_moving && event->button() == Qt::LeftButton) {
        moveSelected(toImage(event->position()));
        m_moving = false;
        return;
    }
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    const QPointF at = toImage(event->position());
    if (m_pending.tool == ToolFreehand)
        m_pending.points << at;
    else
        m_pending.points[1] = at;
    m_dragging = false;
    // Back colour and font are filled in only now, as the tools drawn by dragging do not paint
    // with them.
    m_pending.back = m_back;
    m_pending.font = m_font;
    addObject(m_pending);
}

void AnnotationLayer::moveSelected(const QPointF& to) {
    if (m_selected < 0 || m_selected >= m_objects.size())
        return;
    // Each step counts from the last mouse point: a press at (10,10) and moves to (14,10) and
    // (20,12) shift by (4,0) and then (6,2). A release where the last move ended gives a zero step
    // and no further signal.
    const QPointF by = to - m_moveFrom;
    if (by.isNull())
        return;
    for (QPointF& p : m_objects[m_selected].points)
        p += by;
    m_moveFrom = to;
    update();
    emit objectsChanged();
}

bool AnnotationLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base class returns false, so the viewport still gets its own event.
    return QWidget::eventFilter(watched, event);
}
