/*
 * Turns stored date texts into the wording shown for building age and handover. Both functions
 * measure against Clock::today() and answer with an empty text, not an error, when the date cannot
 * be read.
 */
#include "core/syslib/SysLib_dates.h"

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_dates.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace SysLib {

QString GetBuildingAgeText(const QString& built, const QString& prefix, const QString& suffix,
                           bool useNewBuildingText) {
    if (built.size() <= 6)
        return QString();
    QString text = built;
    // Day "00" is not a calendar date, so "2015/04/00" is read as "2015/04/01".
    if (text.endsWith(QStringLiteral("00")))
        text.replace(text.size() - 2, 2, QStringLiteral("01"));
    const auto d = VbDate::CDate(text);
    if (!d)
        return QString();
    const QDate b = d->date();
    const QDate today = Clock::today();
    // Days play no part: built 2015/04 and seen in 2024/03 gives 107 months, and 107 / 12 is cut
    // to 築8年.
    const int m = (today.year() * 12 + today.month()) - (b.year() * 12 + b.month());
    QString result;
    if (m < 0)
        result = QStringLiteral("未完成");
    else if (m >= 12)
        result = QStringLiteral("築") + QString::number(m / 12) + QStringLiteral("年");
    else
        result = useNewBuildingText ? HpGeneralSetting.Shinchiku : QStringLiteral("築1年未満");
    // An empty Shinchiku setting yields no text at all, not a bare prefix and suffix.
    if (result.isEmpty())
        return result;
    return prefix + result + suffix;
}

QString FormatHandoverDate(const QString& kind, const QString& date) {
    const QString k = VbString::Trim(kind);
    if ((k != QStringLiteral("期日指定") && !k.isEmpty()) || date.isEmpty())
        return k;
    // Compared as text, which follows calendar order only for zero-padded yyyy/mm/dd; today's own
    // date is not yet 即時.
    if (VbFormat::Format(Clock::today(), QStringLiteral("yyyy/mm/dd")) > date)
        return QStringLiteral("即時");
    const auto d = VbDate::CDate(date);
    if (!d)
        return QString();
    QString era = Era::text(d->date());
    // Without an era text the western year stands in its place.
    if (era.isEmpty())
        era = QString::number(d->date().year());
    try {
        return era + QStringLiteral("年") + date.mid(5, 2) + QStringLiteral("月") + mShellKt::GetJunText(date.right(2));
    } catch (const VbError&) {
        return QString();
    }
}

} // namespace SysLib
