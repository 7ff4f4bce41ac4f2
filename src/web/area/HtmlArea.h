#pragma once
// The area list site runs, the featured-category pages and the saved-search pages of the
// website (module Html).
//
// MakeAreaHtml (classic design) and MakeAreaHtmlCT (design templates) write the area index
// page of one kind and area (area.html, t_area.html, p_area.html; area2.html ... in
// Html\kaiin\) with a row per area shown for the kind and a cell per shown sub-kind, and
// every area's list pages, picture layouts and map pages ("area-" + エリア番号 + the page
// letter s, f, t, j or p). The index page is one PageWriter committed at its end: a stop
// or an error leaves the previous index page as it was; pages written before stay.
//
// TokuMakeTbl and MakeSCsAll serve the area runs and the station runs alike (the station
// runs reach them through IStationIndexBlocks); page names get "area_" in front in the
// area runs.
//
// Everything works on the list run state (Html::Run()); the runs yield to the event loop
// between their steps and return without error once Html::OutputCancel() is set.

#include <QList>
#include <QString>
#include <QVariantList>
#include <cstdint>

class PageWriter;

namespace Html {

// ---- area runs ----

// The classic area run (member area, kind 0 residential / 1 business / 2 parking,
// next-update text, updated-only). A failure is logged (WARN "MakeAreaHtml") and raised.
void MakeAreaHtml(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly);
// The same run in the template design: the index page's frame is the index head and foot
// templates the station run loaded (update block, breadcrumb, top address, licence tags
// and fixed keys filled); the per-area lists show 公開オプション 0 on the public site and
// 2 (KaiinOnly 1) or 0 and 2 in the member area. WARN "MakeAreaHtmlCT".
void MakeAreaHtmlCT(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly);

// The list query of one area: the properties of both property tables with a line/station
// pair among the area's stations (エリア駅), each once per table with the access columns
// of its first pair in the area (inview.対象沿線, 対象駅, 対象バス, 対象徒歩, 対象距離), the
// fields, 緯度経度マスタ.* and, when fields or order name a 諸費用 column, the four fee
// queries joined. where: the where terms (publication, kind, sub-kind, class, HP公開);
// the area number is bound: params receives its twelve values. No ORDER BY.
QString MakeAreaSql(const QString& where, std::int32_t areaNo, const QString& fields, const QString& order,
                    QVariantList& params);

// ---- featured categories ----

// The featured-category block of Run().RunKind into the index page (a cell per shown
// category with published properties, two to a row) and every category's list pages,
// picture layouts and map pages; callingRun 0 an area run ("area_" before the page
// names), 1 a station run. A category whose ファイル名 is no plain file name gets no page,
// cell or link (WARN naming the row). Stops at the next category when the stop flag is
// set (the block stays open). A failure is logged (WARN "TokuMakeTbl") and raised.
void TokuMakeTbl(PageWriter& index, std::int16_t callingRun);

// ---- saved searches ----

// One grouped saved search, as the saved-search pages collect them.
struct SearchGroupEntry {
    std::int32_t GroupNo = 0;
    QString LinkTarget;      // the page's address (plain, unescaped)
    std::int32_t SearchNo = 0;
    QString DisplayName;
};

// The published saved searches of Run().RunKind: one list page (with layouts and map
// pages) per saved search, and the index-page block returned: the link table of the
// ungrouped ones ("Search" anchor) followed by the group block. mode 0 area runs ("area_"
// before the page names), 1 station runs. The page lists the published properties of the
// kind and area that meet the stored condition (parenthesised, see StoredCondition.h)
// and the class condition of 分類; a stored text without WHERE lists them under the class
// condition alone. A refused condition or a list statement that is not one read-only
// statement skips that saved search (WARN "MakeSCsAll" naming the row), as does a
// ファイル名 that is no plain file name. "" on a stop. Other failures are logged (WARN
// "MakeSCsAll") and raised.
QString MakeSCsAll(std::int16_t mode);

// The class condition of a 分類 value (1 通常, 2 商談中, 4 成約済, summed): "物件分類=2 OR
// 物件分類=1 OR 物件分類=0" and its parts; with none of them every class 0 to 2 excluded.
QString SearchClassCondition(std::int32_t classes);

// The saved-search group block of Run().RunKind for the collected entries: one cell per
// shown group of the kind that has entries, two to a row, each with its picture, title,
// description and a hidden menu of its saved searches. "" when no group qualifies.
// Errors reach the caller.
QString MakeSearchGroupHtml(const QList<SearchGroupEntry>& entries);

// One file name of the site folder: not empty, no "/", "\", NUL or line break, not "."
// or "..".
bool IsPlainPageName(const QString& name);

} // namespace Html
