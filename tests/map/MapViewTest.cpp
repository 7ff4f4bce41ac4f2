// The drawn map view: geometry (pixels, metric plane, datums, geodesics), the
// overlay (elements, hit test, drawing switch), painting and captures, the mouse
// and the view's notices.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

#include "map/mPAtlasHelper.h"
#include "platform/map/MapView.h"

namespace {

using Position = MapView::Position;

// Turns degrees into the whole milli-arc-seconds a Position holds: one degree is 3,600,000, so
// 35.681236 becomes 128452450 (128452449.6 rounded). Even 180 degrees, 648,000,000, fits 32 bits.
// An empty datum leaves the position to be read in the view's own datum, which TokyoDatumView
// relies on.
Position deg(double lat, double lon, const QString& datum = QString()) {
    return {std::int32_t(std::lround(lat * 3600000.0)), std::int32_t(std::lround(lon * 3600000.0)), datum};
}

// Gives each test a fresh view of 640 x 480 pixels at 96 dpi, centred on one known point. The
// fixed pixel numbers in the tests, such as (320, 240) for the centre, depend on this size.
class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(640, 480);
        view.setDpi(96);
        view.openMap();
        // The first centre becomes the origin of the metric plane, and MetricPlaneAndGeodesics
        // checks that origin with these same coordinates. A different start point here has to be
        // changed there too.
        view.moveTo(deg(35.681236, 139.767125));
    }
    MapView view;
};

// Counts the pixels whose grey value lies below 110, which is how the tests notice the caption's
// lettering without comparing pictures. Both loops include the last row and column, because
// QRect's bottom() and right() are the last pixels inside it. The rectangle must lie within the
// image.
int darkPixels(const QImage& image, const QRect& rect) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110)
                ++n;
    return n;
}

// Delivers the event straight to the widget, so its handlers have run when the call returns. As in
// Qt itself, button is the one that changed and held is the state afterwards: a left press passes
// LeftButton twice, a move passes NoButton with LeftButton held, a release passes LeftButton with
// NoButton.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(MapViewTest, PixelRoundTripAtEveryLayer) {
    ASSERT_EQ(view.layers().size(), MapView::defaultLayers().size());
    for (const MapView::Layer& layer : view.layers()) {
        view.setLayerId(layer.id);
        ASSERT_EQ(view.scale(), layer.scale);
        // The first and the last pixel of the widget, its centre and one point off both axes, so
        // that a swapped axis or a wrong sign cannot cancel out.
        for (QPoint px : {QPoint(0, 0), QPoint(320, 240), QPoint(639, 479), QPoint(17, 401)}) {
            const Position p = view.positionAt(px.x(), px.y());
            const QPointF back = view.pixelOf(p);
            // One pixel of slack covers the rounding of the position to whole milli-arc-seconds.
            // Such a unit is about 3 cm of latitude, while a pixel at 1/5000 is about 1.32 m.
            EXPECT_LE(std::abs(back.x() - px.x()), 1.0) << layer.id.toStdString();
            EXPECT_LE(std::abs(back.y() - px.y()), 1.0) << layer.id.toStdString();
        }
    }
    // The centre pixel, and the ground size of a pixel: scale x 0.0254 / dpi.
    view.setScale(5000);
    const QPointF c = view.pixelOf(view.center());
    EXPECT_NEAR(c.x(), 320, 0.01);
    EXPECT_NEAR(c.y(), 240, 0.01);
    // A hundred pixels at 1/5000 and 96 dpi are 100 x 5000 x 0.0254 / 96 = 132.29 m of ground.
    // Doubling the magnification below shows the same pixels over half of that, 66.15 m.
    const double metres = view.distance({view.positionAt(320, 240), view.positionAt(420, 240)});
    EXPECT_NEAR(metres, 100 * 5000 * 0.0254 / 96, 0.2);
    view.setMagnify(2.0);
    EXPECT_NEAR(view.distance({view.positionAt(320, 240), view.positionAt(420, 240)}), metres / 2, 0.2);
}

