#pragma once
// The window icon every window of the program carries (the program's house picture, the
// one the desktop entry shows): one call in a window's set-up.
//
//     FormIcon::set(*this);

class QIcon;
class QWidget;

namespace FormIcon {
// The program's icon (from the program's own resources; never null).
QIcon icon();
// Gives the window the program's icon.
void set(QWidget& window);
} // namespace FormIcon
