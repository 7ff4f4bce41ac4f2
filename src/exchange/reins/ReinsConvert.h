#pragma once
// The code conversions of the REINS import window (fReinsGet): they turn the codes of
// the REINS data files into the texts of the read-row grid. Each takes text and gives
// text, keeps no state and touches no database; ConvFloorPlan takes the source kind
// as an argument. A conversion that cannot read its input throws VbError (5, 6, 13),
// which the readers report as a damaged file.
//
// Codes are compared as whole texts: full- and half-width differ, nothing is trimmed
// unless a function says so, "1" and "01" are different codes.

#include <QString>
#include <QStringView>

namespace ReinsConvert {

// The source kinds (ReinsArea).
enum ReinsKind : int { East = 0, Central = 1, Kinki = 2, Friends = 3, West = 4, NewReins = 5 };

// Trimming of the REINS readers: the half-width blank and the ideographic blank U+3000.
QString Trim(QStringView text);
QStringView TrimView(QStringView text);

// Property kind of the older layouts by use class ("1" residential, "2" business).
QString ConvOldKind(QStringView useClass, QStringView kindCode);
// Floor-plan type (R, K, DK, ..., SLDK; with a room count in front for kinds 2 to 4).
QString ConvFloorPlan(QStringView text, int reinsArea);
QString ConvPresentState(QStringView code);
QString ConvMoveIn(QStringView code);
// Built year and month from era digits (YYMM or YY); the caller trims. A first character
// that is not a number throws VbError 13.
QString ConvEraYearMonth(QStringView text);
QString ConvTenDays(QStringView code);
QString ConvParking(QStringView code);
// "居住"/"1" -> 居住用, "事業"/"2" -> 事業用, anything else 不明.
QString ConvUseClass(QStringView text);
// Appends one room group to detail: count times "、" (when detail is not empty), the
// room name and the size (unless it is "0"). A count of 0 means 1; a group with a blank
// room code adds nothing. The count is read before the code is looked at, so a count
// that is no 16-bit whole number throws (VbError 6 past the range) even with a blank
// code; there is no other upper limit.
void AddRoomDetail(QString& detail, QStringView roomCode, QStringView sizeText, QStringView countText);

// The field without its first and last character when it holds a double quote anywhere;
// a lone double quote raises error 5 (the readers' "ファイルが異常です。").
QString CutQuote(const QString& field);
// The text without its first blank (half-width or U+3000, whichever comes first).
QString CutFirstSpace(const QString& text);
QString ConvDirection(QStringView code);
QString ConvRoomKind(QStringView code);
// Structure name of a code or a full-width abbreviation; anything else unchanged.
QString ConvStructure(const QString& code);
// Built year and month in era form ("H10/04", "R01/05") from "Apr-98" or a date text
// ("1998/04"); the era letters come from the era table. An unreadable year or date
// throws VbError 13.
QString ConvReinsDate(QStringView text);
// Western year and month "YYYY/MM" of an era year and month ("H11/03", "R03/04"); a
// month "00" (not given) gives the year and "/00" ("H10/00" -> "1998/00"); "" for an
// empty text or one that reads as no date.
QString ConvYearMonth(const QString& text);
// The delivery date "YYYY/MM/DD" of a year-month and a part of the month (上旬 the 10th,
// 中旬 the 20th, anything else or empty the last day). The year-month is "YYYY/MM" for
// the new REINS format (seven characters: the first four the year, the last two the
// month), else four digits of a Heisei year and a month ("2803"); any other length gives
// "". 上旬 and 中旬 join the year and month texts as they stand; the last day needs a
// year of 100-9999 and a month 01 to 12, else VbError 13 (so does an older-format year
// that is no number).
QString ConvDeliveryDate(const QString& yearMonth, const QString& partOfMonth, bool isNewReins);

// ---- kinds of the header-named files (defined beside their readers) ----

// Kinki: the タイプ of a 物件種目 by its 物件種別 ("居住" or another use class).
QString ConvKinkiKind(QStringView useClass, QStringView propertyType);
// Kinki: the structure name of a full-width abbreviation (ＲＣ ...); anything else unchanged.
QString ConvKinkiStructure(const QString& text);
// ふれんず / 西日本: the タイプ of a kind text by its use class (居住用 or another).
QString ConvKindByUse(QStringView kind, QStringView useClass);
// 西日本: the use class of a kind text: 居住用, 事業用 or 不明.
QString UseClassFromKind(QStringView kind);

// ---- numbers of the readers ----

// The leading number of a field (VbConvert::Val); a number beyond the double range
// throws VbError 6.
double Number(QStringView field);
// Number rounded halves to even into 16 / 32 bits (VbError 6 outside).
int WholeNumber(QStringView field);
int LongWholeNumber(QStringView field);
// A number as plain decimal text without trailing zeros (85000, 25.5, 0).
QString NumberText(double value);

} // namespace ReinsConvert
