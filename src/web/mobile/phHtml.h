#pragma once
// The website's plain pages for mobile phones (module phHtml): the run over the whole
// mobile site (phMakeHtml), its state (Html::PhRunState), the page frame shared by every
// mobile page (page head, update lines, company block, extra tags, list head and end with
// their pagers), the yes/no and counting checks the writers ask first, the list page
// writer, the new-arrival and rent-change lists and the line pages with their station
// lists.
//
// Pages are CP932 with CR LF after every line, no byte-order mark, no document type and
// no character-set declaration (old phones read them so), all under Html\PhHtml\ of the
// application folder. Every page is written whole through a PageWriter: a stop or an
// error while a page is in hand drops that page and its previous version stays.
//
// Escaping: data values and the plain-text settings (company values, titles, legends,
// TrainNm, StationNm, ChangingChinryo, SyodanAlt, the next-update text) are escaped for
// their place; 携帯Webコメント, PhTopComents1/2 and the office's extra tags
// (HP追加タグマスタ, fixed keys filled in HTML mode) go in raw. Numbers and station names
// reach SQL bound; the order texts hold only checked, bracketed column names.
//
// Everything runs on the program's one thread; the run yields to the window system at
// its stop checks and ends quietly when Html::PhOutputCancel() is set.

#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/db/Database.h"

class PageWriter;
class cFixedKey;
class cRoomConverter;
struct EnsenItem;
struct HpPageSetting;
namespace ldb {
class Recordset;
}

namespace Html {

// The mobile run's own state beside Html::RunState: set up by phMakeHtml at its start,
// released on every way out (the order texts and the updated-only flag stay).
struct PhRunState {
    ldb::Database Db;                     // the run's main database
    bool OwnDb = false;                   // opened by the run (closed at its end); else the caller's
    std::unique_ptr<cFixedKey> FixedKeys; // company keys only, HTML mode
    bool UpdatedOnly = false;
    // Per kind 0 居住用, 1 事業用, 2 駐車場: "[賃料] ASC,[物件番号] ASC" and the like, the
    // items of the sort settings checked against the property columns and bracketed.
    std::array<QString, 3> StationOrder;  // StationSortItem / StationSortOrder
    std::array<QString, 3> KindOrder;     // SyuSortItem / SyuSortOrder
    std::array<QString, 3> SearchOrder;   // SrchSortItem / SrchSortOrder
};

PhRunState& PhRun();

} // namespace Html

