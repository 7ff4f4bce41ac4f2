#pragma once
// The detail pages of the website: the run over the published properties of a
// property table (or the test page of one property), the place and file of a page with
// its relative prefixes, the page's metadata, and the related-links blocks of both
// designs.
//
// The run makes every selected row the current row (Run().Row) in turn and hands it to
// the page builder of the configured design (SysHp.ini [Homepage] Design: 0 classic,
// 1 design templates). A page builder begins a page with BeginDetailPage, writes it
// through a PageWriter and returns its path; a page that fails or is stopped before it
// is closed leaves the previous page as it was.
//
// Escaping: the metadata texts stay plain text (PageKeywords, LineStation, TypeText,
// PageDescription) and are escaped where they are inserted; FeaturedLinks and the
// related-links blocks are HTML with every value escaped for its place.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

struct HpPageSetting;
class PageWriter;

namespace Html {

// ---- detail page run ----

// The status bar of the website output window: first panel the run's state, second
// panel the file being written.
class IDetailRunStatus {
public:
    virtual ~IDetailRunStatus() = default;
    virtual void setRunText(const QString& text) = 0;
    virtual void setFileText(const QString& text) = 0;
};
// The output window registers its status bar while it is open (nullptr: none).
void SetDetailRunStatus(IDetailRunStatus* status);
IDetailRunStatus* DetailRunStatus();
// The file panel's text of the page being made: shown at once on the run's thread, kept
// for it in page order on a worker (OnRunThread).
void ShowRunFileText(const QString& text);

// A page builder as the run calls it: (the settings record of the page's kind and area,
// the test page of one property, 1 for a member-area page, built for viewing on this PC)
// -> the page's path.
using DetailPageBuilder =
    std::function<QString(const HpPageSetting& pageSetting, bool singlePage, std::int16_t memberRun, bool localPreview)>;
// Puts a builder in place of the built-in one of a design (0 classic, 1 design
// templates); an empty function puts the built-in one back.
void SetDetailPageBuilder(int design, DetailPageBuilder builder);
// The page of the current row in the classic design and in the design-template mode.
QString MakeDetailHtml(const HpPageSetting& pageSetting, bool singlePage, std::int16_t memberRun, bool localPreview);
QString MakeDetailHtmlCT(const HpPageSetting& pageSetting, bool singlePage, std::int16_t memberRun, bool localPreview);

// Writes the detail pages of the published rows of T_取扱物件 (tableFlag 0) or
// T_不要物件 (any other value), or with bukkenNo the test page of that one property
// (read as a whole number; any other text selects nothing). Returns the path of the
// last page written in single-property mode, "" in a run. Stops between properties
// when OutputCancel() is set. Any error is logged (WARN "MakeDat") and raised again.
QString MakeDat(std::int16_t tableFlag, const QString& bukkenNo, bool localPreview);

// The page name of the kind's k-th featured category as the featured lists write it;
// "" when it gets no page.
QString DetailFeaturedPage(std::int16_t kind, qsizetype k);

// The six detail templates of design-template mode, read at the start of a run:
// KN, KS, ZN, ZS, PN, PS (kind K residential, Z business, P parking; N public pages,
// S pages outside the public area).
const std::array<QString, 6>& DetailTemplates();
// Temp\DesignTemplate_s_<K|Z|P><N|S>.txt below the application folder for slot 0 to 5.
QString DetailTemplateFile(int slot);
// Reads all six (CP932, every line followed by CR LF); a missing file raises VbError 53.
void LoadDetailTemplates();
// The template of a page: kind 0, 1 or 2, outside the public area or not.
const QString& DetailTemplateFor(std::int16_t kindIndex, bool outsidePublic);

// ---- page place, prefixes and metadata ----

// Relative prefixes and folders of a page from the property's 公開オプション and memberRun.
QString DetailAreaFolder(std::int16_t publishOption, std::int16_t memberRun); // "Html\\", "Html\\kaiin\\", "Html\\mail\\"
QString DetailMailUp(std::int16_t publishOption, std::int16_t memberRun);
QString DetailRootUp(std::int16_t publishOption, std::int16_t memberRun);
QString DetailPublicStep(std::int16_t publishOption, std::int16_t memberRun);
// The search-script address prefix (a plain address): Domain + "/list.cgi?soft=1&member=…&i=".
QString DetailSearchPrefix(std::int16_t publishOption, std::int16_t memberRun);

// The metadata of the current row's page.
struct DetailMeta {
    QString PageKeywords;    // plain text
    QString LineStation;     // plain text
    QString TypeText;        // plain text
    QString PageDescription; // plain text
    QString FeaturedLinks;   // HTML
};
// Computed from the current row, the settings record, memberRun and Run().SearchPrefix.
DetailMeta ComputeDetailMeta(const HpPageSetting& pageSetting, std::int16_t memberRun);

// One detail page being built.
struct DetailPage {
    const HpPageSetting* Setting = nullptr;
    bool SinglePage = false;
    std::int16_t MemberRun = 0;
    bool LocalPreview = false;
    std::int32_t BukkenNo = 0;
    std::int16_t Kind = 0;          // KindIndex: 種別 0, 1, any other 2
    std::int16_t PublishOption = 0; // 公開オプション
    QString AreaFolder;             // relative to the application folder
    QString Bucket;
    QString FileName;
    QString PagePath;               // system path of the page file
    QString MailUp;
    QString RootUp;
    QString PublicStep;
    QString PageCssName;
    DetailMeta Meta;
};
// The set-up of a page build of the current row: prefixes, Run().SearchPrefix, the
// bucket folder, the path, in single-property mode Run().MemberRun and the style-sheet
// check, in a run the status text, and the metadata. Nothing is written.
DetailPage BeginDetailPage(const HpPageSetting& pageSetting, bool singlePage, std::int16_t memberRun, bool localPreview);

// ---- related links ----

// "s" 0, "f" 1, "t" 2, "j" 3, "p" 4, any other text 0.
std::int16_t GetPageKindIndex(const QString& letter);
// The related-links block of a classic page: in write mode (singleMapLink false) the
// lists of the property's stations and areas are written into the page and "" is
// returned; in single-link mode nothing is written and the map back-link (or "") is
// returned.
QString MakeRelationLinks(const HpPageSetting& pageSetting, PageWriter* page, const QString& kindLetter, bool withMapLinks,
                          bool singleMapLink, std::int16_t memberRun);
// The related-links block of a template page as definition lists (every line ended
// by CR LF), "" when there is nothing to list.
QString MakeRelationLinksCT(const HpPageSetting& pageSetting, const QString& kindLetter, bool withMapLinks,
                            std::int16_t memberRun);

} // namespace Html
