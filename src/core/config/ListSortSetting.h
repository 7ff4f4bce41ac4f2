#pragma once
// The sort state of one list, and the three per-kind arrays of the property and
// building lists (index 0 residential, 1 business, 2 parking, 3 all kinds). Globals
// for the whole run, filled by SysFile::LoadConfig.

#include <QString>
#include <array>

struct ListSortSetting {
    // The list's last query without its sort order (set by the list windows).
    QString LastQuery;
    // The sort direction part ("ASC", "DESC" ...).
    QString SortMode;
    // The sort columns, comma-separated.
    QString SortItem;
};

inline std::array<ListSortSetting, 4> MastSort;
inline std::array<ListSortSetting, 4> TouBukkenSort;
inline std::array<ListSortSetting, 4> TouSort;
