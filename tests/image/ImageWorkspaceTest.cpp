// The picture workspace: zoom modes, ruler and grid units, the selection frame and
// drag-scroll, the pan window.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/image/AnnotationLayer.h"
#include "platform/image/ImageWorkspace.h"

namespace {

// Builds a plain white test picture. With dpi 0 the resolution is written as zero explicitly,
// because a new QImage starts with a default density that would otherwise stand in for "none
// given".
QImage picture(int w, int h, int dpi = 0) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(Qt::white);
    if (dpi > 0) {
        // QImage stores whole dots per metre, so 300 dpi becomes 11811, which reads back as
        // 299.999. That is why the resolution checks use a tolerance.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
    } else {
        image.setDotsPerMeterX(0);
        image.setDotsPerMeterY(0);
    }
    return image;
}

// A workspace of a fixed size, shown, holding a picture.
struct Shown {
    // The size is set before the picture and the window is exposed before any test body runs, so
    // viewport measurements and mouse events work on a real layout. EXPECT is used since a fatal
    // ASSERT cannot appear in a constructor.
    explicit Shown(const QImage& image, QSize size = {420, 320}) {
        ws.resize(size);
        ws.setImage(image);
        ws.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ws));
    }
    // Maps through the transform current at the moment of the call, so a position must be taken
    // again after each zoom, scroll or resize.
    QPoint viewPos(QPointF imagePos) const { return ws.transform().map(imagePos).toPoint(); }
    ImageWorkspace ws;
};

} // namespace

TEST(ImageWorkspaceTest, ZoomModesFitThePictureOrScaleIt) {
    Shown s(picture(800, 600));
    const QSize vp = s.ws.maximumViewportSize();
    s.ws.setZoom(ImageWorkspace::ZoomWholePage);
    // The smaller ratio wins so that both sides fit: a 400 x 320 viewport would give 0.5 and
    // 0.533, hence 0.5.
    EXPECT_DOUBLE_EQ(s.ws.scale(), std::min(vp.width() / 800.0, vp.height() / 600.0));
    EXPECT_TRUE(s.ws.visibleImageRect().contains(QRectF(0, 0, 799, 599)));
    // A wide view: the height fills it; a tall one: the width does.
    s.ws.resize(700, 320);
    s.ws.setZoom(ImageWorkspace::ZoomPageHeight);
    // Lets pending layout and scroll bar changes settle before the viewport is measured.
    QCoreApplication::processEvents();
    EXPECT_NEAR(s.ws.scale() * 600, s.ws.viewport()->height(), 1.0);
    s.ws.resize(420, 600);
    s.ws.setZoom(ImageWorkspace::ZoomPageWidth);
    QCoreApplication::processEvents();
    EXPECT_NEAR(s.ws.scale() * 800, s.ws.viewport()->width(), 1.0);
    s.ws.resize(420, 320);
    s.ws.setZoom(ImageWorkspace::ZoomActualSize, 0.75);
    EXPECT_DOUBLE_EQ(s.ws.scale(), 0.75);
    // A fit mode keeps the factor given before; actual size brings it back.
    s.ws.setZoom(ImageWorkspace::ZoomWholePage);
    // Called without a factor, so the 0.75 set earlier has to come back.
    s.ws.setZoom(ImageWorkspace::ZoomActualSize);
    EXPECT_DOUBLE_EQ(s.ws.scale(), 0.75);
    // At 200 % only part of the picture is visible and the view scrolls.
    s.ws.setZoom(ImageWorkspace::ZoomActualSize, 2.0);
    EXPECT_LT(s.ws.visibleImageRect().width(), 800);
    EXPECT_GT(s.ws.horizontalScrollBar()->maximum(), 0);
}

