#pragma once
// What the mail reading window asks of the agent register whose mail list opened it:
// the previous or next mail of that list for its step buttons. Found by dynamic_cast
// among the top-level windows.

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "core/shellkt/mShellKt_forms.h"

class IAgentMailList {
public:
    virtual ~IAgentMailList() = default;
    // The message file of the mail intMove (-1 / +1) rows from the list's current row,
    // empty when there is none; mailType 2 for an unsent mail, else 1.
    virtual QVariant RequestMailDataPath(int intMove, int& mailType) = 0;

    // The visible agent register: the active one, else the first loaded; or nullptr.
    static IAgentMailList* openRegister() {
        IAgentMailList* found = nullptr;
        for (QWidget* w : mShellKt::LoadedForms())
            if (w->objectName() == u"fAgentMastEx" && w->isVisible())
                if (auto* list = dynamic_cast<IAgentMailList*>(w)) {
                    if (w->isActiveWindow())
                        return list;
                    if (found == nullptr)
                        found = list;
                }
        return found;
    }
};
