/*
 * Turns the typed text of input boxes into a lookup statement, a video id or page, or a display
 * form, without keeping state between calls. The lookup functions share one table indexed by the
 * column. videoId() takes the id from free text, and watchPage() accepts only that exact form.
 * acceptTermKey() filters single characters, while termValueFormat() judges the finished text,
 * since the filter lets incomplete numbers through.
 */
#include "property/register/fields/AgentFieldTexts.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <cmath>

#include "core/config/ProductSettings.h"
#include "platform/db/SqlText.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fields/FeeInputs.h"

namespace AgentFieldTexts {

namespace {

struct ColumnInfo {
    const char16_t* name;
    const char16_t* sort;
    int cut;
};
// info() uses the enum value as index, so the rows must stand in the order of Column. A sort list
// may name only selected columns, as ORDER BY with SELECT DISTINCT allows no others.
constexpr ColumnInfo kColumns[] = {
    {u"業者名", u"業者名,業者Tel,業者Fax,業者Email,携帯電話", 100},
    {u"業者Tel", u"業者Tel,業者名,業者Fax,業者Email,携帯電話", 20},
    {u"業者Fax", u"業者Fax,業者名,業者Tel,業者Email,携帯電話", 20},
    {u"業者Email", u"業者Email,業者名,業者Tel,業者Fax,携帯電話", 100},
    {u"携帯電話", u"携帯電話,業者名,業者Tel,業者Fax,業者Email", 100},
};

const ColumnInfo& info(Column column) {
    return kColumns[int(column)];
}

// The video service's hosts: the main host and the short-link host.
const QString kMainHost = QStringLiteral("www.youtube.com");
const QString kShortHost = QStringLiteral("youtu.be");

// One id character written out: Qt's \w would also take letters of other scripts.
const QString kIdRun = QStringLiteral("([-A-Za-z0-9_]{11})");

QString upToTwoDecimals(double v) {
    // For a whole value the pattern leaves the point behind: 12 gives "12.", so it is cut off.
    QString s = VbFormat::Format(v, u"##0.##");
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// The number a term box holds: digits with at most one "-" in front and one ".";
// grouping commas are allowed (the box's own grouped form).
bool termNumber(const QString& text, double& value) {
    QString plain = text;
    plain.remove(u',');
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok && !plain.contains(u'e', Qt::CaseInsensitive) && std::isfinite(value);
}

} // namespace

QString columnName(Column column) {
    return QString::fromUtf16(info(column).name);
}

int cutLength(Column column) {
    return info(column).cut;
}

QString lookupSql(Column column, const QString& text, int limit) {
    QString sql = QStringLiteral("SELECT DISTINCT ");
    if (limit > 0)
        sql += QStringLiteral("TOP ") + QString::number(limit) + u' ';
    sql += QStringLiteral("業者名,業者Tel,業者Fax,業者Email,携帯電話,URL FROM 業者マスタ");
    if (!text.isEmpty()) {
        // Brackets are escaped before the wildcards are added, and the quoting comes last so that
        // it covers the whole pattern. Typing 03 gives 03* for the Tel column and *03* for the
        // name.
        const QString typed = ldb::sqltext::escapeLikeBracket(text);
        const QString pattern = column == Column::Name ? u'*' + typed + u'*' : typed + u'*';
        sql += QStringLiteral(" WHERE ") + columnName(column) + QStringLiteral(" LIKE ") +
               ldb::sqltext::quoteText(pattern);
    }
    return sql + QStringLiteral(" ORDER BY ") + QString::fromUtf16(info(column).sort);
}

QString videoId(const QString& text) {
    const QString watch = QStringLiteral("https://") + kMainHost + QStringLiteral("/watch");
    const QString shortLink = QStringLiteral("http://") + kShortHost + u'/';
    const QString embed = QStringLiteral("http://") + kMainHost + QStringLiteral("/embed/");
    const QString player = QStringLiteral("https://") + kMainHost + QStringLiteral("/v/");
    // The address form decides the pattern; the hosts' dots stay unescaped as the
    // stored ids were always taken this way.
    QString pattern = kIdRun;
    // The search starts one character past the address, after the question mark. A watch address
    // without v= falls back to the bare run of 11 characters.
    if (text.startsWith(watch) && text.size() > watch.size() && text.indexOf(u"v=", watch.size() + 1) >= 0)
        pattern = QStringLiteral("v=") + kIdRun;
    else if (text.startsWith(shortLink))
        pattern = shortLink + kIdRun;
    else if (text.startsWith(embed))
        pattern = embed + kIdRun;
    else if (text.startsWith(player))
        pattern = QStringLiteral("/v/") + kIdRun;
    const QRegularExpression form(pattern);
    const QRegularExpression id(kIdRun);
    QString found;
    // Every match in turn; the last one decides.
    for (auto it = form.globalMatch(text); it.hasNext();) {
        // The match may include the address part, whose pieces between separators are all shorter
        // than 11 characters, so the first run inside it is the id. A bare text of 22 id
        // characters gives two matches, and the last 11 characters win.
        const QRegularExpressionMatch inner = id.match(it.next().captured(0));
        if (inner.hasMatch())
            found = inner.captured(1);
    }
    return found;
}

QUrl watchPage(const QString& id) {
    static const QRegularExpression exact(QRegularExpression::anchoredPattern(kIdRun));
    if (!exact.match(id).hasMatch())
        return {};
    QUrl url(QStringLiteral("https://") + kMainHost + QStringLiteral("/watch"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), id);
    url.setQuery(query);
    return url;
}

bool openableUrl(const QString& url) {
    return ProductSettings::isWebAddress(url.trimmed());
}

bool acceptTermKey(int keyAscii, const QString& text, bool minus, bool dot) {
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 9 || keyAscii == 13)
        return true;
    // The place of the sign is not checked: 5- can be typed when minus is allowed, and
    // termValueFormat() then empties it.
    if (keyAscii == '-' && minus)
        return !text.contains(u'-');
    if (keyAscii == '.' && dot)
        return !text.contains(u'.');
    return false;
}

QString termValueFormat(const QString& text) {
    if (text.isEmpty())
        return text;
    double value = 0;
    if (!termNumber(text, value))
        return {};
    // 999.5 rounds to 1000 and is therefore grouped, while a negative whole value such as -1500
    // stays below the limit and comes back as typed.
    if (FeeInputs::roundEven(value) >= 1000)
        return VbFormat::Format(value, u"###,###,##0");
    if (value != std::trunc(value))
        return upToTwoDecimals(value);
    return text;
}

QString renewalFeeFormat(const QString& text, const QString& unit) {
    if (text.isEmpty())
        return text;
    const double value = FeeInputs::money(text);
    // 1500 becomes 1,500 with this unit and 1500 with another.
    if (unit == u"円")
        return VbFormat::Format(value, u"###,###,##0");
    return upToTwoDecimals(value);
}

} // namespace AgentFieldTexts
