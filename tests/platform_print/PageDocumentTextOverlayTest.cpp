// The page document's texts at the current position, cell backgrounds, overlays on
// finished pages, and a table that breaks onto a page whose listener draws a head.
#include <gtest/gtest.h>

#include "platform/print/PageDocument.h"

namespace {

using PD = PageDocument;

// Matches the whole text exactly and returns the first hit, or null when the page has none. The
// pointer leads into the page's list of operations, so the tests look texts up after the drawing
// is done.
const PD::Op* findText(const PageDocument& doc, int page, const QString& text) {
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text && op.text == text)
            return &op;
    return nullptr;
}

// Sets the four margins before startDoc, so the first page already starts with them. At 56.7 twips
// to the millimetre, 10mm is 567 twips.
void begin(PageDocument& doc) {
    for (const char* m : {"10mm"}) {
        doc.setMarginLeft(QString::fromLatin1(m));
        doc.setMarginRight(QString::fromLatin1(m));
        doc.setMarginTop(QString::fromLatin1(m));
        doc.setMarginBottom(QString::fromLatin1(m));
    }
    doc.startDoc();
}

} // namespace

TEST(PageDocumentText, PrintsAtTheCurrentPositionByTheAlignment) {
    PageDocument doc;
    begin(doc);
    doc.setFontSize(9);
    doc.setCurrentX(QStringLiteral("30mm"));
    doc.setCurrentY(QStringLiteral("50mm"));
    const struct {
        int align;
        const char* text;
    } cases[] = {{PD::LeftTop, "左"}, {PD::RightTop, "右"}, {PD::CenterTop, "中"}};
    // Printing does not advance the position, so the three texts share one current position and
    // differ by alignment alone.
    for (const auto& c : cases) {
        doc.setTextAlign(c.align);
        doc.printText(QString::fromUtf8(c.text));
    }
    // Twips per millimetre: 1440 / 25.4 is about 56.7, so 30mm is expected at 1701.
    const double mm = 56.7, width = doc.textWidth(QStringLiteral("左"));
    const PD::Op* left = findText(doc, 0, QStringLiteral("左"));
    const PD::Op* right = findText(doc, 0, QStringLiteral("右"));
    const PD::Op* centre = findText(doc, 0, QStringLiteral("中"));
    ASSERT_TRUE(left && right && centre);
    EXPECT_NEAR(left->rect.left(), 30 * mm, 0.01);
    EXPECT_NEAR(left->rect.top(), 50 * mm, 0.01);
    EXPECT_EQ(right->align, PD::RightTop);
    // Right alignment ends at the right margin; the current X of 30mm plays no part in it.
    EXPECT_NEAR(right->rect.right(), doc.pageWidth() - 10 * mm, 0.01);
    EXPECT_EQ(centre->align, PD::CenterTop);
    // The page's middle is also the middle between the margins, as both are 10mm. Centring from
    // the current X to the right margin would land 10mm further right.
    EXPECT_NEAR(centre->rect.center().x(), doc.pageWidth() / 2, 0.01);
    EXPECT_NEAR(left->rect.height(), doc.textHeight(QStringLiteral("左")), 0.01);
    EXPECT_GE(left->rect.width(), width);
    // The position stays where it was.
    EXPECT_NEAR(doc.currentY(), 50 * mm, 0.01);
    EXPECT_NEAR(doc.currentX(), 30 * mm, 0.01);
}

