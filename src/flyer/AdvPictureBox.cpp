/*
 * Keeps a flyer frame's picture in an off-screen image and paints that image onto the widget, so a
 * repaint never needs the picture source again. Callers clear the canvas, then draw on it through
 * beginDrawing(). The canvas takes the widget's size only in clearPicture(), so after a resize it
 * keeps the old size until the next clear.
 */
#include "flyer/AdvPictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/Twips.h"

namespace {
int twips() { return TwipsPerPixel > 0 ? TwipsPerPixel : 15; }
} // namespace

AdvPictureBox::AdvPictureBox(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    clearPicture();
}

void AdvPictureBox::clearPicture() {
    // At least 1 x 1 pixel, because a QImage of zero size is null and a painter cannot begin on
    // it.
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_canvas.fill(Qt::white);
    update();
}

int AdvPictureBox::ScaleWidth() const { return m_canvas.width() * twips(); }
int AdvPictureBox::ScaleHeight() const { return m_canvas.height() * twips(); }

void AdvPictureBox::beginDrawing(QPainter& painter) {
    painter.begin(&m_canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    update();
}

void AdvPictureBox::setSelected(bool selected) {
    m_selected = selected;
    update();
}

void AdvPictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, m_canvas);
    if (m_selected) {
        p.setPen(QPen(Qt::red, 2));
        // The 2 pixel pen straddles the outline, so the inset of 1 keeps the line inside the
        // widget. The canvas itself stays unmarked.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void AdvPictureBox::mousePressEvent(QMouseEvent* event) {
    m_clicks.isClick(this, event);
    QWidget::mousePressEvent(event);
}

void AdvPictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (m_clicks.isClick(this, event))
        emit Click();
    QWidget::mouseReleaseEvent(event);
}

void AdvPictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's own handler would take it as a press.
    m_clicks.isClick(this, event);
    if (ClickWatch::isDblClick(this, event))
        emit DblClick();
    event->ignore();
}
