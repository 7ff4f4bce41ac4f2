#pragma once
// Where a window was last left: one entry per window number (0 to 70) of the table
// WindowStateTable, read from the user's WinDat.ini at start-up and written back at
// shut-down (KtFile::ReadWindowStates / WriteWindowStates). Values in twips.

#include <array>
#include <cstdint>

struct WindowPlacement {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;   // outer width
    std::int32_t Height = 0;  // outer height
    std::int32_t State = 0;   // 0 normal, 1 minimised, 2 maximised
};

inline constexpr int kWindowStateCount = 71;
inline std::array<WindowPlacement, kWindowStateCount> WindowStateTable;
