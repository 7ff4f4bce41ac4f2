#pragma once
// Program-wide texts and flags shared by the hub and the customer and mail windows.

#include <QString>

// The current customer list: its query, the comma list of its sort columns and the
// sort direction ("ASC" or "DESC"). Empty at start; customer-side windows and the main
// menu set them, the main menu passes them to the mail window.
inline QString CustListSQL;
inline QString CustListSortItems;
inline QString CustListSortOrder;

// Set by the main menu's shut-down just before it closes the mail window.
inline bool ProgramEnding = false;
