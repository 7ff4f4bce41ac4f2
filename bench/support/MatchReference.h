/*
 * Turns a wish once into limits and patterns, tests each row against them and returns the numbers
 * of the rows found, in the order given. A row starts as true and its conditions are joined on
 * with a three-valued AND, so testing ends at the first false one, while an unknown one merely
 * keeps the row from being found. The three access slots are alternatives joined with OR. Lists
 * and switches are read from ConfigSetting during find, so they must be set before it is called.
 */
#pragma once
// Which properties a wish finds, decided over rows in memory without any SQL: the
// rules of the matching query applied condition by condition, with the database's
// meaning of each comparison - Null makes a comparison unknown (three-valued AND and
// OR, a row counts only when the whole condition is true), text compares without
// regard to letter case (ldb::TextCollation), LIKE follows the system's wildcards
// (ldb::LikePattern), and the building age counts month boundaries up to the given now.
// The refusal of over-long texts is the builder's own business and is not decided here.
//
//     MatchReference ref(now);                 // the fixed clock of the run
//     std::vector<qint64> numbers = ref.find(wish, rows);

#include <QDateTime>
#include <QString>
#include <vector>

#include "MatchingData.h"
#include "core/config/ConfigSetting.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/db/LikePattern.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextCollation.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"

class MatchReference {
public:
    // Year and month become one running count, so that an age is a plain difference: 2016/06 gives
    // 2016 * 12 + 6 = 24198. The day of the month plays no part.
    explicit MatchReference(const QDateTime& now) : m_nowMonths(now.date().year() * 12 + now.date().month()) {}

    // When HasMatchingCondition refuses the wish the result is empty, not the whole list. A row
    // whose result is unknown is left out just like a false one.
    std::vector<qint64> find(const cCustMatch& w, const std::vector<MatchProperty>& rows) const {
        std::vector<qint64> found;
        if (!mMatchingHelper::HasMatchingCondition(w, mMatchingHelper::KindCounts))
            return found;
        const Prepared p(w);
        for (const MatchProperty& r : rows)
            if (matches(w, p, r) == T)
                found.push_back(r.no);
        return found;
    }

private:
    // Three-valued logic: false, unknown (Null), true.
    enum Tri { F = 0, U = 1, T = 2 };
    static Tri tri(bool b) { return b ? T : F; }
    // A false side decides the result even if the other is unknown. walkOk depends on this to turn
    // a Null walk into false.
    static Tri andT(Tri a, Tri b) { return a == F || b == F ? F : (a == U || b == U ? U : T); }
    // A true side decides the result even if the other is unknown, so one good access slot is
    // enough beside slots with Null columns.
    static Tri orT(Tri a, Tri b) { return a == T || b == T ? T : (a == U || b == U ? U : F); }

    // The six number comparisons give unknown for a Null column and otherwise compare as double,
    // so whole-number columns can meet fractional limits.
    template <class X>
    static Tri ge(const std::optional<X>& col, double v) { return col ? tri(double(*col) >= v) : U; }
    template <class X>
    static Tri le(const std::optional<X>& col, double v) { return col ? tri(double(*col) <= v) : U; }
    template <class X>
    static Tri gt(const std::optional<X>& col, double v) { return col ? tri(double(*col) > v) : U; }
    template <class X>
    static Tri lt(const std::optional<X>& col, double v) { return col ? tri(double(*col) < v) : U; }
    template <class X>
    static Tri eq(const std::optional<X>& col, double v) { return col ? tri(double(*col) == v) : U; }
    template <class X>
    static Tri ne(const std::optional<X>& col, double v) { return col ? tri(double(*col) != v) : U; }
    // A sign of 0 asks for equal text, a positive one for the column at or after v, a negative one
    // for at or before it.
    static Tri textCmp(const std::optional<QString>& col, const QString& v, int sign) {
        if (!col)
            return U;
        const int c = ldb::TextCollation::compare(*col, v);
        return tri(sign == 0 ? c == 0 : sign > 0 ? c >= 0 : c <= 0);
    }
    static Tri like(const std::optional<QString>& col, const ldb::LikePattern& p) { return col ? tri(p.match(*col)) : U; }

