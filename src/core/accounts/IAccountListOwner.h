#pragma once
// What the data-set access editor needs of the window that opened it: write the
// pending account changes and show the list again. Found on the owner window by
// dynamic_cast.

class IAccountListOwner {
public:
    virtual ~IAccountListOwner() = default;
    // Writes the pending changes of the account list in one transaction and reads the
    // list again. Always 0 (a failure is shown and rolled back).
    virtual short WriteUsers_Environment() = 0;
    // Fills the users grid from the account list.
    virtual void RefreshUsersList() = 0;
};
