#pragma once
// What the agent register asks of the placement import window ("元付物件取込"): shown
// without blocking for the register, which stays disabled meanwhile; when the import
// window closes it calls the register's AgentPlacement (errors of the call ignored).
// The import window installs its one instance here when it is built in; tests install
// a double. Without an instance the register's button opens nothing.

class fAgentMastEx;

class IAgentPlacement {
public:
    virtual ~IAgentPlacement() = default;
    // Opens the import for the register (AgentMasthWnd). False when it did not open.
    virtual bool Show(fAgentMastEx* agentWindow) = 0;

    // The installed instance (nullptr when none); the caller keeps ownership.
    static IAgentPlacement* instance();
    static void setInstance(IAgentPlacement* placement);
};