    // What the wish turns into, worked out once per wish.
    struct Prepared {
        // kind is the wish's own value and may lie outside 0 to 2; k is folded into that range (-1
        // and 3 both become 2) so that it can index the specials lists.
        int kind, k;
        bool types = false;
        ldb::LikePattern typesPattern, address, features, specials;
        bool hasAddress = false, hasFeatures = false, hasSpecials = false;
        QString build1, build2, type, rank;
        // For plans 0 means no bound. Stations need -1 for that, because 0 is a valid station
        // number.
        qint64 planLo = 0, planHi = 0;
        qint64 first = -1, last = -1;
        bool walkMode0, walk, distance, busNo, busYes;
        double floor;

        // A walk limit takes precedence: Distance counts only while intWalk2 is negative. A walk
        // limit of 0 is a real limit, a distance of 0 is none.
        explicit Prepared(const cCustMatch& w)
            : kind(w.lngSyubetu), k(w.lngSyubetu == 0 ? 0 : w.lngSyubetu == 1 ? 1 : 2), walkMode0(ConfigSetting.WalkMode == 0),
              walk(w.intWalk2 >= 0), distance(w.intWalk2 < 0 && w.Distance > 0), busNo(w.strBusChk == QStringLiteral("不可")),
              busYes(w.strBusChk == QStringLiteral("可")), floor(VbConvert::Val(w.strKaisu)) {
            if (kind != 2 && w.strSyumoku != QStringLiteral("00")) {
                types = true;
                // A "0" in the wish leaves that position open to any digit: "10" becomes "1#" and
                // finds both "10" and "11". The replacement works on a copy, as the wish is const.
                QString p = w.strSyumoku;
                typesPattern = ldb::LikePattern::compile(p.replace(QLatin1Char('0'), QLatin1Char('#')));
            }
            build1 = VbString::Trim(w.strBuild1);
            build2 = VbString::Trim(w.strBuild2);
            type = VbString::Trim(w.strType);
            rank = VbString::Trim(w.strRank);
            // Two plan numbers may come in either order. With the second alone the range starts at
            // 1, so that a row holding -1 is not found: 205 gives 1 to 205. With the first alone
            // the range has no upper end.
            if (w.lngMadoriNo1 >= 1 && w.lngMadoriNo2 >= 1) {
                planLo = std::min(w.lngMadoriNo1, w.lngMadoriNo2);
                planHi = std::max(w.lngMadoriNo1, w.lngMadoriNo2);
            } else if (w.lngMadoriNo1 >= 1) {
                planLo = w.lngMadoriNo1;
            } else if (w.lngMadoriNo2 >= 1) {
                planLo = 1;
                planHi = w.lngMadoriNo2;
            }
            // Same scheme as for the plans, but starting at 0: a last station of 12 alone gives 0
            // to 12 and so leaves out rows with station -1.
            if (w.lngStationNo1 >= 0 && w.lngStationNo2 >= 0) {
                first = std::min(w.lngStationNo1, w.lngStationNo2);
                last = std::max(w.lngStationNo1, w.lngStationNo2);
            } else if (w.lngStationNo1 >= 0) {
                first = w.lngStationNo1;
            } else if (w.lngStationNo2 >= 0) {
                first = 0;
                last = w.lngStationNo2;
            }
            if (!w.strAddress.isEmpty()) {
                hasAddress = true;
                address = ldb::LikePattern::compile(QLatin1Char('*') + ldb::sqltext::escapeLikeBracket(w.strAddress) + QLatin1Char('*'));
            }
            // The feature lists are indexed by the unfolded kind, hence the range check. A wish of
            // another kind gets no feature condition, though it may still get one for specials
            // through k.
            if (kind >= 0 && kind <= 2) {
                const QString p = codePattern(w.strTokuCode, ConfigSetting.Syubetu[size_t(kind)].Tokusyoku.size());
                if ((hasFeatures = !p.isEmpty()))
                    features = ldb::LikePattern::compile(p);
            }
            const QString s = codePattern(w.strTokusenCode, ConfigSetting.Tokusen[size_t(k)].Items.size());
            if ((hasSpecials = !s.isEmpty()))
                specials = ldb::LikePattern::compile(s);
        }

        // Gives an empty pattern, meaning no condition, for a code that is not 200 characters
        // long, has no mark or meets an empty list. With 4 entries a code starting "0100" gives
        // "#1##*": marked positions must be 1, unmarked ones may be any digit, and the rest is
        // free.
        static QString codePattern(const QString& code, qsizetype entries) {
            if (code.size() != 200 || code == QString(200, QLatin1Char('0')) || entries <= 0)
                return {};
            QString p;
            // Marks beyond the list are dropped. A code marked only there still gives a pattern,
            // but one made of "#" alone, which demands nothing more than digits.
            for (qsizetype i = 0; i < entries; ++i)
                p += i < code.size() && code.at(i) == QLatin1Char('1') ? QLatin1Char('1') : QLatin1Char('#');
            return p + QLatin1Char('*');
        }
    };

