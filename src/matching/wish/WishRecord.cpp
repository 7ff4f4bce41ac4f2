/*
 * Turns one row of the wish table into a cCustMatch without looking columns up by name for each
 * row. The constructor resolves every name to a position once; readNumbers then fetches the plain
 * number columns in a single call and picks them out by slot, and readTexts fills the remaining
 * texts. The enum, the name list and the slot table have to agree, because a position found
 * through one is used through the others.
 */
#include "matching/wish/WishRecord.h"

#include <cmath>

#include "platform/db/Recordset.h"

namespace {

// The columns in the order WishColumns keeps their positions.
enum Col {
    Syubetu, Syumoku, Pay1, Pay2, TuboPay1, TuboPay2, Kyoeki, Parking, Madori1, Madori2, Rank, Menseki1, Menseki2,
    MensekiTax, Build1, Build2, Chikunensu, Type, Kaisu, TrainNo, TrainName, Station1, Station2, StationName1,
    StationName2, Bus, Walk, Distance, Syougaku, Chuugaku, Post, Address, Evaluate1, Evaluate2, Tokusen, Tokusyoku,
    ColCount
};

// Entry i is the column name of enumerator i. Swapping two names still compiles and quietly fills
// the wrong members, so change this list and Col together.
constexpr const char16_t* kNames[ColCount] = {
    u"物件種別", u"種目コード", u"賃料min", u"賃料max", u"坪賃料min", u"坪賃料max", u"共益費_管理費込み",
    u"駐車場料金込み", u"間取min", u"間取max", u"区分", u"面積min", u"面積max", u"面積単位", u"築年月min",
    u"築年月max", u"築年数", u"タイプ", u"階数min", u"沿線番号", u"沿線", u"駅番号min", u"駅番号max", u"駅名min",
    u"駅名max", u"バス", u"徒歩max", u"距離", u"小学校区", u"中学校区", u"郵便番号", u"住所", u"評価点min",
    u"評価点max", u"特選コード", u"特色コード"};

// The columns WishColumns::readNumbers reads as plain numbers, in m_numbers' order.
constexpr Col kNumbers[] = {Syubetu, Pay1,    Pay2,     TuboPay1, TuboPay2, Madori1, Madori2,   Menseki1, Menseki2,
                            Chikunensu, TrainNo, Station1, Station2, Walk,     Distance, Evaluate1, Evaluate2};
// Each column's place in kNumbers (-1: not a plain number column).
constexpr auto kSlot = [] {
    // Inverts kNumbers: Walk stands at place 13 there, so the slot of Walk is 13, while a text
    // column such as Rank keeps -1.
    std::array<int, ColCount> slot{};
    slot.fill(-1);
    for (std::size_t k = 0; k < std::size(kNumbers); ++k)
        slot[std::size_t(kNumbers[k])] = int(k);
    return slot;
}();

} // namespace

WishColumns::WishColumns(const ldb::Recordset& rs) {
    // The header spells these sizes out as plain numbers; the checks stop the build when a column
    // is added here but not there.
    static_assert(std::tuple_size_v<decltype(m_at)> == ColCount);
    static_assert(std::size(kNumbers) == std::tuple_size_v<decltype(m_numbers)>);
    for (int c = 0; c < ColCount; ++c)
        m_at[std::size_t(c)] = rs.field(QStringView(kNames[c])).ordinal();
    for (std::size_t k = 0; k < m_numbers.size(); ++k)
        m_numbers[k] = m_at[std::size_t(kNumbers[k])];
}

// The row must have the same column layout as the recordset given to the constructor, since only
// positions are used.
cCustMatch WishColumns::read(const ldb::Recordset& row) const {
    cCustMatch w;
    readNumbers(row, w);
    readTexts(row, w);
    return w;
}

void WishColumns::readNumbers(const ldb::Recordset& row, cCustMatch& w) const {
    const auto field = [&](Col c) { return row.field(m_at[std::size_t(c)]); };
    std::array<double, std::size(kNumbers)> v;  // Null: -1
    row.readNumbers(m_numbers, v, -1.0);
    // Only for columns listed in kNumbers: the slot -1 of another column would index outside the
    // array.
    const auto number = [&](Col c) { return v[std::size_t(kSlot[std::size_t(c)])]; };
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3, and the -1 of a Null
    // stays -1.
    const auto whole = [&](Col c) { return std::int32_t(std::lround(number(c))); };
    w.lngSyubetu = whole(Syubetu);
    w.dblPay1 = number(Pay1);
    w.dblPay2 = number(Pay2);
    w.dblTuboPay1 = number(TuboPay1);
    w.dblTuboPay2 = number(TuboPay2);
    w.blnKyoeki = field(Kyoeki).toBool();
    w.blnParking = field(Parking).toBool();
    w.lngMadoriNo1 = whole(Madori1);
    w.lngMadoriNo2 = whole(Madori2);
    w.dblMenseki1 = number(Menseki1);
    w.dblMenseki2 = number(Menseki2);
    w.lngChikunensu = whole(Chikunensu);
    const ldb::Field floor = field(Kaisu);
    // Stored as a number but kept as text: 2.0 becomes "2", and a Null the empty text instead of
    // "-1".
    w.strKaisu = floor.isNull() ? QString() : QString::number(std::lround(floor.toDouble()));
    w.lngTrainNo = whole(TrainNo);
    w.lngStationNo1 = whole(Station1);
    w.lngStationNo2 = whole(Station2);
    w.strBusChk = field(Bus).text();
    w.intWalk2 = std::int16_t(whole(Walk));
    w.Distance = whole(Distance);
    w.dbEvaluate1 = number(Evaluate1);
    w.dbEvaluate2 = number(Evaluate2);
}

void WishColumns::readTexts(const ldb::Recordset& row, cCustMatch& w) const {
    const auto field = [&](Col c) { return row.field(m_at[std::size_t(c)]); };
    const auto text = [&](Col c) { return field(c).text(); };
    // HasMatchingCondition takes every text but "00" for a condition, even the empty one, so the
    // fallback has to be "00".
    w.strSyumoku = field(Syumoku).text(QStringLiteral("00"));
    w.strRank = text(Rank);
    w.strMensekiTax = text(MensekiTax);
    w.strBuild1 = text(Build1);
    w.strBuild2 = text(Build2);
    w.strType = text(Type);
    w.strTrainName = text(TrainName);
    w.strStationName1 = text(StationName1);
    w.strStationName2 = text(StationName2);
    w.strSyougaku = text(Syougaku);
    w.strChuugaku = text(Chuugaku);
    w.strPost = text(Post);
    w.strAddress = text(Address);
    static const QString noCodes(200, QLatin1Char('0'));
    w.strTokusenCode = field(Tokusen).text(noCodes);
    w.strTokuCode = field(Tokusyoku).text(noCodes);
}

// Looks up all column names again on each call; a loop over many rows should keep one WishColumns.
cCustMatch WishFromRecord(const ldb::Recordset& row) { return WishColumns(row).read(row); }
