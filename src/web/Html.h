#pragma once
// The shared page parts of the website generator (module Html): the run state the
// site runs set before they render, page paths and prefixes, the picture table of the
// property being written, small page parts, mail links, the price-change badge,
// contact blocks, check dates, the new-build icon and the movie parts. Every
// procedure returns page text; the page writers (PageWriter) write it.
//
// Escaping: data values and plain-text settings are escaped for their place
// (HtmlEscape); the program's markup, the office's HTML settings and the columns
// meant to hold HTML go in raw. Numbers reach SQL only bound or as numbers.
//
// Everything runs on the program's one thread, between the site run's own steps, but
// the pages a run hands to its worker threads (WorkerScope below).

#include <QDate>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class cFixedKey;
class PageWriter;
struct HpLinkSetting;
struct HpPageSetting;

namespace Html {

// ---- run state (set by the site runs) ----

// The list runs' values live here under one name each (other names they go by:
// ListRunState.Kind / Html.PageKind = RunKind; MemberType / Html.MemberIndex =
// RunAudience; RootPrefix = MemberListPrefix; CgiPrefix = SearchDataPrefix; FileNo,
// PageFileNo, ListFileNo = ListPage; PageFileBase as a full path = PagePathBase, as a
// base name or PageLinkBase = PageFileBase; PageIndex = CurPage; the recordset's count =
// ListRecordCount; DeleteEditionName = NoEditionWord; MakeListPageHeader/Footer =
// MakeListHeader/Footer; MakeItemCell = GetRowFieldText; MakePictureCell =
// MakeRowPictureLinks; MakeToiawaseNumberLink = MakeToiawaseRowLink; Html.ListAppear,
// Html.DetailAppear = ListAppearItems(), DetailAppearItems()).
struct RunState {
    // The run's main database; unset: the parts open the main database when they need it.
    ldb::Database Db;
    // The current property row: a recordset positioned on the property being written.
    ldb::Recordset Row;
    std::int16_t RunKind = 0;          // 0 residential, 1 business, 2 parking
    bool MemberRun = false;            // the member-area pages are being written
    std::int16_t RunAudience = 0;      // 0 public run, 1 member run
    bool SearchScriptRun = false;      // the list pages are served by the search script
    QString SearchDataPrefix;          // "cdata/" in a search-script run, else ""
    QString MemberListPrefix;          // "../" in a member run, else ""
    bool BuildingPageRun = false;      // building pages are being written
    // Per kind 0 to 2, the comma-separated 特選No of the new-build featured categories.
    std::array<QString, 3> ShintikuTokusenList;
    // The next planned update as the upload window hands it: "" (the page works it
    // out with koushinyotei()), "false" (none shown) or a text shown as it is.
    QString NextUpdateText;
    // The last list group's query on T_取扱物件 alone (values written in, no UNION, no order);
    // the search box's choices of its data files are read from it (GetSearchChoices).
    QString LiveTableSql;
    // The ranges of the building being written (building pages fill it per building
    // from mShellKt::GetBukkenMinMaxData before they render its fields).
    BukkenMinMaxData BuildingRange;

    // ---- detail page run (web/detail) ----
    bool UpdatedOnly = false;          // only properties with 物件情報更新 not 0 are rebuilt
    std::int16_t MapInUse = 0;         // the pages show maps (UseGoogleMap with a map product)
    std::int16_t NoEditionWord = 0;    // the word 賃貸 is left out of page texts
    // The search-script address prefix of the detail page being written (a plain address).
    QString SearchPrefix;
    // Page items whose column the property tables lack, each warned once per detail run
    // (MakeDat starts it empty).
    QStringList MissingColumns;

