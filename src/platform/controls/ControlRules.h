#pragma once
// The input rules every window of the program gets from the application itself, installed
// once after the application object is made (the program's main and the tests' main alike):
// the filters that give each input the meaning src/platform/controls/CONTRACT.md writes down.
//
//     ControlRules::install();
//
// A rule that needs no application object (the wheel's) installs itself at start-up.

namespace ControlRules {

// Installs every application-wide rule on the running application (again: no effect).
void install();

} // namespace ControlRules
