// The page document: lengths, tables, measuring, pages, PDF and the preview.
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QDir>
#include <QRegularExpression>
#include <QtMath>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <iostream>

#include "core/shellkt/mShellKt_numbers.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "platform/print/PrintJob.h"

namespace {

using PD = PageDocument;

// Tests the page document from length texts through tables, measuring, page starts and shapes to
// rendered images and PDF files, and finally the preview's page buttons. Most tests start a
// document with begin, draw, and then read back the recorded operations of a page or the
// rectangles of the table ended last. The PDF tests write a file and run pdfinfo and pdftotext on
// it, so these programs and the named fonts have to be installed. Lengths are in twips, 56.7 to a
// millimetre and 1440 to an inch. Page indexes for pageOps and renderImage start at 0, table rows
// and columns at 1.
std::vector<const PD::Op*> textOps(const PageDocument& doc, int page) {
    // The results point into the page's own list, so they should be used before more is drawn on
    // that page and while the document lives.
    std::vector<const PD::Op*> out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text)
            out.push_back(&op);
    return out;
}

// Matches the whole text of an operation and returns the first hit. The null result is used on
// purpose by tests that check that a cell was not drawn.
const PD::Op* findText(const PageDocument& doc, int page, const QString& text) {
    for (const PD::Op* op : textOps(doc, page))
        if (op->text == text)
            return op;
    return nullptr;
}

// A landscape A4 document with 10 mm margins, begun.
void begin(PageDocument& doc) {
    // Set before startDoc, so page 1 already has this layout. The document is left open; tests
    // that need it finished call endDoc themselves.
    doc.setOrientation(QPageLayout::Landscape);
    doc.setMarginLeft(QStringLiteral("10mm"));
    doc.setMarginRight(QStringLiteral("10mm"));
    doc.setMarginTop(QStringLiteral("10mm"));
    doc.setMarginBottom(QStringLiteral("10mm"));
    doc.startDoc();
}

} // namespace

