// The field renderer: the call frame, the order in which item names are recognised,
// and the composed items of access, floors, layout, fees, school districts, comments,
// free texts, building age, guarantee, vehicle limits and building ranges. Columns
// without an item of their own are rendered by type (Html_field_columns.cpp), the
// picture and number items in Html_field_pictures.cpp.
#include <QSet>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/syslib/SysLib_dates.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "fixedkey/cFixedKey.h"
#include "web/Html.h"
#include "web/Html_field_private.h"

namespace HtmlField {

// Only the ordinary space U+0020 is cut; tabs and full-width spaces stay. A text of nothing but
// blanks comes back empty, because the first loop runs up to the end and the second then has
// nothing left. Most "is it given" tests here rest on that result.
QString trimBlanks(const QString& s) {
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s[from] == u' ')
        ++from;
    while (to > from && s[to - 1] == u' ')
        --to;
    return from == 0 && to == s.size() ? s : s.mid(from, to - from);
}

QString Call::trimmed(QStringView column) const { return trimBlanks(row[column].text()); }

// Folds 種別 to three kinds: 0 stays 0, 1 stays 1, and any other number counts as 2.
int Call::kind() const {
    const double k = number(u"種別");
    return k == 0 ? 0 : k == 1 ? 1 : 2;
}

