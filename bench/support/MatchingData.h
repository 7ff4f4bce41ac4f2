/*
 * One MatchRng feeds the generators, so rows and wishes follow from the seed and from the order of
 * the draws; adding, removing or moving a draw changes whatever comes after it. The rows serve
 * twice, as the input of MatchReference and, through insertProperties, as the table a query reads.
 * Both generators draw from the same line, station and list sizes, so that wishes have a fair
 * chance of finding rows. configureMatching writes those list sizes into the global ConfigSetting
 * and has to run before wishes are matched.
 */
#pragma once
// Properties and wishes for checking and timing the matching query, made from a fixed
// pseudo-random sequence so that every run builds the same data:
//
//   - MatchProperty: the columns of T_取扱物件 a wish can look at, Null where a row has
//     none. generateProperties(n, seed) makes n rows: kinds 0, 1, 2 (6:2.5:1.5), one row
//     in 50 of a class other than 0; three access slots on 40 lines x 30 stations (slot 2
//     on one row in two, slot 3 on one in four); built year-months empty, Null, "YYYY/00",
//     6 characters or "YYYY/MM" from 1960 to 2017; types, categories and schools in
//     mixed letter case and width; 特色/特選 codes with "1" on 2 positions in 5.
//   - insertProperties(db, rows): the rows into T_取扱物件 of an open main database, in
//     one transaction.
//   - configureMatching(): WalkMode 0, EvaluationFunction 1, and feature lists of 12, 10
//     and 8 entries and specials lists of 6, 5 and 4 entries in the master caches.
//   - generateWish(rng): a wish of kind 0, 1, 2 (rarely -1 or 3) and 2 to 7 further
//     conditions (3 to 8 with the kind); its shape names the conditions it holds.
//
// MatchReference (MatchReference.h) decides from these rows, without SQL, which
// properties a wish finds.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "matching/wish/cCustMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

// An absent optional is a database Null, which is distinct from the stored values that also mean
// "none", such as -1 in a line or a charge. Both forms are generated, because comparisons treat
// them differently.
struct MatchProperty {
    qint64 no = 0;
    int cls = 0;   // 物件分類
    int kind = 0;  // 種別
    QString syumoku = QStringLiteral("00");
    std::optional<double> rent, kyoeki, parking, tuboRent, area, evaluation;
    std::optional<qint64> madori;
    std::optional<QString> built, type, rank, address, school1, school2;
    std::optional<qint64> floor, floorTo;
    std::array<std::optional<qint64>, 3> line, station;
    std::array<std::optional<double>, 3> bus, walk, distance;
    // Each position is one list entry, "1" when the property has it. The full 200 characters are
    // kept although the lists are far shorter.
    QString toku = QString(200, QLatin1Char('0'));
    QString tokusen = QString(200, QLatin1Char('0'));
};

// xorshift32: the same sequence on every platform.
class MatchRng {
public:
    // A state of 0 would stay 0 through every shift and XOR, so a seed of 0 is replaced.
    explicit MatchRng(std::uint32_t seed) : m_state(seed ? seed : 2463534242u) {}
    std::uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to n - 1; n must be above 0. The remainder is taken unsigned, before the cast, so
    // the result is never negative.
    int below(int n) { return int(next() % std::uint32_t(n)); }
    bool oneIn(int n) { return below(n) == 0; }
    // Both ends are included, and hi must not be below lo.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // The list must not be empty, and the reference returned points into it, so it must outlive
    // the use. The lists below are static for that reason.
    template <class T>
    const T& pick(const std::vector<T>& items) { return items[size_t(below(int(items.size())))]; }

private:
    std::uint32_t m_state;
};

