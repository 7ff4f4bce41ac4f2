/*
 * Opens a new property register on one property, handing it the caller's text before the load
 * starts, and gives back nullptr when the load returns a negative result.
 */
#include "property/register/IEstMast.h"

#include <QPointer>

#include "property/register/fEstMastEx.h"

QWidget* IEstMast::ShowSingle(qint32 bukkenNo, bool readOnly, QWidget* owner) {
    return ShowSingle(bukkenNo, readOnly, owner, SourceData{});
}

QWidget* IEstMast::ShowSingle(qint32 bukkenNo, bool readOnly, QWidget* owner, const SourceData& source) {
    QPointer<fEstMastEx> w = new fEstMastEx;
    w->SourceDataTitle = source.Title;
    w->SourceDataText = source.Text;
    w->SourceDataVisible = source.Visible;
    if (w->ShowSingle(bukkenNo, readOnly, owner) < 0) {
        // The failed load may already have destroyed the window; the QPointer is null then.
        if (w)
            w->close();
        return nullptr;
    }
    return w.data();
}
