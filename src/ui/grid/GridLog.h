#pragma once
// Where the list framework's timing lines go. The framework sits below the program's
// text logger, so the logger installs itself here when it is configured; without a
// sink the lines are dropped.

#include <QString>
#include <functional>

namespace GridLog {

using Sink = std::function<void(const QString& message)>;

// Replaces the sink of debug lines (an empty function drops them).
void setDebugOut(Sink sink);
// Hands one debug line to the sink.
void DebugOut(const QString& message);

} // namespace GridLog
