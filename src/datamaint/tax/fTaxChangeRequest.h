#pragma once
// Start values of the consumption-tax change window "fTaxChange", opened through the
// window registry by the data maintenance window with its property kind (0 to 3). The
// window shows without an owner; at its close a Caller implementing IZeikinCaller is
// told (ZeikinFormReturn).

#include <QStringView>

class QWidget;

struct fTaxChangeRequest {
    static constexpr QStringView kWindow = u"fTaxChange";
    int Syubetu = 0;
    QWidget* Caller = nullptr;
};
