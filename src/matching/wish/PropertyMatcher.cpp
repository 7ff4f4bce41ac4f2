/*
 * Reads the property rows once into column arrays per kind, then answers each wish in memory with
 * the numbers of the properties that meet its conditions. load sorts every kind by property number
 * and derives rent totals and code shapes; find turns the wish into an Ask, whose filter narrows a
 * list of row indexes one condition at a time. One index addresses the same property in every
 * column of a kind, so the columns must keep equal length and order. Text columns hold ids into a
 * table of distinct texts, so a test's answer can be remembered per text. An empty optional means
 * failure, unlike an empty result.
 */
#include "matching/wish/PropertyMatcher.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "core/config/ConfigSetting.h"
#include "matching/wish/mMatchingHelper.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/db/Database.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextCollation.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"

namespace {

// A Null is carried as NaN because <, <=, >, >= and == are all false for it, so a row without a
// value fails a condition just as it does in SQL. Only != behaves otherwise, see differs.
constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

bool isNull(double v) { return std::isnan(v); }

// The columns in the order they are read; the building age follows them.
const char16_t* const kColumns[] = {
    u"物件番号", u"種別", u"種目コード", u"賃料", u"共益費_管理費", u"駐車場料金", u"坪賃料", u"面積㎡", u"評価点", u"間取番号",
    u"西暦築年月", u"タイプ", u"区分", u"住所1", u"小学校区", u"中学校区", u"階", u"階迄", u"特色コード", u"特選コード",
    u"沿線表示番号", u"駅表示番号", u"バス", u"徒歩", u"距離", u"沿線表示番号2", u"駅表示番号2", u"バス2", u"徒歩2", u"距離2",
    u"沿線表示番号3", u"駅表示番号3", u"バス3", u"徒歩3", u"距離3"};

// A number column's value; false when it holds something else than a number or Null.
bool number(const QVariant& v, double& out) {
    // A Null counts as success and comes out as NaN; false is left for a value of an unexpected
    // type, which makes load give up.
    if (v.isNull()) {
        out = kNull;
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        out = v.toDouble();
        return true;
    default:
        return false;
    }
}

// Texts of a column while the rows are read: each distinct text is kept once.
class TextReader {
public:
    // false when the value is something else than a text or Null.
    bool add(PropertyMatcher::TextColumn& col, const QVariant& v) {
        // A Null gets the id -1 and no entry in values, so an id must be tested for being negative
        // before it is used as an index.
        if (v.isNull()) {
            col.id.push_back(-1);
            return true;
        }
        if (v.typeId() != QMetaType::QString)
            return false;
        // The ids are kept per column address, so a column must not move while rows are still
        // being added.
        QHash<QString, std::int32_t>& ids = m_ids[&col];
        QString t = v.toString();
        const auto at = ids.constFind(t);
        if (at != ids.constEnd()) {
            col.id.push_back(*at);
            return true;
        }
        // The id is the position the text is about to take in values, so it has to be read before
        // the push_back.
        const auto id = std::int32_t(col.values.size());
        ids.insert(t, id);
        col.values.push_back(std::move(t));
        col.id.push_back(id);
        return true;
    }

private:
    std::map<const PropertyMatcher::TextColumn*, QHash<QString, std::int32_t>> m_ids;
};

// Counts the leading digits and marks the places holding "1", stopping at the first other
// character: "0110" gives 4 digits with ones at places 1 and 2, "01x1" gives 2 digits with a one
// at place 1. One character past kCodePlaces may be counted, but its "1" is not marked, since the
// bitset has no such place.
PropertyMatcher::CodeShape codeShape(const QString& t) {
    PropertyMatcher::CodeShape s;
    const qsizetype n = std::min<qsizetype>(t.size(), PropertyMatcher::kCodePlaces + 1);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        ++s.digits;
        if (c == u'1' && i < PropertyMatcher::kCodePlaces)
            s.ones.set(std::size_t(i));
    }
    return s;
}

