#pragma once
// The print window of the customer matching list (fCustLstView): the list's grid and
// whether it is previewed (a modal window) or printed at once.

#include <QStringView>

class FlexGrid;

struct fCustLstViewRequest {
    static constexpr QStringView kWindow = u"fCustLstView";
    const FlexGrid* List = nullptr;
    bool Preview = true;
};
