#pragma once
// The website's style sheets and the helpers of the pages around them: the style-sheet
// run, the fixed smartphone building sheets, the names of the pages' extra sheets, the
// member area's access files and the bucket folders of the detail pages.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/config/HpPageSetting.h"

namespace mHpHelper {

// Writes every generated style sheet below Html\ from the six page settings records
// and HpGeneralSetting as they are in memory (UTF-8 with the byte-order mark, CR LF):
// per audience (public, then member in kaiin\) and kind (k_, z_, p_) the list sheet
// <prefix>bukken.css, the station sheet <prefix>station.css and the detail sheet
// syousai\<prefix>description.css; for the public prefixes also the building detail
// sheet g\syousai\<prefix>tou_description.css and the building list sheet
// <prefix>toulist.css; with UseGoogleMap 1 first the six map sheets of option\ (MakeMtvCSS).
// Makes the folders kaiin\, kaiin\syousai\, mail\, mail\syousai\, g\, g\syousai\ and
// syousai\ when missing; Html\ (and option\ for the map sheets) must exist.
// The mode changes nothing.
//
// Each sheet is committed whole. An error (a folder that cannot be made, a sheet that
// cannot be written, a font size that is no plain number (IsSheetFontSize): VbError 13, a settings
// value holding a character that could end a value or rule: VbError 5) ends the run:
// a WARN entry "MakeCSS" with the error, which is raised again. The sheets written
// before it are the new ones, the one being written and those after it keep what
// they held.
void MakeCSS(std::int16_t mode);
// Whether MakeCSS can write a stored font size ("12", "10.5"): windows that store a
// size check it with this before they save anything.
bool IsSheetFontSize(const QString& size);

// The sheets of a design preview: every sheet MakeCSS writes, from the settings as they
// are in memory, each under its preview name (PreviewSheetPath) beside the site's sheet;
// the site's own sheets are never written. beforeWrite receives each preview sheet's
// path before it is written (the preview registers it for removal). Errors as MakeCSS.
void MakePreviewCSS(const std::function<void(const QString&)>& beforeWrite);
// The preview name of a sheet of this process: "<stem>.<ProcessFiles::tag()>.css" in the
// folder of path.
QString PreviewSheetPath(const QString& path);
// The file names of every sheet MakeCSS writes (without folders).
QStringList GeneratedSheetNames();
// Removes the preview sheets (PreviewSheetPath names of the generated sheets) that
// ended processes of this user on this computer left in the sheet folders below
// Html\ (ProcessFiles::endedTag); those of running processes, of other users and computers
// and the site's own sheets stay. Returns how many were removed.
int RemoveLeftoverPreviewSheets();

// One map sheet at path (a system path) from the Station block and station-list
// colours of record. Errors pass to the caller; the previous sheet stays.
void MakeMtvCSS(const QString& path, const HpPageSetting& record);

// The three fixed sheets of the smartphone building pages, Html\g\css\common.css,
// tou_list.css and tou_detail.css (UTF-8 with the byte-order mark, CR LF, each rule
// followed by an empty line). Makes Html\g\css\ when missing (one level: a missing
// Html\g\ is VbError 76). An INFO entry with each file's path before it is put in
// place; on an error a WARN entry "MakeTouCssPh" and the error raised again, the
// sheet being written and those after it keep what they held.
void MakeTouCssPh();

// The property count script Html\option\bukken_count.js (CP932, CR LF after each of its
// 57 lines): the counts of T_取扱物件 by publication, kind, sub-kind and the new-property
// window of NewUpDate days, then the run's date and time from the clock. Written whole:
// on an error (a missing option\ folder: VbError 76) a WARN entry "MakeEstCountJS",
// the error raised again and the previous file kept.
void MakeEstCountJS();

// The fixed site scripts, each written whole at path (a system path; its folder must
// exist) in CP932 without a byte-order mark, LF after every line; a failure raises
// VbError and keeps the previous file. MakePopupJS: the enlarged list picture
// (popup_set(), over jQuery). MakeLiteboxJS: the image overlay (initLightbox(), over
// prototype.lite.js and moo.fx.js), its four image paths prefixed for the pages it
// serves: "cdata/" in a search-script tree, else "../../../" for member pages in a
// sub-folder, "../" for member pages, "../../" for pages in a sub-folder, "" at the
// site root; its last line has no line end. MakeVersionFile: the product, " 賃貸版 "
// and the version, no line end.
void MakePopupJS(const QString& path);
void MakeLiteboxJS(const QString& path, bool subFolderPage, bool memberArea, bool searchScriptTree);
void MakeVersionFile(const QString& path);

// The site files the pages load and the system does not write (share/Html of the
// installation: the overlay's libraries, style sheet and images, the map scripts of
// the list and detail pages, the saved-search menu script, the map pictures and help
// page, the list arrows, the preview picture; and jquery.js from Debian's
// libjs-jquery), copied into Html\ where one is missing, never over the office's own.
// A copy that fails raises VbError.
void CopySiteAssets();
// The same for the search-script folder (share/site/DaDivu: the sort markers and the
// search button of the search pages' image\ folder), and its js\ folder made for the
// form-reset script.
void CopySearchScriptAssets(const QString& searchFolder);

// The lighter shade of a colour for a hover rule: each of 0-9 becomes the digit five
// higher (0 -> 5, 9 -> e), each of a-f becomes f, any other character (upper-case
// letters and "#" included) is dropped. Callers pass the colour in lower case.
QString LightenColorCode(const QString& color);

// The whole text of the file at path as Shift_JIS, every line (the last one included)
// followed by CR LF; a line ends at CR LF or a lone CR, a lone LF stays inside it. Lets
// pending window events run before each line. Raises the file error when the file
// cannot be opened or read.
void ReadTextFile(const QString& path, QString& text);

// Whether the member area's .htaccess at path is usable: it can be read (as Shift_JIS)
// and either does not name "kaiin/.htpasswd" (exactly, letter case counting) or
// Html\kaiin\.htpasswd is a file. Only reads; raises nothing.
bool ConfirmMemberAuthFile(const QString& path);

// With AttestMode 1, one operation-log record (written whatever the logging switch
// says) with the stage text and which of the access files Html\kaiin\.htaccess,
// .htpasswd, Html\mail\.htaccess, .htpasswd are files (".htaccess(kaiin)有り" /
// "…無し", in that order); otherwise nothing.
void LogAuthFiles(const QString& stage);

// The same record for Placement\.htaccess and Placement\.htpasswd
// (".htaccess(Placement)有り" / "…無し"), whatever AttestMode says.
void LogPlacementAuthFiles(const QString& stage);

} // namespace mHpHelper

// The name of a page's extra style sheet in Html\option\ (the file the appearance
// editor stores there and the page links). Any value outside those listed adds
// nothing, so a new object names "option/bukken_page.css".
class cCssFile {
public:
    std::int16_t PageType = 0;    // 0 list index, 1 station list, 2 detail page
    std::int16_t MemberType = -1; // 0 public, 1 member
    std::int16_t DataType = -1;   // 0 residential, 1 business, 2 parking
    std::int16_t DeviceType = 0;  // 0 PC, 1 mobile

    // For a PC page normal_|kaiin_ + kyojyu_|jigyou_|chusya (no underscore) + the page's
    // sheet name, for a mobile page "ph_" + the sheet name; unless fileNameOnly, with
    // "option/" in front and the "../" steps from the page's folder to Html\ before it
    // (one for the member area, one for a mobile page, two for a detail page).
    QString GetCssFileName(bool fileNameOnly) const;
};

namespace mWebPages {

// Creates folderPath + "\" + the bucket of the property with every missing folder
// above it and returns the bucket; a failure is shown in a message box and otherwise
// passed over (the page's file then cannot be opened).
QString MakePageFolder(const QString& folderPath, std::int32_t bukkenNo);

} // namespace mWebPages