TEST(PrintUnits, LengthsInTwips) {
    // A number without a unit counts as twips and a unit without a number as 0; spaces and letter
    // case do not matter. An inch is 1440 twips, so 0.5in gives 720, and a point is 20 twips, so
    // 10pt gives 200.
    struct Case {
        QVariant in;
        double twips;
    } cases[] = {
        {QStringLiteral("7.5mm"), 7.5 * 56.7}, {QStringLiteral("1cm"), 567},   {QStringLiteral("0.5in"), 720},
        {QStringLiteral("10pt"), 200},         {QStringLiteral("250"), 250},   {QStringLiteral("250tw"), 250},
        {QStringLiteral("mm"), 0},             {123.5, 123.5},                 {QStringLiteral(" 4 MM"), 4 * 56.7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PrintUnits::toTwips(c.in), c.twips, 1e-6) << c.in.toString().toStdString();
    // Red sits in the lowest byte of the number and blue in the highest of the three, the reverse
    // of the usual RRGGBB notation.
    EXPECT_EQ(PrintUnits::fromRgbValue(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(PrintUnits::fromRgbValue(0xFF0000), QColor(0, 0, 255));
}

TEST(PageDocument, MillimetreTextsAndTwipsPlaceTheSamePoint) {
    PageDocument a, b;
    begin(a);
    begin(b);
    // Replaces the 10 mm margin from begin after the document has started; the next table already
    // uses the new value. Both ways of giving it must end at 7.5 * 56.7 = 425.25 twips.
    a.setMarginLeft(QStringLiteral("7.5mm"));
    b.setMarginLeft(mShellKt::MmToTwips(QStringLiteral("7.5mm")));
    for (PageDocument* d : {&a, &b}) {
        d->startTable();
        d->addTable(QStringLiteral("30mm"), {}, QStringLiteral("x"));
        d->endTable();
    }
    EXPECT_NEAR(a.lastTableCellRect(1, 1).left(), b.lastTableCellRect(1, 1).left(), 0.01);
    EXPECT_NEAR(a.lastTableCellRect(1, 1).left(), 425.25, 0.01);
}

TEST(PageDocument, TableWithSpansGivesCellRectanglesAndMovesY) {
    PageDocument doc;
    begin(doc);
    doc.setCurrentY(QStringLiteral("20mm"));
    // Read back as a number, so the expected rectangles below can be worked out in twips.
    const double top = doc.currentY();
    doc.setTableBorder(PD::BorderNone);
    doc.startTable();
    // Semicolons separate rows and bars separate cells. The marks ^, < and > before a width centre
    // the column's cells or align them left or right, which the last checks confirm.
    doc.addTable(QStringLiteral("^+30mm|<40mm|>50mm"), {}, QStringLiteral("a|b|c;d|e|f;g|h|i"));
    // The arguments after the value are first row, first column and last row, so this sets rows 1
    // to 3.
    doc.setTableCell(PD::TcRowHeight, QStringLiteral("5mm"), 1, 0, 3);
    // Has to follow the call for all three rows, since the later setting replaces the earlier one
    // for row 2.
    doc.setTableCell(PD::TcRowHeight, QStringLiteral("8mm"), 2);
    // The spanning cell takes the width of both columns: 30 + 40 = 70 mm.
    doc.setTableCell(PD::TcColSpan, 2, 1, 1);   // a covers a and b
    // The spanning cell takes the height of both rows: 8 + 5 = 13 mm.
    doc.setTableCell(PD::TcRowSpan, 2, 2, 3);   // f covers f and i
    doc.endTable();

    const double x = doc.marginLeft(), mm = 56.7;
    struct Case {
        int row, col;
        QRectF rect;
    } cases[] = {
        {1, 1, QRectF(x, top, 70 * mm, 5 * mm)},
        {1, 3, QRectF(x + 70 * mm, top, 50 * mm, 5 * mm)},
        {2, 1, QRectF(x, top + 5 * mm, 30 * mm, 8 * mm)},
        {2, 3, QRectF(x + 70 * mm, top + 5 * mm, 50 * mm, 13 * mm)},
        {3, 2, QRectF(x + 30 * mm, top + 13 * mm, 40 * mm, 5 * mm)},
    };
    for (const Case& c : cases) {
        const QRectF r = doc.lastTableCellRect(c.row, c.col);
        EXPECT_NEAR(r.left(), c.rect.left(), 0.01) << c.row << "," << c.col;
        EXPECT_NEAR(r.top(), c.rect.top(), 0.01) << c.row << "," << c.col;
        EXPECT_NEAR(r.width(), c.rect.width(), 0.01) << c.row << "," << c.col;
        EXPECT_NEAR(r.height(), c.rect.height(), 0.01) << c.row << "," << c.col;
    }
    // Covered cells draw nothing.
    EXPECT_TRUE(doc.lastTableCellRect(1, 2).isNull());
    // A covered cell reports a null rectangle, which tells it apart from a drawn cell whose height
    // is 0.
    EXPECT_TRUE(doc.lastTableCellRect(3, 3).isNull());
    EXPECT_EQ(findText(doc, 0, QStringLiteral("b")), nullptr);
    EXPECT_EQ(findText(doc, 0, QStringLiteral("i")), nullptr);
    EXPECT_NE(findText(doc, 0, QStringLiteral("a")), nullptr);
    // The rows add up to 5 + 8 + 5 = 18 mm; spans add nothing, because they use the height of the
    // rows they cover.
    EXPECT_NEAR(doc.currentY(), top + 18 * mm, 0.01);
    // Column marks align the cells.
    EXPECT_EQ(findText(doc, 0, QStringLiteral("d"))->align, PD::CenterMiddle);
    EXPECT_EQ(findText(doc, 0, QStringLiteral("e"))->align, PD::LeftMiddle);
    EXPECT_EQ(findText(doc, 0, QStringLiteral("f"))->align, PD::RightMiddle);
}

TEST(PageDocument, RowHeights) {
    PageDocument doc;
    begin(doc);
    doc.startTable();
    doc.addTable(QStringLiteral("50mm"), {}, QStringLiteral("x;y;z"));
    // A negative height is taken as 0, so the row vanishes and does not pull later rows upwards.
    doc.setTableCell(PD::TcRowHeight, -100, 1);
    // A height set to 0 stays 0. It is not the same as a height left unset, which follows the text
    // as in row 3.
    doc.setTableCell(PD::TcRowHeight, 0, 2);
    doc.endTable();
    EXPECT_EQ(doc.lastTableCellRect(1, 1).height(), 0);
    EXPECT_EQ(doc.lastTableCellRect(2, 1).height(), 0);
    // A row without a set height is as high as its text.
    const double line = QFontMetricsF(doc.font().font()).height();
    EXPECT_GE(doc.lastTableCellRect(3, 1).height(), line);
    // The upper limit leaves room for the cell's spacing but not for a second line of text.
    EXPECT_LT(doc.lastTableCellRect(3, 1).height(), 1.5 * line);
    // A text wider than its cell wraps and makes the row taller.
    doc.startTable();
    doc.addTable(QStringLiteral("10mm"), {}, QStringLiteral("図面と現況が異なる場合は現況を優先します"));
    doc.endTable();
    EXPECT_GT(doc.lastTableCellRect(1, 1).height(), 3 * line);
}

TEST(PageDocument, ADeletedRowTakesItsCellsAndBackColoursAndTheRowsBelowMoveUp) {
    PageDocument doc;
    begin(doc);
    doc.setCurrentY(QStringLiteral("20mm"));
    const double top = doc.currentY(), mm = 56.7;
    doc.startTable();
    doc.addTable(QStringLiteral("30mm"), {}, QStringLiteral("a;b;c;d"));
    // Gives rows 1 to 4 the same height, so that the different height of row 3 can be recognised
    // after it moves.
    doc.setTableCell(PD::TcRowHeight, QStringLiteral("5mm"), 1, 0, 4);
    doc.setTableCell(PD::TcRowHeight, QStringLiteral("9mm"), 3);
    doc.setTableCell(PD::TcBackColor, QColor(Qt::yellow), 3, 1);
    // Red marks the row about to be deleted and yellow the one after it; the counts at the end
    // show that one fill went and the other moved along.
    doc.setTableCell(PD::TcBackColor, QColor(Qt::red), 2, 1);
    doc.deleteTableRow(2);
    // After the first deletion three rows are left, so row 9 does not exist and the call changes
    // nothing.
    doc.deleteTableRow(9);   // outside the table: nothing
    doc.endTable();
    EXPECT_EQ(findText(doc, 0, QStringLiteral("b")), nullptr);
    ASSERT_NE(findText(doc, 0, QStringLiteral("c")), nullptr);
    EXPECT_NEAR(doc.lastTableCellRect(2, 1).top(), top + 5 * mm, 0.01);      // c where b was,
    EXPECT_NEAR(doc.lastTableCellRect(2, 1).height(), 9 * mm, 0.01);         // with its own height
    // The old row 4 now starts below rows of 5 and 9 mm, at 14 mm.
    EXPECT_NEAR(doc.lastTableCellRect(3, 1).top(), top + 14 * mm, 0.01);
    EXPECT_TRUE(doc.lastTableCellRect(4, 1).isNull());
    EXPECT_NEAR(doc.currentY(), top + 19 * mm, 0.01);
    int yellow = 0, red = 0;
    for (const PD::Op& op : doc.pageOps(0)) {
        // The colour counts just together with a solid brush, because an operation can carry a
        // brush colour without filling anything.
        yellow += op.brushColor == QColor(Qt::yellow) && op.brushStyle == PD::BrushSolid;
        red += op.brushColor == QColor(Qt::red) && op.brushStyle == PD::BrushSolid;
    }
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(red, 0);
}

TEST(PageDocument, APageBorderFramesEveryPageAlongItsMargins) {
    for (int border : {0, 1}) {
        PageDocument doc;
        // Set before startDoc, so that page 1 gets its frame as well as page 2. The round with 0
        // shows that the frame comes from this setting.
        doc.setPageBorder(border);
        doc.setMarginLeft(QStringLiteral("10mm"));
        doc.setMarginTop(QStringLiteral("20mm"));
        doc.setMarginRight(QStringLiteral("10mm"));
        doc.setMarginBottom(QStringLiteral("20mm"));
        doc.startDoc();
        doc.newPage();
        doc.endDoc();
        ASSERT_EQ(doc.pageCount(), 2);
        for (int page = 0; page < 2; ++page) {
            const auto& ops = doc.pageOps(page);
            // Nothing else is drawn on these pages, so a page has exactly one operation with a
            // border and none without.
            ASSERT_EQ(ops.size(), size_t(border)) << page;
            if (border) {
                EXPECT_EQ(ops[0].kind, PD::Op::Rectangle);
                // The frame must not fill its inside, or it would paint over whatever lies
                // beneath.
                EXPECT_EQ(ops[0].brushStyle, PD::BrushTransparent);
                EXPECT_NEAR(ops[0].rect.left(), 567, 0.01);
                // 20 mm is 1134 twips, so the frame ends that far above the page's lower edge.
                EXPECT_NEAR(ops[0].rect.bottom(), doc.pageHeight() - 1134, 0.01);
            }
        }
    }
}

TEST(PageDocument, RightAlignmentPutsTheTableAgainstTheRightMargin) {
    PageDocument doc;
    begin(doc);
    // The text alignment in force when the table is made also decides where the table stands
    // between the margins.
    doc.setTextAlign(PD::RightMiddle);
    doc.startTable();
    doc.addTable(QStringLiteral("40mm|60mm"), {}, QStringLiteral("l|r"));
    doc.endTable();
    EXPECT_NEAR(doc.lastTableCellRect(1, 2).right(), doc.pageWidth() - doc.marginRight(), 0.01);
    // The columns are 40 + 60 = 100 mm wide together, so the table starts that far left of the
    // right margin.
    EXPECT_NEAR(doc.lastTableCellRect(1, 1).left(), doc.pageWidth() - doc.marginRight() - 100 * 56.7, 0.01);
    // Going back to left alignment puts the next table at the left margin again; the earlier
    // position does not stick.
    doc.setTextAlign(PD::LeftMiddle);
    doc.startTable();
    doc.addTable(QStringLiteral("40mm"), {}, QStringLiteral("l"));
    doc.endTable();
    EXPECT_NEAR(doc.lastTableCellRect(1, 1).left(), doc.marginLeft(), 0.01);
}

TEST(PageDocument, HeadingRowsStandAgainAtTheTopOfEveryFurtherPage) {
    // Both border styles are run because the outer box is drawn around the part of the table on a
    // page, and so has to take in the repeated heading.
    for (const int border : {int(PD::BorderAll), int(PD::BorderBox)}) {
        PageDocument doc;
        begin(doc);
        doc.setTableBorder(border);
        doc.startTable();
        QStringList body;
        for (int i = 1; i <= 40; ++i)
            body << QStringLiteral("行%1|%2").arg(i).arg(i * 10);
        doc.addTable(QStringLiteral("40mm|30mm"), QStringLiteral("見出し|金額"), body.join(u';'));
        // Covers the heading and 40 body rows at 8 mm each. Between the margins there are 190 mm,
        // so 23 rows (184 mm) fit on page 1; the other 18 and the repeated heading need 152 mm on
        // page 2.
        doc.setTableCell(PD::TcRowHeight, QStringLiteral("8mm"), 1, 0, 41);
        doc.setTableHeadingRows(1);
        doc.endTable();
        ASSERT_EQ(doc.pageCount(), 2) << border;
        // Page 2 starts with the heading at the top margin; the next row stands below it.
        const PD::Op* again = findText(doc, 1, QStringLiteral("見出し"));
        ASSERT_NE(again, nullptr) << border;
        // The text may stand inside its cell by the cell spacing, hence the tolerance of 60 twips,
        // about 1 mm.
        EXPECT_NEAR(again->rect.top(), doc.marginTop(), 60) << border;
        int firstOnTwo = 0;
        // Starts at row 2 because row 1 is the heading, and stops at the first row that reports
        // page index 1.
        for (int r = 2; r <= 41 && firstOnTwo == 0; ++r)
            if (doc.lastTableCellPage(r, 1) == 1)
                firstOnTwo = r;
        ASSERT_GT(firstOnTwo, 2);
        // The first body row on page 2 begins one heading height, 8 mm, below the top margin.
        EXPECT_NEAR(doc.lastTableCellRect(firstOnTwo, 1).top(), doc.marginTop() + 8 * 56.7, 0.5) << border;
        EXPECT_NE(findText(doc, 1, QStringLiteral("金額")), nullptr);
        // The heading's own cell stays the one of page 1; each page has it once.
        EXPECT_EQ(doc.lastTableCellPage(1, 1), 0);
        int headings = 0;
        for (int p = 0; p < 2; ++p)
            for (const PD::Op* op : textOps(doc, p))
                headings += op->text == QStringLiteral("見出し") ? 1 : 0;
        EXPECT_EQ(headings, 2);
        if (border == PD::BorderBox) {
            // The box of page 2 begins with the repeated heading.
            bool boxFromTop = false;
            for (const PD::Op& op : doc.pageOps(1))
                if (op.kind == PD::Op::Rectangle && std::abs(op.rect.top() - doc.marginTop()) < 0.5)
                    boxFromTop = true;
            EXPECT_TRUE(boxFromTop);
        }
    }
    // Without heading rows page 2 starts with the next body row.
    PageDocument plain;
    begin(plain);
    plain.startTable();
    QStringList body;
    for (int i = 1; i <= 40; ++i)
        body << QStringLiteral("行%1").arg(i);
    // A heading text is given here too, but setTableHeadingRows is not called; giving the text
    // does not make it repeat.
    plain.addTable(QStringLiteral("40mm"), QStringLiteral("見出し"), body.join(u';'));
    plain.setTableCell(PD::TcRowHeight, QStringLiteral("8mm"), 1, 0, 41);
    plain.endTable();
    EXPECT_EQ(findText(plain, 1, QStringLiteral("見出し")), nullptr);
}

TEST(PageDocument, MeasuredWidthIsTheDrawnWidth) {
    PageDocument doc;
    begin(doc);
    doc.setFontName(QStringLiteral("IPAexGothic"));
    doc.setFontSize(20);
    const QString text = QStringLiteral("賃料 100,000円");
    // Taken before anything is drawn, so the measured value cannot come from an earlier drawing of
    // this text.
    const double measured = doc.textWidth(text);
    EXPECT_GT(measured, 0);
    // The drawn text's advance at the font it is drawn with, on the rendered page.
    doc.setTableBorder(PD::BorderNone);
    // The single column of 200 mm is much wider than the text, so it stays on one line and its ink
    // can be compared with one measured width.
    doc.startTable();
    doc.addTable(QStringLiteral("200mm"), {}, text);
    doc.endTable();
    const PD::Op* op = findText(doc, 0, text);
    ASSERT_NE(op, nullptr);
    EXPECT_DOUBLE_EQ(QFontMetricsF(op->font.font()).horizontalAdvance(op->text), measured);
    // The ink of the rendered text spans the measured width (less the side bearings).
    const double dpi = 288, scale = dpi / 1440;
    // At 288 dpi a twip is 0.2 pixels, so one pixel stands for 5 twips.
    const QImage page = doc.renderImage(0, dpi);
    // Starts with the two ends crossed. If no dark pixel is found, right stays at -1 and the check
    // after the loop stops the test.
    int left = page.width(), right = -1;
    for (int y = qFloor(op->rect.top() * scale); y < qCeil(op->rect.bottom() * scale) && y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GT(right, left);
    // Both end columns carry ink, so one is added to count them inclusively before going back to
    // twips.
    const double ink = (right - left + 1) / scale;
    EXPECT_NEAR(ink, measured, measured * 0.04 + 60);
    EXPECT_NEAR(left / scale, op->rect.left(), 60);
    // Measuring printed nothing more.
    const size_t before = doc.pageOps(0).size();
    // The result is not needed; the call is here to show that measuring adds no operation to the
    // page.
    doc.textWidth(QStringLiteral("x"));
    EXPECT_EQ(doc.pageOps(0).size(), before);
    // Doubling the size about doubles the width.
    doc.setFontSize(40);
    EXPECT_NEAR(doc.textWidth(text) / measured, 2.0, 0.1);
}

TEST(PageDocument, PageStartFiresForPageTwoNotForPageOne) {
    PageDocument doc;
    std::vector<std::pair<int, int>> starts;   // page number, page count when told
    // The page count is read inside the callback, which shows whether the new page already exists
    // when listeners are told.
    const int id = doc.addPageStartListener([&](int page) { starts.emplace_back(page, doc.pageCount()); });
    begin(doc);
    doc.startTable();
    doc.addTable(QStringLiteral("50mm"), {}, QStringLiteral("one"));
    doc.endTable();
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(doc.pageCount(), 1);
    // A table running over the bottom margin goes on on page 2.
    doc.setCurrentY(doc.pageHeight() - doc.marginBottom() - 100);
    doc.startTable();
    doc.addTable(QStringLiteral("50mm"), {}, QStringLiteral("two;three"));
    // The table starts 100 twips above the bottom margin, and a row of 5 mm needs 283.5. Even the
    // first row does not fit, so the whole table goes to page 2 and nothing of it stays on page 1.
    doc.setTableCell(PD::TcRowHeight, QStringLiteral("5mm"), 1, 0, 2);
    doc.endTable();
    ASSERT_EQ(starts.size(), 1u);
    // Page number 2 with a count of 2: the page was added first and announced afterwards.
    EXPECT_EQ(starts[0], std::make_pair(2, 2));
    EXPECT_EQ(doc.lastTableCellPage(1, 1), 1);
    EXPECT_NEAR(doc.lastTableCellRect(1, 1).top(), doc.marginTop(), 0.01);
    EXPECT_NE(findText(doc, 1, QStringLiteral("three")), nullptr);
    // Removed before the next page is started, so the page count rises to 3 while the recorded
    // starts stay at one.
    doc.removePageStartListener(id);
    doc.newPage();
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(doc.pageCount(), 3);
}

TEST(PageDocument, ShapesUseTheCurrentPenAndBrush) {
    PageDocument doc;
    begin(doc);
    doc.setPenWidth(QStringLiteral("0.5mm"));
    doc.setBrushStyle(PD::BrushSolid);
    doc.setBrushColor(Qt::red);
    // Centre and radius, not a box: a radius of 1 mm gives an ellipse 2 mm wide around the point
    // 10 mm, 10 mm.
    doc.drawCircle(QStringLiteral("10mm"), QStringLiteral("10mm"), QStringLiteral("1mm"));
    // Changing the brush now must not affect the circle above. An operation keeps the pen and
    // brush that were in force when it was drawn.
    doc.setBrushStyle(PD::BrushTransparent);
    // The last two lengths are the horizontal and vertical corner radius.
    doc.drawRectangle(0, 0, QStringLiteral("20mm"), QStringLiteral("10mm"), QStringLiteral("4mm"), QStringLiteral("4mm"));
    doc.drawLine(0, 0, 100, 100);
    const auto& ops = doc.pageOps(0);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, PD::Op::Ellipse);
    EXPECT_NEAR(ops[0].rect.center().x(), 567, 0.01);
    EXPECT_NEAR(ops[0].rect.width(), 2 * 56.7, 0.01);
    EXPECT_NEAR(ops[0].penWidth, 28.35, 0.01);
    EXPECT_EQ(ops[0].brushStyle, PD::BrushSolid);
    EXPECT_EQ(ops[1].brushStyle, PD::BrushTransparent);
    EXPECT_NEAR(ops[1].corner.width(), 4 * 56.7, 0.01);
    EXPECT_EQ(ops[2].kind, PD::Op::Line);
}

TEST(PageDocument, RendersAPageImage) {
    PageDocument doc;
    begin(doc);
    doc.setTableBorder(PD::BorderAll);
    doc.startTable();
    doc.addTable(QStringLiteral("^60mm|^60mm|^60mm"), QStringLiteral("見出し1|見出し2|見出し3"),
                 QStringLiteral("沿線|駅名|徒歩５分;賃料|100,000円|管理費"));
    // Applies to a block of cells: rows 2 to 3 and columns 1 to 3, that is the body without the
    // heading.
    doc.setTableCell(PD::TcFontSize, 16, 2, 1, 3, 3);
    doc.setTableCell(PD::TcForeColor, 0x0000FF, 3, 2);
    doc.endTable();
    doc.setBrushStyle(PD::BrushSolid);
    doc.setBrushColor(QColor(0, 128, 255));
    doc.drawCircle(QStringLiteral("150mm"), QStringLiteral("120mm"), QStringLiteral("20mm"));
    doc.endDoc();
    const QImage page = doc.renderImage(0, 96);
    // A page length in twips becomes pixels by the factor dpi / 1440, rounded to whole pixels.
    EXPECT_EQ(page.width(), qRound(doc.pageWidth() * 96 / 1440));
    EXPECT_EQ(page.height(), qRound(doc.pageHeight() * 96 / 1440));
    // The circle's centre is filled, a corner stays white.
    EXPECT_EQ(page.pixelColor(qRound(150 * 56.7 * 96 / 1440), qRound(120 * 56.7 * 96 / 1440)), QColor(0, 128, 255));
    // This pixel lies well inside the 10 mm margin, where nothing is drawn.
    EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white));
    // Goes beside the test program and not into a temporary folder, so the picture can still be
    // looked at after the run.
    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/print_test_page.png");
    ASSERT_TRUE(page.save(png, "PNG"));
    std::cout << "test page: " << png.toStdString() << std::endl;
    ::testing::Test::RecordProperty("test_page_png", png.toStdString());
}

// The temporary folder belongs to the fixture. GoogleTest makes a new fixture for each test, so
// files do not carry over from one test to the next, and the folder is removed at the end.
class PdfTest : public ::testing::Test {
protected:
    // A two-page landscape document with Japanese text on each page.
    void compose(PageDocument& doc) {
        // Gives the two pages different texts, so a test can tell from the extracted text which
        // page it came from.
        begin(doc);
        doc.startTable();
        doc.addTable(QStringLiteral("100mm"), {}, QStringLiteral("物件番号：一ページ目"));
        doc.endTable();
        doc.newPage();
        doc.startTable();
        doc.addTable(QStringLiteral("100mm"), {}, QStringLiteral("図面と現況が異なる場合は現況を優先します"));
        doc.endTable();
        doc.endDoc();
    }
    QString run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and so
        // cannot be used in a function with a result. A program that is missing or takes over 30
        // seconds is reported here, and the caller goes on with whatever output there is.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir dir;
};

TEST_F(PdfTest, TwoLandscapePagesWithExtractableJapaneseText) {
    PageDocument doc;
    compose(doc);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    ASSERT_TRUE(doc.savePdf(pdf, &error)) << error.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo pads its columns with a varying number of blanks, hence the pattern instead of a
    // fixed text.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    // A4 landscape: 842 x 595 points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595")))) << info.toStdString();
    // The options -f and -l limit the extraction to one page, and the final dash sends the text to
    // standard output, where run reads it.
    const QString page1 = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                            QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                            QStringLiteral("-")});
    const QString page2 = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"),
                                                            QStringLiteral("-l"), QStringLiteral("2"), pdf,
                                                            QStringLiteral("-")});
    // The font maps some ideographs and their radical forms (一 and ⼀) to one glyph, so
    // the extracted text is compared in compatibility form.
    auto kc = [](const QString& s) { return s.normalized(QString::NormalizationForm_KC); };
    EXPECT_TRUE(kc(page1).contains(kc(QStringLiteral("物件番号：一ページ目")))) << page1.toStdString();
    EXPECT_TRUE(kc(page2).contains(kc(QStringLiteral("図面と現況が異なる場合は現況を優先します")))) << page2.toStdString();
    // Text of page 2 must not turn up on page 1, which would mean that the pages were drawn over
    // each other.
    EXPECT_FALSE(kc(page1).contains(kc(QStringLiteral("現況を優先します"))));
}

