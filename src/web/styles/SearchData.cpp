// The search script's data files of one list and the choices of its search box.
#include "web/styles/SearchData.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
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

// Ends every field of the data files. A type name could contain it, which is why typeText swaps
// the angle brackets for full-width ones.
const QString kSep = QStringLiteral("<>");

// Half to even, as the rows' numbers are read.
double nearest(double v) { return std::nearbyint(v); }

// The rent step. Zero or a negative setting becomes 500, so the remainder in GetSearchBound is
// never taken with a divisor of 0.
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

// A bound of a column as the choices read it: Null is 0; rents and layouts to the
// nearest whole number (halves to even), areas as they are.
double boundValue(const ldb::Field& f, bool area) {
    if (f.isNull())
        return 0;
    return area ? f.toDouble() : nearest(f.toDouble());
}

// The list query with its select part (from its first "SELECT" to the end of its first
// "FROM") replaced by select, every occurrence; empty when it has neither word.
QString withSelect(const QString& query, const QString& select) {
    // Both words are matched in capitals only. For SELECT a,b FROM T WHERE c the part SELECT a,b
    // FROM is exchanged and T WHERE c stays, so the conditions of the list are kept.
    const qsizetype start = query.indexOf(QStringLiteral("SELECT"));
    const qsizetype from = query.indexOf(QStringLiteral("FROM"));
    if (start < 0 || from < start)
        return QString();
    QString out = query;
    return out.replace(query.mid(start, from + 4 - start), select);
}

