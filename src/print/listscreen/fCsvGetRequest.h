#pragma once
// Start values of the CSV import window "fCsvGet", set by the list printing screen's
// CSV import button after its rights check: the class pattern (0-8) and the property
// kind of its current list. The screen is hidden while the window is open and is
// refreshed through IEstPrnt when the window returns.

#include <QStringView>
#include <QtGlobal>

struct fCsvGetRequest {
    static constexpr QStringView kWindow = u"fCsvGet";
    qint32 SourceBukkenBunrui = 0;
    qint32 Syubetu = 0;
};
