#pragma once
// The program's clock. Tests fix it; everything that asks for today or now asks here.

#include <QDate>
#include <QDateTime>

namespace Clock {

QDateTime now();
QDate today();
// now() as milliseconds since 1970 (UTC), without the local time's conversion.
qint64 nowMSecsSinceEpoch();

// Fix the clock at a moment (tests): any moment of the years 100 to 9999, the dates
// the system can hold; a moment outside them raises VbError 5 and leaves the clock
// as it was. An invalid QDateTime returns to the real clock.
void setFixed(const QDateTime& moment);

} // namespace Clock
