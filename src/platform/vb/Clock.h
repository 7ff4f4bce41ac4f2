#pragma once
// The program's clock. Tests fix it; everything that asks for today or now asks here.

#include <QDate>
#include <QDateTime>

namespace Clock {

QDateTime now();
QDate today();

// Fix the clock at a moment (tests); an invalid QDateTime returns to the real clock.
void setFixed(const QDateTime& moment);

} // namespace Clock
