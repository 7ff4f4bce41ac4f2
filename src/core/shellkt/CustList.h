#pragma once
// The customer list shared by the customer-side windows and the main menu: its query
// record (CustListQuery: the list query, its sort columns and direction), the list
// position kept across look-ups (CustListPos, keyed by 顧客番号) and the flag that
// customer data changed (gblnCustListReload; the customer matching list reloads
// while it is set). SendListQuery and AgentListQuery are the same record for the sent
// list and the agent lists of the list printing screen and their search windows.

#include "core/shellkt/mQuery.h"
#include "ui/grid/mVSFlex.h"

inline ListQuery CustListQuery;
inline ListQuery SendListQuery;
inline ListQuery AgentListQuery;
inline mVSFlex::GridCursorPos CustListPos;
inline bool gblnCustListReload = false;

// The ORDER BY of the shared customer list for the mail window's customer tree: the
// shared sort items with 顧客番号 added and the shared direction (columns of 顧客マスタ
// only, quoted; SysLib::MakeOrderBy).
QString CustListOrderBy();