namespace phHtml {

// ---- run state ----

// One order text: the items of the setting followed by 賃料 and 物件番号 when missing,
// each checked against the columns of T_取扱物件 and of the fee queries (an unknown item
// is left out) and bracketed, each followed by the direction (ASC unless DESC).
QString MakeOrderText(const QString& sortItems, const QString& direction);
// ",[面積㎡],[向き]": the items of a sort setting that name known columns not in
// ListColumns(), bracketed, each once, for the select list of a list that orders by
// them ("" for none).
QString SortColumns(const QString& sortItems);
// Builds the nine order texts from the public website settings records.
void BuildOrderTexts();
// Opens the run database (unless one is set) and makes the fixed-key object.
void OpenRunState(bool updatedOnly);
// Closes the run database when the run opened it and releases the fixed-key object;
// never fails.
void CloseRunState() noexcept;
// The run database (opened when unset) and the fixed-key object (made when unset).
ldb::Database& RunDb();
cFixedKey& RunFixedKeys();

// ---- property categories (0, 1 residential, 2, 3 business, 4 parking) ----

// Kind (種別) of a category.
std::int16_t CategoryKind(int category);
// " AND 種目コード LIKE '1?'" and the like; "" for parking.
QString CategoryCondition(int category);
// The cached 種目 name of a category ("駐車場" for 4).
QString CategoryName(int category);
// Whether the category's pages are published (SysHp.ini [Homepage] Visible<n>).
bool CategoryShown(int category);
// A stop check of the writers: yields to the window system, true once the run is stopped.
bool RunStopped();
// "T_取扱物件 " or, when the order text names a 諸費用 column, the property table with
// the four fee queries joined; archive gives the T_不要物件 form.
QString ListSource(const QString& order, bool archive);
// The columns every mobile list selects.
QString ListColumns();
// The full path of a page under Html\PhHtml\; a name that is not one plain file name
// (empty, '/', '\', NUL, "." or "..") raises VbError 75.
QString PhPagePath(const QString& fileName);

// ---- page frame ----

// Today's date as the pages show it: "yyyy年M月D日" with DateAD, else "ge年M月D日".
QString PageDate(const QDate& date);
// Tomorrow's date in the full era form "ggge年M月D日" (or the Western form with DateAD):
// what an empty next-update text stands for.
QString TomorrowText();
// The seven lines of the page head with the (plain) title.
void WritePageHead(PageWriter& page, const QString& title);
void WriteGreenRule(PageWriter& page);
// The two or three red update lines (the third left out for the next-update text "false").
void WriteUpdateLines(PageWriter& page, const QString& nextUpdate);
// The top page ph_Top.html (the folder Html\PhHtml\ made when missing).
void MakeTopPage();
// The company block as one text, each line followed by CR LF; extraText comes from GetAddTag.
QString GetCompanyBlock(const QString& extraText);
// The extra tags of a place (MobileAddTag 1 only; first row of モード 1), fixed keys filled
// for the property (0 none); written to the page as well unless screenType is 1.
QString GetAddTag(PageWriter* page, std::int16_t screenType, std::int16_t position, std::int32_t bukkenNo);
// PhPageCut, read as 1 when below 1.
std::int32_t PageCut();
// Name of page index i of a numbered list whose first page is firstName.
QString ListPageName(const QString& firstName, std::int32_t index);
// Page count of a list of total rows (0 for none).
std::int32_t ListPageCount(std::int32_t total);
// The head of one list page with its upper pager.
void WriteListHead(PageWriter& page, const QString& title, std::int32_t total, std::int32_t pageIndex,
                   const QString& firstName, bool noLineLink);
// The end of one list page. After a full page (rows == PageCut()) the page is committed,
// pageIndex advances and, when rowsLeft, the next page is begun in out with its head;
// the last page stays open for its writer.
void WriteListFoot(bool rowsLeft, std::unique_ptr<PageWriter>& out, std::int32_t rows, std::int32_t& pageIndex,
                   std::int32_t total, const QString& title, const QString& firstName, bool noLineLink,
                   const QString& nextUpdate, const QString& legend1, const QString& legend2);

// ---- checks ----

bool HasVisibleStation(std::int32_t line);
bool IsStationVisible(std::int32_t line, std::int32_t station);
std::int32_t CountHiddenStations(std::int32_t line);
bool IsTokusenUnchanged(std::int16_t category);
bool IsStationPageUnchanged(std::int32_t line, std::int32_t station, const QString& stationName, int category);
bool IsLinePageUnchanged(std::int32_t line);
bool HasNewArrivals();
bool HasRentChanges();

// ---- list page writer ----

// The red label of a row: what pictures (plans, photos) and map its detail page offers.
QString GetPictureKindText(bool plans, bool photos, bool map, std::int16_t kind);
bool ChkMapPosition(std::int32_t bukkenNo);
// Writes the pages of one list: query with its bound values; paged false writes one page
// without rows; station chooses the station slot of the rows (empty: the first);
// skipRepeats 1 skips a row repeating the property written last.
void phMakeListHtml(const QString& pagePath, const QString& query, const QVariantList& params, bool noLineLink,
                    const QString& title, const QString& fileName, std::int32_t total, const QString& nextUpdate,
                    bool paged, const QString& station, int skipRepeats);

// ---- new-arrival (0) and rent-change (1) lists ----

// The list query of a category of the new-arrival (0) or rent-change (1) list with its
// bound dates.
QString CategoryListQuery(int listKind, int category, QVariantList& params);

// How many rows of the query repeat the 物件番号 of the row before them.
std::int32_t CountRepeatedBukken(const QString& query, const QVariantList& params);
// The list's block in the index page and its category pages. Errors are logged
// (WARN "MakeSelectBukkenList") and raised.
void MakeSelectBukkenList(PageWriter& index, int listKind, const QString& nextUpdate);

// ---- line pages ----

// The station list query of a category: the published public properties at a station
// of that name in any of their three station slots; six places for the station name.
QString StationListQuery(int category);

// The line page(s) of one line and the five station lists of each of its stations.
void phMakeEnsenHtml(const EnsenItem& line, const QString& nextUpdate, bool lineShown);

// ---- featured lists ----

// The list query of the featured category at position (from 1) of a kind.
QString FeaturedListQuery(int kind, int position);
// The featured block in the index page (heading, kind headings, one link per published
// category with properties) and one list per category of a shown kind. Returns at the
// next check when the stop flag is set. A ファイル名 that is not a plain file name is
// skipped with a WARN naming the category.
void phTokuMakeTbl(PageWriter& index, const QString& nextUpdate);

// ---- saved-search lists ----

// The list query of a saved search of a kind: the stored condition of 検索SQL (see
// web/area/StoredCondition.h) in parentheses before the kind and the published public
// properties; without a condition of its own the kind's published public properties. A
// stored text naming no T_取扱物件 reads T_不要物件. "" when the condition is refused
// (refusal says why).
QString SavedSearchListQuery(int kind, const QString& storedSql, QString* refusal = nullptr);
// The saved-search block in the index page (heading, kind headings, one link per saved
// search with properties) and one list per published saved search of a shown kind. A
// refused condition, a list query that is not one read-only statement or a ファイル名 that
// is not a plain file name skips that saved search with a WARN naming it. Returns at the
// next check when the stop flag is set.
void phMakeSCsAll(PageWriter& index, const QString& nextUpdate);

// ---- detail pages ----

// The rent history block of a property ("" when it has no listed change).
QString GetPriceHistoryText(std::int32_t bukkenNo);
// The property lines of the detail page of row (Html::Run().Row is row meanwhile, for
// the check dates).
void WritePropertyLines(PageWriter& page, const ldb::Recordset& row, cRoomConverter& rooms);
// The query of the properties that get a detail page, in 物件番号 order.
QString DetailQuery();
// One page per published property of class 0 or 1 (in an updated-only run only changed
// ones), as syousai\<bucket>\<物件番号>.html under Html\PhHtml, Html\kaiin\PhHtml or
// Html\mail\PhHtml by 公開オプション. Stops between pages when the stop flag is set.
void phMakeDetailHtml(const QString& nextUpdate);

// ---- the run ----

// The writers of the featured lists, the saved-search lists and the detail pages, which
// the run calls at their places. The built-in set calls phMakeDetailHtml, phTokuMakeTbl
// and phMakeSCsAll.
class IPhSiteWriters {
public:
    virtual ~IPhSiteWriters() = default;
    virtual void phMakeDetailHtml(const QString& nextUpdate) {}
    virtual void phTokuMakeTbl(PageWriter& index, const QString& nextUpdate) {}
    virtual void phMakeSCsAll(PageWriter& index, const QString& nextUpdate) {}
};
IPhSiteWriters& CurrentPhSiteWriters();
// Puts a set in place of the built-in one (nullptr puts it back); the caller keeps it.
void InstallPhSiteWriters(IPhSiteWriters* writers);

// The whole mobile site: the top page, the index pages ph_bukken.html and bukken_<k>.html
// with the blocks of the lists, the line pages and the lists behind them. A stop ends it
// without an error (the index page in hand is dropped); any other error is logged
// (WARN "phMakeHtml") and raised.
void phMakeHtml(const QString& nextUpdate, bool updatedOnly);

} // namespace phHtml
