#pragma once
// Start values of the building register "fTouMast" (its SubLoad), opened through the
// window registry by the main menu and by the property register's building button: a
// building number above 0 opens that building; otherwise a property number above 0 is
// put into a new building (mode 0) or added to an existing one (mode 1). SQL is the
// owner's list query, run again when the building window closes. The window's kind is
// the request's syubetu.

#include <QString>
#include <QStringView>

struct fTouMastRequest {
    static constexpr QStringView kWindow = u"fTouMast";
    qint64 BukkenNo = 0;
    qint64 TouNo = 0;
    int Mode = 0;
    QString SQL;
};
