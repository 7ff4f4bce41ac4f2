#pragma once
// What the agent register asks of the placement import window ("元付物件取込"): shown
// without blocking for the register, which stays disabled meanwhile; when the import
// window closes it calls the register back through IAgentPlacementOwner (an owner
// without it gets nothing; errors of the call ignored). The import window installs its
// one instance here when it is built in; tests may install a double. Without an
// instance the register's button opens nothing.

class QWidget;

// The register's side: called once when the import window it opened closes.
class IAgentPlacementOwner {
public:
    virtual ~IAgentPlacementOwner() = default;
    virtual void AgentPlacement() = 0;
};

class IAgentPlacement {
public:
    virtual ~IAgentPlacement() = default;
    // Opens the import for the register window (AgentMasthWnd; called back through
    // IAgentPlacementOwner when it implements it). False when it did not open.
    virtual bool Show(QWidget* agentWindow) = 0;

    // The installed instance (nullptr when none); the caller keeps ownership.
    static IAgentPlacement* instance();
    static void setInstance(IAgentPlacement* placement);
};
