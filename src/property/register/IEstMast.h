#pragma once
// The property register (fEstMastEx) as the windows of other folders open it on one
// property.

#include <QString>
#include <QtGlobal>

class QWidget;

class IEstMast {
public:
    // A text of the caller shown beside the property (the customer's memo of a matching
    // window): its title, its text, whether the two show.
    struct SourceData {
        QString Title;
        QString Text;
        bool Visible = false;
    };
    // A new register on one property (fEstMastEx::ShowSingle) with owner as its owner;
    // nullptr when it did not open (the window is closed again).
    static QWidget* ShowSingle(qint32 bukkenNo, bool readOnly, QWidget* owner);
    static QWidget* ShowSingle(qint32 bukkenNo, bool readOnly, QWidget* owner, const SourceData& source);
};
