// The template detail page, last keys: the picture blocks (large floor plan and photo,
// thumbnails, panorama or movie, the member link), the related links with the
// configured and featured links, the negotiation notice, the map list link, the
// guarantor details and the video keys.
#include <QUrl>
#include <cmath>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/cImageObject.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/mWebPages.h"

namespace HtmlTemplate {

using namespace HtmlDetail;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

namespace {

const QString& crlf() {
    static const QString s = QStringLiteral("\r\n");
    return s;
}

QString indent(int blanks) {
    return QString(blanks, u' ');
}

// A shown picture of the page: link address, disk path, title and caption.
struct Shown {
    bool set = false;
    QString href;
    QString disk;
    QString title;
    QString caption;
};

// The sizes of the pictures of one page: a missing file keeps the previous ones.
struct Measure {
    // Both sizes start at 0, and whatever fit leaves unchanged carries over from the picture
    // before. One Measure serves the whole of PictureText in a fixed order: thumbnails, the icon
    // of slot 10, the large plan, the large photo. Changing that order can change the size written
    // for a picture whose file can't be read.
    std::int32_t h = 0;
    std::int32_t w = 0;
    void fit(const QString& path, std::int32_t maxHeight, std::int32_t maxWidth) {
        Html::GetPicFitSize(path, maxHeight, maxWidth, h, w);
    }
    QString style(std::int32_t margin) const {
        return QStringLiteral("style=\"margin-top: ") + QString::number(margin) +
               QStringLiteral("px; height: ") + QString::number(h) + QStringLiteral("px; width: ") +
               QString::number(w) + QStringLiteral("px;\"");
    }
};

// Builds one list entry for the large plan or photo. The item is measured only here, because
// PictureText sets it aside unmeasured while it collects the thumbnails.
QString largeItem(const Html::DetailPage& p, const Shown& item, bool photo, Measure& m) {
    const bool comments = HpGeneralSetting.VisiblePhotoComment == 0;
    // Only an empty caption with comments switched on gives the taller frame of 280; with comments
    // off it is 255, caption or not. A picture fitted to a height of 200 in the 255 frame leaves
    // 55 and gets a top margin of 28.
    const std::int32_t frame = comments && item.caption.isEmpty() ? 280 : 255;
    // Has to run before the margin is worked out, since FitMargin reads the height it stores in m.
    m.fit(item.disk, frame, 370);
    const QString margin = m.style(FitMargin(frame, m.h));
    // The property number names the lightbox group. PictureText gives its thumbnails the same
    // group, so large items and thumbnails form one series.
    const QString group = QString::number(p.BukkenNo);
    const QString cls = photo ? QStringLiteral("exterior") : QStringLiteral("layout");
    const QString img = photo ? QStringLiteral("alt=\"写真\" id=\"ex01_2\" title=\"写真\"")
                              : QStringLiteral("alt=\"間取\" id=\"ex01_1\" title=\"間取\"");
    const QString href = HtmlAttr(item.href);
    // The caption form keeps picture and caption inside the one link: a link closed
    // inside its division would be split by the browser into two lightbox entries.
    if (comments && !item.caption.isEmpty())
        return indent(12) + QStringLiteral("<li class=\"") + cls +
               QStringLiteral("\" Style=\"padding-bottom: 5px;\"><a href=\"") + href +
               QStringLiteral("\" rel=\"lightbox[") + group + QStringLiteral("]\" title=\"") +
               HtmlAttr(item.title) +
               QStringLiteral("\" target=\"_blank\" Style=\"text-decoration: none;\"><div Style=\"display: "
                              "inline-block;\"><img src=\"") +
               href + QStringLiteral("\" ") + img + u' ' + margin +
               QStringLiteral(" /><div style=\"color: black;\"></div>") + HtmlText(item.caption) +
               QStringLiteral("&nbsp;</div></a></li>") + crlf();
    // The plain form, for comments switched off or an empty caption. Its link title stays empty,
    // so item.title shows up only in the caption form above.
    return indent(12) + QStringLiteral("<li class=\"") + cls +
           QStringLiteral("\" Style=\"padding-bottom: 5px;\"><a href=\"") + href +
           QStringLiteral("\" rel=\"lightbox[") + group +
           QStringLiteral("]\" title=\"\" target=\"_blank\"><img src=\"") + href + QStringLiteral("\" ") +
           img + u' ' + margin + QStringLiteral(" /></a></li>") + crlf();
}

// Joins three sources in a fixed order: the generated relation links, the two configured links,
// then the featured links. The surrounding division is written only when at least one of them gave
// text, so a page without links gets an empty string.
QString relatedLinks(const Html::DetailPage& p, const QString& kindLetter, bool withMapLinks) {
    const HpPageSetting& s = *p.Setting;
    QString links = Html::MakeRelationLinksCT(s, kindLetter, withMapLinks, p.MemberRun);
    for (std::size_t n = 0; n < 2; ++n) {
        // The texts go into the page as they are stored, blanks too (as the preview and
        // the building pages write them).
        const QString& title = s.LinkTitle[n];
        const QString& address = s.LinkAddress[n];
        // A link needs both its title and its address; with either one empty the whole entry is
        // dropped, its comment text included.
        if (title.isEmpty() || address.isEmpty())
            continue;
        links += indent(8) + QStringLiteral("<dl>") + crlf();
        links += indent(10) + QStringLiteral("<dt><a href=\"") + HtmlAttr(address) +
                 QStringLiteral("\" target=\"") + Html::GetLinkTargetName(s.LinkTarget[n]) +
                 QStringLiteral("\" title=\"") + HtmlAttr(title) + QStringLiteral("\">") + HtmlText(title) +
                 QStringLiteral("</a><br>") + crlf();
        links += indent(10) + QStringLiteral("<dd>") + HtmlText(s.LinkComents[n]) +
                 QStringLiteral("</dd></dt>") + crlf();
        links += indent(8) + QStringLiteral("</dl>") + crlf();
    }
    if (!p.Meta.FeaturedLinks.isEmpty()) {
        links += indent(8) + QStringLiteral("<dl>") + crlf();
        links += indent(10) + QStringLiteral("<dt>&gt;&gt;カテゴリから検索</dt>") + crlf();
        // Unlike the configured links, this value goes in without escaping, so it has to be
        // finished HTML when it arrives here.
        links +=
            indent(10) + QStringLiteral("<dd>") + p.Meta.FeaturedLinks + QStringLiteral("</dd>") + crlf();
        links += indent(8) + QStringLiteral("</dl>") + crlf();
    }
    if (links.isEmpty())
        return QString();
    return indent(6) + QStringLiteral("<div id=\"other_search\">") + crlf() + links + indent(6) +
           QStringLiteral("</div>");
}

// Gives the use of a guarantor as one word, followed by name and fee where they are filled in. A
// value of 3 with both texts present gives 必須, the name and the fee, parted by full-width blanks;
// a value outside 1 to 3 gives a single non-breaking space.
QString guarantorText() {
    const std::int32_t use = number(u"保証会社利用");
    QString out = use == 3   ? QStringLiteral("必須")
                  : use == 2 ? QStringLiteral("不可")
                  : use == 1 ? QStringLiteral("可")
                             : QStringLiteral("&nbsp;");
    // Name and fee belong only to the values 1 and 3. Texts still stored while the value is 2 are
    // not shown.
    if (use == 1 || use == 3) {
        const QString name = text(u"保証会社名");
        const QString fee = text(u"保証会社利用料");
        if (!name.isEmpty())
            out += QStringLiteral("　") + HtmlText(name);
        if (!fee.isEmpty())
            out += QStringLiteral("　") + HtmlText(fee);
    }
    return out;
}

// Spells a place-holder exactly as the templates must: 画像 becomes "[[ %画像% ]]". The single blanks
// inside the brackets count, because the replacement compares the whole string.
QString key(const char16_t* name) {
    return QStringLiteral("[[ %") + QString::fromUtf16(name) + QStringLiteral("% ]]");
}

} // namespace

// Top margin that centres a picture of the given height in its frame. A difference below 2 gives
// 0, which also covers a picture taller than the frame, so the margin is never negative. With
// frame 74 and height 49 the half is 12.5 and the result 12; with 255 and 200 it is 27.5 and the
// result 28.
std::int32_t FitMargin(std::int32_t frame, std::int32_t height) {
    const std::int32_t d = frame - height;
    if (d < 2)
        return 0;
    return std::int32_t(std::nearbyint(double(d) / 2.0)); // the default mode rounds a half to even
}

// Works in passes: find the slots that have a file, sort them into large items and thumbnails, add
// slot 10, then put the blocks together. The clearing division ends the result in every case, even
// when no picture is shown.
QString PictureText(const Html::DetailPage& p) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    const Html::PictureTable& t = Html::Pictures();
    const QString closing = QStringLiteral("<div style=\"clear:both;\"></div>");

