// The installed agent search and agent list print (IAgentSrch, IAgentPrint).
#include "agent/IAgentPrint.h"
#include "agent/IAgentSrch.h"

namespace {
IAgentSrch* g_search = nullptr;
IAgentPrint* g_print = nullptr;
} // namespace

IAgentSrch* IAgentSrch::instance() { return g_search; }
void IAgentSrch::setInstance(IAgentSrch* search) { g_search = search; }

IAgentPrint* IAgentPrint::instance() { return g_print; }
void IAgentPrint::setInstance(IAgentPrint* print) { g_print = print; }