// Comparisons as the database makes them (a Null is never true).
bool textIs(const QString& col, const QString& v, int sign) {
    // The order comes from the database collation, not from QString's own comparison, so texts
    // which that collation holds equal are equal here too. sign picks the operator: 0 is =, 1 is
    // >=, -1 is <=.
    const int c = ldb::TextCollation::compare(col, v);
    return sign == 0 ? c == 0 : sign > 0 ? c >= 0 : c <= 0;
}
// In C++ NaN != v is true, whereas a Null in SQL never satisfies <>, hence the explicit Null test.
bool differs(double col, double v) { return !isNull(col) && col != v; }

// A code pattern as CodePattern gives it: places of "#" (a digit) or "1", then "*".
// As places: the count and the "1"s; false for any other pattern.
bool codePlaces(const QString& p, std::size_t& places, std::bitset<PropertyMatcher::kCodePlaces>& ones) {
    // "#1#*" gives 3 places with a one at place 1. At least one place is required before the "*",
    // so an accepted pattern has a count above 0.
    if (p.size() < 2 || p.back() != QLatin1Char('*') || p.size() - 1 > PropertyMatcher::kCodePlaces)
        return false;
    places = std::size_t(p.size() - 1);
    ones.reset();
    for (std::size_t i = 0; i < places; ++i) {
        const QChar c = p.at(qsizetype(i));
        if (c == QLatin1Char('1'))
            ones.set(i);
        else if (c != QLatin1Char('#'))
            return false;
    }
    return true;
}

// What one wish asks, worked out once.
struct Ask {
    // Only a reference is held, and filter still reads bounds through it, so the wish must outlive
    // the Ask.
    const cCustMatch& w;
    int kind = 0;
    bool types = false, address = false, features = false, specials = false;
    ldb::LikePattern typesPattern, addressPattern, featuresPattern, specialsPattern;
    QString typesText, addressText; // the texts of the two patterns
    bool rentLo = false, rentHi = false, kyoeki = false, parking = false;
    bool tuboLo = false, tuboHi = false;
    QString build1, build2, type, rank;
    bool ageUnderYear = false;
    double ageMax = -1;
    std::int32_t planLo = 0, planHi = 0;
    bool access = false, walkMode0 = false, walk = false, distance = false, busNo = false, busYes = false;
    std::int32_t first = -1, last = -1;
    bool schools = false;
    double floor = 0;
    bool floors = false;
    bool evalLo = false, evalHi = false;
    // The code conditions as places (featurePlaces 0: the pattern is matched as it is).
    std::size_t featurePlaces = 0, specialPlaces = 0;
    std::bitset<PropertyMatcher::kCodePlaces> featureOnes, specialOnes;
    bool valid = true;

    // valid can only go from true to false, so one pattern that does not compile spoils the whole
    // Ask, and find needs a single check after construction.
    ldb::LikePattern pattern(const QString& text) {
        ldb::LikePattern p = ldb::LikePattern::compile(text);
        valid &= p.isValid();
        return p;
    }

