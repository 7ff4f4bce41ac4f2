/*
 * Forwards paint, mouse and key events of the canvas widget to the editor, which holds all
 * selection and drag state. Mouse positions are turned from widget pixels into twips on the way.
 */
#include "sheet/edit/dDrawEditCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "sheet/edit/dDrawEdit.h"
#include "ui/Twips.h"

dDrawEditCanvas::dDrawEditCanvas(dDrawEdit* editor) : QWidget(nullptr), m_editor(editor) {
    setObjectName(QStringLiteral("picCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintCanvas must fill the whole clip it gets.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The canvas font: the face a text falls back to when its own is not installed.
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(12);
    setFont(font);
}

void dDrawEditCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_editor->paintCanvas(painter, event->rect());
}

void dDrawEditCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QPointF p = event->position() * TwipsPerPixel;
    m_editor->canvasPress(event->button(), event->modifiers(), static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void dDrawEditCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position() * TwipsPerPixel;
    m_editor->canvasMove(event->buttons(), static_cast<float>(p.x()), static_cast<float>(p.y()));
}

// Qt grabs the mouse during a press, so a drag can end outside the canvas, even at negative
// coordinates.
void dDrawEditCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position() * TwipsPerPixel;
    m_editor->canvasRelease(event->button(), static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void dDrawEditCanvas::keyPressEvent(QKeyEvent* event) {
    m_editor->canvasKey(event->key(), event->modifiers());
}
