#pragma once
// The read parts of a customer's schedule pane that the customer windows share: the
// month strip (one cell per day of a month with the state of the day's schedules)
// and the query of the schedule list for its three filter ribbons. Both read the
// tables of one data set (none: the selected one).
//
// Day cells: a done schedule (対応日 set) shows picture 1, an overdue one (予定日
// before today) picture 2, an open one the colour of its action as back colour and,
// when the action has no colour of its own, picture 3. A day's schedules are applied
// latest set time first, so the earliest one's picture stays; a colour set by an open
// schedule stays under a later done or overdue picture. Two or more schedules add a
// bold "＋" at the right.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/shellkt/StoreTables.h"

class FlexGrid;
class ImageList;

namespace CustSchedulPane {

// Rebuilds the strip for year ("YYYY") and month ("MM"): row 0 the day header (day
// number, line break, weekday kanji in the weekday's colour; today's cell light green,
// the others light grey), row 1 the days with customer custNo as row data. Day d is
// grid column d. dayNumbers gets one entry per day: the day's スケジュールNo joined by
// ",", "" for a day without schedules. A custNo that is no whole number leaves the
// day cells empty. Database errors reach the caller.
void MakeSchedulStrip(FlexGrid& strip, const QString& year, const QString& month, const QString& custNo,
                      const ImageList& images, QStringList& dayNumbers,
                      const StoreTables::DataSet& set = std::nullopt);

// The schedule list's query of the customer for ribbon 0 "履歴" (done), 1 "予定"
// (open with a planned date) or 2 "全て", latest planned date and time first.
QString SchedulListSql(int ribbon, std::int64_t custNo, const StoreTables::DataSet& set = std::nullopt);

} // namespace CustSchedulPane
