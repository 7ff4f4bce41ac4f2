#pragma once
// The one Japanese era table of the program. Every reading and writing of era
// years, era letters and era names goes through here.
//
//   明治 M from 1868/01/01, 大正 T from 1912/07/30, 昭和 S from 1926/12/25,
//   平成 H from 1989/01/08, 令和 R from 2019/05/01.
//
// The system's stored era codes (a letter and a two-digit era year, "S61",
// "H28/05", "R02/04") know only S, H and R: those are the code letters;
// M and T are written by the date formats ("gee") but never read as codes.

#include <QChar>
#include <QDate>
#include <QString>
#include <span>

namespace Era {

struct Entry {
    QString name;         // 昭和
    QString abbreviation; // 昭
    QChar letter;         // S
    QDate start;          // first day of the era
    bool codeLetter;      // the letter is read in the system's era codes
    // The western year of era year n is yearBase + n.
    int yearBase() const { return start.year() - 1; }
};

// All eras, oldest first.
std::span<const Entry> table();

// The era of a day; nullptr before the first era.
const Entry* of(QDate date);

// The era year of a day (1 in the first year of its era); 0 before the first era.
int yearOf(QDate date);

// The era whose code letter is the character (case-sensitive; S, H, R); nullptr otherwise.
const Entry* fromCodeLetter(QChar letter);

// The era with the name (昭和) or the abbreviation (昭); nullptr otherwise.
const Entry* fromName(QStringView name);

// The era code of a day: letter + two-digit era year ("H28", "R08"); empty before the first era.
QString code(QDate date);

// The era text of a day: name + two-digit era year ("平成28", "令和08"); empty before the first era.
QString text(QDate date);

// The western year of an era year (no check against the era's end).
inline int westernYear(const Entry& era, int eraYear) { return era.yearBase() + eraYear; }

// The western form of a stored era year and month ("H10/04" -> "1998/04", "R02/04" ->
// "2020/04"): the era table's letter (another letter reads as 平成, as stored codes
// always have), the two-digit era year, the rest unchanged; "" for "". VbError 13
// when the two digits are no number.
QString westernYearMonth(const QString& code);

} // namespace Era
