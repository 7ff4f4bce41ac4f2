// fAgentMastEx: the agent's mail pane (VsMailList on the tab "MAIL").

#include "agent/fAgentMastEx.h"

void fAgentMastEx::ReloadMail() {}
