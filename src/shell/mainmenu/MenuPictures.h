#pragma once
// The pictures of the main menu's feature buttons, drawn by the program itself: a
// framed tile with a desktop-theme symbol (Qt's standard icons when the theme has
// none) and the feature's name. Each feature has two pictures, "A" (pointer over the
// button, lit) and "D" (pointer away).

#include <QIcon>
#include <QString>
#include <QStyle>

namespace MenuPictures {

inline constexpr int kWidth = 132;
inline constexpr int kHeight = 84;

// The picture of a feature; active = the "A" picture.
QIcon picture(const QString& name, const QString& themeIcon, QStyle::StandardPixmap fallback, bool active);

} // namespace MenuPictures
