#pragma once
// Start values of the customer sheet window "fCustPrint": the filled customer record
// (its window values are written back when the window closes, so it must outlive the
// call), the wish records (one empty record when no wish has a condition), the layout
// mode ("C") and the walk mode ([Area] WalkMode). The window is modal: open() returns
// when it has closed.

#include <QStringView>

#include "customer/sheet/cCustHope.h"
#include "customer/sheet/cCustInfo.h"

struct fCustPrintRequest {
    static constexpr QStringView kWindow = u"fCustPrint";
    cCustInfo* Item = nullptr;
    CustHopeList Hopes;
    QString SoftMode;
    qint16 WalkMode = 0;
};
