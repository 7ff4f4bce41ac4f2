#pragma once
// The key picture of the password windows (window icon and set-up dialog frames).

#include <QPixmap>

namespace KeyPicture {

// A key drawn at size x size pixels; the desktop theme's password icon when it has one.
QPixmap pixmap(int size);

} // namespace KeyPicture
