#pragma once
// Opens the sent-list search "fSendListSrch" (modeless, one window kept loaded between
// uses) for the list printing screen. The search works on the shared SendListQuery
// (core/shellkt/CustList.h): every search rewrites its statement, and the return button
// or the close box hands it back to an Owner that implements ISendListSrchOwner.
// Unload = true closes a loaded search for good (its layout and place are saved);
// nothing is opened then.

#include <QStringView>

class QWidget;

struct fSendListSrchRequest {
    static constexpr QStringView kWindow = u"fSendListSrch";
    QWidget* Owner = nullptr;
    bool Unload = false;
};

class ISendListSrchOwner {
public:
    virtual ~ISendListSrchOwner() = default;
    // SendListQuery holds the search's statement and sort: list it with the selection
    // column, mark every row, show the count and show the owner again.
    virtual void SendListSrchReturn() = 0;
};
