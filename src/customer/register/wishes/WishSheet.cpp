/*
 * Builds the display texts of one wish from small helpers. A side helper turns one limit into
 * text, or into an empty text when it is not set; the range helpers join two sides and put in the
 * unset text when both are empty. MakeCustHope calls them all and assigns the results member by
 * member, so an exception on the way leaves hope partly filled.
 */
#include "customer/register/wishes/WishSheet.h"

#include <QDate>

#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_masters.h"
#include "customer/register/wishes/WishTexts.h"
#include "platform/db/Database.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace WishSheet {

namespace {

const QString kUnset = QStringLiteral("---");
// Must be exactly what range returns for two empty sides, because rangeOrUnset recognises an unset
// range by this text. It is also the joiner in tuboPayText and buildYearText.
const QString kEmptyRange = QStringLiteral(" ～ ");
const QString kLineBreak = QStringLiteral("\r\n");

QString orUnset(const QString& text) { return text.isEmpty() ? kUnset : text; }

// lower "～" upper, an empty side one blank.
QString range(const QString& lower, const QString& upper) {
    return (lower.isEmpty() ? QStringLiteral(" ") : lower) + u'～' + (upper.isEmpty() ? QStringLiteral(" ") : upper);
}

// Tests the finished text and not the values, so a side helper has to return an empty text for a
// limit that is not set.
QString rangeOrUnset(const QString& lower, const QString& upper, const QString& unset = kUnset) {
    const QString text = range(lower, upper);
    return text == kEmptyRange ? unset : text;
}

// Zero and the unset value -1 both count as no limit.
QString yenSide(double value) { return value > 0 ? amountText(value) + u'円' : QString(); }

// A room count without a layout name, or a name without a count, gives an empty side.
QString roomSide(std::int32_t rooms, const QString& plan) {
    return rooms > 0 && !plan.isEmpty() ? WishTexts::numberText(rooms) + plan : QString();
}

// Every unit other than 坪, an empty one included, is printed as ㎡.
QString areaSide(double squareMeters, const QString& unit) {
    const QString number = WishTexts::areaText(squareMeters, unit);
    if (number.isEmpty())
        return QString();
    return number + (unit == u"坪" ? QStringLiteral("坪") : QStringLiteral("㎡"));
}

QString pointsSide(double points) { return points > 0 ? WishTexts::numberText(points) : QString(); }

// The surcharge lines appear only when at least one rent limit is set. Limits of -1 and 80000 give
// " ～80,000円".
QString payText(const cCustMatch& w) {
    if (!(w.dblPay1 > 0) && !(w.dblPay2 > 0))
        return kUnset;
    QString text = range(yenSide(w.dblPay1), yenSide(w.dblPay2));
    if (w.blnKyoeki)
        text += kLineBreak + (w.lngSyubetu == 0 ? QStringLiteral("共益費込み") : QStringLiteral("管理費込み"));
    if (w.blnParking)
        text += kLineBreak + QStringLiteral("駐車場料金込み");
    return text;
}

// Joins with the blanks around the dash kept, so a lower limit of 5000 alone gives "5,000円 ～ ",
// where range would leave out the blank before the dash.
QString tuboPayText(const cCustMatch& w) {
    const QString text = yenSide(w.dblTuboPay1) + kEmptyRange + yenSide(w.dblTuboPay2);
    return text == kEmptyRange ? kUnset : text;
}

QString buildYearText(const cCustMatch& w) {
    if (w.strBuild1.isEmpty() && w.strBuild2.isEmpty())
        return kUnset;
    return eraYearMonthText(w.strBuild1) + kEmptyRange + eraYearMonthText(w.strBuild2);
}

// -1 gives "---", 0 gives 築1年未満 and 5 gives 築5年以内.
QString chikunensuText(std::int32_t years) {
    if (years < 0)
        return kUnset;
    if (years == 0)
        return QStringLiteral("築1年未満");
    return u'築' + WishTexts::numberText(years) + QStringLiteral("年以内");
}

QString kaisuText(const QString& code) {
    static const QStringList names = {QStringLiteral("地下"), QStringLiteral("１階"), QStringLiteral("２階"),
                                      QStringLiteral("３階"), QStringLiteral("複数階")};
    bool ok = false;
    const int n = code.toInt(&ok);
    // The length test turns away texts such as "05", which toInt would accept. The range test
    // guards the list access: "1" takes entry 0, "5" entry 4, and "0" stays unset.
    return ok && code.size() == 1 && n >= 1 && n <= 5 ? names.at(n - 1) : kUnset;
}

} // namespace

