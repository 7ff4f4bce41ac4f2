#pragma once
// The birthday inputs of the customer register: a typed birth year (western or an era
// year) read as a four-digit western year, the days of a birth month, and the age on
// a day.

#include <QDate>
#include <QString>
#include <optional>

namespace BirthDates {

// How a typed birth year was read.
enum class YearOutcome {
    Accepted,  // text holds the four-digit western year (or stays empty)
    NoEra,     // neither digits nor an era letter first: "入力エラー", the focus stays
    NoDate,    // an era letter without a readable era year: "入力エラー"
    OtherEra,  // a date before 昭和: "西暦変換エラー"
};

struct YearReading {
    YearOutcome outcome = YearOutcome::Accepted;
    QString text;  // the year text the box keeps
};

// The day whose era code labels a year of the birth-year lists: 1926/12/25, 1989/01/08,
// else 1 January of the year (2019 reads H31).
QDate yearLabelDay(int year);

// A list item ("H20  | 2008") counts by its era code. Digits: 1926 is read on
// 1926/12/25, 1989 on 1989/01/08, any other year on January 1; 0 to 99 are years of
// the 1900s. An era letter S, H or R (either case) with the era year: S on 12/25, H on
// 01/08, R on 05/01 of that year of the era; era years past the era's end count on
// (S64 is 1989, H32 is 2020). The result must fall in 昭和 or a later era.
YearReading ReadYear(const QString& typed);

// The days of month (two digits) in year: 31 when either text is empty; 28 or 29 for
// "02" by the leading number of the year; 0 for a month text other than "01" to "12".
int DaysInMonth(const QString& year, const QString& month);

// The birth date of a four-digit year, a month and a day; nothing when they form no
// calendar date.
std::optional<QDate> BirthDate(const QString& year, const QString& month, const QString& day);

// The age in whole years on date (a 29 February birthday counts from 1 March in
// other years).
int CalcAge(QDate birth, QDate date);

} // namespace BirthDates
