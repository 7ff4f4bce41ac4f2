#pragma once
// The texts of the cells of the normal-layout flyers (two, four and eight frames), made
// from the columns of a property row: plain functions, no window, no state, no message.
// "The number of" a text is its leading decimal number (VbConvert::Val: blanks
// ignored, 0 without one); money goes through SysLib::FormatYenAmount and the zero
// texts of SysLib::GetZeroText; narrowing turns full-width forms into half-width ones.

#include <QString>
#include <QStringList>

namespace AdvValueText {

// "85,000円" (FormatComma with 4 decimals + 円) for a number above 0, else "".
QString FormatYenText(const QString& amount);

// Line + station + (separator + access when there is one), trimmed and narrowed. The
// access: nothing when walkMode is not 0; else "バス<n>分" (+ " 停歩<n>分"), else
// "徒歩<n>分", else "距離<n>ｍ". Empty without line and station.
QString FormatTransportText(const QString& line, const QString& station, const QString& bus, const QString& walk,
                            const QString& distance, const QString& separator, int walkMode);

// Address 1 with address 2 (joined by "-" after a digit) only when the name is shown
// and address 2 is not hidden; narrowed. "" without address 1.
QString JoinAddressNumber(bool showName, bool hideAddress2, const QString& address1, const QString& address2);

// "30㎡(9.07坪)": the area as passed + ㎡ + the tsubo value cut to two decimals; "" for
// an area of 0 or less.
QString FormatAreaText(const QString& area, bool withTsubo);

// The fee (kind 7) + "(-/坪)" for no fee per tsubo, + "(<fee per tsubo, kind 8>/坪)".
QString FormatCommonFeeText(int fee, int feePerTsubo);

// "<bus stop>より<means><minutes>分", or the bus stop alone.
QString FormatAccessFrom(const QString& busStop, const QString& means, const QString& minutes);

// The items of a "、" list; trailing separators dropped; at least one (empty) item.
QStringList SplitCommaList(const QString& list);

// Caption (valueMode false: 敷金 / 保証金 / "") or value of the deposit cell.
QString FormatDepositText(double deposit, const QString& depositUnit, double guarantee, const QString& guaranteeUnit,
                          bool valueMode);

// Caption (礼金 / 敷引 for kind 0, 償却 otherwise / "") or value of the key-money cell.
QString FormatKeyMoneyText(double keyMoney, const QString& keyMoneyUnit, double deduction, const QString& deductionUnit,
                           bool valueMode, int kind);

// "15,000円/2年", "要加入", the requirement as it stands, or "".
QString FormatInsuranceText(const QString& requirement, const QString& premium, const QString& period);

// The parking fee with its availability ("15,000円（有）", "2台", ...).
QString FormatParkingText(const QString& fee, const QString& availability);

// "H10/04" → "平成10年04月", "S52/00" → "昭和52年": the era name of the code letter (S,
// H, R, case-sensitive; another letter gives none), year digits + 年, month digits + 月
// unless "00". The digits are copied as they stand.
QString TikuNengetsu_Conv(const QString& wareki);

// The picture file of a property's slot when it exists, else the shipped no-image
// picture (Jpeg\noimage.bmp) when that exists, else "".
QString GetFlyerPicturePath(qint32 number, qint32 slot, qint32 cls, bool publish, qint32 member);

// Whether find occurs in text (case-sensitive).
bool ContainsText(const QString& text, const QString& find);

// The shortest decimal text of a value (2, 1.5, 100000).
QString PlainNumber(double value);

} // namespace AdvValueText
