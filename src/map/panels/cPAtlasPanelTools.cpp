/*
 * Keeps the region rectangle and the measure line as lists of geographic points, redraws their
 * view elements from those lists, and renders a map area into an image. Press, move and release
 * drive the region through m_state; moving and resizing work in pixels and are converted back to
 * coordinates after each step. A measure press adds a point, while undo and redo pass points
 * between two lists and redraw. The lists are null until reset(), and the sheets must be named
 * before anything is drawn on them. Finished changes and clearings are reported through the hooks.
 */
#include "map/panels/cPAtlasPanelTools.h"

#include "map/mPAtlasHelper.h"
#include "platform/dialogs/MessageService.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <utility>

namespace {

bool defaultDrawer(MapView& view, QImage& image, const MapView::Position& centre, int width, int height) {
    return view.drawArea(&image, centre, width, height);
}

void captureMessage(const QString& text, int icon) {
    MsgBox::show(text, MsgBox::vbOKOnly | icon, QStringLiteral("画像保存エラー"));
}

} // namespace

// The view is kept as a plain pointer, so it must be non-null and outlive this object; cursorOwner
// may be null.
cPAtlasPanelTools::cPAtlasPanelTools(MapView* view, QWidget* cursorOwner, Hooks hooks)
    : m_view(view), m_cursorOwner(cursorOwner), m_hooks(std::move(hooks)), m_drawer(defaultDrawer) {}

void cPAtlasPanelTools::setSheets(const QString& region, const QString& measureLine, const QString& measureMarks) {
    m_regionSheet = region;
    m_lineSheet = measureLine;
    m_markSheet = measureMarks;
}

void cPAtlasPanelTools::setStyles(const QString& region, const QString& measureLine, const QString& measureMarks) {
    m_regionStyle = region;
    m_lineStyle = measureLine;
    m_markStyle = measureMarks;
}

// Makes new lists instead of emptying the old ones, so a list handed out earlier by regionPoints()
// keeps its points. The element ids are only forgotten and nothing is taken off the view here.
void cPAtlasPanelTools::reset() {
    m_region = std::make_shared<cGeopointList>();
    m_measure = std::make_shared<cGeopointList>();
    m_redo = std::make_shared<cGeopointList>();
    m_state = 0;
    m_handle = -1;
    m_anchor = QPoint();
    m_regionId.clear();
    m_lineId.clear();
    m_startId.clear();
    m_labelId.clear();
    m_labelText.clear();
}

// With the lists null, presses, moves, drawing, undo and redo return early until the next reset().
void cPAtlasPanelTools::release() {
    m_region.reset();
    m_measure.reset();
    m_redo.reset();
    m_state = 0;
    m_handle = -1;
    m_regionId.clear();
    m_lineId.clear();
    m_startId.clear();
    m_labelId.clear();
    m_labelText.clear();
}

// ---- points ----------------------------------------------------------------

MapView::Position cPAtlasPanelTools::toPosition(const cGeopoint& point) const {
    // A point that carries no datum of its own is read in the panel's datum.
    return {point.Latitude(), point.Longitude(), point.Datum().isEmpty() ? m_datum : point.Datum()};
}

// The numeric coordinates stay in the position's own datum, while the two texts are made from its
// conversion to tokyo and written only when that succeeds. The stored pixel holds just for the
// view as it is at this moment.
void cPAtlasPanelTools::fillPoint(cGeopoint& point, const Position& position) const {
    const QString datum = position.datum.isEmpty() ? m_datum : position.datum;
    const Position p{position.lat, position.lon, datum};
    point.setLatitude(p.lat);
    point.setLongitude(p.lon);
    Position tokyo;
    if (MapView::convertDatum(p, QStringLiteral("tokyo"), tokyo)) {
        QString latText, lonText;
        MapView::toTexts(tokyo, latText, lonText);
        point.setEncryptedLatitude(latText);
        point.setEncryptedLongitude(lonText);
    }
    const QPoint px = m_view->pixelOfRounded(p);
    point.setXpos(px.x());
    point.setYpos(px.y());
    point.setDatum(datum);
}

// Worked out afresh from the coordinates, because the stored Xpos and Ypos go stale once the map
// moves or zooms.
QPoint cPAtlasPanelTools::pixelOf(const cGeopoint& point) const { return m_view->pixelOfRounded(toPosition(point)); }