// The same statement over the archived table, joined to it by UNION.
QString withArchive(const QString& statement) {
    QString archived = statement;
    archived.replace(QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件"));
    return statement + QStringLiteral(" UNION ") + archived;
}

// The lowest and highest value of the column over the properties of both tables that
// meet the list's conditions: one row per table, the second one's highest taken when it
// is not lower, its lowest when it is lower and above 0; a lowest of 0 or less is the
// highest. nullopt: the statement yields no row.
std::optional<Range> columnRange(const QString& query, const QString& field) {
    const bool layout = field == u"間取番号";
    const bool area = field == u"面積㎡";
    QString q = withSelect(query, QStringLiteral("SELECT max(") + field + QStringLiteral(") as 最大値,min(") + field
                                      + QStringLiteral(") as 最小値 FROM"));
    if (q.isEmpty())
        return std::nullopt;
    // Leaves out -1 for layouts and 0 or less for the other columns, so that such rows do not pull
    // the lowest value down. The condition joins an existing WHERE with AND or opens one.
    q += (q.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + field
         + (layout ? QStringLiteral("<>-1") : QStringLiteral(">0"));
    ldb::Recordset rs = RunDatabase().openRecordset(withArchive(q), ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    RecordsetCloser closer(rs);
    if (rs.eof())
        return std::nullopt;
    Range r{boundValue(rs[u"最小値"], area), boundValue(rs[u"最大値"], area)};
    // UNION drops equal rows and promises no order, so one row may come back for two tables and
    // the merge must give the same result whichever comes first. With 45000 to 120000 and 30000 to
    // 90000 the range is 30000 to 120000. A table without a match yields Null, read as 0, which
    // the test for low above 0 keeps out.
    rs.moveNext();
    if (!rs.eof()) {
        const double low = boundValue(rs[u"最小値"], area);
        const double high = boundValue(rs[u"最大値"], area);
        if (high >= r.maximum)
            r.maximum = high;
        if (low > 0 && (r.minimum <= 0 || low < r.minimum))
            r.minimum = low;
    }
    if (r.minimum <= 0)
        r.minimum = r.maximum;
    return r;
}

QString typeChoices(const QString& query, const QString& separator) {
    const QString q = withSelect(query, QStringLiteral("SELECT タイプ FROM"));
    if (q.isEmpty())
        return QString();
    ldb::Recordset rs = RunDatabase().openRecordset(withArchive(q) + QStringLiteral(" Group by タイプ Order by タイプ"),
                                                    ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    RecordsetCloser closer(rs);
    QStringList types;
    for (; !rs.eof(); rs.moveNext()) {
        const QString t = typeText(rs[u"タイプ"].text());
        if (t.trimmed().isEmpty())
            continue;
        const bool known = std::any_of(types.begin(), types.end(),
                                       [&](const QString& k) { return k.compare(t, Qt::CaseInsensitive) == 0; });
        if (!known)
            types << t;
    }
    // The statement sorted the stored text; the cleaned names are put in order again, without
    // regard to letter case.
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

// The id becomes the start of four file names, so a separator in it would lead to another folder
// and a zero character could cut the name short.
bool IsPlainListId(const QString& id) {
    if (id.isEmpty() || id == u"." || id == u"..")
        return false;
    return !id.contains(u'/') && !id.contains(u'\\') && !id.contains(QChar(u'\0'));
}

// Whole numbers lose their decimals: 12.0 gives 12, while 4.55 stays 4.55. The limit of 1e15 keeps
// the conversion to qint64 within its range. GetSearchBound looks for the point in this text to
// notice a fraction.
QString SearchNumberText(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

// Readies both data folders for a run and empties them of .dat and .css files. MakeWebSearchData
// writes into these folders without a step of its own to make them, so this has to come first.
// Nothing is touched when no list has SearchCgi 1.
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

// Rounds outwards to a step: the lowest value down, the highest up. Rents come back divided by
// 10000: with step 500, 45300 gives 4.5 as lowest and 4.55 as highest. A value below one step
// gives the step itself, so no choice starts at 0.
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
    // Without this 20.3 would be read as 20 and end the choices below the largest property; with
    // it, 21.3 leaves a remainder of 1 and the result is 30. A whole 20 stays 20.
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

// The hundreds of a code are the rooms less one, the tens are the layout from 1 to 9. From 120 to
// 210 the list runs 2K, 2SK, 2DK and on to 2SLDK, then 3R: only the first and last room counts are
// cut short. Text that is no number, a lowest of 0 or less, or a highest below the lowest gives
// nothing.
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
    // When the room count was cut to 98, the tens of the highest code no longer belong to the last
    // room count, so its layouts run to the end.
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
    const QString query = Run().LiveTableSql;
    if (query.isEmpty())
        return QString();
    if (field == u"タイプ")
        return typeChoices(query, separator);
    const std::optional<Range> range = columnRange(query, field);
    if (!range)
        return QString();
    if (field == u"間取番号")
        return GetMadoriLabels(QString::number(qint64(range->minimum)), QString::number(qint64(range->maximum)), separator);
    // Areas from 18.2 to 45.7 give 10<>50<>10<>: lowest, highest and step.
    if (field == u"面積㎡")
        return SearchNumberText(GetSearchBound(range->minimum, false, true)) + separator
               + SearchNumberText(GetSearchBound(range->maximum, true, true)) + separator + QStringLiteral("10") + separator;
    // Rents from 45300 to 120000 with step 500 give 4.5<>12<>0.05<>.
    return SearchNumberText(GetSearchBound(range->minimum, false, false)) + separator
           + SearchNumberText(GetSearchBound(range->maximum, true, false)) + separator + SearchNumberText(double(payPause()) / 10000)
           + separator;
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

        // The positions are counted back from the last head, each head filling two columns. With 6
        // heads n is 5: space or area is 7, price 8, kind 9 and rough 10. Changing the order of
        // the last heads calls for new positions here.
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
            // A head without a slash gets an empty second column, which keeps two columns per
            // head: "A/B" and "C" give A<>B<>C<>, and the line end adds one more separator.
            if (parts.size() == 1)
                headLine += kSep;
        }
        QString recode = headLine + kSep + crlf;
        for (const QString& row : rows) {
            // A row has to stay on one line of the file, so its line breaks go first; a row left
            // empty is skipped.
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
