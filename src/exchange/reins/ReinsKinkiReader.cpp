// The reader of the Kinki REINS files: a header line names the columns, each data line
// gives one row of the 43 cells of source kind 2. Every field is found by its column
// name and unquoted before use.

#include "exchange/reins/ReinsReader.h"

#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/ReinsRecordReader.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

using namespace ReinsConvert;

namespace ReinsConvert {

// The wording follows the use class: only 居住 itself takes the residential column, and any other
// text, the empty one included, takes the last. 店舗戸建 gives 店舗 under 居住 and 店舗(戸建) otherwise. The
// type must match a row as a whole; one that matches none gives その他.
QString ConvKinkiKind(QStringView useClass, QStringView propertyType) {
    const bool residential = useClass == u"居住";
    struct Row {
        const char16_t* type;
        const char16_t* residential;
        const char16_t* other;
    };
    static const Row t[] = {
        {u"アパート", u"AP", u"アパート"},       {u"マンション", u"MS", u"マンション"},
        {u"テラス", u"TH", u"テラス"},           {u"タウン", u"Town", u"タウン"},
        {u"貸家", u"戸建", u"戸建"},             {u"店舗・事務", u"店・事", u"店・事"},
        {u"店舗事務", u"店・事", u"店・事"},     {u"店舗戸建", u"店舗", u"店舗(戸建)"},
        {u"店舗一部", u"店舗", u"店舗(一部)"},   {u"事務所", u"事務所", u"事務所"},
        {u"倉庫", u"倉庫", u"倉庫"},             {u"工場", u"工場", u"工場"},
        {u"土地", u"土地", u"土地"},
    };
    for (const Row& r : t)
        if (propertyType == QStringView(r.type))
            return QString::fromUtf16(residential ? r.residential : r.other);
    return QStringLiteral("その他");
}

// The whole text is compared, so ＳＲＣ is never caught by the ＲＣ entry and the order of the table
// does not matter. A structure outside the table, or an empty one, comes back as it was.
QString ConvKinkiStructure(const QString& text) {
    static const std::pair<const char16_t*, const char16_t*> t[] = {
        {u"ブロック", u"ブロック造"},       {u"ＲＣ", u"鉄筋ｺﾝｸﾘｰﾄ造"},
        {u"ＳＲＣ", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"}, {u"ＰＣ", u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {u"ＨＰＣ", u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
    };
    for (const auto& [from, to] : t)
        if (text == QStringView(from))
            return QString::fromUtf16(to);
    return text;
}

} // namespace ReinsConvert

namespace ReinsReader {

namespace {

// kinkiRow fills cells 0 to 42 by index, so a new cell needs this number raised with it.
constexpr int kCells = 43;

// The columns every Kinki file has; a header without one of them is refused.
const char16_t* const kRequired[] = {
    u"物件番号", u"登録日付", u"物件種別", u"物件種目", u"価格／賃料（万円）",
    u"建物面積／専有面積（平米）", u"沿線", u"駅", u"所在地", u"バス（分）",
    u"徒歩その１（分）", u"間取り", u"築年月", u"取引態様", u"管理費（円）",
    u"会員名", u"ＴＥＬ", u"備考", u"現況", u"引渡時期", u"引渡年月", u"引渡旬", u"駐車場",
    u"地上階層（階）", u"地下階層（階）", u"階（階）", u"バルコニー方向", u"礼金（万円）",
    u"敷金（万円）", u"保証金（万円）", u"権利金（万円）", u"備考補足", u"総戸数（戸）",
    u"構造材質", u"徒歩その２（ｍ）", u"データ種類",
};

// The error leaves through kinkiRow or headerMap and is caught in ReadKinkiFile, so one raise ends
// the whole read, not just the row.
[[noreturn]] void raise(int number) { throw VbError(number, VbError::describe(number)); }

// An empty line arrives from the record reader as one empty field. A line of nothing but commas
// has several fields and a lone pair of quotes is still in its field, so neither counts as blank.
bool isBlankLine(const QStringList& fields) {
    return fields.size() == 1 && TrimView(fields[0]).isEmpty();
}

// The header line: unquoted name -> position. A name twice is error 457.
QHash<QString, int> headerMap(const QStringList& names) {
    QHash<QString, int> map;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Names are compared after unquoting, so the same name with and without quotes is a
        // duplicate. Empty names count too: a header such as a,,b, holds two of them and is
        // refused.
        const QString name = CutQuote(names[i]);
        if (map.contains(name))
            raise(457);
        map.insert(name, int(i));
    }
    // Checking once here lets KinkiRow::text answer an absent column with empty text: after this
    // point only optional columns can be absent. Extra columns are accepted and ignored.
    for (const char16_t* name : kRequired)
        if (!map.contains(QString::fromUtf16(name)))
            raise(9);
    return map;
}

// 登録日付 in the forms yyyy/m/d, yyyy-m-d and yyyy年m月d日 as yyyy/mm/dd; other text unchanged.
QString registrationDate(const QString& text) {
    // Each form has its own pair of groups for month and day: 2 and 3, 4 and 5, 6 and 7. Mixed
    // separators such as 2020/4-1 therefore match nothing.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4})(?:/([0-9]{1,2})/([0-9]{1,2})|-([0-9]{1,2})-([0-9]{1,2})|年([0-9]{1,2})月([0-9]{1,2})日)$"));
    const QRegularExpressionMatch m = form.match(TrimView(text));
    if (!m.hasMatch())
        return text;
    int month = 0, day = 0;
    // Only the form that matched has captured text, so exactly one pass sets month and day. For
    // 2020年4月1日 that is g = 6, and the result is 2020/04/01.
    for (int g : {2, 4, 6}) {
        if (m.capturedLength(g) > 0) {
            month = m.captured(g).toInt();
            day = m.captured(g + 1).toInt();
        }
    }
    // The pattern accepts impossible days such as 2023/2/30; QDate finds them invalid and the text
    // is then kept as written.
    const QDate d(m.captured(1).toInt(), month, day);
    if (!d.isValid())
        return text;
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

// 物件番号: an all-digit number padded with zeros to eight digits; other text unchanged.
QString propertyNumber(const QString& text) {
    const QStringView t = TrimView(text);
    if (t.isEmpty())
        return text;
    // Full-width digits lie outside this range, so a number written with them is returned
    // unpadded.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return text;
    // 12345 becomes 00012345. Longer numbers are never cut.
    return t.size() >= 8 ? t.toString() : QString(8 - t.size(), u'0') + t.toString();
}

// A view of one record through the header map. It keeps references, so it must not outlive either;
// ReadKinkiFile makes a new one for each record because the reader refills the same field list.
class KinkiRow {
public:
    KinkiRow(const QHash<QString, int>& map, const QStringList& fields) : m_map(map), m_fields(fields) {}

    // The unquoted field of a column the header has; a row too short for it is error 9.
    QString text(const char16_t* name) const {
        const int pos = m_map.value(QString::fromUtf16(name), -1);
        if (pos < 0)
            return {};
        if (pos >= m_fields.size())
            raise(9);
        return CutQuote(m_fields[pos]);
    }
    bool has(const char16_t* name) const { return m_map.contains(QString::fromUtf16(name)); }
    QString whole(const char16_t* name) const { return QString::number(WholeNumber(text(name))); }
    float single(const char16_t* name) const { return VbConvert::CSng(Number(text(name))); }
    // The value passes through single precision before it is written, so digits beyond that
    // precision are lost in the cell.
    QString decimal(const char16_t* name) const { return VbFormat::StrSingle(single(name)); }

private:
    const QHash<QString, int>& m_map;
    const QStringList& m_fields;
};

QStringList kinkiRow(const KinkiRow& f, int rowNumber, const ReinsReadOptions& options) {
    QString state = QStringLiteral("通常");
    // The date itself is not examined: a field that is not empty is enough to mark the row. The
    // column is optional, and without it every row stays 通常.
    if (f.has(u"成約日付") && !f.text(u"成約日付").isEmpty())
        state = options.RoomStopAsSold ? QStringLiteral("成約済") : QStringLiteral("部屋止");

    const float rent = f.single(u"価格／賃料（万円）");
    const float area = f.single(u"建物面積／専有面積（平米）");
    // Rent comes in units of 10000 yen: 7.5 gives 75000. The product is formed in double and
    // narrowed once.
    const float rentYen = VbConvert::CSng(double(rent) * 10000);
    QString perTsubo = QStringLiteral("0");
    // With no rent or no area there is no price per tsubo, and the cell keeps its 0.
    if (rent > 0 && area > 0) {
        const float value = VbConvert::CSng(SysLib::PricePerTsubo(rentYen, area));
        if (!std::isfinite(value))
            raise(6);
        perTsubo = VbFormat::StrSingle(value);
    }
    const QString useClass = f.text(u"物件種別");
    const QString type = f.text(u"物件種目");

    QStringList c;
    c.resize(kCells);
    c[0] = QString::number(rowNumber);
    c[1] = propertyNumber(f.text(u"物件番号"));
    c[2] = QStringLiteral("  □");
    c[3] = registrationDate(f.text(u"登録日付"));
    c[4] = ConvKinkiKind(useClass, type);
    c[5] = VbFormat::StrSingle(rentYen);
    c[6] = VbFormat::StrSingle(area);
    c[7] = f.text(u"沿線");
    c[8] = f.text(u"駅");
    c[9] = f.text(u"所在地");
    c[10] = f.whole(u"バス（分）");
    c[11] = f.whole(u"徒歩その１（分）");
    c[12] = ConvFloorPlan(f.text(u"間取り"), Kinki);
    c[13] = ConvReinsDate(f.text(u"築年月"));
    c[14] = f.text(u"取引態様");
    c[15] = f.text(u"管理費（円）");
    c[16] = f.text(u"会員名");
    c[17] = f.text(u"ＴＥＬ");
    c[18] = f.text(u"備考");
    c[19] = f.text(u"現況");
    c[20] = f.text(u"引渡時期");
    // Only this exact wording is replaced; other handover texts are shown as the file has them.
    if (c[20] == u"即時")
        c[20] = QStringLiteral("即入居");
    c[21] = f.text(u"引渡年月");
    c[22] = f.text(u"引渡旬");
    c[23] = f.text(u"駐車場");
    c[24] = f.whole(u"地上階層（階）");
    c[25] = f.whole(u"地下階層（階）");
    c[26] = f.whole(u"階（階）");
    c[27] = f.text(u"バルコニー方向");
    c[28] = f.decimal(u"礼金（万円）");
    c[29] = f.decimal(u"敷金（万円）");
    c[30] = f.decimal(u"保証金（万円）");
    c[31] = f.decimal(u"権利金（万円）");
    c[32] = f.text(u"備考補足");
    c[33] = f.whole(u"総戸数（戸）");
    c[34] = ConvKinkiStructure(f.text(u"構造材質"));
    c[35] = f.whole(u"徒歩その２（ｍ）");
    c[36] = perTsubo;
    c[37] = ConvUseClass(useClass);
    // With Ctrl held the cell stays empty even for a row that has a contract date.
    if (!options.CtrlHeld)
        c[38] = state;
    // These last four columns are not in kRequired, so a header without them leaves the cells
    // empty.
    c[39] = f.text(u"FAX");
    c[40] = f.text(u"E-mail");
    c[41] = f.text(u"事務所所在地");
    c[42] = f.text(u"担当者");
    return c;
}

} // namespace

ReinsReadResult ReadKinkiFile(QIODevice& file, const ReinsReadOptions& options) {
    ReinsReadResult result;
    try {
        ReinsRecordReader reader(file);
        QStringList fields;
        QHash<QString, int> map;
        qsizetype needed = 0;
        bool haveHeader = false;
        // Until the header is known the reader is asked for 0 fields, which keeps it from joining
        // lines. Afterwards the header's width lets a row whose quoted field contains a line break
        // draw in the following lines while it has too few fields.
        while (reader.next(fields, haveHeader ? needed : 0)) {
            // Blank lines ahead of the header are skipped. The line break that closes the last row
            // yields no record, so it does not lead here.
            if (isBlankLine(fields)) {
                if (haveHeader)
                    raise(9); // a blank line among or after the rows: the file is damaged
                continue;
            }
            if (!haveHeader) {
                map = headerMap(fields);
                needed = fields.size();
                haveHeader = true;
                continue;
            }
            const KinkiRow row(map, fields);
            // Sale rows are sorted out before kinkiRow runs, so a bad value in one cannot end the
            // read. They do not raise count, and the row numbers stay without gaps.
            const QString kind = row.text(u"データ種類");
            if (kind == u"売物件" || kind == u"売り物件") {
                ++result.unreadable;
                continue;
            }
            QStringList cells = kinkiRow(row, result.count + 1, options);
            appendRow(result, std::move(cells), options);
        }
    } catch (const VbError& e) {
        result.error = errorFor(e.number(), options.reinsArea);
    }
    return result;
}

} // namespace ReinsReader
