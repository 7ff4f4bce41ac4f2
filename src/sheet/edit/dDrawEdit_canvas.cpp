// Selecting, moving and resizing on the editor's canvas, and the status panels of the
// selection.
#include "sheet/edit/dDrawEdit.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QStatusBar>
#include <cmath>

#include "core/config/cImageObject.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "sheet/DrawEditBase.h"
#include "sheet/edit/dDrawEditCanvas.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"

namespace {

// A tie goes to the even neighbour under the default rounding mode, so 2.5 gives 2 and 3.5 gives
// 4.
int nearest(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// The twips are rounded first and the integer division then cuts off the rest. At 15 twips a
// pixel, 44.6 becomes 45 and so pixel 3, while 44.4 becomes 44 and so pixel 2.
int px(float twips) {
    return nearest(twips) / TwipsPerPixel;
}

// Puts v on a multiple of the span, cutting toward zero: with a span of 150, 449.6 rounds to 450
// and stays there, while 449.4 rounds to 449 and drops to 300. The span loses its fraction first
// and must still be at least 1, as it is the divisor.
float snapped(float v, float span) {
    const int s = static_cast<int>(span);
    return static_cast<float>(s * (nearest(v) / s));
}

// Indexed by handle number, in the order of the anchors in RefreshTransformPointer: 0 to 2 along
// the top, 3 and 4 at the left and right middle, 5 to 7 along the bottom. Opposite handles share a
// shape.
const Qt::CursorShape kHandleCursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                           Qt::SizeHorCursor,   Qt::SizeHorCursor, Qt::SizeBDiagCursor,
                                           Qt::SizeVerCursor,   Qt::SizeFDiagCursor};

} // namespace

// The handles are copies of places worked out from the item's destination rectangle, so this has
// to run again after each finished change of that rectangle. A null item leaves the old handles as
// they are.
void dDrawEdit::RefreshTransformPointer(cDrawItem* item) {
    if (!item)
        return;
    const float l = item->dstLeft(), t = item->dstTop(), w = item->dstWidth(), h = item->dstHeight();
    // Half the side of a handle: three pixels to each side of the anchor, in twips.
    const float half = static_cast<float>(nearest(3.0 * TwipsPerPixel));
    const QPointF anchors[8] = {{l, t},         {l + w / 2, t},     {l + w, t},     {l, t + h / 2},
                                {l + w, t + h / 2}, {l, t + h}, {l + w / 2, t + h}, {l + w, t + h}};
    m_handles.clear();
    // An object that is not a picture gets only the first anchor, its top left corner.
    // HitTestHandle recognises that case by the list holding one entry.
    const int count = item->ObjectType() == 0 ? 8 : 1;
    for (int i = 0; i < count; ++i)
        m_handles.append(QRectF(QPointF(anchors[i].x() - half, anchors[i].y() - half),
                                QPointF(anchors[i].x() + half, anchors[i].y() + half)));
    m_canvas->update();
}

