// The design preview of the detail page: the driver over the sample row, the page with
// its keys filled by preview values, its head texts, gallery and related links.
#include "web/preview/HtmlPreviewDetail.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_lookups.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"
#include "web/mWebPages.h"
#include "web/preview/PreviewFiles.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

const QString kCrLf = QStringLiteral("\r\n");

// Two public sample movies of the video service.
const QString kSampleVideo1 = QStringLiteral("aqz-KE-bpKQ");
const QString kSampleVideo2 = QStringLiteral("eRsGyueVLvQ");

QString column(const char16_t* name) { return Run().Row[QStringView(name)].text(); }

QString key(const char16_t* name) { return QStringLiteral("[[ %") + QString::fromUtf16(name) + QStringLiteral("% ]]"); }

// Which folder of Html\ a copy lies in: "mail\", "kaiin\" or "".
QString areaFolder(std::int16_t publishOption, bool memberCopy) {
    if (publishOption == 2 || memberCopy)
        return QStringLiteral("kaiin\\");
    return publishOption == 1 ? QStringLiteral("mail\\") : QString();
}

QString businessNames(const QString& code) {
    const auto& names = ConfigSetting.Syubetu[1].SyumokuName;
    if (code == u"00")
        return QString();
    if (code == u"01")
        return names[1];
    if (code == u"10")
        return names[0];
    return names[0] + QStringLiteral("・") + names[1];
}

} // namespace

QString PreviewDetailPath(std::int32_t bukkenNo, std::int16_t publishOption, bool memberCopy) {
    return AppEnv::appPath(QStringLiteral("Html\\") + areaFolder(publishOption, memberCopy) + QStringLiteral("syousai\\")
                           + mWebPages::GetPageFolder(bukkenNo) + u'\\'
                           + HtmlPreview::ProcessPageName(QStringLiteral("PreviewShousai")));
}

PreviewHeadTexts MakePreviewHeadTexts(std::int16_t fieldKind, std::int16_t hideEditionName) {
    const QString line = column(u"沿線");
    const QString station = column(u"駅名");
    const QString address = column(u"住所1");
    const QString type = column(u"タイプ");
    const QString code = column(u"種目コード");
    const bool typePresent = !type.trimmed().isEmpty();
    const QString typeText = SysLib::ExpandTypeName(type);
    const QString edition = hideEditionName == 0 ? QStringLiteral("賃貸") : QString();
    const QString business = businessNames(code);
    const auto& names = ConfigSetting.Syubetu[1].SyumokuName;
    const QString location = (line + (station != line ? QStringLiteral(" XXXXX駅") : QString())).trimmed();

    PreviewHeadTexts t;
    const auto add = [&t](const QString& item) {
        if (item.isEmpty())
            return;
        if (!t.Keywords.isEmpty())
            t.Keywords += u',';
        t.Keywords += item;
    };
    if (!line.isEmpty())
        add(QStringLiteral("XXXXX線"));
    if (!station.isEmpty() && station != line)
        add(QStringLiteral("XXXXX駅"));
    if (fieldKind == 2) {
        add(QStringLiteral("賃貸,駐車場"));
    } else if (!type.isEmpty()) {
        add(typeText);
    } else if (fieldKind == 0) {
        add(edition);
    } else if (code != u"00") {
        if (code != u"01")
            add(names[0]);
        if (code != u"10")
            add(names[1]);
    }
    if (!address.isEmpty())
        add(QStringLiteral("住所XXXXXXX"));
    add(QStringLiteral("不動産"));
    if (hideEditionName == 0)
        t.Keywords += QStringLiteral(",賃貸");

    const QString of = location.isEmpty() ? QString() : QStringLiteral("の");
    if (fieldKind == 2) {
        t.Description = location + of + typeText + QStringLiteral("駐車場情報をご紹介。");
    } else {
        const bool residentialRow = Run().Row[u"種別"].toLong() == 0;
        const QString kindWord = residentialRow || typePresent ? edition : business;
        t.Description = location + of + typeText + kindWord + QStringLiteral("物件情報をご紹介。");
    }
    t.Description += (location.isEmpty() ? QString() : location + QStringLiteral("周辺の")) + (typePresent ? typeText : QString())
                     + QStringLiteral("不動産物件情報は") + ConfigSetting.Company + QStringLiteral("にお任せください。");

    const QString numberText = ConfigSetting.BCodeMode == 0 ? QStringLiteral("No.") + mShellKt::AddBukkenNoText(column(u"物件番号"))
                                                            : QStringLiteral("物件コード.") + column(u"物件コード");
    const QString tail = numberText + u' ' + location + (typePresent ? typeText : QString());
    if (fieldKind == 2)
        t.Title = QStringLiteral("駐車場詳細情報｜") + tail;
    else
        t.Title = (fieldKind == 0 ? edition : business) + QStringLiteral("物件詳細情報｜") + tail;

    const bool plain = code == u"00" || code == u"10" || code == u"11";
    t.KindLetter = SysLib::GetPageKindLetter(fieldKind == 2 ? 4 : fieldKind == 0 ? (plain ? 0 : 1) : (plain ? 2 : 3));
    return t;
}

