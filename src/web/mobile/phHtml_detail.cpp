// The mobile detail pages: one plain page per published property, in the folder of its
// audience, with its picture links, property lines, static map and company block.
#include "web/mobile/phHtml.h"

#include <QLocale>
#include <QCoreApplication>
#include <QFileInfo>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/styles/HtmlStyles.h"

namespace phHtml {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

const QString kStaticMap = QStringLiteral("https://maps.googleapis.com/maps/api/staticmap");

QString div(const QString& inner) { return QStringLiteral("    <div align=\"left\">") + inner + QStringLiteral("</div>"); }

const QString kColumns = QStringLiteral(
    "物件番号,種別,物件分類,公開オプション,HP公開,物件情報更新,物件コード,駅名,バス,徒歩,距離,駅名2,バス2,徒歩2,距離2,駅名3,"
    "バス3,徒歩3,距離3,住所1,礼金,礼金単位,敷金,敷金単位,保証金,保証金単位,敷引_償却,敷引_償却単位,仲介手数料,仲介手数料単位,"
    "火災保険,火災保険料,保険期間,引渡時期,引渡年月,バス停種別,バス停名,バス停時間,バス停手段,タイプ,賃料,共益費_管理費,"
    "駐車場料金,向き,間取番号,間取詳細,面積㎡,建物構造,和暦築年月,西暦築年月,階,階迄,階建,総戸数,取引態様,特色,携帯Webコメント,"
    "物件ID,緯度,経度,諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,確認日,確認予定日,"
    "保証会社利用,保証会社名,保証会社利用料,車長,車幅,車高,重量,間取予備");

QString selection(bool archive) {
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(
        " FROM ((((T_取扱物件 LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = T_取扱物件.物件番号) "
        "LEFT JOIN Q_取扱物件諸費用1 ON Q_取扱物件諸費用1.諸費用物件番号1 = T_取扱物件.物件番号) "
        "LEFT JOIN Q_取扱物件諸費用2 ON Q_取扱物件諸費用2.諸費用物件番号2 = T_取扱物件.物件番号) "
        "LEFT JOIN Q_取扱物件諸費用3 ON Q_取扱物件諸費用3.諸費用物件番号3 = T_取扱物件.物件番号) "
        "LEFT JOIN Q_取扱物件諸費用4 ON Q_取扱物件諸費用4.諸費用物件番号4 = T_取扱物件.物件番号 "
        "WHERE (物件分類=0 OR 物件分類=1) AND HP公開=True");
    if (Html::PhRun().UpdatedOnly)
        sql += QStringLiteral(" AND 物件情報更新<>0");
    if (HpGeneralSetting.PhDescriptionPageMake.trimmed().toInt() != 0)
        sql += QStringLiteral(" and (公開オプション<>2 AND 公開オプション<>3)");
    if (archive)
        sql.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
    return sql;
}

struct Slot {
    QString folder;
    QString file;
    QString label;
};

const char16_t* const kWideDigits[] = {u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０",
                                       u"１１", u"１２", u"１３", u"１４", u"１５", u"１６", u"１７", u"１８", u"１９", u"２０"};

// The picture links of the property: plans 1 to 4, then photos 1 to 20.
QList<Slot> pictureSlots(std::int32_t bukkenNo, qint64 kind) {
    std::array<Slot, 24> links{};
    ldb::Recordset rs = RunDb().openRecordset(
        QStringLiteral("SELECT 種類,表示順,公開 FROM 画像マスタ WHERE 物件番号=? AND 画像公開=0 AND (種類=1 OR 種類=2) "
                       "ORDER BY 種類 ASC,表示順 ASC"),
        ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {bukkenNo});
    for (; !rs.eof(); rs.moveNext()) {
        const qint16 type = qint16(rs[0].toLong());
        const qint64 order = rs[1].toLong();
        if (order < 1 || order > (type == 1 ? 4 : 20))
            continue;
        const QString folder = ImageObject().PictureFolder(type, qint32(order));
        const QString file = ImageObject().ImageName(bukkenNo, folder.toInt());
        if (!rs[2].toBool()
            || !QFileInfo::exists(AppEnv::nativePath(AppFolder() + QStringLiteral("Html\\PhHtml\\") + folder + u'\\' + file)))
            continue;
        const QString word = type == 1 ? (kind == 2 ? QStringLiteral("図") : QStringLiteral("間取")) : QStringLiteral("写真");
        links[std::size_t(type == 1 ? order - 1 : 4 + order - 1)] = {folder, file, word + QString::fromUtf16(kWideDigits[order - 1])};
    }
    rs.close();
    QList<Slot> out;
    for (const Slot& s : links)
        if (!s.file.isEmpty())
            out << s;
    return out;
}

void writePage(PageWriter& page, const ldb::Recordset& row, cRoomConverter& rooms, const QString& nextUpdate) {
    const ConfigSettingType& c = ConfigSetting;
    const HpGeneralSettingType& g = HpGeneralSetting;
    const std::int32_t number = std::int32_t(row[u"物件番号"].toLong());
    const qint64 cls = row[u"物件分類"].toLong();
    const qint64 option = row[u"公開オプション"].toLong();
    const QString title = c.BCodeMode == 0 ? QStringLiteral("物件番号：") + mShellKt::JoinAddText(QString::number(number))
                                           : QStringLiteral("物件コード：") + row[u"物件コード"].text();
    // Mail-only pages lie one audience folder deeper than the public mobile folder.
    const QString prefix = option == 1 ? QStringLiteral("../../PhHtml/") : QString();

    page.writeLine(QStringLiteral("<html><head><title>") + HtmlText(title) + QStringLiteral(" 物件詳細</title>"));
    page.writeLine(QStringLiteral("<meta name=\"keywords\" content=\"") + HtmlAttr(g.KeyWord) + QStringLiteral("\">"));
    page.writeLine(QStringLiteral("<meta name=\"description\" content=\"") + HtmlAttr(g.Title) + QStringLiteral("\">"));
    page.writeLine(u"</head>");
    page.writeLine(u"<body>");
    page.writeLine(u"    <br>");
    page.writeLine(div(HtmlText(title) + QStringLiteral(" 物件詳細")));
    page.writeLine(u"    <br>");
    GetAddTag(&page, 2, 0, number);
    page.writeLine(u"    <br>");
    if (cls == 0 && option != 2) {
        const QList<Slot> links = pictureSlots(number, row[u"種別"].toLong());
        for (const Slot& s : links)
            page.writeLine(div(QStringLiteral("<a href=\"../../") + HtmlAttr(prefix + s.folder + u'/' + s.file) + QStringLiteral("\">")
                               + s.label + QStringLiteral("</a>")));
        if (!links.isEmpty())
            page.writeLine(u"    <br>");
    }
    if (cls == 1)
        page.writeLine(div(QStringLiteral("<font color=\"#ff0000\">") + HtmlText(g.SyodanAlt) + QStringLiteral("</font>")));
    page.writeLine(div(QStringLiteral("★★★物件情報★★★")));
    WritePropertyLines(page, row, rooms);

    const QString lat = row[u"緯度"].text().trimmed();
    const QString lng = row[u"経度"].text().trimmed();
    if (g.UseGoogleMap > 0 && g.ShowDetailsMapPh > 0 && !lat.isEmpty() && !lng.isEmpty()) {
        // Coordinates as stored, every digit, in the C locale whatever the stored text holds.
        const auto coordinate = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
        const QString at = coordinate(row[u"緯度"].toDouble()) + u',' + coordinate(row[u"経度"].toDouble());
        const QString marker = g.ShowDetailsMapPinPh == 0 ? QStringLiteral("&markers=color:red|label:|") + at : QString();
        const QString address = kStaticMap + QStringLiteral("?center=") + at + QStringLiteral("&maptype=mobile&format=gif") + marker
                                + QStringLiteral("&zoom=") + QString::number(g.ZoomDetailsMapPh) + QStringLiteral("&size=")
                                + QString::number(g.WidthDetailsMapPh) + u'x' + QString::number(g.HeightDetailsMapPh)
                                + QStringLiteral("&sensor=false");
        page.writeLine(div(QStringLiteral("<img src=\"") + HtmlAttr(address) + QStringLiteral("\">")));
        // The notice holds markup, as on the PC pages.
        page.writeLine(div(g.MapAttension));
    }
    page.writeLine(u"    <br>");
    WriteGreenRule(page);
    page.writeLine(u"    <br>");
    const QString tags = GetAddTag(nullptr, 2, 1, number);
    if (!tags.isEmpty()) {
        page.writeLine(tags);
        page.writeLine(u"    <br>");
    }
    const QString tel = Html::TelLinkNumber(c.Tel);
    page.writeLine(div(QStringLiteral("★★★会社情報★★★")));
    page.writeLine(div(HtmlText(c.Company)));
    page.writeLine(div(QStringLiteral("<a href=\"") + HtmlAttr(QStringLiteral("mailto:") + c.Email + QStringLiteral("?subject=【携帯】") + title
                                                              + QStringLiteral("問い合わせ"))
                       + QStringLiteral("\">メール問い合わせ(推奨)</a>")));
    page.writeLine(div(QStringLiteral("上記リンクでうまく行かない場合は↓")));
    page.writeLine(div(QStringLiteral("<a href=\"") + HtmlAttr(QStringLiteral("mailto:") + c.Email) + QStringLiteral("\">メール問い合わせ</a>")));
    page.writeLine(div(QStringLiteral("<a href=tel:") + tel + QStringLiteral(">電話問い合わせ</a>")));
    page.writeLine(div(QStringLiteral("FAX番号：") + HtmlText(c.Fax)));
    page.writeLine(u"    <br>");
    // Member and mail pages lie in their audience folder: back to the public index.
    const QString back = option == 1 || option == 2 ? QStringLiteral("../../../../PhHtml/") : QStringLiteral("../../");
    page.writeLine(div(QStringLiteral("<a href=\"") + back + QStringLiteral("ph_bukken.html\">物件一覧へ戻る</a>")));
    page.writeLine(u"    <br>");
    WriteUpdateLines(page, nextUpdate);
    page.writeLine(u"</body>");
    page.writeLine(u"</html>");
}

// Puts the caller's current row back when the pages are done.
class RowKeeper {
public:
    RowKeeper() : m_saved(Html::Run().Row) {}
    ~RowKeeper() { Html::Run().Row = m_saved; }
    RowKeeper(const RowKeeper&) = delete;
    RowKeeper& operator=(const RowKeeper&) = delete;

private:
    ldb::Recordset m_saved;
};

} // namespace