// Returns the index of the handle at the point, or -1, and on a hit also sets the matching cursor.
// Callers that hover rely on that cursor and must not set another one after a hit.
int dDrawEdit::HitTestHandle(float x, float y, float m) {
    const auto inside = [x, y](double left, double top, double right, double bottom) {
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    for (int i = 0; i < m_handles.size(); ++i) {
        const QRectF& r = m_handles[i];
        bool hit = false;
        // Corners, and the single handle of a text, react on their own square grown by m on each
        // side.
        if (m_handles.size() == 1 || i == 0 || i == 2 || i == 5 || i == 7) {
            hit = inside(r.left() - m, r.top() - m, r.right() + m, r.bottom() + m);
        } else if (i == 1 || i == 6) {
            // The top and bottom edges react along the whole stretch between their two corner
            // squares, not just at the middle handle, so an edge can be gripped anywhere. Where an
            // edge overlaps the grown square of a corner, the lower index wins.
            const QRectF& a = m_handles[i == 1 ? 0 : 5];
            const QRectF& b = m_handles[i == 1 ? 2 : 7];
            hit = inside(a.right(), r.top() - m, b.left(), r.bottom() + m);
        } else {
            // The same for the left edge (between corners 0 and 5) and the right edge (between
            // corners 2 and 7), with the margin to the sides.
            const QRectF& a = m_handles[i == 3 ? 0 : 2];
            const QRectF& b = m_handles[i == 3 ? 5 : 7];
            hit = inside(r.left() - m, a.bottom(), r.right() + m, b.top());
        }
        if (hit) {
            m_canvas->setCursor(kHandleCursors[m_handles.size() == 1 ? 0 : i]);
            return i;
        }
    }
    return -1;
}

// Selecting and dragging take separate presses. The first press on an object ends in
// CanvasSelected; a further press on the same object chooses between CanvasMoving and
// CanvasResizing, which canvasMove then carries out and canvasRelease completes.
void dDrawEdit::canvasPress(Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y) {
    const float margin = static_cast<float>(nearest(5.0 * TwipsPerPixel));
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        const cDrawObject::Item_t hit = m_objects->HitTest(x, y, static_cast<qint32>(margin));
        // A press on empty canvas drops the selection with its handles and puts the default
        // profile back into the text panel, so the next text starts from those settings.
        if (!hit) {
            m_canvasState = CanvasIdle;
            SetSelectionTools(true, true);
            ReadDrawProfile(m_defaultProfileFile, false);
            m_handles.clear();
            m_selected.reset();
            m_canvas->update();
        } else {
            // Objects are compared by key. Pressing the object that is already selected skips this
            // block and keeps the state, which is what lets the press go on to a drag.
            if (!m_selected || m_selected->Key() != hit->Key()) {
                m_canvasState = CanvasIdle;
                if (m_mode)
                    m_mode->setSourceDrawItem(hit);
                m_selected = hit;
                // Selecting also brings the object to the front, and that marks it and the objects
                // it passes as changed.
                MosttopItemOrder(hit->Key());
                RefreshPicturehDC();
                RefreshTransformPointer(hit.get());
                // A picture has no text settings, so the panel returns to the default profile; a
                // text shows its own settings, ready to be changed.
                if (hit->ObjectType() == 0) {
                    ReadDrawProfile(m_defaultProfileFile, false);
                } else {
                    m_tools->setToolState(QStringLiteral("ID_TextInput"), 1);
                    FontSetting_ObjectToGrid(*hit);
                }
            }
            // The remove command is hidden for an object whose Flags are set.
            SetSelectionTools(hit->ObjectType() == 0, !hit->Flags());
            if (m_canvasState == CanvasIdle) {
                m_canvasState = CanvasSelected;
            } else {
                // Only pictures can be resized. A text gets -1 here and so is moved, wherever it
                // is gripped.
                m_activeHandle = hit->ObjectType() == 0 ? HitTestHandle(x, y, margin) : -1;
                if (m_activeHandle < 0) {
                    m_canvasState = CanvasMoving;
                    const float span = gridSpan();
                    // Pointer and object are both snapped, so the offset is a whole number of grid
                    // steps and the object lands on the grid. With a span of 150, x 460 and left
                    // 310 give 450 - 300 = 150; a pointer later at 620 snaps to 600 and puts the
                    // object at 450.
                    if (snapping()) {
                        m_dragOffsetX = snapped(x, span) - snapped(hit->dstLeft(), span);
                        m_dragOffsetY = snapped(y, span) - snapped(hit->dstTop(), span);
                    } else {
                        m_dragOffsetX = x - hit->dstLeft();
                        m_dragOffsetY = y - hit->dstTop();
                    }
                } else {
                    m_canvasState = CanvasResizing;
                }
            }
        }
    }
    refreshEditMenu();
    DispItemPoint();
}

