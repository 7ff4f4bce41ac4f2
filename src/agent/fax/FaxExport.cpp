/*
 * Turns an item pattern and the marked properties' records into an export sheet, converts that
 * sheet into a workbook and produces the cover that carries the same table. The steps depend on
 * each other: PrepareExport fills the pattern and clears the earlier workbook, MakeExportSheet
 * needs that filled pattern, and the cover step reads the finished workbook back from disk.
 * ExportSheet is the neutral form in between, with column letters, 1-based rows and spreadsheet
 * alignment codes that ToXlsx translates for the writer. The workbook and the drawn cover PDF
 * share the process's work folder, and one replaceable automation pointer decides who does the
 * writing and opening.
 */
#include "agent/fax/FaxExport.h"

#include "agent/cFAX.h"
#include "agent/fax/FaxAgentValues.h"
#include "agent/fax/FaxItemValues.h"
#include "agent/fax/FaxPaperDocument.h"
#include "core/config/ConfigSetting.h"
#include "core/os/ProcessFolders.h"
#include "core/os/cRegMSOffice.h"
#include "platform/db/Database.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/print/PageDocument.h"
#include "platform/print/XlsTemplateReport.h"
#include "platform/print/XlsxWorkbookWriter.h"
#include "platform/vb/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <algorithm>