QString amountText(double value) { return mShellKt::FormatComma(mShellKt::RoundDown(value, 4), 4); }

QString eraYearMonthText(const QString& yearMonth) {
    if (yearMonth.isEmpty())
        return QString();
    const bool yearOnly = yearMonth.contains(QStringLiteral("/00"));
    // No date has month 0, so "1990/00" is turned into "1990/01" to get a valid day; yearOnly then
    // keeps the month out of the result.
    const QString text = yearOnly ? QString(yearMonth).replace(QStringLiteral("/00"), QStringLiteral("/01")) : yearMonth;
    const QStringList parts = text.split(u'/');
    bool yearOk = false;
    bool monthOk = false;
    const int year = parts.value(0).toInt(&yearOk);
    const int month = parts.value(1).toInt(&monthOk);
    // value() gives an empty text for a missing part, which converts to 0 and makes the date
    // invalid, so "1990" ends in the error below without an index check. Month 13 ends there too.
    const QDate first(year, month, 1);
    if (parts.size() != 2 || !yearOk || !monthOk || !first.isValid())
        throw VbError(13, VbError::describe(13), QStringLiteral("fCustMast.MakeCustHope"));
    return VbFormat::Format(first, yearOnly ? QStringView(u"gee") : QStringView(u"gee/mm"));
}

void MakeCustHope(cCustHope& hope, const cCustMatch& w, ldb::Database& db) {
    const std::int32_t kind = w.lngSyubetu;
    hope.HopeSyuIndex = kind;
    hope.SyuString = orUnset(mShellKt::GetParkingText(kind, w.strSyumoku, false));
    // Kinds 1 and 2 are passed on as they are; every other kind uses 0.
    const int specialKind = kind == 1 ? 1 : kind == 2 ? 2 : 0;
    hope.TokusenString = orUnset(SysLib::GetTokusenNames(
        w.strTokusenCode, QStringLiteral("・"), mShellKt::CountTokusenItems(0, kind, db), db, -1, specialKind));
    // The features pass the kind itself and 0 at the end, where the specials pass -1 and
    // specialKind.
    hope.TokuString = orUnset(SysLib::GetTokusenNames(
        w.strTokuCode, QStringLiteral("・"), mShellKt::CountTokusenItems(1, kind, db), db, kind, 0));
    hope.Pay = payText(w);
    hope.TuboPay = tuboPayText(w);
    hope.Madori = rangeOrUnset(roomSide(w.lngHeyasuu1, w.strMadori1), roomSide(w.lngHeyasuu2, w.strMadori2));
    hope.Menseki = rangeOrUnset(areaSide(w.dblMenseki1, w.strMensekiTax), areaSide(w.dblMenseki2, w.strMensekiTax));
    hope.Train = orUnset(w.strTrainName);
    hope.Station = rangeOrUnset(w.strStationName1, w.strStationName2);
    hope.BuildYear = buildYearText(w);
    hope.Chikunensu = chikunensuText(w.lngChikunensu);
    hope.Rank = orUnset(w.strRank);
    hope.Bus = orUnset(w.strBusChk);
    // A walk of 0 minutes counts as set, while a distance must be above 0.
    hope.Walk = w.intWalk2 >= 0 ? WishTexts::numberText(w.intWalk2) + QStringLiteral("分以下") : kUnset;
    hope.Distance = w.Distance > 0 ? WishTexts::numberText(w.Distance) + QStringLiteral("ｍ以内") : kUnset;
    hope.Address = orUnset(w.strAddress);
    hope.Post = orUnset(w.strPost);
    hope.Syougaku = orUnset(w.strSyougaku);
    hope.Chuugaku = orUnset(w.strChuugaku);
    hope.Kaisu = kaisuText(w.strKaisu);
    hope.HopeType = orUnset(w.strType);
    hope.Evaluate = rangeOrUnset(pointsSide(w.dbEvaluate1), pointsSide(w.dbEvaluate2), QString());
}

} // namespace WishSheet