// A cell's text lies its spacing inside the cell's left and top edges, in the PDF too.
TEST_F(PdfTest, ACellTextLiesTheCellSpacingInsideItsCell) {
    const struct {
        const char* x;
        const char* y;
        double xMm, yMm;
    } cases[] = {{"0.05mm", "0.05mm", 0.05, 0.05}, {"0.5mm", "0.2mm", 0.5, 0.2}, {"3mm", "2mm", 3, 2}};
    // An inch is 72 points or 25.4 mm. With a spacing of 3 mm the text should start at 13 mm,
    // about 36.85 points.
    constexpr double kPtPerMm = 72 / 25.4;
    // The tops are kept for all cases because they are compared with each other and not with the
    // cell. The word box includes the font's own height above the glyphs, which cancels out in the
    // difference: from 0.05 to 2 mm is 1.95 mm, about 5.53 points.
    std::vector<std::pair<double, double>> at;   // the word's left and top (points)
    for (const auto& c : cases) {
        PageDocument doc;
        begin(doc);
        doc.setFontName(QStringLiteral("IPAexGothic"));
        doc.setFontSize(12);
        doc.setCellSpacingX(QString::fromLatin1(c.x));
        doc.setCellSpacingY(QString::fromLatin1(c.y));
        doc.setTableBorder(PD::BorderNone);
        doc.setCurrentY(QStringLiteral("20mm"));
        doc.startTable();
        doc.addTable(QStringLiteral("60mm"), {}, QStringLiteral("間取図"));
        doc.setTableCell(PD::TcRowHeight, QStringLiteral("15mm"), 1);
        // The row is fixed at 15 mm, far higher than the text. Without alignment to the top left,
        // the free space would move the word and hide the effect of the spacing.
        doc.setTableCell(PD::TcAlign, PD::LeftTop, 1, 1);
        doc.endTable();
        doc.endDoc();
        // The page's cell: 10 mm from the left, 20 mm from the top.
        EXPECT_NEAR(doc.lastTableCellRect(1, 1).left(), 10 * 56.7, 0.5);
        EXPECT_NEAR(doc.lastTableCellRect(1, 1).top(), 20 * 56.7, 0.5);
        const QString pdf = dir.filePath(QStringLiteral("cell.pdf"));
        ASSERT_TRUE(doc.savePdf(pdf));
        // With -bbox the program lists each word with its position in points, measured from the
        // top left of the page.
        const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        // Takes the first word in the output; the page holds just this one text.
        const QRegularExpressionMatch m = word.match(bbox);
        ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
        EXPECT_TRUE(m.captured(3).normalized(QString::NormalizationForm_KC).contains(QStringLiteral("間取図")));
        at.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
        // The glyphs start at the spacing from the cell's left edge (10 mm).
        EXPECT_NEAR(at.back().first, (10 + c.xMm) * kPtPerMm, 0.3) << c.x;
    }
    // The line's top follows the vertical spacing one for one.
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR(at[i].second - at[0].second, (cases[i].yMm - cases[0].yMm) * kPtPerMm, 0.3) << cases[i].y;
}

