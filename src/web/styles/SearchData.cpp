// The search script's data files of one list and the choices of its search box.
#include "web/styles/SearchData.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageEncoder.h"
#include "web/SiteFiles.h"

namespace Html {

namespace {

const QString kSep = QStringLiteral("<>");

// Half to even, as the rows' numbers are read.
double nearest(double v) { return std::nearbyint(v); }

std::int32_t payPause() { return HpGeneralSetting.PayPause > 0 ? HpGeneralSetting.PayPause : 500; }

bool anySearchScriptList() {
    for (const auto* records : {&HpKyojyu, &HpJigyo, &HpChusya})
        for (const HpPageSetting& s : *records)
            if (s.SearchCgi == 1)
                return true;
    return false;
}

// A type as the rows carry it: one line, no markup brackets.
QString typeText(const QString& text) {
    QString out = text;
    out.remove(u'\r').remove(u'\n');
    return out.replace(u'<', u'＜').replace(u'>', u'＞');
}

struct Range {
    double minimum = 0;
    double maximum = 0;
};

// The lowest and highest value of the column over the list's rows; a lowest of 0 or
// less is the highest. nullopt: no such column or no rows.
std::optional<Range> columnRange(ldb::Recordset& rs, const QString& field) {
    const int column = rs.fieldIndex(field);
    if (column < 0)
        return std::nullopt;
    const bool layout = field == u"間取番号";
    const bool area = field == u"面積㎡";
    std::optional<double> lowest;
    std::optional<double> highest;
    bool anyRow = false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        anyRow = true;
        const ldb::Field f = rs.field(column);
        if (f.isNull())
            continue;
        const double raw = f.toDouble();
        if (layout ? raw == -1 : raw <= 0)
            continue;
        const double v = area ? raw : nearest(raw);
        highest = std::max(highest.value_or(v), v);
        if (v > 0)
            lowest = std::min(lowest.value_or(v), v);
    }
    if (!anyRow)
        return std::nullopt;
    Range r;
    r.maximum = highest.value_or(0);
    r.minimum = lowest.value_or(0);
    if (r.minimum <= 0)
        r.minimum = r.maximum;
    return r;
}

QString typeChoices(ldb::Recordset& rs, const QString& separator) {
    const int column = rs.fieldIndex(u"タイプ");
    if (column < 0)
        return QString();
    QStringList types;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString t = typeText(rs.field(column).text());
        if (t.trimmed().isEmpty())
            continue;
        const bool known = std::any_of(types.begin(), types.end(),
                                       [&](const QString& k) { return k.compare(t, Qt::CaseInsensitive) == 0; });
        if (!known)
            types << t;
    }
    std::stable_sort(types.begin(), types.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QString out;
    for (const QString& t : types)
        out += t + separator;
    return out;
}

void writeFile(const QString& path, const QString& text, const QString& source) {
    SiteFiles::writeWhole(path, PageEncoder::encode(text), source);
}

} // namespace

QString SearchScriptFolder() {
    const QString program = HpGeneralSetting.AddOptionCurrent;
    if (program.isEmpty())
        return QString();
    const qsizetype cut = std::max(program.lastIndexOf(u'\\'), program.lastIndexOf(u'/'));
    return (cut < 0 ? program : program.left(cut + 1)) + QStringLiteral("DaDivu\\");
}

bool IsPlainListId(const QString& id) {
    if (id.isEmpty() || id == u"." || id == u"..")
        return false;
    return !id.contains(u'/') && !id.contains(u'\\') && !id.contains(QChar(u'\0'));
}

QString SearchNumberText(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

void DeleteDataFile() {
    try {
        if (!anySearchScriptList())
            return;
        const QString root = SearchScriptFolder();
        if (root.isEmpty())
            return;
        const QString src = QStringLiteral("DeleteDataFile");
        if (!SiteFiles::folderExists(root))
            SiteFiles::createFolder(root, src);
        for (const QString& relative : {QStringLiteral("cdata\\"), QStringLiteral("cdata\\kaiin\\")}) {
            const QString folder = root + relative;
            if (!SiteFiles::folderExists(folder)) {
                SiteFiles::createFolder(folder, src);
                continue;
            }
            for (const QString& pattern : {QStringLiteral("*.dat"), QStringLiteral("*.css")})
                SiteFiles::deleteMatching(folder, pattern, SiteFiles::Deletion::Forced, src);
        }
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("DeleteDataFile"), e);
        throw;
    }
}

double GetSearchBound(double value, bool isMax, bool isArea) {
    if (!isArea) {
        const double step = payPause();
        const double remainder = std::fmod(nearest(value), step);
        const double r = value - remainder;
        if (r == 0)
            return step / 10000;
        return (isMax && remainder != 0 ? r + step : r) / 10000;
    }
    double v = value;
    if (isMax && SearchNumberText(v).contains(u'.'))
        v += 1;
    const double d = std::fmod(nearest(v), 10);
    const double r = nearest(v - d);
    if (r == 0)
        return 10;
    if (isMax && d != 0)
        return r + 10;
    return r;
}

