#pragma once
// The list-page parts of the website generator: the display items of list and detail
// pages, the HP-visibility of railway lines and stations for the run's kind, the
// list-variant flag test, the update-time header, the company block, and the classic
// list page head and footer with the station table head.
//
// A list page is one PageWriter the run state holds (Run().ListPage): MakeListHeader
// opens it, MakeListFooter commits it. A page left open when a run fails or stops is
// discarded with the writer, so the previous page stays as it was.

#include <QSet>
#include <QString>
#include <QList>
#include <array>
#include <cstdint>

class PageWriter;
struct HpPageSetting;
namespace ldb {
class Database;
class Recordset;
}

namespace Html {

// One display item set: comma-separated captions and field keys.
struct AppearItems {
    QString Captions;
    QString Fields;
};
// The five detail item sets: 0 and 1 residential, 2 and 3 business, 4 parking.
std::array<AppearItems, 5>& DetailAppearItems();
// Per kind 0 to 2 the list item sets: positions 0 to 4 the sub-kinds (the same in all
// three), 5 + n the n-th featured category of the kind by 表示順番.
std::array<QList<AppearItems>, 3>& ListAppearItems();
// Loads the list sets from 駅別一覧表示マスタ (sub-kind rows: 種別No 0..4 with 特選No -1;
// featured rows: 種別No -1, 切替フラグ the kind, 特選No the category) and the detail sets
// from 詳細画面表示マスタ (row 種別No 0 for sets 0 and 1, 1 for sets 2 and 3, 2 for set 4);
// a position without a row takes the defaults (featured categories those of sub-kind
// 0, 3 or 4 by kind). Uses the run's main database. A failure is logged
// (WARN "SetAppearString") and raised; positions loaded before it keep their values.
void SetAppearString();
// The set of the list being written: ListAppearItems()[RunKind][ListGroup] (empty when
// there is none).
AppearItems CurrentListItems();

// "㎡" (its first occurrence) written "m<sup>2</sup>".
QString ConvM2Sup(const QString& text);
// The head of the station table of a plain list page, from CurrentListItems(): picField
// 0 adds the picture column; detailPos 1 puts the detail column first, 0 after the
// items, any other value leaves it out. Headings are escaped, then ㎡ is converted.
void MakeStationTableHead(PageWriter& page, std::int16_t picField, std::int16_t detailPos);

// Opens the run's list page at a system path inside one of the application's folders
// Html, DaDivu or PhHtml (a page still open is discarded first). Any other path raises
// VbError 75 naming it.
PageWriter& OpenListPage(const QString& systemPath);
// The classic list page head (count -1 a plain list, else a layout page's properties;
// layout 0 plain, 1 floor plans, 2 photos): written to a newly opened Run().ListPage
// when the page setting's SearchCgi is 0 or layout is not 0, else only returned (with
// ReDirect 1 a redirect page is written in the page's place). Returns the head and
// navigation block, lines joined by CR LF.
QString MakeListHeader(std::int16_t count, std::int16_t layout, std::int16_t detailPos, std::int32_t rowsNotCounted);
// The classic list page footer for record: closes the table area, page links or the
// page-top link, the extra tags, the company block, the closing tags; written to and
// committing Run().ListPage in the head's writing mode. Returns the closing text.
QString MakeListFooter(const HpPageSetting& record, std::int16_t count, std::int16_t layout, std::int32_t rowsNotCounted);

// The template design's list page head: the head template of the run's kind and area
// with its placeholders filled (keywords, description and title escaped; breadcrumb,
// list and top links; the update block), the registration block, the top pager, the view
// tabs, then the licence tags and fixed keys (HTML mode); same arguments, page names and
// writing modes as MakeListHeader (with ReDirect 1 the search-script list's redirect
// page goes to the list id percent-encoded in CP932). Returns the head text.
QString MakeListHeaderCT(std::int16_t count, std::int16_t layout, std::int16_t detailPos, std::int32_t rowsNotCounted);
// Its page end: closes the contents frame, the bottom pager or the page-top link, the
// area's end template filled; commits Run().ListPage in file mode. Returns the end text.
QString MakeListFooterCT(const HpPageSetting& record, std::int16_t count, std::int16_t layout, std::int32_t rowsNotCounted);

// Whether a station of the line is shown on the website for Run().RunKind (駅名マスタ
// HP表示, HP表示J or HP表示P). A failure is logged (WARN "Func_TrainHpUpChk") and raised.
bool Func_TrainHpUpChk(std::int32_t line);
// Per kind (0 HP表示, 1 HP表示J, 2 HP表示P), every line with a station shown for it, in
// one read over db: the answers of Func_TrainHpUpChk for all lines and kinds at once.
// A failure is logged (WARN "Func_TrainHpUpChk") and raised.
std::array<QSet<std::int32_t>, 3> TrainsShown(ldb::Database& db);
// The same for one station (WARN "Func_StationHpUpChk").
bool Func_StationHpUpChk(std::int32_t line, std::int32_t station);
// Per kind, every station (line number, station number) shown for it, in one read over db:
// the answers of Func_StationHpUpChk for all stations and kinds at once. A failure is
// logged (WARN "Func_StationHpUpChk") and raised.
std::array<QSet<QPair<std::int32_t, std::int32_t>>, 3> StationsShown(ldb::Database& db);

// The page header block ("container" and "header" left open for the caller): the
// update time and the next planned update; written to the page as one item followed by
// CR LF when print is set and a page is given. Lines joined by CR LF, none after the last.
QString UpDateWrite(PageWriter* page, bool print);
// The stream forms: cell, the table cell "update-block" of the map list page; else the
// "update" block; each line followed by CR LF.
void UpDateWrite(PageWriter& stream, bool cell);
// The company block of a page, values escaped: the detail form (detailPage, the one-cell
// table "company-syousai-table"), else the two-column table "company-table" (place -1,
// the index pages) or "company-station-table" (list pages). Licence and association
// lines are left out when CompanyOn is 2. The index and detail forms are also written
// to the page when one is given; the list form is only returned.
QString MakeCompanyInfo(std::int16_t mode, PageWriter* page, bool detailPage);

// The in-page link table of a station index page: one link per line ("#Train" + the
// line's number) four to a row, the last of up to three lines spanning the rest of the
// row, fillers after a full row; then the featured row (when CheckTokusenBukken and a
// category of the kind is shown), the saved-search row (ShowSearchLink) or else the
// saved-search group row (ShowSearchGroupLink, only with the featured row), and the
// page-top line. allLines lists every line with stations, else the lines
// Func_TrainHpUpChk publishes. Nothing is written without a row. A failure is logged
// (WARN "HeadMake") and raised; what was written stays in the page.
void HeadMake(PageWriter& page, bool allLines);
// Whether a published property of the run's kind and area (both property tables,
// 物件分類 not 3, the 公開オプション values of the area with SeigenSet and MailToRough of
// the run's page setting) belongs to a featured category of the kind shown on the
// website (特選コード "1" at 表示順番 + 1). Errors reach the caller.
bool CheckTokusenBukken();

// ---- list table rows ----

// Writes the rows of one list from the run's list recordset (Run().Row, positioned
// anywhere; left at its end): pages of PageCut rows (PageCutFlg 1; else one page) named
// PageFileBase, PageFileBase_1 ..., each opened by the list head and committed by the
// list footer; a page is committed before the next one opens. mode 1: consecutive
// records of one 物件番号 are written once and the repeats are left out of the counts
// (area lists). Restricted records (公開オプション 3, and 1 with MailToRough 1) are
// announced in one notice row before or after the rows, or shown each as a restricted
// row, by SeigenSet and SeigenHyojiSet. With SearchCgi 1 no row is written: every record
// becomes a data row (columns separated by "<>", data cells escaped, "<" and ">" of the
// plain fields written full-width) and the rows, the column names and the head and
// footer texts go to MakeWebSearchData at the end. Sets CurPage, LastPage and
// ListRecordCount. Any failure (PageCut 0: VbError 11) is logged (WARN "MakeTblHtml")
// and raised; the page open at that moment is discarded, so it keeps its previous
// version, while the pages committed before it stay.
void MakeTblHtml(const HpPageSetting& settings, std::int16_t mode);

// The picture column of the current row (Run().Row): icon links to the published
// floor plans (at most MadoriCount, up to 4), photos (PicCount) and the movie or
// panorama page whose files exist, from the picture table ReadBukkenImages filled; a
// key icon for a member-only picture on public pages of a property not published to
// members. With the setting's SearchCgi 0 each link is written to page as a line of
// twelve blanks (nothing when page is null), icons below MemberListPrefix; with 1
// nothing is written and icons are below SearchDataPrefix. Returns the links joined,
// or "&nbsp;" (also written) for a property under negotiation or contracted or without
// a shown picture.
QString MakeRowPictureLinks(PageWriter* page, const HpPageSetting& settings);
// One display item of a station list ("a" or "a/b"), as its head and its row cells take
// it: under WalkMode 1 the transport keys (徒歩, バス, 距離 and their 2 and 3) are left
// out, and an item of which nothing remains has no column at all.
struct StationListItem {
    QString first;
    QString second;
    bool split = false;  // the item has a "/"
    bool shown = true;
};
StationListItem StationListItemParts(const QString& item, bool walkMode);
// One display column of a list row: the fields first and second of the current row
// rendered as list cells (GetFieldHtml with stationText; the station flag set while the
// page has a keyword, as area pages do), an empty name left out, two texts joined by "<br />".
QString GetRowFieldText(std::int32_t bukkenNo, const QString& stationText, const QString& first, const QString& second);
// The link to the inquiry form for one property: ToiawaseURL?number=<number
// percent-encoded>&request=1 in a new window, around html (markup, written as it is).
QString MakeToiawaseRowLink(const QString& number, const QString& html);

// ---- floor-plan and photo layouts ----

// One picture card of a layout page (texts ready for the page, markup included).
struct PicLayoutCard {
    QString RentText;
    QString Number;          // 物件番号
    QString NumberText;      // 物件番号, or 物件コード ("&nbsp;" when empty) with BCodeMode
    QString LayoutText;
    QString StationText;     // the picture's alt text
    QString StructureText;   // "構造：" + 建物構造, or ""
    QString PictureLink;
    QString PictureSource;
    std::int32_t PictureHeight = 0;
    std::int32_t PictureWidth = 0;
    QString Comment;
    std::int16_t PublishOption = 0;
    std::int16_t MemberFlag = 0;
};
// Writes all pages of one layout (1 floor plans: 種類 1 with 表示順 1 or 2; 2 photos) of
// the list in Run().Row: the properties in normal class with a published picture of the
// layout whose file exists (repeatMode 1: only the first of consecutive records of one
// 物件番号) become cards, PageCut to a page when PageCutFlg is 1, four to a table row,
// between the list head and footer of PagePathBase (the cards are the pages' count).
// Without ListShown or records one page with head and footer only. PageCut 0 with
// PageCutFlg 1 raises VbError 11. Errors reach the caller.
void MakePicLayoutPage(const HpPageSetting& settings, std::int16_t layout, std::int16_t repeatMode);
// The four table rows of up to four cards (rent, layout, picture, detail link), filler
// cells after them, to the open list page.
void MakePicLayoutRow(const HpPageSetting& settings, std::int16_t count, const QList<PicLayoutCard>& cards);
// The floor-plan layout (PicMake bit 1, pages namePart1 + namePart2 + "l") and then the
// photo layout (bit 2, "p") of the list, in Html\ or Html\kaiin\ for the member run;
// nothing when skip is not 0. With rowCount above 0 the recordset is rewound before each.
// A failure is logged (WARN "PicLayoutMake") and raised; the page open then is dropped.
void PicLayoutMake(std::int32_t rowCount, std::int16_t skip, const QString& namePart1, const QString& namePart2,
                   const HpPageSetting& record, std::int16_t rowMode);

// ---- rebuild decisions of an updated-only run ----

// True when nothing the page shows changed since the last output: no property marked
// for the next output (物件情報更新 not 0) in T_取扱物件 or T_不要物件, and no row of
// 削除履歴マスタ, of the 種目 ID's kind and 種目コード (0 and 2 "1?", 1 and 3 "?1", 4
// parking without one) on the station: one of the three line/station pairs, or 駅名,
// 駅名2 or 駅名3 equal to stationName. Values are bound. A failure is logged (WARN
// "GetNewUpLoadFlg") and raised.
bool GetNewUpLoadFlg(std::int32_t line, std::int32_t station, const QString& stationName, std::int16_t syumokuId);
// The same for a featured category (character position of 特選コード, from 1), of
// every kind. Errors reach the caller.
bool GetTokuNewUpLoadFlg(std::int16_t position);
// The same for an area (エリア番号 as text; its stations of エリア駅, by the numbered
// pairs only). A number that is not a whole number gives True (no page of it is
// rebuilt) and one WARN line. Errors reach the caller.
bool GetAreaNewUpLoadFlg(const QString& areaNo, std::int16_t syumokuId);

// ---- list queries ----

// The 81 columns every list query selects, comma-separated.
const QString& ListFieldBase();
// The comma list without the elements that, trimmed of blanks, equal item (the others
// kept as they were).
void RemoveListItem(QString& list, const QString& item);
// The column list of a list query for the display items (Fields of the list's set):
// ListFieldBase, then, each group only with names the base lacks, the display items
// ("/" pairs split; composed items that are no column left out; the eight fee columns
// once when an item names a fee), StationSortItem, SyuSortItem and the GoogleMapField
// column when T_取扱物件 has it. Added names are bracketed and must be columns of
// T_取扱物件 or of the fee queries; any other name raises VbError 3265 naming it and
// its setting. Failures are logged (WARN "FuncChangeFields") and raised.
QString FuncChangeFields(const HpPageSetting& settings, const QString& items);

// Whether the run's kind (RunKind) has a published property for the run's area that
// was registered within NewUpDate days (ChkNewBukken) or whose published rent change
// lies within PayChangeListing days back or later (ChkPayChange), in a 種目 switched on
// (Visible), over T_取扱物件 and T_不要物件 (物件分類 3 never counts). The Rows forms
// ask the same per featured category of the recordset (特選マスタ rows of the kind by
// 表示順番, from its current row on; HP表示 must be True), the n-th row testing
// character n of 特選コード. Errors reach the caller.
bool ChkNewBukken();
bool ChkPayChange();
bool ChkNewBukkenRows(ldb::Recordset& categories);
bool ChkPayChangeRows(ldb::Recordset& categories);

} // namespace Html

namespace mHpHelper {

// The default display item sets of the five sub-kinds (positions 0 to 4 of each array)
// from BCodeMode, WalkMode and StationNm.
void GetDefaultItems(std::array<QString, 6>& listNames, std::array<QString, 6>& listItems,
                     std::array<QString, 6>& detailNames, std::array<QString, 6>& detailItems);

// The list-variant flags' test: bit 1, 2 or 4 of flags 0 to 15; any other bit is
// true for flags above 7.
bool ConfirmPicMake(std::int32_t flags, std::int32_t bit);

} // namespace mHpHelper
