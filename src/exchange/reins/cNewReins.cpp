/*
 * Turns a REINS property file into a table of text rows, and the file's numeric codes into
 * Japanese wording. The ReinsDataRead overloads end in the device version, which runs readRows
 * over a ReinsRecordReader and turns a thrown VbError into m_error with an empty table. The header
 * record fixes m_width; later records are repaired, unquoted and packed into m_rows, from which
 * GetSplitData cuts the fields out again. The room-detail builders share one template that reads
 * fields through a callable, so it serves a plain list as well as a stored row.
 */
#include "exchange/reins/cNewReins.h"

#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/ReinsRecordReader.h"

#include <QBuffer>
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QVariant>

#include <algorithm>
#include <span>

namespace {

[[noreturn]] void raise(int number) { throw VbError(number, VbError::describe(number)); }

const QString kUnknown = QStringLiteral("不明");

// The text of code in a table whose first entry is code 1; 0 answers "", others "不明".
QString pick(std::span<const char16_t* const> texts, int code) {
    if (code == 0)
        return {};
    // The range test comes first because code - 1 becomes an index: with two entries, code 3 stops
    // here as 不明, and a negative code cannot wrap round in the cast to size_t.
    if (code < 1 || code > int(texts.size()) || texts[std::size_t(code - 1)] == nullptr)
        return kUnknown;
    return QString::fromUtf16(texts[std::size_t(code - 1)]);
}

// A table of full and short names.
struct Named {
    int code;
    const char16_t* full;
    const char16_t* brief;
};

QString pickNamed(std::span<const Named> table, int code, bool shortName) {
    if (code == 0)
        return {};
    for (const Named& n : table)
        if (n.code == code)
            return QString::fromUtf16(shortName ? n.brief : n.full);
    return kUnknown;
}

// The room count of a group: its leading number, whole; outside the 16-bit range the
// file is damaged (error 6).
int roomCount(QStringView text) { return ReinsConvert::WholeNumber(text); }

// Repeats one group's text count times. Floor "2", code "4", size "10" and count 2 give
// "(2F)LDK10、(2F)LDK10"; a count of 0 or below gives an empty text. A blank size returns before
// the code is converted, so a code that is no number raises nothing in that case.
QString roomGroupText(const QString& floor, const QString& code, const QString& size, int count) {
    if (ReinsConvert::Trim(size).isEmpty())
        return {};
    QString piece;
    if (!floor.isEmpty())
        piece = u'(' + floor + QStringLiteral("F)");
    piece += cNewReins::FunRoomLayoutType(VbConvert::CInt(QVariant(code)));
    piece += size;
    QString out;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += u'、';
        out += piece;
    }
    return out;
}

} // namespace

// ---- the row table ----

bool cNewReins::ReinsDataRead(const QString& path) {
    m_rows.clear();
    m_error = 0;
    QFile file(AppEnv::nativePath(path));
    if (!file.exists()) {
        m_error = 53;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = VbError::fromFile(file).number();
        return false;
    }
    return ReinsDataRead(file);
}

bool cNewReins::ReinsDataRead(QByteArrayView bytes) {
    // fromRawData copies nothing, so the caller's bytes must stay valid until this call returns;
    // the rows own their text, and nothing points into the bytes afterwards.
    QByteArray raw = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    return ReinsDataRead(buffer);
}

bool cNewReins::ReinsDataRead(QIODevice& file) {
    m_rows.clear();
    m_error = 0;
    try {
        // A false result that comes back without an exception leaves m_error at 0, which is how a
        // file without property lines differs from a failed read.
        return readRows(file);
    } catch (const VbError& e) {
        // Lines kept before the failure are not shown.
        m_rows.clear();
        m_error = e.number();
        return false;
    }
}