namespace FaxExport {

// The tests run left to right, so a mode other than 0 answers false without asking for the office
// programs or the automation.
bool OfficeRoute(int officeUseMode) {
    return officeUseMode == 0 && cRegMSOffice().IsMSOffice() && IOfficeAutomation::instance().available();
}

QString WorkFilePath(const QString& fileName) {
    const QString folder = ProcessFolders::path(QStringLiteral("fax"));
    if (folder.isEmpty())
        throw AppError(75, QStringLiteral("作業フォルダを作成できません：") + AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\")),
                       QStringLiteral("FaxExport"));
    // The name is appended without a separator, so the folder path has to end in one.
    return folder + fileName;
}

QString ExportPath() { return WorkFilePath(QStringLiteral("export.xlsx")); }

bool PrepareExport(cFAX& pattern, ldb::Database& db) {
    pattern.WalkMode = ConfigSetting.WalkMode;
    pattern.BCodeMode = ConfigSetting.BCodeMode;
    pattern.GetFaxParameters(db);
    pattern.LineFeedCode = QStringLiteral("\r");
    // Leaving here happens before the removal below, so with an empty pattern an earlier export
    // workbook stays on disk.
    if (pattern.SplitItem.isEmpty())
        return false;
    if (const QString path = ExportPath(); QFile::exists(path))
        QFile::remove(path);
    return true;
}

// The WHERE clause is appended to the text as given, so query must end where a WHERE may follow,
// with no condition or ORDER BY of its own.
std::optional<FaxRecord> ReadExportRecord(ldb::Database& db, const QString& query, qint64 bukkenNo) {
    ldb::Recordset rs =
        db.openRecordset(query + QStringLiteral(" WHERE 物件番号=") + QString::number(bukkenNo), ldb::RecordsetKind::Snapshot);
    std::optional<FaxRecord> record;
    if (!rs.eof())
        record = FaxRecord::fromRecordset(rs);
    // The record was filled from the current row before this point, so it stays usable once the
    // recordset is closed.
    rs.close();
    return record;
}

double ColWidthToPixel(qint32 width) { return width * 4.1; }

// Zero is handled apart because the first formula would turn it into -0.01. The two formulas
// nearly meet at the boundary: 13 pixels would give 1.03 by the first and give 1.0 by the second.
// An item width of 20 is 82 pixels and so a column width of 9.625.
double PixelToXlsColWidth(double pixels) {
    if (pixels == 0)
        return 0;
    return pixels < 13 ? pixels * 0.08 - 0.01 : pixels * 0.125 - 0.625;
}

// Affects the caption alone: the cell values are looked up by SplitItem, so the shortened heading
// never has to match a column or key.
QString ExportHeading(const QString& splitName) {
    if (splitName == u"物件状況(+)")
        return QStringLiteral("物件状況");
    if (splitName == u"諸費用(全て)")
        return QStringLiteral("諸費用");
    if (splitName == u"接道(全て)")
        return QStringLiteral("接道");
    return splitName;
}

// On tab 1 the agent's name and numbers are left out even when passed in, so To holds just the
// form of address and WriteCoverPdf prints no TEL or FAX line for it. A tab that is neither 0 nor
// 1 gets the subject of the owner tab. The CRLFs inside Address become separate printed lines in
// the PDF.
QList<CoverBookmark> CoverBookmarks(int tab, const QString& agentName, const QString& tel, const QString& fax) {
    const QString crlf = QStringLiteral("\r\n");
    const bool tenant = tab == 1;
    const QString subject = tab == 0   ? QStringLiteral("物件確認のお願い")
                            : tenant ? QStringLiteral("物件のご案内")
                                     : QStringLiteral("成約状況の報告");
    return {{QStringLiteral("Address"), ConfigSetting.Address + crlf + QStringLiteral("TEL:") + ConfigSetting.Tel + crlf +
                                            QStringLiteral("FAX:") + ConfigSetting.Fax},
            {QStringLiteral("Company"), ConfigSetting.Company},
            {QStringLiteral("To"), (tenant ? QString() : agentName) + QStringLiteral("　御中")},
            {QStringLiteral("Tel"), tenant ? QString() : tel},
            {QStringLiteral("Fax"), tenant ? QString() : fax},
            {QStringLiteral("From"), ConfigSetting.Company},
            {QStringLiteral("Subject"), subject}};
}

QList<CoverBookmark> CustomerCoverBookmarks(const QString& customerName, const QString& tel, const QString& fax) {
    const QString crlf = QStringLiteral("\r\n");
    return {{QStringLiteral("Address"), ConfigSetting.Address + crlf + QStringLiteral("TEL:") + ConfigSetting.Tel + crlf +
                                            QStringLiteral("FAX:") + ConfigSetting.Fax},
            {QStringLiteral("Company"), ConfigSetting.Company},
            {QStringLiteral("To"), customerName + QStringLiteral("　様")},
            {QStringLiteral("Tel"), tel},
            {QStringLiteral("Fax"), fax},
            {QStringLiteral("From"), ConfigSetting.Company},
            {QStringLiteral("Subject"), QStringLiteral("ご希望の物件案内")}};
}

ExportSheet MakeExportSheet(const cFAX& pattern, int tab, const QList<std::optional<FaxRecord>>& listRows,
                            bool colour, Wording wording) {
    const bool customer = wording == Wording::Customer;
    ExportSheet out;
    const bool markColumn = tab != 2;
    // With the mark column in place the items start one cell further right; headings, cells and
    // column letters below are all shifted by this same offset and must stay in step.
    const int first = markColumn ? 1 : 0;
    const qsizetype items = pattern.SplitItem.size();
    const int width = int(items) + first;
    QStringList heading(width);
    if (markColumn)
        heading[0] = QStringLiteral(" ");
    for (qsizetype k = 0; k < items; ++k)
        heading[first + k] = customer ? pattern.SplitName.value(k) : ExportHeading(pattern.SplitName.value(k));
    out.Rows << heading;
    // The used range ends at the last row written.
    int last = 0;
    // Finds the end of the sheet: rows after the last marked one are dropped on each tab. For
    // marked, unmarked, marked, unmarked, last becomes 3. Tab 0 then gets a heading and two rows,
    // tab 2 a heading and three rows with the middle one blank.
    for (int r = 0; r < listRows.size(); ++r)
        if (listRows[r])
            last = r + 1;
    for (int r = 0; r < last; ++r) {
        if (!listRows[r]) {
            // Unmarked rows: deleted on the agent tabs (their column A is blank), kept
            // blank on the owner tab.
            if (!markColumn)
                out.Rows << QStringList(width);
            continue;
        }
        QStringList cells(width);
        if (markColumn)
            cells[0] = QStringLiteral("□");
        // The two readers take the item differently: the customer's gets the key itself, the
        // agent's gets the whole key list and an index into it.
        for (qsizetype k = 0; k < items; ++k)
            cells[first + k] =
                customer ? FaxValues::SetFaxValue(*listRows[r], pattern.SplitItem.value(k), QStringLiteral("\r"))
                         : FaxValues::GetDataBaseValue(*listRows[r], pattern.SplitItem, int(k), true, QStringLiteral("\r"));
        out.Rows << cells;
    }
    // Runs after the rows are complete, so it also fills the headings without a caption and the
    // blank rows kept on the owner tab.
    for (QStringList& row : out.Rows)
        for (QString& cell : row)
            if (cell.isEmpty())
                cell = QStringLiteral(" ");
    // A column is named by a single letter, so the loop stops at Z: 25 items beside a mark column,
    // 26 without one. Later items keep their cells but get no width or alignment entry.
    for (qsizetype k = 0; k < items && first + k < 26; ++k) {
        out.Columns << QString(QChar(u'A' + first + int(k)));
        // A width that is not a whole number reads as 0 and gives column width 0.
        out.Widths << PixelToXlsColWidth(ColWidthToPixel(pattern.SplitWidth.value(k).trimmed().toInt()));
        const QString pos = pattern.SplitPos.value(k);
        out.Alignments << (pos == u"左寄せ" ? -4131 : pos == u"右寄せ" ? -4152 : pos == u"中央寄せ" ? -4108 : 0);
    }
    out.TitleFont = pattern.TitleFont;
    out.BukkenFont = pattern.BukkenFont;
    out.TitleFontSize = pattern.TitleFontSize;
    out.BukkenFontSize = pattern.BukkenFontSize;
    // The numbers count the rows of the finished sheet with the heading as 1, so the stripes
    // follow the printed rows and not the positions in the property list.
    if (colour) {
        out.Colours << std::pair{1, 34};
        for (int row = 3; row <= out.Rows.size() - 1; row += 2)
            out.Colours << std::pair{row, 35};
    }
    return out;
}

} // namespace FaxExport

