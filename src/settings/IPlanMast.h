#pragma once
// The plan editor (fPlanMast) as the windows of other folders open it.

class QWidget;

class IPlanMast {
public:
    // fPlanMast::ShowDlg: shows the editor modally over parent.
    static bool ShowDlg(QWidget* parent = nullptr);
};
