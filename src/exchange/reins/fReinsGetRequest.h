#pragma once
// Start values of the REINS import window "fReinsGet", set by the property register's
// REINS command before the window loads: the register itself (EstMastWnd: it is hidden
// while the import window is open and reached through IReinsGetOwner), the number of
// the property it shows (0 when none) and its query builder, which stays the
// register's and is used only while the register exists.

#include <QStringView>
#include <QtGlobal>

class QWidget;
class cSQLEstBuilder;

struct fReinsGetRequest {
    static constexpr QStringView kWindow = u"fReinsGet";
    QWidget* EstMastWnd = nullptr;
    qint32 BukkenNo = 0;
    cSQLEstBuilder* SQLBuilder = nullptr;
};
