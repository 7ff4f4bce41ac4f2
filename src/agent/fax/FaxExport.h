#pragma once
// What the office route of the FAX run hands to the spreadsheet and word-processor
// automation: the column widths of the export workbook from a pattern's item widths,
// the export's heading texts and the cover document's bookmark texts. The automation
// stands behind IOfficeAutomation; the system's own writes the export workbook as an
// .xlsx file (XlsxWorkbookWriter: no writer of the older .xls format is at hand, so the
// workbook is export.xlsx of the process's work folder), fills the office's paper document with the bookmark
// texts and the workbook's table (FaxPaperDocument; an older binary paper converted by
// the desktop's office suite first) or, for a paper it cannot fill, draws them into a
// PDF (PageDocument), and opens that cover with the desktop's program
// (Launcher::openDocument).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "agent/fax/FaxItemValues.h"
#include "platform/print/XlsxWorkbookWriter.h"

class cFAX;
namespace ldb { class Database; }

namespace FaxExport {

// Whether a FAX run takes the office route: OfficeUseMode 0, the office programs named
// in the installation's registry and the automation available.
bool OfficeRoute(int officeUseMode);
// A FAX run's work file fileName in this process's work folder (Temp\<user>\fax<pid>\,
// ProcessFolders), so that runs of other users or PCs on the same data folder never
// share it. AppError 75 when the folder cannot be made.
QString WorkFilePath(const QString& fileName);
// The export workbook export.xlsx of this process's work folder.
QString ExportPath();
// Reads the FAX item pattern of the pattern's SelectMode into it, with the walking and
// code modes of the settings and CR as the line break inside a cell, and removes an
// earlier export workbook. False when the pattern has no items (nothing to export).
bool PrepareExport(cFAX& pattern, ldb::Database& db);
// The record of one marked property as the base query reads it, nothing when the
// property is no longer there.
std::optional<FaxRecord> ReadExportRecord(ldb::Database& db, const QString& query, qint64 bukkenNo);

// A pattern's item width in pixels: width × 4.1.
double ColWidthToPixel(qint32 width);
// Pixels as a spreadsheet column width: 0 for 0; pixels × 0.08 − 0.01 below 13;
// pixels × 0.125 − 0.625 from 13 on.
double PixelToXlsColWidth(double pixels);
// The export's heading of an item: 物件状況(+) 物件状況, 諸費用(全て) 諸費用, 接道(全て) 接道.
QString ExportHeading(const QString& splitName);

struct CoverBookmark {
    QString Name;
    QString Text;
};
// The cover document's bookmarks in their order (Address, Company, To, Tel, Fax, From,
// Subject) for the register's tab (0 元付, 1 客付, 2 オーナー) and the agent on show; the
// sender from [Printer] Company, Address, Tel and Fax.
QList<CoverBookmark> CoverBookmarks(int tab, const QString& agentName, const QString& tel, const QString& fax);

// The first sheet of the export workbook as the automation is to write
// and format it.
struct ExportSheet {
    // The cells, row 1 the headings; a cell left blank holds " ". On the 元付 and 客付
    // tabs column A is the mark column (" " heading, "□" per property) and the items
    // follow from B; on the オーナー tab the items start in A and an unmarked list row
    // keeps its sheet row (blank).
    QList<QStringList> Rows;
    // Per item, in pattern order: its column letter, its spreadsheet width and its
    // horizontal alignment (-4131 left, -4108 centre, -4152 right; 0 unchanged).
    QStringList Columns;
    QList<double> Widths;
    QList<int> Alignments;
    QString TitleFont, BukkenFont;
    int TitleFontSize = 0, BukkenFontSize = 0;
    // The 1-based rows to colour and their colour indexes (row 1 34; rows 3, 5, ... 35).
    QList<std::pair<int, int>> Colours;
};

// The customer's cover bookmarks (the matching window's FAX): To is the customer's name
// with "　様", Tel and Fax the customer's, the subject "ご希望の物件案内".
QList<CoverBookmark> CustomerCoverBookmarks(const QString& customerName, const QString& tel, const QString& fax);

// Whose wording fills the cells: the agent and owner sheets' (GetDataBaseValue, the
// export headings) or the customer sheet's (SetFaxValue, the items' own captions).
enum class Wording { Agent, Customer };

// The sheet of the read item pattern (GetFaxParameters done) for the tab (0 元付, 1 客付,
// 2 オーナー; the customer sheet is laid out as 1): one entry per data row of the property
// list, the property's row when it is marked, nothing when not; CR inside a cell.
ExportSheet MakeExportSheet(const cFAX& pattern, int tab, const QList<std::optional<FaxRecord>>& listRows,
                            bool colour, Wording wording = Wording::Agent);

// The workbook of an export sheet: column A fitted to its texts and centred, the items'
// widths and alignments, row 1 left, the fonts that are installed, the row colours,
// medium inside lines and a thick edge.
XlsxSheet ToXlsx(const ExportSheet& sheet);
// The cover PDF of a cover template: the template's base name + ".pdf" in this
// process's work folder.
QString CoverPdfPath(const QString& coverPath);
// An A4 page: To (with TEL:/FAX: when given), the sender's company and address against
// the right margin, the subject centred, then the export workbook's first sheet as a
// table (further pages when long). AppError when the workbook cannot be read or the
// PDF written.
void WriteCoverPdf(const QList<CoverBookmark>& bookmarks, const QString& exportPath, const QString& pdfPath);

} // namespace FaxExport

// The spreadsheet and word-processor automation of the office route.
class IOfficeAutomation {
public:
    virtual ~IOfficeAutomation() = default;
    // Whether the automation can run here; without it the FAX run uses the report route.
    virtual bool available() const = 0;
    // Writes the export workbook (the file replaced).
    virtual void WriteExportWorkbook(const FaxExport::ExportSheet& sheet, const QString& path) = 0;
    // Opens the cover template read-only, fills its bookmarks, pastes the export
    // workbook's table at the end and shows the document to the user. The system's own
    // fills an Office Open XML paper, or what the desktop's office suite converts an
    // older paper into (FaxPaperDocument::Convert), into a copy in the process's work
    // folder and draws the cover PDF for a paper it cannot fill; only the cover is opened.
    virtual void MakeCoverDocument(const QString& coverPath, const QList<FaxExport::CoverBookmark>& bookmarks,
                                   const QString& exportPath) = 0;

    // The installed automation, or the system's own (always available).
    static IOfficeAutomation& instance();
    // nullptr puts the system's own back; the caller keeps ownership.
    static void setInstance(IOfficeAutomation* automation);
};
