// The design preview's field renderer: "X" texts in the shape of the real values, the
// sample row's number with the new-property icon, the preview dummy picture.
#include <QDate>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/Html_field_private.h"

namespace Html {

namespace {

using HtmlField::attr;
using HtmlField::esc;
using HtmlField::trimBlanks;

// Makes a QString from a zero-terminated table entry, which lets the tables below stay plain
// constant data.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

const QString kMinutes = QStringLiteral("XX分");
const QString kYen = QStringLiteral("￥X,XXXX");
// Must stay below kMinutes: constants of one source file are initialised in the order they are
// defined, and this one reads the other.
const QString kBusWalk = QStringLiteral(" バス") + kMinutes + QStringLiteral(" 停歩") + kMinutes;

// Gives two identical lines, each closed by its own break. With the train shown and WalkMode 0,
// each reads "XXXX線 XXXX駅 バスXX分 停歩XX分".
QString accessLines() {
    QString line;
    if (HpGeneralSetting.DescriptionTrain == 1)
        line += QStringLiteral("XXXX線 ");
    line += QStringLiteral("XXXX駅");
    if (ConfigSetting.WalkMode == 0)
        line += kBusWalk;
    line += QStringLiteral("<br />");
    return line + line;
}

QString fees(bool listCell) {
    const QString one = QStringLiteral("XXXX ￥X,XXX");
    // Only a list cell of a search script run keeps the four fees on one line, parted by two
    // spaces; elsewhere each break starts a new line.
    const QString sep = listCell && Run().SearchScriptRun ? QStringLiteral("  ") : QStringLiteral("<br />");
    return QStringList{one, one, one, one}.join(sep);
}

// The fixed outputs of the named items, in the order they are tested; nullptr: not one.
bool namedItem(const QString& name, bool listCell, QString& out) {
    // Names must match exactly, full-width characters and brackets included. The texts are
    // finished HTML and go out unescaped, which is why they may hold tags and entities.
    static const struct {
        const char16_t* name;
        const char16_t* text;
    } fixed[] = {
        {u"階／階建", u"XXXXX"},
        {u"バス停最寄施設", u"XXXX XX分"},
        {u"間取", u"XXXXX"},
        {u"諸費用1", u"XXXX ￥X,XXX"},
        {u"諸費用2", u"XXXX ￥X,XXX"},
        {u"諸費用3", u"XXXX ￥X,XXX"},
        {u"諸費用4", u"XXXX ￥X,XXX"},
        {u"学区", u"小学校区：XXXX XXm<br />中学校区：XXXX XXm"},
        {u"学区(時間)", u"小学校区：XXXX XXm(XX分)<br />中学校区：XXXX XXm(XX分)"},
        {u"小学校区(時間)", u"XXXX XXm(XX分)"},
        {u"中学校区(時間)", u"XXXX XXm(XX分)"},
        {u"特色", u"XXXX、XXXX、XXXX、XXXX、XXXX、XXXX、XXXX"},
        {u"面積(坪)", u"XX坪"},
        {u"面積㎡(坪)", u"XXm<sup>2</sup> ( XX坪 )"},
        {u"賃料履歴", u"&nbsp;"},
    };
    if (name == u"交通") {
        out = accessLines();
        return true;
    }
    if (name == u"経路") {
        out = ConfigSetting.WalkMode == 0 ? kBusWalk : QStringLiteral("&nbsp;");
        return true;
    }
    if (name == u"諸費用(全て)") {
        out = fees(listCell);
        return true;
    }
    if (name == u"Webコメント" || name == u"Webコメント(棟)" || name == u"フリーテキスト" || name == u"備考") {
        out = QString(51, u'X');
        return true;
    }
    // In a list cell this name is not answered here. It goes on to the rendering by column type,
    // where a numeric column gets the yen sample from realColumn.
    if (name == u"火災保険" && !listCell) {
        out = QStringLiteral("XXXX");
        return true;
    }
    for (const auto& f : fixed)
        if (name == f.name) {
            out = S(f.text);
            return true;
        }
    // out is untouched here, so the caller can pass the same variable to laterItem.
    return false;
}

// The items after the caption aliases.
bool laterItem(const QString& name, QString& out) {
    // This table is reached after the caption and free-name tests, so a caption configured as
    // "Price" is shown as the line column and not as the price sample.
    static const struct {
        const char16_t* name;
        const char16_t* text;
    } fixed[] = {
        {u"Price", u"￥X,XXXX"},
        {u"徒歩_停歩", u"徒歩XX分"},
        {u"保証会社詳細", u"XXXXX"},
        {u"築年数", u"築XX年"},
        {u"西暦築年月(築年数)", u"XXXX/XX( 築XX年 )"},
        {u"和暦築年月(築年数)", u"HXX/XX( 築XX年 )"},
        {u"車両制限", u"車長XXXcm 車幅XXXcm 車高XXXcm 重量Xt"},
        {u"賃料(棟)", u"￥X,XXXX ～ ￥X,XXXX"},
        {u"共益費_管理費(棟)", u"￥X,XXXX ～ ￥X,XXXX"},
        {u"駐車場料金(棟)", u"￥X,XXXX ～ ￥X,XXXX"},
        {u"坪賃料(棟)", u"￥X,XXXX ～ ￥X,XXXX"},
        {u"間取(棟)", u"XXXX ～ XXXX"},
        {u"面積(棟)", u"XXm<sup>2</sup> ～ XXm<sup>2</sup>"},
    };
    for (const auto& f : fixed)
        if (name == f.name) {
            out = S(f.text);
            return true;
        }
    return false;
}

// The caption, or the caption followed by "2" or "3": the name with the caption replaced.
bool captionAlias(const QString& name, const QString& caption, const QString& column, QString& mapped) {
    // Without this test an empty caption would match a field named just "2" or "3".
    if (caption.isEmpty())
        return false;
    if (name == caption || name == caption + u'2' || name == caption + u'3') {
        // The digit survives the replacement: with the caption "路線", the name "路線2" becomes "沿線2".
        mapped = QString(name).replace(caption, column);
        return true;
    }
    return false;
}

// Whole and real numbers alike: the tables store some whole-number values as reals, and
// no name has one output as a whole and another as a real number.
QString realColumn(const QString& name);
// Tests its own names first and passes the rest to realColumn, which has a default, so each
// numeric column gets some sample text.
QString numberColumn(const QString& name) {
    if (name == u"バス" || name == u"徒歩" || name == u"バス2" || name == u"徒歩2" || name == u"バス3" || name == u"徒歩3")
        return kMinutes;
    if (name == u"距離" || name == u"距離2" || name == u"距離3")
        return QStringLiteral("XXm");
    if (name == u"共益費" || name == u"管理費" || name == u"共益費_管理費" || name == u"坪管理費")
        return kYen;
    // byColumnType renames 総区画数 to 総戸数 before this, so both names end here and the kind of the run
    // alone picks the unit.
    if (name == u"総戸数")
        return Run().RunKind == 2 ? QStringLiteral("XXX区画") : QStringLiteral("XXX戸");
    if (name == u"更新期間" || name == u"契約更新期間")
        return QStringLiteral("X年");
    if (name == u"契約更新期間ヶ月")
        return QStringLiteral("Xヶ月");
    return realColumn(name);
}

QString textColumn(const QString& name, const QString& stationText, bool stationTestOff, const ldb::Recordset& row) {
    if (name == u"駅名")
        return QStringLiteral("XXXXX");
    if (name == u"沿線") {
        // The line is left blank when a station was passed in and it differs from the row's own:
        // "A" against a row with "B" gives an empty string. Only the row's side is trimmed, so
        // stationText has to come without outer blanks. RealStation other than 0 or a nonzero
        // station flag turns the test off.
        if (HpGeneralSetting.RealStation == 0 && !stationTestOff && !stationText.isEmpty()
            && stationText != trimBlanks(row[u"駅名"].text()))
            return QString();
        return QStringLiteral("XXXXX");
    }
    static const struct {
        const char16_t* name;
        const char16_t* text;
    } fixed[] = {
        {u"西暦築年月", u"XXXX/XX"},  {u"和暦築年月", u"&nbsp;HXX/XX"}, {u"引渡年月", u"XXXX年XX月上旬"},
        {u"引渡時期", u"XXXXX"},      {u"タイプ", u"XXXXX"},            {u"登録日", u"XXXX/XX/XX"},
        {u"確認日", u"XXXX/XX/XX"},   {u"小学校区", u"XXm"},            {u"中学校区", u"XXm"},
        {u"編集日", u"XXXX/XX/XX XX:XX:XX"},  // a date and time kept as text
    };
    for (const auto& f : fixed)
        if (name == f.name)
            return S(f.text);
    // The default for text columns, which also takes numbered names such as 沿線2 and 駅名2, as the
    // tests above match only the plain names.
    return QStringLiteral("XXXXXX");
}

// The end of the chain for numeric columns. The results are finished HTML, as the rent's span and
// the superscript show, so they must not be escaped again.
QString realColumn(const QString& name) {
    if (name == u"駐車場料金" || name == u"坪賃料" || name == u"入居費用" || name == u"火災保険")
        return kYen;
    if (name == u"賃料" || name == u"めやす賃料")
        return QStringLiteral("<span class=\"yachin\">") + kYen + QStringLiteral("</span>");
    if (name == u"面積㎡")
        return QStringLiteral("XXm<sup>2</sup>");
    if (name == u"評価点")
        return HpGeneralSetting.Design == 0 ? QStringLiteral("XX点") : QStringLiteral("XX");
    if (name == u"車長" || name == u"車幅" || name == u"車高")
        return QStringLiteral("XXXcm");
    if (name == u"重量")
        return QStringLiteral("Xt");
    return QStringLiteral("XXXXX");
}

// Picks the sample by the type of the row's column and then by name. The column's value is not
// read here; only textColumn looks at a value, the station name.
QString byColumnType(const QString& fieldName, const QString& stationText, bool stationTestOff) {
    QString name = fieldName;
    // These renames change the name itself, so both the column lookup and the later name tests see
    // the new one.
    if (name == u"総区画数")
        name = QStringLiteral("総戸数");
    else if (name == u"区画番号")
        name = QStringLiteral("号室");
    else if (name == u"構造")
        name = QStringLiteral("建物構造");
    // Here only the looked-up column changes. 管理費 takes its type from 共益費_管理費 but is still tested
    // as 管理費 in numberColumn.
    QString column = name;
    if (name == u"償却" || name == u"敷引")
        column = QStringLiteral("敷引_償却");
    else if (name == u"管理費" || name == u"共益費")
        column = QStringLiteral("共益費_管理費");
    const ldb::Recordset& row = Run().Row;
    switch (row[column].type()) {  // an unknown column raises 3265
    case ldb::FieldType::Integer:
    case ldb::FieldType::Long:
    case ldb::FieldType::Single:
    case ldb::FieldType::Double: return numberColumn(name);
    case ldb::FieldType::Text:
    case ldb::FieldType::Memo: return textColumn(name, stationText, stationTestOff, row);
    case ldb::FieldType::Date:
        // Of the date columns only this one has a sample; the others come out empty.
        if (name == u"確認予定日")
            return QStringLiteral("XXXX/XX/XX");
        return QString();
    default: return QString();
    }
}

// The title is returned unescaped; dummyPicture passes it through attr when it builds the link.
QString detailTitle(const ldb::Recordset& row) {
    if (ConfigSetting.BCodeMode == 0)
        return QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(row[u"物件番号"].text()) + QStringLiteral("の詳細ページへ");
    return QStringLiteral("物件コード:") + row[u"物件コード"].text() + QStringLiteral("の詳細ページへ");
}

// Serves photos and floor plans alike, with the photo's explanatory text as alt in both cases. The
// choice between the two links follows the sample row.
QString dummyPicture(const HpPageSetting& page) {
    const QString address = QStringLiteral("option/PreviewDummy.png");
    std::int32_t height = 0;
    std::int32_t width = 0;
    // The size is measured on the file below the application folder, while the markup uses the
    // relative address. Both must keep naming the same picture.
    GetPicSize(AppEnv::appPath(QStringLiteral("Html\\option\\PreviewDummy.png")), 50, height, width, false);
    const QString image = QStringLiteral("<img src=\"") + address + QStringLiteral("\" border=\"0\" height=\"")
                          + QString::number(height) + QStringLiteral("\" width=\"") + QString::number(width)
                          + QStringLiteral("\" alt=\"") + attr(HpGeneralSetting.PhotoExplanatory) + QStringLiteral("\" />");
    const ldb::Recordset& row = Run().Row;
    // Val turns a blank 物件分類 into 0, so a blank one also gets the detail link. Its "#" target
    // leads to no other page; only the title shows what would open.
    if (page.ImageLinkTarget == 1 && VbConvert::Val(row[u"物件分類"].text()) == 0)
        return QStringLiteral("<a href=\"#\" target=\"_self\" title=\"") + attr(detailTitle(row)) + QStringLiteral("\">")
               + image + QStringLiteral("</a>");
    return QStringLiteral("<a href=\"") + address + QStringLiteral("\" rel=\"lightbox\" title=\"\" target=\"_self\">") + image
           + QStringLiteral("</a>");
}

// Reads the number and the registration date from the run's current row, so that row must be set
// before the call.
QString numberWithIcon(const QString& name, bool listCell, const HpPageSetting& page) {
    const RunState& run = Run();
    const ldb::Recordset& row = run.Row;
    const QDate today = Clock::today();
    // A mark with Dates 1 covers today alone, as its period then starts today; each further day
    // moves the start back by one.
    const QDate date1 = today.addDays(1 - qint64(page.NewMark1.Dates));
    const QDate date2 = today.addDays(1 - qint64(page.NewMark2.Dates));
    const bool hide = listCell && page.BukkenNoHide != 0;
    const QString number = name == u"物件番号" ? esc(mShellKt::AddBukkenNoText(row[u"物件番号"].text()))
                                               : esc(row[u"物件コード"].text());
    // Leaving here keeps the registration date unread outside lists, so an unreadable date cannot
    // raise an error in such a cell.
    if (!listCell)
        return number;
    // Stands in for a blank date and is normally too old for either mark.
    QDate registered(2000, 1, 1);
    const QString text = trimBlanks(row[u"登録日"].text());
    if (!text.isEmpty()) {
        const auto d = VbDate::CDate(text);
        // A date that cannot be read raises error 13, and the cell gets no output.
        if (!d)
            throw VbError(13, VbError::describe(13), QStringLiteral("Html.GetPreviewFieldHtml"));
        registered = d->date();
    }
    // The building page is tested first and wins even if SearchScriptRun is set as well.
    const QString root = run.BuildingPageRun ? QStringLiteral("../../")
                         : run.SearchScriptRun ? run.SearchDataPrefix
                                               : run.MemberListPrefix;
    // Any nonzero audience counts as -1 here, and the kind is that of the run, not one worked out
    // from the row.
    const QString kindPrefix = GetKindPrefix(run.RunAudience != 0 ? -1 : 0, run.RunKind);
    // The published icon of the mark, also in the layout editor's preview.
    const auto icon = [&](const QString& file, const HpIconSetting& mark) {
        const QString source = root + QStringLiteral("option/") + kindPrefix + file + mark.Ext;
        // The tag is left open inside the alt value. Each return below that uses it has to add the
        // closing quote and "/>", or the rest of the cell would be taken into the attribute.
        return QStringLiteral("<img src=\"") + attr(source) + QStringLiteral("\" alt=\"") + attr(mark.Explanatory);
    };
    QString start;
    // The first mark is tested first, so a row inside both periods shows pic_new.
    if (registered >= date1)
        start = icon(QStringLiteral("pic_new"), page.NewMark1);
    else if (registered >= date2)
        start = icon(QStringLiteral("pic_new1"), page.NewMark2);
    // An empty start means that neither mark applies, since the icon text itself is never empty.
    if (start.isEmpty())
        return hide ? QString() : number;
    if (hide)
        return start + QStringLiteral("\" />");
    return start + (page.NewIconbr == 1 ? QStringLiteral("\" /><br>") : QStringLiteral("\" />")) + number;
}

} // namespace

// Tries the special names in a fixed order and leaves the rest to byColumnType. The values come
// from Run().Row; bukkenNo is only handed to the key object, and the last parameter is not used.
QString GetPreviewFieldHtml(std::int32_t bukkenNo, const QString& fieldName, std::int16_t listCell,
                            const QString& stationText, std::int32_t stationFlag, std::int16_t) {
    if (fieldName.isEmpty())
        return QString();
    const HpPageSetting& page = RunPageSetting();
    // There may be no key object, in which case the number is simply not passed on.
    if (cFixedKey* keys = FixedKeysIfMade())
        keys->setSelectBukkenNo(QString::number(bukkenNo));
    const bool list = listCell != 0;
    QString out;
    // Comes before the caption tests, so a caption with the same text as a named item does not
    // take that item over.
    if (namedItem(fieldName, list, out))
        return out;
    if (fieldName == u"写真画像" || fieldName == u"間取画像")
        return dummyPicture(page);
    if (fieldName == u"物件番号" || fieldName == u"物件コード")
        return numberWithIcon(fieldName, list, page);
    QString mapped;
    // If both captions are the same text, the line wins, because the second test is skipped once
    // the first has filled mapped.
    if (captionAlias(fieldName, ConfigSetting.TrainNm, QStringLiteral("沿線"), mapped)
        || captionAlias(fieldName, ConfigSetting.StationNm, QStringLiteral("駅名"), mapped))
        return byColumnType(mapped, stationText, stationFlag != 0);
    // The three free names have to be answered before the last call, where a name that is not a
    // column of the row raises an error.
    if (!ConfigSetting.BukkenFree1Name.isEmpty() && fieldName == ConfigSetting.BukkenFree1Name)
        return QStringLiteral("XXXXXX");
    if (!ConfigSetting.BukkenFree2Name.isEmpty() && fieldName == ConfigSetting.BukkenFree2Name)
        return QStringLiteral("XXXXXX");
    if (!ConfigSetting.BukkenFree3Name.isEmpty() && fieldName == ConfigSetting.BukkenFree3Name)
        return QStringLiteral("XXXXXX");
    if (fieldName == u"Symbol")
        return SysLib::GetPageKindLetter(Run().RunKind);
    if (fieldName == u"Number")
        return QString::number(qint64(VbConvert::Val(Run().Row[u"物件番号"].text())));
    if (laterItem(fieldName, out))
        return out;
    // The last resort: a name that got this far must be a column of the current row, directly or
    // through the renames in byColumnType.
    return byColumnType(fieldName, stationText, stationFlag != 0);
}

} // namespace Html