namespace FaxExport {

XlsxSheet ToXlsx(const ExportSheet& sheet) {
    XlsxSheet out;
    out.rows = sheet.Rows;
    // Column A fitted to its texts (a wide character counts two), the items at their widths.
    int widest = 0;
    for (const QStringList& row : sheet.Rows) {
        int w = 0;
        // The mark □ lies above 0x100 and counts two, a blank counts one; a sheet with marked rows
        // therefore gets 3.5 as the width of column A on the agent tabs.
        for (const QChar ch : row.value(0))
            w += ch.unicode() < 0x100 ? 1 : 2;
        widest = std::max(widest, w);
    }
    out.columnWidths[0] = widest + 1.5;
    out.columnAlign[0] = XlsxSheet::Align::Centre;
    // Must come after the settings for column A above: on the owner tab the first item is column
    // A, and its width replaces the fitted one. An alignment code of 0 matches no branch and
    // leaves what was set before, so such an item in column A stays centred.
    for (qsizetype k = 0; k < sheet.Columns.size(); ++k) {
        // Back from the letter to a 0-based index, so C gives 2.
        const int col = sheet.Columns[k].at(0).unicode() - u'A';
        out.columnWidths[col] = sheet.Widths.value(k);
        const int a = sheet.Alignments.value(k);
        if (a == -4131)
            out.columnAlign[col] = XlsxSheet::Align::Left;
        else if (a == -4152)
            out.columnAlign[col] = XlsxSheet::Align::Right;
        else if (a == -4108)
            out.columnAlign[col] = XlsxSheet::Align::Centre;
    }
    out.rowAlign[0] = XlsxSheet::Align::Left;
    // A font that is not installed leaves the workbook's default.
    const QStringList families = QFontDatabase::families();
    // The size applies even when the named font is not installed; just the name is conditional.
    out.font.size = sheet.BukkenFontSize;
    if (families.contains(sheet.BukkenFont))
        out.font.name = sheet.BukkenFont;
    XlsxSheet::Font title;
    title.size = sheet.TitleFontSize;
    if (families.contains(sheet.TitleFont))
        title.name = sheet.TitleFont;
    out.rowFonts[0] = title;
    // The spreadsheet's colour indexes 34 and 35 of its standard palette.
    for (const auto& [row, index] : sheet.Colours)
        out.rowFills[row - 1] = index == 34 ? QColor(0xCC, 0xFF, 0xFF) : QColor(0xCC, 0xFF, 0xCC);
    out.insideLines = XlsxSheet::Line::Medium;
    out.edgeLines = XlsxSheet::Line::Thick;
    return out;
}

// Drops the last suffix only, so a template named a.b.doc gives a.b.pdf. The same template gives
// the same path each time within a process.
QString CoverPdfPath(const QString& coverPath) {
    const QFileInfo cover(AppEnv::nativePath(coverPath));
    return WorkFilePath(cover.completeBaseName() + QStringLiteral(".pdf"));
}

void WriteCoverPdf(const QList<CoverBookmark>& bookmarks, const QString& exportPath, const QString& pdfPath) {
    // A bookmark that is absent reads as empty, the same as one with no text, and the TEL and FAX
    // lines below are skipped in both cases.
    const auto text = [&bookmarks](const char* name) {
        for (const CoverBookmark& b : bookmarks)
            if (b.Name == QLatin1String(name))
                return b.Text;
        return QString();
    };
    PageDocument doc;
    doc.setPaperSize(QPageSize::A4);
    doc.setOrientation(QPageLayout::Portrait);
    doc.setBuilding(true);
    doc.startDoc();
    const QString margin = QStringLiteral("15mm");
    doc.setMarginLeft(margin);
    doc.setMarginTop(margin);
    doc.setMarginRight(margin);
    doc.setMarginBottom(margin);
    doc.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    // Read after the margins are set, since it is where the first line starts. From here y is the
    // running position that each call of line moves down.
    double y = doc.marginTop();
    // The font size is set before the height is measured, because the advance of y depends on it.
    // Both CRLF and LF break the text into lines.
    const auto line = [&doc, &y](const QString& t, double points, int align) {
        doc.setFontSize(points);
        doc.setTextAlign(align);
        doc.setCurrentX(doc.marginLeft());
        for (const QString& part : QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
            doc.setCurrentY(y);
            if (!part.isEmpty())
                doc.printText(part);
            // An empty line prints nothing but still takes the height of a space, so the lines
            // after it keep their distance.
            y += doc.textHeight(part.isEmpty() ? QStringLiteral(" ") : part);
        }
    };
    // The addressee on the left, the sender against the right margin, then the subject.
    line(text("To"), 16, PageDocument::LeftTop);
    if (!text("Tel").isEmpty())
        line(QStringLiteral("TEL:") + text("Tel"), 11, PageDocument::LeftTop);
    if (!text("Fax").isEmpty())
        line(QStringLiteral("FAX:") + text("Fax"), 11, PageDocument::LeftTop);
    y += 283.5;
    line(text("Company"), 12, PageDocument::RightTop);
    line(text("Address"), 10, PageDocument::RightTop);
    y += 567;
    line(text("Subject"), 16, PageDocument::CenterTop);
    y += 283.5;
    doc.setTextAlign(PageDocument::LeftTop);
    // line advances y after its last print without telling the document, so the document's
    // position is brought up to date before the table is drawn.
    doc.setCurrentY(y);
    XlsTemplateReport table;
    table.setTemplateFile(exportPath);
    table.startReport();
    // Takes the first sheet by whatever name it has; the workbook must already be written at
    // exportPath.
    table.startPage(table.sheetNames().value(0));
    table.endPage();
    // The workbook's table: centred, its cells centred vertically, its heading row at the
    // top of every page it runs onto; every property row of the workbook is printed.
    table.renderInto(doc, {.headingRows = 1, .centred = true, .middle = true});
    doc.endDoc();
    doc.setBuilding(false);
    QString error;
    if (!doc.savePdf(pdfPath, &error))
        throw AppError(75, QStringLiteral("ファイルを書き込めませんでした。(%1)").arg(pdfPath), QStringLiteral("FaxExport"));
}

} // namespace FaxExport

