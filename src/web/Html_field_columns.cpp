// The field renderer's rendering by column type: the column a name stands for, then
// the date, money and measure, text, and count branches.
//
// The count items (bus, walk and distance minutes, fees, units, periods, contract
// terms) are rendered by the count branch whatever numeric type their column has in
// this database (several of them are stored as doubles).
#include <QDate>
#include <QSet>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "fixedkey/cFixedKey.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/Html_field_private.h"

namespace HtmlField {

namespace {

// ---- count columns ----

const QSet<QString>& countItems() {
    // Looked up only for numeric columns. A name in this set whose column is text still goes to
    // textColumn.
    static const QSet<QString> names{
        QStringLiteral("バス"),         QStringLiteral("徒歩"),          QStringLiteral("距離"),
        QStringLiteral("バス2"),        QStringLiteral("徒歩2"),         QStringLiteral("距離2"),
        QStringLiteral("バス3"),        QStringLiteral("徒歩3"),         QStringLiteral("距離3"),
        QStringLiteral("共益費"),       QStringLiteral("管理費"),        QStringLiteral("共益費_管理費"),
        QStringLiteral("総戸数"),       QStringLiteral("坪管理費"),      QStringLiteral("更新期間"),
        QStringLiteral("契約更新期間"), QStringLiteral("契約更新期間ヶ月"), QStringLiteral("契約タイプ"),
        QStringLiteral("保証会社利用")};
    return names;
}

// -1 stands for "no station chosen". The output tests for values above 0, so it looks the same as
// a stored 0.
struct Access {
    std::int16_t bus = -1, walk = -1, dist = -1;
};

// Column names are put together as prefix, item, suffix: suffix "2" reads バス2, 徒歩2 and 距離2, prefix
// 対象 reads 対象バス and its fellows.
Access readAccess(const Call& c, const QString& suffix, const QString& prefix = QString()) {
    return {whole16(c.number(prefix + QStringLiteral("バス") + suffix)), whole16(c.number(prefix + QStringLiteral("徒歩") + suffix)),
            whole16(c.number(prefix + QStringLiteral("距離") + suffix))};
}

// First decides which station's numbers count, then writes the one asked for. stationColumn and
// railwayColumn make a similar choice for name and line, so a change to the order of these tests
// belongs in all three, or a list row could mix two stations.
QString firstStationAccess(const Call& c, const QString& name) {
    Access a;
    // Outside list cells, or with RealStation set, the first station is used whatever station the
    // caller named.
    if (HpGeneralSetting.RealStation != 0 || c.listCell != -1) {
        a = readAccess(c, QString());
    } else if (c.stationFlag != 0) {
        a = readAccess(c, QString(), QStringLiteral("対象"));
    } else {
        const QString first = c.trimmed(u"駅名");
        // A list cell takes the numbers of the station whose name equals stationText; no
        // stationText means the first. If no name matches, all three values stay at -1 and no
        // minutes of another station are shown.
        if (c.stationText == first || c.stationText.isEmpty()) {
            if (!first.isEmpty())
                a = readAccess(c, QString());
        } else if (c.stationText == c.trimmed(u"駅名2")) {
            a = readAccess(c, QStringLiteral("2"));
        } else if (c.stationText == c.trimmed(u"駅名3")) {
            a = readAccess(c, QStringLiteral("3"));
        }
    }
    // Missing bus or walk minutes show a dash, a missing distance "&nbsp;". A bus value of 12
    // gives "12分".
    if (name == u"バス")
        return a.bus > 0 ? QString::number(a.bus) + QStringLiteral("分") : QStringLiteral("－");
    if (name == u"徒歩")
        return a.walk > 0 ? QString::number(a.walk) + QStringLiteral("分") : QStringLiteral("－");
    return a.dist > 0 ? SysLib::GetDistanceText(a.dist, true) : nbsp();
}

// The digit in the name settles the station here, so stationText and stationFlag play no part.
QString otherStationAccess(const Call& c, const QString& name) {
    const std::int16_t v = whole16(c.number(name));
    if (!(v > 0))
        return nbsp();
    return name.startsWith(u"距離") ? SysLib::GetDistanceText(v, true) : QString::number(v) + QStringLiteral("分");
}

// "N年" of a period column, "&nbsp;" for 0.
QString yearsPart(const Call& c, QStringView column) {
    return c.number(column) == 0 ? nbsp() : esc(c.text(column)) + QStringLiteral("年");
}

// Expects a name from countItems or any other whole-number column; the latter reach the last line.
// Results are HTML, so each text read from the row is escaped on its way out.
QString countColumn(const Call& c, const QString& name, const ldb::Field& field) {
    if (name == u"バス" || name == u"徒歩" || name == u"距離")
        return firstStationAccess(c, name);
    // The three names have two characters each, so a size of 3 allows exactly one more, which must
    // be 2 or 3.
    if (name.size() == 3 && (name.startsWith(u"バス") || name.startsWith(u"徒歩") || name.startsWith(u"距離"))
        && (name.endsWith(u'2') || name.endsWith(u'3')))
        return otherStationAccess(c, name);
    // All three names read the one merged column 共益費_管理費. What an amount of 0 looks like is left
    // to FormatYenAmount and its kKanrihi kind.
    if (name == u"共益費" || name == u"管理費" || name == u"共益費_管理費")
        return orNbsp(esc(SysLib::FormatYenAmount(whole(c.number(u"共益費_管理費")), true, SysLib::kKanrihi)));
    if (name == u"総戸数") {
        if (!(c.number(u"総戸数") > 0))
            return nbsp();
        // For 種別 2 the units are counted as lots (区画), otherwise as dwellings (戸).
        return esc(c.text(u"総戸数")) + (c.number(u"種別") == 2 ? QStringLiteral("区画") : QStringLiteral("戸"));
    }
    if (name == u"坪管理費")
        return orNbsp(esc(SysLib::FormatYenAmount(whole(c.number(u"坪管理費")), true, SysLib::kTsuboKanrihi)));
    // 更新期間 belongs to contract type 0 and 契約更新期間 to type 1, so at most one of the two items has a
    // value for a property.
    if (name == u"更新期間")
        return c.number(u"契約タイプ") == 0 ? yearsPart(c, u"更新期間") : nbsp();
    if (name == u"契約更新期間") {
        if (c.number(u"契約タイプ") != 1)
            return nbsp();
        // Outside lists a non-zero Design gets the years alone. Everywhere else years and months
        // are joined in this one item: 2 and 6 give "2年6ヶ月".
        if (c.listCell != -1 && HpGeneralSetting.Design != 0)
            return yearsPart(c, u"契約更新期間");
        const QString months = c.number(u"契約更新期間ヶ月") == 0
                                   ? nbsp()
                                   : esc(c.text(u"契約更新期間ヶ月")) + QStringLiteral("ヶ月");
        return yearsPart(c, u"契約更新期間") + months;
    }
    if (name == u"契約更新期間ヶ月") {
        if (c.number(u"契約タイプ") != 1)
            return nbsp();
        // Only Design 1 shows the months as an item of their own; the other designs get an empty
        // string, not "&nbsp;".
        if (HpGeneralSetting.Design != 1)
            return QString();
        const double months = c.number(name);
        return months == 0 ? nbsp() : numberText(months) + QStringLiteral("ヶ月");
    }
    if (name == u"契約タイプ") {
        // number() reads Null as 0, which would show 普通借家 for a contract type never entered. The
        // text is therefore tested first.
        if (field.text().isEmpty())
            return nbsp();
        return c.number(name) == 1 ? QStringLiteral("定期借家") : QStringLiteral("普通借家");
    }
    if (name == u"保証会社利用") {
        const double use = c.number(name);
        return use == 3 ? QStringLiteral("必須") : use == 2 ? QStringLiteral("不可") : use == 1 ? QStringLiteral("可") : nbsp();
    }
    // Whole-number columns without a rule of their own: the stored text if it is above 0,
    // otherwise "&nbsp;".
    return VbConvert::Val(field.text()) > 0 ? esc(field.text()) : nbsp();
}

// ---- money and measure columns ----

int zeroKind(const QString& column) {
    // Takes the column and not the requested name, so 敷引 and 償却 both arrive as 敷引_償却. The result
    // selects the text GetZeroText gives for an amount of 0.
    if (column == u"敷金")
        return SysLib::kShikikin;
    if (column == u"礼金")
        return SysLib::kReikin;
    if (column == u"保証金")
        return SysLib::kHosyoukin;
    if (column == u"敷引_償却")
        return SysLib::kShikibiki;
    if (column == u"仲介手数料")
        return SysLib::kTyuukai;
    return 12;  // 更新料金: no setting of its own
}

// Items whose unit stands in a column of its own, named after the value column with 単位 behind it.
// 敷引 and 償却 are listed beside the merged column because the test is made on the requested name.
bool isDeposit(const QString& name) {
    static const QSet<QString> names{QStringLiteral("礼金"), QStringLiteral("敷金"),    QStringLiteral("保証金"),
                                     QStringLiteral("敷引"), QStringLiteral("償却"),    QStringLiteral("仲介手数料"),
                                     QStringLiteral("敷引_償却")};
    return names.contains(name);
}

// amount goes into the markup unchanged, so callers must pass it already escaped.
QString rentText(const Call& c, const QString& amount) {
    return Html::MakePayChangeIcon(whole(c.number(u"物件番号")), c.listCell, c.audience) + QStringLiteral("<span class=\"yachin\">")
           + amount + QStringLiteral("</span>");
}

QString guideRent(const Call& c, double v) {
    // めやす表示 of the row governs the amount only. The link below is added on its own conditions,
    // even behind a "&nbsp;".
    QString r = c.row[u"めやす表示"].toBool() ? u'￥' + VbFormat::Format(v, u"###,##0") : nbsp();
    const HpGeneralSettingType& hp = HpGeneralSetting;
    if (!hp.MeyasuLink.isEmpty() && hp.AppearMeyasu == 1 && hp.Design == 0 && !hp.TxtAppearMeyasu.isEmpty() && !c.isList()) {
        // The address is the office's own setting, written in quotes here.
        r += QStringLiteral("<br ><a href=\"") + attr(hp.MeyasuLink) + QStringLiteral("\"> ") + esc(hp.TxtAppearMeyasu)
             + QStringLiteral("</a><br />");
    }
    return r;
}

// Called for values above 0 only; zero, negative and Null go to otherAmount. The branches test the
// requested name, while column serves to find the unit.
QString positiveAmount(const Call& c, const QString& name, const QString& column, double v) {
    // FormatYen may write its yen sign as a backslash; that is removed and the full-width sign put
    // in front.
    if (name == u"駐車場料金")
        return u'￥' + esc(mShellKt::FormatYen(v, 2).remove(u'\\'));
    // An amount without a unit can't be read as yen or months, so it is left out. For 敷引 the unit
    // comes from 敷引_償却単位; 2 with ヶ月 gives "2ヶ月".
    if (isDeposit(name) || name == u"調整費用") {
        const QString unit = c.text(column + QStringLiteral("単位"));
        return trimBlanks(unit).isEmpty() ? QString() : numberText(v) + esc(unit);
    }
    if (name == u"賃料")
        return rentText(c, u'￥' + esc(mShellKt::FormatComma(v, 4)));
    if (name == u"めやす賃料")
        return guideRent(c, v);
    if (name == u"更新料金") {
        // A renewal fee is shown for contract type 0 only, in line with 更新期間.
        if (c.number(u"契約タイプ") != 0)
            return QString();
        const QString unit = c.text(u"更新料金単位");
        const QString u = trimBlanks(unit);
        // The unit is compared trimmed but printed as stored. 1234567 with 円 gives "1,234,567円"; a
        // unit other than 円 and ヶ月 gives an empty string.
        if (u == u"円")
            return VbFormat::Format(v, u"###,###,##0") + esc(unit);
        if (u == u"ヶ月") {
            // At most two decimals and no point left behind a whole number ("2", "1.5").
            QString months = VbFormat::Format(v, u"##0.##");
            if (months.endsWith(u'.'))
                months.chop(1);
            return months + esc(unit);
        }
        return QString();
    }
    if (name == u"フリーレント") {
        const QString unit = c.text(u"フリーレント単位");
        return unit.isEmpty() ? QString() : numberText(v) + esc(unit);
    }
    if (name == u"坪賃料" || name == u"入居費用")
        return u'￥' + VbFormat::Format(v, u"###,##0");
    if (name == u"火災保険料" || name == u"諸費用額1" || name == u"諸費用額2" || name == u"諸費用額3" || name == u"諸費用額4")
        return VbFormat::Format(v, u"###,##0");
    if (name == u"面積㎡")
        return numberText(v) + QStringLiteral("m<sup>2</sup>");
    if (name == u"評価点")
        return numberText(v) + (HpGeneralSetting.Design == 0 ? QStringLiteral("点") : QString());
    if (name == u"車長" || name == u"車幅" || name == u"車高")
        return numberText(v) + QStringLiteral("cm");
    if (name == u"重量")
        return numberText(v) + u't';
    // Any other floating-point column shows its bare number, without a unit.
    return numberText(v);
}

// Receives zero, negative and Null values. v is 0 for Null as well, so the field is passed along
// to tell the two apart.
QString otherAmount(const Call& c, const QString& name, const QString& column, const ldb::Field& field, double v) {
    if (name == u"駐車場料金") {
        // Null means that nothing was entered and stays blank, while a stored 0 gets the text
        // FormatYenAmount has for free or missing parking.
        if (field.isNull())
            return nbsp();
        return orNbsp(esc(SysLib::FormatYenAmount(whole(v), true, SysLib::kTyuusya)));
    }
    if (isDeposit(name) || name == u"更新料金") {
        const QString unit = c.text(column + QStringLiteral("単位"));
        const QString u = trimBlanks(unit);
        if (u.isEmpty())
            return nbsp();
        // 実費 is a full answer without an amount, so it must be tested before the empty amount
        // below. It counts for 敷引_償却 only.
        if (u == u"実費" && column == u"敷引_償却")
            return esc(u);
        if (field.text().isEmpty())
            return nbsp();
        // A stored 0 takes the wording set for that kind of payment, with "0" handed over as the
        // fallback, and the unit follows it.
        if (v == 0)
            return esc(SysLib::GetZeroText(zeroKind(column), QStringLiteral("0"))) + esc(unit);
        return numberText(v) + esc(unit);
    }
    // A rent that is not above 0 shows the office's own wording, in the same span and with the
    // same change icon as a real amount.
    if (name == u"賃料")
        return rentText(c, esc(ConfigSetting.ChangingChinryo));
    if (name == u"坪賃料")
        return esc(ConfigSetting.ChangingTuboChinryo);
    return nbsp();
}

// ---- text columns ----

// A column shown: "&nbsp;" when blank, else its text (trimmed unless untrimmed is set).
QString show(const Call& c, const QString& column, bool untrimmed = false) {
    const QString text = c.text(column);
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return nbsp();
    const QString& v = untrimmed ? text : t;
    return cFixedKey::HtmlColumn(column) ? v : esc(v);
}

// The same choice as in firstStationAccess, but a stationText that matches none of the three falls
// back to the first station here. The names are compared and shown untrimmed.
QString stationColumn(const Call& c) {
    if (HpGeneralSetting.RealStation != 0 || c.listCell != -1)
        return show(c, QStringLiteral("駅名"), true);
    if (c.stationFlag != 0)
        return show(c, QStringLiteral("対象駅"), true);
    if (c.stationText.isEmpty() || c.stationText == c.text(u"駅名"))
        return show(c, QStringLiteral("駅名"), true);
    if (c.stationText == c.text(u"駅名2"))
        return show(c, QStringLiteral("駅名2"), true);
    if (c.stationText == c.text(u"駅名3"))
        return show(c, QStringLiteral("駅名3"), true);
    return show(c, QStringLiteral("駅名"), true);
}

// Here stationFlag comes before the list test: with the flag set, only a list cell reads 対象沿線.
// Without the flag stationText is matched outside lists too, and no match gives an empty string.
QString railwayColumn(const Call& c) {
    if (HpGeneralSetting.RealStation != 0)
        return show(c, QStringLiteral("沿線"), true);
    if (c.stationFlag != 0)
        return show(c, c.listCell == -1 ? QStringLiteral("対象沿線") : QStringLiteral("沿線"), true);
    if (c.stationText.isEmpty() || c.stationText == c.trimmed(u"駅名"))
        return show(c, QStringLiteral("沿線"), true);
    if (c.stationText == c.trimmed(u"駅名2"))
        return show(c, QStringLiteral("沿線2"), true);
    if (c.stationText == c.trimmed(u"駅名3"))
        return show(c, QStringLiteral("沿線3"), true);
    return QString();
}

// Shows the building date without the age. A missing date takes the text of WarekiToText for an
// empty string, as in buildingAgeItem.
QString builtColumn(const Call& c, const QString& name) {
    const QString text = c.text(name);
    QString t;
    if (trimBlanks(text).isEmpty()) {
        t = orNbsp(esc(mShellKt::WarekiToText(QString())));
    } else if (name == u"和暦築年月") {
        const qsizetype slash = text.indexOf(u'/');
        t = esc(text.contains(QStringLiteral("00")) && slash >= 0 ? text.left(slash) : text);
    } else {
        const qsizetype slash = text.indexOf(u'/');
        // "1998/04" is shown whole, "1998/00" only up to the slash as "1998"; a text ending in
        // "00" without a slash is left as it is.
        t = esc(!text.endsWith(QStringLiteral("00")) ? trimBlanks(text) : slash >= 0 ? text.left(slash) : text);
    }
    const QString icon = Html::MakeShinchikuIcon(c.listCell);
    // The icon is HTML and is added after the escaping, on a line of its own.
    if (!icon.isEmpty())
        t = orNbsp(t) + br() + icon;
    return t;
}

// The first seven characters of a "yyyy/mm/dd" text as a date (the first of its month).
QDate monthOf(const QString& v) {
    // The last part of the text need not be a day, as handoverText reads it as a part of the
    // month; only year and month are parsed. Text that is no date raises error 13 instead of
    // giving a blank cell.
    const auto d = VbDate::CDate(v.left(7));
    if (!d)
        throw VbError(13, VbError::describe(13), QStringLiteral("Html.GetFieldHtml"));
    return d->date();
}

// "2016年05月下旬", the year written with the pattern.
QString handoverText(const QString& v, QStringView yearPattern) {
    // The year goes through a real date because the era pattern needs one. Month and last part are
    // cut out by position, so the text must keep the form "yyyy/mm/dd" with leading zeros.
    return VbFormat::Format(monthOf(v), yearPattern) + VbFormat::Format(QVariant(v.mid(5, 2)), u"00") + QStringLiteral("月")
           + mShellKt::GetJunText(v.right(2));
}

// A timing text other than 期日指定 is the answer itself. Only with 期日指定, or no timing at all, is 引渡年月
// looked at.
QString handoverTiming(const Call& c) {
    const QString k = c.trimmed(u"引渡時期");
    if (!k.isEmpty() && k != u"期日指定")
        return esc(k);
    if (c.trimmed(u"引渡年月").isEmpty())
        return nbsp();
    const QString v = c.text(u"引渡年月");
    // Comparing texts gives the order of the dates because both sides have the form "yyyy/mm/dd"
    // with leading zeros. The day itself counts as reached: today 2016/05/20 and a handover of
    // 2016/05/20 give 即時.
    if (VbFormat::Format(Clock::today(), u"yyyy/mm/dd") >= v)
        return QStringLiteral("即時");
    return esc(handoverText(v, u"ggge年"));
}

// Without a distance the district is an ordinary text column; with one it is followed by the
// metres, as in " 450m". The walking time belongs to the separate (時間) items.
QString districtColumn(const Call& c, const QString& district, const QString& distance) {
    const double d = c.number(distance);
    if (d == 0)
        return show(c, district);
    const QString t = c.trimmed(district);
    return t.isEmpty() ? nbsp() : esc(t) + u' ' + numberText(d) + u'm';
}

// Picks the rule for a text or memo column by name; names without a rule end in show, trimmed and
// "&nbsp;" when blank.
QString textColumn(const Call& c, const QString& name) {
    if (name == u"駅名")
        return stationColumn(c);
    if (name == u"沿線")
        return railwayColumn(c);
    if (name == u"和暦築年月" || name == u"西暦築年月")
        return builtColumn(c, name);
    if (name == u"引渡年月")
        return c.trimmed(u"引渡年月").isEmpty() ? nbsp() : esc(handoverText(c.text(u"引渡年月"), u"yyyy年"));
    if (name == u"引渡時期")
        return handoverTiming(c);
    if (name == u"タイプ")
        return orNbsp(esc(trimBlanks(SysLib::ExpandTypeName(c.text(u"タイプ")))));
    if (name == u"登録日") {
        const QString text = c.text(u"登録日");
        if (text.isEmpty())
            return nbsp();
        // The stored text is parsed and written anew, so other spellings of a date come out as
        // "yyyy/mm/dd". An empty text is blank, but one that can't be read raises error 13.
        const auto d = VbDate::CDate(text);
        if (!d)
            throw VbError(13, VbError::describe(13), QStringLiteral("Html.GetFieldHtml"));
        return VbFormat::Format(d->date(), u"yyyy/mm/dd");
    }
    // The row's value is not used: the date comes from GetKakuninDate. The column must still exist
    // in the row, since renderColumn reads its type to get here.
    if (name == u"確認日")
        return VbFormat::Format(Html::GetKakuninDate(), u"yyyy/mm/dd");
    if (name == u"小学校区")
        return districtColumn(c, name, QStringLiteral("小学校距離"));
    if (name == u"中学校区")
        return districtColumn(c, name, QStringLiteral("中学校距離"));
    return show(c, name);
}

// ---- date columns ----

QString dateColumn(const QString& name, const ldb::Field& field) {
    // Two date columns have an output; any other gives an empty string. For 確認予定日 the field is
    // passed over and the date taken from GetKakuninYoteiDate.
    if (name == u"編集日")
        return field.isNull() ? QString() : VbFormat::Format(field.value(), u"yyyy/mm/dd hh:mm:ss");
    if (name == u"確認予定日")
        return VbFormat::Format(Html::GetKakuninYoteiDate(), u"yyyy/mm/dd");
    return QString();
}

bool numericType(ldb::FieldType t) {
    using ldb::FieldType;
    return t == FieldType::Double || t == FieldType::Single || t == FieldType::Long || t == FieldType::Integer;
}

} // namespace

QString renderColumn(const Call& c, const QString& fieldName) {
    // These aliases replace the name itself, so every later test sees only the real one.
    QString name = fieldName;
    if (name == u"総区画数")
        name = QStringLiteral("総戸数");
    else if (name == u"区画番号")
        name = QStringLiteral("号室");
    else if (name == u"構造")
        name = QStringLiteral("建物構造");
    // From here name is what was asked for and column is where the value is stored. They differ
    // for the merged pairs: 敷引 keeps its name but reads 敷引_償却.
    QString column = name;
    if (name == u"償却" || name == u"敷引")
        column = QStringLiteral("敷引_償却");
    else if (name == u"管理費" || name == u"共益費")
        column = QStringLiteral("共益費_管理費");

    const ldb::Field field = c.row[column];  // an unknown column raises 3265
    const ldb::FieldType type = field.type();
    // Must stand before the switch. A 徒歩 of 5 stored as a double would otherwise reach
    // positiveAmount and come out as "5" instead of "5分".
    if (numericType(type) && countItems().contains(name))
        return countColumn(c, name, field);
    switch (type) {
    case ldb::FieldType::Date: return dateColumn(name, field);
    case ldb::FieldType::Double:
    case ldb::FieldType::Single: {
        // Null becomes 0 and so goes to otherAmount, which looks at the field again where Null
        // matters.
        const double v = field.isNull() ? 0 : field.toDouble();
        return v > 0 ? positiveAmount(c, name, column, v) : otherAmount(c, name, column, field, v);
    }
    case ldb::FieldType::Text:
    case ldb::FieldType::Memo: return textColumn(c, name);
    case ldb::FieldType::Long:
    // Whole-number columns outside countItems come here too and get the plain last line of
    // countColumn. The money and unit formats apply only to columns stored as Double or Single.
    case ldb::FieldType::Integer: return countColumn(c, name, field);
    default: return QString();
    }
}

} // namespace HtmlField
