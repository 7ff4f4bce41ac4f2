#pragma once
// The station list site run of the classic design: the index page of one property kind
// and area (bukken.html, t_bukken.html, p_bukken.html; bukken2.html ... in Html\kaiin\)
// with its station table, and the list pages, picture layouts and map pages of every
// station and 種目 behind it.
//
// The run works on the list run state (Html::Run()); it yields to the event loop between
// its blocks and per line, station and 種目, and returns without error once
// Html::OutputCancel() is set. The index page is one PageWriter committed at its end: a
// stop or an error leaves the previous index page as it was.

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>

class PageWriter;
struct EkiItem;
struct EnsenItem;

namespace Html {

// Whether an entry of the line and station cache is filled: a gap (number 0 and no name)
// gets no block, row, page or link in the station run and on the check page.
bool IsCacheLine(const EnsenItem& line);
bool IsCacheStation(const EkiItem& station);

// The index-page blocks of other generators the run writes between its own: the
// featured-category table and the saved-search block. The installed set is used, else
// the built-in one (Html::TokuMakeTbl and Html::MakeSCsAll of web/area).
class IStationIndexBlocks {
public:
    virtual ~IStationIndexBlocks() = default;
    // The featured-category table of the run's kind into the index page.
    virtual void TokuMakeTbl(PageWriter& index, std::int16_t place, std::int16_t listKind) {}
    // The saved-search block of the run's kind, returned (not written).
    virtual QString MakeSCsAll(std::int16_t place) { return {}; }
};
IStationIndexBlocks& CurrentStationIndexBlocks();
// Puts a set in place of the empty one (nullptr puts it back); the caller keeps it.
void InstallStationIndexBlocks(IStationIndexBlocks* blocks);

// A 種目 of a kind as the list tables show it: its number (0..4), the letter of its page
// names, the class of its table cells and its condition on 種目コード ("" for parking).
struct ListSubKind {
    std::int16_t id;
    QChar letter;
    const char* cellClass;
    const char* codeCondition;
};
// The 種目 of a kind: two for 居住用 and 事業用, parking alone for 2.
QList<ListSubKind> ListSubKindsOf(std::int16_t kind);
// The configured name of a 種目 ("駐車場" for 4).
QString ListSubKindName(std::int16_t id);

// The publication condition of a list query by area and the kind's SeigenSet and
// MailToRough with [Homepage] KaiinOnly: which 公開オプション values the list shows.
QString StationPublishCondition(bool memberArea, std::int16_t kaiinOnly, std::int16_t seigenSet,
                                std::int16_t mailToRough);

// The ORDER BY list of a sort setting: the items (each a known column of the property
// tables or the fee queries, bracketed; an unknown item left out) followed by 賃料 and
// 物件番号 when missing, each with the direction (ASC unless the setting says DESC).
QString StationOrderList(const QString& sortItems, const QString& direction);

// The station table of the index page for Run().RunKind: one block per line with a
// station shown for the kind, one row per shown station, one cell per published 種目
// with its count; every station and 種目 gets its list pages, picture layouts and map
// pages (with ListNoMake 1 a station not shown gets none). In an updated-only run the
// list and layout pages of an unchanged station and 種目 are left as they are. Reads
// the sort lists of the run (StationSortSql). Errors reach the caller; a stop throws
// StationRunStopped.
struct StationRunStopped {};
void MakeStationTable(PageWriter& index);

// The new-property (listMode 0) or rent-changed (1) block of an index page with the
// list pages of its groups: one group per 種目 of Run().RunKind and, with the list
// mode's featured switch, one per featured category of the kind. A group with
// properties that is published gets a cell; every group gets its pages. areaIndex puts
// "area_" before every page name. A category whose ファイル名 is no plain file name
// gets no page, cell or link (WARN naming the category). Uses the run's sort lists
// (SyuSortSql). A failure is logged (WARN "MakeSelectBukkenList") and raised; the
// lines written stay in the index page.
void MakeSelectBukkenList(PageWriter& index, std::int32_t listMode, bool areaIndex);
// The rows of the query's result (params bound) whose 物件番号 equals that of the row
// before.
std::int32_t GetDuplicateBukkenCount(const QString& sql, const QVariantList& params);

// The check-table index page of Run().RunKind and area (bukken_chk.html ...;
// bukken_chk2.html ... in Html\kaiin\): one table per line with every station as a
// row and every 種目 as a cell, the kind's featured categories and its published saved
// searches. The saved-search flags of the in-page link table follow this page's own
// saved-search block. Written whole: an error keeps the previous page; it is logged
// (WARN "ChkMakeHtml") and raised.
void ChkMakeHtml();

// The classic station list site run (member area, kind 0 residential / 1 business / 2
// parking, next-update text, updated-only). A failure is logged (WARN "MakeHtml") and
// raised; the previous index page then stays.
void MakeHtml(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly);
// The same run in the template design: the index page's frame is the index head and foot
// templates of the kind and area (update block, breadcrumb, top address, licence tags and
// fixed keys filled); the style sheets are written every run and the first public run
// also writes Html\Version. A missing template fails before any page is written. WARN
// "MakeHtmlCT".
void MakeHtmlCT(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly);

} // namespace Html