TEST(PageDocumentText, CellBackgroundsAreFilledUnderTheText) {
    PageDocument doc;
    begin(doc);
    doc.startTable();
    // In the table's text "|" parts the cells and ";" parts the rows, so this is one row of three
    // columns.
    doc.addTable(QStringLiteral("20mm|20mm|20mm"), {}, QStringLiteral("a|b|c"));
    doc.setTableCell(PD::TcBackColor, QColor(Qt::red), 1, 2);
    doc.setTableCell(PD::TcBackColor, 0x00FF00, 1, 3);  // an RGB value, red in the low byte
    EXPECT_EQ(doc.tableCell(PD::TcBackColor, 1, 2).value<QColor>(), QColor(Qt::red));
    // A cell whose colour was never set gives back an invalid colour, not black or white.
    EXPECT_FALSE(doc.tableCell(PD::TcBackColor, 1, 1).value<QColor>().isValid());
    doc.endTable();
    QList<QColor> fills;
    int textAfterFill = 0;
    bool filled = false;
    for (const PD::Op& op : doc.pageOps(0)) {
        if (op.kind == PD::Op::Rectangle && op.brushStyle == PD::BrushSolid) {
            fills << op.brushColor;
            // The fill was appended just before, so the first one has size 1 and is compared with
            // column 2, the second with column 3. Cells count from 1.
            EXPECT_EQ(op.rect, doc.lastTableCellRect(1, fills.size() + 1));
            filled = true;
        } else if (op.kind == PD::Op::Text && filled) {
            ++textAfterFill;
        }
    }
    EXPECT_EQ(fills, QList<QColor>({QColor(Qt::red), QColor(0, 0xFF, 0)}));
    // The texts "b" and "c" come after the first fill; "a" has no background and is drawn before
    // it.
    EXPECT_EQ(textAfterFill, 2);
}

TEST(PageDocumentText, OverlaysDrawOnFinishedPagesAndReturn) {
    PageDocument doc;
    begin(doc);
    doc.newPage();
    doc.newPage();
    doc.endDoc();
    // startOverlay counts pages from 1, while pageOps and currentPage count from 0. Overlay 3
    // therefore draws on page index 2.
    for (int p = 1; p <= doc.pageCount(); ++p) {
        doc.startOverlay(p);
        doc.printText(QString::number(p));
        doc.endOverlay();
    }
    doc.startOverlay(9);  // no such page: drawing stays where it is
    EXPECT_FALSE(doc.inOverlay());
    doc.printText(QStringLiteral("last"));
    for (int p = 0; p < 3; ++p)
        EXPECT_NE(findText(doc, p, QString::number(p + 1)), nullptr) << p;
    EXPECT_NE(findText(doc, 2, QStringLiteral("last")), nullptr);
    // Ending an overlay goes back to the page that was current before it, here the last of three.
    EXPECT_EQ(doc.currentPage(), 2);
}

TEST(PageDocumentText, ATableBreakingOntoANewPageContinuesBelowTheListenersHead) {
    PageDocument doc;
    const double mm = 56.7;
    doc.addPageStartListener([&doc, mm](int) {
        doc.printText(QStringLiteral("head"));
        doc.startTable();  // a table of the head, drawn while the other one breaks
        doc.addTable(QStringLiteral("30mm"), {}, QStringLiteral("column"));
        doc.setTableCell(PD::TcRowHeight, QStringLiteral("10mm"), 1);
        // Y is moved before endTable, and the table is placed there: 10mm margin plus 20mm puts
        // "column" at 30mm on the second page.
        doc.setCurrentY(doc.currentY() + 20 * mm);
        doc.endTable();
    });
    begin(doc);
    doc.startTable();
    doc.addTable(QStringLiteral("30mm"), {}, QStringLiteral("1;2;3"));
    // Row 0 stands for all rows of the table. Two rows of 120mm make 240mm, and a third no longer
    // fits on the page.
    doc.setTableCell(PD::TcRowHeight, QStringLiteral("120mm"), 0);
    doc.endTable();
    // Rows 1 and 2 fill the first page; row 3 follows the head of the second.
    ASSERT_EQ(doc.pageCount(), 2);
    const PD::Op* column = findText(doc, 1, QStringLiteral("column"));
    const PD::Op* row = findText(doc, 1, QStringLiteral("3"));
    ASSERT_TRUE(column && row);
    EXPECT_NEAR(column->rect.top(), 30 * mm, 0.01);
    // The broken table goes on where the listener's table ended: 30mm plus its 10mm row gives
    // 40mm.
    EXPECT_NEAR(row->rect.top(), column->rect.bottom(), 0.01);
    EXPECT_NE(findText(doc, 1, QStringLiteral("head")), nullptr);
    // The cells are those of the table that broke, not of the head's table.
    EXPECT_EQ(doc.lastTableCellPage(3, 1), 1);
    EXPECT_EQ(doc.lastTableCellPage(1, 1), 0);
}
