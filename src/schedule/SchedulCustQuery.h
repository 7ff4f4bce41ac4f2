#pragma once
// The schedule window's current customer-list query (a SELECT giving 顧客番号 and
// 氏名), set by that window; empty while it has none. The schedule editor lists its
// customers from it.

#include <QString>

inline QString SchedulCustQuery;