// Any value outside 1 to 3 gives the right side, which is also how the default alignment 4 is
// served.
int cPAtlasPanelTools::LabelPositionCode(std::int32_t align) {
    switch (align) {
    case 1: return MapView::LabelAbove;
    case 2: return MapView::LabelBelow;
    case 3: return MapView::LabelLeft;
    default: return MapView::LabelRight;
    }
}

// ---- region ----------------------------------------------------------------

void cPAtlasPanelTools::setCursorCode(int code) {
    if (!m_cursorOwner)
        return;
    // 6 is the diagonal for the top-right and bottom-left corners, 8 the one for the other two.
    // Codes not listed, such as 0, drop the widget's own cursor.
    switch (code) {
    case 6: m_cursorOwner->setCursor(Qt::SizeBDiagCursor); break;
    case 7: m_cursorOwner->setCursor(Qt::SizeVerCursor); break;
    case 8: m_cursorOwner->setCursor(Qt::SizeFDiagCursor); break;
    case 9: m_cursorOwner->setCursor(Qt::SizeHorCursor); break;
    case 15: m_cursorOwner->setCursor(Qt::SizeAllCursor); break;
    default: m_cursorOwner->unsetCursor(); break;
    }
}

void cPAtlasPanelTools::applyDragging(std::int32_t mode) {
    if (mode == 0)
        m_view->setMouseDragging(true);
    else if (mode == 1)
        m_view->setMouseDragging(m_state == 2);
    else if (mode == 2)
        m_view->setMouseDragging(false);
}

// Replaces the element on each call, so m_regionId changes and must not be kept elsewhere. With
// fewer than two corners it returns before removing anything.
void cPAtlasPanelTools::DrawRegion() {
    if (!m_region || m_region->Count() < 2)
        return;
    const Point a = m_region->Item(0), b = m_region->Item(1);
    const Position pa = toPosition(*a), pb = toPosition(*b);
    // The sum is made in double so that it cannot overflow 32 bits. Halves round to the even
    // number in the default rounding mode: 100 and 103 give 101.5 and so 102, while 100 and 105
    // give 102.5 and also 102.
    const Position centre{std::int32_t(std::nearbyint((double(pa.lat) + pb.lat) / 2)),
                          std::int32_t(std::nearbyint((double(pa.lon) + pb.lon) / 2)), m_datum};
    // The size comes from plane coordinates as absolute differences, so the corners may be
    // crossed, as they can be during a drag.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m_view->toPlane(pa, x0, y0);
    m_view->toPlane(pb, x1, y1);
    if (!m_regionId.isEmpty())
        m_view->removeElement(m_regionSheet, m_regionId);
    m_regionId = m_view->addRectangle(m_regionSheet, centre, std::abs(x0 - x1), std::abs(y0 - y1), m_regionStyle);
}

// Empties the shared list in place, so holders of regionPoints() see it empty too. Outside mode 0
// the view's dragging goes off, which lets the next drag draw a new rectangle instead of moving
// the map. The hook runs even when there was no region.
void cPAtlasPanelTools::ClearRegion() {
    if (!m_regionId.isEmpty())
        m_view->removeElement(m_regionSheet, m_regionId);
    m_regionId.clear();
    if (m_region)
        m_region->Clear();
    m_state = 0;
    m_handle = -1;
    setCursorCode(0);
    m_view->setMouseDragging(mode() == 0);
    if (m_hooks.regionCleaned)
        m_hooks.regionCleaned();
}

// Writes into the two existing points, so the list must already hold both; the callers check this.
void cPAtlasPanelTools::storeCorners(QPoint p0, QPoint p1) {
    fillPoint(*m_region->Item(0), m_view->positionAt(p0.x(), p0.y()));
    fillPoint(*m_region->Item(1), m_view->positionAt(p1.x(), p1.y()));
}

// Makes corner 0 the top-left and corner 1 the bottom-right, which the handle bands rely on. The
// axes are swapped separately: a drag from (50,80) to (120,20) is stored as (50,20) and (120,80).
void cPAtlasPanelTools::NormalizeRegion() {
    if (!m_region || m_region->Count() < 2)
        return;
    QPoint p0 = pixelOf(*m_region->Item(0)), p1 = pixelOf(*m_region->Item(1));
    if (p1.x() < p0.x()) {
        const int t = p0.x();
        p0.setX(p1.x());
        p1.setX(t);
    }
    if (p1.y() < p0.y()) {
        const int t = p0.y();
        p0.setY(p1.y());
        p1.setY(t);
    }
    storeCorners(p0, p1);
}

