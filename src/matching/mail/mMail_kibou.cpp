/*
 * Turns a customer's wish into the Japanese text block that sums up its conditions.
 * SetCustMatchList stores pointers to the caller's wishes in one list shared by the whole program;
 * MakeKibouConditionText picks an entry, has MakeKibouConditionItems turn its raw values into
 * display texts, and writes the lines that suit the wish's kind and the settings. The wishes are
 * not copied, so they must stay alive and in place from SetCustMatchList until ClearCustMatchList.
 */
#include "matching/mail/mMail_kibou.h"

#include <QDate>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/data/cFastAddStringEx.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "matching/wish/mMatchingHelper_names.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/Html.h"

namespace mMail {

namespace {

std::vector<const cCustMatch*>& wishList() {
    static std::vector<const cCustMatch*> list;
    return list;
}

const QString kDash = QStringLiteral("---");
// The blank is what range looks for: its literal " ～ " is kUnset on both sides, so the two must be
// changed together. An empty string here would show a bare "～" where "---" belongs.
const QString kUnset = QStringLiteral(" ");

QString plain(const QString& text) { return text.isEmpty() ? kDash : text; }
// With amount(50000) and amount(0) this gives "￥50,000～ "; two unset ends join to " ～ " and become
// "---".
QString range(const QString& lower, const QString& upper) {
    const QString joined = lower + QStringLiteral("～") + upper;
    return joined == QStringLiteral(" ～ ") ? kDash : joined;
}
QString number(double n) { return VbFormat::Str(n); }
// Money is shown with the full-width yen sign, as every money text of the program.
QString amount(double n) { return n > 0 ? QStringLiteral("￥") + VbFormat::Format(n, u"###,##0") : kUnset; }

// The codes are those that floorPasses in EstWishTest.cpp tests, so a new code needs a change in
// both places.
QString floorWish(const QString& code) {
    if (code == QStringLiteral("1")) return QStringLiteral("地下");
    if (code == QStringLiteral("2")) return QStringLiteral("１階");
    if (code == QStringLiteral("3")) return QStringLiteral("２階");
    if (code == QStringLiteral("4")) return QStringLiteral("３階以上");
    if (code == QStringLiteral("5")) return QStringLiteral("複数階");
    return kDash;
}

// A built year-month "yyyy/mm" as the era form of its 10th day ("H17/04"); any other
// text, a year alone ("2005/00") too, as it is.
QString builtMonth(const QString& stored) {
    if (stored.isEmpty())
        return kUnset;
    const QString text = Html::NullToZenSpace(stored);
    // A full date needs a day. "2005/00/10" is no date, so the stored text comes back unchanged.
    // The day also decides the era in a month where it changes: 10 January 1989 is in Heisei, 1
    // January still in Showa.
    const auto date = VbDate::CDate(text + QStringLiteral("/10"));
    return date ? VbFormat::Format(date->date(), u"gee/mm") : stored;
}

} // namespace

void SetCustMatchList(std::span<const cCustMatch> wishes) {
    if (wishes.empty())
        return;
    auto& list = wishList();
    list.resize(wishes.size(), nullptr);
    for (std::size_t i = 0; i < wishes.size(); ++i)
        list[i] = &wishes[i];
}

void ClearCustMatchList() {
    // The loop variable refers to the stored pointer; a copy would leave the list untouched. A
    // nulled entry makes MakeKibouConditionText raise error 9 rather than read a wish that may be
    // gone.
    for (const cCustMatch*& w : wishList())
        w = nullptr;
}

void MakeKibouConditionItems(KibouConditionItems& items, const cCustMatch& w) {
    // Path and password are set before ReadMadori, which has to run before the first GetMadoriText
    // below. The converter is local, so each call reads the floor plans anew.
    cRoomConverter rooms;
    rooms.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    rooms.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    rooms.ReadMadori();

    const std::int32_t kind = w.lngSyubetu;
    items.Syubetu = kind;
    items.Syumoku = plain(mShellKt::GetParkingText(kind, w.strSyumoku, true));
    items.Ensen = plain(w.strTrainName);
    items.Eki = range(w.strStationName1.isEmpty() ? kUnset : w.strStationName1,
                      w.strStationName2.isEmpty() ? kUnset : w.strStationName2);
    items.Chinryou = range(amount(w.dblPay1), amount(w.dblPay2));
    items.TuboChinryou = range(amount(w.dblTuboPay1), amount(w.dblTuboPay2));
    const auto madori = [&rooms](std::int32_t code) { return code >= 0 ? rooms.GetMadoriText(code) : kUnset; };
    items.Madori = range(madori(w.lngMadoriNo1), madori(w.lngMadoriNo2));
    items.Type = plain(w.strType);
    const bool tsubo = w.strMensekiTax == QStringLiteral("坪");
    const QString unit = w.strMensekiTax == QStringLiteral("㎡") ? QStringLiteral("平米") : w.strMensekiTax;
    // Areas are converted from square metres only when the wish's unit is 坪; otherwise the number
    // stays as stored. Zero or less is an unset end.
    const auto area = [&](double n) -> QString {
        if (n <= 0)
            return kUnset;
        return (tsubo ? SysLib::SquareMeterToTsubo(number(n)) : number(n)) + unit;
    };
    items.Menseki = range(area(w.dblMenseki1), area(w.dblMenseki2));
    items.Kaisu = floorWish(w.strKaisu);
    items.Chikunengetu = range(builtMonth(w.strBuild1), builtMonth(w.strBuild2));
    items.Chikunensu = w.lngChikunensu == 0  ? QStringLiteral("築1年未満")
                       : w.lngChikunensu > 0 ? QStringLiteral("築") + number(w.lngChikunensu) + QStringLiteral("年")
                                             : kDash;
    items.Bus = plain(w.strBusChk);
    items.Toho = w.intWalk2 >= 0 ? number(w.intWalk2) + QStringLiteral("分以下") : kDash;
    items.Kyori = w.Distance > 0 ? number(w.Distance) + QStringLiteral("ｍ以内") : kDash;
    items.Address = plain(w.strAddress);
    items.Rank = plain(w.strRank);
    items.Syougaku = plain(w.strSyougaku);
    items.Chuugaku = plain(w.strChuugaku);
    items.Evaluate = (w.dbEvaluate1 > 0 ? number(w.dbEvaluate1) + QStringLiteral("点") : QString()) +
                     QStringLiteral("～") +
                     (w.dbEvaluate2 > 0 ? number(w.dbEvaluate2) + QStringLiteral("点") : kUnset);
    ldb::Database none;
    items.Tokusen = plain(mMatchingHelper::GetCodeNames(kind, mMatchingHelper::SpecialsList, w.strTokusenCode.trimmed(), none));
    items.Toku = plain(mMatchingHelper::GetCodeNames(kind, mMatchingHelper::FeaturesList, w.strTokuCode.trimmed(), none));
}

QString MakeKibouConditionText(int index) {
    if (index < 0)
        return {};
    const auto& list = wishList();
    // The negative index is handled first because the cast to an unsigned type would turn -1 into
    // a huge number and raise error 9 instead of giving an empty text.
    if (std::size_t(index) >= list.size() || !list[std::size_t(index)])
        throw VbError(9, VbError::describe(9), QStringLiteral("mMail.MakeKibouConditionText"));
    KibouConditionItems k;
    MakeKibouConditionItems(k, *list[std::size_t(index)]);

    cFastAddStringEx out;
    const auto add = [&out](const QString& label, const QString& value) {
        out.AppendLine(QStringLiteral("＊　") + label + QStringLiteral(" : ") + value);
    };
    out.AppendLine(QStringLiteral("＊＊＊＊＊＊＊＊　お客様の希望された条件　＊＊＊＊＊＊＊＊"));
    out.AppendLine(QStringLiteral("＊"));
    add(QStringLiteral("種目"), k.Syumoku);
    add(ConfigSetting.TrainNm, k.Ensen);
    add(ConfigSetting.StationNm, k.Eki);
    // Distance and walk exclude each other: a wish with 500 m and 10 minutes gets the 距離 line
    // alone. In other walk modes the bus, distance and walk lines are all left out.
    if (ConfigSetting.WalkMode == 0) {
        add(QStringLiteral("バス"), k.Bus);
        if (k.Kyori != QStringLiteral("-") && k.Kyori != kDash)
            add(QStringLiteral("距離"), k.Kyori);
        else
            add(QStringLiteral("徒歩"), k.Toho);
    }
    add(QStringLiteral("住所"), k.Address);
    add(QStringLiteral("賃料"), k.Chinryou);
    // From here on the kind picks lines. Kind -1 equals none of the tested numbers, so such a wish
    // shows 坪賃料, 階数, the build lines and the school districts, but no 間取.
    if (k.Syubetu != 0)
        add(QStringLiteral("坪賃料"), k.TuboChinryou);
    add(QStringLiteral("タイプ"), k.Type);
    if (k.Syubetu == 0)
        add(QStringLiteral("間取"), k.Madori);
    add(QStringLiteral("面積"), k.Menseki);
    if (k.Syubetu != 0)
        add(QStringLiteral("階数"), k.Kaisu);
    if (k.Syubetu != 2) {
        add(QStringLiteral("築年月"), k.Chikunengetu);
        add(QStringLiteral("築年数"), k.Chikunensu);
    }
    if (k.Syubetu != 1) {
        add(QStringLiteral("小学校区"), k.Syougaku);
        add(QStringLiteral("中学校区"), k.Chuugaku);
    }
    add(QStringLiteral("区分"), k.Rank);
    if (ConfigSetting.EvaluationFunction == 1)
        add(QStringLiteral("評価点"), k.Evaluate);
    add(QStringLiteral("特選"), k.Tokusen);
    add(QStringLiteral("特色"), k.Toku);
    out.AppendLine(QStringLiteral("＊"));
    out.AppendLine(QString(28, QChar(0xFF0A)));
    return out.Text();
}

} // namespace mMail