QString GetMadoriLabels(const QString& minimum, const QString& maximum, const QString& separator) {
    static const char* const letters[] = {"", "R", "K", "SK", "DK", "LK", "SDK", "SLK", "LDK", "SLDK"};
    bool okMin = false;
    bool okMax = false;
    const qint64 low = minimum.trimmed().toLongLong(&okMin);
    const qint64 high = maximum.trimmed().toLongLong(&okMax);
    if (!okMin || !okMax || low <= 0 || high < low)
        return QString();
    const qint64 firstRooms = low / 100;
    // No office lists more than 99 rooms: a damaged code writes no endless list.
    const qint64 lastRooms = std::min<qint64>(high / 100, 98);
    const qint64 lastType = high / 100 > 98 ? 9 : std::clamp<qint64>((high % 100) / 10, 1, 9);
    QString out;
    for (qint64 i = firstRooms; i <= lastRooms; ++i) {
        const qint64 from = i == firstRooms ? std::clamp<qint64>((low % 100) / 10, 1, 9) : 1;
        const qint64 to = i == lastRooms ? lastType : 9;
        for (qint64 t = from; t <= to; ++t)
            out += QString::number(i + 1) + QLatin1String(letters[t]) + separator;
    }
    return out;
}

QString GetSearchChoices(const QString& field, const QString& separator) {
    ldb::Recordset& rs = Run().Row;
    if (!rs.isSet() || !rs.isOpen() || (rs.bof() && rs.eof()))
        return QString();
    const bool atEnd = rs.eof();
    const long position = atEnd ? -1 : rs.position();
    QString out;
    if (field == u"タイプ") {
        out = typeChoices(rs, separator);
    } else if (const std::optional<Range> range = columnRange(rs, field)) {
        if (field == u"間取番号") {
            out = GetMadoriLabels(QString::number(qint64(range->minimum)), QString::number(qint64(range->maximum)), separator);
        } else if (field == u"面積㎡") {
            out = SearchNumberText(GetSearchBound(range->minimum, false, true)) + separator
                  + SearchNumberText(GetSearchBound(range->maximum, true, true)) + separator + QStringLiteral("10") + separator;
        } else {
            out = SearchNumberText(GetSearchBound(range->minimum, false, false)) + separator
                  + SearchNumberText(GetSearchBound(range->maximum, true, false)) + separator
                  + SearchNumberText(double(payPause()) / 10000) + separator;
        }
    }
    if (!atEnd && position >= 0)
        rs.setPosition(position);
    return out;
}

void MakeWebSearchData(const HpPageSetting& settings, const QStringList& heads, const QStringList& rows,
                       const QString& listId, const QString& header, const QString& footer) {
    const QString src = QStringLiteral("MakeWebSearchData");
    try {
        const QString root = SearchScriptFolder();
        if (root.isEmpty() || settings.SearchCgi == 0)
            return;
        if (!IsPlainListId(listId))
            throw VbError(52, VbError::describe(52), src);
        const RunState& r = Run();
        const QString folder = root + QStringLiteral("cdata\\") + (r.MemberRun ? QStringLiteral("kaiin\\") : QString());
        const QString crlf = QStringLiteral("\r\n");

        writeFile(folder + listId + QStringLiteral("_header.dat"), header + crlf, src);
        writeFile(folder + listId + QStringLiteral("_footer.dat"), footer + crlf, src);

        const qsizetype n = heads.size() - 1;
        const QString viewCount = settings.PageCutFlg == 1 ? QString::number(settings.PageCut) : QStringLiteral("1000");
        QString common = QStringLiteral("viewcount=") + viewCount + kSep + crlf + QStringLiteral("bukken=2") + kSep + crlf;
        common += QStringLiteral("price=") + QString::number(2 * n - 2) + kSep + GetSearchChoices(QStringLiteral("賃料"), kSep) + crlf;
        if (r.RunKind == 0) {
            common += QStringLiteral("space=") + QString::number(2 * n - 3) + kSep + GetSearchChoices(QStringLiteral("間取番号"), kSep) + crlf;
            common += QStringLiteral("area=-1") + kSep + crlf;
        } else if (r.RunKind == 1) {
            common += QStringLiteral("space=-1") + kSep + crlf;
            common += QStringLiteral("area=") + QString::number(2 * n - 3) + kSep + GetSearchChoices(QStringLiteral("面積㎡"), kSep) + crlf;
        } else {
            common += QStringLiteral("space=-1") + kSep + crlf + QStringLiteral("area=-1") + kSep + crlf;
        }
        common += QStringLiteral("kind=") + QString::number(2 * n - 1) + kSep + GetSearchChoices(QStringLiteral("タイプ"), kSep) + crlf;
        common += QStringLiteral("rough=") + QString::number(2 * n) + kSep + crlf;
        writeFile(folder + listId + QStringLiteral("_common.dat"), common, src);

        QString headLine;
        for (const QString& head : heads) {
            const QStringList parts = head.split(u'/');
            for (const QString& part : parts) {
                if (!headLine.isEmpty())
                    headLine += kSep;
                headLine += part;
            }
            if (parts.size() == 1)
                headLine += kSep;
        }
        QString recode = headLine + kSep + crlf;
        for (const QString& row : rows) {
            const QString line = mShellKt::RemoveNewLines(row, true);
            if (!line.isEmpty())
                recode += line + kSep + crlf;
        }
        writeFile(folder + listId + QStringLiteral("_recode.dat"), recode, src);
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(src, e);
        throw;
    }
}

} // namespace Html