// Sets the cursor as well as returning the handle. -1 means either no region or no band hit, so
// callers first ask the view whether the pointer is on the rectangle.
std::int32_t cPAtlasPanelTools::HitTestRegionHandle(int x, int y) {
    if (!m_region || m_region->Count() < 2)
        return -1;
    const QPoint p0 = pixelOf(*m_region->Item(0)), p1 = pixelOf(*m_region->Item(1));
    const int x0 = p0.x(), y0 = p0.y(), x1 = p1.x(), y1 = p1.y();
    constexpr int band = 4;
    const struct {
        int xa, xb, ya, yb, cursor;
    } bands[] = {
        {x0, x0 + band, y0, y0 + band, 8},           {x0 + band, x1 - band, y0, y0 + band, 7},
        {x1 - band, x1, y0, y0 + band, 6},           {x0, x0 + band, y0 + band, y1 - band, 9},
        {x1 - band, x1, y0 + band, y1 - band, 9},    {x0, x0 + band, y1 - band, y1, 6},
        {x0 + band, x1 - band, y1 - band, y1, 7},    {x1 - band, x1, y1 - band, y1, 8},
    };
    // The first match wins where bands share pixels. With corners (100,100) and (200,180), the
    // point (104,102) lies in bands 0 and 1 and gives 0. In a rectangle narrower than 8 pixels the
    // top and bottom bands are empty and only the other bands can match.
    for (int i = 0; i < 8; ++i) {
        const auto& b = bands[i];
        if (x >= b.xa && x <= b.xb && y >= b.ya && y <= b.yb) {
            setCursorCode(b.cursor);
            return i;
        }
    }
    setCursorCode(15);
    return -1;
}

// Starts a rectangle in state 0 and picks up a finished one in state 2; presses in the other
// states are ignored.
void cPAtlasPanelTools::regionPress(int x, int y, const Position& at) {
    if (!m_region)
        return;
    if (m_state == 0) {
        m_state = 1;
        if (!m_regionId.isEmpty())
            m_view->removeElement(m_regionSheet, m_regionId);
        m_regionId.clear();
        m_region->Clear();
        cGeopoint p;
        fillPoint(p, at);
        m_region->Add(p);
    } else if (m_state == 2) {
        if (!m_view->hitTest(m_regionSheet, x, y).isEmpty()) {
            // Without this the map would pan under the rectangle being dragged; regionRelease
            // turns it on again.
            m_view->setMouseDragging(false);
            const std::int32_t handle = HitTestRegionHandle(x, y);
            if (handle == -1) {
                const QPoint p0 = m_region->Count() > 0 ? pixelOf(*m_region->Item(0)) : QPoint();
                // The grip offset from corner 0 keeps the rectangle from jumping to the pointer.
                // With the corner at (100,100), a press at (130,110) stores (30,10), and a move to
                // (150,115) then puts the corner at (120,105).
                m_anchor = QPoint(x - p0.x(), y - p0.y());
                m_state = 3;
            } else {
                m_handle = handle;
                m_state = 4;
            }
        } else {
            setCursorCode(0);
        }
    }
}

void cPAtlasPanelTools::regionMove(bool leftHeld, int x, int y, const Position& at) {
    if (!m_region)
        return;
    if (leftHeld && (m_state == 1 || m_state == 3 || m_state == 4)) {
        if (m_state == 1) {
            // The first move finds one corner and adds the second; later moves replace it, so the
            // list stays at two points.
            if (m_region->Count() >= 2)
                m_region->RemoveAt(1);
            else if (m_region->Count() == 0)
                return;
            cGeopoint p;
            fillPoint(p, at);
            m_region->Add(p);
        } else if (m_region->Count() >= 2) {
            QPoint p0 = pixelOf(*m_region->Item(0)), p1 = pixelOf(*m_region->Item(1));
            if (m_state == 3) {
                // The size is taken before corner 0 moves, so both corners shift by the same
                // amount.
                const QPoint size = p1 - p0;
                p0 = QPoint(x, y) - m_anchor;
                p1 = p0 + size;
            } else {
                // An edge may be pulled past the opposite one. The handle number stays the same
                // until the release, which puts the corners in order again.
                switch (m_handle) {
                case 0: p0 = QPoint(x, y); break;
                case 1: p0.setY(y); break;
                case 2: p1.setX(x); p0.setY(y); break;
                case 3: p0.setX(x); break;
                case 4: p1.setX(x); break;
                case 5: p0.setX(x); p1.setY(y); break;
                case 6: p1.setY(y); break;
                case 7: p1 = QPoint(x, y); break;
                default: break;
                }
            }
            storeCorners(p0, p1);
        }
        DrawRegion();
    } else if (!leftHeld && m_state == 2) {
        // Called for its cursor only; the returned handle is not needed while hovering.
        if (!m_view->hitTest(m_regionSheet, x, y).isEmpty())
            HitTestRegionHandle(x, y);
        else
            setCursorCode(0);
    }
}