    // ---- list pages (web/listbodies) ----
    // RunKind is the list's kind, RunAudience its area, MemberListPrefix the path to the
    // site root ("../" in the member area), SearchDataPrefix the search-script prefix
    // ("cdata/"), NoEditionWord leaves 賃貸 out of the keywords.
    QString CgiListUrl;                // the search script's list address, up to "i="
    QString PagePathBase;              // full system path of the page, no page suffix or extension
    QString PageFileBase;              // file base name of the page (page links)
    QString ListFileBase;              // file base name of the list's plain page
    QString PageTitle;
    QString PageKeyword;               // first keyword and description part
    QString PageKeywords;              // replaces the composed keywords when not empty
    QString PageDescription;           // replaces the composed description when not empty
    std::int32_t LineIndex = -1;       // index into ConfigSetting.Ensen, -1 none
    std::int32_t StationIndex = -1;    // index into the line's stations, -1 none
    std::int32_t ListGroup = 0;        // 0 to 4 a sub-kind, 5 + n the n-th featured category
    std::int32_t TrainNo = 0;          // line number of the "#Train" anchor
    std::int16_t StationRun = 1;       // 1 station run, 0 area run
    bool ListShown = true;
    bool NewList = false;
    bool PriceChangeList = false;
    bool SearchList = false;
    bool SearchGroupList = false;
    bool ShowSearchLink = false;       // the station index page carries the saved-search block
    bool ShowSearchGroupLink = false;  // ... the saved-search group block
    std::int32_t CurPage = 0;          // page indexes from 0
    std::int32_t LastPage = 0;
    std::int32_t ListRecordCount = 0;  // properties of the list
    std::int16_t MapPagesOn = 0;
    // The map list page is writing its cells: it lies beside the list pages, so the rent's
    // price-change badge and history pictures take the list prefix, not the detail pages'.
    bool MapListCells = false;
    QString MapLegend;                 // icon legend of the map pages (GetIconDescript)
    bool MoviesExist = false;
    bool PayChangesExist = false;
    bool MemberPicturesExist = false;
    // ---- design previews (web/preview) ----
    // The two new-arrival icons (pic_new, pic_new1), the 商談中, 成約済 and
    // restricted-property icons the layout editor holds unsaved for the previewed kind
    // and area; "" takes the icons the settings name. A PreviewRunScope starts with the
    // values the editor set before it.
    QString PreviewNewIcon;
    QString PreviewNewIcon1;
    QString PreviewSyodanIcon;
    QString PreviewReachIcon;
    QString PreviewClosedIcon;
    // The list page being written: opened by MakeListHeader, committed by MakeListFooter.
    // Dropping it (an error, a stop, ResetRun) discards the page; the previous one stays.
    std::shared_ptr<PageWriter> ListPage;
    // The ORDER BY lists of the station, featured and saved-search lists per kind 0 to 2
    // (the station and area list site runs set them from their own area's settings).
    std::array<QString, 3> StationSortSql;
    std::array<QString, 3> SyuSortSql;
    std::array<QString, 3> SrchSortSql;