namespace MatchingData {

// Line numbers run from 0 to 39 and station numbers from 0 to 29 on each line, for rows and wishes
// alike.
inline constexpr int kLines = 40;
inline constexpr int kStations = 30;
// Indexed by kind. configureMatching builds lists of these sizes and chosenCode places its marks
// by them, so the two stay in step.
inline constexpr std::array<int, 3> kFeatureEntries = {12, 10, 8};
inline constexpr std::array<int, 3> kSpecialEntries = {6, 5, 4};

inline const std::vector<QString>& wards() {
    static const std::vector<QString> w = {
        QStringLiteral("千代田区"), QStringLiteral("中央区"), QStringLiteral("港区"),   QStringLiteral("新宿区"),
        QStringLiteral("文京区"),   QStringLiteral("台東区"), QStringLiteral("墨田区"), QStringLiteral("江東区"),
        QStringLiteral("品川区"),   QStringLiteral("目黒区"), QStringLiteral("大田区"), QStringLiteral("世田谷区"),
        QStringLiteral("渋谷区"),   QStringLiteral("中野区"), QStringLiteral("杉並区"), QStringLiteral("豊島区")};
    return w;
}
// Pairs that differ only in letter case, in full and half width, plus an empty text that is not
// Null.
inline const std::vector<QString>& propertyTypes() {
    static const std::vector<QString> t = {QStringLiteral("マンション"), QStringLiteral("アパート"), QStringLiteral("テラスハウス"),
                                           QStringLiteral("ＲＣ"),       QStringLiteral("ｒｃ"),     QStringLiteral("Flat"),
                                           QStringLiteral("FLAT"),       QStringLiteral("")};
    return t;
}
// "flat" should find both "Flat" and "FLAT", 一戸建 is in no row, and the padded アパート finds rows only
// once it is trimmed.
inline const std::vector<QString>& wishTypes() {
    static const std::vector<QString> t = {QStringLiteral("マンション"), QStringLiteral("アパート"), QStringLiteral("ｒｃ"),
                                           QStringLiteral("flat"), QStringLiteral("一戸建"), QStringLiteral(" アパート ")};
    return t;
}
inline const std::vector<QString>& propertyRanks() {
    static const std::vector<QString> r = {QStringLiteral("一般"), QStringLiteral("専任"), QStringLiteral("専属"),
                                           QStringLiteral("A"),    QStringLiteral("a"),    QStringLiteral("Ｂ")};
    return r;
}
// "a" meets the ranks "A" and "a", and the full-width "ｂ" meets "Ｂ". 専属 occurs in rows but is not
// wished for.
inline const std::vector<QString>& wishRanks() {
    static const std::vector<QString> r = {QStringLiteral("一般"), QStringLiteral("専任"), QStringLiteral("a"), QStringLiteral("ｂ")};
    return r;
}
// Gives 第3小 for (3, false) and 第3中 for (3, true), so the two school columns never share a name.
inline QString school(int n, bool junior) {
    return QStringLiteral("第%1%2").arg(n).arg(junior ? QStringLiteral("中") : QStringLiteral("小"));
}
// The month is padded to two digits, 2010 and 5 giving "2010/05". MatchReference reads a date only
// at this length of 7.
inline QString yearMonth(int year, int month) {
    return QStringLiteral("%1/%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}
// Each position is drawn on its own, so ones out of outOf is a likelihood, not an exact count: 2
// in 5 marks about 80 of the 200.
inline QString randomCode(MatchRng& rng, int ones, int outOf) {
    QString code(200, QLatin1Char('0'));
    for (QChar& c : code)
        if (rng.below(outOf) < ones)
            c = QLatin1Char('1');
    return code;
}

// Numbers the rows 1 to count. An optional is left Null where its draw fails, and the draws that
// follow depend on that outcome.
inline std::vector<MatchProperty> generateProperties(int count, std::uint32_t seed) {
    MatchRng rng(seed);
    std::vector<MatchProperty> rows;
    rows.reserve(size_t(count));
    for (int i = 1; i <= count; ++i) {
        MatchProperty p;
        p.no = i;
        p.cls = rng.oneIn(50) ? 1 + rng.below(3) : 0;
        const int k = rng.below(40);
        p.kind = k < 24 ? 0 : k < 34 ? 1 : 2;
        // Kind 2 has no category and makes no draw for one.
        p.syumoku = p.kind == 2 ? QStringLiteral("00")
                                : std::vector<QString>{QStringLiteral("10"), QStringLiteral("01"), QStringLiteral("11"),
                                                       QStringLiteral("00")}[size_t(rng.below(4))];
        // Kind 2 rents run from 5000 to 44000, the others from 30000 to 300000, in steps of 1000.
        // One row in 300 has no rent.
        if (!rng.oneIn(300))
            p.rent = double(p.kind == 2 ? 5000 + 1000 * rng.below(40) : 30000 + 1000 * rng.below(271));
        // Null, -1 and 0 all occur, and each must add nothing to the rent.
        if (!rng.oneIn(40))
            p.kyoeki = rng.oneIn(3) ? -1.0 : double(1000 * rng.below(16));
        if (!rng.oneIn(40))
            p.parking = rng.oneIn(2) ? -1.0 : double(1000 * rng.below(31));
        if (!rng.oneIn(100))
            p.tuboRent = double(3000 + 100 * rng.below(171));
        if (!rng.oneIn(200))
            p.area = 10.0 + rng.below(1100) / 10.0;
        if (!rng.oneIn(100))
            p.evaluation = double(rng.below(101));
        // Gives 1 to 5, 101 to 105, 201 to 205 or 301 to 305: a first draw of 3 and a second of 2
        // make 300 + 2 - 100 = 202. The value -1 stands for no plan.
        if (!rng.oneIn(100))
            p.madori = rng.oneIn(30) ? -1 : (rng.between(1, 4) * 100 + rng.between(1, 5) - 100);
        // Of 20 rows about one is empty, one Null, two have month 00, one has an unpadded month
        // and fifteen are regular.
        const int b = rng.below(20);
        if (b == 0)
            p.built = QString();
        else if (b == 1)
            ; // Null
        else if (b <= 3)
            p.built = QStringLiteral("%1/00").arg(rng.between(1960, 2017));
        else if (b == 4)
            p.built = QStringLiteral("%1/%2").arg(rng.between(1960, 2017)).arg(rng.between(1, 9)); // 6 characters
        else
            p.built = yearMonth(rng.between(1960, 2017), rng.between(1, 12));
        if (!rng.oneIn(20))
            p.type = rng.pick(propertyTypes());
        if (!rng.oneIn(10))
            p.rank = rng.pick(propertyRanks());
        if (!rng.oneIn(200)) {
            QString a = QStringLiteral("東京都") + rng.pick(wards());
            // The apostrophe shows whether address text survives quoting in SQL. The wishes
            // contain the same name.
            if (rng.oneIn(300))
                a += QStringLiteral("オ'ハラ町");
            a += QStringLiteral("%1丁目%2番").arg(rng.between(1, 9)).arg(rng.between(1, 30));
            p.address = a;
        }
        if (!rng.oneIn(15))
            p.school1 = school(rng.between(1, 8), false);
        if (!rng.oneIn(15))
            p.school2 = school(rng.between(1, 5), true);
        // The top floor is drawn only when there is a floor to build on, so a Null floor always
        // goes with a Null top floor.
        if (!rng.oneIn(100)) {
            const int f = rng.below(20);
            // One row in 20 gets floor 0, two get -1 or -2 and the rest 1 to 15.
            p.floor = f == 0 ? 0 : f <= 2 ? -rng.between(1, 2) : rng.between(1, 15);
            // One in four gets a real range, up to three floors above the lower one; from floor -1
            // it can reach 2. The others mostly get 0, meaning a single floor, and now and then
            // -1.
            if (!rng.oneIn(100))
                p.floorTo = rng.oneIn(4) ? *p.floor + rng.between(0, 3) : rng.oneIn(10) ? -1 : 0;
        }
        for (int s = 0; s < 3; ++s) {
            const bool present = s == 0 || (s == 1 ? rng.oneIn(2) : rng.oneIn(4));
            // An unused slot has line and station -1 and leaves bus and walk Null, so a bus test
            // alone would accept it.
            if (!present) {
                p.line[s] = -1;
                p.station[s] = -1;
                if (!rng.oneIn(3))
                    p.distance[s] = s == 0 ? 0.0 : -1.0;
                continue;
            }
            // Even a slot in use can lack its line or station, which makes the comparison unknown
            // instead of false.
            if (!rng.oneIn(200))
                p.line[s] = rng.below(kLines);
            if (!rng.oneIn(200))
                p.station[s] = rng.below(kStations);
            // Eight slots in ten leave the bus Null, one has 0 and one has a ride of 3 to 20. Null
            // and 0 both count as no bus.
            const int bus = rng.below(10);
            if (bus == 0)
                p.bus[s] = 0.0;
            else if (bus == 1)
                p.bus[s] = double(rng.between(3, 20));
            // One slot in 15 has -1, one is Null and the others have 1 to 30.
            const int walk = rng.below(15);
            if (walk == 0)
                p.walk[s] = -1.0;
            else if (walk != 1)
                p.walk[s] = double(rng.between(1, 30));
            // Distances are multiples of 80, from 80 to 2400; 0 and Null are also mixed in, and
            // neither satisfies a distance limit.
            const int d = rng.below(10);
            if (d == 0)
                p.distance[s] = 0.0;
            else if (d != 1)
                p.distance[s] = double(80 * rng.between(1, 30));
        }
        p.toku = randomCode(rng, 2, 5);
        p.tokusen = randomCode(rng, 2, 5);
        rows.push_back(std::move(p));
    }
    return rows;
}

// The overloads turn an absent value into an invalid QVariant, which stands for Null among the
// bound values. An empty text stays a text.
inline QVariant v(const std::optional<double>& x) { return x ? QVariant(*x) : QVariant(); }
inline QVariant v(const std::optional<qint64>& x) { return x ? QVariant(*x) : QVariant(); }
inline QVariant v(const std::optional<QString>& x) { return x ? QVariant(*x) : QVariant(); }

// Values are bound by position: 21 single columns, then five for each of the three access slots,
// 36 in all. A new column needs its name, its question mark and its value at the same place.
inline void insertProperties(ldb::Database& db, const std::vector<MatchProperty>& rows) {
    const QString sql = QStringLiteral(
        "INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 種目コード, 賃料, 共益費_管理費, 駐車場料金, 坪賃料, 面積㎡, 評価点, "
        "間取番号, 西暦築年月, タイプ, 区分, 住所1, 小学校区, 中学校区, 階, 階迄, 特色コード, 特選コード, "
        "沿線表示番号, 駅表示番号, バス, 徒歩, 距離, 沿線表示番号2, 駅表示番号2, バス2, 徒歩2, 距離2, "
        "沿線表示番号3, 駅表示番号3, バス3, 徒歩3, 距離3) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    ldb::Transaction tx(db);
    for (const MatchProperty& p : rows) {
        QVariantList values = {p.no, p.cls, p.kind, p.syumoku, v(p.rent), v(p.kyoeki), v(p.parking), v(p.tuboRent),
                               v(p.area), v(p.evaluation), v(p.madori), v(p.built), v(p.type), v(p.rank), v(p.address),
                               v(p.school1), v(p.school2), v(p.floor), v(p.floorTo), p.toku, p.tokusen};
        for (int s = 0; s < 3; ++s)
            values << v(p.line[s]) << v(p.station[s]) << v(p.bus[s]) << v(p.walk[s]) << v(p.distance[s]);
        db.execute(sql, values);
    }
    // The commit comes after the last row, so the rows are committed as a whole.
    tx.commit();
}

// Each list is cleared before it is filled, so a second call leaves the same sizes and not doubled
// lists. The sizes matter to matching, since the pattern for a code covers just the entries of its
// list.
inline void configureMatching() {
    ConfigSetting.WalkMode = 0;
    ConfigSetting.EvaluationFunction = 1;
    for (int k = 0; k < 3; ++k) {
        ConfigSetting.Syubetu[size_t(k)].Tokusyoku.clear();
        for (int i = 0; i < kFeatureEntries[size_t(k)]; ++i)
            ConfigSetting.Syubetu[size_t(k)].Tokusyoku.append(TokuItem{i, QStringLiteral("特色%1").arg(i), {}, false});
        ConfigSetting.Tokusen[size_t(k)].Items.clear();
        for (int i = 0; i < kSpecialEntries[size_t(k)]; ++i)
            ConfigSetting.Tokusen[size_t(k)].Items.append(TokuItem{i, QStringLiteral("特選%1").arg(i), {}, false});
    }
}

// The conditions a generated wish may hold besides its kind.
enum Condition {
    // The values serve as bit numbers in GeneratedWish::conditions and as indexes into the names
    // below, so a new one must go before ConditionCount and into both places in the same order. An
    // unsigned of 32 bits has room for the 16 there are.
    Types, Rent, TsuboRent, Built, Age, Plans, Area, Type, Rank, Access, Address, Schools, Floor, Features, Specials,
    Evaluation, ConditionCount
};
// Takes a Condition below ConditionCount; the index is not checked.
inline const char* conditionName(int c) {
    static const char* const names[] = {"types", "rent", "tsubo", "built", "age", "plans", "area", "type", "rank",
                                        "access", "address", "schools", "floor", "features", "specials", "evaluation"};
    return names[c];
}

struct GeneratedWish {
    cCustMatch wish;
    unsigned conditions = 0; // bit per Condition
    int count = 0;           // conditions with the kind
};

// Makes one to three marks, fewer when a position is drawn twice. For 12 entries the positions are
// 0 to 13, so the last two lie outside the list and must be ignored in matching.
inline QString chosenCode(MatchRng& rng, int entries) {
    QString code(200, QLatin1Char('0'));
    const int n = rng.between(1, 3);
    for (int i = 0; i < n; ++i)
        code[rng.below(entries + 2)] = QLatin1Char('1'); // now and then beyond the list
    if (rng.oneIn(40))
        code.chop(1); // 199 characters: no condition
    return code;
}

// Draws the kind first and then different conditions until the wanted number is reached. A
// condition may be one its kind does not look at, such as plans for kind 1; it still counts in the
// result and its shape.
inline GeneratedWish generateWish(MatchRng& rng) {
    GeneratedWish g;
    cCustMatch& w = g.wish;
    const int k = rng.below(200);
    // Of 200 wishes about 118 are of kind 0, 50 of kind 1, 29 of kind 2, two of kind -1 and one of
    // kind 3. No generated row has either of the last two kinds.
    w.lngSyubetu = k < 118 ? 0 : k < 168 ? 1 : k < 197 ? 2 : k < 199 ? -1 : 3;
    // A kind outside 0 to 2 borrows the ranges and list sizes of kind 2, which keeps the array
    // indexes below valid.
    const int kind = w.lngSyubetu >= 0 && w.lngSyubetu <= 2 ? w.lngSyubetu : 2;
    const int extra = rng.between(2, 7);
    // The set bits are the conditions held so far, and a repeated draw is skipped. The loop can
    // end because at most 7 of the 16 are wanted.
    while (std::popcount(g.conditions) < extra) {
        const int c = rng.below(ConditionCount);
        if (g.conditions & (1u << c))
            continue;
        g.conditions |= 1u << c;
        switch (c) {
        case Types:
            w.strSyumoku = std::vector<QString>{QStringLiteral("10"), QStringLiteral("01"), QStringLiteral("11")}[size_t(rng.below(3))];
            break;
        case Rent: {
            const int lo = kind == 2 ? 5000 + 1000 * rng.below(30) : 30000 + 5000 * rng.below(40);
            const int span = kind == 2 ? 1000 * rng.between(2, 15) : 5000 * rng.between(2, 16);
            // Side 0 sets only the lower limit, side 1 only the upper one, and the other four set
            // both.
            const int side = rng.below(6);
            if (side != 1)
                w.dblPay1 = rng.oneIn(30) ? 0.0 : double(lo);
            if (side != 0)
                w.dblPay2 = double(lo + span) + (rng.oneIn(20) ? 0.5 : 0.0);
            // Reverses a full band so that it finds nothing, or moves a single limit to the other
            // end.
            if (rng.oneIn(30))
                std::swap(w.dblPay1, w.dblPay2);
            w.blnKyoeki = rng.oneIn(2);
            w.blnParking = rng.oneIn(3);
            // Makes sure that at least one limit is above 0, as when the lower limit alone was
            // drawn as 0.
            if (w.dblPay1 <= 0 && w.dblPay2 <= 0)
                w.dblPay2 = double(lo + span);
            break;
        }
        case TsuboRent:
            w.dblTuboPay1 = double(3000 + 500 * rng.below(20));
            if (rng.oneIn(2))
                w.dblTuboPay2 = w.dblTuboPay1 + 500 * rng.between(1, 20);
            break;
        case Built: {
            const int y = rng.between(1970, 2015);
            const int side = rng.below(3);
            if (side != 1)
                w.strBuild1 = rng.oneIn(3) ? QStringLiteral("%1/00").arg(y) : yearMonth(y, rng.between(1, 12));
            // The upper month is drawn freely, so within one year it can fall before the lower
            // one, as in 1990/08 to 1990/03, and leave an empty band.
            if (side != 0)
                w.strBuild2 = rng.oneIn(3) ? QStringLiteral("%1/00").arg(y + 10) : yearMonth(y + rng.between(0, 10), rng.between(1, 12));
            break;
        }
        case Age:
            // One in five asks for 0, the special case of less than 12 months.
            w.lngChikunensu = rng.oneIn(5) ? 0 : rng.between(1, 40);
            break;
        case Plans: {
            const auto code = [&rng] { return rng.between(1, 4) * 100 + rng.between(1, 5) - 100; };
            const int side = rng.below(4);
            if (side != 1)
                w.lngMadoriNo1 = code();
            if (side != 0)
                w.lngMadoriNo2 = code(); // now and then below the first: swapped
            break;
        }
        case Area: {
            const int side = rng.below(3);
            if (side != 1)
                w.dblMenseki1 = 10.0 + rng.below(600) / 10.0;
            // The larger of the two is the base, so the upper limit is never below the lower one
            // and starts from 10 when there is none.
            if (side != 0)
                w.dblMenseki2 = std::max(w.dblMenseki1, 10.0) + rng.below(700) / 10.0;
            break;
        }
        case Type:
            w.strType = rng.pick(wishTypes());
            break;
        case Rank:
            w.strRank = rng.pick(wishRanks());
            break;
        case Access: {
            if (!rng.oneIn(4)) {
                w.lngTrainNo = rng.below(kLines);
                const int st = rng.below(5);
                // Both stations are drawn even when only one or neither is used, so the number of
                // draws does not depend on st.
                const int a = rng.below(kStations), b = rng.below(kStations);
                if (st == 1 || st == 2) {
                    w.lngStationNo1 = a;
                    w.lngStationNo2 = b; // either order
                } else if (st == 3) {
                    w.lngStationNo1 = a;
                } else if (st == 4) {
                    w.lngStationNo2 = b;
                }
            }
            const int bus = rng.below(4);
            w.strBusChk = bus == 0 ? QStringLiteral("不可") : bus == 1 ? QStringLiteral("可") : QString();
            // Walk and distance are never set together; the third mode sets neither. A walk of 0
            // is a limit, whereas a distance of 0 is no condition.
            const int mode = rng.below(3);
            if (mode == 0)
                w.intWalk2 = std::int16_t(rng.between(0, 20));
            else if (mode == 1)
                w.Distance = rng.oneIn(8) ? 0 : 80 * rng.between(1, 20);
            // Without a line, a bus wish or a usable limit the access condition would be empty
            // although its bit is set, so it becomes 可.
            if (w.lngTrainNo < 0 && w.strBusChk.isEmpty() && w.intWalk2 < 0 && w.Distance <= 0)
                w.strBusChk = QStringLiteral("可");
            break;
        }
        case Address: {
            const int a = rng.below(12);
            QString ward = rng.pick(wards());
            // The second character is replaced: 中央区 becomes 中?区, which finds 中野区 as well, and 港区
            // becomes 港?.
            if (a == 0)
                ward = ward.left(1) + QLatin1Char('?') + ward.mid(2); // a typed wildcard
            else if (a == 1)
                ward += QStringLiteral("#丁目");
            else if (a == 2)
                ward = QStringLiteral("オ'ハラ");
            w.strAddress = ward;
            break;
        }
        case Schools:
            if (!rng.oneIn(3))
                w.strSyougaku = school(rng.between(1, 8), false);
            // A wish without an elementary school always gets a junior one, so the condition is
            // never empty.
            if (w.strSyougaku.isEmpty() || rng.oneIn(3))
                w.strChuugaku = school(rng.between(1, 5), true);
            break;
        case Floor:
            // Covers the five codes that MatchReference tells apart.
            w.strKaisu = QString::number(rng.between(1, 5));
            break;
        case Features:
            w.strTokuCode = chosenCode(rng, kFeatureEntries[size_t(kind)]);
            break;
        case Specials:
            w.strTokusenCode = chosenCode(rng, kSpecialEntries[size_t(kind)]);
            break;
        case Evaluation: {
            const int side = rng.below(3);
            if (side != 1)
                w.dbEvaluate1 = double(rng.below(80));
            // The limits are drawn separately and may cross, for instance 70 and 30, which no row
            // can satisfy.
            if (side != 0)
                w.dbEvaluate2 = double(20 + rng.below(81));
            break;
        }
        }
    }
    g.count = 1 + extra;
    return g;
}

} // namespace MatchingData