void cPAtlasPanelTools::regionRelease() {
    if (m_state != 1 && m_state != 3 && m_state != 4)
        return;
    // The corners are put in order before state 2 allows handle tests again, and the hook comes
    // last so that its receiver finds the final corners, state and dragging.
    NormalizeRegion();
    m_anchor = QPoint();
    m_handle = -1;
    m_state = 2;
    m_view->setMouseDragging(true);
    if (m_hooks.regionChanged)
        m_hooks.regionChanged();
}

// ---- measurement -----------------------------------------------------------

QString cPAtlasPanelTools::MeasureText(double metres) {
    QString text;
    if (metres >= 1000)
        text = QString::number(metres / 1000, 'f', 1) + QStringLiteral("km ");
    else
        text = QString::number(std::round(metres), 'f', 0) + QStringLiteral("m ");
    // Rounds to whole metres first, then drops the started minute: 159.6 becomes 160 and gives 2,
    // while 159.4 becomes 159 and gives 1.
    const auto minutes = static_cast<long long>(std::nearbyint(metres)) / 80;
    return text + QStringLiteral("徒歩でおよそ ") + QString::number(minutes) + QStringLiteral("分");
}

void cPAtlasPanelTools::removeMeasureMarks() {
    if (!m_lineId.isEmpty())
        m_view->removeElement(m_lineSheet, m_lineId);
    if (!m_startId.isEmpty())
        m_view->removeElement(m_markSheet, m_startId);
    if (!m_labelId.isEmpty())
        m_view->removeElement(m_markSheet, m_labelId);
    m_lineId.clear();
    m_startId.clear();
    m_labelId.clear();
    m_labelText.clear();
}

void cPAtlasPanelTools::DrawMeasure() {
    // Done before the count is checked, so undoing the last remaining point also clears the map.
    removeMeasureMarks();
    if (!m_measure || m_measure->Count() < 1)
        return;
    QList<Position> positions;
    for (const Point& p : *m_measure)
        positions.append(toPosition(*p));
    m_lineId = m_view->addPolyline(m_lineSheet, positions, m_lineStyle);
    if (MapView::Style* s = m_view->elementStyle(m_lineId)) {
        s->labelVisible = false;
        s->extra.insert(13, 18);
        s->extra.insert(14, 18);
        m_view->setElementVisible(m_lineId, true);
    }
    m_startId = m_view->addPoint(m_markSheet, positions.first(), QString(), m_markStyle);
    if (positions.size() >= 2) {
        // elementLength needs the line added above, so the line has to be on its sheet before the
        // text is made.
        const double metres = m_distanceFromLine ? m_view->elementLength(m_lineId) : m_view->distance(positions);
        m_labelText = MeasureText(metres);
        m_labelId = m_view->addPoint(m_markSheet, positions.last(), m_labelText, m_markStyle);
        if (MapView::Style* s = m_view->elementStyle(m_labelId)) {
            // The label mark keeps the style's start icon beside its distance text.
            s->labelVisible = true;
            s->labelPosition = LabelPositionCode(m_measureAlign);
            m_view->setElementVisible(m_labelId, true);
        }
    }
}

// Empties the shared point list in place and raises the hook even when nothing was measured.
void cPAtlasPanelTools::ClearMeasure() {
    removeMeasureMarks();
    if (m_measure)
        m_measure->Clear();
    m_view->setMouseDragging(mode() == 0);
    if (m_hooks.measureCleaned)
        m_hooks.measureCleaned();
}

