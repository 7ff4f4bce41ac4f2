#pragma once
// The multi-column sort of a property list: "複数条件ソート" (ui/grid/dSortOrderChg) opened
// over the builder's sort, its columns from the caller's layout of the kind, and its rows
// put back into the builder (the dialog has no cancel: unchanged rows come back as given).
// The caller remembers the sort and reads its list again.

class QWidget;
class cGridManager;
class cSQLEstBuilder;

// kind: 0 居住用, 1 事業用, 2 駐車場, 3 an agent's list.
void ChooseEstSortOrder(QWidget* parent, cGridManager* manager, int kind, cSQLEstBuilder& builder);
