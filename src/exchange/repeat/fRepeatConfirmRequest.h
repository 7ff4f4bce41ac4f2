#pragma once
// Start values of the duplicate confirmation window "fRepeatConfirm": the import source
// (Mode 0 REINS, 1 CSV, 4 placement), the record kind (AppearMode 1 property, 2
// customer, 3 agent), the stored duplicates (keltoNo, numbers joined by ","; empty for
// the rule settings only), the REINS source kind and the importing window (placement
// and hand-back, through IReinsRepeatHost / ICsvImportHost / IPlacementImportHost).
// The window is modal; Result receives the number of the stored record shown last.

#include <QString>
#include <QStringView>

class QWidget;

struct fRepeatConfirmRequest {
    static constexpr QStringView kWindow = u"fRepeatConfirm";
    int Mode = 0;
    int AppearMode = 1;
    QString keltoNo;
    int ReinsArea = 0;
    QWidget* Owner = nullptr;
    QString* Result = nullptr;
};
