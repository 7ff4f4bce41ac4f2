// Check dates, the new-build icon, the video block, the movie-file test and the
// script-string helper of the map pages.
#include <QDir>
#include <QStringList>

#include "core/config/HpGeneralSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "platform/text/HtmlEscape.h"

namespace Html {

namespace {

// A date column's value as a date: a date value, or a text read as the locale reads it.
std::optional<QDate> dateOf(const ldb::Field& field) {
    const QVariant v = field.value();
    // A null column leaves here, before the type tests, so callers can tell "no date" from a date.
    // Text that cannot be read also ends as no value, not as an error.
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const auto d = VbDate::CDate(v.toString().trimmed());
    if (!d)
        return std::nullopt;
    return d->date();
}

} // namespace

// Both check dates below take their span from this one number: GetKakuninDate counts it back from
// today, GetKakuninYoteiDate forward.
std::int32_t GetKakuninYotei() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    return cfg.readInteger(QStringLiteral("Option"), QStringLiteral("KakuninYotei"), 14);
}

// The stored date counts only inside the window after today minus the span, up to and including
// today. With 14 days and today 2024/05/20 the fallback is 2024/05/06: a stored 24/05/10 is kept,
// while 24/04/30 or a date still ahead gives 2024/05/06.
QDate GetKakuninDate() {
    const std::int32_t days = GetKakuninYotei();
    const QDate today = Clock::today();
    const QDate fallback = today.addDays(-qint64(days));
    const QString stored = Run().Row[u"確認日"].text();
    if (stored.isEmpty())
        return fallback;
    // The column holds a two-digit year, so the century is put in front: "24/05/10" is read as
    // "2024/05/10". An empty text has already taken the fallback; an unreadable one raises error
    // 13.
    const auto d = VbDate::CDate(QString(QStringLiteral("20") + stored));
    if (!d)
        throw VbError(13, VbError::describe(13), QStringLiteral("Html.GetKakuninDate"));
    const QDate date = d->date();
    return date <= today && date > fallback ? date : fallback;
}

QDate GetKakuninYoteiDate() {
    const std::int32_t days = GetKakuninYotei();
    const QDate today = Clock::today();
    const auto d = dateOf(Run().Row[u"確認予定日"]);
    // Only a date strictly after today stands. Today's own date, a past one, a null or an
    // unreadable text all give today plus the span, and none of them raises an error.
    if (d && *d > today)
        return *d;
    return today.addDays(days);
}

QString MakeShinchikuIcon(std::int16_t listCell) {
    if (listCell != -1)
        return QString();
    const RunState& r = Run();
    QString prefix = r.SearchScriptRun ? r.SearchDataPrefix : r.MemberListPrefix;
    // Building pages replace either prefix chosen above, so this test has to come last.
    if (r.BuildingPageRun)
        prefix = QStringLiteral("../../");
    bool icon = false;
    switch (HpGeneralSetting.ShinchikuIcon) {
    case 0: {
        const int kindValue = int(VbConvert::Val(r.Row[u"種別"].text()));
        // Any kind other than 0 and 1 falls to 2, which keeps the index inside the three lists of
        // ShintikuTokusenList.
        const int kind = kindValue == 0 ? 0 : kindValue == 1 ? 1 : 2;
        const QString code = r.Row[u"特選コード"].text();
        if (code.size() != 200)
            break;
        // Each listed number is a position counted from 0 in the 200 flags: "12" tests the 13th
        // character. Empty items are skipped because they would read as 0 and test the first flag.
        // GetShintikuNo must have filled the lists, or no icon appears.
        for (const QString& item : r.ShintikuTokusenList[kind].split(u',')) {
            if (item.isEmpty())
                continue;
            const qint64 at = qint64(VbConvert::Val(item));
            if (at >= 0 && at < code.size() && code[at] == u'1') {
                icon = true;
                break;
            }
        }
        break;
    }
    case 1: {
        const auto built = VbDate::CDate(r.Row[u"西暦築年月"].text().trimmed());
        if (!built)
            break;
        const QDate today = Clock::today();
        // Whole calendar months, days ignored: built 2023/06, a page written in 2024/05 counts 11
        // and shows the icon, one written in 2024/06 counts 12 and does not. A building month
        // still ahead counts as 0 and shows it.
        qint64 months = (qint64(today.year()) - built->date().year()) * 12 + (today.month() - built->date().month());
        if (months < 0)
            months = 0;
        icon = months < 12;
        break;
    }
    default: break;
    }
    if (!icon)
        return QString();
    return QStringLiteral("<img src=\"") + prefix + QStringLiteral("option/shintiku.gif\" width=\"50\" alt=\"新築\" />");
}

QString MakeYoutubeHtml(const QString& videoId, std::int16_t withDiv) {
    if (videoId.isEmpty())
        return QString();
    QString out;
    // The closing tag at the end hangs on the same test; change both together.
    if (withDiv == -1)
        out += QStringLiteral("<div class=\"interior_movie\">\r\n");
    // Over https: a page served over https gets no video from an http address.
    out += QStringLiteral("<iframe width=\"") + QString::number(HpGeneralSetting.YoutubeWidth) + QStringLiteral("\" height=\"")
           + QString::number(HpGeneralSetting.YoutubeHeight) + QStringLiteral("\" src=\"https://www.youtube.com/embed/")
           + HtmlEscape::HtmlAttr(HtmlEscape::UrlPart(videoId))
           + (HpGeneralSetting.YoutubeRel == 0 ? QStringLiteral("?rel=0&wmode=transparent") : QStringLiteral("?wmode=transparent"))
           + QStringLiteral("\" frameborder=\"0\" allowfullscreen></iframe>\r\n");
    if (withDiv == -1)
        out += QStringLiteral("</div>");
    return out;
}

bool ExistsMovieFiles() {
    const QString folder = ImageObject().programFolder() + ImageObject().HTMLSourcePath() + QStringLiteral("a\\");
    const QDir dir(AppEnv::nativePath(folder));
    if (!dir.exists())
        return false;
    bool found = false;
    // Only files directly in the folder count. QDir matches these patterns without regard to case,
    // so "A.WMV" is found too.
    for (const QString pattern : {QStringLiteral("*.wmv"), QStringLiteral("*.mpg"), QStringLiteral("*.avi"), QStringLiteral("*.mpeg")})
        if (!dir.entryList({pattern}, QDir::Files).isEmpty())
            found = true;
    return found;
}

QString EscapeJsQuote(const QString& text) {
    QString plain = text;
    // Undoing the existing escape first keeps a quote from being escaped twice, which would leave
    // a stray backslash in the shown text.
    plain.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return HtmlEscape::JsString(plain);
}

} // namespace Html
