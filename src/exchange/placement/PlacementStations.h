#pragma once
// The railway lines and stations of a placement row matched against this installation's
// masters (沿線マスタ, 駅名マスタ), three access slots (沿線/駅名, 沿線2/駅名2,
// 沿線3/駅名3) each. Texts are bound, never spliced; which of several matching master
// rows is taken is left to the database.

#include <QString>
#include <array>

#include "platform/db/Database.h"

namespace PlacementStations {

struct AccessSlot {
    qint32 lineNo = -1;
    qint32 lineOrder = -1;
    QString lineName;
    qint32 stationNo = -1;
    qint32 stationOrder = -1;
    QString stationName;
    bool operator==(const AccessSlot&) const = default;
};
using AccessSlots = std::array<AccessSlot, 3>;

// texts: line 1, station 1, line 2, station 2, line 3, station 3 as the grid holds them
// (a missing column is an empty text). Fills the slots: a line is found by 沿線名 or
// 表示名 (the slot takes the master's 沿線名, number and order), then a station of that
// line by 駅名 or 表示名, with or without a trailing "駅" (the slot takes the master's
// 駅名); unmatched parts keep the file's text and -1 numbers. True when a station of any
// slot matched, or when allowUnmatched (chkStationMatch). A database error is logged
// (WARN "KeyDataExists") and raised again.
bool KeyDataExists(ldb::Database& db, const std::array<QString, 6>& texts, bool allowUnmatched, AccessSlots& access);

} // namespace PlacementStations