    // The picture test: a published slot whose file exists.
    QList<bool> missing(t.Entries.size(), true);
    bool any = false;
    // Unpublished slots are skipped and keep their initial true in missing, so later tests treat
    // them like slots without a file.
    for (int slot = 0; slot < t.Entries.size(); ++slot) {
        const Html::PictureEntry& e = t.Entries[slot];
        if (!e.PicPublic)
            continue;
        missing[slot] = ImageObject().Check(p.BukkenNo, slot, 0, publishFlag(e.PicPublic), e.PicMemberPublic);
        any = any || !missing[slot];
    }
    // Looks at every slot, also those the order below leaves out. Passing this test therefore
    // doesn't promise output: out can still be empty at the end.
    if (!any)
        return closing;

    const bool comments = g.VisiblePhotoComment == 0;
    // Must equal the height written in boxDiv below, because the thumbnail margins are centred
    // against this number.
    const std::int32_t box = comments ? 120 : 74;
    const QString boxDiv =
        comments
            ? QStringLiteral("<div style=\"height: 120px; width: 140px; text-align: center; border: 0 none; "
                             "padding: 0px; font-size:13px;\">")
            : QStringLiteral("<div style=\"height: 74px; width: 98px; text-align: center; border: 0 none; "
                             "padding: 0px;\">");
    const QString group = QString::number(p.BukkenNo);
    Measure m;
    // Set by a members-only picture or by a members-only slot 10, and read at the end to decide on
    // the link to the member page.
    bool withheld = false;

