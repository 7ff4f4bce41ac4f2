/*
 * Prints an analysis grid as landscape tables, one per page. DrawDocument walks the grid rows,
 * adds up their heights and hands each range that fits to drawChunk, which draws the title and one
 * table with the current heading row on top. Grid rows and columns count from 0 and table cells
 * from 1, so each cell position is shifted on the way.
 */
#include "analysis/AnalysisPages.h"

#include <QColor>

#include "analysis/fAnalysis.h"
#include "platform/print/PageDocument.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr double kMm = PrintUnits::kTwipsPerMm;
const QColor kHeadBack(240, 248, 255);
const QColor kPositive(255, 0, 0);
const QColor kZero(220, 220, 220);

// The title is itself a table, one cell without borders. It sits at 12 mm, above the data table
// that drawChunk starts at 22 mm.
void drawTitle(PageDocument& doc, const AnalysisPageSetup& s) {
    doc.setCurrentY(12 * kMm);
    doc.startTable();
    doc.setTableBorder(PageDocument::BorderNone);
    doc.setTableCell(PageDocument::TcRows, 1);
    doc.setTableCell(PageDocument::TcCols, 1);
    doc.setTableCell(PageDocument::TcColWidth, 250 * kMm, 0, 1);
    doc.setTableCell(PageDocument::TcFontSize, 20, 1, 1);
    doc.setTableCell(PageDocument::TcText, s.title, 1, 1);
    doc.endTable();
}

// Printed rows: the heading row, then data rows first..last of the table.
void drawChunk(PageDocument& doc, const FlexGrid& t, const AnalysisPageSetup& s, int first, int last, int heading) {
    drawTitle(doc, s);
    const int cols = t.Cols();
    // An empty range still gives the heading row: first 1 and last 0 make one row, while first 4
    // and last 6 make four.
    const int rows = 1 + std::max(0, last - first + 1);
    const bool property = s.viewType == 1;
    int labels = 0;
    // Label columns between the first column and the data: one when syubetu is 0 and one more for
    // the area division. They are 15 mm wide here and get the heading colour below.
    if (property)
        labels = (s.syubetu == 0 ? 1 : 0) + (s.areaDivision ? 1 : 0);
    doc.setCurrentY(22 * kMm);
    doc.startTable();
    doc.setTableBorder(PageDocument::BorderAll);
    doc.setTableCell(PageDocument::TcRows, rows);
    doc.setTableCell(PageDocument::TcCols, cols);
    for (int c = 1; c <= cols; ++c) {
        double width = s.dataColWidth * kMm;
        if (c == 1)
            width = s.itemColWidth * kMm;
        else if (c <= 1 + labels)
            width = 15 * kMm;
        doc.setTableCell(PageDocument::TcColWidth, width, 0, c);
        doc.setTableCell(PageDocument::TcColAlign, c == 1 ? PageDocument::LeftMiddle : PageDocument::CenterMiddle, 0, c);
    }
    doc.setTableCell(PageDocument::TcFontSize, double(s.fontSize), 0, 0);
    doc.setTableCell(PageDocument::TcRowHeight, s.itemRowHeight * kMm, 1);
    if (rows > 1)
        doc.setTableCell(PageDocument::TcRowHeight, s.dataRowHeight * kMm, 2, 0, rows);
    for (int c = 0; c < cols; ++c)
        doc.setTableCell(PageDocument::TcText, t.TextMatrix(heading, c), 1, c + 1);
    // Table row 1 is the heading, so grid row first goes to table row 2. With first 4, grid row 6
    // lands in table row 4.
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < cols; ++c)
            doc.setTableCell(PageDocument::TcText, t.TextMatrix(r, c), r - first + 2, c + 1);
    const int headCols = property ? 1 + labels : 1;
    doc.setTableCell(PageDocument::TcBackColor, kHeadBack, 1, 1, 1, cols);
    if (rows > 1)
        doc.setTableCell(PageDocument::TcBackColor, kHeadBack, 2, 1, rows, headCols);
    if (!property) {
        for (int r = first; r <= last; ++r)
            for (int c = 1; c < cols; ++c)
                doc.setTableCell(PageDocument::TcForeColor,
                                 fAnalysis::ComboNumber(t.TextMatrix(r, c)) > 0 ? kPositive : kZero, r - first + 2, c + 1);
    } else {
        if (headCols > 1)
            doc.setTableCell(PageDocument::TcColSpan, headCols, 1, 1);
        // Runs of equal texts in the type column (and the room column) become one cell.
        for (int c : s.syubetu == 0 ? QList<int>{0, 1} : QList<int>{0}) {
            for (int r = first; r <= last;) {
                int end = r;
                while (end + 1 <= last && t.TextMatrix(end + 1, c) == t.TextMatrix(r, c))
                    ++end;
                if (end > r) {
                    doc.setTableCell(PageDocument::TcRowSpan, end - r + 1, r - first + 2, c + 1);
                    // The covered cells are emptied because their texts were already set above.
                    // For equal rows 4 to 6 with first 4, table row 2 spans three rows, and rows 3
                    // and 4 are cleared.
                    for (int k = r + 1; k <= end; ++k)
                        doc.setTableCell(PageDocument::TcText, QString(), k - first + 2, c + 1);
                }
                r = end + 1;
            }
        }
    }
    doc.endTable();
}

} // namespace

