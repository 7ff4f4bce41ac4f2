// The cell text of one print item for one record: column renames, the value read as
// the database gives it as text, the item rules (codes, units, amounts, addresses,
// dates) and then the rules of the typing column's declared type.
#include <QHash>
#include <QRegularExpression>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "print/report/fEstRept.h"

namespace {

using ldb::FieldType;

// Items known by another column.
QString columnOf(const QString& item) {
    // Built once, on the first call. An item that is not in the table is read under its own name,
    // so an entry is needed just where item and column differ.
    static const QHash<QString, QString> renames = {
        {QStringLiteral("構造"), QStringLiteral("建物構造")},
        {QStringLiteral("最終原紙送信"), QStringLiteral("最終原紙送信日")},
        {QStringLiteral("最終図面送信"), QStringLiteral("最終図面送信日")},
        {QStringLiteral("最終間取送信"), QStringLiteral("最終間取送信日")},
        {QStringLiteral("最終写真送信"), QStringLiteral("最終写真送信日")},
        {QStringLiteral("最終地図送信"), QStringLiteral("最終地図送信日")},
        {QStringLiteral("総区画数"), QStringLiteral("総戸数")},
        {QStringLiteral("区画番号"), QStringLiteral("号室")},
    };
    return renames.value(item, item);
}

// The two patterns are anchored at both ends and let anything stand in between, so 間取有無 and 間取2有無
// both match, while a plain 間取 does not and stays an ordinary item.
bool isImageItem(const QString& item) {
    static const QRegularExpression madori(QStringLiteral("^間取.*有無$"));
    static const QRegularExpression photo(QStringLiteral("^写真.*有無$"));
    return item == u"原紙有無" || item == u"図面有無" || item == u"地図有無" || item == u"動画有無"
           || madori.match(item).hasMatch() || photo.match(item).hasMatch();
}

// Items whose text is built from other columns: their own column is not read.
bool isDerivedItem(const QString& item) {
    // An item listed here must get its text from a branch of its own further on, because its value
    // starts out empty.
    return item == u"通し番号" || item == u"住所" || item == u"種目名" || item == u"面積(坪)" || isImageItem(item);
}

// The sent list's number and code items print the number or code column whatever their
// own (物件No has no column of its own there).
bool isSentListKey(const QString& item) {
    return item == u"物件番号" || item == u"物件コード" || item == u"物件No" || item == u"顧客番号" || item == u"顧客コード";
}

// Lenient reading: text without a leading number, and empty text, count as 0. Callers that must
// refuse such text use VbConvert::CDbl instead.
double number(const QString& text) { return VbConvert::Val(text); }

// Exact, case-sensitive tests. A text such as "-1" is neither true nor false here, and the item
// rules then print it as read.
bool isTrue(const QString& text) { return text == u"True" || text == u"1"; }
bool isFalse(const QString& text) { return text == u"False" || text == u"0"; }

// A value read as Yes/No: True/False, or a number (not 0 is true); anything else is a
// type mismatch.
bool asBoolean(const QString& text) {
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return VbConvert::CDbl(text) != 0;
}

// The code is the index into names, counted from 0: for 物件分類 "2" gives 成約済. Empty text, text that
// is no whole number and a code past the end come back unchanged, so "4" prints as "4".
QString mapped(const QString& value, std::initializer_list<const char16_t*> names) {
    bool ok = false;
    const int code = value.toInt(&ok);
    // The range test has to come before the pointer step below, which would otherwise read outside
    // the list.
    if (!ok || code < 0 || code >= int(names.size()))
        return value;
    return QString::fromUtf16(*(names.begin() + code));
}

// The amount text of a whole number: "" below 0, "-" for 0, else "###,##0円".
QString amountText(double value) {
    // Rounding comes before the sign is judged, half to even: 1234.5 is shown as 1,234円, and 0.4
    // becomes 0 and prints "-".
    return SysLib::FormatYenAmount(static_cast<std::int32_t>(VbConvert::roundHalfEven(value)), false, -1);
}

// 駐車場料金 and 坪管理費: a strict number; an empty value prints as 0 does without its
// zero text.
QString strictAmount(const QString& value, std::int16_t zeroSwitch, const QString& zeroText) {
    // Empty text has to leave before the strict conversion, which takes it as a type mismatch.
    if (value.isEmpty())
        return amountText(0);
    const double n = VbConvert::CDbl(value);
    // The zero text needs an exact 0 and the switch at 1. With another switch value 0 prints "-",
    // and so does 0.3, which gets there by rounding.
    if (n == 0 && zeroSwitch == 1)
        return zeroText;
    return amountText(n);
}

// Without a unit nothing is printed, whatever the value. With the unit ヶ月, "2" gives "2ヶ月", "0"
// gives zeroText when the switch is 1 and "0ヶ月" otherwise, and a negative value gives nothing. The
// unit is trimmed for the test but appended as it is.
QString zeroRule(const QString& value, const QString& unit, std::int16_t zeroSwitch, const QString& zeroText) {
    const double n = number(value);
    const bool hasUnit = !unit.trimmed().isEmpty();
    if (n == 0 && hasUnit)
        return zeroSwitch == 1 ? zeroText : value + unit;
    return n >= 0 && hasUnit ? value + unit : QString();
}

QString field(const ldb::Recordset& rs, const QString& column) { return rs[column].text(); }

// Rules of integer and floating-point typing columns.
QString numericRule(const QString& typing, const QString& value, const QString& unit, const ldb::Recordset& rs) {
    const ConfigSettingType& c = ConfigSetting;
    // The value may already carry text from the item rules. Val stops at the first character that
    // cannot belong to a number, so "85,000" counts as 85: good enough for the sign tests below,
    // not as an amount.
    const double n = number(value);
    static const QHash<QString, int> accessRank = {
        {QStringLiteral("徒歩"), 1},  {QStringLiteral("距離"), 1},  {QStringLiteral("徒歩2"), 2},
        {QStringLiteral("距離2"), 2}, {QStringLiteral("徒歩3"), 3}, {QStringLiteral("距離3"), 3},
    };
    // A column missing from the table yields 0, which is why the ranks start at 1. The rank picks
    // the station column: 駅名 for 1, 駅名2 and 駅名3 for the others.
    if (const int rank = accessRank.value(typing); rank > 0) {
        const QString station = field(rs, rank == 1 ? QStringLiteral("駅名") : QStringLiteral("駅名%1").arg(rank));
        // A walking time or distance means nothing without its station, so it is dropped when the
        // station name is empty.
        if (n <= 0 || station.isEmpty())
            return QString();
        // The distance text comes complete from GetDistanceText, and the unit set by the item
        // rules is not appended. The fraction is cut off, not rounded: 450.7 is passed as 450.
        if (typing.startsWith(u"距離"))
            return SysLib::GetDistanceText(static_cast<std::int32_t>(VbConvert::Fix(n)), true);
        return value + unit;
    }
    if (typing == u"バス停時間")
        return n > 0 ? value + unit : QString();
    static const QStringList fees = {QStringLiteral("諸費用額1"), QStringLiteral("諸費用額2"), QStringLiteral("諸費用額3"),
                                     QStringLiteral("諸費用額4")};
    if (fees.contains(typing))
        return fEstRept::FormatYen(value);
    // With the unit 実費 the word alone is printed and the amount is left out.
    if (typing == u"敷引_償却")
        return unit == u"実費" ? unit : zeroRule(value, unit, c.intShikibkiZero, c.strShikibkiZero);
    if (typing == u"礼金")
        return zeroRule(value, unit, c.intReikinZero, c.strReikinZero);
    if (typing == u"敷金")
        return zeroRule(value, unit, c.intShikikinZero, c.strShikikinZero);
    if (typing == u"保証金")
        return zeroRule(value, unit, c.intHosyoukinZero, c.strHosyoukinZero);
    if (typing == u"仲介手数料")
        return zeroRule(value, unit, c.intTyuukaiZero, c.strTyuukaiZero);
    // Unlike zeroRule there is no zero text here: "0" with a unit prints as 0 and the unit.
    if (typing == u"償却" || typing == u"手数料")
        return n >= 0 && !unit.trimmed().isEmpty() ? value + unit : QString();
    if (typing == u"階" || typing == u"階迄") {
        // Rounded first, so 0.5 becomes 0 and prints nothing. Negative floors are passed on to
        // FormatFloor.
        const auto floor = static_cast<std::int32_t>(VbConvert::roundHalfEven(n));
        return floor == 0 ? QString() : mShellKt::FormatFloor(floor);
    }
    // A rent of 0 or less, or an empty one, is replaced by the configured text instead of being
    // left blank.
    if (typing == u"賃料")
        return n > 0 ? value + unit : c.ChangingChinryo;
    if (typing == u"坪賃料") {
        // This test comes first so that a record with 種別 0 stays blank and does not get the
        // replacement text.
        if (number(field(rs, QStringLiteral("種別"))) == 0)
            return QString();
        return n > 0 ? value + unit : c.ChangingTuboChinryo;
    }
    // By now many of these values are words or finished amounts, such as 成約済 or "-". Val reads
    // those as 0, and the closing rule of this function would blank them. A numeric column whose
    // item rule yields such text has to be listed here.
    static const QStringList asStored = {
        QStringLiteral("物件分類"),     QStringLiteral("物件番号"),     QStringLiteral("種別"),
        QStringLiteral("顧客種別"),     QStringLiteral("公開オプション"), QStringLiteral("広告可"),
        QStringLiteral("HP公開"),       QStringLiteral("画像公開"),     QStringLiteral("共益費_管理費"),
        QStringLiteral("駐車場料金"),   QStringLiteral("坪管理費"),     QStringLiteral("沿線番号"),
        QStringLiteral("駅番号"),       QStringLiteral("沿線番号2"),    QStringLiteral("駅番号2"),
        QStringLiteral("沿線番号3"),    QStringLiteral("駅番号3"),      QStringLiteral("沿線表示番号"),
        QStringLiteral("駅表示番号"),   QStringLiteral("沿線表示番号2"), QStringLiteral("駅表示番号2"),
        QStringLiteral("沿線表示番号3"), QStringLiteral("駅表示番号3"), QStringLiteral("契約タイプ"),
    };
    if (asStored.contains(typing))
        return value;
    if (typing == u"保証会社利用") {
        if (n == 0)
            return QString();
        return n == 1 ? QStringLiteral("可") : n == 2 ? QStringLiteral("不可") : n == 3 ? QStringLiteral("必須") : value;
    }
    // The item rules set no unit for the vehicle limits, so it is added here: "180" gives "180cm".
    const bool zeroOrEmpty = value.isEmpty() || n == 0;
    if (typing == u"車長" || typing == u"車幅" || typing == u"車高")
        return zeroOrEmpty ? QString() : value + QStringLiteral("cm");
    if (typing == u"重量")
        return zeroOrEmpty ? QString() : value + QStringLiteral("t");
    // The rule for the remaining numeric columns: 年齢 "35" gives "35歳", while 0, a negative or an
    // empty value prints nothing.
    return n > 0 ? value + unit : QString();
}

// The value passed in is empty for the key items and for 住所, so those read their column here. The
// rest use the value as read, without units or type rules.
QString sentListText(const QString& item, const QString& value, const ldb::Recordset& rs) {
    if (item == u"物件番号" || item == u"物件コード" || item == u"物件No")
        return field(rs, ConfigSetting.BCodeMode != 0 ? QStringLiteral("物件コード") : QStringLiteral("物件番号"));
    if (item == u"顧客番号" || item == u"顧客コード")
        return field(rs, ConfigSetting.CCodeMode != 0 ? QStringLiteral("顧客コード") : QStringLiteral("顧客番号"));
    // The text must be exactly "True" to give the mark; anything else, empty text included, prints
    // nothing.
    if (item == u"案内" || item == u"再送" || item == u"部屋止め送信" || item == u"商談中送信" || item == u"成約済送信")
        return value == u"True" ? QStringLiteral("済") : QString();
    if (item == u"賃料変更Flg")
        return value == u"True" ? QStringLiteral("有") : QString();
    if (item == u"住所")
        return field(rs, QStringLiteral("住所"));
    return value;
}

// 引渡年月 / 入居年月 stored as "yyyy/mm/dd": the day becomes its third of the month.
QString monthThird(const QString& value) {
    // Without this test an empty date would still print its slashes.
    if (value.isEmpty())
        return value;
    const QString t = value.trimmed();
    // The parts are taken by position, so month and day need two digits: "2024/05/20" splits into
    // 2024, 05 and 20, and GetJunText turns the 20 into the third of the month.
    return t.left(4) + u'/' + t.mid(5, 2) + u'/' + mShellKt::GetJunText(t.right(2));
}

} // namespace