namespace {

// The index goes straight into the array, so line must be 0, 1 or 2. The first station's columns
// carry no number (駅名), the others do (駅名2, 駅名3).
const QString& suffixOf(int line) {
    static const QString s[3] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
    return s[line];
}

// ---- access, floors, layout, fees ----

QString accessItem(const Call& c) {
    // Builds one line per station, each from the optional railway, the station name and the access
    // text. A station that is not given takes its whole line with it, railway and minutes
    // included.
    QString t;
    for (int line = 0; line < 3; ++line) {
        const QString& n = suffixOf(line);
        const QString station = c.text(QStringLiteral("駅名") + n);
        const bool stationPresent = !trimBlanks(station).isEmpty();
        // The first station counts as given when it holds anything, blanks too.
        if (line == 0 ? station.isEmpty() : !stationPresent)
            continue;
        // The break depends on what is already written, not on the line number alone. With the
        // first station missing, the second starts the cell without an empty line above it.
        if (line > 0 && !t.isEmpty())
            t += br();
        if (HpGeneralSetting.DescriptionTrain == 1) {
            const QString railway = c.text(QStringLiteral("沿線") + n);
            if (!trimBlanks(railway).isEmpty())
                t += esc(railway) + u' ';
        }
        // A first station of blanks only gets this far: its railway and access are still written,
        // but not its name.
        if (stationPresent)
            t += esc(station);
        // Minutes and distance appear only with WalkMode 0; routeItem and the 徒歩_停歩 item follow
        // the same setting.
        if (ConfigSetting.WalkMode == 0) {
            const QString access = SysLib::GetAccessText(whole(c.number(QStringLiteral("バス") + n)),
                                                         whole(c.number(QStringLiteral("徒歩") + n)),
                                                         whole(c.number(QStringLiteral("距離") + n)));
            if (!access.isEmpty())
                t += u' ' + esc(access);
        }
    }
    return orNbsp(t);
}

// Covers the first station only and leaves out its name. The numbers decide what is shown, the
// column texts are what is printed. Bus 10 and walk 3 give " バス10分 停歩3分"; walk 3 without a bus
// gives " 徒歩3分", since the walk is then not from a bus stop.
QString routeItem(const Call& c) {
    QString t;
    if (!c.text(u"駅名").isEmpty() && ConfigSetting.WalkMode == 0) {
        const double bus = c.number(u"バス");
        const double walk = c.number(u"徒歩");
        if (bus > 0)
            t += QStringLiteral(" バス") + esc(c.text(u"バス")) + QStringLiteral("分");
        if (walk > 0)
            t += (bus > 0 ? QStringLiteral(" 停歩") : QStringLiteral(" 徒歩")) + esc(c.text(u"徒歩")) + QStringLiteral("分");
    }
    return orNbsp(t);
}

// Name and kind of the stop must both be filled, though the kind is only a condition and is not
// printed. The minutes and the distance each need a positive number and a means of transport.
QString busStopItem(const Call& c) {
    if (c.trimmed(u"バス停名").isEmpty() || c.trimmed(u"バス停種別").isEmpty())
        return nbsp();
    const QString means = c.text(u"バス停手段");
    QString t = esc(c.text(u"バス停名")) + u' ';
    if (c.number(u"バス停時間") > 0 && !means.isEmpty())
        t += esc(means) + esc(c.text(u"バス停時間")) + QStringLiteral("分");
    if (c.number(u"最寄施設距離") > 0 && !means.isEmpty())
        t += u' ' + esc(c.text(u"最寄施設距離")) + u'm';
    return t;
}

// "B2階", "3階"; 0 gives zeroText. A Null column reads as 0.
QString floorPart(double v, const QString& unit, const QString& zeroText) {
    if (v < 0)
        return u'B' + numberText(-v) + unit;
    if (v == 0)
        return zeroText;
    return numberText(v) + unit;
}

// Kind 0 shows the single floor. The other kinds show a range when 階迄 is set: 1 and 3 give
// "1階～3階迄". The empty zeroText for the upper end is the sign that there is no range, so it must
// not become "&nbsp;" here.
QString floorItem(const Call& c) {
    const QString floor = floorPart(c.number(u"階"), QStringLiteral("階"), nbsp());
    if (c.kind() == 0)
        return floor;
    const QString upper = floorPart(c.number(u"階迄"), QStringLiteral("階迄"), QString());
    return upper.isEmpty() ? floor : floor + u'～' + upper;
}

// A room count above 0 and a layout are both needed; the spare text only ever follows them. 2,
// "LDK" and "S" give "2LDK＋S", while "S" alone gives "&nbsp;".
QString layoutItem(const Call& c) {
    QString t;
    if (c.number(u"部屋数") > 0 && !c.trimmed(u"間取").isEmpty())
        t = esc(c.text(u"部屋数")) + esc(c.text(u"間取"));
    const QString spare = c.text(u"間取予備");
    if (!t.isEmpty() && !spare.isEmpty())
        t += u'＋' + esc(spare);
    return orNbsp(t);
}

// The amount of fee n ("" when the amount column is blank).
QString feeAmount(const Call& c, const QString& n) {
    const QString amount = c.text(QStringLiteral("諸費用額") + n);
    // Blank is tested before the conversion, so CLng gets only a text with something in it, and a
    // missing amount stays apart from an amount of 0.
    if (trimBlanks(amount).isEmpty())
        return QString();
    return esc(SysLib::FormatYenAmount(VbConvert::CLng(QVariant(amount)), true, SysLib::kSyohiyou));
}

// Joins up to four fees. A fee without a name is skipped even when it has an amount, and the
// separator looks at the text so far, so gaps among the four leave no empty lines. In a list
// written during a search script run the fees stay on one line, two spaces apart.
QString allFeesItem(const Call& c) {
    const QString separator = c.isList() && Html::Run().SearchScriptRun ? QStringLiteral("  ") : br();
    QString t;
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        const QString name = c.text(QStringLiteral("諸費用名") + n);
        if (trimBlanks(name).isEmpty())
            continue;
        if (!t.isEmpty())
            t += separator;
        t += esc(name) + feeAmount(c, n);
    }
    return orNbsp(t);
}

// A list cell shows name and amount, and nothing when the name is blank. Elsewhere only the amount
// is shown and the name is not looked at.
QString oneFeeItem(const Call& c, const QString& n) {
    QString t;
    if (c.isList()) {
        const QString name = c.text(QStringLiteral("諸費用名") + n);
        if (!trimBlanks(name).isEmpty())
            t = esc(name) + feeAmount(c, n);
    } else {
        t = feeAmount(c, n);
    }
    return orNbsp(t);
}

