#pragma once
// Colour values of the list grids: Windows colour values &HBBGGRR (red in the low
// byte) and system colours &H800000nn, which stand for a role of the palette
// (5 window background, 8 window text, 13 selection, 15 button face ...).

#include <QColor>
#include <QPalette>

namespace GridColor {

// The colour of a value; a system colour from the palette given (the application's
// when none); an invalid QColor for a negative value that is no system colour.
QColor toQColor(qint64 value, const QPalette* palette = nullptr);
// The Windows colour value of a colour (&HBBGGRR).
int fromQColor(const QColor& color);
// Whether the value is a system colour (&H800000nn).
bool isSystemColor(qint64 value);

} // namespace GridColor
