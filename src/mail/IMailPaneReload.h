#pragma once
// A window with a mail pane of its own (the customer register, the agent register):
// the mail main window asks it to reload the pane after it changed a listed mail's
// flag mark.

class IMailPaneReload {
public:
    virtual ~IMailPaneReload() = default;
    virtual void ReloadMail() = 0;
};