QString fEstRept::GetItemText(const QString& itemName, const ldb::Recordset& rs, int reportType, int& serial,
                              ItemTextMode mode) {
    const ConfigSettingType& c = ConfigSetting;
    // The guide sheet reads the last-sent items as columns of their own names.
    const QString column = mode == ItemTextMode::Sheet && itemName.startsWith(u"最終") ? itemName : columnOf(itemName);
    QString value, unit;
    // A derived item is not looked up under its own name. 通し番号 is the exception: the sheet reads
    // it as a column, while the list counts it below.
    const bool ownColumn = !isDerivedItem(itemName) || (mode == ItemTextMode::Sheet && itemName == u"通し番号");
    if (ownColumn && !(reportType == 4 && isSentListKey(itemName)))
        value = field(rs, column);

    // Counts up before printing, so a caller starting at 0 gets "1" for the first record and must
    // pass the same variable for the following ones. This stands before the sent list's return, so
    // that list is numbered too.
    if (itemName == u"通し番号" && mode == ItemTextMode::List)
        return QString::number(++serial);
    if (reportType == 4)
        return sentListText(itemName, value, rs);

    if (isImageItem(itemName))
        return ImageFlagIndex(itemName, field(rs, QStringLiteral("画像有無コード")));

    // Item rules: the value, the unit and the typing column.
    QString typing = column;
    // The branches compare the name after renaming: 総区画数 arrives as 総戸数 and is handled there. A
    // branch testing for a renamed item's former name would not be reached.
    const QString& item = column;
    if (item == u"物件分類") {
        value = mapped(value, {u"通常", u"商談中", u"成約済", u"部屋止"});
    } else if (item == u"顧客種別") {
        value = mapped(value, {u"通常", u"成約", u"客止", u"商談中"});
    } else if (item == u"公開オプション") {
        value = mapped(value, {u"通常", u"メール", u"会員", u"ラフ"});
    } else if (item == u"画像公開") {
        value = mapped(value, {u"通常", u"会員"});
    } else if (item == u"HP公開") {
        value = isFalse(value) ? QStringLiteral("未公開") : isTrue(value) ? QStringLiteral("公開") : value;
    } else if (item == u"広告可") {
        value = isFalse(value) ? QStringLiteral("不可") : isTrue(value) ? QStringLiteral("可") : value;
    } else if (item == u"相場可") {
        value = isFalse(value) ? QString() : isTrue(value) ? QStringLiteral("可") : value;
    } else if (item == u"即入居") {
        value = isFalse(value) ? QString() : isTrue(value) ? QStringLiteral("即") : value;
    } else if (item == u"契約タイプ") {
        value = mapped(value, {u"普通借家", u"定期借家"});
    } else if (item == u"消費税") {
        // Stricter than the flags above: text that is neither True, False nor a number raises an
        // error instead of being printed as read.
        value = asBoolean(value) ? QStringLiteral("税込") : QStringLiteral("税無");
    } else if (item == u"物件番号") {
        value = mShellKt::AddBukkenNoText(field(rs, QStringLiteral("物件番号")));
    } else if (item == u"物件コード") {
        // In number mode the property number takes the place of the code, but typing stays 物件コード,
        // so the type rule of the code column still applies.
        if (c.BCodeMode == 0)
            value = mShellKt::AddBukkenNoText(field(rs, QStringLiteral("物件番号")));
    } else if (item == u"顧客番号" || item == u"顧客コード") {
        if (c.CCodeMode == 0)
            value = field(rs, QStringLiteral("顧客番号"));
    } else if (item == u"面積㎡") {
        unit = QStringLiteral("㎡");
    } else if (itemName == u"面積(坪)") {
        // typing has to name a real column, since the declared type is looked up from it at the
        // end, and 面積(坪) is calculated from this one.
        typing = QStringLiteral("面積㎡");
        value = SysLib::SquareMeterToTsubo(field(rs, typing));
        unit = QStringLiteral("坪");
    } else if (item == u"バス" || item == u"バス2" || item == u"バス3" || item == u"徒歩" || item == u"徒歩2"
               || item == u"徒歩3" || item == u"バス停時間") {
        unit = QStringLiteral("分");
    } else if (item == u"距離" || item == u"距離2" || item == u"距離3" || item == u"最寄施設距離"
               || item == u"小学校距離" || item == u"中学校距離") {
        unit = QStringLiteral("ｍ");
    } else if (item == u"間取") {
        const QString rooms = field(rs, QStringLiteral("部屋数"));
        // The room count goes in front of the layout: "2" and "LDK" give "2LDK". If either is
        // missing nothing is printed.
        value = number(rooms) > 0 && !value.isEmpty() ? rooms + value : QString();
    } else if (item == u"総戸数") {
        unit = number(field(rs, QStringLiteral("種別"))) == 2 ? QStringLiteral("区画") : QStringLiteral("戸");
    } else if (item == u"年齢") {
        unit = QStringLiteral("歳");
    } else if (item == u"人員") {
        unit = QStringLiteral("人");
    } else if (item == u"更新期間") {
        if (number(field(rs, QStringLiteral("契約タイプ"))) == 0)
            unit = QStringLiteral("年");
        else
            value.clear();
    } else if (item == u"契約更新期間") {
        // The years are kept aside because value is rebuilt from empty. For 契約タイプ 1, years "2" and
        // months "6" give "2年6ヶ月", and years "0" leave "6ヶ月". The leading number also lets the
        // result pass the greater-than-0 test of a numeric column.
        const QString years = value;
        value.clear();
        if (number(field(rs, QStringLiteral("契約タイプ"))) == 1) {
            if (number(years) > 0)
                value = years + QStringLiteral("年");
            const QString months = field(rs, QStringLiteral("契約更新期間ヶ月"));
            if (number(months) > 0)
                value += months + QStringLiteral("ヶ月");
        }
    } else if (item == u"礼金" || item == u"敷金" || item == u"保証金" || item == u"敷引_償却" || item == u"仲介手数料"
               || item == u"手数料" || item == u"調整費用") {
        // The unit column's name is made from the item's, 礼金 giving 礼金単位, so an item added to this
        // condition needs a column named that way.
        unit = field(rs, item + QStringLiteral("単位"));
    } else if (item == u"更新料金") {
        if (number(field(rs, QStringLiteral("契約タイプ"))) == 0) {
            unit = field(rs, QStringLiteral("更新料金単位"));
        } else {
            value.clear();
            unit.clear();
        }
    } else if (item == u"客付") {
        // The unit is joined to the value here and the variable unit stays empty; otherwise the
        // type rules would append it a second time.
        const QString u = field(rs, QStringLiteral("客付単位"));
        if (u == u"分かれ" && value.isEmpty())
            value = u;
        else if (!value.isEmpty())
            value = number(value) >= 0 && !u.trimmed().isEmpty() ? value + u : QString();
    } else if (item == u"広告料") {
        const QString u = field(rs, QStringLiteral("広告単位"));
        const bool hasUnit = !u.trimmed().isEmpty();
        // Zero with a unit prints the zero text (or 0 and the unit), more than zero the unit.
        const auto withUnit = [&] {
            const double n = number(value);
            if (n == 0 && hasUnit)
                value = c.intKoukokuZero == 1 ? c.strKoukokuZero : value + u;
            else if (n > 0 && hasUnit)
                value += u;
            else
                value.clear();
        };
        // The modes differ for an empty value: with a unit present and the switch at 1, the sheet
        // prints the zero text, while the list prints nothing unless the unit is 分かれ.
        if (mode == ItemTextMode::Sheet)
            withUnit(); // an empty value counts as 0
        else if (u.trimmed() == u"分かれ" && value.isEmpty())
            value = QStringLiteral("分かれ");
        else if (!value.isEmpty())
            withUnit();
    } else if (item == u"賃料" || item == u"坪賃料" || item == u"火災保険料" || item == u"入居費用") {
        value = mShellKt::FormatComma(QVariant(value), 4);
        unit = QStringLiteral("円");
    } else if (item == u"フリーレント") {
        value = mShellKt::FormatComma(QVariant(value), 4);
        unit = field(rs, QStringLiteral("フリーレント単位"));
    } else if (item == u"めやす賃料") {
        const QString shown = field(rs, QStringLiteral("めやす表示"));
        // Empty text is tested first because asBoolean would treat it as a type mismatch.
        if (!shown.isEmpty() && asBoolean(shown)) {
            value = mShellKt::FormatComma(QVariant(value), 4);
            unit = QStringLiteral("円");
        } else {
            value.clear();
        }
    } else if (item == u"共益費_管理費") {
        // The sheet converts strictly and raises an error on text that is no number; the list
        // reads leniently. In the list the zero text needs the exact text "0", so "0.0" prints
        // "-".
        if (mode == ItemTextMode::Sheet)
            value = strictAmount(value, c.intKanrihiZero, c.strKanrihiZero);
        else
            value = value == u"0" && c.intKanrihiZero == 1 ? c.strKanrihiZero : amountText(number(value));
    } else if (item == u"駐車場料金") {
        value = strictAmount(value, c.intTyuusyaZero, c.strTyuusyaZero);
    } else if (item == u"坪管理費") {
        value = strictAmount(value, c.intTsuboKanrihiZero, c.strTsuboKanrihiZero);
    } else if (itemName == u"住所") {
        // These report types take the address from one ready column; the others join it from two
        // parts and use the type of 住所1.
        if (reportType == 3 || reportType == 6 || reportType == 7) {
            value = field(rs, QStringLiteral("住所"));
        } else {
            typing = QStringLiteral("住所1");
            const QString first = field(rs, typing), second = field(rs, QStringLiteral("住所2"));
            // The hyphen keeps two numbers from running together: "中央1" and "5" give "中央1-5", not
            // "中央15". It is left out when the second part is blank.
            value = first + (SysLib::EndsWithDigit(first) && !second.trimmed().isEmpty() ? QStringLiteral("-") : QString())
                    + second;
        }
    } else if (itemName == u"種目名") {
        typing = QStringLiteral("種目コード");
        value = mShellKt::GetParkingText(static_cast<int>(VbConvert::roundHalfEven(number(field(rs, QStringLiteral("種別"))))),
                                         field(rs, typing), false);
    } else if (item == u"引渡年月" || item == u"入居年月") {
        value = monthThird(value);
    }

    // Rules of the typing column's declared type.
    const ldb::Field typed = rs[typing];
    // The declared type decides what happens to a zero: "0" with the unit 分 is blanked in an
    // ordinary numeric column but prints "0分" in a text column, where the default branch adds the
    // unit to any non-empty value.
    switch (typed.type()) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Single:
    case FieldType::Double:
        return numericRule(typing, value, unit, rs);
    case FieldType::Date: {
        // Dates are formatted from the stored value, so for a column declared as a date any text
        // the item rules put into value is dropped.
        const QVariant stored = typed.value();
        if (!stored.isValid() || stored.isNull())
            return QString();
        const QDateTime when = stored.toDateTime();
        return when.toString(typing == u"編集日" ? QStringLiteral("yyyy/MM/dd HH:mm:ss") : QStringLiteral("yyyy/MM/dd"));
    }
    default:
        // フリーテキスト loses its tags in the list but is printed as stored on the sheet.
        if (typing == u"Webコメント" || typing == u"携帯Webコメント"
            || (typing == u"フリーテキスト" && mode == ItemTextMode::List))
            return value.isEmpty() ? value : mShellKt::RemoveHtmlTags(value);
        return value.isEmpty() ? value : value + unit;
    }
}
