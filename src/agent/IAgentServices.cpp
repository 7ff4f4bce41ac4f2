// The installed agent search, agent list print and placement import (IAgentSrch,
// IAgentPrint, IAgentPlacement).
#include "agent/IAgentPlacement.h"
#include "agent/IAgentPrint.h"
#include "agent/IAgentSrch.h"

namespace {
IAgentSrch* g_search = nullptr;
IAgentPrint* g_print = nullptr;
IAgentPlacement* g_placement = nullptr;
} // namespace

IAgentSrch* IAgentSrch::instance() { return g_search; }
void IAgentSrch::setInstance(IAgentSrch* search) { g_search = search; }

IAgentPrint* IAgentPrint::instance() { return g_print; }
void IAgentPrint::setInstance(IAgentPrint* print) { g_print = print; }

IAgentPlacement* IAgentPlacement::instance() { return g_placement; }
void IAgentPlacement::setInstance(IAgentPlacement* placement) { g_placement = placement; }