bool cNewReins::readRows(QIODevice& file) {
    ReinsRecordReader reader(file);
    QStringList pieces;
    // The header: never imported; its width fixes every row.
    if (!reader.next(pieces, 0))
        return false;
    m_width = int(std::min<qsizetype>(pieces.size(), std::numeric_limits<int>::max()));
    if (pieces.size() >= 8 && UnquoteField(pieces[7]) == u"成約年月日")
        m_saled = true;
    // A header narrower than a property line cuts every row to its width (the positions
    // beyond it read as empty).
    while (reader.next(pieces, m_width)) {
        // Short records, blank lines among them, are dropped without an error and do not count
        // towards kMaxRows.
        if (pieces.size() < kMinFields)
            continue;
        // Tested before the row is added: the table may reach 32,767 rows, and one more record
        // that qualifies fails the whole read with 6. The highest index is therefore 32,766, which
        // fits the qint16 of SplitCount.
        if (int(m_rows.size()) >= kMaxRows)
            raise(6);
        // A surplus over the header is treated as commas cut inside quotes. With a header of 200
        // fields and a record of 202, at most two joins are made, and what still exceeds 200 is
        // cut off.
        if (pieces.size() > m_width)
            JoinQuotedFields(pieces, int(pieces.size() - m_width), m_width);
        // The fields are packed into one string with their end offsets. Fields 東京, an empty one
        // and 12 become the text 東京12 with ends 2, 2 and 4, so an end equal to the one before it
        // marks an empty field.
        Row row;
        row.ends.reserve(std::size_t(pieces.size()));
        qsizetype length = 0;
        for (const QString& piece : std::as_const(pieces))
            length += piece.size();
        row.text.reserve(length);
        for (const QString& piece : std::as_const(pieces)) {
            // The view points into piece and is copied at once. A field of one double quote raises
            // 5 here, which discards the rows kept so far as well.
            row.text += unquoted(piece);
            row.ends.push_back(quint32(row.text.size()));
        }
        m_rows.push_back(std::move(row));
    }
    return !m_rows.empty();
}

// Overwrites the row with an empty one and keeps its slot, so the indexes of the other rows and
// SplitCount stay as they were.
void cNewReins::ReleaseRow(int intRow) {
    if (intRow >= 0 && intRow < int(m_rows.size()))
        m_rows[std::size_t(intRow)] = Row();
}

// An empty table and a table of one row both answer 0; the result of ReinsDataRead tells them
// apart.
qint16 cNewReins::SplitCount() const { return m_rows.empty() ? 0 : qint16(m_rows.size() - 1); }

QString cNewReins::GetSplitData(int intRow, int intCol) const {
    if (intRow < 0 || intRow >= int(m_rows.size()) || intCol < 0)
        return {};
    const Row& row = m_rows[std::size_t(intRow)];
    // A row may hold fewer fields than the header, and a released row holds none; both read as
    // empty here instead of indexing past ends.
    if (intCol >= int(row.ends.size()))
        return {};
    const quint32 from = intCol == 0 ? 0 : row.ends[std::size_t(intCol - 1)];
    return row.text.mid(qsizetype(from), qsizetype(row.ends[std::size_t(intCol)] - from));
}

// Returns a view into the caller's text, which must outlive it. Trimming follows the removal of
// the quotes, so blanks just inside them go too. Doubled quotes within the field are left as they
// are.
QStringView cNewReins::unquoted(QStringView text) {
    if (text.contains(u'"')) {
        if (text.size() < 2)
            raise(5);
        text = text.mid(1, text.size() - 2);
    }
    return ReinsConvert::TrimView(text);
}

QString cNewReins::UnquoteField(QStringView text) { return unquoted(text).toString(); }

// Glues neighbouring pieces back together with the comma that had separated them. A field opened
// by a quote in the first of three pieces and closed in the third takes two joins, both on index
// 0: the index stays put after a join so that a field still open can take in the next piece.
void cNewReins::JoinQuotedFields(QStringList& pieces, int surplus, int width) {
    qsizetype i = 0;
    while (surplus > 0 && i < pieces.size() - 1) {
        const QString& p = pieces[i];
        if (p.isEmpty()) {
            ++i;
        } else if (p.startsWith(u'"') && !p.endsWith(u'"')) {
            pieces[i] += u',' + pieces[i + 1];
            pieces.removeAt(i + 1);
            --surplus;
        } else if (i > 0 && p.endsWith(u'"') && !p.startsWith(u'"')) {
            // A piece that closes a quote it did not open belongs to the piece before it. p refers
            // into the list, so it is read before removeAt shifts the entries.
            pieces[i - 1] += u',' + p;
            pieces.removeAt(i);
            --surplus;
        } else {
            ++i;
        }
    }
    if (pieces.size() > width)
        pieces.resize(width);
}