TEST_F(MapViewTest, MetricPlaneAndGeodesics) {
    // Both start at 1 and not at 0, so a toPlane that left its outputs alone would fail the checks
    // for the origin.
    double x = 1, y = 1;
    view.toPlane(deg(35.681236, 139.767125), x, y);  // the plane origin: the first centre
    EXPECT_NEAR(x, 0, 0.01);
    EXPECT_NEAR(y, 0, 0.01);
    // Along the central meridian the plane's y is the geodesic distance.
    const Position north = deg(35.691236, 139.767125);
    view.toPlane(north, x, y);
    EXPECT_NEAR(x, 0, 0.01);
    EXPECT_NEAR(y, view.distance({deg(35.681236, 139.767125), north}), 0.01);
    // A rectangle of 500 x 300 metres keeps its size on the plane.
    const QString sheet = view.createSheet();
    const QString rect = view.addRectangle(sheet, deg(35.70, 139.80), 500, 300);
    const QList<Position> corners = view.elementPositions(rect);
    ASSERT_EQ(corners.size(), 4);
    // Corners 0 and 2 are opposite each other. The signs used below also fix the order: corner 0
    // lies west and north of corner 2, as x grows eastwards and y northwards on the plane.
    double x0, y0, x2, y2;
    view.toPlane(corners[0], x0, y0);
    view.toPlane(corners[2], x2, y2);
    EXPECT_NEAR(x2 - x0, 500, 0.05);  // corners come back as whole milli-arc-seconds
    EXPECT_NEAR(y0 - y2, 300, 0.05);
    // fromPlane lands on the position within one milli-arc-second.
    const Position p = deg(35.72, 139.83);
    view.toPlane(p, x, y);
    const Position q = view.fromPlane(x, y);
    EXPECT_LE(std::abs(q.lat - p.lat), 1);
    EXPECT_LE(std::abs(q.lon - p.lon), 1);
    // One degree of latitude from the equator on WGS84.
    EXPECT_NEAR(view.distance({deg(0, 0), deg(1, 0)}), 110574.389, 0.01);
    double s = 0;
    GeographicLib::Geodesic::WGS84().Inverse(35.681236, 139.767125, 34.702485, 135.495951, s);
    // The view measures between rounded positions, the library between the exact degrees. Each end
    // can be off by half a milli-arc-second, under 2 cm, which the tolerance of 0.1 m covers.
    EXPECT_NEAR(view.distance({deg(35.681236, 139.767125), deg(34.702485, 135.495951)}), s, 0.1);
    const QString line = view.addPolyline(sheet, {deg(0, 0), deg(1, 0), deg(1, 1)});
    EXPECT_NEAR(view.elementLength(line), view.distance({deg(0, 0), deg(1, 0), deg(1, 1)}), 1e-6);
}

