#pragma once
// The answers to what the lower feature folders ask of the higher ones (IMailLinks,
// IScheduleLinks, IEstMastLinks, IRuleStepmails): this layer sees every feature folder,
// so the one instance of each is made here and installed at start.

namespace FeatureLinks {

// Installs every instance (safe to call more than once).
void installAll();

} // namespace FeatureLinks
