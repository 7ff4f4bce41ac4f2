#pragma once
// The texts of the wish inputs and the values of a wish (cCustMatch): numbers read
// from the start of a text, numbers shown back, rents in 万円, areas in tsubo, and
// build year-months with an era letter.
//
// Numbers: the number of a text is its leading number (VbConvert::Val), 0 when there
// is none; a whole number is that number rounded half to even (VbConvert::CLng, which
// throws VbError 6 beyond 32 bits); a number shown as text has up to 15 significant
// digits and no trailing zeros (VbFormat::Str).
//
// Areas are held in square metres. Tsubo go through the program's one exact factor
// (SysLib::TsuboToSquareMeters): 10 坪 is held as 33.0578512396694 ㎡ and shows back
// as 10, because the shown value is cut to four decimals after a rounding to four
// more (mShellKt::RoundDown).
//
// Eras: a build year-month is held as "YYYY/MM" ("00" for a year without month) and
// typed as an era code letter (S, H, R) with a two-digit era year.

#include <QString>

namespace WishTexts {

double number(const QString& text);
int wholeNumber(const QString& text);
QString numberText(double value);

// 万円 typed, yen held: -1 for an empty text.
double rentFromText(const QString& manYen);
// The held yen as 万円 text: empty for -1 and below.
QString rentText(double yen);

// Square metres of a typed area bound; tsubo when the unit is "坪". -1 for an empty text.
double areaFromText(const QString& text, const QString& unit);
// The held square metres as shown in the unit: empty for 0 and below.
QString areaText(double squareMeters, const QString& unit);
// The tsubo shortcut of the area boxes: a text with "T" (upper case) becomes the
// square metres of the number left when every "T" is removed ("10T" -> 33.0578512396694,
// "T" -> "0"); a text without "T" comes back unchanged.
QString tsuboShortcut(const QString& text);

// "H05/04" -> "1993/04": S adds 1925, H 1988, R 2018 to the two-digit era year and
// the text after it is kept. Empty gives empty; a year that is no number throws
// VbError 13.
QString WarekiToSeireki(const QString& wareki);

struct EraYearMonth {
    QString era;    // "S", "H", "R" or empty
    QString year;   // two digits ("01" for an era year 0), or longer as computed
    QString month;  // the last two characters of the year-month
};
// "1993/00" -> H, 05, 00. Years before 1989 are S, later ones H, and year-months
// from 2019/05 on R (a year-only 2019/00 stays H31). An empty (trimmed) text gives
// three empty texts; first four characters that are no number throw VbError 13.
EraYearMonth SeirekiToWareki(const QString& yearMonth);

} // namespace WishTexts