TEST_F(MapViewTest, DatumConversions) {
    // Five latitudes (24 to 46) by five longitudes (123 to 146) make 25 points. The steps 5.5 and
    // 5.75 are exact in binary, so the sums meet the upper limits exactly and the last row and
    // column are not lost.
    for (double lat = 24; lat <= 46; lat += 5.5)
        for (double lon = 123; lon <= 146; lon += 5.75) {
            const Position tokyo = deg(lat, lon, QStringLiteral("tokyo"));
            Position wgs, back;
            ASSERT_TRUE(MapView::convertDatum(tokyo, QStringLiteral("wgs84"), wgs));
            // The datum name is given in capitals here and in small letters above: the conversion
            // must not depend on case.
            ASSERT_TRUE(MapView::convertDatum(wgs, QStringLiteral("TOKYO"), back));
            EXPECT_LE(std::abs(back.lat - tokyo.lat), 1);
            EXPECT_LE(std::abs(back.lon - tokyo.lon), 1);
        }
    // The Tokyo -> WGS84 formula: about +0.0032 degrees of latitude at Tokyo.
    Position wgs;
    MapView::convertDatum(deg(35.6777, 139.7709, QStringLiteral("tokyo")), QStringLiteral("wgs84"), wgs);
    // With these numbers the shift is -0.0038157 + 0.0024410 + 0.0046017 = +0.0032269 degrees, or
    // some 11,617 milli-arc-seconds. The tolerance of 1e-6 degrees is 3.6 of those units, enough
    // for rounding but not for a wrong coefficient.
    EXPECT_NEAR(wgs.lat / 3600000.0, 35.6777 - 0.00010695 * 35.6777 + 0.000017464 * 139.7709 + 0.0046017, 1e-6);
    // Filled with odd values beforehand: a conversion from an unknown datum answers false and has
    // to leave its output as it was.
    Position untouched{7, 8, QStringLiteral("x")};
    EXPECT_FALSE(MapView::convertDatum(deg(35, 139, QStringLiteral("jgd2000")), QStringLiteral("wgs84"), untouched));
    EXPECT_EQ(untouched.lat, 7);
    // Coordinate texts are Tokyo milli-arc-seconds; the view's centre is in its datum.
    QString latText, lonText;
    // The texts carry no datum, so moveToTexts must take them as Tokyo and convert. Reading them
    // as WGS84 would put the centre some 11,600 units off in latitude, far outside the slack of
    // one.
    MapView::toTexts(deg(35.6777, 139.7709, QStringLiteral("tokyo")), latText, lonText);
    ASSERT_TRUE(view.moveToTexts(latText, lonText));
    const Position centre = view.center();
    Position expected;
    MapView::convertDatum(deg(35.6777, 139.7709, QStringLiteral("tokyo")), QStringLiteral("wgs84"), expected);
    EXPECT_LE(std::abs(centre.lat - expected.lat), 1);
    EXPECT_LE(std::abs(centre.lon - expected.lon), 1);
    EXPECT_FALSE(view.moveToTexts(QStringLiteral("abc"), lonText));
}

TEST_F(MapViewTest, HitTestWithinFourPixels) {
    const QString sheet = view.createSheet();
    const QString other = view.createSheet();
    // Both ends share y 200, so the distance from the line can be read off the cases: 204 is four
    // pixels away and hit, 195 is five away and missed. Past the end at x 300 the same limit gives
    // 304 and 305.
    const Position a = view.positionAt(100, 200), b = view.positionAt(300, 200);
    const QString line = view.addPolyline(sheet, {a, b});
    const QString dot = view.addPoint(sheet, view.positionAt(500, 100), QString());
    const QString icon = view.registerIcon(MapView::iconFolder() + QStringLiteral("Map_Icon.ico"));
    ASSERT_FALSE(icon.isEmpty());
    const QString iconStyle = view.createStyle(other, QStringLiteral("STYLE_BOOKMARK"));
    view.style(iconStyle)->iconId = icon;
    // The pin is hit by its picture and not by its bare point. Half an icon, 16 pixels, plus the
    // four of tolerance reaches x 520; x 521 misses.
    const QString pin = view.addPoint(other, view.positionAt(500, 300), QStringLiteral("物件"), iconStyle);
    const QString rect = view.addRectangle(other, view.positionAt(150, 400), 200, 100);
    const struct {
        QString sheet;
        int x, y;
        QString expected;
    } cases[] = {
        {sheet, 200, 204, line}, {sheet, 200, 195, QString()}, {sheet, 304, 200, line}, {sheet, 305, 200, QString()},
        {sheet, 504, 100, dot},  {sheet, 505, 100, QString()}, {other, 500 + 16 + 4, 300, pin},
        {other, 500 + 16 + 5, 300, QString()}, {other, 150, 400, rect},
        {sheet, 150, 400, QString()},  // another sheet's element
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.hitTest(c.sheet, c.x, c.y), c.expected) << c.x << "," << c.y;
    view.setElementVisible(line, false);
    // A hidden element stays on its sheet but can no longer be hit.
    EXPECT_EQ(view.hitTest(sheet, 200, 200), QString());
    EXPECT_TRUE(view.removeElement(sheet, dot));
    EXPECT_FALSE(view.removeElement(sheet, dot));
    EXPECT_FALSE(view.removeElement(sheet, pin));  // not on that sheet
    EXPECT_EQ(view.hitTest(sheet, 500, 100), QString());
}