// ---- school districts, comments, free texts ----

// Minutes on foot at 80 m a minute, begun minutes counted.
std::int32_t walkingMinutes(double metres) {
    // Integer division with one added for a remainder: 400 m is 5 minutes exactly, 401 m leaves a
    // remainder of 1 and becomes 6.
    const std::int32_t n = whole(metres);
    return n / 80 + (n % 80 != 0 ? 1 : 0);
}

// The leading space belongs to the part, so that a distance of 0 leaves the district name with
// nothing behind it. 450 gives " 450m(6分)" with the time and " 450m" without.
QString distancePart(double d, bool withTime) {
    if (withTime)
        return d != 0 ? u' ' + numberText(d) + QStringLiteral("m(") + QString::number(walkingMinutes(d)) + QStringLiteral("分)")
                      : QString();
    return d > 0 ? u' ' + numberText(d) + u'm' : QString();
}

// Past the first test at least one district is filled, so the result can't be empty and needs no
// orNbsp. The line break comes only between two districts.
QString districtsItem(const Call& c, bool withTime) {
    if (c.trimmed(u"小学校区").isEmpty() && c.trimmed(u"中学校区").isEmpty())
        return nbsp();
    QString r;
    if (!c.trimmed(u"小学校区").isEmpty())
        r = QStringLiteral("小学校区：") + esc(c.text(u"小学校区")) + distancePart(c.number(u"小学校距離"), withTime);
    if (!c.trimmed(u"中学校区").isEmpty()) {
        if (!r.isEmpty())
            r += br();
        r += QStringLiteral("中学校区：") + esc(c.text(u"中学校区")) + distancePart(c.number(u"中学校距離"), withTime);
    }
    return r;
}

// Unlike districtsItem, this writes the name without its caption and always asks for the walking
// time.
QString oneDistrictItem(const Call& c, const QString& district, const QString& distance) {
    if (c.trimmed(district).isEmpty())
        return nbsp();
    return esc(c.text(district)) + distancePart(c.number(distance), true);
}

// No area, or one that converts to "0", gives an empty string and not "&nbsp;"; areaWithTsuboItem
// gives "&nbsp;" in that case.
QString tsuboItem(const Call& c) {
    const QString t = SysLib::SquareMeterToTsubo(c.trimmed(u"面積㎡"));
    return t.isEmpty() || t == u"0" ? QString() : esc(t) + QStringLiteral("坪");
}

QString areaWithTsuboItem(const Call& c) {
    const double area = c.number(u"面積㎡");
    // Written as "not above 0" so that zero, Null (read as 0) and negative areas all end here.
    if (!(area > 0))
        return nbsp();
    const QString text = numberText(area);
    return text + QStringLiteral("m<sup>2</sup> ( ") + esc(SysLib::SquareMeterToTsubo(text)) + QStringLiteral("坪 )");
}

// A long text of property number from its table (Html::GetBukkenText). When the
// current row is that property's row of a property table and holds the column, the
// value is that row's: the same text without a query.
QString propertyText(const Call& c, const QString& column, std::int32_t number) {
    const ldb::Recordset& row = c.row;
    // The columns are looked up by index because a row without them is allowed here; asking the
    // row for an unknown name would raise an error.
    const int at = row.fieldIndex(column);
    const int numberAt = row.fieldIndex(u"物件番号");
    if (at >= 0 && numberAt >= 0 && row[numberAt].toLong() == number) {
        const ldb::Field f = row[at];
        const QString table = f.sourceTable();
        // The row may be a join or use aliases, so equal names prove nothing. The text is taken
        // from the row only if both it and the number come from the same property table and the
        // column has its own name there; otherwise the query below is made.
        if ((table == u"T_取扱物件" || table == u"T_不要物件") && f.sourceField() == column
            && row[numberAt].sourceTable() == table)
            return f.text();
    }
    return Html::GetBukkenText(number, column);
}

