#include "platform/vb/Clock.h"

#include <atomic>
#include <limits>

#include "platform/vb/VbError.h"

namespace {
// Milliseconds since 1970 of the fixed moment (negative before 1970); the real clock
// while it holds kReal.
constexpr qint64 kReal = std::numeric_limits<qint64>::min();
std::atomic<qint64> g_fixedMs{kReal};
} // namespace

namespace Clock {

QDateTime now() {
    const qint64 ms = g_fixedMs.load();
    if (ms != kReal)
        return QDateTime::fromMSecsSinceEpoch(ms);
    return QDateTime::currentDateTime();
}

qint64 nowMSecsSinceEpoch() {
    const qint64 ms = g_fixedMs.load();
    return ms != kReal ? ms : QDateTime::currentMSecsSinceEpoch();
}

QDate today() {
    // The local date changes only at a local midnight: each thread keeps the span of its
    // last date (UTC milliseconds, its start included) and converts again only outside it,
    // as the conversion to local time takes a lock that page workers would queue on.
    struct Day {
        qint64 from = 0;
        qint64 to = 0;  // empty span: nothing kept yet
        QDate date;
    };
    thread_local Day day;
    const qint64 ms = nowMSecsSinceEpoch();
    if (ms >= day.from && ms < day.to)
        return day.date;
    const QDate date = QDateTime::fromMSecsSinceEpoch(ms).date();
    const qint64 from = date.startOfDay().toMSecsSinceEpoch();
    const qint64 to = date.addDays(1).startOfDay().toMSecsSinceEpoch();
    if (ms >= from && ms < to)
        day = Day{from, to, date};
    return date;
}

void setFixed(const QDateTime& moment) {
    if (!moment.isValid()) {
        g_fixedMs = kReal;
        return;
    }
    const QDate local = moment.toLocalTime().date();
    if (local.year() < 100 || local.year() > 9999)
        throw VbError(5, VbError::describe(5), QStringLiteral("Clock.setFixed"));
    g_fixedMs = moment.toMSecsSinceEpoch();
}

} // namespace Clock