// With the left button down this drags; with no button down it only chooses the cursor. The other
// buttons do nothing here.
void dDrawEdit::canvasMove(Qt::MouseButtons buttons, float x, float y) {
    if (buttons & Qt::LeftButton) {
        // The pointer is snapped before the state is looked at, so a resized edge follows the grid
        // just as a moved object does.
        if (snapping()) {
            const float span = gridSpan();
            x = snapped(x, span);
            y = snapped(y, span);
        }
        if (m_canvasState == CanvasMoving)
            MoveSelectedTo(x, y);
        else if (m_canvasState == CanvasResizing)
            ResizeSelectedTo(x, y);
        return;
    }
    if (buttons & (Qt::RightButton | Qt::MiddleButton))
        return;
    const float margin = static_cast<float>(nearest(5.0 * TwipsPerPixel));
    const cDrawObject::Item_t under = m_objects->HitTest(x, y, static_cast<qint32>(margin));
    if (m_canvasState != CanvasIdle) {
        // Forgets the handle of an earlier hover or drag, so that only a fresh hit counts.
        m_activeHandle = -1;
        if (under && under->ObjectType() == 0 && m_selected && m_selected->ObjectType() == 0) {
            m_activeHandle = HitTestHandle(x, y, margin);
            // HitTestHandle has already set the resize cursor; going on would replace it with the
            // hand.
            if (m_activeHandle >= 0)
                return;
        }
    }
    m_canvas->setCursor(under ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

// Takes the pointer's place and subtracts the offset stored by canvasPress. It changes the item at
// once and marks a drag as running; the caller has to end that drag.
void dDrawEdit::MoveSelectedTo(float x, float y) {
    if (!m_selected)
        return;
    cDrawItem& s = *m_selected;
    const float w = s.dstWidth(), h = s.dstHeight();
    const float scaleWidth = static_cast<float>(m_canvas->width() * TwipsPerPixel);
    const float scaleHeight = static_cast<float>(m_canvas->height() * TwipsPerPixel);
    float left = x - m_dragOffsetX;
    // Only the edge the object is heading for is checked. Moving right on a canvas of 9000 twips,
    // an object 3000 wide that would land at 6500 stops at 6000.
    if (left >= s.dstLeft())
        left = left + w > scaleWidth ? scaleWidth - w : left;
    else
        left = left < 0 ? 0 : left;
    float top = y - m_dragOffsetY;
    if (top >= s.dstTop())
        top = top + h > scaleHeight ? scaleHeight - h : top;
    else
        top = top < 0 ? 0 : top;
    // The first step of a drag has no earlier outline, so the object's place serves instead. It
    // has to be read before the setters below overwrite it.
    const QRectF before = m_dragging ? m_dragBox : QRectF(s.dstLeft(), s.dstTop(), w, h);
    s.setdstLeft(left);
    s.setdstTop(top);
    m_dragBox = QRectF(left, top, w, h);
    m_dragging = true;
    updateDragArea(before);
}

// Works from the object's present rectangle and keeps the side opposite the handle in place. Width
// and height may turn negative while the pointer is past that side; NormalizeSelected puts this
// right on release.
void dDrawEdit::ResizeSelectedTo(float x, float y) {
    if (!m_selected)
        return;
    cDrawItem& s = *m_selected;
    const float l = s.dstLeft(), t = s.dstTop(), w = s.dstWidth(), h = s.dstHeight();
    // A moved left or top edge stops at the canvas border. The right and bottom edges use the raw
    // x and y.
    const float xp = x > 0 ? x : 0, yp = y > 0 ? y : 0;
    switch (m_activeHandle) {
    case 0:
        // The size takes up what the corner gives away: with left 300 and width 600, a drag to 450
        // leaves a width of 300 - 450 + 600 = 450, so the right edge stays at 900.
        s.setdstLeft(xp);
        s.setdstTop(yp);
        s.setdstWidth(l - xp + w);
        s.setdstHeight(t - yp + h);
        break;
    case 1:
        s.setdstTop(yp);
        s.setdstHeight(t - yp + h);
        break;
    case 2:
        // The left edge is fixed here, so the width is simply the distance to the pointer: with
        // left 300, x 200 gives -100.
        s.setdstWidth(x - l);
        s.setdstTop(yp);
        s.setdstHeight(t - yp + h);
        break;
    case 3:
        s.setdstLeft(xp);
        s.setdstWidth(l - xp + w);
        break;
    case 4:
        s.setdstWidth(x - l);
        break;
    case 5:
        s.setdstLeft(xp);
        s.setdstWidth(l - xp + w);
        s.setdstHeight(y - t);
        break;
    case 6:
        s.setdstHeight(y - t);
        break;
    case 7:
        s.setdstWidth(x - l);
        s.setdstHeight(y - t);
        break;
    default:
        break;
    }
    // The copies made at the start are used, as the item already holds the new rectangle.
    const QRectF before = m_dragging ? m_dragBox : QRectF(l, t, w, h);
    m_dragBox = QRectF(s.dstLeft(), s.dstTop(), s.dstWidth(), s.dstHeight());
    m_dragging = true;
    updateDragArea(before);
}

void dDrawEdit::updateDragArea(const QRectF& before) {
    // Only the outline's old and new places are painted again during a drag.
    const auto pixels = [](const QRectF& r) {
        // A rectangle turned inside out by a resize would give an invalid pixel rectangle, so it
        // is turned the right way first.
        const QRectF n = r.normalized();
        return QRect(QPoint(px(static_cast<float>(n.left())), px(static_cast<float>(n.top()))),
                     QPoint(px(static_cast<float>(n.right())), px(static_cast<float>(n.bottom()))));
    };
    // Both places are joined, so the old outline disappears in the same repaint that draws the new
    // one. The extra pixels cover the outline's own line at the borders.
    m_dirty = pixels(before).united(pixels(m_dragBox)).adjusted(-2, -2, 3, 3);
    m_canvas->update(m_dirty);
}

// Turns a rectangle dragged inside out into one of positive size and then applies the kept
// proportions. Left 300 with width -100 becomes left 200 with width 100.
void dDrawEdit::NormalizeSelected() {
    if (!m_selected)
        return;
    cDrawItem& s = *m_selected;
    if (s.dstWidth() < 0) {
        const float left = s.dstLeft() - std::fabs(s.dstWidth());
        s.setdstLeft(left > 0 ? left : 0);
        s.setdstWidth(std::fabs(s.dstWidth()));
    }
    if (s.dstHeight() < 0) {
        const float top = s.dstTop() - std::fabs(s.dstHeight());
        s.setdstTop(top > 0 ? top : 0);
        s.setdstHeight(std::fabs(s.dstHeight()));
    }
    // The shorter side is kept and the longer one follows from the source. A source of 4000 x 3000
    // drawn at 2000 x 1200 becomes 1600 x 1200. A size of zero is left alone, as the source sizes
    // are divisors.
    if (m_keepAspect && s.dstWidth() > 0 && s.dstHeight() > 0 && s.srcWidth() > 0 && s.srcHeight() > 0) {
        if (s.dstWidth() >= s.dstHeight())
            s.setdstWidth(s.dstHeight() * s.srcWidth() / s.srcHeight());
        else
            s.setdstHeight(s.dstWidth() * s.srcHeight() / s.srcWidth());
    }
}

void dDrawEdit::canvasRelease(Qt::MouseButton button, float x, float y) {
    if (button == Qt::LeftButton && (m_canvasState == CanvasMoving || m_canvasState == CanvasResizing)) {
        // This runs after a move as well as after a resize, so the kept proportions can change a
        // picture's size then too. It must come before the handles are rebuilt from the new
        // rectangle.
        if (m_selected && m_selected->ObjectType() == 0)
            NormalizeSelected();
        // Cleared before the repaint, which would otherwise still draw the drag outline.
        m_dragging = false;
        RefreshPicturehDC();
        RefreshTransformPointer(m_selected.get());
    } else if (button == Qt::RightButton) {
        refreshEditMenu();
        // The coordinates arrive in twips, while the mapping to the screen needs pixels.
        m_tools->showPopup(QStringLiteral("ID_Popup_Menu"),
                           m_canvas->mapToGlobal(QPoint(static_cast<int>(x) / TwipsPerPixel,
                                                        static_cast<int>(y) / TwipsPerPixel)));
    }
    refreshEditMenu();
    DispItemPoint();
}

void dDrawEdit::canvasKey(int key, Qt::KeyboardModifiers mods) {
    if ((m_canvasState != CanvasSelected && m_canvasState != CanvasMoving) || !m_selected)
        return;
    cDrawItem& s = *m_selected;
    // Ctrl alone moves by one pixel. No modifier, or any other combination of them, moves by a
    // grid step.
    const float step = (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier
                           ? static_cast<float>(TwipsPerPixel)
                           : gridSpan();
    const float outerWidth = static_cast<float>(m_canvas->width() * TwipsPerPixel);
    const float outerHeight = static_cast<float>(m_canvas->height() * TwipsPerPixel);
    float left = s.dstLeft(), top = s.dstTop();
    switch (key) {
    case Qt::Key_Left:
        left = std::max(0.0f, left - step);
        break;
    case Qt::Key_Up:
        top = std::max(0.0f, top - step);
        break;
    case Qt::Key_Right:
        left += step;
        if (left + s.dstWidth() > outerWidth)
            left = outerWidth - s.dstWidth();
        break;
    case Qt::Key_Down:
        top += step;
        if (top + s.dstHeight() > outerHeight)
            top = outerHeight - s.dstHeight();
        break;
    case Qt::Key_Delete:
        // The remove command, as if chosen: the mode object removes the selection.
        emit m_tools->toolClick(QStringLiteral("ID_Cancel"));
        return;
    default:
        return;
    }
    // MoveSelectedTo subtracts the offset, and one left from an earlier mouse drag would shift the
    // object. canvasPress sets it again before the next move.
    m_dragOffsetX = m_dragOffsetY = 0;
    MoveSelectedTo(left, top);
    // MoveSelectedTo has started a drag, and no mouse release follows a key to end it.
    m_dragging = false;
    RefreshPicturehDC();
    RefreshTransformPointer(m_selected.get());
    DispItemPoint();
}

// Rounded to two decimals and written without trailing zeros: 567 twips give "10" and 1000 twips
// give "17.64".
QString dDrawEdit::statusMm(float twips) const {
    const double mm = std::round(twips / 56.7 * 100.0) / 100.0;
    return QString::number(mm, 'g', 12);
}

// Shows the selection as it stands at the call, so it has to follow each change of place or size.
// Without a selection the four panels are emptied.
void dDrawEdit::DispItemPoint() {
    if (!m_selected) {
        for (const char* key : {"SB_ID_Image", "SB_ID_Target", "SB_ID_Point", "SB_ID_Rect"})
            setStatus(QLatin1String(key), QString());
        return;
    }
    const cDrawItem& s = *m_selected;
    const bool picture = s.ObjectType() == 0;
    // In the other modes this panel is not written while something is selected.
    if (m_editMode == 0)
        setStatus(QStringLiteral("SB_ID_Image"),
                  picture ? QStringLiteral("画像ﾌｧｲﾙ : ") + ImageObject().ImageName(m_request.Number, s.Number())
                          : QString());
    setStatus(QStringLiteral("SB_ID_Target"), picture ? QStringLiteral("画像名 : ") + s.Name() : QString());
    setStatus(QStringLiteral("SB_ID_Point"), QStringLiteral(" %1 , %2 ( %3mm , %4mm )")
                                                 .arg(px(s.dstLeft()))
                                                 .arg(px(s.dstTop()))
                                                 .arg(statusMm(s.dstLeft()), statusMm(s.dstTop())));
    setStatus(QStringLiteral("SB_ID_Rect"), QStringLiteral(" %1 x %2 ( %3mm , %4mm )")
                                                .arg(px(s.dstWidth()))
                                                .arg(px(s.dstHeight()))
                                                .arg(statusMm(s.dstWidth()), statusMm(s.dstHeight())));
}
