// The stretched copy of a picture and the box its failed call shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/os/mWin32Api.h"
#include "platform/dialogs/MessageService.h"

namespace {

// A failed call gives -1 and one box, a good one 0 and no box.
TEST(StretchPicture, CopiesTheWholeSourceOrReportsTheFailedCall) {
    QStringList boxes;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt;
        return int(MsgBox::vbOK);
    });
    QImage source(2, 2, QImage::Format_RGB32);
    source.fill(Qt::red);
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&target);
        EXPECT_EQ(mWin32Api::StretchPicture(source, p, 4, 4, 2, 2), 0);
    }
    // A 4 x 4 copy at (2, 2) covers 2 to 5 each way: (3, 3) is inside, (0, 0) outside.
    EXPECT_EQ(target.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(boxes.isEmpty());

    QPainter idle;  // no device: the call itself fails
    EXPECT_EQ(mWin32Api::StretchPicture(source, idle, 4, 4, 0, 0), -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Error : 5\r\n"))) << boxes[0].toStdString();
    // The handler refers to the local list, so it must go first.
    MsgBox::setHandler({});
}

} // namespace