TEST(ImageWorkspaceTest, RulerAndGridUnitsFollowThePictureResolution) {
    struct Case {
        int dpi;
        int unit;
        double perUnit;
    };
    // A picture with no resolution counts as 96 dpi, so a millimetre is 96 / 25.4 = 3.78 pixels;
    // at 300 dpi it is 11.81.
    const Case cases[] = {{0, ImageWorkspace::UnitPixel, 1.0},
                          {0, ImageWorkspace::UnitMillimetre, 96 / 25.4},
                          {0, ImageWorkspace::UnitInch, 96},
                          {300, ImageWorkspace::UnitInch, 300},
                          {300, ImageWorkspace::UnitMillimetre, 300 / 25.4}};
    for (const Case& c : cases) {
        Shown s(picture(200, 100, c.dpi));
        EXPECT_NEAR(s.ws.pixelsPerUnit(c.unit), c.perUnit, 0.01) << c.dpi << " " << c.unit;
    }
    Shown s(picture(200, 100));
    s.ws.setRuler(ImageWorkspace::UnitMillimetre);
    EXPECT_TRUE(s.ws.findChild<QWidget*>(QStringLiteral("RulerX"))->isVisible());
    EXPECT_TRUE(s.ws.findChild<QWidget*>(QStringLiteral("RulerY"))->isVisible());
    // The horizontal ruler takes a 20 pixel strip between the frame and the viewport.
    EXPECT_EQ(s.ws.viewport()->geometry().top(), s.ws.frameWidth() + 20);
    s.ws.setRuler(ImageWorkspace::UnitOff);
    EXPECT_FALSE(s.ws.findChild<QWidget*>(QStringLiteral("RulerX"))->isVisible());
    // Position tips only while the grid is on, in the grid unit.
    s.ws.setPositionTips(true);
    EXPECT_FALSE(s.ws.positionTips());
    // The earlier request for tips was remembered although it read back as false: turning the grid
    // on is enough to make it take effect.
    s.ws.setGrid(ImageWorkspace::UnitInch, 1);
    EXPECT_TRUE(s.ws.positionTips());
    // The point is in image pixels: at 96 per inch, 48 gives 0.5 and 96 gives 1.
    EXPECT_EQ(s.ws.positionText(QPoint(48, 96)), QStringLiteral("X : 0.5 Y : 1"));
    s.ws.setGrid(ImageWorkspace::UnitOff, 10);
    EXPECT_FALSE(s.ws.positionTips());
}

TEST(ImageWorkspaceTest, SelectionFrameInImagePixels) {
    Shown s(picture(200, 100), {500, 300});
    s.ws.setZoom(ImageWorkspace::ZoomActualSize, 2.0);
    QSignalSpy changed(&s.ws, &ImageWorkspace::selectionChanged);
    // The flags are, in order, selecting, locking the frame and drag-scroll.
    s.ws.setSelectMode(true, false, false);
    QWidget* vp = s.ws.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, s.viewPos({10, 20}));
    QTest::mouseMove(vp, s.viewPos({60, 50}));
    EXPECT_EQ(changed.count(), 0) << "reported on release only";
    QTest::mouseRelease(vp, Qt::LeftButton, {}, s.viewPos({60, 50}));
    ASSERT_EQ(changed.count(), 1);
    // Right and bottom exclusive.
    EXPECT_EQ(changed.at(0).at(0).toRect(), QRect(QPoint(10, 20), QPoint(59, 49)));
    EXPECT_EQ(s.ws.selection(), QRect(10, 20, 50, 30));

    // A press inside moves the frame; one on an edge drags that edge; one outside draws anew.
    struct Drag {
        QPoint from, to;
        QRect expected;
    };
    // The drags run in order, each starting from the frame the previous one left. The move adds
    // (10, 5) to the origin. The right edge, pressed at its last pixel 69, goes 10 further, so the
    // width becomes 60. The corner moves by (-5, -5), which adds 5 to both width and height. The
    // last press lies outside 15..79 and starts a new frame.
    for (const Drag& d : {Drag{{30, 30}, {40, 35}, QRect(20, 25, 50, 30)},   // moved
                          Drag{{69, 40}, {79, 40}, QRect(20, 25, 60, 30)},   // right edge
                          Drag{{20, 25}, {15, 20}, QRect(15, 20, 65, 35)},   // top-left corner
                          Drag{{150, 80}, {170, 90}, QRect(150, 80, 20, 10)}}) {
        QTest::mousePress(vp, Qt::LeftButton, {}, s.viewPos(d.from));
        QTest::mouseMove(vp, s.viewPos(d.to));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, s.viewPos(d.to));
        EXPECT_EQ(s.ws.selection(), d.expected) << d.from.x() << "," << d.from.y();
    }
    changed.clear();
    QTest::mousePress(vp, Qt::LeftButton, {}, s.viewPos({100, 20}));
    QTest::mouseMove(vp, s.viewPos({150, 50}));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, s.viewPos({150, 50}));
    ASSERT_EQ(changed.count(), 1);
    QTest::mousePress(vp, Qt::LeftButton, {}, s.viewPos({110, 30}));  // inside: moved
    // The offset of (-100, -30) would put the frame from (100, 20) to (0, -10); the top stops at 0
    // and the size stays 50 x 30.
    QTest::mouseMove(vp, s.viewPos({10, 0}));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, s.viewPos({10, 0}));
    EXPECT_EQ(s.ws.selection(), QRect(0, 0, 50, 30));  // kept inside the picture
    EXPECT_EQ(changed.count(), 2);
    s.ws.setSelection(QRect(10, 20, 50, 30));
    changed.clear();

    // Locked: the frame stays and drags change nothing.
    s.ws.setSelectMode(true, true, false);
    // This press is outside the frame, where an unlocked workspace would draw a new one.
    QTest::mousePress(vp, Qt::LeftButton, {}, s.viewPos({100, 60}));
    QTest::mouseMove(vp, s.viewPos({150, 90}));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, s.viewPos({150, 90}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(s.ws.selection(), QRect(10, 20, 50, 30));
}