    // Floor plans, then photos: the first of each is the large item, the others thumbnails.
    QList<int> order{1, 2, 11, 12};
    for (int slot = 4; slot <= 8; ++slot)
        order << slot;
    for (int slot = 13; slot < t.Entries.size(); ++slot)
        order << slot;
    Shown largePlan, largePhoto;
    QString planList, photoList;
    for (int slot : order) {
        // The slot numbers listed above are fixed, so a shorter table has to be guarded before it
        // is indexed.
        if (slot >= t.Entries.size())
            continue;
        const Html::PictureEntry& e = t.Entries[slot];
        if (!e.PicExists || missing[slot] || !e.PicPublic)
            continue;
        const bool memberOnly = e.PicMemberPublic == 1;
        // A members-only picture is held back only if all three signs of a member page are absent:
        // publish option 2, the run's own member flag and the member run of this page.
        if (memberOnly && p.PublishOption != 2 && !Html::Run().MemberRun && p.MemberRun == 0) {
            withheld = true;
            continue;
        }
        const QString name = ImageObject().ImageName(p.BukkenNo, slot);
        Shown item;
        item.set = true;
        item.href = HtmlClassic::PictureFolder(p, memberOnly) + QString::number(slot) + u'/' + name;
        // Chooses the disk folder, which serves only to measure the file; the link folder comes
        // from PictureFolder. With publish option 2, slot 4 is measured under Html\kaiin\4\.
        const bool kaiin = p.PublishOption == 2 || (memberOnly && p.MemberRun == 1 && !Html::Run().MemberRun);
        item.disk = AppFolder() + QStringLiteral("Html\\") + (kaiin ? QStringLiteral("kaiin\\") : QString()) +
                    QString::number(slot) + u'\\' + name;
        item.title = e.PicComment;
        item.caption = e.PicShortComment;
        const bool plan = slot == 1 || slot == 2 || slot == 11 || slot == 12;
        Shown& large = plan ? largePlan : largePhoto;
        // The first slot that passed all tests takes the large place. If slot 1 is missing or
        // withheld, slot 2 becomes the large plan and no longer appears among the thumbnails.
        if (!large.set) {
            large = item;
            continue;
        }
        // The limits are 74 by 98 in both modes. With comments on, the taller box only makes room
        // for the caption.
        m.fit(item.disk, 74, 98);
        const std::int32_t margin = FitMargin(box, m.h);
        const QString href = HtmlAttr(item.href);
        QString line = indent(12) + QStringLiteral("<li>") + boxDiv + QStringLiteral("<a href=\"") + href +
                       QStringLiteral("\" rel=\"lightbox[") + group + QStringLiteral("]\" title=\"") +
                       HtmlAttr(item.title) + QStringLiteral("\" target=\"_blank\"><img src=\"") + href +
                       QStringLiteral("\" ") + m.style(margin) + QStringLiteral(" /></a>");
        // The caption starts 100 pixels below the top of the box whatever the picture's height. A
        // height of 50 gives margin 35 and a caption offset of 15; the full 74 gives 23 and 3, so
        // the offset stays positive.
        if (comments)
            line += QStringLiteral("<div style=\"margin-top: ") + QString::number(100 - margin - m.h) +
                    QStringLiteral("px; text-align: center;\">") + HtmlText(item.caption) +
                    QStringLiteral("</div>");
        line += QStringLiteral("</div></li>") + crlf();
        (plan ? planList : photoList) += line;
    }