// ---- room details ----

template <typename FieldAt>
QString cNewReins::roomDetails(const FieldAt& field, int width, int intStart) {
    // Positions are checked against width before field is called, which gives error 9 for a group
    // that reaches past the record and keeps a list from being indexed out of range.
    const auto at = [&](int pos) {
        if (pos < 0 || pos >= width)
            raise(9);
        return field(pos);
    };
    QString out;
    for (int g = 0; g < 7; ++g) {
        // Four fields per group: floor, room code, size, count. With intStart 100, the third group
        // (g = 2) uses positions 108 to 111.
        const int base = intStart + 4 * g;
        const QString code = at(base + 1);
        if (code.isEmpty())
            continue;
        // Converted before the size is looked at, so a count out of range raises 6 even in a group
        // whose blank size yields no text.
        const int count = roomCount(at(base + 3));
        if (!out.isEmpty())
            out += u'、';
        out += roomGroupText(at(base), code, at(base + 2), count);
    }
    return out;
}

QString cNewReins::FunRoomDetails(const QStringList& strSplit, int intStart) {
    return roomDetails([&](int pos) { return strSplit[pos]; }, int(strSplit.size()), intStart);
}

QString cNewReins::FunRoomDetailsEx(int intRow, int intStart) const {
    if (intRow < 0 || intRow >= int(m_rows.size()))
        return {};
    // The limit is the header's width, not the row's own length: a group past the end of a short
    // row reads as empty, and error 9 comes from a position beyond the header.
    return roomDetails([&](int pos) { return GetSplitData(intRow, pos); }, m_width, intStart);
}

// ---- code tables ----

QString cNewReins::FunBukkenSyubetu(int intValue, int enmSoft) {
    static const char16_t* const sales[] = {u"売土地", u"売一戸建", u"売マンション", u"建物全部", u"建物一部"};
    static const char16_t* const rental[] = {u"賃貸土地", u"賃貸戸建", u"賃貸マンション", u"賃貸外全", u"賃貸外一"};
    if (intValue < 1 || intValue > 5)
        return QStringLiteral("異常");
    return QString::fromUtf16((enmSoft == Sales ? sales : rental)[intValue - 1]);
}

QString cNewReins::FunBukkenType(int intSyubetu, int intValue, int enmSoft) {
    // Per kind: the rental and the sales wording of each code.
    struct Detail {
        // A null text marks a code that has no wording on that side: kind 2, code 3 is 新築ﾃﾗｽ for
        // sales and 不明 for rental.
        int code;
        const char16_t* rental;
        const char16_t* sales;
    };
    static const Detail land[] = {{1, u"居住用地", u"売地"}, {2, u"事業用地", u"借地権"}, {3, nullptr, u"底地権"}};
    static const Detail house[] = {
        {1, u"貸家", u"新築戸建"}, {2, u"テラス", u"中古戸建"}, {3, nullptr, u"新築ﾃﾗｽ"}, {4, nullptr, u"中古ﾃﾗｽ"}};
    static const Detail flat[] = {{1, u"MS", u"新築ﾏﾝｼｮﾝ"},     {2, u"AP", u"中古ﾏﾝｼｮﾝ"},
                                  {3, u"Town", u"新築ﾀｳﾝ"},      {4, u"間借り", u"中古ﾀｳﾝ"},
                                  {5, u"文化住宅", u"新築リゾート"}, {6, nullptr, u"中古リゾート"}};
    static const Detail whole[] = {
        {1, u"店舗戸建", u"店舗"},           {2, u"事務所", u"店舗付住宅"},   {3, u"工場", u"住宅付店舗"},
        {4, u"倉庫", u"事務所"},             {5, u"マンション一括", u"店舗事務所"}, {6, u"旅館等", u"ビル"},
        {7, u"寮", u"工場"},                 {8, u"別荘", u"マンション"},     {9, u"ビル", u"倉庫"},
        {10, u"住宅付店舗戸建", u"アパート"}, {11, u"店舗事務所", u"寮"},      {12, nullptr, u"旅館"},
        {13, nullptr, u"ホテル"},            {14, nullptr, u"別荘"},          {15, nullptr, u"リゾート"},
        {16, nullptr, u"文化住宅"},          {99, u"その他", u"その他"}};
    static const Detail part[] = {{1, u"店舗一部", u"店舗"},           {2, u"事務所", u"事務所"},
                                  {3, u"店舗事務所", u"店舗事務所"},   {4, u"住宅付店舗一部", nullptr},
                                  {5, u"マンション一室", nullptr},     {99, u"その他", u"その他"}};
    std::span<const Detail> table;
    switch (intSyubetu) {
    case 1: table = land; break;
    case 2: table = house; break;
    case 3: table = flat; break;
    case 4: table = whole; break;
    case 5: table = part; break;
    default: return {};
    }
    if (intValue == 0)
        return {};
    for (const Detail& d : table) {
        if (d.code != intValue)
            continue;
        const char16_t* text = enmSoft == Rental ? d.rental : d.sales;
        return text ? QString::fromUtf16(text) : kUnknown;
    }
    return kUnknown;
}