    explicit Ask(const cCustMatch& wish) : w(wish), kind(wish.lngSyubetu) {
        // k holds any kind other than 0 and 1 to 2, which keeps the index into Tokusen in range.
        const int k = kind == 0 ? 0 : kind == 1 ? 1 : 2;
        // "00" asks for no type. In any other code a "0" stands for any digit: "10" becomes "1#"
        // and matches "10" to "19".
        if (kind != 2 && w.strSyumoku != QStringLiteral("00")) {
            typesText = w.strSyumoku;
            typesText.replace(QLatin1Char('0'), QLatin1Char('#'));
            types = true;
            typesPattern = pattern(typesText);
        }
        // Rent bounds count from 0 upwards and a negative number means not asked, whereas the area
        // bounds in filter count only above 0.
        rentLo = w.dblPay1 > -1;
        rentHi = w.dblPay2 > -1;
        kyoeki = w.blnKyoeki;
        parking = kind != 2 && w.blnParking;
        if (kind == 1 || kind == 2) {
            tuboLo = w.dblTuboPay1 > -1;
            tuboHi = w.dblTuboPay2 > -1;
        }
        if (kind != 2) {
            build1 = VbString::Trim(w.strBuild1);
            build2 = VbString::Trim(w.strBuild2);
        }
        ageUnderYear = w.lngChikunensu == 0;
        // Years become months, the unit of the ageMonths column: 5 years give 60, and a building
        // of exactly 60 months still passes. The product is taken in 64 bits so that a large year
        // count cannot overflow.
        if (w.lngChikunensu > 0)
            ageMax = double(std::int64_t(w.lngChikunensu) * 12);
        if (kind == 0) {
            // The two plan numbers may come in either order: 7 and 3 give 3 to 7. With only the
            // first, planHi stays 0, which means no upper bound; with only the second, the range
            // starts at 1 and so leaves out plan numbers below that.
            if (w.lngMadoriNo1 >= 1 && w.lngMadoriNo2 >= 1) {
                planLo = std::min(w.lngMadoriNo1, w.lngMadoriNo2);
                planHi = std::max(w.lngMadoriNo1, w.lngMadoriNo2);
            } else if (w.lngMadoriNo1 >= 1) {
                planLo = w.lngMadoriNo1;
            } else if (w.lngMadoriNo2 >= 1) {
                planLo = 1;
                planHi = w.lngMadoriNo2;
            }
        }
        type = VbString::Trim(w.strType);
        rank = VbString::Trim(w.strRank);

        walkMode0 = ConfigSetting.WalkMode == 0;
        walk = w.intWalk2 >= 0;
        distance = !walk && w.Distance > 0;
        busNo = w.strBusChk == QStringLiteral("不可");
        busYes = w.strBusChk == QStringLiteral("可");
        // Stations may also be given in either order, so 12 and 5 give 5 to 12. Here -1 marks an
        // open end because 0 is a valid station number, and a lone second station starts the range
        // at 0.
        if (w.lngStationNo1 >= 0 && w.lngStationNo2 >= 0) {
            first = std::min(w.lngStationNo1, w.lngStationNo2);
            last = std::max(w.lngStationNo1, w.lngStationNo2);
        } else if (w.lngStationNo1 >= 0) {
            first = w.lngStationNo1;
        } else if (w.lngStationNo2 >= 0) {
            first = 0;
            last = w.lngStationNo2;
        }
        // Without a line, the bus, walk and distance conditions only count in WalkMode 0; in other
        // modes such a wish has no access condition at all.
        access = w.lngTrainNo > -1 || (walkMode0 && (busNo || busYes || walk || distance));

        if (!w.strAddress.isEmpty()) {
            address = true;
            // The stars make this a "contains" match. The bracket in an address is escaped because
            // LIKE would otherwise read it as the start of a character set.
            addressText = QLatin1Char('*') + ldb::sqltext::escapeLikeBracket(w.strAddress) + QLatin1Char('*');
            addressPattern = pattern(addressText);
        }
        schools = kind == 0 || kind == 2;
        if (kind == 1 || kind == 2) {
            floor = VbConvert::Val(w.strKaisu);
            // Only the codes 1 to 5 have a rule in floorOk; any other value leaves the floor
            // unasked.
            floors = floor == 1 || floor == 2 || floor == 3 || floor == 4 || floor == 5;
        }
        // Syubetu is indexed by the kind itself, so a kind outside 0 to 2 gets no feature
        // condition. The specials below use k, which is already in range.
        if (kind >= 0 && kind <= 2) {
            const QString p = mMatchingHelper::CodePattern(w.strTokuCode, ConfigSetting.Syubetu[size_t(kind)].Tokusyoku.size());
            if ((features = !p.isEmpty()) && !codePlaces(p, featurePlaces, featureOnes))
                featuresPattern = pattern(p);
        }
        const QString s = mMatchingHelper::CodePattern(w.strTokusenCode, ConfigSetting.Tokusen[size_t(k)].Items.size());
        if ((specials = !s.isEmpty()) && !codePlaces(s, specialPlaces, specialOnes))
            specialsPattern = pattern(s);
        if (ConfigSetting.EvaluationFunction == 1) {
            evalLo = w.dbEvaluate1 > -1;
            evalHi = w.dbEvaluate2 > -1;
        }
    }

