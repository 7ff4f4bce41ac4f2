#pragma once
// The one list of the feature windows the program has: each module's window is
// registered with the window registry here, so the main menu finds it.

namespace FeatureWindows {

// Registers every built feature window (safe to call more than once).
void registerAll();

} // namespace FeatureWindows