QString MakePreviewFeaturedLinks(const HpPageSetting& record, std::int16_t fieldKind, bool memberPage,
                                 const QString& searchLink) {
    const int flag = fieldKind == 0 ? 0 : fieldKind == 1 ? 1 : 2;
    ldb::Recordset rs = RunDatabase().openRecordset(
        QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(flag) + QStringLiteral(" ORDER BY 表示順番 ASC"),
        ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    const ldb::Recordset& row = Run().Row;
    QString out;
    if (row[u"HP公開"].toBool()) {
        const HpGeneralSettingType& g = HpGeneralSetting;
        const QString codes = row[u"特選コード"].text();
        const std::int32_t option = std::int32_t(row[u"公開オプション"].toLong());
        const QString mailStep = option == 1 && !memberPage ? QStringLiteral("../") : QString();
        const QString memberStep =
            option != 2 && memberPage && (g.KaiinOnly == 1 || g.AttestMode == 0) ? QStringLiteral("../") : QString();
        for (qsizetype i = 0; !rs.eof(); rs.moveNext(), ++i) {
            if (i >= codes.size() || codes[i] != u'1' || !rs[u"HP表示"].toBool())
                continue;
            const QString name = rs[u"特選名称"].text();
            const QString file = HtmlEscape::UrlPart(rs[u"ファイル名"].text());
            const QString href = record.SearchCgi != 0 ? searchLink + file
                                                       : QStringLiteral("../../") + mailStep + memberStep + file + QStringLiteral(".html");
            if (!out.isEmpty())
                out += QStringLiteral("｜");
            out += QStringLiteral("<a href=\"") + HtmlAttr(href) + QStringLiteral("\" title=\"") + HtmlAttr(name)
                   + QStringLiteral("で検索\">") + HtmlText(name) + QStringLiteral("</a>");
        }
    }
    rs.close();
    return out;
}

QString MakePreviewPictureBlock(bool deeper) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    const bool captions = g.VisiblePhotoComment == 0;
    const QString file = AppEnv::appPath(QStringLiteral("Html\\option\\PreviewDummy.png"));
    const QString u = HtmlAttr((deeper ? QStringLiteral("../../../") : QStringLiteral("../../")) + QStringLiteral("option/PreviewDummy.png"));
    const QString group = HtmlAttr(column(u"物件番号"));
    const QList<PictureEntry>& entries = Pictures().Entries;
    const auto comment = [&](int slot) { return slot < entries.size() ? HtmlAttr(entries[slot].PicComment) : QString(); };
    const auto shortComment = [&](int slot) { return slot < entries.size() ? HtmlText(entries[slot].PicShortComment) : QString(); };
    std::int32_t h = 0;
    std::int32_t w = 0;
    const auto sizes = [&] {
        return QStringLiteral("px; height: ") + QString::number(h) + QStringLiteral("px; width: ") + QString::number(w) + QStringLiteral("px;\"");
    };

    QString thumbs;
    const std::int32_t box = captions ? 120 : 74;
    for (int slot = 5; slot <= 9; ++slot) {
        GetPicFitSize(file, 74, 98, h, w);
        const std::int32_t mt = HtmlTemplate::FitMargin(box, h);
        const std::int32_t ct = 100 - h - mt;
        thumbs += QStringLiteral("            <li>");
        thumbs += captions ? QStringLiteral("<div style=\"height: 120px; width: 140px; text-align: center; border: 0 none; padding: 0px; "
                                            "font-size:13px;\">")
                           : QStringLiteral("<div style=\"height: 74px; width: 98px; text-align: center; border: 0 none; padding: 0px;\">");
        thumbs += QStringLiteral("<a href=\"") + u + QStringLiteral("\" rel=\"lightbox[") + group + QStringLiteral("]\" title=\"")
                  + comment(slot) + QStringLiteral("\" target=\"_blank\"><img src=\"") + u + QStringLiteral("\" style=\"margin-top: ")
                  + QString::number(mt) + sizes() + QStringLiteral(" /></a>");
        if (captions)
            thumbs += QStringLiteral("<div style=\"margin-top: ") + QString::number(ct) + QStringLiteral("px; text-align: center;\">")
                      + shortComment(slot) + QStringLiteral("</div>");
        thumbs += QStringLiteral("</div>") + QStringLiteral("</li>") + kCrLf;
    }

    const auto large = [&](bool photo) {
        GetPicFitSize(file, 255, 370, h, w);
        const QString cls = photo ? QStringLiteral("exterior") : QStringLiteral("layout");
        const QString img = photo ? QStringLiteral("\" alt=\"写真\" id=\"ex01_2\" title=\"写真\" /></a>")
                                  : QStringLiteral("\" alt=\"間取\" id=\"ex01_1\" title=\"間取\" /></a>");
        const QString size = QStringLiteral("\" height=\"") + QString::number(h) + QStringLiteral("\" width=\"") + QString::number(w);
        if (!captions)
            return QStringLiteral("            <li class=\"") + cls + QStringLiteral("\"><a href=\"") + u + QStringLiteral("\" rel=\"lightbox[")
                   + group + QStringLiteral("]\" title=\"\" target=\"_blank\"><img src=\"") + u + size + img + QStringLiteral("</li>")
                   + kCrLf;
        // The photo takes its title from its own slot but shares the caption of slot 0.
        const int slot = photo ? 4 : 0;
        return QStringLiteral("            <li class=\"") + cls + QStringLiteral("\" Style=\"padding-bottom: 15px;\"><a href=\"") + u
               + QStringLiteral("\" rel=\"lightbox[") + group + QStringLiteral("]\" title=\"") + comment(slot)
               + QStringLiteral("\" target=\"_blank\" Style=\"text-decoration: none;\"><div Style=\"display: inline-block;\"><img src=\"")
               + u + size + img + QStringLiteral("<div style=\"color: black;\"></div>") + QStringLiteral("&nbsp;") + shortComment(0)
               + QStringLiteral("</div></li>") + kCrLf;
    };

    QString out = QStringLiteral("        <div class=\"exterior_image\">") + kCrLf + QStringLiteral("          <ul class=\"exterior clearfix\">")
                  + kCrLf;
    out += large(false);
    out += large(true);
    out += QStringLiteral("          </ul>") + kCrLf + QStringLiteral("          <!-- exterior_image -->") + kCrLf
           + QStringLiteral("        </div>") + kCrLf;
    out += (captions ? QStringLiteral("        <div class=\"interior_image\" style=\"margin-top: 50px; padding-top: 5px;\">")
                     : QStringLiteral("        <div class=\"interior_image\">"))
           + kCrLf;
    out += QStringLiteral("          <ul class=\"clearfix\">") + kCrLf + thumbs + QStringLiteral("          </ul>") + kCrLf
           + QStringLiteral("          <!-- interior_image -->") + kCrLf + QStringLiteral("        </div>") + kCrLf;
    return out + QStringLiteral("<div style=\"clear:both;\"></div>");
}

