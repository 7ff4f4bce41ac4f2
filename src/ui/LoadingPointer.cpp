#include "ui/LoadingPointer.h"

#include <QApplication>
#include <QTimer>

#include "ui/WaitPointer.h"

namespace {

// Ends the hourglass when it is on; inside a box it is put away, so look again shortly.
void endWhenOn(QObject* context, const std::weak_ptr<WaitPointer>& loading, int delayMs) {
    QTimer::singleShot(delayMs, context, [context, loading] {
        const std::shared_ptr<WaitPointer> wait = loading.lock();
        if (!wait)
            return;
        if (QApplication::overrideCursor() != nullptr)
            wait->release();
        else
            endWhenOn(context, loading, 50);
    });
}

} // namespace

LoadingPointer::LoadingPointer(QObject* context) : m_wait(std::make_shared<WaitPointer>()) {
    endWhenOn(context, m_wait, 0);
}

LoadingPointer::~LoadingPointer() { m_wait->release(); }
