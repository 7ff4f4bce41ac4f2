// The related-links blocks of the detail pages: the list pages of the property's
// stations (with their layout, photo, map and local variants) and of the areas those
// stations belong to, as lists of a classic page, as definition lists of a template
// page, and the map back-link.
#include <QStringList>
#include <QVariantList>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_input.h"
#include "platform/text/HtmlEscape.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/listbodies/HtmlListBodies.h"

namespace Html {

using namespace HtmlDetail;

namespace {

// One station pair of the current row; set when both numbers are 0 or more.
struct StationPair {
    bool set = false;
    QVariant line;     // Null when the row holds none
    QVariant station;
    QString lineName;
    QString stationName;
    QString lineText() const { return QString::number(line.toLongLong()); }
    QString stationText() const { return QString::number(station.toLongLong()); }
};

std::array<StationPair, 3> readPairs() {
    static const char16_t* const cols[3][4] = {{u"沿線番号", u"駅番号", u"沿線", u"駅名"},
                                               {u"沿線番号2", u"駅番号2", u"沿線2", u"駅名2"},
                                               {u"沿線番号3", u"駅番号3", u"沿線3", u"駅名3"}};
    std::array<StationPair, 3> pairs;
    const ldb::Recordset& row = Run().Row;
    for (int n = 0; n < 3; ++n) {
        StationPair& p = pairs[std::size_t(n)];
        const ldb::Field line = row[QStringView(cols[n][0])];
        const ldb::Field station = row[QStringView(cols[n][1])];
        if (!line.isNull())
            p.line = line.toLong();
        if (!station.isNull())
            p.station = station.toLong();
        p.lineName = row[QStringView(cols[n][2])].text();
        p.stationName = row[QStringView(cols[n][3])].text();
        p.set = !line.isNull() && !station.isNull() && line.toLong() >= 0 && station.toLong() >= 0;
    }
    return pairs;
}

bool qualifies(const StationPair& p) {
    return p.set && Func_StationHpUpChk(std::int32_t(p.line.toLongLong()), std::int32_t(p.station.toLongLong()))
           && Func_TrainHpUpChk(std::int32_t(p.line.toLongLong()));
}

QString link(const QString& href, const QString& title, const QString& text) {
    return QStringLiteral("<a href=\"") + HtmlEscape::HtmlAttr(href) + QStringLiteral("\" title=\"") + HtmlEscape::HtmlAttr(title)
           + QStringLiteral("\">") + HtmlEscape::HtmlText(text) + QStringLiteral("</a>");
}

// The values both blocks share, from the settings, the row and the page's area.
struct LinkValues {
    const HpPageSetting& s;
    QString letter;
    bool withMapLinks;
    QString mailUp;
    QString publicStep;
    QString listHref;
    QString areaListHref;
    QString stationText;
    QString searchPrefix;
    QString bukkenNo;