QString MakePreviewRelatedLinks(const HpPageSetting& record, const QString& kindLetter, bool withMapLinks, bool memberPage,
                                const QString& featuredLinks) {
    QString links = MakeRelationLinksCT(record, kindLetter, withMapLinks, memberPage ? 1 : 0);
    for (std::size_t k = 0; k < 2; ++k) {
        const QString& title = record.LinkTitle[k];
        const QString& address = record.LinkAddress[k];
        if (title.isEmpty() || address.isEmpty())
            continue;
        links += QStringLiteral("        <dl>") + kCrLf;
        links += QStringLiteral("          <dt><a href=\"") + HtmlAttr(address) + QStringLiteral("\" target=\"")
                 + GetLinkTargetName(record.LinkTarget[k]) + QStringLiteral("\" title=\"") + HtmlAttr(title) + QStringLiteral("\">")
                 + HtmlText(title) + QStringLiteral("</a><br>") + kCrLf;
        links += QStringLiteral("          <dd>") + HtmlText(record.LinkComents[k]) + QStringLiteral("</dd></dt>") + kCrLf;
        links += QStringLiteral("        </dl>") + kCrLf;
    }
    if (!featuredLinks.isEmpty())
        links += QStringLiteral("        <dl>") + kCrLf + QStringLiteral("          <dt>&gt;&gt;カテゴリから検索</dt>") + kCrLf
                 + QStringLiteral("          <dd>") + featuredLinks + QStringLiteral("</dd>") + kCrLf + QStringLiteral("        </dl>")
                 + kCrLf;
    if (links.isEmpty())
        return QString();
    return QStringLiteral("      <div id=\"other_search\">") + kCrLf + links + QStringLiteral("      </div>");
}