    using Columns = PropertyMatcher::Columns;

    // One access slot: the line and stations, or (no line) each piece with its presence term.
    // The line is looked at first: most rows fail there, before their other columns are read.
    bool slot(const Columns& c, std::uint32_t i, std::size_t s) const {
        // A Null bus value passes when no bus is wanted, while a Null walk or distance fails. A
        // walk of 0 is accepted, a distance of 0 is not.
        const auto busOk = [&] { const double bus = c.bus[s][i]; return isNull(bus) || bus <= 0; };
        const auto walkOk = [&] { const double m = c.walk[s][i]; return m <= w.intWalk2 && m > -1; }; // Null fails both
        const auto distanceOk = [&] { const double d = c.distance[s][i]; return d <= w.Distance && d > 0; };
        if (w.lngTrainNo > -1) {
            // The tests are written as a negated match so that a Null fails. With "station <
            // first" in place of "!(station >= first)", a NaN would slip through, because both
            // comparisons are false for it.
            if (!(c.line[s][i] == w.lngTrainNo))
                return false;
            if (first >= 0 && !(c.station[s][i] >= first))
                return false;
            if (last >= 0 && !(c.station[s][i] <= last))
                return false;
            if (walkMode0) {
                if (busNo && !busOk())
                    return false;
                if (walk)
                    return walkOk();
                if (distance)
                    return distanceOk();
            }
            return true;
        }
        // With no line asked, the slot must at least hold a line of its own. That is the whole
        // test for a wish that only sets busYes.
        if (!(c.line[s][i] > -1))
            return false;
        if (busNo && !busOk())
            return false;
        if (walk)
            return walkOk();
        if (distance)
            return distanceOk();
        return true;
    }

    // Takes the row's floors as a range from f to "to", where a "to" of 0 means the single floor
    // f. A row from 1 to 3 meets the codes 2, 3, 4 and 5; a row with f = 2 and to = 0 meets only
    // code 3. A Null in either column fails, except that code 1 needs just one negative value.
    bool floorOk(const Columns& c, std::uint32_t i) const {
        const double f = c.floor[i], to = c.floorTo[i];
        if (floor == 1)
            return f < 0 || to < 0;
        if (floor == 2)
            return (f == 1 && to == 0) || (f <= 1 && to >= 1);
        if (floor == 3)
            return (f == 2 && to == 0) || (f <= 2 && to >= 2);
        if (floor == 4)
            return (f >= 3 && to == 0) || (differs(f, 0) && to >= 3);
        return differs(f, 0) && differs(to, 0);
    }

