#include "core/shellkt/mShellKt_events.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace mShellKt {

void LetEventsRun(bool holdInput) {
    QCoreApplication::processEvents(holdInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

} // namespace mShellKt
