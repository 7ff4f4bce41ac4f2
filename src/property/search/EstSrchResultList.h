#pragma once
// The property search window's own result list: which layout file its grid uses and
// how the calling list's query builder is prepared for it (kind, class pattern, sort,
// select list from the layout). The window gives its state as plain values and runs
// the statement it gets back as its result query.
//
//     EstSrchResultList::State s{.showMode = 1, .kind = 0, .listSort = {"賃料", "DESC"}};
//     const QString sql = EstSrchResultList::RefreshResultList(*builder, *grid, s, pattern, false);
//
// The select list and the hidden sort columns come from the grid manager, whose
// columns are master columns only; nothing here reads or writes a database.

#include <QString>
#include <optional>

class cGridManager;
class cSQLEstBuilder;

namespace EstSrchResultList {

// Sort columns (comma list) and their direction word.
struct Sort {
    QString columns;
    QString order = QStringLiteral("ASC");
};

struct State {
    int showMode = 0;           // 0 counter search, 1 list search, 2 owner search
    bool buildingMode = false;  // picking properties for a building
    int agentType = 0;          // 0 none, 1 元付業者, 2 自社, 3 オーナー
    int kind = 0;               // Syubetu of the window
    Sort buildingSort;          // the shared building-mode sort of the kind
    std::optional<Sort> formSort; // the calling form's own default sort of the kind, when it has one
    Sort listSort;              // the shared property-list sort of the kind
};

// The layout key of the result grid: counter search "UB" + kind; building mode "TB" +
// kind; an agent search "GB" without kind; otherwise "B" + kind.
QString GetGridFileKey(cGridManager& grid, const State& s);

// Prepares the builder for the result list and returns its statement (sorted): with
// emptyWhere the WHERE part is emptied first; outside the counter search the sort of
// the mode (building, the form's own, else the shared list sort); kind and class
// pattern; the layout read (agent searches: kind 3, extra columns 物件コード and 種別);
// the hidden sort columns marked; the select list of the layout with them.
QString RefreshResultList(cSQLEstBuilder& b, cGridManager& grid, const State& s, int classPattern, bool emptyWhere);

} // namespace EstSrchResultList
