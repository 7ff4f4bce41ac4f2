#pragma once
// What the windows of a benchmark need of a session: an administrator's store context
// (captions unchanged) and message boxes answered OK.

#include "core/accounts/cStoreContext.h"
#include "platform/dialogs/MessageService.h"

namespace BenchSupport {

class AdminContext : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

inline void useAdminSession() {
    static AdminContext store;
    setStoreContext(&store);
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbOK; });
}

} // namespace BenchSupport