    LinkValues(const HpPageSetting& setting, const QString& kindLetter, bool maps, std::int16_t memberRun)
        : s(setting), letter(kindLetter), withMapLinks(maps) {
        const std::int16_t publishOption = std::int16_t(number(u"公開オプション"));
        mailUp = DetailMailUp(publishOption, memberRun);
        publicStep = DetailPublicStep(publishOption, memberRun);
        listHref = indexHref(s.Ichiran.Address);
        areaListHref = indexHref(s.AreaIchiran.Address);
        stationText = s.StationLinkMode != 0 ? s.StationLinkName : ConfigSetting.StationNm + QStringLiteral("別一覧へ");
        searchPrefix = Run().SearchPrefix;
        bukkenNo = QString::number(number(u"物件番号"));
    }
    QString indexHref(const QString& address) const {
        return SysLib::IsUrl(address) ? address : mailUp + QStringLiteral("../../") + publicStep + address;
    }
    QString stationBase(const StationPair& p) const {
        return mailUp + QStringLiteral("../../") + publicStep + p.lineText() + u'-' + p.stationText() + letter;
    }
    QString stationHref(const StationPair& p) const {
        return s.SearchCgi != 0 ? searchPrefix + p.lineText() + u'-' + p.stationText() + letter
                                : stationBase(p) + QStringLiteral(".html");
    }
    QString areaBase(const QString& area) const {
        return mailUp + publicStep + QStringLiteral("../../area-") + area + letter;
    }
    QString areaHref(const QString& area) const {
        return s.SearchCgi != 0 ? searchPrefix + QStringLiteral("area-") + area + letter : areaBase(area) + QStringLiteral(".html");
    }
    // The variant links of a base, in order: layout, photo, map, local.
    QStringList variants(const QString& base, const QString& titlePrefix) const {
        QStringList out;
        const std::int32_t flags = s.PicMake;
        if (mHpHelper::ConfirmPicMake(flags, 1))
            out << link(base + QStringLiteral("l.html"), titlePrefix + s.LayoutLinkName, s.LayoutLinkName);
        if (mHpHelper::ConfirmPicMake(flags, 2))
            out << link(base + QStringLiteral("p.html"), titlePrefix + s.PictureLinkName, s.PictureLinkName);
        if (withMapLinks && mHpHelper::ConfirmPicMake(flags, 4))
            out << link(base + QStringLiteral("-gl.html#") + bukkenNo, titlePrefix + s.MapLinkName, s.MapLinkName);
        if (withMapLinks && mHpHelper::ConfirmPicMake(flags, 8))
            out << link(base + QStringLiteral("-lc.html"), titlePrefix + s.LocalLinkName, s.LocalLinkName);
        return out;
    }
    QString stationItem(const StationPair& p) const {
        return link(listHref + QStringLiteral("#Train") + p.lineText(), QStringLiteral("物件一覧 -- （") + p.lineName + QStringLiteral("）へ"),
                    QStringLiteral("物件一覧"))
               + QStringLiteral(" <strong> -- </strong> ")
               + link(stationHref(p), p.lineName + u' ' + p.stationName + u' ' + stationText, p.lineName + u' ' + p.stationName);
    }
    QString areaItem(const QString& area, const QString& name, const QString& kindWord) const {
        const QString& word = HpGeneralSetting.AreaName;
        return link(areaListHref, word, word) + QStringLiteral(" <strong> -- </strong> ")
               + link(areaHref(area), name, name + u' ' + kindWord);
    }
};

// The area rows of the property's stations shown for the letter's kind; calls back
// with each row's number and name.
template <typename Fn>
void forEachArea(const QString& letter, const std::array<StationPair, 3>& pairs, Fn&& fn) {
    const int index = GetPageKindIndex(letter);
    const QString suffix = index <= 1 ? QString() : index <= 3 ? QStringLiteral("J") : QStringLiteral("P");
    QVariantList params;
    for (const StationPair& p : pairs)
        params << p.line << p.station;
    ldb::Recordset rs = RunDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT エリアマスタ.* FROM エリアマスタ INNER JOIN エリア駅 ON エリアマスタ.エリア番号 = エリア駅.エリア番号 "
                       "WHERE エリアマスタ.HP表示")
            + suffix
            + QStringLiteral(" = True AND ((エリア駅.沿線番号 = ? AND エリア駅.駅番号 = ?) OR (エリア駅.沿線番号 = ? AND エリア駅.駅番号 = ?) "
                             "OR (エリア駅.沿線番号 = ? AND エリア駅.駅番号 = ?))"),
        ldb::RecordsetKind::ForwardOnly, 0, params);
    RecordsetCloser closer(rs);
    for (; !rs.eof(); rs.moveNext())
        fn(QString::number(rs[u"エリア番号"].toLong()), rs[u"エリア名"].text());
}

// The cached 種目 name of a page-kind index ("駐車場" for parking).
QString kindWordOfIndex(int index) {
    if (index == 4)
        return QStringLiteral("駐車場");
    if (index < 0 || index > 3)
        return QString();
    return ConfigSetting.Syubetu[std::size_t(index / 2)].SyumokuName[std::size_t(index % 2)];
}

bool anySet(const std::array<StationPair, 3>& pairs) {
    return pairs[0].set || pairs[1].set || pairs[2].set;
}

} // namespace

std::int16_t GetPageKindIndex(const QString& letter) {
    if (letter == u"f")
        return 1;
    if (letter == u"t")
        return 2;
    if (letter == u"j")
        return 3;
    if (letter == u"p")
        return 4;
    return 0;
}

