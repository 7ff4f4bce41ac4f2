#include "property/register/IEstMast.h"

#include <QPointer>

#include "property/register/fEstMastEx.h"

QWidget* IEstMast::ShowSingle(qint32 bukkenNo, bool readOnly, QWidget* owner) {
    QPointer<fEstMastEx> w = new fEstMastEx;
    if (w->ShowSingle(bukkenNo, readOnly, owner) < 0) {
        if (w)
            w->close();
        return nullptr;
    }
    return w.data();
}
