#pragma once
// A floor plan of 1600 x 1200 pixels with four walls of 4 pixels (x 800 and 1200, y 300
// and 900), each lying between the points a ten-times shrink samples: what a picture
// scaled down by sampling loses and one averaged down keeps.

#include <QImage>
#include <QPainter>

inline QImage thinWallPlan() {
    QImage plan(1600, 1200, QImage::Format_RGB32);
    plan.fill(Qt::white);
    QPainter p(&plan);
    p.fillRect(800, 0, 4, 1200, Qt::black);
    p.fillRect(1200, 0, 4, 1200, Qt::black);
    p.fillRect(0, 300, 1600, 4, Qt::black);
    p.fillRect(0, 900, 1600, 4, Qt::black);
    return plan;
}
