#pragma once
// The page settings of the generated website for one property kind and one area:
// links, marks, sort orders, styles, table colours, rough publication, breadcrumbs
// and the building pages. Six records live for the whole run in the arrays
// HpKyojyu (residential), HpJigyo (business) and HpChusya (parking); element 0
// serves the public pages, element 1 the member area. SysFile::LoadPageSetting fills
// one record from its section of system\SysHp.ini, SysFile::SaveHomepage writes them.
//
// A switch is a 16-bit integer holding 0 or 1. A colour is a text of six hex digits
// (red, green, blue) without "#". A target number is 0 "_blank", 1 "_parent",
// 2 "_self", any other "_top". The prefixes k_, z_ and p_ name the residential,
// business and parking kinds; the building pages of a kind use only the fields of
// their own prefix. A record never loaded holds empty texts and zeros.

#include "core/config/HpColorPair.h"
#include "core/config/HpIconSetting.h"
#include "core/config/HpLinkSetting.h"
#include "core/config/HpStyleSetting.h"

#include <QString>
#include <array>
#include <cstdint>

struct HpPageSetting {
    // Links of the station list, list, area and detail pages. Of Request only Text is kept.
    HpLinkSetting Top;
    HpLinkSetting Ichiran;
    HpLinkSetting AreaIchiran;
    HpLinkSetting GoTopArea;
    HpLinkSetting Touroku;
    HpLinkSetting Request;

    // Links of the building pages.
    HpLinkSetting k_TopTou;
    HpLinkSetting k_IchiranTou;
    HpLinkSetting z_TopTou;
    HpLinkSetting z_IchiranTou;
    HpLinkSetting p_TopTou;
    HpLinkSetting p_IchiranTou;
    QString k_TouPageTarget;
    QString z_TouPageTarget;
    QString p_TouPageTarget;

    // Names of the building list pages (never blank after a load).
    QString k_ToupageTitle;
    QString z_ToupageTitle;
    QString p_ToupageTitle;

    // Sorting of the properties on a building page ("賃料,物件番号" / "ASC").
    QString k_TouBukkenSortItem;
    QString z_TouBukkenSortItem;
    QString p_TouBukkenSortItem;
    QString k_TouBukkenSortOrder;
    QString z_TouBukkenSortOrder;
    QString p_TouBukkenSortOrder;

    // Building list pages: keywords, descriptions and titles (empty: composed by the
    // generator), and whether their lists include room-held properties.
    QString k_ToupageKeyword;
    QString z_ToupageKeyword;
    QString p_ToupageKeyword;
    QString k_ToupageDescription;
    QString z_ToupageDescription;
    QString p_ToupageDescription;
    QString k_TouTitle;
    QString z_TouTitle;
    QString p_TouTitle;
    std::int16_t k_IncludeHeyadome = 0;
    std::int16_t z_IncludeHeyadome = 0;
    std::int16_t p_IncludeHeyadome = 0;

    // Link colours and the links of the detail pages.
    std::int16_t LinkMode = 0;          // 1: no underline
    QString LinkColor;
    QString LinkVisited;
    std::int16_t LinkPop = 0;
    QString DescriptionLinkTarget;      // target of the links from lists to detail pages
    std::int16_t RelationLink = 0;      // 0 lines and stations, 1 area, 2 both, 3 none
    std::array<QString, 2> LinkTitle;   // the two free links of the detail pages
    std::array<QString, 2> LinkAddress;
    std::array<QString, 2> LinkComents;
    std::array<std::int16_t, 2> LinkTarget{};

    // Switches of the list pages.
    std::int16_t PageCutFlg = 0;
    std::int16_t PageCut = 0;
    std::int16_t DetailPos = 0;
    std::int16_t PicField = 0;
    std::int16_t WebComentNonApear = 0;
    std::int16_t WebCommentLeft = 0;
    std::int16_t BukkenNoHide = 0;
    std::int16_t NewIconbr = 0;
    std::int16_t TopLinkHide = 0;
    std::int16_t IconHide = 0;
    std::int16_t PicMake = 0;           // sum of 1 floor plans, 2 photos, 4 map, 8 local lists
    std::int16_t StationLinkMode = 0;