namespace {

// The system's own office route: the export workbook written as a spreadsheet file,
// the cover as a PDF, both opened in the desktop's programs for them.
class DesktopOffice : public IOfficeAutomation {
public:
    bool available() const override { return true; }
    void WriteExportWorkbook(const FaxExport::ExportSheet& sheet, const QString& path) override {
        QDir().mkpath(QFileInfo(path).absolutePath());
        XlsxWorkbookWriter::write(FaxExport::ToXlsx(sheet), path);
    }
    void MakeCoverDocument(const QString& coverPath, const QList<FaxExport::CoverBookmark>& bookmarks,
                           const QString& exportPath) override {
        // The office's paper filled when it is a document this system can fill; an older
        // binary paper is first written as one by the desktop's office suite, and gets the
        // drawn page only without it. Only the cover opens: the table is in it.
        QString cover;
        // Names the file to fill: the template itself, its converted form, or empty when neither
        // can be used. The filled copy's path is still derived from coverPath, so it does not
        // depend on where the conversion was put.
        QString paper = coverPath;
        if (!FaxPaperDocument::CanFill(paper))
            paper = FaxPaperDocument::Convert(coverPath);
        if (!paper.isEmpty()) {
            cover = FaxPaperDocument::FilledPath(coverPath);
            FaxPaperDocument::Fill(paper, bookmarks, exportPath, cover);
        } else {
            cover = FaxExport::CoverPdfPath(coverPath);
            FaxExport::WriteCoverPdf(bookmarks, exportPath, cover);
        }
        // The cover is already written at this point, so this error concerns the opening alone.
        if (!Launcher::instance().openDocument(cover))
            throw AppError(429, QStringLiteral("ファイルを開けませんでした。\n関連付けられたプログラムがありません。"),
                           QStringLiteral("IOfficeAutomation"));
    }
};

DesktopOffice g_own;
// Not owned here: whoever installs an automation must put nullptr back before destroying it, or
// instance would return a dangling reference.
IOfficeAutomation* g_installed = nullptr;

} // namespace

IOfficeAutomation& IOfficeAutomation::instance() { return g_installed != nullptr ? *g_installed : g_own; }
void IOfficeAutomation::setInstance(IOfficeAutomation* automation) { g_installed = automation; }
