// The imaging layer's edit operations: exact resize, square pixels, text watermark.

#include <QFont>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/image/PictureEdit.h"

namespace {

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
    QList<int> heard;
    const QImage out = PictureEdit::resize(big, 1024, 768, [&heard](int p) { heard << p; });
    EXPECT_EQ(out.size(), QSize(1024, 768));
    EXPECT_EQ(heard, (QList<int>{0, 100}));
    // A flat picture stays flat through the box halving.
    const QImage flat = PictureEdit::resize(grey(1001, 751, 77), 100, 50);
    EXPECT_EQ(flat.size(), QSize(100, 50));
    EXPECT_EQ(qRed(flat.pixel(50, 25)), 77);
    EXPECT_TRUE(PictureEdit::resize(QImage(), 10, 10).isNull());
    EXPECT_TRUE(PictureEdit::resize(big, 0, 10).isNull());
}

TEST(PictureEditTest, SquarePixels) {
    struct Case {
        int w, h, dpiX, dpiY;
        bool changes;
        int newW, newH, dpi;
    };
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
    const QImage square = PictureEdit::adjustResolution(img);
    EXPECT_EQ(square.size(), QSize(100, 160));
    EXPECT_EQ(square.dotsPerMeterX(), square.dotsPerMeterY());
    EXPECT_NEAR(PictureEdit::fontPixelSize(9, 96), 12.0, 1e-9);
    EXPECT_NEAR(PictureEdit::fontPixelSize(9, 192), 24.0, 1e-9);
}

TEST(PictureEditTest, TheWatermarkMovesGlyphPixelsInsideTheRectangleOnly) {
    const QRect rect(20, 10, 160, 80);
    QFont font;
    font.setPointSize(40);
    font.setBold(true);
    struct Case {
        int strength;
        int full;   // the value of a fully covered pixel of grey 128
    };
    for (const Case& c : {Case{-10, 64}, Case{10, 192}, Case{-20, 0}, Case{20, 255}}) {
        QImage img = grey(200, 100);
        ASSERT_TRUE(PictureEdit::textWatermark(img, rect, QStringLiteral("WM"), font, c.strength));
        int extreme = 128;
        bool changedOutside = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int v = qRed(img.pixel(x, y));
                if (!rect.contains(x, y) && v != 128)
                    changedOutside = true;
                if (rect.contains(x, y))
                    extreme = c.strength < 0 ? qMin(extreme, v) : qMax(extreme, v);
                if (c.strength < 0)
                    EXPECT_LE(v, 128);
                else
                    EXPECT_GE(v, 128);
            }
        EXPECT_FALSE(changedOutside) << c.strength;
        EXPECT_EQ(extreme, c.full) << c.strength;
    }
    QImage same = grey(50, 50);
    EXPECT_TRUE(PictureEdit::textWatermark(same, QRect(0, 0, 50, 50), QStringLiteral("WM"), font, 0));
    EXPECT_EQ(same, grey(50, 50));
    EXPECT_FALSE(PictureEdit::textWatermark(same, QRect(0, 0, 50, 50), QStringLiteral("  "), font, 10));
    EXPECT_FALSE(PictureEdit::textWatermark(same, QRect(60, 60, 10, 10), QStringLiteral("WM"), font, 10));
}

} // namespace