// 備考 and フリーテキスト; the latter is the office's HTML.
QString longTextItem(const Call& c, const QString& column) {
    // On a building page the text is the current row's own. Otherwise it belongs to the property
    // whose number stands in the row, which need not be the number GetFieldHtml was called with.
    const QString x = Html::Run().BuildingPageRun ? c.text(column) : propertyText(c, column, whole(c.number(u"物件番号")));
    if (x.isEmpty())
        return nbsp();
    // HtmlColumn decides whether markup goes out as it is or is escaped. Adding a column to this
    // item therefore means checking its answer for that column.
    return cFixedKey::HtmlColumn(column) ? x : esc(x);
}

QString youtubeItem(const Call& c) {
    const QString id = c.text(u"YoutubeID");
    if (trimBlanks(id).isEmpty())
        return nbsp();
    // Two layers of escaping, in this order: the id is first encoded as a part of the address,
    // then the whole address is escaped for the attribute and once more for the visible text.
    const QString address = QStringLiteral("https://www.youtube.com/watch?v=") + HtmlEscape::UrlPart(id);
    return QStringLiteral("<a href=\"") + attr(address) + QStringLiteral("\" target=\"_blank\">") + esc(address)
           + QStringLiteral("</a>");
}

// ---- building age, guarantee, vehicle limits, building ranges ----

// The part of the text before its first "/" (the whole text without one).
QString beforeSlash(const QString& s) {
    const qsizetype at = s.indexOf(u'/');
    return at < 0 ? s : s.left(at);
}

// Handles three names; anything but the first two is treated as the Japanese era form. A missing
// date takes the text WarekiToText gives for an empty string. The age is always worked out from
// 西暦築年月, also behind an era date.
QString buildingAgeItem(const Call& c, const QString& name) {
    const QString western = c.text(u"西暦築年月");
    QString t;
    if (name == u"築年数") {
        t = western.isEmpty() ? mShellKt::WarekiToText(QString())
                              : SysLib::GetBuildingAgeText(western, QString(), QString(), true);
    } else if (name == u"西暦築年月(築年数)") {
        if (trimBlanks(western).isEmpty()) {
            t = mShellKt::WarekiToText(QString());
        } else {
            const QString age = SysLib::GetBuildingAgeText(western, QStringLiteral(" ( "), QStringLiteral(" )"), true);
            // A date ending in "00" has no month to show and is cut at the slash: "1998/00"
            // becomes "1998", followed by the age in brackets.
            t = (western.endsWith(QStringLiteral("00")) ? beforeSlash(western) : trimBlanks(western)) + age;
        }
    } else {
        const QString era = c.text(u"和暦築年月");
        if (trimBlanks(era).isEmpty()) {
            t = mShellKt::WarekiToText(QString());
        } else {
            const QString age = SysLib::GetBuildingAgeText(western, QStringLiteral(" ( "), QStringLiteral(" )"), true);
            // The era text is cut when "00" stands anywhere in it, not just at its end as with the
            // western date.
            t = (era.contains(QStringLiteral("00")) ? beforeSlash(era) : era) + age;
        }
    }
    // The text is escaped before the icon is added, because the icon is already HTML. An empty
    // text becomes "&nbsp;" first, so the icon still has a line above it.
    QString r = t.isEmpty() ? nbsp() : esc(t);
    const QString icon = Html::MakeShinchikuIcon(c.listCell);
    if (!icon.isEmpty())
        r += br() + icon;
    return r;
}