// Returns the number of points left. With A, B, C it leaves A, B, puts C on the redo list and
// returns 2. Points are pushed and taken at the end of both lists, so redo brings them back in
// their original order.
std::int32_t cPAtlasPanelTools::UndoMeasure() {
    if (!m_measure || m_measure->Count() < 1)
        return 0;
    const Point last = m_measure->Item(m_measure->Count() - 1);
    m_redo->Add(*last);
    m_measure->RemoveAt(m_measure->Count() - 1);
    DrawMeasure();
    return m_measure->Count();
}

// Returns the redo steps still left, not the number of points; 0 also means there was nothing to
// redo.
std::int32_t cPAtlasPanelTools::RedoMeasure() {
    if (!m_redo || m_redo->Count() < 1)
        return 0;
    const Point last = m_redo->Item(m_redo->Count() - 1);
    m_measure->Add(*last);
    m_redo->RemoveAt(m_redo->Count() - 1);
    DrawMeasure();
    return m_redo->Count();
}

void cPAtlasPanelTools::measurePress(const Position& at) {
    if (!m_measure)
        return;
    cGeopoint p;
    fillPoint(p, at);
    m_measure->Add(p);
    DrawMeasure();
}

void cPAtlasPanelTools::measureRelease() {
    // A new point ends the redo chain, since points undone earlier would otherwise be appended
    // after it.
    if (m_redo && m_redo->Count() > 0)
        m_redo->Clear();
    if (m_hooks.measureChanged)
        m_hooks.measureChanged();
}

// ---- capture ---------------------------------------------------------------

bool cPAtlasPanelTools::CaptureMap(const QString& fileName, QLabel* pictureBox, mPAtlasHelper::ImageHolder* image) {
    // The drawn region, else the whole visible map around the view's centre.
    const bool region = !m_regionId.isEmpty() && m_region && m_region->Count() >= 2;
    Position centre = m_view->center();
    int width = m_view->width(), height = m_view->height();
    if (region) {
        const Position a = toPosition(*m_region->Item(0)), b = toPosition(*m_region->Item(1));
        centre = {std::int32_t(std::nearbyint((double(a.lat) + b.lat) / 2)),
                  std::int32_t(std::nearbyint((double(a.lon) + b.lon) / 2)), m_datum};
        // The image size is the rectangle's size on screen, so the same region gives a larger
        // image at a higher zoom.
        const QPoint p0 = m_view->pixelOfRounded(a), p1 = m_view->pixelOfRounded(b);
        width = std::abs(p1.x() - p0.x());
        height = std::abs(p1.y() - p0.y());
    }
    // Both limits are allowed values: 16 and 2400 pass, 15 and 2401 are refused. The checks come
    // before the picture box and the rectangle are touched, so a refusal changes neither.
    if (width < kMinCapture || height < kMinCapture) {
        captureMessage(QStringLiteral("画像サイズの大きさが16ピクセルよりも小さい画像は作成できません。"),
                       MsgBox::vbExclamation);
        return false;
    }
    if (width > kMaxCapture || height > kMaxCapture) {
        captureMessage(QStringLiteral("画像サイズの大きさが2400ピクセルを超える画像は作成できません。"),
                       MsgBox::vbExclamation);
        return false;
    }
    if (pictureBox) {
        pictureBox->clear();
        pictureBox->resize(width, height);
    }
    // The rectangle stays out of the image; it goes back on the map on every path.
    if (region) {
        m_view->removeElement(m_regionSheet, m_regionId);
        m_regionId.clear();
    }
    // Goes by the flag taken at the start, because m_regionId is already empty by now. DrawRegion
    // gives the rectangle a new id.
    auto putBack = [&] {
        if (region)
            DrawRegion();
    };
    QImage shot(width, height, QImage::Format_RGB32);
    // Parts the drawer leaves unpainted come out white instead of holding undefined pixels.
    shot.fill(Qt::white);
    if (!m_drawer || !m_drawer(*m_view, shot, centre, width, height)) {
        // An empty drawer counts as a failure too. The rectangle goes back before the message is
        // shown.
        putBack();
        captureMessage(QStringLiteral("画像の転送に失敗しました"), MsgBox::vbCritical);
        return false;
    }
    if (pictureBox)
        pictureBox->setPixmap(QPixmap::fromImage(shot));
    // Stands in when the caller passes no holder and is dropped on return. A failed save gives
    // false without a message from here, and the picture box already shows the image.
    mPAtlasHelper::ImageHolder local;
    const bool saved = mPAtlasHelper::SaveImageFromDC(fileName, image ? *image : local, &shot, width, height);
    putBack();
    return saved;
}
