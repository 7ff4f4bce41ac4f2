// The picture operations of the website output: a GIF keeps its size, its colours
// and its transparent pixels; size and type come from a file's header; JPEG at a
// quality and smooth resampling.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"

namespace {

// Draws small images in memory, saves them through PictureOps into a temporary folder and checks
// the files with separate readers. The GIF goes through giflib for its screen size, palette and
// transparent index, then through QImage for its pixels; examine must report the same size from
// the same path. colorsOf is the shared measure: it collects the distinct colours of pixels with
// alpha 128 or more and makes them opaque, so images of different pixel formats can be compared,
// but not where a colour stands.
QSet<QRgb> colorsOf(const QImage& image) {
    QSet<QRgb> set;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) >= 128)
                set.insert(argb.pixel(x, y) | 0xff000000u);
    return set;
}

} // namespace

TEST(PictureOps, GifWrittenAndReadBackKeepsSizePaletteAndTransparency) {
    QTemporaryDir dir;
    QImage image(37, 21, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The three rectangles do not overlap: they cover x 2 to 21, 10 to 29 and 30 to 36, the first
    // two in separate rows. That gives exactly three opaque colours and leaves pixel (0, 0)
    // transparent for the check further down.
    p.fillRect(2, 2, 20, 10, QColor(230, 120, 20));
    p.fillRect(10, 12, 20, 8, QColor(0, 80, 160));
    p.fillRect(30, 0, 7, 7, QColor(255, 255, 255));
    p.end();
    const QString path = dir.filePath(QStringLiteral("member.gif"));
    ASSERT_TRUE(PictureOps::saveGif(image, path, QStringLiteral("test")));

    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
    ASSERT_NE(gif, nullptr);
    // DGifSlurp reads the whole file into memory; the extension blocks of image 0 can be asked for
    // only after it.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 37);
    EXPECT_EQ(gif->SHeight, 21);
    ASSERT_NE(gif->SColorMap, nullptr);
    QSet<QRgb> palette;
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
        const GifColorType c = gif->SColorMap->Colors[i];
        palette.insert(qRgb(c.Red, c.Green, c.Blue));
    }
    for (QRgb c : colorsOf(image))
        EXPECT_TRUE(palette.contains(c)) << std::hex << c;
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, 0, &control), GIF_OK);
    EXPECT_GE(control.TransparentColor, 0);
    // Closing frees the colour map and the saved images, so every check on gif has to stand above
    // this line.
    DGifCloseFile(gif, &error);

    QImage back(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(colorsOf(back), colorsOf(image));
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(3, 3) | 0xff000000u, qRgb(230, 120, 20));

    PictureOps::FileInfo info;
    ASSERT_TRUE(PictureOps::examine(path, info));
    EXPECT_EQ(info.type, PictureFile::Gif);
    EXPECT_EQ(info.width, 37);
    EXPECT_EQ(info.height, 21);
    EXPECT_EQ(info.fileSize, QFile(path).size());
}

TEST(PictureOps, ManyColoursAreReducedToOnePalette) {
    QTemporaryDir dir;
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    const QString path = dir.filePath(QStringLiteral("wide.gif"));
    ASSERT_TRUE(PictureOps::saveGif(image, path, QStringLiteral("test")));
    QImage back(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), image.size());
    EXPECT_LE(colorsOf(back).size(), 256);
}

TEST(PictureOps, JpegAndResampling) {
    QTemporaryDir dir;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QImage small;
    // The target has another ratio than the source: keeping 2:1 would give 50 × 25 or 40 × 20, so
    // an exact 50 × 20 shows that the picture is stretched to the size asked for.
    ASSERT_TRUE(PictureOps::resample(image, 50, 20, small));
    EXPECT_EQ(small.size(), QSize(50, 20));
    QImage none;
    EXPECT_FALSE(PictureOps::resample(image, 0, 20, none));
    EXPECT_FALSE(PictureOps::resample(QImage(), 10, 10, none));
    EXPECT_TRUE(none.isNull());

    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(PictureOps::saveJpeg(small, path, 80, QStringLiteral("test")));
    PictureOps::FileInfo info;
    ASSERT_TRUE(PictureOps::examine(path, info));
    EXPECT_EQ(info.type, PictureFile::Jpeg);
    EXPECT_EQ(info.width, 50);
    EXPECT_EQ(info.height, 20);
    // info still holds 50 × 20 from the JPEG above; a width of 0 afterwards shows that a failed
    // examine clears the old result.
    EXPECT_FALSE(PictureOps::examine(dir.filePath(QStringLiteral("missing.jpg")), info));
    EXPECT_EQ(info.width, 0);
}
