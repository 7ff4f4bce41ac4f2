#pragma once
// The property register (fEstMastEx) as the windows of other folders open it on one
// property.

#include <QtGlobal>

class QWidget;

class IEstMast {
public:
    // A new register on one property (fEstMastEx::ShowSingle) with owner as its owner;
    // nullptr when it did not open (the window is closed again).
    static QWidget* ShowSingle(qint32 bukkenNo, bool readOnly, QWidget* owner);
};