    // The movie or panorama of slot 10; a members-only one stays off public pages.
    QString movieLine;
    // The size test has to come first, since the others index entry 10.
    if (t.Entries.size() > 10 && t.Entries[10].PicExists && !missing[10] && t.Entries[10].PicPublic) {
        const std::int32_t mv = t.Entries[10].PicMemberPublic;
        if (mv == 1 && p.MemberRun == 0) {
            withheld = true;
        } else {
            const QString folder = HtmlClassic::MovieFolder(p, mv == 1);
            const QString icons = QStringLiteral("../../") + p.RootUp + QStringLiteral("option/");
            const bool panorama = ImageObject().IsGoPanoHTML(p.BukkenNo, 0, PublishFlag::Yes, mv);
            const QString icon = panorama ? QStringLiteral("home360.gif") : QStringLiteral("animovie.gif");
            // Measures the icon on disk, while the page addresses the same file name through the
            // relative option folder.
            m.fit(AppFolder() + QStringLiteral("Html\\option\\") + icon, 74, 98);
            const QString style = m.style(FitMargin(box, m.h));
            // For the local preview the link is a fully percent-encoded file address, so a user
            // name with blanks or Japanese letters still makes a valid one. Otherwise it is
            // relative to the movie folder: property 123 gives 123gopano/gopano.html.
            if (panorama) {
                // On this PC the panorama opens from the user's work folder, as on the classic page.
                const QString href =
                    p.LocalPreview
                        ? QUrl::fromLocalFile(
                              AppEnv::nativePath(AppFolder() + QStringLiteral("workgopano\\") +
                                                 WindowsUserName() + QStringLiteral("kelto\\gopano.html")))
                              .toString(QUrl::FullyEncoded)
                        : folder + QString::number(p.BukkenNo) + QStringLiteral("gopano/gopano.html");
                movieLine =
                    indent(12) + QStringLiteral("<li>") + boxDiv + QStringLiteral("<a href=\"") +
                    HtmlAttr(href) + QStringLiteral("\" target=\"_blank\"><img src=\"") + icons + icon +
                    QStringLiteral("\" ") + style +
                    QStringLiteral(" alt=\"360°パノラマムービーをご覧になれます\" /></a></div></li>") +
                    crlf();
            } else {
                const QString file = ImageObject().MovieName(p.BukkenNo, 0, PublishFlag::Yes, mv);
                movieLine = indent(12) + QStringLiteral("<li>") + boxDiv + QStringLiteral("<a href=\"") +
                            HtmlAttr(folder + file) + QStringLiteral("\"><img src=\"") + icons + icon +
                            QStringLiteral("\" ") + style +
                            QStringLiteral(" alt=\"動画をご覧になれます\" /></a></div></li>") + crlf();
            }
        }
    }

