#pragma once
// What the main menu asks of the resident task window (fTask).

class ITaskWindow {
public:
    virtual ~ITaskWindow() = default;
    // 1 while mail receiving or the reminder check runs, else 0.
    virtual int GetStatus() const = 0;
    // One reminder check at once.
    virtual void SchedulLoopCheck() = 0;
};
