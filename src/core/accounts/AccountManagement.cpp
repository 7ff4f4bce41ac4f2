#include "core/accounts/AccountManagement.h"

#include "core/accounts/AccountTables.h"
#include "core/log/ErrorInfo.h"
#include "core/accounts/FirstAdminPasswordDialog.h"
#include "core/syslib/SysLib_locks.h"
#include "core/accounts/dSVPassInp.h"
#include "ui/WindowRegistry.h"
#include "core/accounts/fAccountManage.h"
#include "platform/dialogs/MessageService.h"
#include "platform/db/DbTypes.h"

namespace AccountManagement {

int ConfirmAdminPassword(QWidget* owner) {
    QString stored;
    try {
        stored = AccountTables::GetAdminPassword();
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QString::number(info.number) + QStringLiteral("\n") + info.description,
                     MsgBox::vbCritical, QStringLiteral("ユーザー管理"), owner);
        return -1;
    }
    if (stored.isEmpty()) {
        FirstAdminPasswordDialog dlg(owner);
        QString password;
        if (dlg.ShowDlg(password) != 0)
            return -1;
        const bool failed = AccountTables::SetAdminPassword(password);
        password.fill(u'\0');
        return failed ? -1 : 0;
    }
    dSVPassInp dlg(owner);
    dlg.setPassword(stored);
    dlg.setLegacyUpgrade([](const QString& typed) { AccountTables::SetAdminPassword(typed); });
    return dlg.ShowDlg() == 0 ? 0 : -1;
}

fAccountManage* OpenWindow(QWidget* owner) {
    auto* window = new fAccountManage;
    if (!window->ShowWnd(owner)) {
        // ShowWnd closed the window (deleted on close) and gave the lock back.
        return nullptr;
    }
    return window;
}

void registerWindow() {
    WindowRegistry::registerFactory(QStringLiteral("fAccountManage"),
                                    [](const FeatureRequest& request) -> QWidget* { return OpenWindow(request.menu); });
}

} // namespace AccountManagement
