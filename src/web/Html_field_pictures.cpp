// The field renderer's markup items: the first published floor plan or photo as an
// enlargeable thumbnail or a link to the detail page (a key icon for member-only
// pictures on public pages), and the property number or code with the new icon.
#include <QDate>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_display.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/Html_field_private.h"
#include "web/mWebPages.h"

namespace HtmlField {

namespace {

// Both address and alt go through attr here, so callers pass raw text; escaping it beforehand
// would double the entities. The result is only the inner part, which pictureItem wraps in a link.
QString thumbnail(const QString& address, std::int32_t height, std::int32_t width, const QString& alt) {
    return QStringLiteral("<div class=\"popup_show\"><span class=\"popup\"><img src=\"") + attr(address)
           + QStringLiteral("\" border=\"0\" height=\"") + QString::number(height) + QStringLiteral("\" width=\"")
           + QString::number(width) + QStringLiteral("\" alt=\"") + attr(alt) + QStringLiteral("\" /></span></div>");
}

// The prefix is joined straight to "option/", so it has to be empty or end in a slash. An empty
// explanatory setting falls back to the fixed Japanese text, which keeps the alt from being empty.
QString keyIcon(const QString& prefix) {
    const QString& alt = HpGeneralSetting.MemberExplanatory;
    return QStringLiteral("<img src=\"") + attr(prefix) + QStringLiteral("option/key.gif\" border=\"0\" alt=\"")
           + attr(alt.isEmpty() ? QStringLiteral("会員のみ閲覧可能") : alt) + QStringLiteral("\" />");
}

// 会員公開 comes with the rows of the runs that select it; other rows have none.
bool memberPublished(const ldb::Recordset& row) {
    // The index is looked up first because a row without the column gives a negative one; such a
    // row counts as not member-published.
    const int i = row.fieldIndex(u"会員公開");
    return i >= 0 && row[i].toBool();
}

// Finds the first usable picture of the wanted type, then wraps a thumbnail or the key icon in one
// of two links: to the detail page, or to the picture itself. Without a usable picture the item is
// a non-breaking space.
QString pictureItem(const Call& c, bool floorPlans) {
    const Html::RunState& run = Html::Run();
    const std::int16_t type = floorPlans ? 1 : 2;
    QList<Html::TypeImage> rows;
    Html::ReadTypeImages(c.bukkenNo, type, rows);
    const QString iconPrefix = run.SearchScriptRun ? run.SearchDataPrefix : run.MemberListPrefix;
    const std::int16_t memberRun = run.MemberRun ? -1 : 0;

    const Html::TypeImage* chosen = nullptr;
    std::int32_t slot = 0;
    QString folder;
    // The order of the rows decides. If the first is unpublished, the second has no file and the
    // third has one, the third is shown and later rows are not looked at.
    for (const Html::TypeImage& r : rows) {
        if (!r.Public)
            continue;
        const std::int32_t s = ImageObject().PictureFolder(type, r.Order).toInt();
        if (ImageObject().Check(c.bukkenNo, s, 0, PublishFlag::Yes, r.MemberPublic))
            continue;  // no file
        // This points into rows, so the list must stay unchanged until the function returns.
        chosen = &r;
        slot = s;
        folder = Html::GetKaiinPath(memberRun, std::int16_t(r.MemberPublic), 0);
        break;
    }
    if (!chosen)
        return nbsp();

    // file is what GetPicSize measures, address is what the page links to. Both are built from the
    // same slot, which keeps the measured size and the shown picture together.
    const QString file = ImageObject().ImagePath(c.bukkenNo, slot, 0, PublishFlag::Yes, chosen->MemberPublic);
    const QString address = folder + QString::number(slot) + u'/' + ImageObject().ImageName(c.bukkenNo, slot);
    std::int32_t height = 0;
    std::int32_t width = 0;
    Html::GetPicSize(file, 50, height, width, false);
    const QString& alt = floorPlans ? HpGeneralSetting.MadoriExplanatory : HpGeneralSetting.PhotoExplanatory;
    const double publishOption = c.number(u"公開オプション");
    // A picture with MemberPublic 1 becomes a key icon on a run that is not a member run, unless
    // 公開オプション is 2: option 0 gives the key, option 2 the thumbnail.
    const bool memberOnly = chosen->MemberPublic == 1 && !run.MemberRun && publishOption != 2;

    // number() reads a blank 物件分類 as 0, so such a row also gets the detail link when
    // ImageLinkTarget is 1.
    if (c.page.ImageLinkTarget == 1 && c.number(u"物件分類") == 0) {
        const QString title = (ConfigSetting.BCodeMode == 0
                                   ? QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(c.text(u"物件番号"))
                                   : QStringLiteral("物件コード:") + c.text(u"物件コード"))
                              + QStringLiteral("の詳細ページへ");
        const QString number = c.text(u"物件番号");
        // The folder comes from the number as a rounded integer, while the file name below uses
        // its text unchanged. Number 1234 of kind 0 ends in the folder, a slash and
        // "1234ssi.html".
        const QString bucket = mWebPages::GetPageFolder(whole(c.number(u"物件番号")));
        const QString pageFile = c.kind() == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html");
        QString detail;
        if (c.page.SearchCgi != 0) {
            QString memberPart;
            // One of these three conditions is enough to put "kaiin/" before "syousai/" in the
            // search address.
            if (publishOption == 2 || (memberPublished(c.row) && run.RunAudience == 1)
                || (chosen->MemberPublic == 1 && run.MemberRun))
                memberPart = QStringLiteral("kaiin/");
            detail = Html::AddTrailingSlash(HpGeneralSetting.Syousai) + memberPart + QStringLiteral("syousai/");
        } else {
            // A member-published row gives 1 whatever its picture says. Otherwise the picture's
            // own flag counts, but only while HasMemberPicture holds; if not, the value is 2.
            const std::int16_t copy =
                memberPublished(c.row) ? 1 : Html::HasMemberPicture() ? std::int16_t(chosen->MemberPublic) : 2;
            detail = Html::GetSyousaiPath(memberRun, whole16(publishOption), copy);
        }
        detail += bucket + u'/' + number + pageFile;
        const QString inner = memberOnly ? keyIcon(iconPrefix) : thumbnail(address, height, width, alt);
        return QStringLiteral("<a href=\"") + attr(detail) + QStringLiteral("\" target=\"") + attr(c.page.DescriptionLinkTarget)
               + QStringLiteral("\" title=\"") + attr(title) + QStringLiteral("\">") + inner + QStringLiteral("</a>");
    }
    // For floor plans on a building page the key icon is addressed from the picture's folder; the
    // detail link above uses iconPrefix in every case.
    const QString keyPrefix = floorPlans && run.BuildingPageRun ? folder : iconPrefix;
    const QString inner = memberOnly ? keyIcon(keyPrefix) : thumbnail(address, height, width, alt);
    return QStringLiteral("<a href=\"") + attr(address) + QStringLiteral("\" rel=\"lightbox\" title=\"") + attr(chosen->Comment)
           + QStringLiteral("\" target=\"_blank\">") + inner + QStringLiteral("</a>");
}

// Puts together the escaped number or code and, in list cells only, the icon of the first new mark
// whose period covers the registration date.
QString numberItem(const Call& c, const QString& name) {
    const Html::RunState& run = Html::Run();
    const QDate today = Clock::today();
    // The extra day makes today count as the first day: with Dates 7 on 10 May the period starts
    // on 4 May. With Dates 0 it starts tomorrow.
    const QDate start1 = today.addDays(1 - qint64(c.page.NewMark1.Dates));
    const QDate start2 = today.addDays(1 - qint64(c.page.NewMark2.Dates));
    const bool hide = c.isList() && c.page.BukkenNoHide != 0;
    const QString number = name == u"物件番号" ? esc(mShellKt::AddBukkenNoText(c.text(u"物件番号"))) : esc(c.text(u"物件コード"));

    QString icon;
    if (c.isList()) {
        // A blank registration date keeps this old date, so the row gets no icon unless a period
        // reaches back that far.
        QDate registered(2000, 1, 1);
        const QString text = c.text(u"登録日");
        if (!trimBlanks(text).isEmpty()) {
            const auto d = VbDate::CDate(text);
            // Text that is not a date stops the item with error 13 instead of just leaving the
            // icon out.
            if (!d)
                throw VbError(13, VbError::describe(13), QStringLiteral("Html.GetFieldHtml"));
            registered = d->date();
        }
        QString prefix = run.SearchScriptRun ? run.SearchDataPrefix : run.MemberListPrefix;
        // The building page overrides either prefix chosen above.
        if (run.BuildingPageRun)
            prefix = QStringLiteral("../../");
        const QString kindPrefix = Html::GetKindPrefix(run.RunAudience == 1 ? -1 : 0, std::int16_t(c.kind()));
        // Ext is appended without a dot, so it must bring its own. The "/>" at the end is relied
        // on below, where two characters are cut off.
        const auto newIcon = [&](const QString& iconName, const HpIconSetting& mark) {
            return QStringLiteral("<img src=\"") + attr(prefix) + QStringLiteral("option/") + kindPrefix + iconName
                   + attr(mark.Ext) + QStringLiteral("\" alt=\"") + attr(mark.Explanatory) + QStringLiteral("\" />");
        };
        // The first mark wins when both apply. On 10 May with Dates 3 and 7, a row of 9 May gets
        // pic_new, one of 5 May pic_new1 and one of 3 May nothing.
        if (registered >= start1)
            icon = newIcon(QStringLiteral("pic_new"), c.page.NewMark1);
        else if (registered >= start2)
            icon = newIcon(QStringLiteral("pic_new1"), c.page.NewMark2);
    }
    // Cells outside a list end here with the plain number, since both icon and hide are unset for
    // them. A hidden number without an icon leaves an empty string.
    if (icon.isEmpty())
        return hide ? QString() : number;
    if (hide)
        return icon;
    if (c.page.NewIconbr == 1) {
        icon.chop(2);  // "/>"
        return icon + QStringLiteral("/><br>") + number;
    }
    return icon + number;
}

} // namespace

// When the name is not one of these four, out is left untouched and false lets the caller go on.
bool renderPictureItem(const Call& c, const QString& name, QString& out) {
    if (name == u"間取画像" || name == u"写真画像")
        out = pictureItem(c, name == u"間取画像");
    else if (name == u"物件番号" || name == u"物件コード")
        out = numberItem(c, name);
    else
        return false;
    return true;
}

} // namespace HtmlField
