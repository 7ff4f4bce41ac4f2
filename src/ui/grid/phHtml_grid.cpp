#include "ui/grid/phHtml_grid.h"

#include <algorithm>

#include "platform/ini/SettingsReader.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace phHtml {

void ReadRecordsetLayout(const QString& section, FlexGrid& grid, const ldb::Recordset& rs, const QString& letter,
                         bool selection) {
    const SettingsReader file(mVSFlex::ColumnLayoutFile(letter));
    struct Placed { int position; int order; FlexGridModel::Column column; };
    QList<Placed> placed;
    const int n = rs.fieldCount();
    for (int i = 0; i < n; ++i) {
        FlexGridModel::Column c;
        c.key = c.caption = rs.field(i).name();
        c.width = file.readLong(section + QStringLiteral("Width"), c.key, 1000);
        c.alignment = file.readLong(section + QStringLiteral("Align"), c.key, 9);
        int position = file.readLong(section, c.key, -1);
        if (position < 1)
            position = n + 1 + i;  // after the stored ones, in field order
        placed.append({position, i, c});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.position < b.position; });
    QList<FlexGridModel::Column> columns;
    for (const Placed& p : placed)
        columns.append(p.column);
    grid.setColumns(columns);
    grid.setFrozenCols(file.readLong(section, QStringLiteral("FrozenCol"), 0));
    const int height = file.readLong(section, QStringLiteral("RowHeight"), 0);
    if (height > 0)
        grid.setRowHeight(1, height);
}

} // namespace phHtml