    // The rows 0..total-1 that meet every condition, ascending. The conditions are one
    // AND, so the order they are applied in does not change the result: numbers first,
    // one column at a time over the rows left, texts last. The first condition reads
    // every row, the next ones the rows left; a row is kept without a branch (about
    // half the rows of a pass go each way, which a branch would guess wrong).
    void filter(const Columns& c, std::size_t total, std::vector<std::uint32_t>& rows, PropertyMatcher::TextMemos& memos) const {
        bool every = true; // no condition applied yet: every row is left
        // Compacts rows in place: each index is written at out, which advances only if the row
        // passes, so a failed one is overwritten by the next. From 0, 1, 2, 3 with 1 and 3
        // passing, rows ends as 1, 3. The write position never gets ahead of the read position, so
        // no unread index is lost and the ascending order stays.
        const auto keep = [&rows, &every, total](auto&& pass) {
            std::uint32_t* out;
            if (every) {
                rows.resize(total);
                out = rows.data();
                for (std::uint32_t i = 0; i < std::uint32_t(total); ++i) {
                    *out = i;
                    out += pass(i) ? 1 : 0;
                }
                every = false;
            } else {
                out = rows.data();
                const std::size_t n = rows.size();
                for (std::size_t k = 0; k < n; ++k) {
                    const std::uint32_t i = rows[k];
                    *out = i;
                    out += pass(i) ? 1 : 0;
                }
            }
            rows.resize(std::size_t(out - rows.data()));
        };
        // The two flags form the index into the totals load has prepared: 0 is the rent alone, 1
        // adds kyoeki, 2 adds parking and 3 adds both.
        if (rentLo || rentHi) {
            // an unasked bound passes every number (a Null rent fails either way)
            const double* rent = c.rentWith[(kyoeki ? 1 : 0) | (parking ? 2 : 0)].data();
            const double lo = rentLo ? w.dblPay1 : -std::numeric_limits<double>::infinity();
            const double hi = rentHi ? w.dblPay2 : std::numeric_limits<double>::infinity();
            keep([rent, lo, hi](std::uint32_t i) { return (rent[i] >= lo) & (rent[i] <= hi); });
        }
        if (tuboLo)
            keep([&](std::uint32_t i) { return c.tuboRent[i] >= w.dblTuboPay1; });
        if (tuboHi)
            keep([&](std::uint32_t i) { return c.tuboRent[i] <= w.dblTuboPay2; });
        if (ageUnderYear)
            keep([&](std::uint32_t i) { return c.ageMonths[i] < 12; });
        if (ageMax >= 0)
            keep([&](std::uint32_t i) { return c.ageMonths[i] <= ageMax; });
        if (planLo > 0)
            keep([&](std::uint32_t i) { return c.plan[i] >= planLo; });
        if (planHi > 0)
            keep([&](std::uint32_t i) { return c.plan[i] <= planHi; });
        if (w.dblMenseki1 > 0)
            keep([&](std::uint32_t i) { return c.area[i] >= w.dblMenseki1; });
        if (w.dblMenseki2 > 0)
            keep([&](std::uint32_t i) { return c.area[i] <= w.dblMenseki2; });
        if (evalLo)
            keep([&](std::uint32_t i) { return c.evaluation[i] >= w.dbEvaluate1; });
        if (evalHi)
            keep([&](std::uint32_t i) { return c.evaluation[i] <= w.dbEvaluate2; });
        if (floors)
            keep([&](std::uint32_t i) { return floorOk(c, i); });
        // One slot has to meet the whole access condition by itself; the line of one slot and the
        // walking time of another do not add up to a match.
        if (access)
            keep([&](std::uint32_t i) { return slot(c, i, 0) || slot(c, i, 1) || slot(c, i, 2); });
        // A text test depends on the text alone: each distinct text is tested once, at
        // the first row left that holds it (a Null passes no test). In a column of few
        // distinct texts the answers stay for the next wishes making the same test (key);
        // in one of many (the codes) they are the wish's own.
        const auto keepText = [&](const PropertyMatcher::TextColumn& col, const QString& key, auto&& test) {
            std::atomic<signed char>* known = nullptr;
            thread_local std::vector<std::atomic<signed char>> own;
            if (col.values.size() <= PropertyMatcher::kSharedTexts) {
                known = memos.of(col, key);
            } else {
                // A larger buffer replaces the old one instead of resizing it, because atomics can
                // be neither copied nor moved.
                if (own.size() < col.values.size())
                    own = std::vector<std::atomic<signed char>>(col.values.size());
                // The buffer outlives the call on its thread, so answers from an earlier test must
                // be wiped before this one starts.
                for (std::size_t k = 0; k < col.values.size(); ++k)
                    own[k].store(0, std::memory_order_relaxed);
                known = own.data();
            }
            keep([&](std::uint32_t i) {
                const std::int32_t id = col.id[i];
                if (id < 0)
                    return false;
                // 0 not tested yet, 1 fails, 2 passes
                std::atomic<signed char>& answer = known[std::size_t(id)];
                // Relaxed order is enough: threads that meet an untested text together both run
                // the same test and store the same answer, and no other data depends on the flag.
                signed char a = answer.load(std::memory_order_relaxed);
                if (a == 0) {
                    a = test(col.values[std::size_t(id)]) ? 2 : 1;
                    answer.store(a, std::memory_order_relaxed);
                }
                return a == 2;
            });
        };
        const auto keepCode = [&](const PropertyMatcher::CodeColumn& col, std::size_t places,
                                  const std::bitset<PropertyMatcher::kCodePlaces>& ones, const ldb::LikePattern& p) {
            if (places == 0) {
                keepText(col, QString(), [&](const QString& t) { return p.match(t); });
                return;
            }
            keep([&](std::uint32_t i) {
                const std::int32_t id = col.id[i];
                if (id < 0)
                    return false;
                // For the pattern "#1#*" (3 places, a one at place 1) the text "0110" passes with
                // 4 digits and ones at 1 and 2, while "01" fails for having only 2 digits. No text
                // is read in this path.
                const PropertyMatcher::CodeShape& s = col.shapes[std::size_t(id)];
                return s.digits >= places && (s.ones & ones) == ones;
            });
        };
        // Wishes with equal keys share their answers, so the key carries operator and value: ">=
        // 2005/04" and "<= 2005/04" on the same column must stay apart.
        const auto is = [](const char16_t* op, const QString& v) { return QString::fromUtf16(op) + v; };
        if (types)
            keepText(c.types, is(u"like ", typesText), [&](const QString& t) { return typesPattern.match(t); });
        if (!build1.isEmpty())
            keepText(c.built, is(u">= ", build1), [&](const QString& t) { return textIs(t, build1, 1); });
        if (!build2.isEmpty())
            keepText(c.built, is(u"<= ", build2), [&](const QString& t) { return textIs(t, build2, -1); });
        if (!type.isEmpty())
            keepText(c.type, is(u"= ", type), [&](const QString& t) { return textIs(t, type, 0); });
        if (!rank.isEmpty())
            keepText(c.rank, is(u"= ", rank), [&](const QString& t) { return textIs(t, rank, 0); });
        if (schools && !w.strSyougaku.isEmpty())
            keepText(c.school1, is(u"= ", w.strSyougaku), [&](const QString& t) { return textIs(t, w.strSyougaku, 0); });
        if (schools && !w.strChuugaku.isEmpty())
            keepText(c.school2, is(u"= ", w.strChuugaku), [&](const QString& t) { return textIs(t, w.strChuugaku, 0); });
        if (address)
            keepText(c.address, is(u"like ", addressText), [&](const QString& t) { return addressPattern.match(t); });
        if (features)
            keepCode(c.features, featurePlaces, featureOnes, featuresPattern);
        if (specials)
            keepCode(c.specials, specialPlaces, specialOnes, specialsPattern);
        // With no condition applied, rows still holds whatever the caller passed in, so it is
        // filled here with every index.
        if (every) {
            rows.resize(total);
            for (std::uint32_t i = 0; i < std::uint32_t(total); ++i)
                rows[i] = i;
        }
    }
};

} // namespace

