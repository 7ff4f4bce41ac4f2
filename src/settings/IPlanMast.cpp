#include "settings/IPlanMast.h"

#include "settings/fPlanMast.h"

bool IPlanMast::ShowDlg(QWidget* parent) { return fPlanMast::ShowDlg(parent); }
