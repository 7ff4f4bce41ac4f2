// The text of a property column named by a key of a property part: codes as words,
// amounts with units and thousands separators, the configured zero texts, "---" for a
// value that is missing or does not apply to the property's kind, and "" for internal
// columns. Columns with a rule of their own are listed in rules(); every other column
// follows its field type.
//
// v is the column's value text (Null "", numbers in plain decimals, True/False), n its
// leading number (Val: 0 when the text starts with none). "v is the number 0" and the
// code tables compare v as a whole number, so an empty or non-numeric v passes none of
// those tests. The further columns a rule reads (種別, 契約タイプ, 契約更新期間ヶ月, the
// school distances) are taken by their leading number: an empty 種別 is residential.
#include "matching/mail/cMatchingTemplate.h"

#include <QHash>
#include <functional>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/data/mFixedKeyText.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"

namespace {

const QString kDash = QStringLiteral("---");

// Holds a reference to the row, so a Cell must not outlive the recordset it was made from. v and n
// come from the same column: v keeps the stored spelling for output, n serves comparisons and
// formatting.
struct Cell {
    const ldb::Recordset& row;
    QString name;  // the key's name, a column of the row
    QString v;     // its value text
    double n;      // its leading number

    QString text(const QString& column) const { return row.field(column).text(); }
    // Goes through Val, so an empty or non-numeric column reads as 0 and cannot be told apart from
    // a stored 0.
    double number(const QString& column) const { return VbConvert::Val(text(column)); }
    bool parking() const { return number(QStringLiteral("種別")) == 2; }
};

using Rule = std::function<QString(const Cell&)>;

// v as a whole number, when it is one.
std::optional<double> asNumber(const QString& v) { return VbConvert::parseNumber(v); }
// Differs from testing n: for an empty v, n is 0 but isNumber(v, 0) is false. Rules rely on this
// to keep a missing amount apart from an amount of zero.
bool isNumber(const QString& v, double value) {
    const auto x = asNumber(v);
    return x && *x == value;
}

QString numberText(double n) { return VbFormat::Str(n); }
// "###,##0": the nearest whole number with thousands separators.
QString grouped(double n) { return VbFormat::Format(n, u"###,##0"); }
// "##0.##": at most two decimals, no trailing decimal point.
QString decimals(double n) {
    // The pattern leaves a bare point behind a whole number: 1 gives "1.", which becomes "1"
    // below, while 1.5 stays "1.5".
    QString s = VbFormat::Format(n, u"##0.##");
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// The yen formatter on n taken to the nearest whole number (halves to even): "" below 0,
// the kind's zero text or "---" for 0, else "12,345円". Beyond 32 bits: VbError 6.
QString yenAmount(double n, int kind) {
    // Rounding comes before the zero test, so 0.5 becomes 0 and takes the zero text, while 1.5
    // becomes 2 and is formatted as an amount.
    const std::int32_t amount = VbConvert::CLng(QVariant(n));
    if (amount == 0)
        return SysLib::GetZeroText(kind, kDash);
    return SysLib::FormatYenAmount(amount, false, kind);
}

// v followed by a unit when n is above 0, else "---".
Rule withUnit(const QString& unit) {
    // n decides but v is printed, so the stored spelling of the number is kept. The unit is
    // captured by value because the returned rule lives on in the static table after this call
    // ends.
    return [unit](const Cell& c) { return c.n > 0 ? c.v + unit : kDash; };
}

// 礼金, 敷金, 保証金: v + unit, with the configured text for a zero amount.
Rule depositRule(const std::int16_t& zeroSwitch, const QString& zeroText) {
    // The switch and the text are captured by reference, so the rule sees the settings as they are
    // when it runs, not as they were when the table was built. Callers must therefore pass objects
    // that live as long as the table; a temporary string would leave a dangling reference.
    return [&zeroSwitch, &zeroText](const Cell& c) {
        // The unit column is found by appending 単位 to the key's name, so 礼金 reads 礼金単位. A column
        // whose unit is named otherwise cannot use this rule.
        const QString u = c.text(c.name + QStringLiteral("単位"));
        QString out = (!c.v.isEmpty() && !u.isEmpty()) ? c.v + u : kDash;
        // Runs after the normal text is made and overrides it: "0" with the unit ヶ月 gives "0ヶ月",
        // or the configured text when the switch is on. Without a unit the dash stays, even for a
        // zero.
        if (isNumber(c.v, 0) && !u.isEmpty() && zeroSwitch != 0)
            out = zeroText;
        return out;
    };
}

// 賃料, 坪賃料: "85,000円"; a rent of 0 or less "---" or the configured text.
QString rentText(const Cell& c, const QString& changing) {
    // A missing rent has n 0 and so is treated like a rent of 0.
    if (c.n > 0)
        return grouped(c.n) + QStringLiteral("円");
    return changing.isEmpty() ? kDash : changing;
}

// Built once, on the first call, and shared by later calls. The rules themselves read
// ConfigSetting each time they run, so a changed setting takes effect without rebuilding the
// table. The keys must equal the trimmed key names that GetBukkenFieldValue looks up.
const QHash<QString, Rule>& rules() {
    static const QHash<QString, Rule> table = [] {
        QHash<QString, Rule> t;
        const ConfigSettingType& cfg = ConfigSetting;

        t[QStringLiteral("物件分類")] = [](const Cell& c) -> QString {
            static const QString words[] = {QStringLiteral("通常"), QStringLiteral("商談中"), QStringLiteral("成約済"),
                                            QStringLiteral("部屋止")};
            // The code is the index into words, so 2 gives 成約済. The loop bound has to follow the
            // length of the array when a word is added.
            for (int i = 0; i < 4; ++i)
                if (isNumber(c.v, i))
                    return words[i];
            return kDash;
        };
        t[QStringLiteral("郵便番号")] = [](const Cell& c) { return c.v.isEmpty() ? kDash : c.v; };
        t[QStringLiteral("礼金")] = depositRule(cfg.intReikinZero, cfg.strReikinZero);
        t[QStringLiteral("敷金")] = depositRule(cfg.intShikikinZero, cfg.strShikikinZero);
        t[QStringLiteral("保証金")] = depositRule(cfg.intHosyoukinZero, cfg.strHosyoukinZero);
        t[QStringLiteral("調整費用")] = [](const Cell& c) {
            const QString u = c.text(QStringLiteral("調整費用単位"));
            // Needs both amount and unit; there is no text of its own for zero, so "0" with 円
            // shows as "0円".
            return (!c.v.isEmpty() && !u.isEmpty()) ? c.v + u : kDash;
        };
        t[QStringLiteral("客付")] = [](const Cell& c) {
            const QString u = c.text(QStringLiteral("客付単位"));
            // One of the two parts is enough here, unlike 調整費用: an amount without a unit shows
            // alone, and so does a unit without an amount.
            return (!c.v.isEmpty() || !u.isEmpty()) ? c.v + u : kDash;
        };
        t[QStringLiteral("広告料")] = [](const Cell& c) {
            // The unit column is 広告単位, not the key's name plus 単位, which is why depositRule does
            // not fit. As with 客付, either part alone is shown.
            const QString u = c.text(QStringLiteral("広告単位"));
            QString out = (!c.v.isEmpty() || !u.isEmpty()) ? c.v + u : kDash;
            if (isNumber(c.v, 0) && !u.isEmpty() && ConfigSetting.intKoukokuZero != 0)
                out = ConfigSetting.strKoukokuZero;
            return out;
        };
        t[QStringLiteral("敷引_償却")] = [](const Cell& c) -> QString {
            const QString u = c.text(QStringLiteral("敷引_償却単位"));
            if (c.v.isEmpty() || u.isEmpty())
                return kDash;
            // Tested before the zero case, so an amount of 0 with the unit 実費 shows 実費 and not the
            // zero text. An empty amount has already returned the dash.
            if (u == QStringLiteral("実費"))
                return u;
            if (isNumber(c.v, 0))
                return ConfigSetting.intShikibkiZero != 0 ? ConfigSetting.strShikibkiZero : QStringLiteral("0") + u;
            return c.v + u;
        };
        t[QStringLiteral("契約タイプ")] = [](const Cell& c) -> QString {
            if (c.parking())
                return kDash;
            // An empty type has n 0 and so shows as 普通借家.
            return c.n == 0 ? QStringLiteral("普通借家") : QStringLiteral("定期借家");
        };
        t[QStringLiteral("契約更新期間")] = [](const Cell& c) -> QString {
            // This period belongs to 契約タイプ 1, while 更新期間 and 更新料金 require 0, so a property shows a
            // period under at most one of the two keys.
            if (c.parking() || c.number(QStringLiteral("契約タイプ")) != 1)
                return kDash;
            const double months = c.number(QStringLiteral("契約更新期間ヶ月"));
            // Years and months are added independently: 2 and 6 give "2年6ヶ月", 0 and 6 give "6ヶ月".
            // When neither is above 0 the result is "", not the dash.
            QString out;
            if (c.n > 0)
                out += numberText(c.n) + u'年';
            if (months > 0)
                out += numberText(months) + QStringLiteral("ヶ月");
            return out;
        };
        t[QStringLiteral("更新期間")] = [](const Cell& c) -> QString {
            if (c.parking() || c.number(QStringLiteral("契約タイプ")) != 0)
                return kDash;
            return c.n > 0 ? numberText(c.n) + u'年' : kDash;
        };
        t[QStringLiteral("更新料金")] = [](const Cell& c) -> QString {
            if (c.parking() || c.number(QStringLiteral("契約タイプ")) != 0)
                return kDash;
            const QString u = c.text(QStringLiteral("更新料金単位"));
            // Parses v instead of using n, so that a missing fee gives the dash while a stored 0
            // with 円 gives "0円".
            const auto x = asNumber(c.v);
            if (!x || *x < 0)
                return kDash;
            if (u == QStringLiteral("円"))
                return VbFormat::Format(c.n, u"###,###,##0") + u;
            // Months may carry a fraction in n, hence decimals() and not the whole-number pattern
            // used for 円. A unit other than these two gives the dash, whatever the amount.
            if (u == QStringLiteral("ヶ月"))
                return decimals(c.n) + u;
            return kDash;
        };
        t[QStringLiteral("めやす賃料")] = [](const Cell& c) -> QString {
            if (c.parking())
                return kDash;
            // The switch counts as off when its text is "False" or the number 0, which covers both
            // a Boolean and a numeric column. An empty switch is neither, so the amount is then
            // shown.
            const QString shown = c.text(QStringLiteral("めやす表示"));
            if (shown == QStringLiteral("False") || isNumber(shown, 0))
                return kDash;
            return c.n > 0 ? VbFormat::Format(c.n, u"###,###,##0") + QStringLiteral("円") : kDash;
        };
        t[QStringLiteral("賃料")] = [](const Cell& c) { return rentText(c, ConfigSetting.ChangingChinryo); };
        t[QStringLiteral("坪賃料")] = [](const Cell& c) -> QString {
            // Checked before rentText, so the configured replacement text does not appear for kind
            // 0. An empty 種別 also reads as 0 and ends here.
            if (c.number(QStringLiteral("種別")) == 0)
                return kDash;
            return rentText(c, ConfigSetting.ChangingTuboChinryo);
        };
        const Rule fee = [](const Cell& c) { return c.n > 0 ? grouped(c.n) + QStringLiteral("円") : kDash; };
        t[QStringLiteral("火災保険料")] = fee;
        t[QStringLiteral("入居費用")] = fee;
        // These three use yenAmount and not fee, because a zero takes the text configured for its
        // own kind. A missing amount has n 0 and gets the same text.
        t[QStringLiteral("駐車場料金")] = [](const Cell& c) { return yenAmount(c.n, SysLib::kTyuusya); };
        t[QStringLiteral("共益費_管理費")] = [](const Cell& c) { return yenAmount(c.n, SysLib::kKanrihi); };
        t[QStringLiteral("坪管理費")] = [](const Cell& c) { return yenAmount(c.n, SysLib::kTsuboKanrihi); };
        for (int i = 1; i <= 4; ++i)
            t[QStringLiteral("諸費用額") + QString::number(i)] = [](const Cell& c) -> QString {
                // Both cases must be caught before yenAmount: a missing amount would read as 0 and
                // get the zero text, and a negative one would come out as "" instead of the dash.
                if (c.v.isEmpty() || c.n <= -1)
                    return kDash;
                return yenAmount(c.n, SysLib::kSyohiyou);
            };
        t[QStringLiteral("面積㎡")] = withUnit(QStringLiteral("平米"));
        // Shared by both keys: BCodeMode, not the key in the template, decides whether the code or
        // the number is shown. The cell's own v is therefore not used.
        const Rule number = [](const Cell& c) -> QString {
            if (ConfigSetting.BCodeMode != 0)
                return c.text(QStringLiteral("物件コード"));
            return mShellKt::AddBukkenNoText(c.text(QStringLiteral("物件番号")));
        };
        t[QStringLiteral("物件番号")] = number;
        t[QStringLiteral("物件コード")] = number;
        t[QStringLiteral("公開オプション")] = [](const Cell& c) -> QString {
            static const QString words[] = {QStringLiteral("一般公開"), QStringLiteral("メール公開"),
                                            QStringLiteral("会員公開"), QStringLiteral("ラフ公開")};
            for (int i = 0; i < 4; ++i)
                if (isNumber(c.v, i))
                    return words[i];
            return kDash;
        };
        for (const char16_t* k : {u"徒歩", u"バス", u"徒歩2", u"バス2", u"徒歩3", u"バス3", u"バス停時間"})
            t[QString::fromUtf16(k)] = withUnit(QStringLiteral("分"));
        for (const char16_t* k : {u"距離", u"距離2", u"距離3"})
            t[QString::fromUtf16(k)] = withUnit(QStringLiteral("ｍ"));
        // Half-width m here, full-width ｍ for the distances above; the school rules below also
        // write the half-width form.
        for (const char16_t* k : {u"小学校距離", u"中学校距離", u"最寄施設距離"})
            t[QString::fromUtf16(k)] = withUnit(QStringLiteral("m"));
        // Makes a rule that joins the school's name with its distance: 500 in the distance column
        // adds " 500m" after the name. A distance of 0 or none leaves the name alone, and without
        // a name the distance is not shown either.
        const auto school = [](const QString& distanceColumn) -> Rule {
            return [distanceColumn](const Cell& c) -> QString {
                if (c.v.isEmpty())
                    return kDash;
                const double d = c.number(distanceColumn);
                return d > 0 ? c.v + u' ' + numberText(d) + u'm' : c.v;
            };
        };
        t[QStringLiteral("小学校区")] = school(QStringLiteral("小学校距離"));
        t[QStringLiteral("中学校区")] = school(QStringLiteral("中学校距離"));
        for (const char16_t* k : {u"車長", u"車幅", u"車高"})
            t[QString::fromUtf16(k)] = withUnit(QStringLiteral("cm"));
        t[QStringLiteral("重量")] = withUnit(QStringLiteral("ｔ"));
        t[QStringLiteral("広告可")] = [](const Cell& c) {
            // Reads the field through toBool and not v, so one of the two words is shown for
            // either result and there is no dash case. HP公開 works the same way.
            return c.row.field(c.name).toBool() ? QStringLiteral("可") : QStringLiteral("不可");
        };
        t[QStringLiteral("HP公開")] = [](const Cell& c) {
            return c.row.field(c.name).toBool() ? QStringLiteral("公開") : QStringLiteral("非公開");
        };
        t[QStringLiteral("ポータル公開")] = [](const Cell& c) -> QString {
            // Compares the exact text, not the number. A value other than "0" and "1", an empty
            // one included, gives "" and not the dash.
            if (c.v == QStringLiteral("0"))
                return QStringLiteral("未公開");
            if (c.v == QStringLiteral("1"))
                return QStringLiteral("公開");
            return QString();
        };
        t[QStringLiteral("和暦築年月")] = [](const Cell& c) {
            const QString s = mShellKt::WarekiToText(c.v);
            return s.isEmpty() ? kDash : s;
        };
        t[QStringLiteral("西暦築年月")] = [](const Cell& c) {
            const QString s = mShellKt::SeirekiToText(c.v);
            return s.isEmpty() ? kDash : s;
        };
        t[QStringLiteral("引渡年月")] = [](const Cell& c) -> QString {
            if (c.v.isEmpty())
                return kDash;
            const QString d = VbString::Trim(c.v);
            // Cuts by position: four characters of year, one separator, two of month, and the last
            // two go to GetJunText. "2024/04/01" gives "2024年04月" followed by the text for "01".
            // The month keeps its leading zero. Blanks are trimmed first because the last part is
            // counted from the end.
            return d.left(4) + u'年' + d.mid(5, 2) + u'月' + mShellKt::GetJunText(d.right(2));
        };
        for (const char16_t* k : {u"階建", u"階", u"階迄"})
            t[QString::fromUtf16(k)] = [](const Cell& c) -> QString {
                // An empty value is taken as floor 0 without calling CInt; the dash then depends
                // on FormatFloorNo returning an empty text.
                const std::int16_t floor = c.v.isEmpty() ? 0 : std::int16_t(VbConvert::CInt(QVariant(c.v)));
                const QString s = SysLib::FormatFloorNo(floor);
                return s.isEmpty() ? kDash : s;
            };
        t[QStringLiteral("総戸数")] = [](const Cell& c) -> QString {
            if (c.n == 0)
                return kDash;
            // The counter follows the kind: 12 gives "12区画" for parking and "12戸" otherwise.
            return numberText(c.n) + (c.parking() ? QStringLiteral("区画") : QStringLiteral("戸"));
        };
        // Has no dash case: a missing score is printed as the number 0.
        t[QStringLiteral("評価点")] = [](const Cell& c) { return numberText(c.n); };
        t[QStringLiteral("保証会社利用")] = [](const Cell& c) -> QString {
            static const QString words[] = {QStringLiteral("可"), QStringLiteral("不可"), QStringLiteral("必須")};
            // These codes start at 1, hence the index i - 1; a code of 0 falls through to the
            // dash.
            for (int i = 1; i <= 3; ++i)
                if (isNumber(c.v, i))
                    return words[i - 1];
            return kDash;
        };
        t[QStringLiteral("確認予定日")] = [](const Cell& c) -> QString {
            if (c.v.isEmpty())
                return kDash;
            // Formats the field's own value, whereas the stamp rule below parses the text and
            // gives the dash when it is not a date.
            return VbFormat::Format(c.row.field(c.name).value(), u"yyyy/mm/dd");
        };
        const Rule stamp = [](const Cell& c) -> QString {
            const auto d = VbDate::CDate(c.v);
            return d ? VbFormat::Format(*d, u"yyyy/mm/dd") : kDash;
        };
        t[QStringLiteral("確認日")] = stamp;
        t[QStringLiteral("登録日")] = stamp;
        const Rule comment = [](const Cell& c) { return c.v.isEmpty() ? kDash : mShellKt::RemoveHtmlTags(c.v); };
        t[QStringLiteral("Webコメント")] = comment;
        t[QStringLiteral("携帯Webコメント")] = comment;
        t[QStringLiteral("フリーテキスト")] = comment;
        // The room count is stored as a floating-point number; 0 means not given.
        t[QStringLiteral("部屋数")] = [](const Cell& c) { return c.n == 0 ? kDash : numberText(c.n); };
        return t;
    }();
    return table;
}

// Columns that never show in a mail: codes, numbers, the memo, the brokerage fee, units.
bool isInternalColumn(const QString& name) {
    // Compared by the start of the name, so numbered variants such as 駅番号2 are covered without
    // being listed.
    static const QStringList prefixes = {QStringLiteral("沿線番号"), QStringLiteral("沿線表示番号"),
                                         QStringLiteral("駅番号"), QStringLiteral("駅表示番号")};
    static const QStringList names = {
        QStringLiteral("物件情報更新"), QStringLiteral("レインズ番号"), QStringLiteral("メモ"),
        QStringLiteral("仲介手数料"), QStringLiteral("仲介手数料単位"), QStringLiteral("種目コード"),
        QStringLiteral("特色コード"), QStringLiteral("特選コード"), QStringLiteral("元付業者No"),
        QStringLiteral("客付業者No"), QStringLiteral("オーナーNo"), QStringLiteral("間取番号"),
        QStringLiteral("種別"), QStringLiteral("画像有無コード"), QStringLiteral("YoutubeID"),
        QStringLiteral("画像公開方式")};
    for (const QString& p : prefixes)
        if (name.startsWith(p))
            return true;
    // A unit column yields nothing under its own key; it reaches the mail through the rule of its
    // amount, as 礼金単位 does through 礼金.
    return name.endsWith(QStringLiteral("単位")) || names.contains(name);
}

// A column without a rule of its own, by its field type.
QString byFieldType(const Cell& c) {
    const ldb::Field f = c.row.field(c.name);
    switch (f.type()) {
    case ldb::FieldType::Integer:
    case ldb::FieldType::Long:
    case ldb::FieldType::Single:
        // -1 marks a value that is not given. A missing value has n 0 and is printed as the number
        // 0, unlike the Double case, which returns "".
        return c.n == -1 ? kDash : numberText(c.n);
    case ldb::FieldType::Double:
        if (c.v.isEmpty())
            return QString();
        // Prints the stored text and not numberText(n), so the value is not reformatted.
        return isNumber(c.v, -1) ? kDash : c.v;
    case ldb::FieldType::Boolean:
        // True shows the column's own text, false the dash.
        return f.toBool() ? c.v : kDash;
    default:
        return c.v.isEmpty() ? kDash : c.v;
    }
}

} // namespace

QString cMatchingTemplate::GetBukkenFieldValue(const QString& key, const ldb::Recordset& row) {
    const QString name = mFixedKey::TrimKeyName(key);
    const auto& table = rules();
    const auto rule = table.constFind(name);
    // Decided before the row is read, so an internal column is not looked up at all. A rule takes
    // precedence: giving an internal column a rule makes it show in mails.
    if (rule == table.cend() && isInternalColumn(name))
        return QString();
    const QString v = row.field(name).text();
    const Cell cell{row, name, v, VbConvert::Val(v)};
    if (rule != table.cend())
        return (*rule)(cell);
    return byFieldType(cell);
}
