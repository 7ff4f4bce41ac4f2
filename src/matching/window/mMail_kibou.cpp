/*
 * Turns one wish of a shared pointer list into labelled text lines. Small formatters reduce each
 * raw field to display text or to one of two marks: "---" for a condition that is not asked, and a
 * single blank for one open end of a range. The list must be filled before a text is made, and the
 * wishes it points to must stay alive and in place until it is cleared. The kind of the wish and
 * the settings decide which lines are added.
 */
#include "matching/window/mMail_kibou.h"

#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "matching/wish/mMatchingHelper_names.h"
#include "platform/vb/VbFormat.h"

namespace mMail {

namespace {

// The entries are addresses of the caller's wishes, not copies, and nothing here owns them. A slot
// may be null, so readers have to test it.
std::vector<const cCustMatch*>& wishList() {
    static std::vector<const cCustMatch*> list;
    return list;
}

const QString kDash = QStringLiteral("---");
const QString kUnset = QStringLiteral(" ");

QString plain(const QString& text) { return text.trimmed().isEmpty() ? kDash : text; }
// The test is for exactly one blank, so the formatters feeding it must return kUnset, not an empty
// text, for a missing end. Both ends missing give "---"; only an upper rent of 50000 gives "
// ～\50,000".
QString range(const QString& lower, const QString& upper) {
    if (lower == kUnset && upper == kUnset)
        return kDash;
    return lower + QStringLiteral("～") + upper;
}
QString amount(double n) { return n > 0 ? QStringLiteral("\\") + VbFormat::Format(n, u"###,##0") : kUnset; }
QString number(double n) { return VbFormat::Str(n); }

QString floorWish(const QString& code) {
    if (code == QStringLiteral("1")) return QStringLiteral("地下");
    if (code == QStringLiteral("2")) return QStringLiteral("１階");
    if (code == QStringLiteral("3")) return QStringLiteral("２階");
    if (code == QStringLiteral("4")) return QStringLiteral("３階以上");
    if (code == QStringLiteral("5")) return QStringLiteral("複数階");
    return kDash;
}

// Both parts are needed: 2 and "LDK" give "2LDK", while a room count of 0 or an empty name leaves
// this end of the range open.
QString madori(std::int32_t rooms, const QString& name) {
    return rooms >= 1 && !name.isEmpty() ? QString::number(rooms) + name : kUnset;
}

// A month of "00" stands for a year alone: "2005/00" becomes "2005年", and "2005/04" stays as it
// is.
QString built(const QString& ym) {
    if (ym.isEmpty())
        return kUnset;
    return ym.endsWith(QStringLiteral("/00")) ? ym.left(4) + QStringLiteral("年") : ym;
}

} // namespace

void SetCustMatchList(const WishArray& wishes) {
    auto& list = wishList();
    // The list grows but does not shrink. After a fill with fewer wishes the slots behind them
    // keep their old pointers, which is why a clear belongs between two fills.
    if (list.size() < wishes.size())
        list.resize(wishes.size(), nullptr);
    for (std::size_t i = 0; i < wishes.size(); ++i)
        list[i] = &wishes[i];
}

void ClearCustMatchList() {
    // The slots are nulled and the size is kept, so an index that was valid before now meets the
    // null test in MakeKibouConditionText and gives an empty text.
    for (const cCustMatch*& w : wishList())
        w = nullptr;
}

QString MakeKibouConditionText(int index) {
    const auto& list = wishList();
    if (index < 0 || std::size_t(index) >= list.size() || !list[std::size_t(index)])
        return {};
    const cCustMatch& w = *list[std::size_t(index)];
    const std::int32_t kind = w.lngSyubetu;

    QString line = kDash, stations = kDash;
    if (w.lngTrainNo > -1) {
        // A line number past the configured lines leaves item null, and then both the line name
        // and the station names come from the texts stored in the wish.
        const EnsenItem* item = w.lngTrainNo < ConfigSetting.Ensen.size() ? &ConfigSetting.Ensen.at(w.lngTrainNo) : nullptr;
        line = plain(item ? item->Name : w.strTrainName);
        const auto station = [&](std::int32_t no, const QString& stored) -> QString {
            if (no <= -1)
                return kUnset;
            const QString name = item && no < item->Stations.size() ? item->Stations.at(no).Name : stored;
            return name.isEmpty() ? kUnset : name;
        };
        stations = range(station(w.lngStationNo1, w.strStationName1), station(w.lngStationNo2, w.strStationName2));
    }
    // Walking time wins over distance: with intWalk2 = 10 and Distance = 800, distance stays "---"
    // and the walk line is the one added below.
    const QString distance = w.intWalk2 < 0 && w.Distance >= 0 ? number(w.Distance) + QStringLiteral("ｍ以内") : kDash;
    const QString walk = w.intWalk2 >= 0 ? number(w.intWalk2) + QStringLiteral("分以下") : kDash;
    const bool tsubo = w.strMensekiTax == QStringLiteral("坪");
    const auto area = [&](double n) -> QString {
        if (n <= 0)
            return kUnset;
        return tsubo ? SysLib::SquareMeterToTsubo(number(n)) + QStringLiteral("坪") : number(n) + QStringLiteral("平米");
    };
    const auto points = [](double n) { return n > 0 ? number(n) : kUnset; };
    ldb::Database db;
    const QString specials = plain(mMatchingHelper::GetCodeNames(kind, mMatchingHelper::SpecialsList, w.strTokusenCode, db));
    const QString features = plain(mMatchingHelper::GetCodeNames(kind, mMatchingHelper::FeaturesList, w.strTokuCode, db));

    QStringList out;
    const auto add = [&out](const QString& label, const QString& value) {
        out << QStringLiteral("＊　") + label + QStringLiteral(" : ") + value;
    };
    out << QStringLiteral("＊＊＊＊＊＊＊＊　お客様の希望された条件　＊＊＊＊＊＊＊＊") << QStringLiteral("＊");
    add(QStringLiteral("種目"), plain(mShellKt::GetSyumokuText(kind, w.strSyumoku, true)));
    add(ConfigSetting.TrainNm, line);
    add(ConfigSetting.StationNm, stations);
    if (ConfigSetting.WalkMode == 0) {
        add(QStringLiteral("バス"), plain(w.strBusChk));
        if (distance != kDash)
            add(QStringLiteral("距離"), distance);
        else
            add(QStringLiteral("徒歩"), walk);
    }
    add(QStringLiteral("住所"), plain(w.strAddress));
    add(QStringLiteral("賃料"), range(amount(w.dblPay1), amount(w.dblPay2)));
    if (kind != 0)
        add(QStringLiteral("坪賃料"), range(amount(w.dblTuboPay1), amount(w.dblTuboPay2)));
    add(QStringLiteral("タイプ"), plain(w.strType));
    if (kind == 0)
        add(QStringLiteral("間取"), range(madori(w.lngHeyasuu1, w.strMadori1), madori(w.lngHeyasuu2, w.strMadori2)));
    add(QStringLiteral("面積"), range(area(w.dblMenseki1), area(w.dblMenseki2)));
    if (kind != 0)
        add(QStringLiteral("階数"), floorWish(w.strKaisu));
    if (kind != 2) {
        add(QStringLiteral("築年月"), range(built(w.strBuild1), built(w.strBuild2)));
        // Zero is a condition of its own here (under one year), so only a negative value means
        // that no age was asked.
        add(QStringLiteral("築年数"), w.lngChikunensu == 0  ? QStringLiteral("築1年未満")
                                      : w.lngChikunensu > 0 ? QStringLiteral("築") + number(w.lngChikunensu) + QStringLiteral("年")
                                                            : kDash);
    }
    if (kind != 1) {
        add(QStringLiteral("小学校区"), plain(w.strSyougaku));
        add(QStringLiteral("中学校区"), plain(w.strChuugaku));
    }
    add(QStringLiteral("区分"), plain(w.strRank));
    if (ConfigSetting.EvaluationFunction == 1)
        add(QStringLiteral("評価点"), range(points(w.dbEvaluate1), points(w.dbEvaluate2)));
    add(QStringLiteral("特選"), specials);
    add(QStringLiteral("特色"), features);
    out << QStringLiteral("＊") << QString(28, QChar(0xFF0A));
    return out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace mMail
