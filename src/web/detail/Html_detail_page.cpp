// The place, file name and relative prefixes of a detail page, and its metadata:
// keywords, line and station, type, description and the featured-category links.
#include <QFileInfo>
#include <QStringList>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/syslib/SysLib_display.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

using namespace HtmlDetail;

namespace {

bool outsidePublicArea(std::int16_t publishOption, std::int16_t memberRun) {
    return (publishOption == 1 && memberRun == 0) || publishOption == 2 || memberRun == 1;
}

// The sub-kind names of a business property by its 種目コード.
QStringList businessKindNames(const QString& code) {
    const auto& names = ConfigSetting.Syubetu[1].SyumokuName;
    if (code == u"00")
        return {};
    if (code == u"10")
        return {names[0]};
    if (code == u"01")
        return {names[1]};
    return {names[0], names[1]};
}

} // namespace

QString DetailAreaFolder(std::int16_t publishOption, std::int16_t memberRun) {
    if (publishOption == 1 && memberRun == 0)
        return QStringLiteral("Html\\mail\\");
    if (publishOption == 2 || memberRun == 1)
        return QStringLiteral("Html\\kaiin\\");
    return QStringLiteral("Html\\");
}

QString DetailMailUp(std::int16_t publishOption, std::int16_t memberRun) {
    return publishOption == 1 && memberRun == 0 ? QStringLiteral("../") : QString();
}

QString DetailRootUp(std::int16_t publishOption, std::int16_t memberRun) {
    return outsidePublicArea(publishOption, memberRun) ? QStringLiteral("../") : QString();
}

QString DetailPublicStep(std::int16_t publishOption, std::int16_t memberRun) {
    return publishOption != 2 && memberRun == 1 && (HpGeneralSetting.AttestMode == 0 || HpGeneralSetting.KaiinOnly == 1)
               ? QStringLiteral("../")
               : QString();
}

QString DetailSearchPrefix(std::int16_t publishOption, std::int16_t memberRun) {
    const bool member = publishOption == 2
                        || (memberRun == 1 && HpGeneralSetting.KaiinOnly == 0 && HpGeneralSetting.AttestMode == 1);
    return AddTrailingSlash(HpGeneralSetting.Domain)
           + (member ? QStringLiteral("list.cgi?soft=1&member=1&i=") : QStringLiteral("list.cgi?soft=1&member=0&i="));
}

DetailMeta ComputeDetailMeta(const HpPageSetting& pageSetting, std::int16_t memberRun) {
    DetailMeta meta;
    const QString line = text(u"沿線");
    const QString station = text(u"駅名");
    const QString type = text(u"タイプ");
    const std::int16_t kind = kindIndex(number(u"種別"));
    const std::int16_t publishOption = std::int16_t(number(u"公開オプション"));
    const QString address = text(u"住所1");
    const QString rentalWord = Run().NoEditionWord == 0 ? QStringLiteral("賃貸") : QString();

    meta.TypeText = type.trimmed();
    const QString expandedType = SysLib::ExpandTypeName(meta.TypeText);
    const QStringList businessNames = kind == 1 ? businessKindNames(text(u"種目コード")) : QStringList();

    // Keywords: items joined by ",", empty items left out.
    QString& keywords = meta.PageKeywords;
    auto add = [&keywords](const QString& item) {
        if (item.isEmpty())
            return;
        if (!keywords.isEmpty())
            keywords += u',';
        keywords += item;
    };
    add(line);
    if (station != line)
        add(station);
    switch (kind) {
    case 0:
        add(meta.TypeText.isEmpty() ? rentalWord : expandedType);
        break;
    case 1:
        if (meta.TypeText.isEmpty()) {
            for (const QString& name : businessNames)
                add(name);
        } else {
            add(expandedType);
        }
        break;
    default:
        if (!meta.TypeText.isEmpty())
            add(expandedType);
        add(QStringLiteral("賃貸,駐車場"));
        break;
    }
    add(address);
    add(QStringLiteral("不動産"));
    if (!rentalWord.isEmpty())
        add(rentalWord);

    // Line and station.
    meta.LineStation = (station != line ? line + u' ' + station : line).trimmed();

    // Description: what the page shows, then who offers it.
    const QString& ls = meta.LineStation;
    QString first = ls + (ls.isEmpty() ? QString() : QStringLiteral("の")) + expandedType;
    switch (kind) {
    case 0: first += rentalWord + QStringLiteral("物件情報をご紹介。"); break;
    case 1:
        first += (meta.TypeText.isEmpty() ? businessNames.join(u'・') : rentalWord) + QStringLiteral("物件情報をご紹介。");
        break;
    default: first += QStringLiteral("駐車場情報をご紹介。"); break;
    }
    meta.PageDescription = first + (ls.isEmpty() ? QString() : ls + QStringLiteral("周辺の"))
                           + (meta.TypeText.isEmpty() ? QString() : expandedType) + QStringLiteral("不動産物件情報は")
                           + ConfigSetting.Company + QStringLiteral("にお任せください。");

    // Featured-category links of the categories the property belongs to.
    const QList<TokuItem>& categories = ConfigSetting.Tokusen[std::size_t(kind)].Items;
    if (Run().Row[u"HP公開"].toBool() && !categories.isEmpty()) {
        const QString codes = text(u"特選コード");
        const QString relative = QStringLiteral("../../") + DetailMailUp(publishOption, memberRun)
                                 + DetailPublicStep(publishOption, memberRun);
        for (qsizetype k = 0; k < categories.size(); ++k) {
            const TokuItem& c = categories[k];
            if (k >= codes.size() || codes[k] != u'1' || !c.Flag)
                continue;
            const QString page = DetailFeaturedPage(kind, k);
            if (page.isEmpty())
                continue;
            const QString file = HtmlEscape::UrlPart(page);
            const QString href = pageSetting.SearchCgi != 0 ? Run().SearchPrefix + file : relative + file + QStringLiteral(".html");
            if (!meta.FeaturedLinks.isEmpty())
                meta.FeaturedLinks += u'｜';
            meta.FeaturedLinks += QStringLiteral("<a href=\"") + HtmlEscape::HtmlAttr(href) + QStringLiteral("\" title=\"")
                                  + HtmlEscape::HtmlAttr(c.Name + QStringLiteral("で検索")) + QStringLiteral("\">")
                                  + HtmlEscape::HtmlText(c.Name) + QStringLiteral("</a>");
        }
    }
    return meta;
}

