#pragma once
// The start values of the FAX layout window "FAX用紙印刷設定" (fAgentFaxSet), opened
// through the window registry by the windows that print FAX sheets. CallForm 1: the
// customer matching window (the patterns of 区分 2); PrintFields: the property items
// offered, in order; YousiCall: the paper kind the paper choice starts at (2 to 6 the
// five customer papers). The caller shows the window modally when it is a dialog.
// CallForm 0: the agent register's kinds; Kubun is the addressee kind (0 元付, 1 客付,
// 3 オーナー; the paper kinds 0, 1 and 7), TargetForm the register, which the window
// disables while it is open and enables again when it closes; the window shows itself.

#include <QString>
#include <QStringList>
#include <QStringView>

class QWidget;

struct fAgentFaxSetRequest {
    static constexpr QStringView kWindow = u"fAgentFaxSet";
    int CallForm = 0;
    QStringList PrintFields;
    int YousiCall = 0;
    int Kubun = 0;
    QWidget* TargetForm = nullptr;
};
