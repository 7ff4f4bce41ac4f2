/*
 * Prepares the caller's query builder for one result list and returns its SQL. The layout key
 * names the grid file, the file is read into the grid manager, and the select list is then taken
 * from that layout, so class pattern and sort have to be in the builder before the layout steps
 * ask for them.
 */
#include "property/search/EstSrchResultList.h"

#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/cGridManager.h"

namespace EstSrchResultList {

QString GetGridFileKey(cGridManager& grid, const State& s) {
    if (s.showMode == 0)
        return grid.BuildKey(QStringLiteral("UB"), s.kind);
    if (s.buildingMode)
        return grid.BuildKey(QStringLiteral("TB"), s.kind);
    if (s.agentType != 0)
        return grid.BuildKey(QStringLiteral("GB"), -1);
    return grid.BuildKey(QStringLiteral("B"), s.kind);
}

QString RefreshResultList(cSQLEstBuilder& b, cGridManager& grid, const State& s, int classPattern, bool emptyWhere) {
    static const QString kSection = QStringLiteral("Bukken");
    if (emptyWhere)
        b.setWhereParts(QString());
    if (s.showMode != 0) {
        const Sort& sort = s.buildingMode ? s.buildingSort : s.formSort ? *s.formSort : s.listSort;
        b.setSortParts(sort.columns);
        b.setOrderParts(sort.order);
    }
    b.setSyubetu(s.kind);
    b.setClassPattern(classPattern);

    const QString key = GetGridFileKey(grid, s);
    QString extra;
    if (s.agentType != 0) {
        grid.Readfile(key, kSection, 3, false, false);
        extra = QStringLiteral("物件コード,種別");
    } else {
        grid.Readfile(key, kSection, s.kind, false, s.showMode == 0);
    }
    // Marks the hidden columns from the sort set above; GetColumns has to come after it, or the
    // select list would lack them.
    grid.IncludeHiddenSortColumns(key, b.IsClassAll(), b.SortParts(), extra);
    b.setSelectParts(grid.GetColumns(key, b.IsClassAll(), true));
    return b.Build(true, false, QString());
}

} // namespace EstSrchResultList