std::optional<PropertyMatcher> PropertyMatcher::load(ldb::Database& db, const std::function<void()>& serve) {
    QString sql = QStringLiteral("SELECT ");
    // Fields are read by position further down, so kColumns, the age expression after it and the
    // sequence of num and txt calls must change together.
    for (const char16_t* c : kColumns)
        sql += QString::fromUtf16(c) + QStringLiteral(", ");
    // No ORDER BY: a sort would read every row before the first; sorted here instead.
    sql += mMatchingHelper::AgeMonthsExpression()
           + QStringLiteral(" AS 築月数 FROM T_取扱物件 WHERE 物件分類=0 AND 種別 IS NOT NULL");
    // A std::map keeps its elements in place when kinds are added, which TextReader relies on, as
    // it knows the columns by address.
    std::map<qint64, Columns> read;
    TextReader texts;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        if (serve && (n & 255) == 0)
            serve();
        int f = 0;
        const auto value = [&]() { return rs.field(f++).value(); };
        double no = 0, kind = 0;
        // The || operators run the two value() calls from left to right, which keeps number and
        // kind apart. A Null kind is refused too, since NaN differs from its own floor.
        if (!number(value(), no) || !number(value(), kind) || isNull(no) || kind != std::floor(kind))
            return std::nullopt;
        Columns& c = read[qint64(kind)];
        c.no.push_back(qint64(no));
        bool ok = true;
        // After a first failure value() is no longer called, so later fields of the row are not
        // read in step. That does no harm, because the whole load is given up at the end of the
        // row.
        const auto num = [&](std::vector<double>& col) {
            double v = 0;
            ok = ok && number(value(), v);
            col.push_back(v);
        };
        const auto txt = [&](PropertyMatcher::TextColumn& col) { ok = ok && texts.add(col, value()); };
        txt(c.types);
        num(c.rent);
        num(c.kyoeki);
        num(c.parking);
        num(c.tuboRent);
        num(c.area);
        num(c.evaluation);
        num(c.plan);
        txt(c.built);
        txt(c.type);
        txt(c.rank);
        txt(c.address);
        txt(c.school1);
        txt(c.school2);
        num(c.floor);
        num(c.floorTo);
        txt(c.features);
        txt(c.specials);
        for (std::size_t s = 0; s < 3; ++s) {
            num(c.line[s]);
            num(c.station[s]);
            num(c.bus[s]);
            num(c.walk[s]);
            num(c.distance[s]);
        }
        num(c.ageMonths);
        if (!ok)
            return std::nullopt;
    }
    // Each kind's rows in property number order.
    PropertyMatcher m;
    for (auto& [kind, c] : read) {
        // order lists old row indexes in their new sequence and is complete before any column
        // moves: the numbers 30, 10, 20 give the order 1, 2, 0. Every column of the kind must then
        // pass through sorted, or its values would belong to other properties.
        std::vector<std::uint32_t> order(c.no.size());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&c](std::uint32_t a, std::uint32_t b) { return c.no[a] < c.no[b]; });
        // serve (when given) is called after each column: putting a large office's
        // rows in order takes tens of milliseconds.
        const auto sorted = [&order, &serve](auto& col) {
            std::remove_reference_t<decltype(col)> out;
            out.reserve(order.size());
            for (std::uint32_t i : order)
                out.push_back(std::move(col[i]));
            col = std::move(out);
            if (serve)
                serve();
        };
        Columns& o = m.m_byKind[kind];
        sorted(c.no);
        sorted(c.rent), sorted(c.kyoeki), sorted(c.parking), sorted(c.tuboRent), sorted(c.area), sorted(c.evaluation);
        sorted(c.plan), sorted(c.floor), sorted(c.floorTo), sorted(c.ageMonths);
        for (std::size_t s = 0; s < 3; ++s)
            sorted(c.line[s]), sorted(c.station[s]), sorted(c.bus[s]), sorted(c.walk[s]), sorted(c.distance[s]);
        // Only the ids are per row. The distinct texts they point to stay where they are, so the
        // ids remain valid.
        for (TextColumn* t : {&c.types, &c.built, &c.type, &c.rank, &c.address, &c.school1, &c.school2,
                              static_cast<TextColumn*>(&c.features), static_cast<TextColumn*>(&c.specials)})
            sorted(t->id);
        // Bit 0 of with adds kyoeki and bit 1 parking. A Null or negative charge adds nothing,
        // while a Null rent keeps the total Null. A rent of 50000 with kyoeki 3000 and parking -1
        // gives 50000, 53000, 50000 and 53000.
        for (std::size_t with = 0; with < 4; ++with) {
            std::vector<double>& total = c.rentWith[with];
            total.resize(c.rent.size());
            for (std::size_t i = 0; i < c.rent.size(); ++i) {
                double rent = c.rent[i];
                if (with & 1)
                    rent += c.kyoeki[i] > -1 ? c.kyoeki[i] : 0.0;
                if (with & 2)
                    rent += c.parking[i] > -1 ? c.parking[i] : 0.0;
                total[i] = rent;
            }
        }
        for (CodeColumn* codes : {&c.features, &c.specials})
            for (const QString& t : codes->values) {
                // Shapes are appended in the order of values, so one id serves as the index into
                // both.
                codes->shapes.push_back(codeShape(t));
                if (serve && (codes->shapes.size() & 1023) == 0)
                    serve();
            }
        o = std::move(c);
    }
    return m;
}

