#pragma once
// Program-wide texts and flags shared by the hub and the customer and mail windows.

#include <QString>

// The current customer list is CustListQuery (core/shellkt/CustList.h): its query,
// sort columns and direction. Customer-side windows and the main menu set it, the
// main menu passes it to the mail window.
#include "core/shellkt/CustList.h"

// Set by the main menu's shut-down just before it closes the mail window.
inline bool ProgramEnding = false;
