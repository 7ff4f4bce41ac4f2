#pragma once
// Built-date texts (Japanese era and western calendar) and thirds of a month.

#include <QString>
#include <QVariant>

namespace mShellKt {

// An era year-month code ("S60/05", "R02/04", "H01/00") as text: 昭和60年05月, 令和02年04月,
// 平成01年. The digits are copied as they stand; a letter other than S, H, R gives no era
// name; nothing is validated. An empty code gives strTikunenNoInput when
// intTikunenNoInput is 1, else an empty text.
QString WarekiToText(const QString& code);

// A western year-month ("1998/05", "1998/00") as text: 1998年05月, 1998年.
// An empty text is treated as by WarekiToText.
QString SeirekiToText(const QString& yearMonth);

// The third of the month of a day text: up to 10 "上旬", up to 20 "中旬", else "下旬".
// The text must read as a number; otherwise VbError 13 (type mismatch) is thrown.
QString GetJunText(const QString& day);

// The stored date of a month third, "YYYY/MM/DD": the 10th for 上旬, the 20th for
// 中旬, the last day of the month for anything else. Year and month are numbers or
// numeric texts; a year and month that form no date throw VbError 13 (type mismatch).
QString GetJunEndDate(const QVariant& year, const QVariant& month, const QString& third);

} // namespace mShellKt
