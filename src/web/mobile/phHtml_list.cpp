// The list page writer of the mobile site: one block of lines per property, pages of
// PhPageCut rows, the head and end of each page from the page frame.
#include "web/mobile/phHtml.h"

#include <QFileInfo>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "web/PageWriter.h"
#include "web/mWebPages.h"

namespace phHtml {

namespace {

using HtmlEscape::HtmlText;

QString div(const QString& inner) { return QStringLiteral("    <div align=\"left\">") + inner + QStringLiteral("</div>"); }

// Whether the property has a published plan and a published photo with their mobile copies.
void pictureKinds(std::int32_t bukkenNo, bool& plans, bool& photos) {
    // Both answers are cleared first because the loop reads them back to tell whether a kind has
    // been found already.
    plans = false;
    photos = false;
    ldb::Recordset rs = RunDb().openRecordset(
        QStringLiteral("SELECT 種類,表示順,公開 FROM 画像マスタ WHERE 物件番号=? AND 画像公開=0 AND (種類=1 OR 種類=2) "
                       "ORDER BY 種類 ASC,表示順 ASC"),
        ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {bukkenNo});
    for (; !rs.eof(); rs.moveNext()) {
        const qint16 kind = qint16(rs[0].toLong());
        const qint64 order = rs[1].toLong();
        // A row is passed over when it is unpublished, when its order lies outside 1 to 4 for kind
        // 1 or 1 to 20 for kind 2, or when its kind has been found already, which spares further
        // file checks. The query lets through kinds 1 and 2, so "not 1" means 2 here.
        if (!rs[2].toBool() || order < 1 || order > (kind == 1 ? 4 : 20) || (kind == 1 ? plans : photos))
            continue;
        const QString slot = ImageObject().PictureFolder(kind, qint32(order));
        const QString path = AppFolder() + QStringLiteral("Html\\PhHtml\\") + slot + u'\\'
                             + ImageObject().ImageName(bukkenNo, slot.toInt());
        // The database row is not enough: without the image file under Html\PhHtml the kind stays
        // unfound, and a later row of that kind may still set it.
        if (!QFileInfo::exists(AppEnv::nativePath(path)))
            continue;
        (kind == 1 ? plans : photos) = true;
    }
    rs.close();
}

// The keys phMakeListHtml reads before a row is written: number finds repeats, kind picks the
// settings record and cls picks the closing lines.
struct Row {
    qint64 cls = 0;
    qint64 kind = 0;
    qint64 number = 0;
};

// Reads the current record of rs and leaves the cursor where it is, so the caller must have
// checked eof and must do the moveNext itself.
void writeRow(PageWriter& page, const ldb::Recordset& rs, const Row& row, const QString& station, bool mapSwitch) {
    const HpPageSetting& rec = HpKindRecord(row.kind);
    const ConfigSettingType& c = ConfigSetting;
    WriteGreenRule(page);

    const QDate today = Clock::today();
    const QDate registered = VbDate::CDateDay(rs[u"登録日"].text()).value_or(QDate(2000, 1, 1));
    // The period includes today: with Dates at 3 on the 10th, registrations from the 8th on get
    // the red mark. The blue mark is tried when the red test fails, so a row carries one mark at
    // most. An unreadable date counts as 1 January 2000.
    if (registered >= today.addDays(-(qint64(rec.NewMark1.Dates) - 1))) {
        page.writeLine(div(QStringLiteral("<font color=\"#ff0000\"><blink>ＮＥＷ</blink></font>")));
        page.writeLine(u"    <br>");
    } else if (registered >= today.addDays(-(qint64(rec.NewMark2.Dates) - 1))) {
        page.writeLine(div(QStringLiteral("<font color=\"#0000ff\"><blink>ＮＥＷ</blink></font>")));
        page.writeLine(u"    <br>");
    }

    if (c.BCodeMode == 0)
        page.writeLine(div(QStringLiteral("物件番号：") + HtmlText(mShellKt::JoinAddText(QString::number(row.number)))));
    else
        page.writeLine(div(QStringLiteral("物件コード：") + HtmlText(rs[u"物件コード"].text())));

    // The station slot that names the list's station (the first without one).
    QString suffix;
    // When no station is given, or none of the three slots matches, the suffix stays empty and the
    // unnumbered columns are used. A match in slot 2 turns the columns below into 駅名2, バス2 and
    // 徒歩2, so name and times come from the same slot.
    if (!station.isEmpty() && rs[u"駅名"].text() != station) {
        if (rs[u"駅名2"].text() == station)
            suffix = QStringLiteral("2");
        else if (rs[u"駅名3"].text() == station)
            suffix = QStringLiteral("3");
    }
    const qint64 bus = rs[QStringLiteral("バス") + suffix].toLong();
    const qint64 walk = rs[QStringLiteral("徒歩") + suffix].toLong();
    QString access;
    // WalkMode 1 leaves the times out. Otherwise bus 10 and walk 5 give " バス：10分 停歩：5分", while
    // walk 5 without a bus gives " 徒歩：5分".
    if (c.WalkMode != 1) {
        if (bus > 0)
            access += QStringLiteral(" バス：") + QString::number(bus) + QStringLiteral("分");
        if (walk > 0)
            access += (bus > 0 ? QStringLiteral(" 停歩：") : QStringLiteral(" 徒歩：")) + QString::number(walk) + QStringLiteral("分");
    }
    page.writeLine(div(HtmlText(c.StationNm) + QStringLiteral("：") + HtmlText(rs[QStringLiteral("駅名") + suffix].text()) + access));
    page.writeLine(div(QStringLiteral("タイプ：") + HtmlText(rs[u"タイプ"].text())));
    const double rent = rs[u"賃料"].toDouble();
    // A rent of 85000 becomes \85,000; zero or less shows the configured replacement text instead.
    const QString rentText = rent > 0 ? QStringLiteral("\\") + VbFormat::Format(rent, u"#,##0") : HtmlText(c.ChangingChinryo);
    page.writeLine(div(QStringLiteral("賃料：<font color=\"#ff0000\">") + rentText + QStringLiteral("</font>")));
    const QString comment = rs[u"携帯Webコメント"].text();
    if (rec.WebComentNonApear != 1 && !comment.isEmpty())
        page.writeLine(div(QStringLiteral("コメント：") + comment));

    if (row.cls == 1) {
        page.writeLine(div(QStringLiteral("<font color=\"#ff0000\">") + HtmlText(HpGeneralSetting.SyodanAlt) + QStringLiteral("</font>")));
    } else if (row.cls == 2) {
        page.writeLine(div(QStringLiteral("<font color=\"#ff00ff\"><blink>成約済</blink></font>")));
    } else if (row.cls == 0) {
        bool plans = false;
        bool photos = false;
        pictureKinds(std::int32_t(row.number), plans, photos);
        // The test of mapSwitch comes first so that no map query is run per row while maps are
        // switched off.
        const bool map = mapSwitch && ChkMapPosition(std::int32_t(row.number));
        const QString label = GetPictureKindText(plans, photos, map, std::int16_t(row.kind));
        if (!label.isEmpty())
            page.writeLine(div(QStringLiteral("<font color=\"#ff0000\">") + label + QStringLiteral("</font>")));
    }
    // Class 2 is marked as closed and gets no link to its detail page; classes 0 and 1 do.
    if (row.cls == 0 || row.cls == 1)
        page.writeLine(div(QStringLiteral("<a href=\"syousai/") + mWebPages::GetPageFolder(std::int32_t(row.number)) + u'/'
                           + QString::number(row.number) + QStringLiteral(".html\">詳細</a>")));
}

} // namespace

// Joins the words of the kinds that are present: plans and map for kind 1 give 間取、地図画像付き. With
// none present the result is empty, and writeRow then leaves the whole line out.
QString GetPictureKindText(bool plans, bool photos, bool map, std::int16_t kind) {
    QStringList parts;
    if (plans)
        parts << (kind == 2 ? QStringLiteral("図") : QStringLiteral("間取"));
    if (photos)
        parts << QStringLiteral("写真");
    if (map)
        parts << QStringLiteral("地図");
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("、")) + QStringLiteral("画像付き");
}

