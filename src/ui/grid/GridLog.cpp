/*
 * Keeps one sink for the whole process and passes debug lines to it when set.
 */
#include "ui/grid/GridLog.h"

namespace GridLog {

namespace {
Sink& sink() {
    static Sink s;
    return s;
}
} // namespace

void setDebugOut(Sink s) { sink() = std::move(s); }

void DebugOut(const QString& message) {
    if (const Sink& s = sink())
        s(message);
}

} // namespace GridLog