QString guaranteeItem(const Call& c) {
    const double use = c.number(u"保証会社利用");
    QString r = use == 3 ? QStringLiteral("必須") : use == 2 ? QStringLiteral("不可") : use == 1 ? QStringLiteral("可") : nbsp();
    // Company and fee follow only for 必須 (3) and 可 (1). With 不可 or no entry they are left out even
    // when filled.
    if (use == 3 || use == 1) {
        const QString company = c.text(u"保証会社名");
        const QString fee = c.text(u"保証会社利用料");
        if (!company.isEmpty())
            r += u'　' + esc(company);
        if (!fee.isEmpty())
            r += u'　' + esc(fee);
    }
    return r;
}

QString vehicleItem(const Call& c) {
    // Each column name is also the printed label. Length 500 and height 210 give "車長500cm
    // 車高210cm"; sizes that are not above 0 are skipped, and with none left the result is an empty
    // string.
    static const struct {
        const char16_t* column;
        const char16_t* unit;
    } rows[] = {{u"車長", u"cm"}, {u"車幅", u"cm"}, {u"車高", u"cm"}, {u"重量", u"ｔ"}};
    QString r;
    for (const auto& row : rows) {
        const QString column = QString::fromUtf16(row.column);
        if (!(c.number(column) > 0))
            continue;
        if (!r.isEmpty())
            r += u' ';
        r += column + esc(c.text(column)) + QString::fromUtf16(row.unit);
    }
    return r;
}

// Chooses how both ends of a building range are written: yen with thousands separators, square
// metres, or plain escaped text.
enum class RangeKind { Amount, Area, Text };

QString rangeValue(const QString& v, RangeKind kind) {
    // An empty end must stay empty, without a yen sign or unit, because rangeItem takes emptiness
    // as "this end is missing".
    if (v.isEmpty())
        return v;
    switch (kind) {
    case RangeKind::Amount: return u'￥' + VbFormat::Format(VbFormat::moneyValue(v), u"###,##0");
    case RangeKind::Area: return esc(v) + QStringLiteral("m<sup>2</sup>");
    case RangeKind::Text: break;
    }
    return esc(v);
}

// The ends are compared as rendered, so two values that look the same on the page are shown once.
// 50000 and 65000 give "￥50,000 ～ ￥65,000"; a maximum alone is shown without the wave.
QString rangeItem(const QString& min, const QString& max, RangeKind kind) {
    QString r = rangeValue(min, kind);
    const QString hi = rangeValue(max, kind);
    if (!hi.isEmpty() && hi != r)
        r = r.isEmpty() ? hi : r + QStringLiteral(" ～ ") + hi;
    return orNbsp(r);
}

// Last stop of the dispatch: false means that the name is no composed item and goes on to the
// rendering by type. The ranges come from the run's BuildingRange, the two comments and the walk
// from the current row.
bool buildingItem(const Call& c, const QString& name, QString& out) {
    const BukkenMinMaxData& b = Html::Run().BuildingRange;
    if (name == u"賃料(棟)")
        out = rangeItem(b.MIN賃料, b.MAX賃料, RangeKind::Amount);
    else if (name == u"間取(棟)")
        out = rangeItem(b.MIN間取番号, b.MAX間取番号, RangeKind::Text);
    else if (name == u"面積(棟)")
        out = rangeItem(b.MIN面積㎡, b.MAX面積㎡, RangeKind::Area);
    else if (name == u"共益費_管理費(棟)")
        out = rangeItem(b.MIN共益費_管理費, b.MAX共益費_管理費, RangeKind::Amount);
    else if (name == u"駐車場料金(棟)")
        out = rangeItem(b.MIN駐車場料金, b.MAX駐車場料金, RangeKind::Amount);
    else if (name == u"坪賃料(棟)")
        out = rangeItem(b.MIN坪賃料, b.MAX坪賃料, RangeKind::Amount);
    else if (name == u"Webコメント(棟)")
        out = orNbsp(c.text(u"Webコメント"));
    else if (name == u"Webコメント2(棟)")
        out = orNbsp(c.text(u"Webコメント2"));
    else if (name == u"徒歩_停歩") {
        QString r;
        if (ConfigSetting.WalkMode == 0) {
            const double walk = c.number(u"徒歩");
            if (walk > 0)
                r = (c.number(u"バス") > 0 ? QStringLiteral(" 停歩") : QStringLiteral(" 徒歩")) + numberText(walk)
                    + QStringLiteral("分");
        }
        out = orNbsp(r);
    } else
        return false;
    return true;
}

