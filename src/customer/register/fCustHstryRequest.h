#pragma once
// Start values of the service-history editor "fCustHstry": the customer whose history
// is edited (its number as the register shows it). The editor is modal; the registry
// hands back nullptr once it has closed.

#include <QString>
#include <QStringView>

class QWidget;

struct fCustHstryRequest {
    static constexpr QStringView kWindow = u"fCustHstry";
    QString CustNo;
    QWidget* Owner = nullptr;
};
