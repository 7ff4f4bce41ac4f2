#pragma once
// What the property register tells the window that opened it.

// A window that opens a property through ShowSingle and wants to hear when the
// property window closes (the building register rebuilds its member list there).
class IEstStatusOwner {
public:
    virtual ~IEstStatusOwner() = default;
    virtual void Check_Est_Status() = 0;
};

// A window that opens a property and wants to hear when it was saved (the agent
// register lists its properties again).
class IEstSaveOwner {
public:
    virtual ~IEstSaveOwner() = default;
    virtual void setAgentBukkenSave(bool value) = 0;
};
