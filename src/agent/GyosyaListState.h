#pragma once
// The agent list's query, shared by the agent register, the agent search window and
// the bulk edit window: the SQL text, the sort items (comma-separated column names)
// and the sort order ("ASC", "DESC" or empty). The register's tab switch sets the SQL
// text of its tab; running it (DBQuery_Search_G) points the register's Data1 back at
// the list.

#include <QString>

inline QString GyosyaListQuery;
inline QString GyosyaSortItems;
inline QString GyosyaSortOrder;