TEST_F(MapViewTest, SheetsStylesAndIcons) {
    const QString sheet = view.createSheet();
    const QString styleId = view.createStyle(sheet, QStringLiteral("STYLE_MEASURE"));
    EXPECT_EQ(view.findStyle(sheet, QStringLiteral("STYLE_MEASURE")), styleId);
    view.style(styleId)->lineColor = QColor(255, 0, 0);
    view.style(styleId)->extra.insert(13, 18);  // a setting without meaning here, kept
    const QString first = view.addPoint(sheet, deg(35.68, 139.76), QStringLiteral("A"), styleId);
    const QString second = view.addPoint(sheet, deg(35.68, 139.76), QStringLiteral("B"), styleId);
    // Both points were made from one style id. Changing what elementStyle returns for the first
    // must not reach the second, which still shows the default label position and the colour and
    // extra value copied when it was added.
    view.elementStyle(first)->labelPosition = MapView::LabelAbove;  // the element's own copy
    EXPECT_EQ(view.elementStyle(second)->labelPosition, MapView::LabelRight);
    EXPECT_EQ(view.elementStyle(second)->lineColor, QColor(255, 0, 0));
    EXPECT_EQ(view.elementStyle(second)->extra.value(13).toInt(), 18);
    for (const char* name : {"Map_Point.ico", "Map_Start.ico", "Map_Icon.ico", "Map_Google.ico", "Map_Google2.ico"})
        EXPECT_FALSE(view.registerIcon(MapView::iconFolder() + QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_TRUE(view.registerIcon(MapView::iconFolder() + QStringLiteral("none.ico")).isEmpty());
    // Five files were registered above; the missing none.ico must not leave an entry behind.
    EXPECT_EQ(view.icons().size(), 5);
    EXPECT_TRUE(view.addPoint(QStringLiteral("S999"), deg(35, 139), QString()).isEmpty());
    EXPECT_TRUE(view.addPolyline(sheet, {}).isEmpty());
    // Deleting a sheet takes its elements and the styles created on it along, so pointers got
    // earlier from style() or elementStyle() must not be used after this.
    view.deleteSheet(sheet);
    EXPECT_FALSE(view.hasElement(first));
    EXPECT_EQ(view.style(styleId), nullptr);
    EXPECT_EQ(view.elementCount(), 0);
}

TEST_F(MapViewTest, CaptionInCapturesOfBothPalettesAndMonoRecolours) {
    const QString sheet = view.createSheet();
    const QString s = view.sheetStyle(sheet);
    view.style(s)->lineColor = QColor(255, 0, 0);
    view.style(s)->lineWidth = 5;
    // The capture is 300 x 200 around the same centre, so widget pixel (320, 240) becomes (150,
    // 100). The line from x 220 to 420 at y 290 then runs from x 50 to 250 at y 150, and the scan
    // from 110 to 239 stays on it.
    view.addPolyline(sheet, {view.positionAt(220, 290), view.positionAt(420, 290)});  // y 150 in the capture
    for (const QString& palette : {QStringLiteral("normal"), QStringLiteral("mono")}) {
        view.setPaletteId(palette);
        const QImage shot = view.renderArea(view.center(), 300, 200);
        ASSERT_EQ(shot.size(), QSize(300, 200));
        const QRect caption = MapView::captionRect(shot.size());
        EXPECT_GT(darkPixels(shot, caption), 30) << palette.toStdString();
        // The red line comes out red, or grey in the mono palette.
        bool colour = false;
        for (int x = 110; x < 240; ++x) {
            const QColor c = shot.pixelColor(x, 150);
            // In a grey pixel red, green and blue are equal, so one pixel with red unlike green
            // proves that colour survived.
            colour = colour || c.red() != c.green();
        }
        EXPECT_EQ(colour, palette == QLatin1String("normal")) << palette.toStdString();
    }
    view.setPaletteId(QStringLiteral("sepia"));
    // An unknown palette id is ignored. What remains is mono, the last one the loop set.
    EXPECT_EQ(view.paletteId(), QStringLiteral("mono"));
    // The widget's own picture carries the caption as well.
    view.setPaletteId(QStringLiteral("normal"));
    const QImage grabbed = view.grab().toImage();
    EXPECT_GT(darkPixels(grabbed, MapView::captionRect(grabbed.size())), 30);
    // Drawn into a device; a widget cannot be drawn on.
    QImage target(120, 80, QImage::Format_RGB32);
    // Filled black first, so that a pixel of another colour afterwards proves that the map was
    // painted into the image.
    target.fill(Qt::black);
    EXPECT_TRUE(view.drawArea(&target, view.center(), 120, 80));
    EXPECT_NE(target.pixelColor(60, 60), QColor(Qt::black));
    EXPECT_FALSE(view.drawArea(&view, view.center(), 120, 80));
    EXPECT_TRUE(view.renderArea(view.center(), 0, 10).isNull());
    // Between two corners: their pixel distance.
    EXPECT_EQ(view.renderCorners(view.positionAt(100, 100), view.positionAt(300, 250)).size(), QSize(200, 150));
}

TEST_F(MapViewTest, DrawingSwitchAndPaintHook) {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    int hooked = 0;
    view.setAfterPaint([&](QPainter& p) {  // the centre cross of a panel, after the map
        ++hooked;
        p.setPen(QColor(0, 0, 255));
        mPAtlasHelper::DrawCrossMark(p, 320, 240);
    });
    const QString sheet = view.createSheet();
    view.setDrawingEnabled(false);
    QApplication::processEvents();
    // Read after the pending events were handled. A paint still queued from show() or
    // createSheet() would otherwise be counted as one caused by the twenty points.
    const int before = view.paintCount();
    for (int i = 0; i < 20; ++i)
        view.addPoint(sheet, view.positionAt(10 * i, 50), QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_EQ(view.paintCount(), before);
    view.setDrawingEnabled(true);
    QApplication::processEvents();
    EXPECT_GT(view.paintCount(), before);
    EXPECT_GT(hooked, 0);
    const QImage shot = view.grab().toImage();
    // Two points on the arms of the cross, 15 pixels left of the centre and 15 above it. They are
    // blue only if the hook ran after the map was painted, and grab() must run it too.
    EXPECT_EQ(shot.pixelColor(305, 240), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(320, 225), QColor(0, 0, 255));
    view.hide();
}

TEST_F(MapViewTest, LayersPalettesMagnifyAndTheirNotices) {
    MapView fresh;
    // A separate view is used because the fixture's view is already open. The spies have to be
    // connected before openMap to see its notices, which come later through the event loop.
    QSignalSpy loaded(&fresh, &MapView::layerLoaded), all(&fresh, &MapView::allLayersLoaded);
    fresh.openMap();
    EXPECT_EQ(all.count(), 0);  // reported after the call
    QApplication::processEvents();
    EXPECT_EQ(loaded.count(), fresh.layers().size());
    EXPECT_EQ(all.count(), 1);
    EXPECT_EQ(fresh.layerId(), QStringLiteral("scale_5000"));
    QSignalSpy changed(&fresh, &MapView::layerChanged), magnified(&fresh, &MapView::magnifyChanged);
    fresh.setLayerId(QStringLiteral("scale_500000"));
    fresh.setLayerId(QStringLiteral("no such layer"));
    // The unknown id must neither change the layer nor raise a second notice. The first argument
    // of the notice is the layer that was left.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("scale_5000"));
    EXPECT_EQ(fresh.scale(), 500000);
    fresh.setScale(4000);  // the nearest layer
    EXPECT_EQ(fresh.layerId(), QStringLiteral("scale_5000"));
    // The scale asked for is kept as it is; the nearest layer only supplies the id and does not
    // pull the scale back to 5000.
    EXPECT_EQ(fresh.scale(), 4000);
    fresh.setMagnify(2);
    fresh.setMagnify(0);
    // Zero is no magnification and is refused without a notice. The second argument carries the
    // new value.
    ASSERT_EQ(magnified.count(), 1);
    EXPECT_EQ(magnified[0][1].toDouble(), 2.0);
    EXPECT_EQ(fresh.palettes().size(), 2);
    fresh.setLayers({{QStringLiteral("6"), QStringLiteral("1/5000"), 5000}});
    fresh.setLayerId(QStringLiteral("6"));
    EXPECT_EQ(fresh.layerId(), QStringLiteral("6"));
    fresh.setOption(7, true);
    EXPECT_TRUE(fresh.option(7).toBool());
}

TEST_F(MapViewTest, MouseDragsTheMapAndReportsPresses) {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy pressed(&view, &MapView::mousePressed), clicked(&view, &MapView::clicked),
        moved(&view, &MapView::mapMoved), released(&view, &MapView::mouseReleased);
    const Position before = view.center();
    sendMouse(&view, QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton, Qt::LeftButton);
    const Position atPress = view.mousePosition();
    EXPECT_EQ(atPress.lat, view.positionAt(300, 200).lat);
    sendMouse(&view, QEvent::MouseMove, QPoint(350, 220), Qt::NoButton, Qt::LeftButton);
    sendMouse(&view, QEvent::MouseMove, QPoint(400, 200), Qt::NoButton, Qt::LeftButton);
    sendMouse(&view, QEvent::MouseButtonRelease, QPoint(400, 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    // Press and release are 100 pixels apart, so this is a drag and must not be reported as a
    // click as well.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_GE(moved.count(), 1);
    // The ground under the press followed the mouse by 100 pixels.
    const QPointF p = view.pixelOf(atPress);
    // The press was at x 300 and the moves end 100 pixels to the right, at the old height. The
    // detour through (350, 220) must leave no trace, so the ground point ends at (400, 200).
    EXPECT_NEAR(p.x(), 400, 1);
    EXPECT_NEAR(p.y(), 200, 1);
    EXPECT_NE(view.center().lon, before.lon);

    // Dragging off (a handler may turn it off at the press): the map stays.
    view.setMouseDragging(false);
    const Position fixed = view.center();
    sendMouse(&view, QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&view, QEvent::MouseMove, QPoint(380, 260), Qt::NoButton, Qt::LeftButton);
    sendMouse(&view, QEvent::MouseButtonRelease, QPoint(380, 260), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view.center().lat, fixed.lat);
    EXPECT_EQ(view.center().lon, fixed.lon);
    // The position under the mouse is still followed while the map stays put.
    EXPECT_EQ(view.mousePosition().lon, view.positionAt(380, 260).lon);
    // A press and release in one place is a click.
    sendMouse(&view, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    sendMouse(&view, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    view.hide();
}

TEST_F(MapViewTest, TokyoDatumView) {
    view.setDatum(QStringLiteral("tokyo"));
    // No datum is named here, so after setDatum the numbers count as Tokyo and the centre must
    // give them back unconverted.
    const Position t = deg(35.6777, 139.7709);  // in the view's datum
    view.moveTo(t);
    const Position c = view.center();
    EXPECT_LE(std::abs(c.lat - t.lat), 1);
    EXPECT_LE(std::abs(c.lon - t.lon), 1);
    // The same ground as the WGS84 position the formula gives.
    Position w;
    MapView::convertDatum(deg(35.6777, 139.7709, QStringLiteral("tokyo")), QStringLiteral("wgs84"), w);
    // This position names wgs84 itself, so pixelOf has to convert it before drawing. If it did
    // not, the point would miss the centre by the datum shift of several hundred metres.
    const QPointF px = view.pixelOf(w);
    EXPECT_NEAR(px.x(), 320, 0.5);
    EXPECT_NEAR(px.y(), 240, 0.5);
}

} // namespace