    // Names of the navigation links.
    QString StationLinkName;
    QString LayoutLinkName;
    QString PictureLinkName;
    QString MapLinkName;
    QString LocalLinkName;

    std::array<QString, 2> YachinColor; // rent colour: 0 station lists, 1 detail pages
    QString GoogleMapField;             // property column fetched for the map pages
    std::int16_t Nowrap = 0;
    std::int16_t SearchCgi = 0;
    std::int16_t TokuPosition = 0;      // featured block: 0 below the list, 1 above

    // Table cell colours.
    HpColorPair IchiranTitle;
    HpColorPair IchiranTokuTitle;
    HpColorPair IchiranTokuLeftTitle;
    HpColorPair IchiranTokuRightTitle;
    HpColorPair EkiTitle;
    HpColorPair EkiOddLine;
    HpColorPair EkiEvenLine;
    HpColorPair ShousaiTitle;
    HpColorPair ShousaiContents;

    // Sort orders: comma-separated display items, "ASC" or "DESC".
    QString StationSortItem;
    QString StationSortOrder;
    QString SyuSortItem;
    QString SyuSortOrder;
    QString SrchSortItem;
    QString SrchSortOrder;

    // Marks and mark pictures (extensions with their dot).
    QString Explanation;                // colour of the legend texts
    HpIconSetting NewMark1;
    HpIconSetting NewMark2;
    QString BukkenExt;
    QString AreaExt;
    QString SyodanExt;
    QString ReachExt;
    std::int16_t AddTagCssB = 0;        // extra style sheet on list and area pages
    std::int16_t AddTagCssC = 0;        // ... on station list and map list pages
    std::int16_t AddTagCssS = 0;        // ... on detail pages

    // Page styles.
    HpStyleSetting Bukken;              // property list page
    HpStyleSetting Station;             // station list page
    HpStyleSetting Description;         // property detail page

    std::int16_t LimitFontSize = 0;
    std::int16_t LocalLinkArea = 0;
    std::int16_t ImageLinkTarget = 0;

    // Rough publication.
    std::int16_t SeigenSet = 0;
    std::int16_t SeigenHyojiSet = 0;        // 0 before the list, 1 after, 2 in place
    std::int16_t SeigenHyojiLinkOrMail = 0; // 0 mail, 1 link, 2 inquiry form
    QString SeigenHyojiMoji;
    QString SeigenHyojiAdress;
    std::int16_t SeigenHyojiTarget = 0;
    QString SeigenHyojiMongon;
    QString strSeigenExt;
    std::int16_t MailToRough = 0;

    // Breadcrumb trail (texts never blank after a load).
    QString BreadcrumbBukkenText;
    QString BreadcrumbAreaText;
    std::int16_t BreadcrumbStation = 0;
    QString BreadcrumbStationText;
    std::int16_t BreadcrumbDescription = 0;
    QString BreadcrumbDescriptionText;

    QString strTouHeadExt;              // header picture of the building pages

    std::int16_t PreviewBrowse = 0;
    std::int16_t PreviewBrowseTou = 0;

    // Marker pictures of the building pages.
    QString TouShoudanExt;
    QString TouSeiyakuExt;
    QString TouHeyadomeExt;

    // Building list and building detail page styles; the file keeps only some members.
    HpStyleSetting TouList;
    HpStyleSetting TouDetail;

    bool operator==(const HpPageSetting&) const = default;
};

// Element 0 the public pages, element 1 the member area.
inline std::array<HpPageSetting, 2> HpKyojyu;
inline std::array<HpPageSetting, 2> HpJigyo;
inline std::array<HpPageSetting, 2> HpChusya;

// The settings of a kind (0 居住用, 1 事業用, anything else 駐車場) and area (0 public,
// 1 member).
inline HpPageSetting& HpKindRecord(int kind, int area = 0) {
    const std::size_t a = area == 1 ? 1 : 0;
    return kind == 0 ? HpKyojyu[a] : kind == 1 ? HpJigyo[a] : HpChusya[a];
}
