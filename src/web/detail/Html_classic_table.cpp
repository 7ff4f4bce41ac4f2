// The classic detail page, middle section: the negotiation notice, the property table
// with one row per pair of display items, the picture row with the floor plans and
// photos (member-only pictures withheld from public pages behind one member link) and
// the movie or panorama row. The table stays open for the last section.
#include <QHash>
#include <QStringList>
#include <QUrl>

#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "platform/text/HtmlEscape.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/mWebPages.h"

namespace HtmlClassic {

using namespace HtmlDetail;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// The relative folder of a picture of the page.
QString PictureFolder(const Html::DetailPage& p, bool memberOnly) {
    // A member-only picture of a member run lies in the member area: two steps up, or for option 1
    // three steps up and down into kaiin. The other pictures of a member run lie in the public
    // tree, three steps up. Outside a member run memberOnly has no influence, and only option 1
    // needs the third step.
    if (p.MemberRun == 1) {
        if (memberOnly)
            return p.PublishOption == 1 ? QStringLiteral("../../../kaiin/") : QStringLiteral("../../");
        return QStringLiteral("../../../");
    }
    return p.PublishOption == 1 ? QStringLiteral("../../../") : QStringLiteral("../../");
}

// The relative folder of the movie of the page.
QString MovieFolder(const Html::DetailPage& p, bool memberOnly) {
    // Follows PictureFolder with the subfolder "a/" added, except that memberOnly counts outside a
    // member run too: a page of option 0 gets "../../kaiin/a/" for a member-only movie and
    // "../../a/" for any other.
    if (p.MemberRun == 1) {
        if (memberOnly)
            return p.PublishOption == 1 ? QStringLiteral("../../../kaiin/a/") : QStringLiteral("../../a/");
        return QStringLiteral("../../../a/");
    }
    if (p.PublishOption == 1)
        return memberOnly ? QStringLiteral("../../../kaiin/a/") : QStringLiteral("../../../a/");
    return memberOnly ? QStringLiteral("../../kaiin/a/") : QStringLiteral("../../a/");
}

namespace {

// Takes and returns finished markup, so it must run after escaping; escaping its result would show
// the entity as text.
QString nbspIfEmpty(const QString& s) {
    return s.isEmpty() ? QStringLiteral("&nbsp;") : s;
}

// The detail item set of the current row.
int itemSetIndex() {
    // Index into DetailAppearItems: 0 and 1 for the residential sub-kinds, 2 and 3 for the
    // business ones, 4 for parking. Kind 1 with code "01" gives 3. A code outside the four listed
    // gives 0 for kinds 0 and 1, where KindLetter would take the second sub-kind.
    const std::int32_t kind = number(u"種別");
    const QString code = text(u"種目コード");
    const bool first = code == u"00" || code == u"10" || code == u"11";
    if (kind == 0)
        return first ? 0 : code == u"01" ? 1 : 0;
    if (kind == 1)
        return first ? 2 : code == u"01" ? 3 : 0;
    if (kind == 2)
        return 4;
    return 0;
}

// The result goes into the cell as markup, without further escaping by the callers.
QString fieldValue(const Html::DetailPage& p, const QString& field) {
    return Html::GetFieldHtml(p.BukkenNo, field, 0, QString(), 0, p.MemberRun);
}

// The label cell text of item 1 and up: m² as markup, the stored names of the bus
// stop kind and the fees in place of their labels.
QString labelText(const QString& label) {
    // Indexed by the digit of the fee label less one: "諸費用2" reads 諸費用名2. A stored name that is
    // empty or blank falls through to the label's own text.
    static const char16_t* const feeNames[4] = {u"諸費用名1", u"諸費用名2", u"諸費用名3", u"諸費用名4"};
    if (label == u"バス停最寄施設") {
        const QString stop = text(u"バス停種別");
        if (!stop.trimmed().isEmpty())
            return HtmlText(stop);
    }
    // "諸費用1" to "諸費用4".
    if (label.size() == 4 && label.startsWith(u"諸費用") && label[3] >= u'1' && label[3] <= u'4') {
        const QString name = text(feeNames[label[3].unicode() - u'1']);
        if (!name.trimmed().isEmpty())
            return HtmlText(name);
    }
    // The label's own cell text, made once per label text (and thread).
    thread_local QHash<QString, QString> made;
    // Only texts that depend on the label alone get this far; the names read from the row have
    // returned above and must stay out of the cache, or one property's name would appear on
    // another's page. Being per thread, the cache needs no lock when pages are built on workers.
    if (const auto it = made.constFind(label); it != made.cend())
        return *it;
    QString out = HtmlText(label);
    // Done after escaping, so that the sup tag survives as markup. Only the first ㎡ of a label is
    // replaced.
    const qsizetype at = out.indexOf(u'㎡');
    if (at >= 0)
        out.replace(at, 1, QStringLiteral("m<sup>2</sup>"));
    out = nbspIfEmpty(out);
    // Bounds the memory of a long-lived thread: a full cache is emptied as a whole and fills
    // again.
    if (made.size() >= 512)
        made.clear();
    made.insert(label, out);
    return out;
}

// A comma list split once per text (the item sets of a run are few).
const QStringList& splitOnce(const QString& list) {
    // The returned reference points into this hash and holds only until the next call on the same
    // thread, which may insert or clear. Callers keep a copy, which is cheap because QStringList
    // shares its data.
    thread_local QHash<QString, QStringList> parts;
    auto it = parts.find(list);
    if (it == parts.end()) {
        if (parts.size() >= 64)
            parts.clear();
        it = parts.insert(list, list.split(u','));
    }
    return *it;
}

void labelCell(PageWriter& w, const QString& label) {
    w.writeLine(QStringLiteral("            <td class=\"shotitle\">") + labelText(label) +
                QStringLiteral("</td>"));
}

void itemRows(Page& page) {
    const Html::DetailPage& p = page.p;
    PageWriter& w = page.w;
    const Html::AppearItems& set = Html::DetailAppearItems()[std::size_t(itemSetIndex())];
    // Tested before splitting, because splitting an empty text still gives one empty item. Error 9
    // is VB's "Subscript out of range".
    if (set.Captions.isEmpty() || set.Fields.isEmpty())
        throw VbError(9, VbError::describe(9), QStringLiteral("Html.MakeDetailHtml"));
    const QStringList labels = splitOnce(set.Captions);
    const QStringList fields = splitOnce(set.Fields);
    // Surplus labels are ignored, but each field needs its label, since the loop below indexes
    // labels by the field's position.
    if (labels.size() < fields.size())
        throw VbError(9, VbError::describe(9), QStringLiteral("Html.MakeDetailHtml"));

    // Item 0 as it comes.
    w.writeLine(u"          <tr>");
    // Item 0 bypasses labelText and nbspIfEmpty: its label gets no ㎡ markup or stored name, and an
    // empty value leaves the cell empty.
    w.writeLine(QStringLiteral("            <td class=\"shotitle\">") + HtmlText(labels[0]) +
                QStringLiteral("</td>"));
    w.writeLine(QStringLiteral("            <td colspan=\"3\" class=\"shocont\">") +
                fieldValue(p, fields[0]) + QStringLiteral("</td>"));
    w.writeLine(u"          </tr>");

    // Two items share a row from item 1 on. Six fields give item 0 alone, then 1 with 2, 3 with 4,
    // and 5 across the full width.
    for (qsizetype i = 1; i < fields.size(); i += 2) {
        w.writeLine(u"          <tr>");
        labelCell(w, labels[i]);
        const QString value = nbspIfEmpty(fieldValue(p, fields[i]));
        const bool pair = i + 1 < fields.size();
        // WriteFoot hands this span to the map block. It is set as soon as a second position
        // exists, even when that field name is empty.
        if (pair)
            page.tableSpan = 3;
        // An empty field name in the second position gives the first item the whole row and drops
        // the label paired with the gap. The fields "A,B,,C,D" thus show B at full width and C
        // beside D.
        if (pair && !fields[i + 1].isEmpty()) {
            w.writeLine(QStringLiteral("            <td class=\"shocont\">") + value +
                        QStringLiteral("</td>"));
            labelCell(w, labels[i + 1]);
            w.writeLine(QStringLiteral("            <td class=\"shocont\">") +
                        nbspIfEmpty(fieldValue(p, fields[i + 1])) + QStringLiteral("</td>"));
        } else {
            w.writeLine(QStringLiteral("            <td colspan=\"3\" class=\"shocont\">") + value +
                        QStringLiteral("</td>"));
        }
        w.writeLine(u"          </tr>");
    }
}

// Whether the slot's file is missing from the website folders.
bool missing(std::int32_t number, int slot, const Html::PictureEntry& e) {
    // A true result of Check is taken as the file being absent.
    return ImageObject().Check(number, slot, 0, publishFlag(e.PicPublic), e.PicMemberPublic);
}

// missingSlots must have one element per picture entry, as WriteTable builds it, because it is
// indexed by slot.
void pictureRow(Page& page, const QList<bool>& missingSlots) {
    const Html::DetailPage& p = page.p;
    PageWriter& w = page.w;
    const Html::PictureTable& t = Html::Pictures();
    const HpGeneralSettingType& g = HpGeneralSetting;
    w.writeLine(u"          <tr>");
    w.writeLine(u"            <td class=\"shotitle\">詳細</td>");
    w.writeLine(u"            <td colspan=\"3\" class=\"shopics\">");
    if (!g.DescriptionComents.isEmpty())
        w.writeLine(QStringLiteral("            ") + HtmlText(g.DescriptionComents));

    // Floor plans come first, then slots 4 to 8, then 13 and up. With 15 entries the order is 1,
    // 2, 11, 12, 4 to 8, 13, 14. Slots 0, 3 and 9 are not shown here, and slot 10 belongs to
    // movieRow.
    QList<int> order{1, 2, 11, 12};
    for (int slot = 4; slot <= 8; ++slot)
        order << slot;
    for (int slot = 13; slot < t.Entries.size(); ++slot)
        order << slot;
    const QString numberText = QString::number(p.BukkenNo);
    bool withheld = false;
    for (int slot : order) {
        // The fixed slot numbers above may lie beyond the end of a shorter table.
        if (slot >= t.Entries.size())
            continue;
        const Html::PictureEntry& e = t.Entries[slot];
        if (!e.PicExists || missingSlots[slot] || !e.PicPublic)
            continue;
        const bool memberOnly = e.PicMemberPublic == 1;
        // A member-only picture is left out only when nothing marks the page as a member one:
        // neither its own MemberRun, nor option 2, nor the run's MemberRun.
        if (memberOnly && p.MemberRun == 0 && p.PublishOption != 2 && !Html::Run().MemberRun) {
            withheld = true;
            continue;
        }
        const bool floorPlan = slot == 1 || slot == 2 || slot == 11 || slot == 12;
        const QString indent = floorPlan && p.MemberRun == 0 ? QStringLiteral("               ")
                                                             : QStringLiteral("            ");
        // Escaped once and used for both the link and the image: the thumbnail is the full picture
        // shown at a height of 155.
        const QString path = HtmlAttr(PictureFolder(p, memberOnly) + QString::number(slot) + u'/' +
                                      ImageObject().ImageName(p.BukkenNo, slot));
        const QString caption = g.VisiblePhotoComment == 0
                                    ? QStringLiteral("<div style=\"color: black;\">&nbsp;") +
                                          HtmlText(e.PicShortComment) + QStringLiteral("</div>")
                                    : QString();
        // The property number in the rel attribute puts all pictures of the page into one group,
        // so the viewer can step through them.
        w.writeLine(indent + QStringLiteral("<a href=\"") + path + QStringLiteral("\" rel=\"lightbox[") +
                    numberText + QStringLiteral("]\" title=\"") + HtmlAttr(e.PicComment) +
                    QStringLiteral("\" target=\"_blank\" style=\"text-decoration: none;\"><div "
                                   "style=\"display: inline-block;\"><img src=\"") +
                    path +
                    QStringLiteral("\" height=\"155\" border=\"0\" alt=\"拡大してご覧になれます\" />") +
                    caption + QStringLiteral("</div></a>"));
    }
    // One link stands for all withheld pictures, however many there are.
    if (withheld) {
        const QString up = p.PublishOption == 1 ? QStringLiteral("../../../") : QStringLiteral("../../");
        // The name must match the file of the member-area page: property 123 links to
        // "123ssi.html" when residential and to "123dat.html" otherwise.
        const QString file =
            numberText + (number(u"種別") == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
        const QString alt =
            g.MemberExplanatory.isEmpty() ? QStringLiteral("会員のみ閲覧可能") : g.MemberExplanatory;
        w.writeLine(QStringLiteral("            <a href=\"") + up + QStringLiteral("kaiin/syousai/") +
                    mWebPages::GetPageFolder(p.BukkenNo) + u'/' + file +
                    QStringLiteral("\" title=\"\" target=\"_top\"><img src=\"") + up +
                    QStringLiteral("option/toKaiin.gif\" border=\"0\" alt=\"") + HtmlAttr(alt) +
                    QStringLiteral("\" /></a>"));
    }
    w.writeLine(u"            </td>");
    w.writeLine(u"          </tr>");
}

void movieRow(Page& page, const QList<bool>& missingSlots) {
    const Html::DetailPage& p = page.p;
    const Html::PictureTable& t = Html::Pictures();
    // Slot 10 holds the movie or panorama; a table of ten entries or fewer has no such slot.
    if (t.Entries.size() <= 10)
        return;
    const Html::PictureEntry& e = t.Entries[10];
    if (!e.PicExists || missingSlots[10] || !e.PicPublic)
        return;
    PageWriter& w = page.w;
    const std::int32_t m = e.PicMemberPublic;
    const QString option = QStringLiteral("../../") + p.RootUp + QStringLiteral("option/");
    w.writeLine(u"          <tr>");
    w.writeLine(u"            <td class=\"shotitle\">動画</td>");
    w.writeLine(u"            <td class=\"shopics\" colspan=\"3\">");
    // A panorama is a folder with its own page, named after the property: number 123 gives
    // "123gopano/gopano.html" below the movie folder. Any other movie is linked as a single file.
    if (ImageObject().IsGoPanoHTML(p.BukkenNo, 0, PublishFlag::Yes, m)) {
        // On this PC the panorama opens from the user's work folder.
        const QString href =
            p.LocalPreview
                ? QUrl::fromLocalFile(AppEnv::nativePath(AppFolder() + QStringLiteral("workgopano\\") +
                                                         WindowsUserName() +
                                                         QStringLiteral("kelto\\gopano.html")))
                      .toString(QUrl::FullyEncoded)
                : MovieFolder(p, m == 1) + QString::number(p.BukkenNo) + QStringLiteral("gopano/gopano.html");
        w.writeLine(
            QStringLiteral("              <a href=\"") + HtmlAttr(href) +
            QStringLiteral("\" target=\"_blank\"><img src=\"") + option +
            QStringLiteral("home360.gif\" border=\"0\" alt=\"360°パノラマムービーをご覧になれます\" /></a>"));
    } else {
        const QString file = ImageObject().MovieName(p.BukkenNo, 0, PublishFlag::Yes, m);
        w.writeLine(
            QStringLiteral("              <a href=\"") + HtmlAttr(MovieFolder(p, m == 1) + file) +
            QStringLiteral("\"><img src=\"") + option +
            QStringLiteral("animovie.gif\" height=\"60\" border=\"0\" alt=\"動画をご覧になれます\" /></a>"));
    }
    w.writeLine(u"            </td>");
    w.writeLine(u"          </tr>");
}

} // namespace

// Must run between WriteHead and WriteFoot. itemRows comes first because it also settles
// page.tableSpan, which WriteFoot reads.
void WriteTable(Page& page) {
    PageWriter& w = page.w;
    if (number(u"物件分類") == 1) {
        w.writeLine(u"  <div>");
        w.writeLine(QStringLiteral("    <span class=\"yachin\">") + HtmlText(HpGeneralSetting.SyodanAlt) +
                    QStringLiteral("</span>"));
        w.writeLine(u"  </div>");
    }
    w.writeLine(u"  <div id=\"contents\">");
    w.writeLine(u"    <div id=\"syuosai-box\">");
    w.writeLine(u"      <div class=\"syuosai-block\">");
    w.writeLine(u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"syuosai-table\">");
    w.writeLine(u"        <tbody>");
    itemRows(page);

    // The picture block only when some slot is published with its file.
    const Html::PictureTable& t = Html::Pictures();
    // Slots start as missing, so an unpublished one counts as missing without a file check. Both
    // row writers reuse these results instead of checking the files again.
    QList<bool> missingSlots(t.Entries.size(), true);
    bool anyShown = false;
    for (int slot = 0; slot < t.Entries.size(); ++slot) {
        const Html::PictureEntry& e = t.Entries[slot];
        if (!e.PicPublic)
            continue;
        missingSlots[slot] = missing(page.p.BukkenNo, slot, e);
        anyShown = anyShown || !missingSlots[slot];
    }
    // Returning here still leaves the table open, and WriteFoot goes on with its rows. Any
    // published slot with a file counts, even one that pictureRow does not show, so the picture
    // row can come out without a picture.
    if (!anyShown)
        return;
    pictureRow(page, missingSlots);
    movieRow(page, missingSlots);
}

} // namespace HtmlClassic