QString cNewReins::FunNowCondition(const QString& intSyubetu, int intValue) {
    const auto kind = VbConvert::parseNumber(intSyubetu);
    if (!kind)
        raise(13);
    static const char16_t* const land[] = {u"更地", u"上物有"};
    static const char16_t* const other[] = {u"居住中", u"空家", u"賃貸中", u"未完成"};
    if (*kind == 1)
        return pick(land, intValue);
    return pick(other, intValue);
}

QString cNewReins::FunMeasureWay(const QString& intSyubetu, int intValue) {
    static const char16_t* const register_[] = {u"公薄", u"実測"};
    static const char16_t* const wall[] = {u"壁芯", u"内法"};
    if (intSyubetu == u"1" || intSyubetu == u"2" || intSyubetu == u"4")
        return pick(register_, intValue);
    return pick(wall, intValue);
}

QString cNewReins::FunIntoSeason(int intValue, int /*enmSoft: both wordings agree*/) {
    static const char16_t* const t[] = {u"即時", u"相談", u"期日指定", u"予定"};
    return pick(t, intValue);
}

QString cNewReins::FunInSyun(int intValue) {
    static const char16_t* const t[] = {u"上旬", u"中旬", u"下旬"};
    return pick(t, intValue);
}

QString cNewReins::FunRoomType(int intValue) {
    static const char16_t* const t[] = {u"R", u"K", u"DK", u"LK", u"LDK", u"SK", u"SDK", u"SLK", u"SLDK"};
    return pick(t, intValue);
}

QString cNewReins::FunRoomLayoutType(int intValue) {
    static const char16_t* const t[] = {u"和", u"洋", u"DK", u"LDK", u"L", u"D", u"K", u"S", u"その他"};
    return pick(t, intValue);
}

QString cNewReins::FunUseArea(int intValue, bool blnShortName) {
    static const Named t[] = {
        {1, u"第一種低層住居専用地域", u"一低"},   {2, u"第二種中高層住居専用地域", u"二中"},
        {3, u"第二種住居地域", u"二住"},           {4, u"近隣商業地域", u"近商"},
        {5, u"商業地域", u"商業"},                 {6, u"準工業地域", u"準工"},
        {7, u"工業地域", u"工業"},                 {8, u"工業専用地域", u"工専"},
        {10, u"第二種低層住居専用地域", u"二低"},  {11, u"第一種中高層住居専用地域", u"一中"},
        {12, u"第一種住居地域", u"一住"},          {13, u"準住居地域", u"準住"},
        {99, u"無指定", u"無指定"}};
    // Answered before the lookup, because 9 has no entry and would come out as 不明.
    if (intValue == 9)
        return {};
    return pickNamed(t, intValue, blnShortName);
}

