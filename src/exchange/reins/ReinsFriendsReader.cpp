// The reader of the ふれんず and 西日本 REINS files (source kinds 3 and 4): a header line
// names the columns, each data line of at least 101 fields gives one row of the 54
// cells of the two kinds. Five fields are taken by position (0, 2, 3, 4, 99), all
// others by the name the header gives them.

#include "exchange/reins/ReinsReader.h"

#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/ReinsRecordReader.h"
#include "platform/text/TextConvert.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

#include <QHash>

#include <algorithm>
#include <array>

#include <cmath>
#include <limits>

using namespace ReinsConvert;

namespace ReinsConvert {

// Only the exact text 居住用 selects the residential table; 事業用 and 不明 both use the other one. So
// マンション becomes "MS" for residential use and stays マンション otherwise. The table keys have full-width
// brackets, so the caller must widen half-width ones first. A kind without a row is returned
// unchanged.
QString ConvKindByUse(QStringView kind, QStringView useClass) {
    struct Row {
        const char16_t* kind;
        const char16_t* result;
    };
    static const Row residential[] = {
        {u"アパート", u"AP"},
        {u"マンション", u"MS"},
        {u"テラスハウス", u"TH"},
        {u"タウンハウス", u"Town"},
        {u"店舗・事務所", u"店・事"},
        {u"店舗（一戸建）", u"戸建"},
        {u"貸家", u"戸建"},
        {u"店舗（事務所）", u"店舗"},
        {u"店舗（建物一部）", u"店舗"},
        {u"住宅付店舗（建物一部）", u"店舗"},
        {u"住宅付店舗（一戸建）", u"店舗"},
    };
    static const Row other[] = {
        {u"アパート", u"アパート"},
        {u"マンション", u"マンション"},
        {u"マンション（一括）", u"マンション"},
        {u"マンション（一室）", u"マンション"},
        {u"テラスハウス", u"テラスハウス"},
        {u"タウンハウス", u"タウンハウス"},
        {u"店舗・事務所", u"店・事"},
        {u"店舗事務所", u"店・事"},
        {u"店舗（一戸建）", u"店舗(戸建)"},
        {u"店舗戸建", u"店舗(戸建)"},
        {u"店舗（建物一部）", u"店舗(一部)"},
        {u"店舗一部", u"店舗(一部)"},
        {u"住宅付店舗（建物一部）", u"住付店舗(一部)"},
        {u"住宅付き店舗一部", u"住付店舗(一部)"},
        {u"住宅付店舗（一戸建）", u"住付店舗(戸建)"},
        {u"住宅付き店舗戸建", u"住付店舗(戸建)"},
        {u"貸家", u"戸建"},
        {u"店舗（事務所）", u"店舗"},
        {u"貸駐車場", u"駐車場"},
    };
    // The lambda is generic because the two tables are arrays of different lengths.
    const auto look = [&](const auto& table) -> QString {
        for (const Row& r : table)
            if (kind == QStringView(r.kind))
                return QString::fromUtf16(r.result);
        return kind.toString();
    };
    return useClass == u"居住用" ? look(residential) : look(other);
}

// Whole texts are compared, which keeps near names apart: マンション is residential, but マンション（一括） and
// マンション（一室） are business. The caller must have removed the category marker and widened the
// brackets. The result is never empty.
QString UseClassFromKind(QStringView kind) {
    static const char16_t* const residential[] = {
        u"居住用地", u"貸家", u"テラスハウス", u"マンション", u"アパート", u"タウンハウス", u"間借り", u"文化住宅",
    };
    static const char16_t* const business[] = {
        u"事業用地", u"マンション（一括）", u"店舗戸建", u"事務所", u"工場", u"倉庫", u"旅館等", u"寮",
        u"別荘", u"ビル", u"住宅付き店舗戸建", u"店舗事務所", u"その他", u"マンション（一室）",
        u"店舗一部", u"住宅付き店舗一部",
    };
    for (const char16_t* k : residential)
        if (kind == QStringView(k))
            return QStringLiteral("居住用");
    for (const char16_t* k : business)
        if (kind == QStringView(k))
            return QStringLiteral("事業用");
    return QStringLiteral("不明");
}

} // namespace ReinsConvert