QString MakeRelationLinks(const HpPageSetting& pageSetting, PageWriter* page, const QString& kindLetter, bool withMapLinks,
                          bool singleMapLink, std::int16_t memberRun) {
    if (kindLetter.isEmpty())
        return QString();
    const LinkValues v(pageSetting, kindLetter, withMapLinks, memberRun);
    const std::array<StationPair, 3> pairs = readPairs();
    auto write = [page](const QString& line) {
        if (page)
            page->writeLine(line);
    };

    // Stations.
    if ((singleMapLink || pageSetting.RelationLink == 0 || pageSetting.RelationLink == 2) && anySet(pairs)) {
        bool opened = false;
        for (const StationPair& p : pairs) {
            if (!qualifies(p))
                continue;
            const QString titlePrefix = p.lineName + u' ' + p.stationName + u' ';
            if (singleMapLink) {
                if (!withMapLinks)
                    continue;
                if (!mHpHelper::ConfirmPicMake(pageSetting.PicMake, 4))
                    return QString();
                return link(v.stationBase(p) + QStringLiteral("-gl.html#") + v.bukkenNo, titlePrefix + pageSetting.MapLinkName,
                            HpGeneralSetting.MapBacklink);
            }
            if (!opened) {
                write(QStringLiteral("    <ul class=\"station-list\">"));
                write(QStringLiteral("      <li>■関連の") + HtmlEscape::HtmlText(ConfigSetting.TrainNm) + u'・'
                      + HtmlEscape::HtmlText(ConfigSetting.StationNm) + QStringLiteral("から検索■</li>"));
                opened = true;
            }
            write(QStringLiteral("      <li>") + v.stationItem(p));
            for (const QString& variant : v.variants(v.stationBase(p), titlePrefix))
                write(QStringLiteral("        <strong> -- </strong>") + variant);
            write(QStringLiteral("      </li>"));
        }
        if (opened)
            write(QStringLiteral("    </ul>"));
    }

    // Areas.
    QString result;
    if ((pageSetting.RelationLink == 1 || pageSetting.RelationLink == 2) && HpGeneralSetting.AreaList == 1) {
        const QString kindWord = kindWordOfIndex(GetPageKindIndex(kindLetter));
        bool opened = false;
        forEachArea(kindLetter, pairs, [&](const QString& area, const QString& name) {
            if (singleMapLink) {
                if (withMapLinks)
                    result = link(v.areaBase(area) + QStringLiteral("-gl.html#") + v.bukkenNo, name + u' ' + pageSetting.MapLinkName,
                                  HpGeneralSetting.MapBacklink);
                return;
            }
            if (!opened) {
                write(QStringLiteral("    <ul class=\"station-list\">"));
                write(QStringLiteral("      <li>■関連の") + HtmlEscape::HtmlText(HpGeneralSetting.AreaName) + QStringLiteral("から検索■</li>"));
                opened = true;
            }
            write(QStringLiteral("      <li>") + v.areaItem(area, name, kindWord));
            for (const QString& variant : v.variants(v.areaBase(area), name + u' '))
                write(QStringLiteral("        <strong> -- </strong>") + variant);
            write(QStringLiteral("      </li>"));
        });
        if (opened)
            write(QStringLiteral("    </ul>"));
    }
    return singleMapLink ? result : QString();
}

QString MakeRelationLinksCT(const HpPageSetting& pageSetting, const QString& kindLetter, bool withMapLinks,
                            std::int16_t memberRun) {
    if (kindLetter.isEmpty())
        return QString();
    const LinkValues v(pageSetting, kindLetter, withMapLinks, memberRun);
    const std::array<StationPair, 3> pairs = readPairs();
    QString out;
    const QString crlf = QStringLiteral("\r\n");

    if ((pageSetting.RelationLink == 0 || pageSetting.RelationLink == 2) && anySet(pairs)) {
        bool opened = false;
        for (const StationPair& p : pairs) {
            if (!qualifies(p))
                continue;
            if (!opened) {
                out += QStringLiteral("        <dl>") + crlf + QStringLiteral("          <dt>&gt;&gt;関連の")
                       + HtmlEscape::HtmlText(ConfigSetting.TrainNm) + u'・'
                       + HtmlEscape::HtmlText(ConfigSetting.StationNm) + QStringLiteral("から検索</dt>") + crlf;
                opened = true;
            }
            out += QStringLiteral("          <dd>") + v.stationItem(p);
            for (const QString& variant : v.variants(v.stationBase(p), p.lineName + u' ' + p.stationName + u' '))
                out += QStringLiteral("<strong> -- </strong>") + variant;
            out += QStringLiteral("</dd>") + crlf;
        }
        if (opened)
            out += QStringLiteral("        </dl>") + crlf;
    }

    if ((pageSetting.RelationLink == 1 || pageSetting.RelationLink == 2) && HpGeneralSetting.AreaList == 1) {
        // By the property's kind: the letter "p" on another kind has no cached name.
        const int index = GetPageKindIndex(kindLetter);
        const QString kindWord = number(u"種別") == 2 ? QStringLiteral("駐車場") : index <= 3 ? kindWordOfIndex(index) : QString();
        bool opened = false;
        forEachArea(kindLetter, pairs, [&](const QString& area, const QString& name) {
            if (!opened) {
                out += QStringLiteral("        <dl>") + crlf + QStringLiteral("          <dt>&gt;&gt;関連の")
                       + HtmlEscape::HtmlText(HpGeneralSetting.AreaName) + QStringLiteral("から検索</dt>") + crlf;
                opened = true;
            }
            out += QStringLiteral("          <dd>") + v.areaItem(area, name, kindWord);
            for (const QString& variant : v.variants(v.areaBase(area), name + u' '))
                out += QStringLiteral("<strong> -- </strong>") + variant;
            out += QStringLiteral("</dd>") + crlf;
        });
        if (opened)
            out += QStringLiteral("        </dl>") + crlf;
    }
    return out;
}

} // namespace Html