QString MakePreviewDetail(const HpPageSetting& record, const QString& detailTemplate, bool memberCopy) {
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const ConfigSettingType& c = ConfigSetting;
    const ldb::Recordset& row = r.Row;
    const std::int16_t publishOption = std::int16_t(row[u"公開オプション"].toLong());
    const std::int32_t number = std::int32_t(row[u"物件番号"].toLong());
    // Every page outside the public folder lies one level deeper.
    const bool deeper = !areaFolder(publishOption, memberCopy).isEmpty();
    const QString step = deeper ? QStringLiteral("../") : QString();
    QString t = detailTemplate;

    const bool memberSearch = publishOption == 2 || (memberCopy && g.KaiinOnly == 0 && g.AttestMode == 1);
    r.SearchPrefix = AddTrailingSlash(g.Domain)
                     + (memberSearch ? QStringLiteral("list.cgi?soft=1&member=1&i=") : QStringLiteral("list.cgi?soft=1&member=0&i="));
    ReleaseFixedKeys();
    FixedKeys();

    const QString area = areaFolder(publishOption, memberCopy);
    mWebPages::MakePageFolder(AppEnv::appPath(QStringLiteral("Html\\") + area + QStringLiteral("syousai")), number);
    const QString path = PreviewDetailPath(number, publishOption, memberCopy);
    r.MemberRun = publishOption == 2;
    const std::int16_t fieldKind = std::clamp<std::int16_t>(r.RunKind, 0, 2);

    const PreviewHeadTexts head = MakePreviewHeadTexts(fieldKind, r.NoEditionWord);
    t.replace(key(u"KeyWords"), HtmlAttr(head.Keywords));
    t.replace(key(u"Description"), HtmlAttr(head.Description));
    const QString featured = MakePreviewFeaturedLinks(record, fieldKind, memberCopy, r.SearchPrefix);

    t.replace(key(u"次回更新予定日javafile"), r.NextUpdateText.isEmpty()
                                                  ? QStringLiteral("<script type=\"text/javascript\" src=\"../../") + step
                                                        + QStringLiteral("option/koushinyotei.js\"></script>")
                                                  : QString());
    const QString utm = g.UTM == 1 ? QStringLiteral("<script src=\"/__utm.js\" type=\"text/javascript\"></script>") : QString();
    t.replace(key(u"HosviaUTM"), utm);
    t.replace(key(u"VostrelUTM"), utm);  // the key of the site's own detail templates
    t.replace(key(u"Title"), HtmlAttr(head.Title));
    t.replace(key(u"問い合わせ"), QStringLiteral("<a href=\"#\"  target=\"_self\"></a>"));
    t.replace(key(u"希望条件URL"), QStringLiteral("<a href=\"#\"  target=\"_self\" title=\"") + HtmlAttr(record.Touroku.Text)
                                      + QStringLiteral("\">") + HtmlText(record.Touroku.Text) + QStringLiteral("</a>"));
    t.remove(QStringLiteral("onClick=\"print()\""));
    t.replace(key(u"更新日"), UpDateWriteCT());

    const QString& product = MapSetting.Area;
    r.MapInUse = MapTypeWithMapService(product) ? g.UseGoogleMap : 0;
    // The page's own replacer is always made here, so the map-list links are always asked for.
    const bool withMapLinks = true;

    const QString breadcrumb = QStringLiteral("    <div id=\"breadcrumb\">") + key(u"トップページリンク") + key(u"物件一覧リンク")
                               + key(u"駅別一覧リンク")
                               + HtmlText(record.BreadcrumbDescription == 0 ? record.BreadcrumbDescriptionText : head.Title);
    const QString topLink = QStringLiteral("<a href=\"#\" title=\"") + HtmlAttr(record.Top.Text) + QStringLiteral("\" target=\"")
                            + HtmlAttr(record.Top.Target) + QStringLiteral("\">") + HtmlText(record.Top.Text)
                            + QStringLiteral("</a>&nbsp;&gt;&nbsp;");
    t.replace(key(u"トップページリンク"), QStringLiteral("#"));
    // The address goes in quoted, so that a blank cannot end it.
    t.replace(key(u"めやす賃料リンク"), !g.MeyasuLink.isEmpty() && !g.TxtAppearMeyasu.isEmpty()
                                            ? QStringLiteral("<a href=\"") + HtmlAttr(g.MeyasuLink) + QStringLiteral("\"> ")
                                                  + HtmlText(g.TxtAppearMeyasu) + QStringLiteral("</a>")
                                            : QString());
    t.replace(key(u"ページ履歴リンク"), breadcrumb);
    t.replace(key(u"トップページリンク"), topLink);
    t.replace(key(u"物件一覧リンク"), QString());
    t.replace(key(u"駅別一覧リンク"), QString());
    t.replace(key(u"Email"), HtmlAttr(c.Email));
    t.replace(key(u"問合せ件名"), c.BCodeMode == 0 ? QStringLiteral("%95%a8%8c%8f%94%d4%8d%86 ") : QStringLiteral("%95%a8%8c%8f%83%52%81%5b%83%68"));
    t.replace(key(u"問合せ物件番号"), HtmlAttr(EncodeMailText(c.BCodeMode == 0 ? mShellKt::AddBukkenNoText(column(u"物件番号"))
                                                                                : column(u"物件コード"))));

    QString map = QStringLiteral("        <script type=\"text/javascript\">\r\n        //<![CDATA[\r\n        function initialize() { }\r\n"
                                 "        function GUnload() { }\r\n        //]]>\r\n        </script>");
    if (r.MapInUse >= 1 && g.ShowDetailsMap > 0) {
        if (g.ShowStreetView > 0 && g.ShowRoute > 0)
            map = MakeMapStreetViewRoute(1, deeper, true, true);
        else if (g.ShowStreetView > 0)
            map = MakeMapStreetView(1, deeper, true, true);
        else if (g.ShowRoute > 0)
            map = MakeMapRoute(1, deeper, true, true);
        else
            map = MakeMapNormal(1, deeper, true, true);
    }
    t.replace(key(u"GoogleMap"), map);
    t.replace(key(u"画像"), MakePreviewPictureBlock(deeper));
    t.replace(key(u"関連リンク"), MakePreviewRelatedLinks(record, head.KindLetter, withMapLinks, memberCopy, featured));
    t.replace(key(u"商談中"), row[u"物件分類"].toLong() == 1 ? HtmlText(g.SyodanAlt) : QString());
    t.replace(key(u"地図一覧リンク"), MakeRelationLinks(record, nullptr, head.KindLetter, withMapLinks, true, memberCopy ? 1 : 0));
    t.replace(key(u"保証会社詳細"), QStringLiteral("XXXXX"));
    t = ReplaceMenkyoTags(t);
    t.replace(key(u"Youtube埋込コード"), MakeYoutubeHtml(kSampleVideo1, 0));
    t.replace(key(u"Youtube"), MakeYoutubeHtml(kSampleVideo2, -1));
    t = ReplaceFieldTags(t, number, memberCopy ? 1 : 0, true);

    HtmlPreview::AddPreviewFile(path);
    PageWriter page(path);
    page.writeLine(HtmlPreview::PreviewSheetLinks(t));
    page.close();
    ReleaseFixedKeys();
    return path;
}

