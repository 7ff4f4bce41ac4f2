/*
 * Builds short display texts for floors and station access, leaving out values that are not given.
 * Zero means not given for floors; for minutes, negative values count as not given too.
 */
#include "core/syslib/SysLib_display.h"

#include "core/shellkt/mShellKt_display.h"

namespace SysLib {

QString FormatFloorNo(std::int16_t floor) {
    return floor == 0 ? QString() : mShellKt::FormatFloor(floor);
}

QString FormatFloorText(std::int16_t floor, std::int16_t floorTo, std::int16_t storeys) {
    const QString f = FormatFloorNo(floor);
    const QString to = FormatFloorNo(floorTo);
    const QString st = FormatFloorNo(storeys);
    if (f.isEmpty() && to.isEmpty() && st.isEmpty())
        return QStringLiteral("　");
    QString range = f;
    if (!to.isEmpty())
        range += u'～' + to;
    if (st.isEmpty())
        return range + u'階';
    // Floor 3 to 5 of 10 storeys gives 3～5／10. Without a first floor only the storeys are shown,
    // as 10階建, even if an upper floor is given.
    if (!f.isEmpty())
        return range + u'／' + st;
    return st + QStringLiteral("階建");
}

QString ExpandTypeName(const QString& typeCode) { return mShellKt::ExpandTypeName(typeCode); }

bool EndsWithDigit(const QString& text) { return mShellKt::EndsWithDigit(text); }

QString GetAccessText(std::int32_t busMinutes, std::int32_t walkMinutes, std::int32_t metres) {
    QString s;
    if (busMinutes > 0)
        s = QStringLiteral("バス") + QString::number(busMinutes) + u'分';
    else if (walkMinutes <= 0 && metres > 0)
        return GetDistanceText(metres, false);
    if (walkMinutes <= 0)
        return s;
    // After a bus ride the walk starts at the stop, so it is labelled 停歩 and not 徒歩.
    s += s.isEmpty() ? QStringLiteral("徒歩") : QStringLiteral(" 停歩");
    return s + QString::number(walkMinutes) + u'分';
}

QString GetDistanceText(std::int32_t metres, bool withoutLabel) {
    QString s = withoutLabel ? QString() : QStringLiteral("距離");
    if (metres < 1000)
        return s + QString::number(metres) + u'm';
    // Integer division truncates: 1999 gives 1 and 999 / 100 = 9, so "1.9km"; 1000 gives "1.0km".
    return s + QString::number(metres / 1000) + u'.' + QString::number((metres % 1000) / 100) + QStringLiteral("km");
}

} // namespace SysLib