// The radicals supplement too: ⻘ and 青 share a glyph, and a saved PDF gives 青 back.
TEST_F(PdfTest, ASavedPdfGivesTheIdeographsOfSupplementRadicalsBack) {
    for (const QString& font : {QStringLiteral("IPAexGothic"), QStringLiteral("IPAexMincho")}) {
        SCOPED_TRACE(font.toStdString());
        PageDocument doc;
        begin(doc);
        doc.setFontName(font);
        doc.startTable();
        doc.addTable(QStringLiteral("150mm"), {}, QStringLiteral("青葉不動産西口店長期食堂黄色"));
        doc.endTable();
        doc.endDoc();
        const QString pdf = dir.filePath(QStringLiteral("supplement-%1.pdf").arg(font));
        ASSERT_TRUE(doc.savePdf(pdf));
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // Blanks and line ends added by the extraction are removed, but the text is not
        // normalised. A radical in place of its ideograph therefore counts as a difference.
        EXPECT_TRUE(QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).contains(QStringLiteral("青葉不動産西口店長期食堂黄色"))) << text.toStdString();
    }
}

// Fonts share one glyph between a character and its variant (黒 and 黑); the text
// read back is the character drawn, in each font and whichever of the pair is drawn.
TEST_F(PdfTest, ASavedPdfGivesBackTheCharacterDrawnWhereItsVariantSharesTheGlyph) {
    // The first text contains 黒 and the second is 黑, so neither character can be replaced by the
    // other for the whole font without one of the two cases noticing.
    const QString texts[] = {QStringLiteral("東京都目黒区八雲　都立大学駅　戸建"), QStringLiteral("黑")};
    int n = 0;
    for (const QString& font : {QStringLiteral("IPAexGothic"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Sans CJK JP")}) {
        for (const QString& drawn : texts) {
            SCOPED_TRACE(font.toStdString() + " " + drawn.toStdString());
            PageDocument doc;
            begin(doc);
            doc.setFontName(font);
            doc.startTable();
            doc.addTable(QStringLiteral("150mm"), {}, drawn);
            doc.endTable();
            doc.endDoc();
            const QString pdf = dir.filePath(QStringLiteral("variant%1.pdf").arg(++n));
            ASSERT_TRUE(doc.savePdf(pdf));
            const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            // The ideographic space is named separately because \s does not cover it without
            // Unicode properties switched on. Blanks are removed from both sides, as the
            // extraction may turn them into line breaks.
            const QRegularExpression blanks(QStringLiteral("[\\s\u3000]"));
            EXPECT_EQ(QString(text).remove(blanks), QString(drawn).remove(blanks)) << text.toStdString();
        }
    }
}

// Fonts share one glyph between a radical and its ideograph (⼭ and 山); every way to
// a PDF file gives the ideographs back whichever font draws them.
TEST_F(PdfTest, TheTextOfEveryPdfGivesTheIdeographsBackWhateverTheFont) {
    // Three routes to a PDF file: the document's own saving, its printing on a QPrinter that
    // writes PDF, and the same printer used through PrintJob. The texts are checked on all of
    // them, since a correction in one route need not reach the others.
    enum class Way { SavePdf, PrintOnPdfPrinter, PrintJobOnPdfPrinter };
    const Way ways[] = {Way::SavePdf, Way::PrintOnPdfPrinter, Way::PrintJobOnPdfPrinter};
    const QString fonts[] = {QStringLiteral("IPAexGothic"), QStringLiteral("IPAexMincho"),
                             QStringLiteral("Noto Sans CJK JP")};
    int n = 0;
    for (const QString& font : fonts) {
        for (Way way : ways) {
            SCOPED_TRACE(font.toStdString() + " way " + std::to_string(int(way)));
            PageDocument doc;
            begin(doc);
            doc.setFontName(font);
            doc.startTable();
            doc.addTable(QStringLiteral("100mm"), {}, QStringLiteral("顧客名：山田太郎　一丁目"));
            doc.endTable();
            doc.endDoc();
            // A new number for each combination, so a route that wrote nothing cannot pass with
            // the file of the previous one.
            const QString pdf = dir.filePath(QStringLiteral("text%1.pdf").arg(++n));
            if (way == Way::SavePdf) {
                ASSERT_TRUE(doc.savePdf(pdf));
            } else {
                QPrinter printer(QPrinter::HighResolution);
                // PDF output needs no printer device, so the printing code can run on a machine
                // without one.
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                if (way == Way::PrintOnPdfPrinter)
                    ASSERT_TRUE(doc.print(printer));
                else
                    ASSERT_EQ(PrintJob::printOn(doc, printer), PrintJob::Result::Printed);
            }
            const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            // Compared without normalising, so the ideographs themselves have to be in the file
            // and not their radical forms.
            EXPECT_TRUE(text.contains(QStringLiteral("山田太郎"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("一丁目"))) << text.toStdString();
        }
    }
}

TEST_F(PdfTest, PrintsEveryPageOnAPrinter) {
    PageDocument doc;
    compose(doc);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(pdf);
    // The printer was not told the page layout, so the landscape size checked below has to come
    // from the document.
    ASSERT_TRUE(doc.print(printer));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595")))) << info.toStdString();
}

TEST_F(PdfTest, AFailedWriteLeavesTheOldFile) {
    const QString pdf = dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    PageDocument doc;
    compose(doc);
    // The file system refuses to grow a file past 1 KB while the PDF is written.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write returns an error instead, and that is the case to be tested.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers just the soft limit. The hard limit stays, so the old value can be set again without
    // special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    // The result is kept and checked later. The limit holds for the whole process, so nothing that
    // could leave the test early stands between the write and the restoring of the limit.
    const bool written = doc.savePdf(pdf, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // The old file is the only one left, so a write that broke off leaves no partial or temporary
    // file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents"));
    // A missing folder fails too.
    EXPECT_FALSE(doc.savePdf(dir.filePath(QStringLiteral("none/x.pdf"))));
}

TEST(PrintPreview, ShowsPageOneOfTwoAndTurnsPages) {
    PageDocument doc;
    begin(doc);
    doc.startTable();
    doc.addTable(QStringLiteral("100mm"), {}, QStringLiteral("一"));
    doc.endTable();
    doc.newPage();
    doc.setBrushStyle(PD::BrushSolid);
    doc.setBrushColor(Qt::black);
    // Covers page 2 in black, so that a single pixel near the corner tells which of the two pages
    // is on show.
    doc.drawRectangle(0, 0, doc.pageWidth(), doc.pageHeight());
    doc.endDoc();

    PrintPreview preview;
    preview.setDocument(&doc);
    preview.show();
    auto* label = preview.findChild<QLabel*>(QStringLiteral("lblPage"));
    auto* next = preview.findChild<QPushButton*>(QStringLiteral("pbNextPage"));
    auto* prev = preview.findChild<QPushButton*>(QStringLiteral("pbPrevPage"));
    ASSERT_TRUE(label && next && prev);
    // The texts and button states are checked together with the page number, as all of them have
    // to follow a page turn.
    EXPECT_EQ(label->text(), QStringLiteral("1 / 2"));
    EXPECT_EQ(preview.page(), 1);
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_EQ(preview.pageImage().pixelColor(5, 5), QColor(Qt::white));
    next->click();
    EXPECT_EQ(preview.page(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("2 / 2"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(preview.pageImage().pixelColor(5, 5), QColor(Qt::black));
    // Taken on page 2 before the zoom is changed, as the size to compare with. At 50 the width
    // must be half of it, give or take a pixel for rounding.
    const QSize at100 = preview.pageImage().size();
    preview.setZoom(50);
    EXPECT_NEAR(preview.pageImage().width(), at100.width() / 2.0, 1.0);
    // Turning back is done at the changed zoom, so paging does not depend on the initial size.
    prev->click();
    EXPECT_EQ(preview.page(), 1);
}
