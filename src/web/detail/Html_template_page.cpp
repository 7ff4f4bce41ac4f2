// The template detail page, first part: the metadata keys, the head scripts, the title,
// the contact keys, the update block, the navigation (top link, rent guide, breadcrumb,
// list and station links), the keys of the mail link and the map key, then the later
// keys and the template engine. The whole page is built in memory.
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_input.h"
#include "platform/text/HtmlEscape.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"

namespace HtmlTemplate {

using namespace HtmlDetail;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

namespace {

// Builds the exact placeholder text, one blank inside each bracket pair: the name Title gives "[[
// %Title% ]]". A template key spelled with other blanks or another case does not match and stays
// in the page.
QString key(const char16_t* name) {
    return QStringLiteral("[[ %") + QString::fromUtf16(name) + QStringLiteral("% ]]");
}

// Replaces every occurrence at once, and does nothing when the template lacks the key. The value
// goes in as it is, so the caller escapes it first with HtmlAttr or HtmlText, depending on where
// the key stands.
void fill(QString& text, const char16_t* name, const QString& value) {
    text.replace(key(name), value);
}

// The number shown for the property ("R1234") and its label in the title.
QString displayNumber() {
    return mShellKt::AddBukkenNoText(text(u"物件番号"));
}

// Returns plain text. FillPage escapes it at each of its two uses, the title and the breadcrumb,
// so escaping it here would show entities on the page.
QString pageTitle(const Html::DetailPage& p) {
    const QString numberLabel = ConfigSetting.BCodeMode == 0
                                    ? QStringLiteral("No.") + displayNumber()
                                    : QStringLiteral("物件コード.") + text(u"物件コード");
    const QString typeName =
        p.Meta.TypeText.isEmpty() ? QString() : mShellKt::ExpandTypeName(text(u"タイプ"));
    const QString& ls = p.Meta.LineStation;
    // The blank after the line and station text is added only when there is such text. With
    // BCodeMode 0 and number R1234 the tail is "No.R1234 ", then the station text and a blank,
    // then the type name.
    const QString tail = numberLabel + u' ' + (ls.isEmpty() ? QString() : ls + u' ') + typeName;
    const std::int32_t kind = number(u"種別");
    if (kind == 2)
        return QStringLiteral("駐車場詳細情報｜") + tail;
    // Kind 0 loses its leading word when NoEditionWord is not 0. Kind 2 has already returned, so
    // every other value takes the business words.
    const QString kindWord = kind == 0 ? (Html::Run().NoEditionWord == 0 ? QStringLiteral("賃貸") : QString())
                                       : HtmlClassic::BusinessKindWords();
    return kindWord + QStringLiteral("物件詳細情報｜") + tail;
}

QString mapText(const Html::DetailPage& p) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    if (Html::Run().MapInUse <= 0 || g.ShowDetailsMap <= 0)
        return QString();
    // A position needs both coordinates. A row with 会員公開 set shows its map only on the page built
    // with MemberRun 1, so the public page gets the empty script below.
    const bool shown = !text(u"緯度").isEmpty() && !text(u"経度").isEmpty() &&
                       (!Html::Run().Row[u"会員公開"].toBool() || p.MemberRun == 1);
    // Both functions are still defined, with empty bodies, so that a page calling them finds them
    // even without a map.
    if (!shown)
        return QStringLiteral("        <script type=\"text/javascript\">\r\n"
                              "        //<![CDATA[\r\n"
                              "        function initialize() { }\r\n"
                              "        function GUnload() { }\r\n"
                              "        //]]>\r\n"
                              "        </script>");
    const bool deeper = !p.RootUp.isEmpty();
    // Street view and route are separate switches, each off below 1, and together they choose one
    // of four map builders.
    if (g.ShowStreetView < 1)
        return g.ShowRoute < 1 ? Html::MakeMapNormal(1, deeper, true, false)
                               : Html::MakeMapRoute(1, deeper, true, false);
    return g.ShowRoute < 1 ? Html::MakeMapStreetView(1, deeper, true, false)
                           : Html::MakeMapStreetViewRoute(1, deeper, true, false);
}

// A station pair of the current row that has both numbers (0 or above).
struct Pair {
    bool set = false;
    std::int32_t line = 0;
    std::int32_t station = 0;
};

Pair readPair(const char16_t* lineColumn, const char16_t* stationColumn) {
    const ldb::Field line = Html::Run().Row[QStringView(lineColumn)];
    const ldb::Field station = Html::Run().Row[QStringView(stationColumn)];
    Pair pair;
    // Null has to be caught before toLong: read as a number it could pass for line or station 0,
    // which counts as a valid number here.
    if (line.isNull() || station.isNull())
        return pair;
    pair.line = std::int32_t(line.toLong());
    pair.station = std::int32_t(station.toLong());
    pair.set = pair.line >= 0 && pair.station >= 0;
    return pair;
}

// The addresses of the list and station links (plain), found by the first qualifying
// station pair or else the first featured category of the property.
struct NavLinks {
    bool found = false;
    QString list;
    QString station;
};

// The first match wins: station pairs 1 to 3 in order, then the featured categories. When nothing
// matches, found stays false and both addresses stay empty, so the caller must test found first.
NavLinks navLinks(const Html::DetailPage& p, const QString& kindLetter) {
    const HpPageSetting& s = *p.Setting;
    const QString up = p.MailUp + QStringLiteral("../../") + p.PublicStep;
    // A full URL from the settings is used as it stands; anything else is taken as relative to the
    // public pages and gets the climbing prefix.
    const QString listAddress = SysLib::IsUrl(s.Ichiran.Address) ? s.Ichiran.Address : up + s.Ichiran.Address;
    NavLinks links;
    const Pair pairs[3] = {readPair(u"沿線番号", u"駅番号"), readPair(u"沿線番号2", u"駅番号2"),
                           readPair(u"沿線番号3", u"駅番号3")};
    for (const Pair& pair : pairs) {
        // The two publication checks run only for a pair that is set, and both must pass;
        // otherwise the next pair gets its turn.
        if (!pair.set || !Html::Func_StationHpUpChk(pair.line, pair.station) ||
            !Html::Func_TrainHpUpChk(pair.line))
            continue;
        const QString name = QString::number(pair.line) + u'-' + QString::number(pair.station) + kindLetter;
        links.found = true;
        links.list = listAddress + QStringLiteral("#Train") + QString::number(pair.line);
        links.station =
            s.SearchCgi != 0 ? Html::Run().SearchPrefix + name : up + name + QStringLiteral(".html");
        return links;
    }
    // kindIndex turns any RunKind other than 0 or 1 into 2, which keeps the array index in range.
    const QList<TokuItem>& categories =
        ConfigSetting.Tokusen[std::size_t(kindIndex(Html::Run().RunKind))].Items;
    if (!Html::Run().Row[u"HP公開"].toBool() || categories.isEmpty())
        return links;
    const QString codes = text(u"特選コード");
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const TokuItem& c = categories[i];
        // The character at position i of the codes belongs to category i. With "010" only the
        // second category can match, and only if its Flag is set; a string shorter than the list
        // counts as not chosen for the rest.
        if (!c.Flag || i >= codes.size() || codes[i] != u'1')
            continue;
        const QString page = Html::DetailFeaturedPage(kindIndex(Html::Run().RunKind), i);
        if (page.isEmpty())
            continue;
        // Escaping for the address happens here; HtmlAttr at the insertion adds the escaping for
        // the attribute. Both layers are needed.
        const QString file = HtmlEscape::UrlPart(page);
        links.found = true;
        links.list = listAddress + u'#' + HpGeneralSetting.TokuID;
        links.station =
            s.SearchCgi != 0 ? Html::Run().SearchPrefix + file : up + file + QStringLiteral(".html");
        return links;
    }
    return links;
}

} // namespace

