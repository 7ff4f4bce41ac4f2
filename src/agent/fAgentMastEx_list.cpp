// fAgentMastEx: the agent list VSFlexGrid1 over the query GyosyaListQuery and its
// column layout (section "Gyosya" of the layout file with suffix "G").

#include "agent/fAgentMastEx.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

int fAgentMastEx::DBQuery_Search_G(const QString& sql, const QString& sortItems, const QString& sortOrder) {
    Q_UNUSED(sql);
    Q_UNUSED(sortItems);
    Q_UNUSED(sortOrder);
    return 0;
}

void fAgentMastEx::GyosyaList_Get(const QString& sql) {
    Q_UNUSED(sql);
}

void fAgentMastEx::SaveGyosyaGridLayout() {
    if (GyosyaLayoutChanged != 1)
        return;
    mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_gyosyaGrid, QStringLiteral("G"), true);
    GyosyaLayoutChanged = 0;
}
