/*
 * Decides whether a wish asks for anything at all, and puts a wish back to asking for nothing. The
 * two belong together: every value the reset writes has to be one the test does not count, or a
 * cleared wish would still be searched. MatchingQueryText runs the test before it builds any SQL.
 */
#include "matching/wish/mMatchingHelper.h"

#include "core/config/ConfigSetting.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"

namespace mMatchingHelper {

namespace {

// A specials or features code that chooses something: exactly 200 characters, not all "0".
bool codeChooses(const QString& code) {
    static const QString none(200, QLatin1Char('0'));
    // The length is checked first, so a code of another length chooses nothing, whatever \"1\"s it
    // holds; CodePattern applies the same rule.
    return code.size() == 200 && code != none;
}

bool filled(const QString& text) { return !text.isEmpty(); }
bool filledTrimmed(const QString& text) { return !VbString::Trim(text).isEmpty(); }

} // namespace

bool HasMatchingCondition(const cCustMatch& w, std::int16_t kindFlag) {
    if (kindFlag == KindCounts && w.lngSyubetu > -1)
        return true;
    if (w.strSyumoku != QStringLiteral("00"))
        return true;
    if (w.dblPay1 > 0 || w.dblPay2 > 0)
        return true;
    if (w.dblTuboPay1 > 0 || w.dblTuboPay2 > 0)
        return true;
    if (w.lngMadoriNo1 >= 1 || w.lngMadoriNo2 >= 1)
        return true;
    if (w.dblMenseki1 > 0 || w.dblMenseki2 > 0)
        return true;
    if (w.lngTrainNo > -1)
        return true;
    if (w.lngStationNo1 >= 0 || w.lngStationNo2 >= 0)
        return true;
    // With another WalkMode these members may stay filled without counting, just as accessGroup
    // then writes no bus, walk or distance term.
    if (ConfigSetting.WalkMode == 0 && (filledTrimmed(w.strBusChk) || w.intWalk2 > -1 || w.Distance > 0))
        return true;
    if (filled(w.strPost) || filled(w.strAddress) || filled(w.strRank) || filledTrimmed(w.strType))
        return true;
    // Goes by the leading number, so both the empty text of a new wish and the "0" of a reset one
    // count as no floor.
    if (VbConvert::Val(w.strKaisu) > 0)
        return true;
    if (filled(w.strBuild1) || filled(w.strBuild2) || w.lngChikunensu > -1 || filled(w.strSyougaku)
        || filled(w.strChuugaku))
        return true;
    if (w.dbEvaluate1 > -1 || w.dbEvaluate2 > -1)
        return true;
    return codeChooses(w.strTokusenCode) || codeChooses(w.strTokuCode);
}

void ResetMatchingCondition(cCustMatch& w) {
    w.lngSyubetu = -1;
    w.strSyumoku = QStringLiteral("00");
    w.dblPay1 = -1.0;
    w.dblPay2 = -1.0;
    w.blnKyoeki = false;
    w.blnParking = false;
    w.dblTuboPay1 = -1.0;
    w.dblTuboPay2 = -1.0;
    w.lngMadoriNo1 = -1;
    w.lngMadoriNo2 = -1;
    w.lngHeyasuu1 = -1;
    w.lngHeyasuu2 = -1;
    w.strMadori1.clear();
    w.strMadori2.clear();
    w.dblMenseki1 = -1.0;
    w.dblMenseki2 = -1.0;
    w.strMensekiTax.clear();
    w.lngTrainNo = -1;
    w.strTrainName.clear();
    w.lngStationNo1 = -1;
    w.lngStationNo2 = -1;
    w.strStationName1.clear();
    w.strStationName2.clear();
    w.strBusChk.clear();
    w.intWalk1 = 0;
    w.intWalk2 = -1;
    w.Distance = -1;
    w.strType.clear();
    w.strPost.clear();
    w.strAddress.clear();
    w.strBuild1.clear();
    w.strBuild2.clear();
    w.lngChikunensu = -1;
    w.strRank.clear();
    // A new cCustMatch has an empty floor, so a reset wish does not compare equal to a new one,
    // though neither holds a condition.
    w.strKaisu = QStringLiteral("0");
    w.strSyougaku.clear();
    w.strChuugaku.clear();
    w.strTokuCode = QString(200, QLatin1Char('0'));
    w.strTokusenCode = QString(200, QLatin1Char('0'));
    w.dbEvaluate1 = -1.0;
    w.dbEvaluate2 = -1.0;
}

} // namespace mMatchingHelper
