// The imaging layer's edit operations: exact resize, square pixels, text watermark.

#include <QFont>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/image/PictureEdit.h"

namespace {

// Every channel gets the same level, so a test can read red alone and know the pixel. The default
// 128 leaves room to move darker or lighter.
QImage grey(int w, int h, int level = 128) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(level, level, level));
    return img;
}

TEST(PictureEditTest, ResizesToExactlyTheSizeAsked) {
    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, qRgb(x & 255, y & 255, 90));
    // Each progress value is appended, so the comparison below pins the number and order of the
    // reports too: one 0, then one 100.
    QList<int> heard;
    const QImage out = PictureEdit::resize(big, 1024, 768, [&heard](int p) { heard << p; });
    EXPECT_EQ(out.size(), QSize(1024, 768));
    EXPECT_EQ(heard, (QList<int>{0, 100}));
    // A flat picture stays flat through the box halving.
    const QImage flat = PictureEdit::resize(grey(1001, 751, 77), 100, 50);
    // The source is about 4:3 and the target 2:1, so the size is taken as given and the aspect
    // ratio is not kept. Both source sides are odd and do not halve evenly.
    EXPECT_EQ(flat.size(), QSize(100, 50));
    EXPECT_EQ(qRed(flat.pixel(50, 25)), 77);
    // A null picture or a zero side gives a null image back, not an exception.
    EXPECT_TRUE(PictureEdit::resize(QImage(), 10, 10).isNull());
    EXPECT_TRUE(PictureEdit::resize(big, 0, 10).isNull());
}

TEST(PictureEditTest, SquarePixels) {
    struct Case {
        int w, h, dpiX, dpiY;
        bool changes;
        // Compared only when changes is true; the zeros in the last two rows are fillers.
        int newW, newH, dpi;
    };
    // The axis with the lower dpi is stretched to the higher one: 800 rows at 200 x 100 dpi become
    // 800 * 200 / 100 = 1600. If the longer side would pass 4096, both sides shrink together and
    // the dpi stays: 3000 x 2000 at 100 x 200 would be 6000 x 2000, so it becomes 4096 x 1365.
    // Equal or zero dpi values mean no change.
    const Case cases[] = {
        {1000, 800, 200, 100, true, 1000, 1600, 200},
        {1000, 800, 72, 144, true, 2000, 800, 144},
        {3000, 2000, 100, 200, true, 4096, 1365, 200},
        {3000, 3000, 144, 72, true, 2048, 4096, 144},
        {500, 500, 96, 96, false, 0, 0, 0},
        {500, 500, 0, 96, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0, dpi = 0;
        EXPECT_EQ(PictureEdit::squarePixelSize(c.w, c.h, c.dpiX, c.dpiY, w, h, dpi), c.changes);
        if (c.changes)
            EXPECT_EQ(std::tuple(w, h, dpi), std::tuple(c.newW, c.newH, c.dpi)) << c.w << "x" << c.h;
    }
    QImage img = grey(100, 80);
    img.setDotsPerMeterX(7874);   // 200 dpi
    img.setDotsPerMeterY(3937);   // 100 dpi
    // The stored unit is dots per metre, so 7874 * 0.0254 is 199.9996 and not quite 200. The
    // height must still come out as exactly 80 * 200 / 100 = 160.
    const QImage square = PictureEdit::adjustResolution(img);
    EXPECT_EQ(square.size(), QSize(100, 160));
    EXPECT_EQ(square.dotsPerMeterX(), square.dotsPerMeterY());
    // A point is 1/72 inch: 9 * 96 / 72 = 12 pixels.
    EXPECT_NEAR(PictureEdit::fontPixelSize(9, 96), 12.0, 1e-9);
    EXPECT_NEAR(PictureEdit::fontPixelSize(9, 192), 24.0, 1e-9);
}

TEST(PictureEditTest, TheWatermarkMovesGlyphPixelsInsideTheRectangleOnly) {
    // Covers columns 20 to 179 and rows 10 to 89, which leaves a margin on all four sides where a
    // stray pixel would show.
    const QRect rect(20, 10, 160, 80);
    QFont font;
    font.setPointSize(40);
    // Wide strokes matter here: the check on extreme needs at least one pixel that the glyphs
    // cover fully.
    font.setBold(true);
    struct Case {
        int strength;
        // In these cases one step of strength moves a fully covered pixel by 6.4 levels: -10 gives
        // 128 - 64 = 64, and 20 gives 256, held to 255.
        int full;   // the value of a fully covered pixel of grey 128
    };
    for (const Case& c : {Case{-10, 64}, Case{10, 192}, Case{-20, 0}, Case{20, 255}}) {
        QImage img = grey(200, 100);
        ASSERT_TRUE(PictureEdit::textWatermark(img, rect, QStringLiteral("WM"), font, c.strength));
        // Starts at the untouched level, so a watermark that draws nothing leaves 128 and fails
        // the comparison with full.
        int extreme = 128;
        bool changedOutside = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int v = qRed(img.pixel(x, y));
                if (!rect.contains(x, y) && v != 128)
                    changedOutside = true;
                if (rect.contains(x, y))
                    extreme = c.strength < 0 ? qMin(extreme, v) : qMax(extreme, v);
                // Partly covered edge pixels may take values in between, but none may move against
                // the sign of the strength.
                if (c.strength < 0)
                    EXPECT_LE(v, 128);
                else
                    EXPECT_GE(v, 128);
            }
        EXPECT_FALSE(changedOutside) << c.strength;
        EXPECT_EQ(extreme, c.full) << c.strength;
    }
    QImage same = grey(50, 50);
    // Strength 0 counts as success and leaves the picture as it was, while blank text or a
    // rectangle wholly off the picture returns false.
    EXPECT_TRUE(PictureEdit::textWatermark(same, QRect(0, 0, 50, 50), QStringLiteral("WM"), font, 0));
    EXPECT_EQ(same, grey(50, 50));
    EXPECT_FALSE(PictureEdit::textWatermark(same, QRect(0, 0, 50, 50), QStringLiteral("  "), font, 10));
    EXPECT_FALSE(PictureEdit::textWatermark(same, QRect(60, 60, 10, 10), QStringLiteral("WM"), font, 10));
}

} // namespace