// A caption of the office's (line or station) and the same with "2" or "3".
bool isCaptionName(const QString& name, const QString& caption) {
    // Without this test an empty caption would match the names "2" and "3", as every text starts
    // with an empty one.
    if (caption.isEmpty())
        return false;
    // The caption itself, or the caption followed by 2 or 3 (no text made for the question).
    if (name.size() == caption.size())
        return name == caption;
    return name.size() == caption.size() + 1 && (name.back() == u'2' || name.back() == u'3') && name.startsWith(caption);
}

} // namespace

// Items 1 to 19 of the dispatch, in order; a caption alias turns the name into the
// column it stands for and leaves it to the rendering by type.
bool renderNamedItem(const Call& c, QString& name, QString& out) {
    // The first match wins, so the order is part of the behaviour: the office's own captions are
    // tested after many fixed names and can't take those over. A true result means out is final
    // even when it is empty; false leaves the name to renderColumn.
    if (name == u"交通")
        out = accessItem(c);
    else if (name == u"経路")
        out = routeItem(c);
    else if (name == u"階／階建") {
        out = orNbsp(Html::MakeFloorText(whole16(c.number(u"種別")), whole16(c.number(u"階")), whole16(c.number(u"階迄")),
                                         whole16(c.number(u"階建"))));
    } else if (name == u"階建") {
        const QString storeys = c.text(u"階建");
        out = storeys.isEmpty() ? nbsp() : esc(storeys) + QStringLiteral("階建");
    } else if (name == u"階")
        out = floorItem(c);
    else if (name == u"階迄")
        out = floorPart(c.number(u"階迄"), QStringLiteral("階迄"), nbsp());
    else if (name == u"間取画像" || name == u"写真画像")
        return renderPictureItem(c, name, out);
    else if (name == u"バス停最寄施設")
        out = busStopItem(c);
    else if (name == u"物件番号" || name == u"物件コード")
        return renderPictureItem(c, name, out);
    else if (name == u"間取")
        out = layoutItem(c);
    else if (name == u"諸費用(全て)")
        out = allFeesItem(c);
    else if (name == u"諸費用1" || name == u"諸費用2" || name == u"諸費用3" || name == u"諸費用4")
        out = oneFeeItem(c, name.right(1));
    else if (name == u"学区")
        out = districtsItem(c, false);
    else if (name == u"学区(時間)")
        out = districtsItem(c, true);
    else if (name == u"小学校区(時間)")
        out = oneDistrictItem(c, QStringLiteral("小学校区"), QStringLiteral("小学校距離"));
    else if (name == u"中学校区(時間)")
        out = oneDistrictItem(c, QStringLiteral("中学校区"), QStringLiteral("中学校距離"));
    else if (name == u"Webコメント" || name == u"特色") {
        // Reads by the number the caller gave, not by the row's 物件番号 as longTextItem does, and
        // trims the blanks. HTML columns go out unescaped.
        const QString t = trimBlanks(propertyText(c, name, c.bukkenNo));
        out = t.isEmpty() ? nbsp() : cFixedKey::HtmlColumn(name) ? t : esc(t);
    } else if (name == u"火災保険" && !c.isList()) {
        // Outside lists a plain 要 is spelled out as 要加入. In list cells the name falls through to
        // the next branch and the column is shown as it is stored.
        const QString t = c.trimmed(u"火災保険");
        out = t.isEmpty() ? nbsp() : t == u"要" ? QStringLiteral("要加入") : esc(t);
    } else if (name == u"火災保険")
        return false;  // list cells: by type
    else if (name == u"面積(坪)")
        out = tsuboItem(c);
    else if (name == u"面積㎡(坪)")
        out = areaWithTsuboItem(c);
    else if (name == u"賃料履歴")
        out = orNbsp(Html::MakeRentHistory(whole(c.number(u"物件番号")), c.listCell, c.audience, 0));
    else if (isCaptionName(name, ConfigSetting.TrainNm)) {
        // name is the caller's variable, so the change reaches renderColumn. If the office calls
        // its lines "路線", then "路線2" becomes "沿線2" and is rendered as that column.
        name.replace(ConfigSetting.TrainNm, QStringLiteral("沿線"));
        return false;
    } else if (isCaptionName(name, ConfigSetting.StationNm)) {
        name.replace(ConfigSetting.StationNm, QStringLiteral("駅名"));
        return false;
    } else if (name == u"保証会社詳細")
        out = guaranteeItem(c);
    else if (name == u"築年数" || name == u"西暦築年月(築年数)" || name == u"和暦築年月(築年数)")
        out = buildingAgeItem(c, name);
    else if (name == u"車両制限")
        out = vehicleItem(c);
    else if (name == u"備考" || name == u"フリーテキスト")
        out = longTextItem(c, name);
    else if (name == ConfigSetting.BukkenFree1Name || name == ConfigSetting.BukkenFree2Name
             || name == ConfigSetting.BukkenFree3Name) {
        // The captions are tried in order, so with two alike the lower number wins. An empty
        // caption can't match, since GetFieldHtml turns empty field names away first.
        const QString column = name == ConfigSetting.BukkenFree1Name   ? QStringLiteral("フリー1")
                               : name == ConfigSetting.BukkenFree2Name ? QStringLiteral("フリー2")
                                                                       : QStringLiteral("フリー3");
        const QString t = c.text(column);
        out = trimBlanks(t).isEmpty() ? nbsp() : esc(t);
    } else if (name == u"YoutubeURL")
        out = youtubeItem(c);
    else
        return buildingItem(c, name, out);
    return true;
}

} // namespace HtmlField

