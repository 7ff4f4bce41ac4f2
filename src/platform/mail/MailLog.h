#pragma once
// Where the mail layer's log lines go. The layer sits below the program's text
// logger, so the logger installs itself here when it is configured; without a sink
// the lines are dropped.

#include <QString>
#include <functional>

namespace MailLog {

using Sink = std::function<void(const QString& message)>;

// Replaces the sink of warning lines (an empty function drops them).
void setWarnOut(Sink sink);
// Hands one warning line to the sink.
void WarnOut(const QString& message);

} // namespace MailLog