QString cNewReins::FunCityPlan(int intValue, bool blnShortName) {
    static const Named t[] = {{1, u"市街化区域", u"市街"},
                              {2, u"市街化調整区域", u"調整"},
                              {3, u"非線引区域", u"非線引"},
                              {4, u"域外", u"域外"},
                              {5, u"準都市計画区域", u"準都市"}};
    return pickNamed(t, intValue, blnShortName);
}

QString cNewReins::FunTradeState(int intValue, bool blnShortName) {
    static const Named t[] = {{1, u"貸主", u"貸主"},
                              {2, u"代理", u"代理"},
                              {3, u"専任媒介", u"専任"},
                              {4, u"一般媒介", u"一般"},
                              {9, u"他", u"他"}};
    return pickNamed(t, intValue, blnShortName);
}

QString cNewReins::FunRoadState(int intValue) {
    // The position in the list is the code, so the order must stay: 二方 is code 5, after 四方.
    static const char16_t* const t[] = {u"一方", u"角地", u"三方", u"四方", u"二方"};
    return pick(t, intValue);
}

QString cNewReins::FunDirection(int intValue) {
    static const char16_t* const t[] = {u"北", u"北東", u"東", u"南東", u"南", u"南西", u"西", u"北西"};
    return pick(t, intValue);
}

QString cNewReins::FunRoadPosition(int intValue) {
    static const char16_t* const t[] = {u"有", u"無"};
    return pick(t, intValue);
}

QString cNewReins::FunRoadType(int intValue) {
    static const char16_t* const t[] = {u"公道", u"私道"};
    return pick(t, intValue);
}

QString cNewReins::FunBuildStructure(int intValue) {
    static const char16_t* const t[] = {u"木造",           u"ブロック造",       u"鉄骨造",
                                        u"鉄筋ｺﾝｸﾘｰﾄ造",   u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造", u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造",
                                        u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造", u"軽量鉄骨造",   u"その他"};
    return pick(t, intValue);
}

QString cNewReins::FunLandState(int intValue) {
    static const char16_t* const t[] = {u"宅地", u"田", u"畑", u"山林", u"雑種", u"他"};
    return pick(t, intValue);
}

QString cNewReins::FunParkingState(int intValue) {
    static const char16_t* const t[] = {u"空有", u"空無", u"近隣", u"無"};
    return pick(t, intValue);
}

QString cNewReins::FunLandRight(int intValue) {
    static const char16_t* const t[] = {u"所有権", u"旧法地上", u"旧法賃借", u"普通地上",
                                        u"定期地上", u"普通賃借", u"定期賃借"};
    return pick(t, intValue);
}

QString cNewReins::FunContoryLaw(int intValue) {
    static const char16_t* const t[] = {u"要", u"中", u"不要"};
    return pick(t, intValue);
}

QString cNewReins::FunNewOldFlg(int intValue) {
    static const char16_t* const t[] = {u"新築", u"中古"};
    return pick(t, intValue);
}

QString cNewReins::FunControlForm(int intValue) {
    static const char16_t* const t[] = {u"自主管理", u"一部", u"全部"};
    return pick(t, intValue);
}

QString cNewReins::FunManagerState(const QString& strValue) {
    static const char16_t* const t[] = {u"常勤", u"日勤", u"巡回"};
    // The number is compared before the cast, so 2.5 is not cut down to 2 and the index stays
    // between 0 and 2.
    if (const auto n = VbConvert::parseNumber(strValue); n && (*n == 1 || *n == 2 || *n == 3))
        return QString::fromUtf16(t[int(*n) - 1]);
    return strValue;
}

QString cNewReins::FunUpdateType(int intValue) {
    static const char16_t* const t[] = {u"新賃料", u"旧賃料"};
    return pick(t, intValue);
}

QString cNewReins::FunBuildingCondition(int intValue) {
    static const char16_t* const t[] = {u"条件付", u"条件無"};
    return pick(t, intValue);
}