std::atomic<signed char>* PropertyMatcher::TextMemos::of(const TextColumn& col, const QString& key) {
    // The lock covers finding or creating the array, not its use: callers read and write the
    // atomics after it is released. Keys contain the column's address, so columns must stay in
    // place as long as their memos are used.
    const std::lock_guard hold(m_lock);
    std::unique_ptr<std::atomic<signed char>[]>& memo = m_memos[{&col, key}];
    if (!memo)
        memo = std::make_unique<std::atomic<signed char>[]>(col.values.size()); // all 0: not tested
    return memo.get();
}

void PropertyMatcher::clear(const std::function<void()>& serve) {
    for (auto& [kind, c] : m_byKind)
        for (TextColumn* t : {&c.types, &c.built, &c.type, &c.rank, &c.address, &c.school1, &c.school2,
                              static_cast<TextColumn*>(&c.features), static_cast<TextColumn*>(&c.specials)}) {
            std::vector<QString>& texts = t->values;
            while (!texts.empty()) {
                // Texts are released from the end in blocks of at most 2048 so that serve gets a
                // turn in between: 5000 texts shrink to 2952, then 904, then 0.
                texts.resize(texts.size() - std::min<std::size_t>(texts.size(), 2048));
                if (serve)
                    serve();
            }
            texts.shrink_to_fit();
        }
    // The old answers are tied to the addresses of columns about to be destroyed; a later column
    // at the same address must not find them.
    m_memos = std::make_shared<TextMemos>();
    m_byKind.clear();
}

std::optional<std::vector<qint64>> PropertyMatcher::find(const cCustMatch& wish) const {
    std::vector<qint64> found;
    // A wish without any matching condition finds nothing, rather than every property of its kind.
    if (!mMatchingHelper::HasMatchingCondition(wish, mMatchingHelper::KindCounts))
        return found;
    const Ask ask(wish);
    if (!ask.valid)
        return std::nullopt;
    const auto kind = m_byKind.find(wish.lngSyubetu);
    if (kind == m_byKind.end())
        return found;
    const Columns& c = kind->second;
    thread_local std::vector<std::uint32_t> rows; // reused: a wish reads all rows of its kind
    ask.filter(c, c.no.size(), rows, *m_memos);
    found.reserve(rows.size());
    // rows is ascending and the columns are sorted by property number, so the result comes out in
    // that order without another sort.
    for (std::uint32_t i : rows)
        found.push_back(c.no[i]);
    return found;
}