QString MakePreviewDat(bool member, std::int16_t kind, const QString& detailTemplate, std::int32_t /*unused1*/,
                       const QString& /*unused2*/, bool mapCheck) {
    // The next-update text stays the one of the last run (the scope carries it); the rest
    // is the preview's own.
    PreviewRunScope scope;
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    r.RunKind = kind == 0 ? 0 : kind == 1 ? 1 : 2;
    QDir().mkpath(AppEnv::nativePath(AppEnv::appPath(QStringLiteral("Html\\syousai"))));
    // The page's sheets are the preview's own, from the settings on screen.
    HtmlPreview::MakePreviewSheets();
    if (mapCheck) {
        const QString& area = MapSetting.Area;
        const bool product = MapTypeWithMapService(area);
        r.MapInUse = product ? g.UseGoogleMap : 0;
    }
    const int sample = member ? 4 : 1;
    ldb::Database& db = RunDatabase();
    SetAppearString();
    r.NoEditionWord = g.DeleteEditionName;
    r.Row = db.openRecordset(
        QStringLiteral("SELECT * FROM ((((PrevWork_物件 LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = PrevWork_物件.物件番号) "
                       "left outer join Q_取扱物件諸費用1 on Q_取扱物件諸費用1.諸費用物件番号1 = PrevWork_物件.物件番号) "
                       "left outer join Q_取扱物件諸費用2 on Q_取扱物件諸費用2.諸費用物件番号2 = PrevWork_物件.物件番号) "
                       "left outer join Q_取扱物件諸費用3 on Q_取扱物件諸費用3.諸費用物件番号3 = PrevWork_物件.物件番号) "
                       "left outer join Q_取扱物件諸費用4 on Q_取扱物件諸費用4.諸費用物件番号4 = PrevWork_物件.物件番号 "
                       "WHERE 物件番号=")
            + QString::number(sample),
        ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    if (r.Row.eof())
        throw VbError(3021, VbError::describe(3021), QStringLiteral("MakePreviewDat"));
    const std::int32_t number = std::int32_t(VbConvert::Val(r.Row[u"物件番号"].text()));
    ReadBukkenImages(number);

    const std::int16_t publishOption = std::int16_t(r.Row[u"公開オプション"].toLong());
    const bool publicRecordForMembers = g.KaiinOnly == 1 || g.AttestMode == 0;
    const HpPageSetting& memberCopyRecord = publicRecordForMembers ? HpKyojyu[0] : HpKyojyu[1];
    QString path;
    if (publishOption <= 1) {
        r.RunAudience = 0;
        path = MakePreviewDetail(HpKyojyu[0], detailTemplate, false);
        const bool copy = Pictures().AnyMemberPicture ? HasMemberPicture() : SysLib::IsMapMemberOnly(number, db);
        if (copy && !r.MemberRun) {
            r.RunAudience = publicRecordForMembers ? 0 : 1;
            path = MakePreviewDetail(memberCopyRecord, detailTemplate, true);
        }
    } else {
        r.RunAudience = 1;
        path = MakePreviewDetail(HpKyojyu[1], detailTemplate, true);
    }
    r.Row.close();
    return path;
}

} // namespace Html