QString FillPage(const Html::DetailPage& p, const QString& templateText) {
    const HpPageSetting& s = *p.Setting;
    const HpGeneralSettingType& g = HpGeneralSetting;
    QString t = templateText;

    // Metadata: attribute values of the template's meta elements.
    fill(t, u"KeyWords", HtmlAttr(p.Meta.PageKeywords));
    fill(t, u"Description", HtmlAttr(p.Meta.PageDescription));

    // Head scripts and title.
    fill(t, u"次回更新予定日javafile",
         Html::Run().NextUpdateText.isEmpty()
             ? QStringLiteral("<script type=\"text/javascript\" src=\"../../") + p.RootUp +
                   QStringLiteral("option/koushinyotei.js\"></script>")
             : QString());
    fill(t, u"VostrelUTM",
         g.UTM == 1 ? QStringLiteral("<script src=\"/__utm.js\" type=\"text/javascript\"></script>")
                    : QString());
    // Kept unescaped because the breadcrumb may use it again further down.
    const QString title = pageTitle(p);
    fill(t, u"Title", HtmlText(title));

    // Contact: the form once, then its link; or the mail script everywhere.
    const QString contactKey = key(u"問い合わせ");
    if (g.ToiawaseForm == 1) {
        const QString contactNumber = g.ToiawaseNo == 0 ? displayNumber() : text(u"物件コード");
        // Only the first contact key becomes the form. The text after it is cut off and treated
        // separately, so the link replacement cannot touch the form just inserted.
        const qsizetype first = t.indexOf(contactKey);
        if (first >= 0) {
            const QString form = Html::MakeToiawaseForm(contactNumber, s.Request.Text, 0);
            const QString link = Html::MakeToiawaseForm(contactNumber, s.Request.Text, -1);
            QString rest = t.mid(first + contactKey.size());
            rest.replace(contactKey, link);
            t = t.left(first) + form + rest;
        }
    } else {
        // Has to come before the mail keys are filled below, since the inserted script carries
        // those keys itself.
        t.replace(contactKey, Html::MakeToiawaseMailCT());
    }
    fill(t, u"希望条件URL", Html::MakeToiawaseLinkCT(s.Touroku, p.MemberRun));
    fill(t, u"更新日", Html::UpDateWriteCT());

    // Navigation.
    const QString kindLetter = HtmlClassic::KindLetter();
    // A test page offers the map links even when MapInUse is 0, but a row without a joined map
    // position never does.
    const bool withMapLinks =
        !Html::Run().Row[u"物件ID"].isNull() && (Html::Run().MapInUse >= 1 || p.SinglePage);
    const QString topAddress = SysLib::IsUrl(s.Top.Address)
                                   ? s.Top.Address
                                   : p.MailUp + QStringLiteral("../../") + p.PublicStep + s.Top.Address;
    const QString topItem = QStringLiteral("<a href=\"") + HtmlAttr(topAddress) +
                            QStringLiteral("\" title=\"") + HtmlAttr(s.Top.Text) +
                            QStringLiteral("\" target=\"") + HtmlAttr(s.Top.Target) + QStringLiteral("\">") +
                            HtmlText(s.Top.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;");
    // The same key is filled twice with different values. Here the template's own occurrences get
    // the bare address; the breadcrumb then brings the key in again, and that one gets the whole
    // link. Inserting the breadcrumb before this step would leave a bare address in it.
    fill(t, u"トップページリンク", HtmlAttr(topAddress));
    // The rent-guide address goes in quoted, so that a blank cannot end it.
    fill(t, u"めやす賃料リンク",
         !g.TxtAppearMeyasu.isEmpty() && !g.MeyasuLink.isEmpty()
             ? QStringLiteral("<a href=\"") + HtmlAttr(g.MeyasuLink) + QStringLiteral("\"> ") +
                   HtmlText(g.TxtAppearMeyasu) + QStringLiteral("</a>")
             : QString());
    // The three link keys are left open for the fills that follow, so these must stay after the
    // breadcrumb's insertion. The last entry is the configured text when BreadcrumbDescription is
    // 0, else the page title.
    const QString breadcrumb = QStringLiteral("    <div id=\"breadcrumb\">") + key(u"トップページリンク") +
                               key(u"物件一覧リンク") + key(u"駅別一覧リンク") +
                               HtmlText(s.BreadcrumbDescription == 0 ? s.BreadcrumbDescriptionText : title);
    fill(t, u"ページ履歴リンク", breadcrumb);
    fill(t, u"トップページリンク", topItem);
    const NavLinks nav = navLinks(p, kindLetter);
    if (nav.found) {
        const QString stationWord =
            s.StationLinkMode != 0 ? s.StationLinkName : ConfigSetting.StationNm + QStringLiteral("別一覧");
        fill(t, u"物件一覧リンク",
             QStringLiteral("<a href=\"") + HtmlAttr(nav.list) + QStringLiteral("\" title=\"") +
                 HtmlAttr(s.Ichiran.Text) + QStringLiteral("\" target=\"") + HtmlAttr(s.Ichiran.Target) +
                 QStringLiteral("\">") + HtmlText(s.Ichiran.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;"));
        fill(t, u"駅別一覧リンク",
             QStringLiteral("<a href=\"") + HtmlAttr(nav.station) + QStringLiteral("\">") +
                 HtmlText(stationWord) + QStringLiteral("</a>&nbsp;&gt;&nbsp;"));
    } else {
        // Emptying both keys keeps raw placeholders off the page; the breadcrumb then goes from
        // the top link straight to its last entry.
        fill(t, u"物件一覧リンク", QString());
        fill(t, u"駅別一覧リンク", QString());
    }

    // Keys of the mail link (the mail script holds them too).
    fill(t, u"Email", HtmlAttr(ConfigSetting.Email));
    // The subject is already percent-encoded and goes in unchanged. It switches on BCodeMode like
    // the number after it, so the two must be changed together.
    fill(t, u"問合せ件名",
         ConfigSetting.BCodeMode == 0 ? QStringLiteral("%95%a8%8c%8f%94%d4%8d%86 ")
                                      : QStringLiteral("%95%a8%8c%8f%83%52%81%5b%83%68"));
    fill(t, u"問合せ物件番号",
         Html::EncodeMailText(ConfigSetting.BCodeMode == 0 ? displayNumber() : text(u"物件コード")));
    fill(t, u"GoogleMap", mapText(p));

    // Changes t in place and must run before the engine below, which fills the field and fixed
    // keys that inserted values may still hold.
    FillPictureAndLinkKeys(p, kindLetter, withMapLinks, t);

    // The template engine: licence lines, then the property's fields and the fixed keys.
    return Html::ReplaceFieldTags(Html::ReplaceMenkyoTags(t), p.BukkenNo, p.MemberRun, false);
}

} // namespace HtmlTemplate
