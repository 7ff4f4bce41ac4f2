#pragma once
// What other windows ask of an open customer register: its schedule calendar and list,
// today's marks in its customer list, its customer counts and whether it is reading a
// customer row (its mail pane waits meanwhile). Found by dynamic_cast among the
// top-level windows.

#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>

#include "core/shellkt/mShellKt_forms.h"
#include "mail/IMailPaneReload.h"

class ICustomerRegister : public IMailPaneReload {
public:
    // The calendar of the shown customer for that month ("2016", "06").
    virtual void MakeSchedulDisp(const QString& year, const QString& month) = 0;
    // Refills the schedule list with its last query.
    virtual void SchedulRecordRefresh() = 0;
    // Marks the listed customers with a schedule due today.
    virtual void ConfimTodaySchedul() = 0;
    // Rebuilds the calendar of the shown month, the schedule list, the customer list
    // and today's marks after schedules changed elsewhere (the argument is not used).
    virtual void ReloadSchedul(bool blnCallAnotherForm = false) = 0;
    // The message file of the mail above (move -1) or below (+1) the current one of the
    // register's mail list, "" when there is none; kind becomes 2 for an unsent mail,
    // else 1 (asked by the mail reading window).
    virtual QString RequestMailDataPath(int move, int& kind) = 0;
    // "総顧客：n人中　通常：n人　商談中：n人　成約済：n人　客止め：n人".
    virtual QString SetCustMemberCount() = 0;
    // True while a customer row is being read after a list-row change.
    virtual bool ReadingCustomer() const = 0;

    // Every visible register, main and called instances alike, in the order they were loaded.
    static QList<ICustomerRegister*> visibleRegisters() {
        QList<ICustomerRegister*> out;
        for (QWidget* w : mShellKt::LoadedForms())
            if (w->isVisible())
                if (auto* r = dynamic_cast<ICustomerRegister*>(w))
                    out << r;
        return out;
    }
};
