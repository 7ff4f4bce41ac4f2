#pragma once
// Procedures shared by the fixed-key replacer and its callers: filling a replacer from
// the settings and the current mail recipient; key names and the property joins
// (core/data/mFixedKeyText.h).

#include "core/data/mFixedKeyText.h"

class cFixedKey;

namespace mFixedKey {

// Sets the seven company values from the loaded settings ([Printer] of SysCfg<n>.ini);
// unless noCustomer, the five customer values, and unless noAgent the agent's name,
// from CurrentRecipient. Values not set are left as they were.
void SetFixedKeyValues(cFixedKey& fixedKey, bool noCustomer, bool noAgent);

} // namespace mFixedKey
