#pragma once
// What the data maintenance window asks of the window that opened it (the main menu)
// around a swap of the database files: the step-mail delivery paused before and
// restarted after, through that window's one delivery manager, which logs its own
// failures and lets the caller go on.

class IStepmailControl {
public:
    virtual ~IStepmailControl() = default;
    virtual void StepmailPause() = 0;
    virtual void StepmailRestart() = 0;
};
