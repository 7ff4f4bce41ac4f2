/*
 * Keeps one process-wide sink, built on first use, so it can be set during static initialisation.
 */
#include "platform/mail/MailLog.h"

namespace MailLog {

namespace {
Sink& sink() {
    static Sink s;
    return s;
}
} // namespace

void setWarnOut(Sink s) { sink() = std::move(s); }

void WarnOut(const QString& message) {
    if (const Sink& s = sink())
        s(message);
}

} // namespace MailLog