    // The blocks are joined only now, because the large items must stand before thumbnails that
    // were already built in the loop.
    QString out;
    if (largePlan.set || largePhoto.set) {
        out += indent(8) + QStringLiteral("<div class=\"exterior_image\">") + crlf();
        out += indent(10) + QStringLiteral("<ul class=\"exterior clearfix\">") + crlf();
        if (largePlan.set)
            out += largeItem(p, largePlan, false, m);
        if (largePhoto.set)
            out += largeItem(p, largePhoto, true, m);
        out += indent(10) + QStringLiteral("</ul>") + crlf();
        out += indent(10) + QStringLiteral("<!-- exterior_image -->") + crlf();
        out += indent(8) + QStringLiteral("</div>") + crlf();
    }
    // Shared by the two branches below, which each open one division and one list; a change to
    // their opening tags has to be matched here.
    const QString interiorEnd = indent(10) + QStringLiteral("</ul>") + crlf() + indent(10) +
                                QStringLiteral("<!-- interior_image -->") + crlf() + indent(8) +
                                QStringLiteral("</div>") + crlf();
    if (!planList.isEmpty() || !photoList.isEmpty()) {
        out += indent(8) +
               (comments ? QStringLiteral(
                               "<div class=\"interior_image\" style=\"margin-top: 50px; padding-top: 5px;\">")
                         : QStringLiteral("<div class=\"interior_image\">")) +
               crlf();
        // Plans stand before photos and the entry of slot 10 comes last; movieLine may be empty
        // and then adds nothing.
        out += indent(10) + QStringLiteral("<ul class=\"clearfix\">") + crlf() + planList + photoList +
               movieLine + interiorEnd;
    } else if (!movieLine.isEmpty()) {
        out += indent(8) + QStringLiteral("<div class=\"interior_image_nobk\">") + crlf();
        out += indent(10) + QStringLiteral("<ul class=\"clearfix\">") + crlf() + movieLine + interiorEnd;
    }

    // The member copy of the page, when pictures were left out of this one.
    if (p.PublishOption != 2 && withheld && !Html::Run().MemberRun && p.MemberRun == 0) {
        // When everything was withheld, out is still empty and the table starts without a leading
        // blank line.
        if (!out.isEmpty())
            out += crlf();
        // For property 123 the linked page is 123ssi.html when 種別 is 0 and 123dat.html for any
        // other value.
        const QString file = QString::number(p.BukkenNo) +
                             (number(u"種別") == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
        out += indent(8) + QStringLiteral("<table class=\"im\">") + crlf();
        out += indent(10) + QStringLiteral("<tr>") + crlf();
        out += indent(12) + QStringLiteral("<td class=\"im_l\"></td>") + crlf();
        out += indent(12) + QStringLiteral("<td class=\"im_c\">") + crlf();
        out += indent(14) + QStringLiteral("<a href=\"../../") + p.MailUp + QStringLiteral("kaiin/syousai/") +
               mWebPages::GetPageFolder(p.BukkenNo) + u'/' + file +
               QStringLiteral("\" title=\"\" target=\"_top\">会員ページへ</a>") + crlf();
        out += indent(12) + QStringLiteral("</td>") + crlf();
        out += indent(12) + QStringLiteral("<td class=\"im_r\"></td>") + crlf();
        out += indent(10) + QStringLiteral("</tr>") + crlf();
        out += indent(8) + QStringLiteral("</table>") + crlf();
    }
    return out + closing;
}

// Replaces the keys in text in place, one after the other. A value put in early is searched again
// by the later calls, so a key contained in it would be filled too.
void FillPictureAndLinkKeys(const Html::DetailPage& p, const QString& kindLetter, bool withMapLinks,
                            QString& text) {
    // Replaces every occurrence of the key. The value is worked out even when the template doesn't
    // contain the key.
    const auto fill = [&text](const char16_t* name, const QString& value) { text.replace(key(name), value); };
    fill(u"画像", PictureText(p));
    fill(u"関連リンク", relatedLinks(p, kindLetter, withMapLinks));
    fill(u"商談中", number(u"物件分類") == 1 ? HtmlText(HpGeneralSetting.SyodanAlt) : QString());
    fill(u"地図一覧リンク",
         Html::MakeRelationLinks(*p.Setting, nullptr, kindLetter, withMapLinks, true, p.MemberRun));
    fill(u"保証会社詳細", guarantorText());
    // The qualified name is needed because the parameter text hides the function of the same name.
    const QString video = HtmlDetail::text(u"YoutubeID");
    // The ID is encoded as a part of an address first, then the whole address is escaped for an
    // attribute. Without an ID the key is emptied, so no address with a missing ID is written.
    fill(u"YoutubeURL", video.isEmpty() ? QString()
                                        : HtmlAttr(QStringLiteral("https://www.youtube.com/watch?v=") +
                                                   HtmlEscape::UrlPart(video)));
    fill(u"Youtube埋込コード", Html::MakeYoutubeHtml(video, 0));
    // This key can't match inside the two longer Youtube keys, since the comparison includes the
    // closing "% ]]".
    fill(u"Youtube", Html::MakeYoutubeHtml(video, -1));
}

} // namespace HtmlTemplate
