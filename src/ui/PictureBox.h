#pragma once
// A picture box as the system's windows show one: the picture at its own size from the
// box's top left, cut at the box's edges (never stretched or squeezed into it).

#include <QLabel>
#include <QPixmap>
#include <QSize>

namespace PictureBox {

inline void showUnscaled(QLabel* box, const QPixmap& picture, QSize boxSize) {
    box->setScaledContents(false);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setFixedSize(boxSize);
    box->setPixmap(picture);
}

} // namespace PictureBox
