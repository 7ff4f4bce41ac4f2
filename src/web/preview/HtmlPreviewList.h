#pragma once
// The head and the end of a design preview's station list page. They read the run
// state of a preview (Html::PreviewRunScope): RunKind and RunAudience the kind and area,
// MemberRun the member page, SearchList the search-script result page, PagePathBase
// the page without ".html", PageTitle the heading, ListGroup the list (0-4 a sub-kind,
// 5 + n the n-th featured category), StationRun, ListShown, NoEditionWord,
// PageKeywords / PageDescription, MemberListPrefix and SearchDataPrefix. Every link of
// the page is "#"; names and counts are dummies ("XXXXX線", "XX").
//
// The header begins the page (Run().ListPage) and the footer commits it whole: a
// failure between them leaves the previous file as it was. Settings texts are escaped
// for their place; the templates go in raw with their keys filled.

#include <QString>
#include <cstdint>

struct HpPageSetting;

namespace Html {

// Writes the head: templateText in place of the design template when not empty;
// tableType -1 the station table (its head from the list items, detailPos), 1 or more
// the picture table, 0 none; variant 0 the list, 1 floor plans, 2 photos. Returns the
// head text with the licence and association keys replaced (the file keeps them).
QString MakePreviewListHeader(const QString& templateText, std::int16_t tableType, std::int32_t variant,
                              std::int16_t detailPos);
// Writes the end with the record of the page and commits the page; returns the end text.
QString MakePreviewListFooter(const QString& templateText, const HpPageSetting& record, std::int16_t tableType,
                              std::int32_t variant);

// Writes the whole preview station list page from the sample rows of Run().Row (all
// on one page, links "#", the dummy picture in the picture column, the editor's unsaved
// icons where set), with the restricted properties as the record's SeigenSet and
// SeigenHyojiSet ask: a notice row at the top or at the end, or a row per property.
// The row set ends past its last row. listChoice is the caller's list choice (not
// read); listMode 1 passes over a row whose 物件番号 is the one of the row before it
// (nothing written, not counted as restricted, its stripe still taken), any other
// mode writes every row (the station list preview passes 2).
void MakePreviewTblHtml(const HpPageSetting& record, std::int32_t listChoice, const QString& headerTemplate,
                        const QString& footerTemplate, std::int16_t listMode);
// The text of one list cell from one or two field names (secondField "" for one):
// each name that is not empty rendered by GetPreviewFieldHtml as a list cell of the
// station, joined by "<br />". The station test of 沿線 is off on area list pages.
QString GetPreviewCellText(std::int32_t bukkenNo, const QString& stationName, const QString& firstField,
                           const QString& secondField);

// The design preview of a station list page of kind (0-2) in the public or member area,
// from the sample rows of PrevWork_物件: listChoice below the kind's sub-kind count (2,
// 2, 1) picks the sub-kind list, any other the featured category named listName (of
// 特選マスタ for the kind; none: number 0, heading "XXXX物件情報"). headerTemplate /
// footerTemplate replace the stored templates when not empty; searchListPage previews
// the search-script result page. The page is this process's own
// (PreviewEnsenListPath), removed when the process ends; returns its path. A database
// or file error reaches the caller, and the previous page stays as it was.
QString MakePreviewEnsenList(bool member, std::int16_t kind, const QString& nextUpdateText, std::int32_t unused,
                             std::int32_t listChoice, const QString& listName, const QString& headerTemplate,
                             const QString& footerTemplate, bool searchListPage);
// The design preview of the list index page of kind (0-2) in the public or member
// area: fixed placeholders in place of every station, category and count, the texts,
// links and switches from the settings. headerTemplate / footerTemplate replace the
// stored index templates when not empty. The page is this process's own
// (PreviewListPath), written whole and removed when the process ends; returns its path.
// A file error reaches the caller, and the previous page stays as it was.
QString MakePreviewList(bool member, std::int16_t kind, const QString& headerTemplate, const QString& footerTemplate);
// Html\PreviewBukkenList.<process tag>.html, or under Html\kaiin\ for the member area.
QString PreviewListPath(bool member);
// Html\PreviewEnsenList.<process tag>.html, or under Html\kaiin\ for the member area.
QString PreviewEnsenListPath(bool member);
// Removes the preview pages this process wrote (done by itself at exit).
void RemovePreviewFiles();

} // namespace Html
