#include "platform/vb/Clock.h"

#include <atomic>

namespace {
std::atomic<qint64> g_fixedMs{-1};
}

namespace Clock {

QDateTime now() {
    const qint64 ms = g_fixedMs.load();
    if (ms >= 0)
        return QDateTime::fromMSecsSinceEpoch(ms);
    return QDateTime::currentDateTime();
}

QDate today() { return now().date(); }

void setFixed(const QDateTime& moment) { g_fixedMs = moment.isValid() ? moment.toMSecsSinceEpoch() : -1; }

} // namespace Clock
