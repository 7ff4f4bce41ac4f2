#pragma once
// Building age and handover date texts.

#include <QString>

namespace SysLib {

// The building age of a built date ("YYYY/MM" or "YYYY/MM/DD", day "00" = the 1st),
// counted in calendar months to this month: "未完成" before the built month,
// "築N年" from twelve months on, else Shinchiku (when useNewBuildingText) or "築1年未満";
// returned as prefix + text + suffix. Empty, 6 characters or fewer, or not a date: "".
QString GetBuildingAgeText(const QString& built, const QString& prefix, const QString& suffix,
                           bool useNewBuildingText);

// The handover text: a kind other than "期日指定" or empty (trimmed), or an empty date,
// gives the kind; a date before today gives "即時"; otherwise the era name, the two-digit
// era year, 年, the month, 月 and the month third ("令和08年05月上旬").
QString FormatHandoverDate(const QString& kind, const QString& date);

} // namespace SysLib
