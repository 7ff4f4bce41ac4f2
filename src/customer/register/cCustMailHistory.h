#pragma once
// The customer register's mail history: its list "VsMailList" laid out as a history
// grid with the customer register's column widths ("Cust-Mail"), filled with all of the
// customer's mails, newest first.

#include "customer/register/fCustMast.h"

class cCustMailHistory : public ICustMailHistory {
public:
    QString MakeMailHistoryList(const QString& custNo, FlexGrid& list) override;
    QString GetMailHistoryCount(const QString& custNo) override;
    // Makes the one instance the register's mail side, unless it has one.
    static void install();
};
