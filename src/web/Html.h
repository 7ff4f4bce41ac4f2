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
// Everything runs on the program's one thread, between the site run's own steps.

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class cFixedKey;
class PageWriter;
struct HpLinkSetting;
struct HpPageSetting;

namespace Html {

// ---- run state (set by the site runs) ----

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
};

RunState& Run();
// Back to a new run's state; the run's replacer and the picture table are dropped too.
void ResetRun();
// The run's main database (opened and kept in Run().Db when unset).
ldb::Database& RunDatabase();
// The run's fixed-key replacer: HTML mode, company values from the settings.
cFixedKey& FixedKeys();
// The page setting record of RunKind and RunAudience.
const HpPageSetting& RunPageSetting();

// ---- page paths, prefixes and link targets ----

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
// (0 at the first call) belongs to: a name several categories of RunKind share becomes
// "tokusen" + 301, 302, ... A name holding '/' or '\' is refused (VbError 52).
QString GetUniquePageFileName(const QString& name, std::int16_t& counter, std::int16_t savedSearch,
                              const QString& condition);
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

// The picture table of the property last read.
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
// The text of one of the columns Webコメント, 特色, 備考, フリーテキスト of a live or
// archived property; "" for any other column (no query runs) and for no property.
QString GetBukkenText(std::int32_t bukkenNo, const QString& column);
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
// and the blank stay.
QString EncodeMailText(const QString& text);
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
QString MakeToiawaseMail(const QString& subject, const QString& inquiryNo, const QString& linkText);
QString MakeToiawaseMailCT();
QString MakeToiawaseLink(const HpLinkSetting& touroku, std::int16_t audience);
QString MakeToiawaseLinkCT(const HpLinkSetting& touroku, std::int16_t audience);
QString UrlEncodeSjis(const QString& text);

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

} // namespace Html
