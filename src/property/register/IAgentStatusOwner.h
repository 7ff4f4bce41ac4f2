#pragma once
// What the agent register asks of the window that opened it in modes 1 and 2, when it
// closes: the register finds this interface on its caller (dynamic_cast) and calls
// Check_Agent_Status before it shows the caller again. A caller without it is only
// shown again; a caller that is gone by then is neither notified nor shown.

class IAgentStatusOwner {
public:
    virtual ~IAgentStatusOwner() = default;
    // Re-reads the agent the caller opened the register for.
    virtual void Check_Agent_Status() = 0;
};