    // ---- what the output run reads once (BeginRun of the built-in generators sets
    // SiteRun; ResetRun drops the answers) ----
    bool SiteRun = false;
    // Whether T_取扱物件 has a column, by name.
    QHash<QString, bool> LiveColumnAnswers;
    // The properties with a published price change on or after a date (yyyy/mm/dd).
    QHash<QString, QSet<std::int32_t>> PriceChangeNumbers;
    // The HP追加タグマスタ text of a place ("screen|member|kind|position"); none without a row.
    QHash<QString, std::optional<QString>> AddedTags;
    // The picture folders as the run found them (cImageObject::Check reads each once).
    std::shared_ptr<cImageObject::FolderListing> PictureListing;
};

RunState& Run();
// Back to a new run's state; the run's replacer and the picture table are dropped too.
// NextUpdateText stays: the previews show the one the last run left (every run sets its own).
void ResetRun();
// A design preview's own run: while it lives, Run(), the run's replacer, the page names
// of the run and the picture table are new ones of the preview; the state they replaced
// (a production run's included) comes back whole when it ends, on every path, so a
// preview never changes what a later or an interrupted run writes. Scopes nest. The
// preview starts with the next-update text of the state it replaced.
class PreviewRunScope {
public:
    PreviewRunScope();
    ~PreviewRunScope();
    PreviewRunScope(const PreviewRunScope&) = delete;
    PreviewRunScope& operator=(const PreviewRunScope&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};
// ---- pages built side by side ----
// A run builds pages of one kind on worker threads, each with a RunState copied from the
// run's (its own Db, a read-only ldb::ParallelReader handle, its own Row), its own
// replacer, picture table and picture stream. While a WorkerScope stands on a thread,
// Run() and FixedKeys() of that thread are the scope's; what else the pages read
// (settings, masters, templates, item sets) is only read while workers run. What a page
// does that the run's own thread must do in page order (status texts, warnings) goes
// through OnRunThread into the list the scope points at, which the run's thread works off.
class WorkerScope {
public:
    WorkerScope(RunState& run, cFixedKey& keys);
    ~WorkerScope();
    WorkerScope(const WorkerScope&) = delete;
    WorkerScope& operator=(const WorkerScope&) = delete;
    void setLater(std::vector<std::function<void()>>* later);
};
// Whether the calling thread builds pages under a WorkerScope.
bool OnWorker();
// On a worker, work is kept for the run's thread; elsewhere it runs at once.
void OnRunThread(std::function<void()> work);
// The worker threads a run builds its pages on: n, or one per core for 0 (the start).
void SetPageWorkers(int n);
int PageWorkers();

// The pages written so far go to the disk: at once outside an output run; in one (SiteRun)
// on their way beside the run, which waits for the disk once at its end (ResetRun waits
// for the thread).
void SyncPages();

// The run's main database (opened and kept in Run().Db when unset).
ldb::Database& RunDatabase();
// Whether T_取扱物件 has a column of exactly this name ("" gives false); the output run
// asks the database once per name.
bool LiveTableHasColumn(const QString& name);
// The run's fixed-key replacer: HTML mode, company values from the settings.
cFixedKey& FixedKeys();
// The run's replacer when it has been made, else nullptr (nothing is created).
cFixedKey* FixedKeysIfMade();
// A new replacer as the run's is made (HTML mode, company values from the settings), for
// a thread that builds pages beside the run's.
std::unique_ptr<cFixedKey> NewRunFixedKeys();
// The page setting record of RunKind and RunAudience.
const HpPageSetting& RunPageSetting();

// ---- page paths, prefixes and link targets ----

// One file name of the site folder: not empty, no "/", "\", NUL or line break, not "."
// or "..". Page names taken from the database must pass it before a page is written.
bool IsPlainPageName(const QString& name);
// The address of a site page by its base name, the one encoding of every link to a page:
// the name percent-encoded in UTF-8 (as the site's files are named), then tail as it is
// ("_2.html", "l.html", "-gl.html").
QString PageHref(const QString& pageName, QStringView tail = u".html");
// A list of the search script: listUrl (ending in "i=") and the page name percent-encoded
// in CP932, the form the script decodes a list id from.
QString ScriptListHref(const QString& listUrl, const QString& pageName);
// The link to the list of a page name in the current run: the script's list
// (CgiListUrl) while the search script serves the run, else the page.
QString ListHref(const QString& pageName);
// 0 "_blank", 1 "_parent", 2 "_self", any other "_top".
QString GetLinkTargetName(std::int16_t code);
// 0 "_blank", 1 "_parent", 2 "_self", 3 for any other text (exact comparison).
std::int16_t GetLinkTargetIndex(const QString& name);
// The folder of a property's detail page seen from a list page.
QString GetSyousaiPath(std::int16_t memberList, std::int16_t publishOption, std::int16_t memberCopy);
// The prefix from a page to the root of the public (0) or member (1) area; the
// absolute form (Syousai) while the search script serves the run, unless forceRelative is -1.
// The result is a plain address: callers escape it for its place.
QString GetKaiinPath(std::int16_t fromMember, std::int16_t targetArea, std::int16_t forceRelative);
// "k_", "z_", "p_" (with "kaiin_" for the member area); "" for any other kind.
QString GetKindPrefix(std::int16_t member, std::int16_t kind);
// The file name of a featured-category page, unique within the run that counter
// (0 at the first call) belongs to: a name several categories of RunKind share (compared
// without CR and LF) becomes "tokusen" + 301, 302, ... A name holding '/' or '\' is
// refused (VbError 52).
QString GetUniquePageFileName(const QString& name, std::int16_t& counter, std::int16_t savedSearch,
                              const QString& condition);
// The page name of a featured category or saved search from its ファイル名: the answer of
// GetUniquePageFileName for the name with every CR and LF removed; a featured name empty
// then, that no other row shares, takes the next "tokusen" name of the run. "" when the
// name cannot name a page (IsPlainPageName; a "/" or "\" is refused before the service;
// a saved search's empty name). A database error of the service is raised to the caller.
QString ListPageName(const QString& file, std::int16_t& counter, std::int16_t savedSearch, const QString& condition);
// The page names the featured lists of the kind (0 to 2) write, one per category of
// ConfigSetting.Tokusen[kind] in its order ("" for one that gets no page): ListPageName
// over the categories with one counter, as the featured run names them.
QStringList FeaturedPageNames(std::int16_t kind);
// One leading "/" removed.
QString TrimLeadingSlash(const QString& text);
// "/" appended unless the text ends with one ("" gives "/").
QString AddTrailingSlash(const QString& text);

// ---- generator picture table ----

struct PictureEntry {
    bool PicExists = false;
    bool PicPublic = false;
    std::int32_t PicMemberPublic = 0;
    QString PicComment;
    QString PicShortComment;
};

struct PictureTable {
    QList<PictureEntry> Entries;       // slots 0 to the last slot
    bool AnyPublicPicture = false;
    bool AnyMemberPicture = false;
    std::int32_t FoundPictureMemberPublic = 0;
};

// The picture table of the property last read (on this thread).
PictureTable& Pictures();
// Fills the table for the property (defaults from the current row without rows or on
// any error: then False).
bool ReadBukkenImages(std::int32_t bukkenNo);
// Whether a published picture of the table has its file (first one: FoundPictureMemberPublic).
bool HasMemberPicture();
// Whether a public property has member-only pictures and member pages are made.
bool FuncConfirmMemberPicture();
// The picture's size fitted into the box (from the file's header); a missing file
// leaves height and width as they were.
void GetPicFitSize(const QString& path, std::int32_t maxHeight, std::int32_t maxWidth, std::int32_t& height,
                   std::int32_t& width);

// ---- small shared page parts ----

// -1 asks the running output to stop, 0 clears the request.
void SetOutputCancel(std::int16_t value);
bool OutputCancel();
// The stop flag of the mobile site's generation (true asks it to stop).
void SetPhOutputCancel(bool value);
bool PhOutputCancel();
// The text of one of the columns Webコメント, 特色, 備考, フリーテキスト of a live or
// archived property; "" for any other column (no query runs) and for no property.
QString GetBukkenText(std::int32_t bukkenNo, const QString& column);
// One line of the member registration text (会員登録文章) for a page: the office's text
// escaped as HTML text, its fixed keys filled. Every page that shows the text writes it so.
QString MemberTextHtml(const QString& text);
// The office's extra tags for the place, fixed keys filled (HTML mode), each line
// followed by CR LF; written to the page too unless screenType is 1.
QString AddTag(PageWriter* page, std::int16_t screenType, std::int16_t bukkenType, std::int16_t memberType,
               std::int16_t position, std::int32_t bukkenNo);
QString MakeFloorText(std::int16_t kind, std::int16_t floor, std::int16_t floorTo, std::int16_t storeys);
// The update-time block of template pages.
QString UpDateWriteCT();

// ---- mail link script and mail text encoding ----

QString MakeMailToScript(const QString& inquiryNo, const QString& linkText);
QString GetMailAddressCodes();
// CP932 percent-encoding for mailto texts ("%82%a0"); ASCII letters, digits, "-._~"
// and the blank stay. keepJapanese: every character past ASCII is kept as it is (a
// Shift_JIS page's mailto text); the ASCII signs are encoded all the same.
QString EncodeMailText(const QString& text, bool keepJapanese = false);
// Runs of half-width katakana widened (SysLib::WideHalfKana, the one rule).
QString WideHalfKana(const QString& text);

// ---- price history and price-change badge ----

bool ComfirmYachinChangeHpUp();
QString MakePayChangeIcon(std::int32_t bukkenNo, std::int16_t listCell, std::int16_t audience);
// forBadge -1: the hover text H (HTML); 0: the history icon of the 賃料履歴 field.
QString MakeRentHistory(std::int32_t bukkenNo, std::int16_t listCell, std::int16_t audience, std::int16_t forBadge);

// ---- contact blocks ----

QString MakeToiawaseHtml(const QString& subject, const QString& inquiryNo, const QString& linkText,
                         const HpLinkSetting& touroku, std::int16_t audience);
QString MakeToiawaseForm(const QString& inquiryNo, const QString& linkText, std::int16_t linkOnly);
// As MakeToiawaseForm around linkHtml, the program's markup (a picture), written as it is.
QString MakeToiawaseFormHtml(const QString& inquiryNo, const QString& linkHtml, std::int16_t linkOnly);
QString MakeToiawaseMail(const QString& subject, const QString& inquiryNo, const QString& linkText);
QString MakeToiawaseMailCT();
QString MakeToiawaseLink(const HpLinkSetting& touroku, std::int16_t audience);
QString MakeToiawaseLinkCT(const HpLinkSetting& touroku, std::int16_t audience);
QString UrlEncodeSjis(const QString& text);
// The office's telephone number as a tel: link carries it: full-width digits, "＋" and
// "－" become half-width; digits, "+" and "-" stay, every other character is dropped.
QString TelLinkNumber(const QString& tel);

// ---- check dates, new-build icon and movie parts ----

// KakuninYotei of SysCfg<n>.ini [Option] (14 when missing), read anew at every call.
std::int32_t GetKakuninYotei();
QDate GetKakuninDate();
QDate GetKakuninYoteiDate();
QString MakeShinchikuIcon(std::int16_t listCell);
QString MakeYoutubeHtml(const QString& videoId, std::int16_t withDiv);
bool ExistsMovieFiles();
// A text for a script string: an escaped quote ("\"") is taken as a quote, then
// the whole text is escaped (HtmlEscape::JsString).
QString EscapeJsQuote(const QString& text);

// ---- field renderer ----

// The page text of one display item of the current row (Run().Row) of property
// bukkenNo: a column of the row, rendered by its type, or a composed item. listCell is
// the system's Boolean (-1 while a list-page cell is written); stationText and
// stationFlag matter to the station and access items of list cells; audience (0 public,
// 1 member area, -1 building pages) goes to the rent history and badge. Data values
// come out escaped for their place; only the columns meant to hold HTML stay raw. An
// empty name gives "" and touches nothing; an unknown name raises the recordset's
// item-not-found error (3265); every other failure reaches the caller too.
QString GetFieldHtml(std::int32_t bukkenNo, const QString& fieldName, std::int16_t listCell, const QString& stationText,
                     std::int32_t stationFlag, std::int16_t audience);
// The same for the design preview's sample row, with the preview dummy picture
// (option/PreviewDummy.png) in place of the picture items.
QString GetPreviewFieldHtml(std::int32_t bukkenNo, const QString& fieldName, std::int16_t listCell,
                            const QString& stationText, std::int32_t stationFlag, std::int16_t audience);

// One picture row of a property as the list pages read it.
struct TypeImage {
    bool Public = false;            // 公開
    std::int32_t MemberPublic = 0;  // 画像公開: 0 public, 1 members only
    std::int32_t Order = 0;         // 表示順
    QString Comment;                // コメント
    QString ShortComment;           // 簡易コメント
};
// The 画像マスタ rows of the current row's property for a picture type (1 floor plans,
// only 表示順 1 and 2; any other value photos), by 表示順; comments left empty when
// VisiblePhotoComment is set. Without rows the list holds one empty, unpublished entry
// and the result is False.
bool ReadTypeImages(std::int32_t bukkenNo, std::int16_t pictureType, QList<TypeImage>& rows);
// The picture's pixel size scaled so that its longer side (the height when mode is
// set) becomes base; a missing or unreadable file leaves height and width as they were.
void GetPicSize(const QString& path, std::int32_t base, std::int32_t& height, std::int32_t& width, bool mode);
// Fills Run().ShintikuTokusenList: per 切替フラグ 0 to 2 the 特選No of the featured
// categories whose name holds 新築.
void GetShintikuNo();

// ---- design-template engine ----

// Reads the 24 list-page templates (Temp\DesignTemplate_{e,c}_... and Temp\sort\...),
// CP932, every line followed by CR LF. A missing or unreadable file raises its error;
// the templates read before it keep their new text, the later ones the old.
void LoadDesignTemplates();
// The loaded template texts in load order, and the file name (under the application
// folder) of each slot.
const std::array<QString, 24>& DesignTemplates();
QString DesignTemplateFile(int slot);
enum class DesignPage { Index, List, SearchScriptList };
// The template of the run's kind (RunKind) and area (MemberRun) for the page and part.
const QString& DesignTemplateFor(DesignPage page, bool header);
// Every placeholder "[[ %name% ]]" of the text, in order, duplicates kept.
QStringList GetTemplateTags(const QString& text);
// The template with the property placeholders of the current row filled (columns of
// the row and the composed items; "[[ %詳細賃料% ]]" by the engine itself), then every
// fixed key the run's replacer knows.
QString ReplaceFieldTags(const QString& templateText, std::int32_t bukkenNo, std::int16_t audience, bool preview);
// The licence line and the five association lines of the office, escaped.
QString ReplaceMenkyoTags(const QString& text);

// ---- detail page run (web/detail) ----

// Drops the run's fixed-key replacer; the next FixedKeys() makes a new one.
void ReleaseFixedKeys();
// A template file below the application folder (CP932, every line followed by CR LF);
// a missing file raises VbError 53, an unreadable one 75, with the given source.
QString ReadDesignTemplateFile(const QString& relative, const QString& source);
// For a run over many properties in ascending 物件番号: from BeginBukkenImageStream to
// EndBukkenImageStream on one thread, ReadBukkenImages takes the picture rows from one statement over
// 画像マスタ from the first property asked for on, in number order, instead of a query
// per property (a lower number than the last one asked for gets its own query).
void BeginBukkenImageStream();
void EndBukkenImageStream() noexcept;

} // namespace Html