namespace ReinsReader {

namespace {

constexpr int kCells = 54;
constexpr qsizetype kFields = 101; // a data row has at least positions 0 to 100

[[noreturn]] void raise(int number) { throw VbError(number, VbError::describe(number)); }

// The columns read by name, and their names in the header.
enum Col : int {
    // The order must match kColNames entry by entry, because the value is the index into it. A
    // member added or moved here alone would silently shift the later columns to wrong names.
    AddressCity,
    Address2,
    Banchi,
    BuildingName,
    RoomNumber,
    Line,
    Station,
    WalkMetres,
    WalkMinutes,
    BusStop,
    BusMetres,
    BusMinutes,
    ElementarySchool,
    JuniorSchool,
    Price,
    DepositMonths,
    // The header column is 敷金（万円）, so despite the member's name the amount is in units of 10,000
    // yen. The same holds for KeyMoneyYen, ReductionYen and GuaranteeYen.
    DepositYen,
    KeyMoneyMonths,
    KeyMoneyYen,
    ReductionYen,
    ReductionMonths,
    GuaranteeMonths,
    GuaranteeYen,
    ManagementFee,
    CommonFee,
    Area,
    Balcony,
    Structure,
    Storeys,
    Floor,
    Units,
    BuiltYear,
    BuiltMonth,
    Plan,
    PlanDetail,
    Handover,
    HandoverYear,
    HandoverMonth,
    HandoverPart,
    Parking,
    ParkingFee,
    Remarks,
    Insurance,
    InsuranceAmount,
    Trade,
    Commission,
    ContractPeriod,
    // Must stay last: it sizes the name table and the position array.
    ColCount
};

// Names are matched exactly against the unquoted header, full-width characters and brackets
// included. 価格, 建物専有面積 and the two minute columns are also spelled out in or near headerMap, so a
// changed name has to be changed in both places.
const char16_t* const kColNames[ColCount] = {
    u"所在地名１",
    u"所在地２",
    u"番地",
    u"建物名",
    u"部屋番号",
    u"最寄沿線",
    u"最寄駅",
    u"徒歩（ｍ）",
    u"徒歩（分）",
    u"最寄バス停",
    u"バス（ｍ）",
    u"バス（分）",
    u"学区（小学校）",
    u"学区（中学校）",
    u"価格",
    u"敷金（ヶ月）",
    u"敷金（万円）",
    u"礼金（ヶ月）",
    u"礼金（万円）",
    u"敷引（万円）",
    u"敷引（ヶ月）",
    u"保証金（ヶ月）",
    u"保証金（万円）",
    u"管理費",
    u"共益費",
    u"建物専有面積",
    u"バルコニー方向",
    u"建物構造",
    u"地上階層",
    u"所在階",
    u"戸数",
    u"築年月（年）",
    u"築年月（月）",
    u"間取り",
    u"間取り内訳",
    u"引渡し",
    u"引渡し（年）",
    u"引渡し（月）",
    u"引渡し（旬）",
    u"駐車場有無",
    u"駐車場料金（円）",
    u"備考",
    u"保険加入義務",
    u"保険金額（円）",
    u"取引態様",
    u"手数料（率）",
    u"契約期間",
};

const QString kWalk = QStringLiteral("徒歩（分）");
const QString kBus = QStringLiteral("バス（分）");

// The header line: unquoted name -> position. A name twice is error 457; in a 西日本
// file the second 徒歩（分） is the bus minutes and later ones are read by nobody.
QHash<QString, int> headerMap(const QStringList& names, bool west) {
    QHash<QString, int> map;
    int walks = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString name = CutQuote(names[i]);
        if (west && name == kWalk) {
            ++walks;
            // The renaming comes before the duplicate check, so the second walk column is stored
            // as the bus column and not refused. If the header has a バス（分） of its own as well, the
            // two collide and raise 457.
            if (walks == 2)
                name = kBus;
            else if (walks > 2)
                continue;
        }
        // Empty names count too, so two unnamed columns in a header are also a duplicate.
        if (map.contains(name))
            raise(457);
        map.insert(name, int(i));
    }
    // Without the rent and the area nothing of a row can be trusted.
    if (!map.contains(QStringLiteral("価格")) || !map.contains(QStringLiteral("建物専有面積")))
        raise(9);
    return map;
}

// Pieces of a quoted field that the split left apart are joined again (with the comma
// that cut them), at most once for each field beyond 101; the row keeps its number of
// positions, each join moving the later fields one down.
void repairRow(QStringList& f) {
    // The surplus over 101 is the number of joins allowed. A row of exactly 101 fields is left as
    // it is, whatever its quotes look like.
    qsizetype joins = f.size() - kFields;
    if (joins <= 0)
        return;
    const qsizetype last = f.size() - 1;
    for (qsizetype p = 0; p <= last; ++p) {
        // The same position is examined again after a join, since a field may have been cut more
        // than once: "a then b then c" needs two joins before the quote closes.
        for (;;) {
            const QString& field = f[p];
            if (field.isEmpty())
                break;
            // A field that is a single double quote both opens and closes, so it is not joined;
            // CutQuote raises error 5 if it is read later.
            const bool opens = field.startsWith(u'"');
            const bool closes = field.endsWith(u'"');
            qsizetype from;
            if (opens && !closes) {
                if (p + 1 > last)
                    raise(9);
                // The flags were taken before this line because field refers to the very element
                // changed here.
                f[p] += u',' + f[p + 1];
                from = p + 2;
            } else if (!opens && closes) {
                if (p - 1 < 0)
                    raise(9);
                // A closing piece without an opening one goes to the field before it. Position p
                // then receives the next field, and the inner loop looks at that one.
                f[p - 1] += u',' + f[p];
                from = p + 1;
            } else {
                break;
            }
            // Closes the gap by copying each later field one place down. The list is not
            // shortened, so the last position keeps its old text as a duplicate.
            for (qsizetype k = from; k <= last; ++k)
                f[k - 1] = f[k];
            // Once the surplus is used up, the rest of the row stays untouched even if a later
            // quote is unbalanced.
            if (--joins == 0)
                return;
        }
    }
}

struct Marker {
    const char16_t* plain;
    const char16_t* sold;
    const char16_t* useClass;
};
const Marker kMarkers[] = {
    {u"賃貸居住用", u"（成約）賃貸居住用　（成約）", u"居住用"},
    {u"賃貸事業用", u"（成約）賃貸事業用　（成約）", u"事業用"},
    {u"貸土地", u"貸土地", u"事業用"},
    {u"貸駐車場　貸駐車場", u"貸駐車場　貸駐車場", u"事業用"},
    {u"賃貸一戸建て住宅等", u"（成約）賃貸一戸建て住宅等　(成約)", u"居住用"},
    {u"賃貸マンション等", u"（成約）賃貸マンション等　(成約)", u"居住用"},
    {u"賃貸住宅以外の建物全部", u"（成約）賃貸住宅以外の建物全部　(成約)", u"事業用"},
    {u"賃貸住宅以外の建物一部", u"（成約）賃貸住宅以外の建物一部　(成約)", u"事業用"},
    {u"貸駐車場", u"（成約）貸駐車場　(成約)", u"事業用"},
};

// The category marker of a kind text: it is removed and its use class given; "" when
// the text has none.
QString takeCategory(QString& kind, bool sold) {
    for (std::size_t i = 0; i < std::size(kMarkers); ++i) {
        // The sold spelling is searched only when the caller saw （成約） in the text; otherwise the
        // plain one is used. For the rows at index 2 and 3 both spellings are the same.
        const QString marker = QString::fromUtf16(sold ? kMarkers[i].sold : kMarkers[i].plain);
        if (!kind.contains(marker))
            continue;
        // Removes every occurrence, not just the first.
        kind.remove(marker);
        // At index 3 whatever is left of the text is replaced by 駐車場. That name has no row in the
        // business table, so ConvKindByUse passes it through unchanged.
        if (i == 2)
            kind = Trim(kind);
        else if (i == 3)
            kind = QStringLiteral("駐車場");
        return QString::fromUtf16(kMarkers[i].useClass);
    }
    return {};
}

// Unlike ConvStructure this knows no digit codes. Only a whole text equal to a listed name is
// replaced, so 木造 comes back as it is.
QString structure(const QString& text) {
    static const std::pair<const char16_t*, const char16_t*> t[] = {
        {u"ブロック", u"ブロック造"},         {u"ＲＣ", u"鉄筋ｺﾝｸﾘｰﾄ造"},
        {u"ＳＲＣ", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},   {u"鉄骨造", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {u"ＰＣ", u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},       {u"ＨＰＣ", u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {u"ＡＬＣ", u"気泡ｺﾝｸﾘｰﾄ造"},
    };
    for (const auto& [from, to] : t)
        if (text == QStringView(from))
            return QString::fromUtf16(to);
    return text;
}

// A year and a month as the era form "gee/mm" of the month's first day (1996, 03 -> H08/03).
// A four-digit year and a month of one or two digits are read directly; any other
// text as the date reading of the system reads it.
QString eraForm(const QString& year, const QString& month) {
    const auto digits = [](const QString& t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    QDate first;
    // The sizes are tested first, because all_of is true for an empty text. A text of the right
    // form with an impossible month, such as 1996 and 13, is not tried again as a date: first
    // stays invalid and error 13 follows.
    if (year.size() == 4 && (month.size() == 1 || month.size() == 2) && digits(year) && digits(month)) {
        first = QDate(year.toInt(), month.toInt(), 1);
    } else if (const auto day = VbDate::CDate(year + u'/' + month)) {
        first = QDate(day->date().year(), day->date().month(), 1);
    }
    if (!first.isValid())
        raise(13);
    const Era::Entry* era = Era::of(first);
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    // A month before the first era known to the table gets no letter in front.
    return (era ? QString(era->letter) : QString()) + two(Era::yearOf(first)) + u'/' + two(first.month());
}

// "0000" and "00" are placeholders for a date not given. Callers ask here before calling eraForm,
// which would raise 13 for them and so end the reading of the whole file.
bool hasYearMonth(const QString& year, const QString& month) {
    return !year.isEmpty() && year != u"0000" && !month.isEmpty() && month != u"00";
}

// The position of each column read by name, -1 when the header lacks the name.
using Positions = std::array<int, ColCount>;

// The names are resolved once per file, so each row needs only an array index for a column.
Positions positionsOf(const QHash<QString, int>& map) {
    Positions p;
    for (int c = 0; c < ColCount; ++c)
        p[c] = map.value(QString::fromUtf16(kColNames[c]), -1);
    return p;
}

// A view over one row that strips quotes on each access. It holds references, so the positions and
// the field list must outlive it, and a change to the list shows through.
class FriendsRow {
public:
    FriendsRow(const Positions& positions, const QStringList& fields) : m_positions(positions), m_fields(fields) {}

    // Does not check the position. The fixed positions 0, 2, 3, 4 and 99 are covered by the
    // reader's minimum of 101 fields.
    QString at(qsizetype pos) const { return CutQuote(m_fields[pos]); }
    // The unquoted field of a named column; "" when the header lacks the name; a row
    // too short for its position is error 9.
    QString text(Col c) const {
        const int pos = m_positions[c];
        // A missing column must be caught before the size test, because -1 would pass that test
        // and then index the list.
        if (pos < 0)
            return {};
        if (pos >= m_fields.size())
            raise(9);
        return at(pos);
    }
    // Reads the leading number and writes it in plain form, so 25.50 becomes 25.5.
    QString number(Col c) const { return NumberText(Number(text(c))); }
    QString whole(Col c) const { return QString::number(WholeNumber(text(c))); }
    // Widened to 64 bits so that two such values can be added without overflow before the sum is
    // range-checked.
    qint64 longWhole(Col c) const { return LongWholeNumber(text(c)); }

private:
    const Positions& m_positions;
    const QStringList& m_fields;
};

// Builds the cells by fixed index, so the numbers are the contract with whatever reads the row.
// Cells 21 and 42 are never set and stay empty; 15, 50, 51 and 52 are set only under their
// conditions. Any number or date that cannot be read throws out of here, so no half-filled row is
// returned.
QStringList friendsRow(const FriendsRow& f, const QString& kind, const QString& useClass, const QString& state,
                       int rowNumber, const ReinsReadOptions& options) {
    QStringList c;
    c.resize(kCells);
    c[0] = QString::number(rowNumber);
    c[1] = f.at(0);
    c[2] = QStringLiteral("  □");
    c[3] = ConvKindByUse(kind, useClass);

    const QString price = f.text(Price);
    c[4] = price;
    const QString areaText = f.text(Area);
    // An empty area counts as 0; other text goes through the strict conversion, not the
    // leading-number reading used for most cells.
    const double area = areaText.isEmpty() ? 0.0 : VbConvert::CDbl(QVariant(areaText));
    c[5] = NumberText(area);
    // Stands when there is no positive area to divide by.
    c[45] = QStringLiteral("0");
    if (area > 0) {
        // The price is in units of 10,000 yen: "5.5" becomes 55000 yen.
        const float yen = VbConvert::CSng(VbConvert::CDbl(QVariant(price)) * 10000);
        const double perTsubo = SysLib::PricePerTsubo(yen, VbConvert::CSng(area));
        if (!std::isfinite(perTsubo))
            raise(6);
        // The price per tsubo is cut towards zero, not rounded: 5123.9 gives "5123".
        c[45] = VbFormat::Str(VbConvert::Fix(perTsubo));
    }

    c[6] = f.text(Line);
    c[7] = f.text(Station);
    c[8] = CutFirstSpace(f.text(AddressCity)) + CutFirstSpace(f.text(Address2));
    // Each part loses its first blank separately, so "福岡市 中央区" joins without the gap while any
    // further blank stays.
    c[9] = TextConvert::toNarrow(CutFirstSpace(f.text(Banchi)));
    c[10] = f.whole(WalkMinutes);
    c[11] = f.text(BusStop);
    c[12] = f.whole(BusMinutes);
    // Trimmed here because ConvFloorPlan does not trim for these two source kinds, and a trailing
    // blank would make the type unknown.
    c[13] = ConvFloorPlan(Trim(f.text(Plan)), options.reinsArea);
    QString detail = TextConvert::toNarrow(f.text(PlanDetail));
    // The search text is half-width, so it can match only after the narrowing above. The one-room
    // word and everything behind it are dropped, since the plan cell already carries "1R".
    const qsizetype oneRoom = detail.indexOf(QStringLiteral("ﾜﾝﾙｰﾑ"));
    if (oneRoom >= 0)
        detail.truncate(oneRoom);
    c[14] = detail;
    const QString builtYear = f.text(BuiltYear);
    const QString builtMonth = f.text(BuiltMonth);
    if (hasYearMonth(builtYear, builtMonth))
        c[15] = eraForm(builtYear, builtMonth);
    c[16] = f.text(Trade);
    if (c[16] == u"媒介")
        c[16] = QStringLiteral("一般");
    c[17] = f.text(BuildingName);
    c[18] = f.at(2);
    c[19] = f.at(3);
    c[20] = f.text(Remarks);
    const qint64 fees = f.longWhole(ManagementFee) + f.longWhole(CommonFee);
    // Each fee fits 32 bits by itself, but their sum may not: 2147483647 and 1 together raise
    // error 6 instead of wrapping.
    if (fees > std::numeric_limits<qint32>::max() || fees < std::numeric_limits<qint32>::min())
        raise(6);
    c[22] = QString::number(fees);
    c[23] = f.text(DepositMonths);
    c[24] = f.text(DepositYen);
    c[25] = f.text(ReductionMonths);
    c[26] = f.text(ReductionYen);
    c[27] = f.text(GuaranteeMonths);
    c[28] = f.text(GuaranteeYen);
    c[29] = f.text(Handover);
    if (c[29] == u"即時")
        c[29] = QStringLiteral("即入居");
    const QString handYear = f.text(HandoverYear);
    const QString handMonth = f.text(HandoverMonth);
    const QString handPart = f.text(HandoverPart);
    // With a full year and month the date becomes an era form and a missing part of the month
    // defaults to 下旬. Otherwise the raw year and part go to the cells and the month text is
    // dropped.
    if (hasYearMonth(handYear, handMonth)) {
        c[30] = eraForm(handYear, handMonth);
        c[31] = handPart.isEmpty() ? QStringLiteral("下旬") : handPart;
    } else {
        c[30] = handYear;
        c[31] = handPart;
    }
    c[32] = f.text(Parking);
    c[33] = QString::number(f.longWhole(ParkingFee));
    c[34] = f.whole(Storeys);
    c[35] = f.whole(Floor);
    c[36] = TextConvert::toNarrow(f.text(RoomNumber));
    c[37] = f.text(Balcony);
    c[38] = structure(f.text(Structure));
    const QString insurance = f.text(Insurance);
    // The amount is taken over only when insurance is compulsory; in the other cases the cell says
    // "0" whatever the file holds.
    if (insurance == u"加入義務あり") {
        c[39] = QStringLiteral("要");
        c[40] = f.text(InsuranceAmount);
    } else {
        c[39] = insurance;
        c[40] = QStringLiteral("0");
    }
    c[41] = f.number(Commission);
    c[43] = f.whole(Units);
    c[44] = f.number(WalkMetres);
    c[46] = f.text(ContractPeriod);
    c[47] = useClass;
    c[48] = f.text(ElementarySchool);
    c[49] = f.text(JuniorSchool);
    if (!options.CtrlHeld)
        c[50] = state;
    // Key money is filled for ふれんず only; in a 西日本 row both cells stay empty.
    if (options.reinsArea == Friends) {
        c[51] = f.text(KeyMoneyMonths);
        c[52] = f.text(KeyMoneyYen);
    }
    c[53] = f.text(BusMetres);
    return c;
}

} // namespace

// Takes the first line that is not blank as the header, then turns each later record into a row:
// repair, category, use class, cells. An exception of type VbError ends the reading and sets the
// error, while rows appended before it stay in the result.
ReinsReadResult ReadFriendsFile(QIODevice& file, const ReinsReadOptions& options) {
    const bool west = options.reinsArea == West;
    ReinsReadResult result;
    try {
        ReinsRecordReader reader(file);
        QStringList fields;
        Positions positions{};
        qsizetype needed = 0;
        bool haveHeader = false;
        while (reader.next(fields, haveHeader ? needed : 0)) {
            if (!haveHeader) {
                // Needed because a blank line taken as the header would lack the price column and
                // fail the file with error 9.
                if (fields.size() == 1 && TrimView(fields[0]).isEmpty())
                    continue; // a blank line before the header
                positions = positionsOf(headerMap(fields, west));
                needed = std::max(kFields, fields.size());
                haveHeader = true;
                continue;
            }
            // Short records are passed over silently; they are not added to the unreadable count.
            if (fields.size() < kFields)
                continue;
            // Must run before any field is read, since a comma inside quotes has shifted the later
            // positions.
            repairRow(fields);
            const FriendsRow row(positions, fields);

            QString kind = row.at(4);
            bool sold = kind.contains(QStringLiteral("（成約）"));
            // Kept apart from sold, which the next test may set for a row whose kind text has no
            // sold marker. Such a row must still be searched with the plain spellings.
            const bool markers = sold;
            // Position 99 counts only in rows of at least 102 positions; repairRow keeps the size,
            // so this still tests the count as it was read.
            if (fields.size() >= kFields + 1 && !row.at(99).isEmpty())
                sold = true;
            // Must come before the brackets are widened below: several sold markers end in a
            // half-width (成約) and would no longer match.
            QString useClass = takeCategory(kind, markers);
            // For ふれんず the marker is the only source of the use class, so a row without one is
            // counted and skipped. A 西日本 row goes on, as its class is taken from the kind text.
            if (useClass.isEmpty() && !west) {
                ++result.unreadable;
                continue;
            }
            kind = Trim(kind);
            // The kind tables are written with full-width brackets, so both spellings have to end
            // in that form.
            kind.replace(u'(', u'（').replace(u')', u'）');
            // Replaces any class the marker gave, because here the kind name decides.
            if (west)
                useClass = UseClassFromKind(kind);
            QString state;
            if (sold)
                state = options.RoomStopAsSold ? QStringLiteral("成約済") : QStringLiteral("部屋止");

            // Numbering continues from the rows already in the result, so skipped records use up
            // no number.
            QStringList cells = friendsRow(row, kind, useClass, state, result.count + 1, options);
            appendRow(result, std::move(cells), options);
        }
    } catch (const VbError& e) {
        result.error = errorFor(e.number(), options.reinsArea);
    }
    return result;
}

} // namespace ReinsReader