TEST(ImageWorkspaceTest, DragScrollMovesTheView) {
    Shown s(picture(1000, 800), {300, 300});
    s.ws.setZoom(ImageWorkspace::ZoomActualSize, 1.0);
    // Starting at the middle leaves room to scroll both ways, so the full drag distance can be
    // checked.
    s.ws.centreOn({500, 400});
    s.ws.setSelectMode(false, false, true);
    const QPointF before = s.ws.visibleImageRect().topLeft();
    QWidget* vp = s.ws.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseMove(vp, QPoint(100, 120));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(100, 120));
    const QPointF after = s.ws.visibleImageRect().topLeft();
    // The picture follows the pointer: dragging 50 left and 30 up raises the visible origin by the
    // same amounts, as scale 1 makes view and image pixels equal.
    EXPECT_DOUBLE_EQ(after.x() - before.x(), 50);
    EXPECT_DOUBLE_EQ(after.y() - before.y(), 30);
    // Without drag-scroll a drag does nothing.
    s.ws.setSelectMode(false, false, false);
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseMove(vp, QPoint(100, 120));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(100, 120));
    EXPECT_EQ(s.ws.visibleImageRect().topLeft(), after);
}

TEST(ImageWorkspaceTest, PanWindowShowsHidesAndReportsTheUsersClose) {
    Shown s(picture(1000, 800), {300, 300});
    s.ws.setZoom(ImageWorkspace::ZoomActualSize, 1.0);
    QSignalSpy closed(&s.ws, &ImageWorkspace::userClosedPanWindow);
    // Its size is kept between 80 and 800 pixels.
    for (const auto& [asked, kept] : {std::pair{20, 80}, std::pair{900, 800}, std::pair{200, 200}}) {
        s.ws.setPanWindowSize(asked);
        EXPECT_EQ(s.ws.panWindow()->size(), QSize(kept, kept)) << asked;
    }
    s.ws.showPanWindow(QStringLiteral("a.jpg"));
    EXPECT_TRUE(s.ws.isPanWindowShown());
    EXPECT_EQ(s.ws.panWindow()->windowTitle(), QStringLiteral("a.jpg"));
    // The view rectangle is the visible part scaled to the window.
    const QRectF view = s.ws.panWindow()->viewRect();
    EXPECT_NEAR(view.width(), s.ws.visibleImageRect().width() * 200 / 1000.0, 1.0);
    // Moving it moves the view.
    s.ws.panWindow()->moveViewTo(QPointF(20, 100));
    // The window shows 1000 pixels in 200, so x = 20 means image x = 100 as the new centre. A
    // viewport wider than 200 cannot centre there without passing the left edge, so the centre
    // stops at half its width.
    EXPECT_NEAR(s.ws.visibleImageRect().center().x(), std::max(100.0, s.ws.viewport()->width() / 2.0), 2.0);
    s.ws.hidePanWindow();
    EXPECT_FALSE(s.ws.isPanWindowShown());
    // Hiding from code must stay silent; only closing the window itself sends the signal.
    EXPECT_EQ(closed.count(), 0);
    s.ws.showPanWindow(QStringLiteral("a.jpg"));
    s.ws.panWindow()->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(s.ws.isPanWindowShown());
}