    // Months from the built year-month (empty, Null or not 7 characters: 1900/01; month
    // "00": January) to now, counted by calendar month.
    int ageMonths(const std::optional<QString>& built) const {
        // The fallback makes an unreadable or missing date very old instead of unknown: at 2016/06
        // it is 24198 - 22801 = 1397 months. A six-character text such as "2010/5" falls here too.
        int y = 1900, m = 1;
        if (built && built->size() == 7) {
            y = built->left(4).toInt();
            m = built->right(2) == QStringLiteral("00") ? 1 : built->right(2).toInt();
        }
        // The result is negative for a date after now, as -18 for 2017/12 seen from 2016/06, and
        // such a row passes any age limit.
        return m_nowMonths - (y * 12 + m);
    }

    // Judges one slot s, 0 to 2. Line, stations, bus and walk must hold within the same slot; they
    // are never gathered from different ones.
    Tri access(const cCustMatch& w, const Prepared& p, const MatchProperty& r, int s) const {
        // A Null bus counts as no bus ride and passes; it does not become unknown.
        const auto busOk = [&] { return r.bus[s] ? tri(*r.bus[s] <= 0) : T; };
        const auto walkOk = [&] {
            // The has_value term makes a Null walk false instead of unknown, and -1 fails the
            // lower bound. A Null distance below stays unknown.
            return andT(le(r.walk[s], w.intWalk2), andT(gt(r.walk[s], -1), tri(r.walk[s].has_value())));
        };
        const auto distanceOk = [&] { return andT(le(r.distance[s], w.Distance), gt(r.distance[s], 0)); };
        // With a line given, the bus, walk and distance limits apply only in WalkMode 0, and a bus
        // wish of 可 adds nothing.
        if (w.lngTrainNo > -1) {
            Tri g = eq(r.line[s], w.lngTrainNo);
            if (p.first >= 0)
                g = andT(g, ge(r.station[s], double(p.first)));
            if (p.last >= 0)
                g = andT(g, le(r.station[s], double(p.last)));
            if (p.walkMode0) {
                if (p.busNo)
                    g = andT(g, busOk());
                if (p.walk)
                    g = andT(g, walkOk());
                else if (p.distance)
                    g = andT(g, distanceOk());
            }
            return g;
        }
        // Without a line each limit also needs the slot to be in use, since otherwise the Null bus
        // of an unused slot would pass busOk. WalkMode is not tested here because hasAccess has
        // done so.
        const Tri present = gt(r.line[s], -1);
        Tri g = T;
        if (p.busNo)
            g = andT(g, andT(present, busOk()));
        else if (p.busYes)
            g = andT(g, present);
        if (p.walk)
            g = andT(g, andT(present, walkOk()));
        else if (p.distance)
            g = andT(g, andT(present, distanceOk()));
        return g;
    }

    // Must be asked before access: it keeps the limits of a wish without a line from being applied
    // outside WalkMode 0.
    static bool hasAccess(const cCustMatch& w, const Prepared& p) {
        if (w.lngTrainNo > -1)
            return true;
        return p.walkMode0 && (p.busNo || p.busYes || p.walk || p.distance);
    }

