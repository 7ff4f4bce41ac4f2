#pragma once
// What other windows ask of an open customer viewer ("fCustDisp"): its month strip,
// its mail list afresh (after the mail window deleted a mail) and the previous or next
// mail of its list for the mail window's step buttons. Found by dynamic_cast among the
// top-level windows.

#include <QApplication>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "mail/IMailPaneReload.h"

class ICustomerViewer : public IMailPaneReload {
public:
    // The month strip of the shown customer for that month ("2016", "06").
    virtual void MakeSchedulDisp(const QString& year, const QString& month) = 0;
    // The message file of the mail intMove (-1 / +1) rows from the list's current row,
    // empty when there is none; mailType 2 for an unsent mail, else 1.
    virtual QVariant RequestMailDataPath(int intMove, int& mailType) = 0;

    // The open viewer, or nullptr.
    static ICustomerViewer* openViewer() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fCustDisp")
                if (auto* v = dynamic_cast<ICustomerViewer*>(w))
                    return v;
        return nullptr;
    }
};
