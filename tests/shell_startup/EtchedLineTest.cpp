// The two-tone separator the version window draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "shell/startup/KtMain.h"

namespace {

TEST(EtchedLine, GreyThenWhiteBelowOrRightOfIt) {
    const struct {
        int left, top, width, height;
        QPoint grey, white;
    } cases[] = {
        {2, 3, 10, 0, {6, 3}, {6, 4}},   // horizontal: white one pixel lower
        {4, 1, 0, 10, {4, 6}, {5, 6}},   // vertical: white one pixel to the right
    };
    for (const auto& c : cases) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            KtMain::DrawEtchedLine(p, c.left, c.top, c.width, c.height);
        }
        EXPECT_EQ(image.pixelColor(c.grey), QColor(127, 127, 127)) << c.width;
        EXPECT_EQ(image.pixelColor(c.white), QColor(255, 255, 255)) << c.width;
        EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::black));
    }
}

} // namespace
