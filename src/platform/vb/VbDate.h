#pragma once
// VB date functions: DateSerial, DateAdd, DateDiff, and reading a text as a date
// (IsDate / CDate) the way the Japanese locale reads it.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace VbDate {

// DateSerial(year, month, day): month and day outside their range carry into the
// neighbouring months and years (DateSerial(2016, 13, 1) is 2017/01/01, day 0 the
// last day of the month before). Years 0 to 29 are 2000 to 2029, 30 to 99 1930 to 1999.
// An invalid result (outside 100..9999) gives an invalid QDate.
QDate DateSerial(int year, int month, int day);

// A text read as a date, as the Japanese locale reads it: year/month/day with "/", "-"
// or "." (or 年 月 日); year/month (the 1st); month/day (this year); a two-digit year
// (00..29 -> 20xx, 30..99 -> 19xx); an era year with its letter or name (H28/05/01,
// 平成28年5月1日); an optional time h:mm[:ss] after a blank; a time alone is a time of
// 1899/12/30. The day must exist in its month. No date gives nothing.
std::optional<QDateTime> CDate(QStringView text);
inline bool IsDate(QStringView text) { return CDate(text).has_value(); }
// The day of CDate(text), read without building its time of day (a reader of many
// values that keeps only the date).
std::optional<QDate> CDateDay(QStringView text);

// DateAdd(interval, number, date): "yyyy", "q", "m", "y"/"d"/"w" (days), "ww" (weeks),
// "h", "n", "s". A month-end day is kept within the new month (1/31 + 1 month = 2/28 or 2/29).
QDateTime DateAdd(QStringView interval, qint64 number, const QDateTime& date);
QDate DateAdd(QStringView interval, qint64 number, QDate date);

// DateDiff(interval, date1, date2): the number of interval boundaries crossed from
// date1 to date2 ("m": (y2*12 + m2) - (y1*12 + m1); "d": days; "w": whole weeks;
// "ww": Sundays crossed; "h", "n", "s" boundaries).
qint64 DateDiff(QStringView interval, const QDateTime& date1, const QDateTime& date2);
qint64 DateDiff(QStringView interval, QDate date1, QDate date2);

} // namespace VbDate
