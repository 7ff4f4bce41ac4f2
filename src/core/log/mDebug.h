#pragma once
// The program's debug switch. It is off in every build, so the branches that
// depend on it (a debug button, diagnostic text dumps) never run.

namespace mDebug {

bool IsDebugMode();

} // namespace mDebug
