#pragma once
// The start every companion program (q5_stepmail, q5_eachsender, q5_autosender) shares:
// no one sits at it, so a message box is answered by the given handler (which logs its
// text), no key is ever held, the system settings are loaded (a failure is a WARN line and
// the run goes on with the defaults), and SIGTERM / SIGINT ask the run to stop at its next
// step (stopRequested()), so that it can give back its locks.

#include <QObject>
#include <QString>
#include <QTimer>

#include <csignal>
#include <functional>

#include "core/config/SysFile.h"
#include "core/log/cLogger2.h"
#include "core/syslib/SysLib_input.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/UnattendedBoxes.h"
#include "platform/vb/AppError.h"

namespace CompanionStart {

inline volatile std::sig_atomic_t stopFlag = 0;

inline void onStopSignal(int) { stopFlag = 1; }

// name: the program's name, the lead of its log lines.
inline void prepare(const QString& name, std::function<int(const MsgBox::Request&)> boxes) {
    MsgBox::setUnattendedHandler(std::move(boxes));
    SysLib::setCtrlKeyProbe([] { return false; });
    try {
        SysFile::LoadConfig();
    } catch (const AppError& e) {
        Logger().WarnOut(name + QStringLiteral(": LoadConfig"), e.number(), e.description(), e.source());
    }
}

inline void catchStopSignals() {
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
}

inline bool stopRequested() { return stopFlag != 0; }

// While a run works: its lock kept fresh every minute, and onStop called once a stop signal
// came (looked at every 100 ms).
class RunWatch {
public:
    RunWatch(std::function<void()> refreshLock, std::function<void()> onStop) {
        QObject::connect(&m_refresh, &QTimer::timeout, std::move(refreshLock));
        m_refresh.start(60000);
        QObject::connect(&m_stopWatch, &QTimer::timeout, [stop = std::move(onStop)] {
            if (stopRequested())
                stop();
        });
        m_stopWatch.start(100);
    }

private:
    QTimer m_refresh;
    QTimer m_stopWatch;
};

} // namespace CompanionStart