TEST(ImageWorkspaceTest, AnnotationLayerDrawsInImagePixelsAndMerges) {
    QImage white(200, 100, QImage::Format_RGB888);
    white.fill(Qt::white);
    Shown s(white);
    s.ws.setZoom(ImageWorkspace::ZoomActualSize, 2.0);
    // Declared after the workspace, so it is destroyed before the workspace it was given.
    AnnotationLayer layer(&s.ws);
    // Off, the layer takes no drawing.
    QTest::mouseClick(s.ws.viewport(), Qt::LeftButton, {}, s.viewPos({10, 10}));
    EXPECT_FALSE(layer.holdsObjects());
    layer.setLayerOn(true);
    layer.setForeColor(Qt::red);
    struct Case {
        int tool;
        QPointF from, to;
    };
    for (const Case& c : {Case{AnnotationLayer::ToolRectangle, {10, 10}, {40, 30}},
                          Case{AnnotationLayer::ToolLine, {50, 50}, {90, 60}},
                          Case{AnnotationLayer::ToolSelect, {0, 0}, {20, 20}}}) {
        layer.setTool(c.tool);
        const qsizetype before = layer.objects().size();
        // Events go straight to the layer, yet use viewport positions, so the layer has to share
        // the viewport's origin.
        QTest::mousePress(&layer, Qt::LeftButton, {}, s.viewPos(c.from));
        QTest::mouseMove(&layer, s.viewPos(c.to));
        QTest::mouseRelease(&layer, Qt::LeftButton, {}, s.viewPos(c.to));
        if (c.tool == AnnotationLayer::ToolSelect) {
            EXPECT_EQ(layer.objects().size(), before) << "the selection tool draws nothing";
            // Nothing was added, so the last object would still be the line from the previous
            // case.
            continue;
        }
        // Fatal on failure, since last() on an empty list is not allowed.
        ASSERT_EQ(layer.objects().size(), before + 1) << c.tool;
        const AnnotationLayer::Object& o = layer.objects().last();
        EXPECT_NEAR(o.points.first().x(), c.from.x(), 1.0);
        EXPECT_NEAR(o.points.last().y(), c.to.y(), 1.0) << "image pixels, not view pixels";
    }
    // A stamp needs a readable bitmap; without one nothing is placed.
    layer.setTool(AnnotationLayer::ToolStamp);
    layer.draw({5, 5}, {5, 5});
    // Still just the rectangle and the line.
    EXPECT_EQ(layer.objects().size(), 2);
    QImage merged = white;
    layer.mergeInto(merged);
    EXPECT_FALSE(layer.holdsObjects());
    // Pixel (10, 20) lies on the left edge of the rectangle from (10, 10) to (40, 30). Red over
    // white keeps red at 255 and pulls green down, while (25, 20) is in the unfilled interior.
    EXPECT_EQ(QColor(merged.pixel(10, 20)).red(), 255);
    EXPECT_LT(QColor(merged.pixel(10, 20)).green(), 128) << "the rectangle's left edge";
    EXPECT_EQ(merged.pixel(25, 20), white.pixel(25, 20)) << "inside stays";
}
