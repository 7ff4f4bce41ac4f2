#pragma once
// The start values of the FAX layout window "FAX用紙印刷設定" (fAgentFaxSet), opened
// through the window registry by the windows that print FAX sheets. CallForm 1: the
// customer matching window (the patterns of 区分 2); PrintFields: the property items
// offered, in order; YousiCall: the paper kind the paper choice starts at (2 to 6 the
// five customer papers). The caller shows the window modally when it is a dialog.

#include <QString>
#include <QStringList>
#include <QStringView>

struct fAgentFaxSetRequest {
    static constexpr QStringView kWindow = u"fAgentFaxSet";
    int CallForm = 0;
    QStringList PrintFields;
    int YousiCall = 0;
};