namespace AnalysisPages {

void DrawDocument(PageDocument& doc, const FlexGrid& t, const AnalysisPageSetup& s) {
    doc.setPaperSize(s.b4 ? QPageSize::JisB4 : QPageSize::A4);
    doc.setOrientation(QPageLayout::Landscape);
    doc.startDoc();
    doc.setMarginLeft(7.5 * kMm);
    doc.setMarginTop(12.5 * kMm);
    doc.setMarginRight(7.5 * kMm);
    doc.setMarginBottom(5 * kMm);
    // Any other view type still starts and ends the document, so the caller gets a finished one
    // without tables.
    if (s.viewType != 0 && s.viewType != 1) {
        doc.endDoc();
        return;
    }
    const double limit = doc.pageHeight() - 5 * kMm - 25 * kMm;
    const double head = s.itemRowHeight * kMm, data = s.dataRowHeight * kMm;
    const int lastRow = t.Rows() - 1;
    int heading = 0;
    int first = 1;
    double height = head;
    bool anyPage = false;
    // The page break comes before every chunk but the first, so the document neither starts nor
    // ends with an empty page. The heading is read at the time of the call.
    const auto chunk = [&](int a, int b) {
        if (anyPage)
            doc.newPage();
        drawChunk(doc, t, s, a, b, heading);
        anyPage = true;
    };
    for (int r = 1; r <= lastRow; ++r) {
        // In the property view a hyphen in the first column marks the heading of a new table. The
        // rows collected so far must be drawn before heading changes, or they would appear under
        // the wrong one.
        if (s.viewType == 1 && t.TextMatrix(r, 0).contains(u'-')) {
            if (first <= r - 1)
                chunk(first, r - 1);
            heading = r;
            first = r + 1;
            height = head;
            continue;
        }
        height += data;
        // With a heading of 10, rows of 8 and a limit of 50, five rows fill the page exactly; the
        // sixth makes 58, so rows 1 to 5 are drawn and row 6 starts the next page at 18. The test
        // on first prevents an empty chunk when a single row is already too high.
        if (height > limit && first <= r - 1) {
            chunk(first, r - 1);
            first = r;
            height = head + data;
            // The loop ends here, so a last row that was pushed to a new page has to be drawn at
            // once.
            if (r == lastRow)
                chunk(r, r);
        } else if (r == lastRow) {
            chunk(first, r);
        }
    }
    doc.endDoc();
}

} // namespace AnalysisPages