QString DetailQuery() { return selection(false) + QStringLiteral(" UNION ALL ") + selection(true) + QStringLiteral(" ORDER BY 物件番号"); }

void phMakeDetailHtml(const QString& nextUpdate) {
    ldb::Recordset rs = RunDb().openRecordset(DetailQuery(), ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
    if (rs.eof())
        return;
    cRoomConverter rooms;
    rooms.setDatabase(RunDb());
    rooms.ReadMadori();
    RowKeeper keeper;
    Html::Run().Row = rs;
    for (; !rs.eof(); rs.moveNext()) {
        QCoreApplication::processEvents();
        if (Html::PhOutputCancel())
            break;
        QCoreApplication::processEvents();
        const std::int32_t number = std::int32_t(rs[u"物件番号"].toLong());
        const qint64 option = rs[u"公開オプション"].toLong();
        const QString area = option == 1   ? QStringLiteral("Html\\mail\\PhHtml\\syousai")
                             : option == 2 ? QStringLiteral("Html\\kaiin\\PhHtml\\syousai")
                                           : QStringLiteral("Html\\PhHtml\\syousai");
        const QString bucket = mWebPages::MakePageFolder(AppFolder() + area, number);
        const QString name = QString::number(number) + QStringLiteral(".html");
        if (Html::IDetailRunStatus* status = Html::DetailRunStatus())
            status->setFileText(name + QStringLiteral("ファイル処理中・・・"));
        PageWriter page(AppFolder() + area + u'\\' + bucket + u'\\' + name);
        writePage(page, rs, rooms, nextUpdate);
        page.close();
    }
    rs.close();
}

} // namespace phHtml