namespace Html {

// Entry point for one field of the current row. It gathers row, page settings and cell context
// into a Call, tries the composed items, and falls back to the rendering by column type. The row
// must already stand on the property to show, as nothing here moves it.
QString GetFieldHtml(std::int32_t bukkenNo, const QString& fieldName, std::int16_t listCell, const QString& stationText,
                     std::int32_t stationFlag, std::int16_t audience) {
    using namespace HtmlField;
    if (fieldName.isEmpty())
        return QString();
    const RunState& run = Run();
    const ldb::Recordset& row = run.Row;
    const double kindValue = VbConvert::Val(row[u"種別"].text());
    // The page record knows two areas only: audience 1 of the run is area 1, everything else area
    // 0. The audience parameter is separate and goes on to the items unchanged.
    const int area = run.RunAudience == 1 ? 1 : 0;
    const HpPageSetting& page = HpKindRecord(kindValue, area);
    // The number is passed on only when the keys object exists; a null pointer just skips the
    // step.
    if (cFixedKey* keys = FixedKeysIfMade())
        keys->setSelectBukkenNo(QString::number(bukkenNo));
    // Any non-zero listCell becomes -1 because later code compares with exactly -1; a caller's 1
    // would otherwise be taken for a cell outside a list.
    const Call c{row, page, bukkenNo, std::int16_t(listCell ? -1 : 0), stationText, stationFlag, audience};
    // A copy, because renderNamedItem may replace a caption with its column name and fieldName is
    // const.
    QString name = fieldName;
    QString out;
    if (renderNamedItem(c, name, out))
        return out;
    return renderColumn(c, name);
}

} // namespace Html
