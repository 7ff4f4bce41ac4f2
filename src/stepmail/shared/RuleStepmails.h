#pragma once
// The step mail's side of the schedule rules (IRuleStepmails): a fixed-date rule's entry
// registers the step mails of the rule's scenarios (SaveRuleStepmailRequest).

namespace RuleStepmails {

// Installs the one instance (safe to call more than once).
void install();

} // namespace RuleStepmails
