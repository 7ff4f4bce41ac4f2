#pragma once
// The old lunisolar calendar (旧暦) and the rokuyo (六曜) of a date. The month table is
// a constant built at compile time from one row per old year (first day of month 1,
// the month followed by a leap month, the months' lengths); nothing is read from a
// file or the database and nothing is kept between calls. It covers the dates
// 1950/01/01 (old 1949 month 11 day 13) to 2049/12/31 (old 2049 month 12 day 7).

#include <QString>
#include <cstdint>
#include <span>

namespace Mdl_OldCalender {

// One old month: its first day as YYYYMMDD, the old year and month it belongs to (a
// leap month carries the number of the month it follows) and the leap mark.
struct OldMonth {
    std::int32_t firstDay;
    std::int16_t year;
    std::int16_t month;
    bool leap;
};

// The whole table, ascending by first day.
std::span<const OldMonth> MonthTable();

// Converts a date text (any form VbDate::CDate reads; the calendars pass "YYYY/MM/DD").
// On success: oldDate = old year "/" ["閏" when a leap month and leapMark] two-digit old
// month "/" old day without a leading zero (2016/06/14 -> "2016/05/10"); leapFlag -1 for
// a leap month, else 0 (whatever leapMark says); rokuyo = (old month + old day) mod 6.
// A text that is no date, or a date outside the table, gives false and leaves every
// out-argument untouched.
bool GetOldCalender(const QString& date, QString& oldDate, std::int16_t& leapFlag, std::int16_t& rokuyo,
                    bool leapMark);

// "大安", "赤口", "先勝", "友引", "先負", "仏滅" for 0 to 5; "" for any other index.
QString GetRokuyoName(int index);

} // namespace Mdl_OldCalender
