/*
 * Builds the text of one sheet cell from a copied database row. SetFaxValue looks the item key up
 * in the record, lets fieldValue word the column when it exists or pseudoValue compose a text when
 * it does not, and then decides on the unit. Amounts travel as text between these steps, with
 * NumberOf reading them and Plain writing them, and an empty string means that nothing is printed.
 * ConfigSetting supplies the property-number affix, the texts for rents without an amount and the
 * type names. The road, vehicle, fee and bus stop formatters work on plain arguments, so they need
 * no record.
 */
#include "agent/fax/FaxItemValues.h"

#include <cmath>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"

// ---- the record ----

FaxRecord FaxRecord::fromRecordset(ldb::Recordset& rs) {
    // Copies the row the recordset stands on, so the caller must check for the end first. Names
    // and Values are filled in step and share one index.
    FaxRecord r;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        r.Names << rs.field(i).name();
        r.Values << rs.field(i).value();
    }
    return r;
}

// Column names compare without regard to case, and the first match wins when a query returns the
// same name twice.
int FaxRecord::indexOf(const QString& name) const {
    for (int i = 0; i < Names.size(); ++i)
        if (Names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Throws for a column the row lacks, whereas a Null column comes back as a Null value. Code that
// must tolerate a missing column checks indexOf first or goes through get.
QVariant FaxRecord::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw AppError(3265, QStringLiteral("コレクションに項目がありません。（") + name + u'）');
    return Values.value(i);
}

namespace {

QString textOf(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Plain keeps large amounts out of exponent form, which NumberOf would cut off at the e:
    // 10000000 stays 10000000.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return FaxValues::Plain(v.toDouble());
    return v.toString();
}

// Accepts a boolean, the word True in any case, or a number other than 0, so -1 counts as true.
// Null and text that is not wholly a number count as false.
bool isTrue(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok && n != 0;
}

} // namespace

QString FaxRecord::text(const QString& name) const { return textOf(value(name)); }

namespace FaxValues {

namespace {

// A field read by name; a field the record lacks reads as empty (only the unit columns
// must exist).
QString get(const FaxRecord& r, const QString& name) {
    return r.indexOf(name) < 0 ? QString() : r.text(name);
}
// A missing, Null or non-numeric column reads as 0, so a row without 種別 is treated as kind 0 and
// not as parking.
double num(const FaxRecord& r, const QString& name) { return NumberOf(get(r, name)); }

QString yen(double amount) { return SysLib::FormatYenAmount(VbConvert::CLng(amount), false, 12); }

// A number pattern applied to a value ("#", "0", ",", ".").
QString applyPattern(double n, const QString& pattern) {
    // With the pattern ###,###.## the value 1234.5 is first written as 1234.50, loses its spare
    // zero and is grouped to 1,234.5. Each # allows a digit, each 0 forces one, and a comma
    // anywhere before the point turns grouping on.
    const qsizetype point = pattern.indexOf(u'.');
    const QString intPat = point < 0 ? pattern : pattern.left(point);
    const QString decPat = point < 0 ? QString() : pattern.mid(point + 1);
    const int minInt = int(intPat.count(u'0'));
    const bool group = intPat.contains(u',');
    const int minDec = int(decPat.count(u'0'));
    const int maxDec = int(decPat.count(u'0') + decPat.count(u'#'));
    // Works on the absolute value, rounded to the most decimals the pattern allows; the sign is
    // put back at the end.
    QString s = QString::number(std::fabs(n), 'f', maxDec);
    QString ip = s, dp;
    if (const qsizetype p = s.indexOf(u'.'); p >= 0) {
        ip = s.left(p);
        dp = s.mid(p + 1);
    }
    while (dp.size() > minDec && dp.endsWith(u'0'))
        dp.chop(1);
    // Without a 0 before the point a zero whole part disappears: 0.5 becomes .5 and 0 becomes
    // empty. FormatRoadLine relies on this to spot a zero measure.
    if (ip == u"0" && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    // Inserts from the right, so earlier insertions do not shift the later places: 1234567 becomes
    // 1234,567 and then 1,234,567. Stopping above 0 avoids a leading comma for 123456.
    if (group && ip.size() > 3)
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, u',');
    if (ip.isEmpty() && dp.isEmpty())
        return QString();
    // A value that rounds to a bare zero loses its minus: -0.4 with the pattern 0 gives 0.
    const bool negative = n < 0 && (ip.count(u'0') + ip.count(u',') != ip.size() || !dp.isEmpty());
    return (negative ? QStringLiteral("-") : QString()) + ip + (dp.isEmpty() ? QString() : u'.' + dp);
}

// The configured text serves as a Like pattern, so wildcard characters in it match as wildcards.
bool likeZeroText(const QString& value, const QString& zeroText) {
    return ldb::LikePattern::matches(value, zeroText, Qt::CaseSensitive);
}

// field is the column's spelling in the record, while the branches compare key exactly, case
// included. Setting final tells SetFaxValue that the text is finished and must get neither a unit
// nor the blanking of zeros. Keys without a branch return the column text unchanged.
QString fieldValue(const FaxRecord& r, const QString& key, const QString& field, bool& final) {
    const QString t = r.text(field);
    const double n = NumberOf(t);
    const int kind = int(num(r, QStringLiteral("種別")));
    const bool parking = kind == 2;
    static const QStringList access = {u"バス"_qs, u"バス2"_qs, u"バス3"_qs, u"徒歩"_qs, u"徒歩2"_qs,
                                       u"徒歩3"_qs, u"距離"_qs, u"距離2"_qs, u"距離3"_qs};
    static const QStringList positiveOnly = {u"修繕積立費"_qs, u"駐車場月額"_qs, u"私道面積"_qs, u"借地料"_qs, u"入居費用"_qs};
    if (key == u"物件番号")
        return ConfigSetting.BukkenAddMode != 0 ? t + ConfigSetting.AddText : ConfigSetting.AddText + t;
    if (key == u"種別") {
        switch (int(n)) {
        case 0: return QStringLiteral("居住用");
        case 1: return QStringLiteral("事業用");
        case 2: return QStringLiteral("駐車場");
        default: return QStringLiteral("不明");
        }
    }
    if (key == u"間取") {
        if (parking)
            return QString();
        // Needs a room count above 0 and a layout text: 2 with LDK gives 2LDK, and a 間取予備 of S
        // makes it 2LDK＋S. The addition is never printed by itself.
        QString v = num(r, QStringLiteral("部屋数")) > 0 && !t.isEmpty() ? get(r, QStringLiteral("部屋数")) + t : QString();
        if (!v.isEmpty() && !get(r, QStringLiteral("間取予備")).isEmpty())
            v += u'＋' + get(r, QStringLiteral("間取予備"));
        return v;
    }
    if (key == u"公開オプション") {
        switch (int(n)) {
        case 0: return QStringLiteral("通常公開");
        case 1: return QStringLiteral("メール公開");
        case 2: return QStringLiteral("会員公開");
        default: return QString();
        }
    }
    if (access.contains(key) || positiveOnly.contains(key))
        return n > 0 ? t : QString();
    if (key == u"火災保険料")
        return !parking && n > 0 ? t : QString();
    if (key == u"共益費_管理費" || key == u"駐車場料金" || key == u"坪管理費") {
        // Only a negative amount is blank here. Zero, and a Null column that reads as 0, goes
        // through yen and survives because final is set; the general rule in SetFaxValue would
        // blank it.
        final = true;
        return n < 0 ? QString() : yen(n);
    }
    // Covers 諸費用額1 to 諸費用額4. Unlike the charges above, an empty column is told apart from 0: the
    // first prints nothing, the second is formatted as an amount.
    if (key.startsWith(u"諸費用額") && key.size() == 5 && key.back() >= u'1' && key.back() <= u'4') {
        final = true;
        return t.isEmpty() || n < 0 ? QString() : yen(n);
    }
    if (key == u"住所2" || key == u"レインズ番号")
        return u'\'' + t;
    // Without an amount above 0 the office's configured text takes the place of the rent;
    // SetFaxValue recognises that text and leaves the 円 off.
    if (key == u"賃料")
        return n > 0 ? Plain(n) : ConfigSetting.ChangingChinryo;
    if (key == u"坪賃料") {
        if (kind == 0)
            return QString();
        return n > 0 ? Plain(n) : ConfigSetting.ChangingTuboChinryo;
    }
    // Floor -1 becomes B1, 0 is blank and 3 stays 3. The leading B matters later: SetFaxValue
    // looks for it to keep basement floors.
    if (key == u"階" || key == u"階迄") {
        if (n < 0)
            return u'B' + t.mid(t.indexOf(u'-') + 1, 1);
        return n == 0 ? QString() : t;
    }
    if (key == u"契約タイプ")
        return parking ? QString() : n != 0 ? QStringLiteral("定期借家") : QStringLiteral("普通借家");
    // The years and months are worded here in full, 2 and 6 giving 2年6ヶ月, and GetFieldUnit has no
    // unit for this key, so nothing is added twice.
    if (key == u"契約更新期間") {
        if (parking)
            return QString();
        QString v;
        if (n > 0)
            v = Plain(n) + u'年';
        if (const double m = num(r, QStringLiteral("契約更新期間ヶ月")); m > 0)
            v += Plain(m) + QStringLiteral("ヶ月");
        return v;
    }
    if (key == u"フリーレント")
        return parking ? QString() : Plain(n);
    // Printed only when めやす表示 is set; a record without that column counts as not set and does not
    // raise an error.
    if (key == u"めやす賃料")
        return parking || !isTrue(r.indexOf(u"めやす表示"_qs) < 0 ? QVariant() : r.value(u"めやす表示"_qs)) ? QString()
                                                                                                    : Plain(n);
    if (key == u"和暦築年月" || key == u"火災保険")
        return parking ? QString() : t;
    if (key == u"車長" || key == u"車幅" || key == u"車高" || key == u"重量")
        return parking && n > 0 ? t : QString();
    if (key == u"消費税")
        return parking ? (isTrue(r.value(field)) ? QStringLiteral("税込") : QStringLiteral("税無")) : QString();
    if (key == u"Webコメント" || key == u"携帯Webコメント" || key == u"フリーテキスト")
        return mShellKt::RemoveHtmlTags(t);
    return t;
}

// Items composed from several columns or from none. They already include their units, and a key
// known neither here nor as a column gives an empty text.
QString pseudoValue(const FaxRecord& r, const QString& key, const QString& lineFeed) {
    const int kind = int(num(r, QStringLiteral("種別")));
    const bool parking = kind == 2;
    if (key == u"施設・バス停名") {
        if (get(r, QStringLiteral("バス停種別")).isEmpty())
            return QString();
        return MoyoriConv(get(r, QStringLiteral("バス停名")), get(r, QStringLiteral("バス停手段")),
                          qint16(num(r, QStringLiteral("バス停時間"))));
    }
    if (key == u"物件状況")
        return QStringLiteral("有・終了");
    if (key == u"物件状況(+)")
        return QStringLiteral("有・終了・商談中");
    if (key == u"広告チラシ掲載" || key == u"ホームページ掲載")
        return QStringLiteral("ＯＫ・ＮＧ");
    if (key == u"賃料変更" || key == u"価格変更")
        return QStringLiteral("無・有（　　　　）");
    if (key == u"諸費用(全て)") {
        QStringList lines;
        for (int i = 1; i <= 4; ++i) {
            const QString amount = get(r, QStringLiteral("諸費用額%1").arg(i));
            // -1 stands for no amount, because 0 is a real amount that FormatFeeLine prints after
            // the name.
            lines << FormatFeeLine(get(r, QStringLiteral("諸費用名%1").arg(i)),
                                   amount.isEmpty() ? -1 : VbConvert::CLng(NumberOf(amount)));
        }
        return JoinLines(lines, lineFeed);
    }
    if (key == u"接道(全て)") {
        QStringList lines;
        for (int i = 1; i <= 4; ++i)
            lines << FormatRoadLine(get(r, QStringLiteral("接道方向%1").arg(i)), Plain(num(r, QStringLiteral("幅員%1").arg(i))),
                                    get(r, QStringLiteral("接道種別%1").arg(i)), get(r, QStringLiteral("位置指定%1").arg(i)),
                                    Plain(num(r, QStringLiteral("接面%1").arg(i))));
        return JoinLines(lines, lineFeed);
    }
    if (key == u"借地期間") {
        QString v;
        // Years and months are independent here, so 10 years and 0 months give 10年. The date 借地期限
        // below is different: it needs both parts or prints nothing.
        if (num(r, QStringLiteral("借地期間年")) != 0)
            v = get(r, QStringLiteral("借地期間年")) + u'年';
        if (num(r, QStringLiteral("借地期間月")) != 0)
            v += get(r, QStringLiteral("借地期間月")) + QStringLiteral("ヶ月");
        return v;
    }
    if (key == u"借地期限") {
        if (num(r, QStringLiteral("借地期限年")) == 0 || num(r, QStringLiteral("借地期限月")) == 0)
            return QString();
        return get(r, QStringLiteral("借地期限年")) + u'年' + get(r, QStringLiteral("借地期限月")) + u'月';
    }
    if (key == u"面積(坪)") {
        if (num(r, QStringLiteral("面積㎡")) == 0)
            return QString();
        return SysLib::SquareMeterToTsubo(get(r, QStringLiteral("面積㎡"))) + u'坪';
    }
    if (key == u"種目名")
        return parking ? QString() : GetSyumokuNames(kind, get(r, QStringLiteral("種目コード")));
    if (key == u"車両制限") {
        if (!parking)
            return QString();
        // Reads through get, so a query without one of the limit columns just loses that part.
        return FormatVehicleLimits([&r](const QString& name) { return get(r, name); });
    }
    return QString();
}

} // namespace

// Reads the number at the start of a text and ignores the rest: 12.5m gives 12.5, -3 gives -3, and
// 1,200 gives 1 because a comma ends the number. Text such as B1 gives 0, which callers cannot
// tell from a real zero.
double NumberOf(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype digitsFrom = i;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            continue;
        if (t[i] == u'.' && !point) {
            point = true;
            continue;
        }
        break;
    }
    // Catches an empty text and a lone sign; a lone point passes this test and gives 0 through the
    // failed conversion below.
    if (i == digitsFrom)
        return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

// Whole values below 1e15 are written as integers, a bound that also keeps the conversion to
// qint64 in range. Others get up to ten decimals without spare zeros, so 12.50 becomes 12.5.
QString Plain(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString s = QString::number(value, 'f', 10);
    // The point has to go last: it stops this loop, so the zeros of the whole part are kept.
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// Extends the caller's format in place when the value has decimals: 4.25 turns ###,### into
// ###,###.### and comes out as 4.25. A caller using the same variable again must reset it first.
QString FormatDeFactoStandard(const QVariant& value, QString& format) {
    const QString text = textOf(value);
    const double n = NumberOf(text);
    if (n != std::trunc(n)) {
        const qsizetype point = text.lastIndexOf(u'.');
        if (point >= 0)
            format += u'.' + QString(text.size() - point, u'#');
    }
    return applyPattern(n, format);
}

// Needs a stop name for any text; a means of arrival and minutes of 0 or more add the rest, as in
// 駅前より徒歩5分. Negative minutes leave the name alone.
QString MoyoriConv(const QString& busStop, const QString& arrival, qint16 minutes) {
    if (busStop.isEmpty())
        return QString();
    if (arrival.isEmpty() || minutes < 0)
        return busStop;
    return busStop + QStringLiteral("より") + arrival + QString::number(minutes) + u'分';
}

QString GetFieldUnit(const FaxRecord& r, const QString& key) {
    const auto in = [&key](std::initializer_list<const char16_t*> keys) {
        for (const char16_t* k : keys)
            if (key == QStringView(k))
                return true;
        return false;
    };
    if (in({u"徒歩", u"徒歩2", u"徒歩3", u"バス", u"バス2", u"バス3", u"車", u"車2", u"車3"}))
        return QStringLiteral("分");
    if (in({u"距離", u"距離2", u"距離3"}))
        return QStringLiteral("m");
    if (in({u"価格", u"坪単価", u"年間収入"}))
        return QStringLiteral("万円");
    if (key == u"総戸数")
        return int(num(r, QStringLiteral("種別"))) == 2 ? QStringLiteral("区画") : QStringLiteral("戸");
    if (in({u"坪賃料", u"管理費", u"共益費", u"共益費_管理費", u"火災保険料", u"坪管理費", u"入居費用", u"修繕積立費",
            u"駐車場月額", u"駐車場料金", u"借地料", u"諸費用月額", u"賃料", u"めやす賃料"}))
        return QStringLiteral("円");
    if (in({u"面積㎡", u"土地面積", u"建物面積", u"私道面積", u"バルコニ面積"}))
        return QStringLiteral("㎡");
    if (in({u"利回り", u"建ぺい率1", u"建ぺい率2", u"容積率1", u"容積率2"}))
        return QStringLiteral("％");
    if (in({u"幅員1", u"幅員2", u"幅員3", u"幅員4", u"接面1", u"接面2", u"接面3", u"接面4"}))
        return QStringLiteral("ｍ");
    if (in({u"階", u"階建"}))
        return QStringLiteral("階");
    if (in({u"位置指定1", u"位置指定2", u"位置指定3", u"位置指定4"}))
        return QStringLiteral("位置指定");
    if (key == u"借地期間年")
        return QStringLiteral("年");
    if (key == u"借地期間月")
        return QStringLiteral("ヶ月");
    const std::pair<const char16_t*, const char16_t*> unitColumns[] = {
        {u"フリーレント", u"フリーレント単位"}, {u"礼金", u"礼金単位"},     {u"敷金", u"敷金単位"},
        {u"保証金", u"保証金単位"},             {u"敷引", u"敷引_償却単位"}, {u"償却", u"敷引_償却単位"},
        {u"敷引_償却", u"敷引_償却単位"},       {u"手数料", u"手数料単位"},  {u"仲介手数料", u"仲介手数料単位"},
        {u"更新料金", u"更新料単位"},           {u"調整費用", u"調整費用単位"}};
    // These units are data of the property, read from a companion column that several items may
    // share, as 敷引 and 償却 do. The read uses text and not get, so a query that does not select the
    // unit column raises AppError 3265.
    for (const auto& [k, column] : unitColumns)
        if (key == QStringView(k))
            return r.text(QString::fromUtf16(column)).trimmed();
    if (in({u"車長", u"車幅", u"車高"}))
        return QStringLiteral("cm");
    if (key == u"重量")
        return QStringLiteral("ｔ");
    return QString();
}

QString SetFaxValue(const FaxRecord& record, const QString& key, const QString& lineFeed) {
    // The presence of the column decides the route, not its content: a Null column still goes to
    // fieldValue.
    const int field = record.indexOf(key);
    bool final = false;
    const QString value =
        field >= 0 ? fieldValue(record, key, record.Names[field], final) : pseudoValue(record, key, lineFeed);
    if (final)
        return value;
    QString unit;
    // When the configured text was used the unit must stay empty, because the last rule below
    // would read that text as 0 and blank it.
    if (key == u"賃料")
        unit = likeZeroText(value, ConfigSetting.ChangingChinryo) ? QString() : QStringLiteral("円");
    else if (key == u"坪賃料")
        unit = likeZeroText(value, ConfigSetting.ChangingTuboChinryo) ? QString() : QStringLiteral("円");
    else if (key != u"車両制限")
        unit = GetFieldUnit(record, key);
    // Here the unit goes in front of the value, unlike the other items. The length test limits
    // this to the keys with one character after 位置指定.
    if (key.startsWith(u"位置指定") && key.size() == 5)
        return value.isEmpty() ? QString() : unit + value;
    // 実費 as the unit is printed by itself whatever the amount. Otherwise an amount of 0 is kept
    // with its unit, which the general rule below would blank.
    if (key == u"敷引_償却") {
        if (unit == u"実費")
            return unit;
        return value.isEmpty() ? QString() : value + unit;
    }
    // Without a unit the text is returned as it stands, so a 0 stays visible for such items.
    if (unit.isEmpty())
        return value;
    // B1 reads as 0 in NumberOf, so basement floors need this test to come out as B1階. Other texts
    // that read as 0 are blanked with their unit: 0 minutes prints nothing.
    const bool basement = value.size() >= 2 && value[0] == u'B' && value[1].isDigit();
    return basement || NumberOf(value) != 0 ? value + unit : QString();
}

// Empty entries are dropped before joining, so unused fees or roads leave no blank lines between
// the others.
QString JoinLines(const QStringList& lines, const QString& lineFeed) {
    QStringList kept;
    for (const QString& l : lines)
        if (!l.isEmpty())
            kept << l;
    return kept.join(lineFeed);
}

// The formatted number serves only to test for zero; the measure is printed as passed in.
// Direction 南, width 4, kind 公道 and frontage 0 give 南 4m(幅員) 公道.
QString FormatRoadLine(const QString& direction, const QString& width, const QString& kind,
                       const QString& designation, const QString& frontage) {
    QStringList parts;
    QString format = QStringLiteral("###,###");
    if (!direction.isEmpty())
        parts << direction;
    if (!FormatDeFactoStandard(width, format).isEmpty())
        parts << width + QStringLiteral("m(幅員)");
    if (!kind.isEmpty())
        parts << kind;
    if (!designation.isEmpty())
        parts << QStringLiteral("位置指定") + designation;
    // Reset because a width with decimals has lengthened the format in the call above.
    format = QStringLiteral("###,###");
    if (!FormatDeFactoStandard(frontage, format).isEmpty())
        parts << frontage + QStringLiteral("m(接面)");
    return parts.join(u' ');
}

// Takes a reader function instead of a record, so the values can come from elsewhere. A length of
// 480 and a weight of 2 with no other limits give 車長480cm 重量2ｔ.
QString FormatVehicleLimits(const std::function<QString(const QString&)>& text) {
    QStringList parts;
    const std::pair<const char16_t*, const char16_t*> limits[] = {
        {u"車長", u"cm"}, {u"車幅", u"cm"}, {u"車高", u"cm"}, {u"重量", u"ｔ"}};
    for (const auto& [field, unit] : limits)
        if (NumberOf(text(QString::fromUtf16(field))) > 0)
            parts << QString::fromUtf16(field) + text(QString::fromUtf16(field)) + QString::fromUtf16(unit);
    return parts.join(u' ');
}

// Without a name an amount is not printed at all. A negative amount means none is known and leaves
// the name alone, while 0 is formatted like any other.
QString FormatFeeLine(const QString& name, qint32 amount) {
    if (name.isEmpty())
        return QString();
    if (amount < 0)
        return name;
    return name + QStringLiteral(": ") + SysLib::FormatYenAmount(amount, false, SysLib::kSyohiyou);
}

// The first two characters of code are flags, one for each name: 01 gives the second name, 11 both
// joined by 、. A kind other than 0 takes the second set of names.
QString GetSyumokuNames(int kind, const QString& code) {
    if (code.isEmpty())
        return QString();
    const auto& names = ConfigSetting.Syubetu[kind != 0 ? 1 : 0].SyumokuName;
    QStringList out;
    for (int pos = 0; pos < 2 && pos < code.size(); ++pos)
        if (code[pos] == u'1')
            out << names[std::size_t(pos)];
    return out.join(u'、');
}

int CountOccurrences(const QString& text, const QString& searched) {
    if (searched.isEmpty())
        return 0;
    // The search resumes one character after each hit, so overlapping matches count: aa occurs
    // twice in aaa.
    int count = 0;
    for (qsizetype at = text.indexOf(searched); at >= 0; at = text.indexOf(searched, at + 1))
        ++count;
    return count;
}

} // namespace FaxValues
