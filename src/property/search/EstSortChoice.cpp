/*
 * Runs the multi-column sort dialog over the builder's sort: layout, code mode, kind, current sort
 * and default sort go in before ShowDlg, and the dialog's columns and directions are written back
 * unconditionally afterwards.
 */
#include "property/search/EstSortChoice.h"

#include "core/config/ConfigSetting.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/dSortOrderChg.h"

void ChooseEstSortOrder(QWidget* parent, cGridManager* manager, int kind, cSQLEstBuilder& builder) {
    dSortOrderChg dlg(parent);
    dlg.setGridManager(manager);
    dlg.setBCodeMode(ConfigSetting.BCodeMode);
    dlg.setSyubetu(kind);
    dlg.setSortParts(builder.SortParts());
    dlg.setOrderParts(builder.OrderParts());
    dlg.setDefaultSortParts(builder.DefaultSortParts());
    dlg.ShowDlg();
    builder.setSortParts(dlg.SortParts());
    builder.setOrderParts(dlg.OrderParts());
}
