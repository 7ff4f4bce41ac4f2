/*
 * Decides whether a property fits a customer's wish. IsWishMatched compares the kinds, then lets
 * numberCriteria and textCriteria test the criteria that are set; a single miss rejects, and
 * otherwise each group returns how many it counted. The two counts must add up to more than zero,
 * so a wish with nothing set matches no property. WishNumbersAllow runs just the kind and number
 * part, a shorter test that every matching wish passes too. Nothing is stored between calls.
 */
#include "matching/property/EstWishTest.h"

#include <cmath>

#include "core/shellkt/mShellKt_display.h"

namespace {

QChar at(const QString& text, int position) {  // 1-based; beyond the end reads as empty
    return position >= 1 && position <= text.size() ? text.at(position - 1) : QChar();
}

enum class Step { Skip, Count, Reject };

// min and max against a value; a bound not above -1 is not set.
Step lower(double bound, double value) { return bound > -1 ? (bound > value ? Step::Reject : Step::Count) : Step::Skip; }
Step upper(double bound, double value) { return bound > -1 ? (bound < value ? Step::Reject : Step::Count) : Step::Skip; }

int monthsSince(const QString& built, const QDate& today) {
    QString text = QStringLiteral("1900/01");
    // A text that is not seven characters long counts as January 1900, so an undated building is
    // treated as very old. Month "00" is read as January. Built "2005/04" and today in March 2010
    // gives 5 * 12 + (3 - 4) = 59 months.
    if (built.size() == 7) {
        text = built;
        if (text.mid(5) == u"00")
            text = text.left(4) + QStringLiteral("/01");
    }
    const int y = text.left(4).toInt(), m = text.mid(5, 2).toInt();
    return (today.year() - y) * 12 + (today.month() - m);
}

bool floorPasses(int code, int f, int t) {
    // With t at 0, f stands alone: code 3 then takes floor 2 only. Otherwise codes 2 and 3 ask
    // whether the span reaches the floor: 1 to 3 passes code 3, 3 to 4 does not.
    switch (code) {
    case 1: return f <= 0 || t < 0;
    case 2: return (f == 1 && t == 0) || (f <= 1 && t >= 1);
    case 3: return (f == 2 && t == 0) || (f <= 2 && t >= 2);
    case 4: return f >= 3 || t >= 3;
    case 5: return f != 0 && t != 0;
    default: return true;
    }
}

struct Access {
    bool passed = false;
    bool failed = false;
};

Access accessTest(const cCustMatch& w, const EstMatchSource& p) {
    int smin = w.lngStationNo1, smax = w.lngStationNo2;
    bool hasLow = false, hasHigh = false;
    int low = 0, high = 0;
    // Swapped station bounds are put in order: 7 and 3 become 3 to 7. An upper bound alone starts
    // at 0, so a station of -1 falls outside. The range is used only under a line wish.
    if (smin > -1 && smax > -1) {
        low = std::min(smin, smax), high = std::max(smin, smax), hasLow = hasHigh = true;
    } else if (smin > -1) {
        low = smin, hasLow = true;
    } else if (smax > -1) {
        low = 0, high = smax, hasLow = hasHigh = true;
    }
    const bool line = w.lngTrainNo > -1;
    const bool bus = !w.strBusChk.trimmed().isEmpty();
    const bool noBus = w.strBusChk == u"不可";
    const bool walk = w.intWalk2 > -1;
    const bool distance = w.Distance > -1;
    Access a;
    const auto pass = [&a] { a.passed = true, a.failed = false; };
    const auto fail = [&a] { a.failed = true, a.passed = false; };
    for (std::size_t k = 0; k < 3; ++k) {
        const qint32 ensen = p.Lines[k], eki = p.Stations[k], kyori = p.Distance[k];
        const qint16 busMin = p.Bus[k], toho = p.Walk[k];
        if (ensen <= -1) {
            if (!a.passed && (line || bus || walk || (!walk && distance)))
                a.failed = true;
            continue;
        }
        if (a.passed)
            continue;
        if (line) {
            if (ensen != w.lngTrainNo || (hasLow && low > eki) || (hasHigh && high < eki)) {
                fail();
                continue;
            }
            if (noBus && busMin > 0) {
                fail();
                continue;
            }
            if (walk)
                (toho < 0 || toho > w.intWalk2) ? fail() : pass();
            else if (distance)
                kyori > w.Distance ? fail() : pass();
            else
                pass();
            continue;
        }
        // Without a line wish a bus text can pass a slot by itself, but the walk or distance test
        // below can still turn that into a fail.
        if (bus) {
            if (noBus && busMin > 0) {
                fail();
                continue;
            }
            pass();
        }
        if (walk) {
            if (toho > -1)
                toho > w.intWalk2 ? fail() : pass();
        } else if (distance) {
            if (kyori > -1)
                kyori > w.Distance ? fail() : pass();
        }
    }
    return a;
}

// Each criterion rejects at once or counts, whatever the others say, so the criteria fall
// into two groups whose counts add up: those decided by the wish's numbers (and its bus
// text), and those of its other texts. A group gives -1 when it rejects.
int numberCriteria(const cCustMatch& w, const EstMatchSource& p, const EstWishContext& c) {
    int count = 0;
    const auto apply = [&count](Step s) {
        if (s == Step::Count)
            ++count;
        return s != Step::Reject;
    };
    // Parking and the management fee are added only if the wish includes them. A fee of -1 adds
    // nothing; added as it is, it would lower the rent by 1.
    double rent = p.Chinryo;
    if (w.blnParking)
        rent += p.Chusya > -1 ? p.Chusya : 0;
    if (w.blnKyoeki)
        rent += p.Kanrihi > -1 ? p.Kanrihi : 0;
    if (!apply(lower(w.dblPay1, rent)) || !apply(upper(w.dblPay2, rent)))
        return -1;
    if (!apply(lower(w.dblTuboPay1, p.TuboChinryo)) || !apply(upper(w.dblTuboPay2, p.TuboChinryo)))
        return -1;
    {
        // Zero and below mean unset here, unlike the -1 limit in lower and upper. Codes 5 and 3
        // become 3 to 5, and a property with code 4 adds two to the count, one per bound. An upper
        // bound alone starts at 1, so code 0 is rejected.
        const int lo = w.lngMadoriNo1, hi = w.lngMadoriNo2;
        int bottom = 0, top = 0;
        bool hasBottom = false, hasTop = false;
        if (lo > 0 && hi > 0)
            bottom = std::min(lo, hi), top = std::max(lo, hi), hasBottom = hasTop = true;
        else if (lo > 0)
            bottom = lo, hasBottom = true;
        else if (hi > 0)
            bottom = 1, top = hi, hasBottom = hasTop = true;
        if (hasBottom && !apply(bottom > p.MadoriCode ? Step::Reject : Step::Count))
            return -1;
        if (hasTop && !apply(top < p.MadoriCode ? Step::Reject : Step::Count))
            return -1;
    }
    if (!apply(lower(w.dblMenseki1, p.Menseki)) || !apply(upper(w.dblMenseki2, p.Menseki)))
        return -1;
    if (w.lngChikunensu >= 0) {
        const int months = monthsSince(p.Seireki, c.Today);
        // A wish of 5 years allows 5 * 12 = 60 months, so 59 counts and 61 rejects.
        const bool ok = w.lngChikunensu == 0 ? months < 12 : w.lngChikunensu * 12 >= months;
        if (!apply(ok ? Step::Count : Step::Reject))
            return -1;
    }
    const Access a = accessTest(w, p);
    if (a.failed)
        return -1;
    // Line, station, bus, walk and distance together add one to the count, not one each.
    if (a.passed)
        ++count;
    if (const int code = int(std::lround(w.strKaisu.trimmed().toDouble())); code > 0) {
        const int f = mShellKt::ParseFloor(p.Kai), t = mShellKt::ParseFloor(p.KaiMade);
        // This stands before floorPasses, which would accept f = 0 for code 1.
        if (f == 0 && t == 0)
            return -1;
        if (!apply(floorPasses(code, f, t) ? Step::Count : Step::Reject))
            return -1;
    }
    if (c.Evaluation && (!apply(lower(w.dbEvaluate1, p.Points)) || !apply(upper(w.dbEvaluate2, p.Points))))
        return -1;
    return count;
}

int textCriteria(const cCustMatch& w, const EstMatchSource& p, const EstWishContext& c) {
    int count = 0;
    const auto apply = [&count](Step s) {
        if (s == Step::Count)
            ++count;
        return s != Step::Reject;
    };
    // Each wanted flag is tested alone: with wish "11" and property "10" the second position
    // rejects although the first fits. A position past the end of the property's text is not '0'
    // and so counts.
    for (int j = 1; j <= 2; ++j)
        if (at(w.strSyumoku, j) == u'1' && !apply(at(p.SyumokuCode, j) == u'0' ? Step::Reject : Step::Count))
            return -1;
    // Comparing as text works because "yyyy/mm" has fixed widths: "2004/12" sorts before
    // "2005/04". An empty property date sorts first, so it fails a lower bound and meets an upper
    // one.
    if (!w.strBuild1.isEmpty() && !apply(w.strBuild1 > p.Seireki ? Step::Reject : Step::Count))
        return -1;
    if (!w.strBuild2.isEmpty() && !apply(w.strBuild2 < p.Seireki ? Step::Reject : Step::Count))
        return -1;
    if (!w.strAddress.isEmpty() && !apply(p.Address1.contains(w.strAddress) ? Step::Count : Step::Reject))
        return -1;
    if (!w.strSyougaku.trimmed().isEmpty() && !apply(w.strSyougaku != p.Gakku1 ? Step::Reject : Step::Count))
        return -1;
    if (!w.strChuugaku.trimmed().isEmpty() && !apply(w.strChuugaku != p.Gakku2 ? Step::Reject : Step::Count))
        return -1;
    for (int l = 1; l <= c.TokusenCount; ++l)
        if (at(w.strTokusenCode, l) == u'1' && !apply(at(p.TokusenCode, l) == u'0' ? Step::Reject : Step::Count))
            return -1;
    for (int l = 1; l <= c.TokusyokuCount; ++l)
        if (at(w.strTokuCode, l) == u'1' && !apply(at(p.TokusyokuCode, l) == u'0' ? Step::Reject : Step::Count))
            return -1;
    if (!w.strRank.trimmed().isEmpty() && !apply(w.strRank != p.Rank ? Step::Reject : Step::Count))
        return -1;
    if (!w.strType.trimmed().isEmpty() && !apply(w.strType != p.HeyaType ? Step::Reject : Step::Count))
        return -1;
    return count;
}

} // namespace

bool WishNumbersAllow(const cCustMatch& w, const EstMatchSource& p, const EstWishContext& c) {
    return w.lngSyubetu == p.Syubetu && numberCriteria(w, p, c) >= 0;
}

bool IsWishMatched(const cCustMatch& w, const EstMatchSource& p, const EstWishContext& c) {
    if (w.lngSyubetu != p.Syubetu)
        return false;
    const int numbers = numberCriteria(w, p, c);
    // The -1 must be caught before the sum: with three text criteria counted, -1 + 3 would be 2
    // and look like a match.
    if (numbers < 0)
        return false;
    const int texts = textCriteria(w, p, c);
    return texts >= 0 && numbers + texts > 0;
}
