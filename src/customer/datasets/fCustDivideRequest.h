#pragma once
// Start values of the customer data management window "fCustDivide", opened modally
// from the data-set selection dialog: LoadMode 0 customers (move or delete), 1 mail
// accounts (move or copy).

#include <QStringView>

class QWidget;

struct fCustDivideRequest {
    static constexpr QStringView kWindow = u"fCustDivide";
    int LoadMode = 0;
    QWidget* Owner = nullptr;
};