// The existence of a row is the whole test; the coordinates themselves are not looked at.
bool ChkMapPosition(std::int32_t bukkenNo) {
    ldb::Recordset rs = RunDb().openRecordset(QStringLiteral("SELECT 物件ID FROM 緯度経度マスタ WHERE 物件ID=?"),
                                              ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {bukkenNo});
    const bool found = !rs.eof();
    rs.close();
    return found;
}

// Runs the query once and streams it: writeRow fills the page in hand, and WriteListFoot ends it
// after PageCut rows or at the last record. The caller supplies total, since the forward-only
// cursor cannot tell the count beforehand. With skipRepeats at 1, total must already exclude
// repeats.
void phMakeListHtml(const QString& pagePath, const QString& query, const QVariantList& params, bool noLineLink,
                    const QString& title, const QString& fileName, std::int32_t total, const QString& nextUpdate,
                    bool paged, const QString& station, int skipRepeats) {
    auto out = std::make_unique<PageWriter>(pagePath);
    ldb::Recordset rs = RunDb().openRecordset(query, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, params);
    if (paged) {
        WriteListHead(*out, title, total, 0, fileName, noLineLink);
    } else {
        WritePageHead(*out, title);
        out->writeLine(u"    <br>");
        out->writeLine(div(HtmlText(title)));
        out->writeLine(u"    <br>");
        out->writeLine(GetAddTag(nullptr, 1, 0, 0));
        out->writeLine(u"    <br>");
    }
    std::int32_t pageIndex = 0;
    // An empty or unpaged list ends here without rows, so the legends are fixed texts instead of
    // those of a row's kind. An unpaged list hands over -1 as its total.
    if (rs.eof() || !paged) {
        WriteListFoot(false, out, 0, pageIndex, paged ? total : -1, title, fileName, noLineLink, nextUpdate,
                      QStringLiteral("本日入荷及びデータ更新"), QStringLiteral("入荷後1週間以内"));
        out->close();
        rs.close();
        return;
    }
    const bool mapSwitch = HpGeneralSetting.UseGoogleMap > 0 && HpGeneralSetting.ShowDetailsMapPh > 0;
    std::int32_t rows = 0;
    qint64 last = 0;
    QString legend1;
    QString legend2;
    while (!rs.eof()) {
        Row row;
        row.cls = rs[u"物件分類"].toLong();
        row.kind = rs[u"種別"].toLong();
        row.number = rs[u"物件番号"].toLong();
        // Just neighbouring repeats are caught, so the query must sort the rows of one property
        // together. Values other than 1, such as the 2 from the saved searches, write every row.
        if (!(skipRepeats == 1 && row.number == last)) {
            writeRow(*out, rs, row, station, mapSwitch);
            ++rows;
            last = row.number;
            const HpPageSetting& rec = HpKindRecord(row.kind);
            // The foot shows the legends of the kind written last, so they are renewed with each
            // written row.
            legend1 = rec.NewMark1.Explanatory;
            legend2 = rec.NewMark2.Explanatory;
        }
        rs.moveNext();
        // The cursor moves before this test so that the foot knows whether more follows. With a
        // cut of 10, 23 rows give feet after 10, 20 and 23, and exactly 20 rows end at the second
        // foot with no further page announced.
        if (rows == PageCut() || rs.eof()) {
            WriteListFoot(!rs.eof(), out, rows, pageIndex, total, title, fileName, noLineLink, nextUpdate, legend1, legend2);
            rows = 0;
        }
    }
    rs.close();
    // WriteListFoot is handed the page pointer itself, so the writer may be closed already at this
    // point.
    if (out->isOpen())
        out->close();
}

} // namespace phHtml
