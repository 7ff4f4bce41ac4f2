// The classic detail page, first section: declaration and head, body element, page
// header with the update block, heading, the top of the description block (extra
// tags, top link, close link, map back-link) and the contact block.
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_input.h"
#include "platform/text/HtmlEscape.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/listbodies/HtmlListBodies.h"

namespace HtmlClassic {

using namespace HtmlDetail;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// The two business sub-kind names by 種目コード, joined by "・".
QString BusinessKindWords() {
    const auto& names = ConfigSetting.Syubetu[1].SyumokuName;
    const QString code = text(u"種目コード");
    // Code "00" gives an empty text, so a title built from it starts straight at "物件詳細情報". Any
    // code besides "00", "10" and "01", an empty one included, reaches the last line and gets both
    // names.
    if (code == u"00")
        return QString();
    if (code == u"10")
        return names[0];
    if (code == u"01")
        return names[1];
    return names[0] + QStringLiteral("・") + names[1];
}

namespace {

// The map is shown on this page: maps on, a position, and not members-only on a public page.
bool mapOnPage(std::int16_t memberRun) {
    // WriteFoot tests the same conditions before it writes the map rows, so the two must change
    // together: the body element calls initialize() and GUnload() only when this returns true.
    if (Html::Run().MapInUse < 1 || HpGeneralSetting.ShowDetailsMap <= 0)
        return false;
    if (text(u"緯度").isEmpty() || text(u"経度").isEmpty())
        return false;
    return !Html::Run().Row[u"会員公開"].toBool() || memberRun == 1;
}

// Returns plain text, which WriteHead escapes as a whole. Outside a parking run, a residential row
// with NoEditionWord 0, BCodeMode 1, 物件コード A5, LineStation X and no TypeText gives
// "賃貸物件詳細情報｜物件コード.A5 X ", with the blank before the missing type name kept.
QString titleText(const Html::DetailPage& p) {
    const bool rentalWord = Html::Run().NoEditionWord == 0;
    const QString numberLabel = ConfigSetting.BCodeMode == 0
                                    ? QStringLiteral("No.") + mShellKt::AddBukkenNoText(text(u"物件番号"))
                                    : QStringLiteral("物件コード.") + text(u"物件コード");
    // TypeText only decides whether a type is shown; the words themselves come from the row's タイプ
    // column.
    const QString typeName =
        p.Meta.TypeText.isEmpty() ? QString() : mShellKt::ExpandTypeName(text(u"タイプ"));
    QString kindWord;
    if (Html::Run().RunKind == 2)
        kindWord = (rentalWord ? QStringLiteral("賃貸") : QString()) + QStringLiteral("駐車場");
    else if (number(u"種別") == 0)
        kindWord = rentalWord ? QStringLiteral("賃貸") : QString();
    else
        kindWord = BusinessKindWords();
    const QString& ls = p.Meta.LineStation;
    return kindWord + QStringLiteral("物件詳細情報｜") + numberLabel + u' ' +
           (ls.isEmpty() ? QString() : ls + u' ') + typeName;
}

// The lead ends in a blank even without a line and station, so such a heading starts with one. For
// a residential row with LineStation X and no TypeText, NoEditionWord 0 gives "Xの 賃貸物件詳細情報" and
// any other value "Xの 物件詳細情報".
QString headingText(const Html::DetailPage& p) {
    const QString& ls = p.Meta.LineStation;
    const QString lead = ls + (ls.isEmpty() ? QString() : QStringLiteral("の")) + u' ';
    // Parking is decided by the row's own 種別 here, and TypeText goes in as it is, without
    // ExpandTypeName.
    if (number(u"種別") == 2)
        return lead + p.Meta.TypeText + QStringLiteral(" 駐車場詳細情報");
    QString kindText;
    if (Html::Run().NoEditionWord == 0) {
        if (!p.Meta.TypeText.isEmpty())
            kindText = mShellKt::ExpandTypeName(text(u"タイプ")) + QStringLiteral(" 賃貸");
        else
            kindText = number(u"種別") == 0 ? QStringLiteral("賃貸") : BusinessKindWords();
    }
    return lead + kindText + QStringLiteral("物件詳細情報");
}

// The number the contact block hands on.
QString contactNumber() {
    const HpGeneralSettingType& g = HpGeneralSetting;
    // A number is handed on only for Toiawase 0 and 3; every other setting yields an empty text.
    if (g.Toiawase != 0 && g.Toiawase != 3)
        return QString();
    // With ToiawaseForm 1 the setting ToiawaseNo chooses between property number (0) and property
    // code; with any other form BCodeMode chooses, by the same rule as in titleText.
    const bool byNumber = g.ToiawaseForm == 1 ? g.ToiawaseNo == 0 : ConfigSetting.BCodeMode == 0;
    return byNumber ? mShellKt::AddBukkenNoText(text(u"物件番号")) : text(u"物件コード");
}

} // namespace

// The letters are those GetPageKindIndex turns into 0 to 4, and the result is never empty. Codes
// "00", "10" and "11" count as the first sub-kind, all others as the second: kind 0 with "01"
// gives "f", kind 1 with "11" gives "t", and a kind other than 0 and 1 gives "p" whatever its
// code.
QString KindLetter() {
    const std::int32_t kind = number(u"種別");
    const QString code = text(u"種目コード");
    const bool first = code == u"00" || code == u"10" || code == u"11";
    if (kind == 0)
        return first ? QStringLiteral("s") : QStringLiteral("f");
    if (kind == 1)
        return first ? QStringLiteral("t") : QStringLiteral("j");
    return QStringLiteral("p");
}

// Runs before WriteTable and WriteFoot, and leaves the html and body elements open for WriteFoot
// to close. It dereferences p.Setting without a test, so the page must have been set up with its
// settings record. The metadata is plain text and is escaped at each place it is inserted.
void WriteHead(Page& page) {
    const Html::DetailPage& p = page.p;
    const HpPageSetting& s = *p.Setting;
    const HpGeneralSettingType& g = HpGeneralSetting;
    PageWriter& w = page.w;
    const bool mailPage = p.PublishOption == 1 && p.MemberRun == 0;
    // Two steps up leave the page's bucket folder and the folder holding it; RootUp adds the
    // further steps of a page that lies deeper in the site.
    const QString option = QStringLiteral("../../") + p.RootUp + QStringLiteral("option/");

    // Declaration, document type and head.
    w.writeLine(u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
    w.writeLine(u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    w.writeLine(u"<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">");
    w.writeLine(u"<head>");
    w.writeLine(u"<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />");
    w.writeLine(u"<meta http-equiv=\"Content-Style-Type\" content=\"text/css\" />");
    w.writeLine(QStringLiteral("<meta name=\"keywords\" content=\"") + HtmlAttr(p.Meta.PageKeywords) +
                QStringLiteral("\" />"));
    w.writeLine(QStringLiteral("<meta name=\"description\" content=\"") + HtmlAttr(p.Meta.PageDescription) +
                QStringLiteral("\" />"));
    w.writeLine(u"<meta http-equiv=\"Content-Script-Type\" content=\"text/javascript\" />");

    // Picture viewer.
    w.writeLine(QStringLiteral("<link rel=\"stylesheet\" href=\"") + option +
                QStringLiteral("css/lightbox.css\" type=\"text/css\" media=\"screen\" />"));
    // The order of the three scripts matters: litebox builds on prototype.lite and moo.fx, and the
    // body's onload calls the initLightbox it defines.
    w.writeLine(QStringLiteral("<script src=\"") + option +
                QStringLiteral("js/prototype.lite.js\" type=\"text/javascript\"></script>"));
    w.writeLine(QStringLiteral("<script src=\"") + option +
                QStringLiteral("js/moo.fx.js\" type=\"text/javascript\"></script>"));
    w.writeLine(QStringLiteral("<script src=\"") + option +
                (p.RootUp.isEmpty() ? QStringLiteral("js/litebox-1.0_s.js")
                                    : QStringLiteral("js/litebox-1.0_s-kaiin.js")) +
                QStringLiteral("\" type=\"text/javascript\"></script>"));

    // Detail style sheet (the mail area uses the public one) and the user style sheet.
    const QString kindPrefix = p.Kind == 0   ? QStringLiteral("k_")
                               : p.Kind == 1 ? QStringLiteral("z_")
                                             : QStringLiteral("p_");
    // A mail page goes three steps up into the public syousai folder, while other pages find their
    // sheet one step up, beside the bucket folders. A residential page of option 0 links
    // "../k_description.css", or "../k_kaiin_description.css" in a member run; option 2 takes the
    // kaiin sheet in both runs.
    if (mailPage) {
        w.writeLine(QStringLiteral("<link href=\"../../../syousai/") + kindPrefix +
                    QStringLiteral("description.css\" rel=\"stylesheet\" type=\"text/css\" />"));
    } else {
        const bool publicPage = (p.PublishOption == 0 || p.PublishOption == 1) && p.MemberRun == 0;
        w.writeLine(QStringLiteral("<link href=\"../") + kindPrefix +
                    (publicPage ? QString() : QStringLiteral("kaiin_")) +
                    QStringLiteral("description.css\" rel=\"stylesheet\" type=\"text/css\" />"));
    }
    // The user sheet is linked after the detail sheet so that its rules win where both are equally
    // specific.
    if (s.AddTagCssS == 1)
        w.writeLine(QStringLiteral("<link href=\"") + HtmlAttr(p.PageCssName) +
                    QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />"));

    if (Html::Run().NextUpdateText.isEmpty())
        w.writeLine(QStringLiteral("<script type=\"text/javascript\" src=\"") + option +
                    QStringLiteral("koushinyotei.js\"></script>"));
    if (g.UTM == 1)
        w.writeLine(u"<script src=\"/__utm.js\" type=\"text/javascript\"></script>");
    w.writeLine(QStringLiteral("<title>") + HtmlText(titleText(p)) + QStringLiteral("</title>"));
    // The office's tracking code is HTML by purpose.
    if (!g.GoogleAnalyticsTracking.isEmpty())
        w.writeLine(g.GoogleAnalyticsTracking);
    w.writeLine(u"</head>");

    // Body, pop-up script and page header.
    w.writeLine(mapOnPage(p.MemberRun)
                    ? QStringLiteral("<body onload=\"initLightbox();initialize()\" onunload=\"GUnload()\">")
                    : QStringLiteral("<body onload=\"initLightbox()\">"));
    w.writeLine(QStringLiteral("<script type=\"text/javascript\" src=\"") + option +
                QStringLiteral("popup.js\"></script>"));
    Html::UpDateWrite(&w, true);
    w.writeLine(u"    <div id=\"navi\"> <a name=\"Top\" id=\"Top\"></a>");
    w.writeLine(QStringLiteral("      <h1>") + HtmlText(headingText(p)) + QStringLiteral("</h1>"));

    // Top of the description block.
    w.writeLine(u"      <div class=\"description\">");
    // The last flag selects the tags of the top (0); WriteFoot passes 1 for those of the bottom.
    // The flag before it is 1 for option 2 and for a member run alike.
    Html::AddTag(&w, 2, std::int16_t(number(u"種別")), p.PublishOption == 2 || p.MemberRun == 1 ? 1 : 0, 0,
                 p.BukkenNo);
    if (g.TopPageLink == 0) {
        // A full URL is used unchanged. Anything else is taken as a path from the site's root and
        // gets the relative prefix, which ends in a slash, hence the trimming: with MailUp and
        // PublicStep empty, "index.html" becomes "../../index.html".
        const QString address =
            SysLib::IsUrl(s.Top.Address)
                ? s.Top.Address
                : p.MailUp + QStringLiteral("../../") + p.PublicStep + Html::TrimLeadingSlash(s.Top.Address);
        w.writeLine(QStringLiteral("        <div class=\"syousai-menu\"><a href=\"") + HtmlAttr(address) +
                    QStringLiteral("\" target=\"") + HtmlAttr(s.Top.Target) + QStringLiteral("\" title=\"") +
                    HtmlAttr(s.Top.Text) + QStringLiteral("\">") + HtmlText(s.Top.Text) +
                    QStringLiteral("</a><br />"));
    } else {
        // Without the top link the menu division still opens, so that the divisions stay balanced.
        w.writeLine(u"        <div class=\"syousai-menu\">");
    }
    // The close link makes sense only when the page was opened in a window of its own. Any target
    // besides these three gets it, an empty or named one too, and the comparison is
    // case-sensitive.
    const QString& target = s.DescriptionLinkTarget;
    if (target != u"_self" && target != u"_top" && target != u"_parent")
        w.writeLine(
            u"        <a href=\"javascript:window.close()\" title=\"ページを閉じます\">閉じる</a><br />");
    // In single-link mode MakeRelationLinks writes nothing and returns the link, so no writer is
    // passed; WriteFoot calls it again in write mode for the lists. Pages of option 1 get no map
    // back-link.
    if (p.PublishOption != 1) {
        const QString back =
            Html::MakeRelationLinks(s, nullptr, page.kindLetter, page.withMapLinks, true, p.MemberRun);
        if (!back.isEmpty())
            w.writeLine(QStringLiteral("          ") + back);
    }
    // Closes the menu division that either branch of the top link opened.
    w.writeLine(u"        </div>");

    // Contact block; the mail subject carries no label.
    w.writeLine(Html::MakeToiawaseHtml(QString(), contactNumber(), s.Request.Text, s.Touroku, p.MemberRun));

    // Closes from the inside out: the description division, navi, then the division around both.
    w.writeLine(u"      </div>");
    w.writeLine(u"    </div>");
    w.writeLine(u"  </div>");
}

} // namespace HtmlClassic