    // Gives F as soon as one condition is false; otherwise T, or U if some condition was unknown.
    // The kind must be equal even for a wish whose kind is outside 0 to 2.
    Tri matches(const cCustMatch& w, const Prepared& p, const MatchProperty& r) const {
        if (r.kind != p.kind || r.cls != 0)
            return F;
        Tri t = T;
        // Returns whether the row is still in the running. Unknown counts as such, and t can never
        // climb back to true from it.
        const auto add = [&t](Tri x) { t = andT(t, x); return t != F; };
        if (p.types && !add(tri(p.typesPattern.match(r.syumoku))))
            return F;
        if (w.dblPay1 > -1 || w.dblPay2 > -1) {
            std::optional<double> rent = r.rent;
            // A charge that is Null or -1 adds nothing, but a Null rent stays Null whatever the
            // charges are. A rent of 80000 with 共益費 3000 and parking -1 is compared as 83000.
            if (rent && w.blnKyoeki)
                *rent += r.kyoeki && *r.kyoeki > -1 ? *r.kyoeki : 0.0;
            if (rent && p.kind != 2 && w.blnParking)
                *rent += r.parking && *r.parking > -1 ? *r.parking : 0.0;
            if (w.dblPay1 > -1 && !add(ge(rent, w.dblPay1)))
                return F;
            if (w.dblPay2 > -1 && !add(le(rent, w.dblPay2)))
                return F;
        }
        if (p.kind == 1 || p.kind == 2) {
            if (w.dblTuboPay1 > -1 && !add(ge(r.tuboRent, w.dblTuboPay1)))
                return F;
            if (w.dblTuboPay2 > -1 && !add(le(r.tuboRent, w.dblTuboPay2)))
                return F;
        }
        if (p.kind != 2) {
            // Dates are compared as text, so "2010/00" comes before "2010/01", and "2010/5" comes
            // after "2010/12".
            if (!p.build1.isEmpty() && !add(textCmp(r.built, p.build1, 1)))
                return F;
            if (!p.build2.isEmpty() && !add(textCmp(r.built, p.build2, -1)))
                return F;
        }
        // An age of 0 means under 12 months; n years allow n * 12 months inclusive. With 5 years
        // and now at 2016/06, 2011/06 is 60 months old and passes, 2011/05 with 61 does not. A
        // negative value sets no limit.
        if (w.lngChikunensu == 0 && !add(tri(ageMonths(r.built) < 12)))
            return F;
        if (w.lngChikunensu > 0 && !add(tri(ageMonths(r.built) <= w.lngChikunensu * 12)))
            return F;
        if (p.kind == 0) {
            if (p.planLo > 0 && !add(ge(r.madori, double(p.planLo))))
                return F;
            if (p.planHi > 0 && !add(le(r.madori, double(p.planHi))))
                return F;
        }
        if (w.dblMenseki1 > 0 && !add(ge(r.area, w.dblMenseki1)))
            return F;
        if (w.dblMenseki2 > 0 && !add(le(r.area, w.dblMenseki2)))
            return F;
        if (!p.type.isEmpty() && !add(textCmp(r.type, p.type, 0)))
            return F;
        if (!p.rank.isEmpty() && !add(textCmp(r.rank, p.rank, 0)))
            return F;
        if (hasAccess(w, p) && !add(orT(access(w, p, r, 0), orT(access(w, p, r, 1), access(w, p, r, 2)))))
            return F;
        if (p.hasAddress && !add(like(r.address, p.address)))
            return F;
        if (p.kind == 0 || p.kind == 2) {
            if (!w.strSyougaku.isEmpty() && !add(textCmp(r.school1, w.strSyougaku, 0)))
                return F;
            if (!w.strChuugaku.isEmpty() && !add(textCmp(r.school2, w.strChuugaku, 0)))
                return F;
        }
        // Codes 1 to 5 select a test on the floor range; any other value leaves x true. A top
        // floor of 0 means a single floor, so a row on 1 to 3 passes codes 2, 3, 4 and 5, while a
        // row on floor 2 alone passes only code 3. A Null top floor leaves code 3 unknown for that
        // row.
        if (p.kind == 1 || p.kind == 2) {
            const auto& f = r.floor;
            const auto& to = r.floorTo;
            Tri x = T;
            if (p.floor == 1)
                x = orT(lt(f, 0), lt(to, 0));
            else if (p.floor == 2)
                x = orT(andT(eq(f, 1), eq(to, 0)), andT(le(f, 1), ge(to, 1)));
            else if (p.floor == 3)
                x = orT(andT(eq(f, 2), eq(to, 0)), andT(le(f, 2), ge(to, 2)));
            else if (p.floor == 4)
                x = orT(andT(ge(f, 3), eq(to, 0)), andT(ne(f, 0), ge(to, 3)));
            else if (p.floor == 5)
                x = andT(ne(f, 0), ne(to, 0));
            if (!add(x))
                return F;
        }
        if (p.hasFeatures && !add(tri(p.features.match(r.toku))))
            return F;
        if (p.hasSpecials && !add(tri(p.specials.match(r.tokusen))))
            return F;
        // The evaluation limits of a wish are ignored unless this setting is 1.
        if (ConfigSetting.EvaluationFunction == 1) {
            if (w.dbEvaluate1 > -1 && !add(ge(r.evaluation, w.dbEvaluate1)))
                return F;
            if (w.dbEvaluate2 > -1 && !add(le(r.evaluation, w.dbEvaluate2)))
                return F;
        }
        return t;
    }

    int m_nowMonths;
};