DetailPage BeginDetailPage(const HpPageSetting& pageSetting, bool singlePage, std::int16_t memberRun, bool localPreview) {
    DetailPage p;
    p.Setting = &pageSetting;
    p.SinglePage = singlePage;
    p.MemberRun = memberRun;
    p.LocalPreview = localPreview;
    p.BukkenNo = number(u"物件番号");
    p.PublishOption = std::int16_t(number(u"公開オプション"));
    const std::int32_t kind = number(u"種別");
    p.Kind = kindIndex(kind);

    // 1. Prefixes and the page style sheet.
    p.MailUp = DetailMailUp(p.PublishOption, memberRun);
    Run().SearchPrefix = DetailSearchPrefix(p.PublishOption, memberRun);
    cCssFile css;
    css.DataType = p.Kind;
    css.MemberType = memberRun;
    css.PageType = 2;
    p.PageCssName = css.GetCssFileName(false);

    // 3. The style sheet the test page checks for (the mail area uses the public one).
    const QString styleCheck = AppFolder()
                               + (p.PublishOption == 2 || memberRun == 1 ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\"))
                               + QStringLiteral("syousai\\description.css");

    // 4, 5. Bucket folder and path.
    p.AreaFolder = DetailAreaFolder(p.PublishOption, memberRun);
    p.Bucket = mWebPages::MakePageFolder(AppFolder() + p.AreaFolder + QStringLiteral("syousai"), p.BukkenNo);
    p.FileName = singlePage ? QStringLiteral("HpUpTest.html")
                            : QString::number(p.BukkenNo) + (kind == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
    p.PagePath = AppFolder() + p.AreaFolder + QStringLiteral("syousai\\") + p.Bucket + u'\\' + p.FileName;

    // 6. Test page: its area and the site's style sheets; run: the status bar.
    if (singlePage) {
        Run().MemberRun = p.PublishOption == 2;
        if (!QFileInfo::exists(AppEnv::nativePath(styleCheck)))
            mHpHelper::MakeCSS(0);
    } else {
        ShowRunFileText(p.FileName + QStringLiteral("ファイル処理中・・・"));
    }

    // 7. The step to the site root and the metadata.
    p.RootUp = DetailRootUp(p.PublishOption, memberRun);
    p.PublicStep = DetailPublicStep(p.PublishOption, memberRun);
    // The mail area has no option/ folder of its own: its pages take the user style
    // sheet from the site root's, like every other shared file.
    if (p.PublishOption == 1 && memberRun == 0)
        p.PageCssName = QStringLiteral("../../") + p.RootUp + QStringLiteral("option/") + css.GetCssFileName(true);
    p.Meta = ComputeDetailMeta(pageSetting, memberRun);
    return p;
}

} // namespace Html
