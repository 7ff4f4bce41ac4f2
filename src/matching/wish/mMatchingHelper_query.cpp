/*
 * Writes a wish as one SQL query over the properties. MatchingQueryText starts from a base query
 * and appends a term for each condition that applies to the wish's kind and the current settings;
 * accessGroup supplies the line, station, bus, walk and distance part for each of a property's
 * three access slots. A wish without a condition and a query over the limits both give an empty
 * text, told apart only by tooComplex. BuildMatchingQuery wraps this and adds the message for the
 * user.
 */
#include "matching/wish/mMatchingHelper_query.h"

#include <charconv>
#include <cstdint>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_text.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "property/search/cSQLUtilities.h"

namespace mMatchingHelper {

namespace {

using ldb::sqltext::quoteText;

// Callers cast 32-bit values to std::int64_t because a plain int would be ambiguous between this
// overload and the Double one.
QString num(std::int64_t value) { return QString::number(value); }

// Shortest decimal text that reads back as the same Double: "80000", "12.5".
QString num(double value) {
    if (value == 0)
        return QStringLiteral("0"); // also -0
    char buf[400];
    // Fixed form keeps exponents out of the SQL. The buffer has room for the longest case, a
    // Double near the limits of its range with over 300 digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return QString::fromLatin1(buf, res.ptr - buf);
}

// The access group of one slot (suffix "", "2" or "3"); "" when the wish has no
// access condition.
QString accessGroup(const cCustMatch& w, const QString& s, bool walkMode0) {
    // All terms of a group name the same slot, so line, station and walk must be met by one access
    // entry together, not spread over several.
    const QString busTerm = QStringLiteral(" AND (バス") + s + QStringLiteral("<=0 OR バス") + s + QStringLiteral(" IS NULL)");
    // A bus time of 0, below 0 or Null all count as no bus ride; the parentheses keep the OR
    // inside the AND chain.
    const QString walkTerm = QStringLiteral(" AND 徒歩") + s + QStringLiteral("<=") + num(std::int64_t(w.intWalk2))
                             + QStringLiteral(" AND 徒歩") + s + QStringLiteral(">-1 AND 徒歩") + s + QStringLiteral(" IS NOT NULL");
    const QString distanceTerm = QStringLiteral(" AND 距離") + s + QStringLiteral("<=") + num(std::int64_t(w.Distance))
                                 + QStringLiteral(" AND 距離") + s + QStringLiteral(">0");
    const bool walk = w.intWalk2 >= 0;
    // A walk limit wins over a distance: with intWalk2 at 10 and Distance at 800 only the walk is
    // tested.
    const bool distance = !walk && w.Distance > 0;
    const bool busNo = w.strBusChk == QStringLiteral("不可");

    QString g;
    if (w.lngTrainNo > -1) {
        g = QStringLiteral("沿線表示番号") + s + QLatin1Char('=') + num(std::int64_t(w.lngTrainNo));
        std::int32_t first = -1, last = -1;
        if (w.lngStationNo1 >= 0 && w.lngStationNo2 >= 0) {
            // Stations may be given in either order: 7 and 3 give >=3 AND <=7. Only a first
            // station leaves the upper end open.
            first = std::min(w.lngStationNo1, w.lngStationNo2);
            last = std::max(w.lngStationNo1, w.lngStationNo2);
        } else if (w.lngStationNo1 >= 0) {
            first = w.lngStationNo1;
        } else if (w.lngStationNo2 >= 0) {
            // With only a last station the range starts at 0, which leaves out negative station
            // numbers.
            first = 0;
            last = w.lngStationNo2;
        }
        if (first >= 0)
            g += QStringLiteral(" AND 駅表示番号") + s + QStringLiteral(">=") + num(std::int64_t(first));
        if (last >= 0)
            g += QStringLiteral(" AND 駅表示番号") + s + QStringLiteral("<=") + num(std::int64_t(last));
        // "可" needs no term here, since the line term already requires the slot to be in use.
        if (walkMode0) {
            if (busNo)
                g += busTerm;
            if (walk)
                g += walkTerm;
            else if (distance)
                g += distanceTerm;
        }
        return g;
    }
    if (!walkMode0)
        return g;
    // No line: every piece brings its own presence term.
    const QString present = QStringLiteral("沿線表示番号") + s + QStringLiteral(">-1");
    const auto add = [&g](const QString& piece) {
        if (!g.isEmpty())
            g += QStringLiteral(" AND ");
        g += piece;
    };
    if (busNo)
        add(present + busTerm);
    else if (w.strBusChk == QStringLiteral("可"))
        add(present);
    if (walk)
        add(present + walkTerm);
    else if (distance)
        add(present + distanceTerm);
    return g;
}

} // namespace

// Counts calendar month borders from the built month to now. "2020/00" is taken as "2020/01"; a
// Null, an empty text or one not 7 characters long becomes "1900/01", so such a property is too
// old for ordinary age limits instead of causing an error.
const QString& AgeMonthsExpression() {
    static const QString text = QStringLiteral(
        "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月='', '1900/01', IIF(LEN(西暦築年月)<>7, "
        "'1900/01', IIF(RIGHT(西暦築年月, 2)='00', LEFT(西暦築年月, 4) & '/01',西暦築年月))),'YYYY/MM'),Now)");
    return text;
}

// Gives the LIKE pattern of a code: "0100…" with 3 entries becomes "#1#*". "#" accepts any digit,
// so an unchosen entry may be present or not, and "*" passes over the places after the list. An
// empty result means no term.
QString CodePattern(const QString& code, qsizetype entries) {
    static const QString none(200, QLatin1Char('0'));
    if (code.size() != 200 || code == none || entries <= 0)
        return {};
    QString pattern(entries, QLatin1Char('#'));
    for (qsizetype i = 0; i < entries && i < code.size(); ++i)
        if (code.at(i) == QLatin1Char('1'))
            pattern[i] = QLatin1Char('1');
    return pattern + QLatin1Char('*');
}

void BuildMatchingQuery(const cCustMatch& w, QString& query, bool fullRow, bool numberOnly) {
    bool tooComplex = false;
    query = MatchingQueryText(w, fullRow, numberOnly, tooComplex);
    if (tooComplex)
        MsgBox::show(QStringLiteral("検索条件が複雑すぎます！！\n検索条件を減らしてください"), MsgBox::vbExclamation);
}

QString MatchingQueryText(const cCustMatch& w, bool fullRow, bool numberOnly, bool& tooComplex) {
    tooComplex = false;
    // The kind counts here, so a wish with nothing but a kind still gets a query for all ordinary
    // properties of that kind.
    if (!HasMatchingCondition(w, KindCounts))
        return {};
    const std::int32_t kind = w.lngSyubetu;
    // An index for the specials list only: every kind other than 0 and 1, even -1, maps to 2. The
    // SQL keeps the wish's own kind.
    const int k = kind == 0 ? 0 : kind == 1 ? 1 : 2;

    QString sql = cSQLUtilities::BaseQuery(numberOnly ? QStringLiteral("mchlst0")
                                           : fullRow  ? QStringLiteral("mod0")
                                                      : QStringLiteral("mch0"));
    sql.reserve(sql.size() + 1024);
    // Two terms always stand in the WHERE clause, so each later part can simply begin with " AND
    // ".
    sql += QStringLiteral(" WHERE 種別=") + num(std::int64_t(kind)) + QStringLiteral(" AND 物件分類=0");

    // Property types: each "1" exactly, any digit elsewhere.
    if (kind != 2 && w.strSyumoku != QStringLiteral("00")) {
        QString pattern = w.strSyumoku;
        pattern.replace(QLatin1Char('0'), QLatin1Char('#'));
        // "010" becomes "#1#". There is no "*" at the end, so the property's code must have
        // exactly as many places.
        sql += QStringLiteral(" AND 種目コード like ") + quoteText(pattern);
    }

    // Rent, with the fees the wish includes.
    QString rent = QStringLiteral("賃料");
    // A fee of -1 or Null adds 0. Added directly, a Null would make the whole sum Null and drop
    // the property.
    if (w.blnKyoeki)
        rent += QStringLiteral("+IIF(共益費_管理費>-1,共益費_管理費,0)");
    if (kind != 2 && w.blnParking)
        rent += QStringLiteral("+IIF(駐車場料金>-1,駐車場料金,0)");
    if (rent.contains(QLatin1Char('+')))
        rent = QLatin1Char('(') + rent + QLatin1Char(')');
    if (w.dblPay1 > -1)
        sql += QStringLiteral(" AND ") + rent + QStringLiteral(">=") + num(w.dblPay1);
    if (w.dblPay2 > -1)
        sql += QStringLiteral(" AND ") + rent + QStringLiteral("<=") + num(w.dblPay2);

    if (kind == 1 || kind == 2) {
        if (w.dblTuboPay1 > -1)
            sql += QStringLiteral(" AND 坪賃料>=") + num(w.dblTuboPay1);
        if (w.dblTuboPay2 > -1)
            sql += QStringLiteral(" AND 坪賃料<=") + num(w.dblTuboPay2);
    }

    if (kind != 2) {
        // Comparing as text is enough because "YYYY/MM" has a fixed width with leading zeros:
        // "2019/12" sorts before "2020/01".
        const QString from = VbString::Trim(w.strBuild1);
        const QString to = VbString::Trim(w.strBuild2);
        if (!from.isEmpty())
            sql += QStringLiteral(" AND 西暦築年月>=") + quoteText(from);
        if (!to.isEmpty())
            sql += QStringLiteral(" AND 西暦築年月<=") + quoteText(to);
    }

    // New build means fewer than 12 months, while a limit in years includes its last month: 5
    // years gives <=60. Widening before the multiplication avoids a 32-bit overflow.
    if (w.lngChikunensu == 0)
        sql += QStringLiteral(" AND ") + AgeMonthsExpression() + QStringLiteral("<12");
    else if (w.lngChikunensu > 0)
        sql += QStringLiteral(" AND ") + AgeMonthsExpression() + QStringLiteral("<=") + num(std::int64_t(w.lngChikunensu) * 12);

    if (kind == 0) {
        // 0 stands for no bound. Codes 300 and 102 give >=102 AND <=300; with only a largest code
        // the lower bound becomes 1, so properties with a code of 0 or less stay out.
        std::int32_t lower = 0, upper = 0;
        if (w.lngMadoriNo1 >= 1 && w.lngMadoriNo2 >= 1) {
            lower = std::min(w.lngMadoriNo1, w.lngMadoriNo2);
            upper = std::max(w.lngMadoriNo1, w.lngMadoriNo2);
        } else if (w.lngMadoriNo1 >= 1) {
            lower = w.lngMadoriNo1;
        } else if (w.lngMadoriNo2 >= 1) {
            lower = 1;
            upper = w.lngMadoriNo2;
        }
        if (lower > 0)
            sql += QStringLiteral(" AND 間取番号>=") + num(std::int64_t(lower));
        if (upper > 0)
            sql += QStringLiteral(" AND 間取番号<=") + num(std::int64_t(upper));
    }

    if (w.dblMenseki1 > 0)
        sql += QStringLiteral(" AND 面積㎡>=") + num(w.dblMenseki1);
    if (w.dblMenseki2 > 0)
        sql += QStringLiteral(" AND 面積㎡<=") + num(w.dblMenseki2);

    if (const QString type = VbString::Trim(w.strType); !type.isEmpty())
        sql += QStringLiteral(" AND タイプ=") + quoteText(type);
    if (const QString rank = VbString::Trim(w.strRank); !rank.isEmpty())
        sql += QStringLiteral(" AND 区分=") + quoteText(rank);

    // Access: any one of the three slots meets it.
    {
        const bool walkMode0 = ConfigSetting.WalkMode == 0;
        // Whether a group is empty depends on the wish and the walk mode, not on the slot, so
        // testing the first one covers all three. The outer parentheses are needed because AND
        // binds more tightly than OR.
        const QString g1 = accessGroup(w, QString(), walkMode0);
        if (!g1.isEmpty()) {
            sql += QStringLiteral(" AND ((") + g1 + QLatin1Char(')');
            sql += QStringLiteral(" OR (") + accessGroup(w, QStringLiteral("2"), walkMode0) + QLatin1Char(')');
            sql += QStringLiteral(" OR (") + accessGroup(w, QStringLiteral("3"), walkMode0) + QStringLiteral("))");
        }
    }

    if (!w.strAddress.isEmpty())
        sql += QStringLiteral(" AND 住所1 LIKE ") + quoteText(QLatin1Char('*') + ldb::sqltext::escapeLikeBracket(w.strAddress) + QLatin1Char('*'));

    if (kind == 0 || kind == 2) {
        if (!w.strSyougaku.isEmpty())
            sql += QStringLiteral(" AND 小学校区=") + quoteText(w.strSyougaku);
        if (!w.strChuugaku.isEmpty())
            sql += QStringLiteral(" AND 中学校区=") + quoteText(w.strChuugaku);
    }

    if (kind == 1 || kind == 2) {
        // 階迄=0 is the case of a property on a single floor; otherwise 階 to 階迄 is a range. A
        // property from 1 to 3 passes for 2, 3, 4 and 5, one with 1 and 0 only for 2. Any other
        // number, 0 included, adds no term.
        const double floor = VbConvert::Val(w.strKaisu);
        if (floor == 1)
            sql += QStringLiteral(" AND (階<0 OR 階迄<0)");
        else if (floor == 2)
            sql += QStringLiteral(" AND ((階=1 AND 階迄=0) OR (階<=1 AND 階迄>=1))");
        else if (floor == 3)
            sql += QStringLiteral(" AND ((階=2 AND 階迄=0) OR (階<=2 AND 階迄>=2))");
        else if (floor == 4)
            sql += QStringLiteral(" AND ((階>=3 AND 階迄=0) OR (階<>0 AND 階迄>=3))");
        else if (floor == 5)
            sql += QStringLiteral(" AND (階<>0 AND 階迄<>0)");
    }

    // Features by the wish's own kind (a kind without a list gets no term), specials
    // by the kind index.
    if (kind >= 0 && kind <= 2) {
        const QString pattern = CodePattern(w.strTokuCode, ConfigSetting.Syubetu[size_t(kind)].Tokusyoku.size());
        if (!pattern.isEmpty())
            sql += QStringLiteral(" AND 特色コード like ") + quoteText(pattern);
    }
    {
        const QString pattern = CodePattern(w.strTokusenCode, ConfigSetting.Tokusen[size_t(k)].Items.size());
        if (!pattern.isEmpty())
            sql += QStringLiteral(" AND 特選コード like ") + quoteText(pattern);
    }

    if (ConfigSetting.EvaluationFunction == 1) {
        if (w.dbEvaluate1 > -1)
            sql += QStringLiteral(" AND 評価点>=") + num(w.dbEvaluate1);
        if (w.dbEvaluate2 > -1)
            sql += QStringLiteral(" AND 評価点<=") + num(w.dbEvaluate2);
    }

    // A query over either limit is dropped whole, not shortened, because leaving terms out would
    // find properties the wish excludes.
    if (mShellKt::CountAndTerms(sql) < kMaxAndTerms && sql.size() <= kMaxQueryLength)
        return sql;
    tooComplex = true;
    return {};
}

} // namespace mMatchingHelper