TEST(PictureEditTest, CropTurnAndMirror) {
    QImage image(800, 600, QImage::Format_RGB888);
    // Red and green repeat after 256 pixels, and blue tells the repeats apart: (5, 10) is 5, 10, 0
    // and (261, 10) is 5, 10, 60. No two pixels share a colour, so a misplaced one is noticed.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            image.setPixelColor(x, y, QColor(x % 256, y % 256, (x / 256) * 60 + (y / 256)));
    // Crop of inclusive first/last columns and rows.
    const QImage part = PictureEdit::crop(image, 100, 50, 699, 549);
    // Both ends count: 699 - 100 + 1 = 600 columns and 549 - 50 + 1 = 500 rows.
    ASSERT_EQ(part.size(), QSize(600, 500));
    EXPECT_EQ(part.pixelColor(0, 0), image.pixelColor(100, 50));
    EXPECT_EQ(part.pixelColor(599, 499), image.pixelColor(699, 549));
    EXPECT_TRUE(PictureEdit::crop(image, 700, 50, 100, 549).isNull()) << "crossed";
    EXPECT_TRUE(PictureEdit::crop(image, 0, 0, 800, 10).isNull()) << "outside";

    // Left 90: the top row is the old rightmost column, top to bottom.
    const QImage left = PictureEdit::quarterTurn(image, true);
    ASSERT_EQ(left.size(), QSize(600, 800));
    // The old row number becomes the new column number, so left (123, 0) is the old (799, 123).
    for (int x : {0, 123, 599})
        EXPECT_EQ(left.pixelColor(x, 0), image.pixelColor(799, x)) << x;
    // The flag false turns the other way. Comparing whole images shows that neither turn loses or
    // resamples a pixel.
    const QImage back = PictureEdit::quarterTurn(left, false);
    EXPECT_EQ(back, image);
    // Mirror twice and flip twice give the picture back.
    const QImage mirrored = PictureEdit::mirror(image, true);
    EXPECT_EQ(mirrored.pixelColor(0, 10), image.pixelColor(799, 10));
    EXPECT_EQ(PictureEdit::mirror(mirrored, true), image);
    const QImage flipped = PictureEdit::mirror(image, false);
    EXPECT_EQ(flipped.pixelColor(10, 0), image.pixelColor(10, 599));
    EXPECT_EQ(PictureEdit::mirror(flipped, false), image);
}

TEST(PictureEditTest, AnyAngleCutsOrGrowsOnTheBackground) {
    QImage image(800, 600, QImage::Format_RGB888);
    image.fill(Qt::white);
    const QColor back(10, 200, 30);
    // Angles are in hundredths of a degree, so 4500 is 45 degrees. With the last argument true the
    // canvas keeps its size, and what turns out of it is cut off.
    const QImage cut = PictureEdit::rotate(image, 4500, back, true);
    EXPECT_EQ(cut.size(), QSize(800, 600));
    EXPECT_EQ(cut.format(), QImage::Format_RGB888);
    EXPECT_EQ(cut.pixelColor(0, 0), back);
    EXPECT_EQ(cut.pixelColor(400, 300), QColor(Qt::white));
    const QImage grown = PictureEdit::rotate(image, 4500, back, false);
    // The bounding box of the turned picture is (800 + 600) / sqrt(2) = 989.95 on each side. The
    // width may be one pixel more than the rounded-up 990.
    EXPECT_GE(grown.width(), 990);
    EXPECT_GE(grown.height(), 990);
    EXPECT_LE(grown.width(), 991);
    for (const QPoint& corner : {QPoint(0, 0), QPoint(grown.width() - 1, 0), QPoint(0, grown.height() - 1),
                                 QPoint(grown.width() - 1, grown.height() - 1)})
        EXPECT_EQ(grown.pixelColor(corner), back) << corner.x() << "," << corner.y();
    // -90 with cut keeps the size; the turned picture leaves bands of the background.
    const QImage right = PictureEdit::rotate(image, -9000, back, true);
    EXPECT_EQ(right.size(), QSize(800, 600));
    // Turned, the picture is 600 wide and centred in 800 columns, so a band of 100 background
    // columns stays on each side; column 5 lies in the left one.
    EXPECT_EQ(right.pixelColor(5, 300), back);
    EXPECT_EQ(right.pixelColor(400, 300), QColor(Qt::white));
    // Without cut a quarter turn swaps the sides exactly.
    EXPECT_EQ(PictureEdit::rotate(image, -9000, back, false).size(), QSize(600, 800));
}
