#include "core/shellkt/mShellKt_dates.h"

#include "core/config/ConfigSetting.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace mShellKt {

namespace {

QString emptyDateText() {
    return ConfigSetting.intTikunenNoInput == 1 ? ConfigSetting.strTikunenNoInput : QString();
}

QString yearMonthText(QStringView era, QStringView year, QStringView month) {
    QString out;
    out.reserve(era.size() + year.size() + month.size() + 2);
    out.append(era).append(year).append(u'年');
    if (month != QStringLiteral("00"))
        out.append(month).append(u'月');
    return out;
}

} // namespace

QString WarekiToText(const QString& code) {
    if (code.isEmpty())
        return emptyDateText();
    const Era::Entry* era = Era::fromCodeLetter(code.front());
    const QStringView c(code);
    return yearMonthText(era ? QStringView(era->name) : QStringView(), c.mid(1, 2), c.mid(4, 2));
}

QString SeirekiToText(const QString& yearMonth) {
    if (yearMonth.isEmpty())
        return emptyDateText();
    const QStringView c(yearMonth);
    return yearMonthText(QStringView(), c.left(4), c.mid(5, 2));
}

QString GetJunText(const QString& day) {
    const double d = VbConvert::CDbl(day);
    if (d <= 10)
        return QStringLiteral("上旬");
    if (d <= 20)
        return QStringLiteral("中旬");
    return QStringLiteral("下旬");
}

QString GetJunEndDate(const QVariant& year, const QVariant& month, const QString& third) {
    if (third == QStringLiteral("上旬") || third == QStringLiteral("中旬")) {
        return VbFormat::Format(year, QStringLiteral("0000")) + u'/' + VbFormat::Format(month, QStringLiteral("00")) +
               (third == QStringLiteral("上旬") ? QStringLiteral("/10") : QStringLiteral("/20"));
    }
    double y = VbConvert::CDbl(year);
    double m = VbConvert::CDbl(month) + 1;
    if (m > 12) {
        m = 1;
        y += 1;
    }
    const QString first = VbFormat::Format(y, QStringLiteral("0000")) + u'/' + VbFormat::Format(m, QStringLiteral("00")) + QStringLiteral("/01");
    if (first == QStringLiteral("10000/01/01"))
        return QStringLiteral("9999/12/31");
    const auto d = VbDate::CDate(first);
    if (!d)
        throw VbError(13, VbError::describe(13));
    return VbFormat::Format(d->date().addDays(-1), QStringLiteral("yyyy/mm/dd"));
}

} // namespace mShellKt
