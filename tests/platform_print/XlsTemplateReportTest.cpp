// The spreadsheet template report: reading a workbook (texts, formats, merges, widths,
// heights, margins, paper; .xlsx and the binary .xls, damaged ones refused), the page
// operations the FAX sheets use, and the drawing into the page document (display list
// against a golden list, PDF text).
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <zip.h>

#include "platform/print/PageDocument.h"
#include "platform/os/AppEnv.h"
#include "platform/print/XlsTemplateReport.h"
#include "platform/vb/AppError.h"
#include "BuildFolders.h"
#include "support/BinaryWorkbooks.h"

namespace {

using PD = PageDocument;

// Writes a zip archive of the given members.
bool writeZip(const QString& path, const QList<std::pair<const char*, QByteArray>>& members) {
    int error = 0;
    // An archive already at the path is emptied first, so no member of an earlier one stays.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (z == nullptr)
        return false;
    // libzip does not copy a buffer source and reads it as late as zip_close. The byte arrays are
    // kept here so their data outlives the loop; the last argument 0 of zip_source_buffer leaves
    // freeing them to this vector.
    std::vector<QByteArray> keep;
    keep.reserve(size_t(members.size()));
    for (const auto& [name, data] : members) {
        keep.push_back(data);
        zip_source_t* src = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        if (src == nullptr || zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8) < 0) {
            // Gives the archive up without writing anything to disk.
            zip_discard(z);
            return false;
        }
    }
    // The members are read and the file is written in this call, so failures of writing show up
    // here and not in the loop.
    return zip_close(z) == 0;
}

// The two targets are written in both permitted ways: relative to the workbook's folder and
// absolute from the root of the package. Both must lead to a member under xl/worksheets.
const char kRels[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="ws" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="ws" Target="/xl/worksheets/sheet2.xml"/></Relationships>)";
const char kBook[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="物件確認" sheetId="1" r:id="rId1"/><sheet name="空" sheetId="2" r:id="rId2"/></sheets></workbook>)";
// String 0 carries a phonetic reading (rPh) that must not get into the cell text. String 1 is
// split into two runs that join to "**物件名", the marker the tests search for.
const char kShared[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<si><t>物件確認のお願い</t><rPh sb="0" eb="2"><t>ブッケン</t></rPh></si>)"
    R"(<si><r><rPr><b/></rPr><t>**物件</t></r><r><t>名</t></r></si></sst>)";
// Cells refer to cellXfs by position: 0 is plain, 1 the title (bold 16, blue, grey fill, borders,
// centred), 2 bordered, aligned to the top and wrapped. The grey fill has index 2 because the two
// standard fills none and gray125 come first.
const char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts><font><sz val="11"/><name val="Noto Sans CJK JP"/></font><font><b/><sz val="16"/><color rgb="FF0000FF"/><name val="Noto Sans CJK JP"/></font></fonts>)"
    R"(<fills><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>)"
    R"(<fill><patternFill patternType="solid"><fgColor rgb="FFD9D9D9"/></patternFill></fill></fills>)"
    R"(<borders><border/><border><left style="thin"><color rgb="FFFF0000"/></left><right style="medium"/><top style="thin"/><bottom style="thick"/></border></borders>)"
    R"(<cellXfs><xf fontId="0" fillId="0" borderId="0"/>)"
    R"(<xf fontId="1" fillId="2" borderId="1"><alignment horizontal="center" vertical="center"/></xf>)"
    R"(<xf fontId="0" fillId="0" borderId="1"><alignment vertical="top" wrapText="1"/></xf></cellXfs></styleSheet>)";
// Covers the ways a cell can hold its value: shared string (t="s"), inline string, plain string
// and number. Row 2 is left out, so rows must be placed by their r attribute and not by counting.
// Row 4 has no height and takes the default of 13.5. B1 and C1 are empty but carry the title's
// style under the merge A1:C1.
const char kSheet[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<sheetFormatPr defaultRowHeight="13.5"/><cols><col min="1" max="1" width="20"/><col min="2" max="3" width="10"/></cols>)"
    R"(<sheetData><row r="1" ht="30"><c r="A1" s="1" t="s"><v>0</v></c><c r="B1" s="1"/><c r="C1" s="1"/></row>)"
    R"(<row r="3" ht="40"><c r="A3" s="2" t="inlineStr"><is><t>長い説明の文章は折り返して表示されます</t></is></c>)"
    R"(<c r="B3" t="s"><v>1</v></c><c r="C3"><v>1200</v></c></row>)"
    R"(<row r="4"><c r="A4" t="str"><v>'0012</v></c><c r="B4" t="inlineStr"><is><t>**日付</t></is></c></row></sheetData>)"
    R"(<mergeCells count="1"><mergeCell ref="A1:C1"/></mergeCells>)"
    R"(<pageMargins left="0.5" right="0.5" top="1" bottom="0.75"/><pageSetup paperSize="12" orientation="landscape"/></worksheet>)";
// A sheet without cells, margins or page setup, so a page of it has to work with nothing but
// defaults.
const char kEmptySheet[] = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)";

QString fixture(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("fixture.xlsx"));
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one. The file lives as long as the caller's temporary folder.
    EXPECT_TRUE(writeZip(path, {{"xl/_rels/workbook.xml.rels", kRels},
                                {"xl/workbook.xml", kBook},
                                {"xl/sharedStrings.xml", kShared},
                                {"xl/styles.xml", kStyles},
                                {"xl/worksheets/sheet1.xml", kSheet},
                                {"xl/worksheets/sheet2.xml", kEmptySheet}}));
    return path;
}

// One line per display-list entry, lengths in whole twips.
QStringList displayList(const PageDocument& doc) {
    QStringList out;
    // Rounding to whole twips keeps tiny floating-point differences out of the comparison: 1700.6
    // and 1701.2 both print as 1701.
    const auto r = [](double v) { return QString::number(qRound(v)); };
    const auto rect = [&r](const QRectF& q) { return r(q.left()) + u',' + r(q.top()) + u' ' + r(q.width()) + u'x' + r(q.height()); };
    for (int p = 0; p < doc.pageCount(); ++p) {
        out << QStringLiteral("page %1").arg(p + 1);
        for (const PD::Op& op : doc.pageOps(p)) {
            switch (op.kind) {
            case PD::Op::Line:
                out << QStringLiteral("line %1,%2-%3,%4 w%5 %6")
                           .arg(r(op.line.x1()), r(op.line.y1()), r(op.line.x2()), r(op.line.y2()), r(op.penWidth),
                                op.penColor.name());
                break;
            case PD::Op::Rectangle:
                out << QStringLiteral("fill %1 %2").arg(rect(op.rect), op.brushColor.name());
                break;
            case PD::Op::Text:
                out << QStringLiteral("text %1 \"%2\" %3 %4%5 %6 align%7%8")
                           .arg(rect(op.rect), op.text, op.font.name, QString::number(op.font.size),
                                op.font.bold ? QStringLiteral(" bold") : QString(), op.textColor.name())
                           .arg(op.align)
                           .arg(op.wordWrap ? QStringLiteral(" wrap") : QString());
                break;
            // Kinds without a format of their own still give a line, so an unexpected operation
            // makes the comparison fail instead of vanishing.
            default:
                out << QStringLiteral("other");
            }
        }
    }
    return out;
}

} // namespace

TEST(XlsTemplateReport, FixturePageMatchesGoldenListAndPdfShowsJapanese) {
    QTemporaryDir dir;
    XlsTemplateReport report;
    report.setTemplateFile(fixture(dir));
    EXPECT_EQ(report.sheetNames(), (QStringList{QStringLiteral("物件確認"), QStringLiteral("空")}));
    // The order matters: the template is set first, then startReport, then one startPage and
    // endPage per page, and render last.
    report.startReport();
    report.startPage(QStringLiteral("物件確認"));
    report.endPage();
    PageDocument doc;
    report.render(doc);
    // Paper size 12 in the sheet's pageSetup is JIS B4.
    EXPECT_EQ(doc.paperSize(), QPageSize::JisB4);
    EXPECT_EQ(doc.orientation(), QPageLayout::Landscape);

    const QString golden = QStringLiteral(Q5TAV_TESTS_DIR "/platform_print/golden/xls_fixture.txt");
    const QStringList got = displayList(doc);
    // With this variable set, the golden file is overwritten with the present result. The
    // comparison below then holds by itself, so the changed file has to be looked at by hand.
    if (qEnvironmentVariableIsSet("Q5TAV_WRITE_GOLDEN")) {
        // The file object ends with this block, which flushes and closes it before the same path
        // is opened for reading.
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((got.join(u'\n') + u'\n').toUtf8());
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the one that the final line break would leave at the end of the
    // list.
    const QStringList want = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(got, want) << got.join(u'\n').toStdString();

    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(doc.savePdf(pdf));
    QProcess p;
    // Needs the pdftotext program on the path; "-" makes it write the text to standard output.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Text taken from a PDF can hold compatibility forms of the same characters, and wrapped text
    // comes back with line breaks. Normalising to NFKC and removing the breaks on both sides makes
    // them comparable.
    const auto kc = [](const QString& s) { return s.normalized(QString::NormalizationForm_KC).remove(u'\n'); };
    const QString text = kc(QString::fromUtf8(p.readAllStandardOutput()));
    EXPECT_TRUE(text.contains(kc(QStringLiteral("物件確認のお願い")))) << text.toStdString();
    EXPECT_TRUE(text.contains(kc(QStringLiteral("折り返して")))) << text.toStdString();
}

TEST(XlsTemplateReport, PageOperations) {
    QTemporaryDir dir;
    XlsTemplateReport report;
    report.setTemplateFile(fixture(dir));
    report.startReport();
    report.startPage(QStringLiteral("物件確認"));

    int col = 0, row = 0;
    // Columns and rows count from 0, so cell B3 is column 1, row 2. The marker is found although
    // the workbook stores it as two runs.
    ASSERT_TRUE(report.findMarker(QStringLiteral("**物件名"), col, row));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);
    EXPECT_DOUBLE_EQ(report.rowHeight(2), 40);
    EXPECT_DOUBLE_EQ(report.rowHeight(7), 13.5);  // a row of its own height only in the default

    // Copying the row carries cells, formats and height; a marker written over is
    // still found at its place.
    report.copyRow(2, 5);
    report.setCellValue(1, 2, QStringLiteral("メゾン青葉"));
    report.setCellValue(1, 5, QStringLiteral("コーポ緑"));
    EXPECT_DOUBLE_EQ(report.rowHeight(5), 40);
    EXPECT_EQ(report.cellValue(2, 5), QStringLiteral("1200"));
    // Styles are indices into the workbook's list, so a copied row shares the entry instead of
    // getting a new one.
    EXPECT_EQ(report.page(0).rows.at(5).cells.at(0).style, report.page(0).rows.at(2).cells.at(0).style);
    // Row 5 was copied while the marker still stood in row 2 and had it too, yet the search
    // answers with the template's own row 2.
    ASSERT_TRUE(report.findMarker(QStringLiteral("**物件名"), col, row));
    EXPECT_EQ(row, 2);
    // findMarker reports a miss by returning false and sets both outputs to -1, so positions of an
    // earlier hit do not linger. cellByMarker below raises for the same case.
    EXPECT_FALSE(report.findMarker(QStringLiteral("**賃料"), col, row));
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);

    // A header cell is found on the page by its text; one that is not there raises.
    report.cellByMarker(QStringLiteral("**日付"), col, row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 3);
    EXPECT_THROW(report.cellByMarker(QStringLiteral("**要件"), col, row), AppError);

    // The merge of the title row moves with a copy of it.
    report.copyRow(0, 8);
    // A merge is kept as QRect(column, row, columns, rows): A1:C1 is (0, 0, 3, 1), and its copy in
    // row 8 is (0, 8, 3, 1).
    EXPECT_TRUE(report.page(0).merges.contains(QRect(0, 8, 3, 1)));

    report.endPage();
    report.startPage(QStringLiteral("空"));
    EXPECT_EQ(report.pageCount(), 2);
    // The search covers the current page alone: the marker is on the first page, but the page
    // started last is the empty sheet.
    EXPECT_FALSE(report.findMarker(QStringLiteral("**物件名"), col, row));
    try {
        // An unknown sheet name raises error 9. The pages started before stay usable, as the
        // rendering below shows.
        report.startPage(QStringLiteral("ない"));
        ADD_FAILURE();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 9);
    }

    // The copied row renders with its new text and the "'" of a value dropped.
    PageDocument doc;
    report.render(doc);
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PD::Op& op : doc.pageOps(p))
            if (op.kind == PD::Op::Text)
                texts << op.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("コーポ緑")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0012")));
    EXPECT_FALSE(texts.contains(QStringLiteral("'0012")));
}

TEST(XlsTemplateReport, ATableDrawnIntoADocumentCanBeCentredWithItsHeadingOnEveryPage) {
    QTemporaryDir dir;
    XlsTemplateReport report;
    report.setTemplateFile(fixture(dir));
    report.startReport();
    report.startPage(QStringLiteral("物件確認"));
    // 36 copies of a row 40 points high come to 1440 points, about 508mm, so the table is certain
    // to break across pages. The copies overwrite nothing, since the template ends with row 3.
    for (int r = 4; r < 40; ++r)
        report.copyRow(2, r);
    // Gives the last row a text of its own, so finding it once on the last page shows that no row
    // was lost or repeated at the breaks.
    report.setCellValue(1, 39, QStringLiteral("最後の物件"));
    report.endPage();
    // renderInto draws into a document that is already open, from its current Y. Unlike with
    // render, starting the document and setting the position is up to the caller.
    const auto draw = [&report](PageDocument& doc, const XlsTemplateReport::Placement& placement) {
        doc.startDoc();
        doc.setCurrentY(doc.marginTop());
        report.renderInto(doc, placement);
    };
    PageDocument plain;
    draw(plain, {});
    PageDocument placed;
    draw(placed, {.headingRows = 1, .centred = true, .middle = true});
    ASSERT_GT(placed.pageCount(), 1);
    // For this table the repeated title row must not add a page, so that the same page index can
    // be compared in both documents below.
    ASSERT_EQ(placed.pageCount(), plain.pageCount());
    const QRectF title = placed.lastTableCellRect(1, 1);
    EXPECT_NEAR(plain.lastTableCellRect(1, 1).left(), plain.marginLeft(), 0.01);
    // Centred means that the gap from the left margin to the title equals the gap from the title
    // to the right margin. The title is merged over all three columns, so its cell is as wide as
    // the table.
    EXPECT_NEAR(title.left() - placed.marginLeft(), placed.pageWidth() - placed.marginRight() - title.right(), 0.5);
    // Collects all matches and not just the first, so that a heading drawn twice on a page is
    // noticed.
    const auto texts = [](const PageDocument& doc, int page, const QString& text) {
        std::vector<const PD::Op*> out;
        for (const PD::Op& op : doc.pageOps(page))
            if (op.kind == PD::Op::Text && op.text == text)
                out.push_back(&op);
        return out;
    };
    const int last = placed.pageCount() - 1;
    EXPECT_TRUE(texts(plain, last, QStringLiteral("物件確認のお願い")).empty());
    // Starts at the second page: the first one shows the title as an ordinary row, so the
    // repetition can only be seen from index 1 on.
    for (int p = 1; p <= last; ++p)
        ASSERT_EQ(texts(placed, p, QStringLiteral("物件確認のお願い")).size(), 1u) << p;
    EXPECT_EQ(texts(placed, last, QStringLiteral("最後の物件")).size(), 1u);
    // The top-aligned long text of the template is centred vertically; unplaced it keeps its top.
    const QString longText = QStringLiteral("長い説明の文章は折り返して表示されます");
    EXPECT_EQ(texts(plain, 0, longText).front()->align, PD::LeftTop);
    EXPECT_EQ(texts(placed, 0, longText).front()->align, PD::LeftMiddle);
}

TEST(XlsTemplateReport, UnreadableTemplatesRaise) {
    QTemporaryDir dir;
    XlsTemplateReport report;
    // Turns the outcome into a number that can be compared: the error raised, or 0 when the file
    // was accepted.
    const auto number = [&report](const QString& path) {
        try {
            report.setTemplateFile(path);
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    };
    // A file that does not exist raises 53, whereas one that exists but cannot be read raises
    // 1004.
    EXPECT_EQ(number(dir.filePath(QStringLiteral("none.xlsx"))), 53);
    QFile binary(dir.filePath(QStringLiteral("old.xls")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The signature of a binary workbook's container followed by zeros, 8 + 504 = 512 bytes. The
    // file is taken for an .xls by its start and then has no usable content.
    binary.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    binary.close();
    EXPECT_EQ(number(binary.fileName()), 1004);
    const QString broken = dir.filePath(QStringLiteral("broken.xlsx"));
    // The relationships name two sheet parts that the archive does not contain.
    ASSERT_TRUE(writeZip(broken, {{"xl/_rels/workbook.xml.rels", kRels}, {"xl/workbook.xml", kBook}}));
    EXPECT_EQ(number(broken), 1004);  // a sheet part missing
    EXPECT_THROW(report.startPage(QStringLiteral("物件確認")), AppError);  // nothing was read
}

// ---- binary workbooks (.xls, support/BinaryWorkbooks.h) ----

namespace {

// An invalid colour means that none was set; QColor's own name for it would look like black.
QString colourName(const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("none"); }

// A sheet of the template as read, every cell with the format it shows, one line per
// fact (so two readings compare line by line).
QStringList modelOf(XlsTemplateReport& book, const QString& sheetName) {
    // Starting a page appends it to the book, so the sheet just read is the last page. The
    // function can be called for one sheet after another without starting the report anew.
    book.startPage(sheetName);
    const XlsTemplateReport::Sheet& s = book.page(book.pageCount() - 1);
    QStringList out;
    out << QStringLiteral("sheet %1 paper %2 %3 margins %4 %5 %6 %7")
               .arg(s.name)
               .arg(s.paperSize)
               .arg(s.landscape ? u"landscape" : u"portrait")
               .arg(s.margins[0])
               .arg(s.margins[1])
               .arg(s.margins[2])
               .arg(s.margins[3]);
    out << QStringLiteral("default column %1 row %2").arg(s.defaultColWidth).arg(s.defaultRowHeight);
    for (const auto& [c, w] : s.colWidths)
        out << QStringLiteral("column %1 %2").arg(c).arg(w);
    for (const auto& [r, row] : s.rows) {
        // Asks the book and not the row for the height, so a row without its own height is listed
        // with the default that applies to it.
        out << QStringLiteral("row %1 %2").arg(r).arg(book.rowHeight(r));
        for (const auto& [c, cell] : row.cells) {
            // The format is resolved down to font, fill and borders because the two file formats
            // may number their styles differently. Comparing indices would report differences that
            // nobody can see.
            const XlsTemplateReport::Style& st = book.style(cell.style);
            const XlsTemplateReport::Font& f = book.font(st.font);
            const XlsTemplateReport::Borders& b = book.borders(st.borders);
            QString line = QStringLiteral("cell %1,%2 \"%3\"%4 font %5 %6%7%8%9 %10 fill %11 align %12 %13%14 lines")
                               .arg(r)
                               .arg(c)
                               .arg(cell.text, cell.number ? u" number" : u"", f.name)
                               .arg(f.size)
                               .arg(f.bold ? u" bold" : u"", f.italic ? u" italic" : u"", f.underline ? u" underline" : u"",
                                    colourName(f.color), colourName(st.fill))
                               .arg(st.horizontal)
                               .arg(st.vertical)
                               .arg(st.wrap ? u" wrap" : u"");
            // The sides are above, below, left, right. A side of width 0 is written as "0/-",
            // since the colour of a line that is not drawn does not matter.
            for (int side = 0; side < 4; ++side)
                line += QStringLiteral(" %1/%2").arg(b.width[side]).arg(b.width[side] > 0 ? colourName(b.color[side]) : u"-"_qs);
            out << line;
        }
    }
    // The order of the merges carries no meaning and can differ between the files, so a copy is
    // sorted by row and then column before it is listed.
    QList<QRect> merges = s.merges;
    std::sort(merges.begin(), merges.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    for (const QRect& m : merges)
        out << QStringLiteral("merge %1,%2 %3x%4").arg(m.top()).arg(m.left()).arg(m.width()).arg(m.height());
    return out;
}

} // namespace

TEST(XlsTemplateReport, ABinaryWorkbookReadsAsTheSameWorkbookInOfficeOpenXml) {
    XlsTemplateReport xlsx, xls;
    xlsx.setTemplateFile(AppEnv::sharePath(QStringLiteral("Temp/Fax_Template.xlsx")));
    xls.setTemplateFile(binaryWorkbook("Fax_Template.xls"));
    ASSERT_EQ(xls.sheetNames(), xlsx.sheetNames());
    // The fixed count keeps the loop below from passing on an empty or shortened list of sheets.
    ASSERT_EQ(xls.sheetNames().size(), 14);
    for (const QString& sheet : xlsx.sheetNames())
        EXPECT_EQ(modelOf(xls, sheet), modelOf(xlsx, sheet)) << modelOf(xls, sheet).join(u'\n').toStdString();

    // Filled in alike, both draw the same page.
    QStringList drawn[2];
    XlsTemplateReport* books[2] = {&xlsx, &xls};
    for (int i = 0; i < 2; ++i) {
        XlsTemplateReport& b = *books[i];
        b.startReport();
        b.startPage(QStringLiteral("元付業者向け"));
        int col = 0, row = 0;
        // cellByMarker raises when the marker is missing, so the test would stop here and not
        // write to a wrong cell.
        b.cellByMarker(QStringLiteral("**送付先"), col, row);
        b.setCellValue(col, row, QStringLiteral("山田不動産　御中"));
        ASSERT_TRUE(b.findMarker(QStringLiteral("**物件名"), col, row));
        EXPECT_EQ(row, 9);
        // The copy goes to the row directly below and brings its formats along; its marker text is
        // then replaced in the same column.
        b.copyRow(row, row + 1);
        b.setCellValue(col, row + 1, QStringLiteral("コーポ青葉"));
        b.endPage();
        PageDocument doc;
        b.render(doc);
        drawn[i] = displayList(doc);
    }
    EXPECT_EQ(drawn[1], drawn[0]);
    // Two equal but empty drawings would satisfy the comparison above, so a text that was filled
    // in must also be present.
    EXPECT_TRUE(drawn[1].join(u'\n').contains(u"コーポ青葉"_qs));
}

TEST(XlsTemplateReport, ABinaryWorkbooksValuesAndFormatsOfEveryStoredForm) {
    XlsTemplateReport book;
    book.setTemplateFile(binaryWorkbook("Cells.xls"));
    EXPECT_EQ(book.sheetNames(), (QStringList{u"書式見本"_qs, u"二枚目"_qs}));
    book.startPage(u"書式見本"_qs);
    const XlsTemplateReport::Sheet& s = book.page(0);
    // at() throws for a row or cell that was not read, so a missing cell fails the test instead of
    // comparing as empty.
    const auto cell = [&s](int r, int c) { return s.rows.at(r).cells.at(c); };
    // numbers: one MULRK of 1200, 0.5 and 3.14 (hundredths), a NUMBER, a lone RK
    const struct {
        int col;
        const char* text;
    } numbers[] = {{0, "1200"}, {1, "0.5"}, {2, "3.14"}, {4, "1234.5678901"}, {6, "-7"}};
    for (const auto& n : numbers) {
        EXPECT_EQ(cell(0, n.col).text, QLatin1String(n.text)) << n.col;
        EXPECT_TRUE(cell(0, n.col).number) << n.col;
    }
    EXPECT_EQ(cell(1, 0).text, u"TRUE"_qs);
    EXPECT_EQ(cell(1, 1).text, u"FALSE"_qs);
    // A logical value is kept as the text TRUE or FALSE and is not marked as a number.
    EXPECT_FALSE(cell(1, 0).number);
    // Strings longer than a record: their characters go on in CONTINUE records (two
    // bytes each, then 8-bit), and the strings after them keep their places.
    QString wide, narrow;
    // 900 pieces of 6 characters are 5400 characters, 10800 bytes at two bytes each; 1200 pieces
    // of 11 are 13200 bytes at one byte each. Both exceed the 8224 bytes a record can hold. The
    // numbering makes a character lost or doubled at the seam show up.
    for (int i = 0; i < 900; ++i)
        wide += QStringLiteral("物件%1、").arg(i, 3, 10, QLatin1Char('0'));
    for (int i = 0; i < 1200; ++i)
        narrow += QStringLiteral("Room %1; ").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(cell(2, 0).text, wide);
    EXPECT_EQ(cell(2, 1).text, narrow);
    EXPECT_EQ(cell(2, 2).text, u"短い"_qs);
    EXPECT_EQ(cell(3, 0).text, u"太字と普通の文字"_qs);  // a rich text: its runs are skipped

    const XlsTemplateReport::Style& sample = book.style(cell(4, 3).style);
    const XlsTemplateReport::Font& f = book.font(sample.font);
    EXPECT_EQ(f.name, u"IPAexGothic"_qs);
    EXPECT_DOUBLE_EQ(f.size, 9);
    EXPECT_TRUE(f.italic && f.underline && !f.bold);
    EXPECT_EQ(f.color, QColor(0xFF, 0, 0));
    EXPECT_EQ(sample.fill, QColor(0x12, 0x34, 0x56));  // the workbook's own palette
    EXPECT_EQ(sample.horizontal, 2);  // centred across the selection
    EXPECT_EQ(sample.vertical, 0);
    const XlsTemplateReport::Borders& lines = book.borders(sample.borders);
    // above hair, below dashed, left medium, right thick
    const double widths[4] = {5, 15, 30, 45};
    // The invalid colour in second place is the dashed line, which is drawn but has no colour of
    // its own.
    const QColor colours[4] = {QColor(0x12, 0x34, 0x56), QColor(), QColor(0xFF, 0, 0), QColor(0, 0, 0xFF)};
    for (int side = 0; side < 4; ++side) {
        EXPECT_DOUBLE_EQ(lines.width[side], widths[side]) << side;
        EXPECT_EQ(lines.color[side], colours[side]) << side;
    }
    const XlsTemplateReport::Style& justified = book.style(cell(5, 0).style);
    // Justified text has no alignment value of its own here: it reads as horizontal 0 with
    // wrapping turned on.
    EXPECT_EQ(justified.horizontal, 0);
    EXPECT_EQ(justified.vertical, 1);
    EXPECT_TRUE(justified.wrap);
    EXPECT_EQ(book.font(book.style(cell(0, 0).style).font).name, u"Arial"_qs);
    // Column 0, row 5, two columns wide and two rows high, so it covers rows 5 and 6.
    EXPECT_EQ(s.merges, QList<QRect>{QRect(0, 5, 2, 2)});
    EXPECT_DOUBLE_EQ(book.rowHeight(5), 30);
    // A hidden row or column is kept with size 0, which differs from a missing entry that would
    // fall back to the default.
    EXPECT_DOUBLE_EQ(book.rowHeight(7), 0);  // hidden
    EXPECT_DOUBLE_EQ(s.colWidths.at(0), 84);
    EXPECT_DOUBLE_EQ(s.colWidths.at(2), 0);  // hidden
    EXPECT_DOUBLE_EQ(s.defaultColWidth, 64);
    EXPECT_EQ(s.paperSize, 12);
    EXPECT_FALSE(s.landscape);
    const double margins[4] = {1.0, 1.2, 0.8, 0.4};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(s.margins[i], margins[i]) << i;

    book.startPage(u"二枚目"_qs);
    // Starting at -1 makes sure that the position (0, 0) was really written by the search and is
    // not left over.
    int col = -1, row = -1;
    EXPECT_TRUE(book.findMarker(u"**日付"_qs, col, row));
    EXPECT_EQ(QPoint(col, row), QPoint(0, 0));
}

// A damaged, encrypted or older binary workbook is not read: AppError 1004 with why,
// nothing of it kept, never a crash or a loop without end.
TEST(XlsTemplateReport, DamagedBinaryWorkbooksAreNotRead) {
    const QList<DamagedWorkbook> cases = damagedWorkbooks();
    // Fails when a case drops out of the list, which the loop alone would not notice.
    ASSERT_EQ(cases.size(), 16);
    QTemporaryDir dir;
    for (const DamagedWorkbook& c : cases) {
        const QString path = dir.filePath(c.name + u".xls"_qs);
        ASSERT_TRUE(writeBytes(path, c.bytes));
        QString why;
        // canRead tests the file without a report and hands out the reason as text;
        // setTemplateFile below must refuse the same file by raising.
        EXPECT_FALSE(XlsTemplateReport::canRead(path, &why)) << c.name.toStdString();
        EXPECT_TRUE(why.contains(c.why)) << c.name.toStdString() << ": " << why.toStdString();
        // A new report for each case, so sheet names found afterwards can only come from the
        // damaged file itself.
        XlsTemplateReport report;
        try {
            report.setTemplateFile(path);
            // Reached only when nothing was raised, which counts as a failure.
            ADD_FAILURE() << c.name.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 1004) << c.name.toStdString();
        }
        EXPECT_TRUE(report.sheetNames().isEmpty()) << c.name.toStdString();
    }
    // the undamaged bytes, written the same way, are read
    const QString path = dir.filePath(u"good.xls"_qs);
    // The counter-check: with the same way of writing the file, a refusal above must be due to the
    // damage in the bytes.
    ASSERT_TRUE(writeBytes(path, fileBytes(binaryWorkbook("Fax_Template.xls"))));
    EXPECT_TRUE(XlsTemplateReport::canRead(path));
}

// A workbook stream smaller than 4096 bytes is kept in the mini stream; a loop in the
// mini allocation table is damage like one in the main table.
TEST(XlsTemplateReport, ASmallWorkbookStreamIsReadFromTheMiniStream) {
    const QByteArray small = inMiniStream(fileBytes(binaryWorkbook("Small.xls")));
    // An empty result means that the stream could not be moved; going on would test a file that is
    // not the intended one.
    ASSERT_FALSE(small.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"small.xls"_qs);
    ASSERT_TRUE(writeBytes(path, small));
    XlsTemplateReport book;
    book.setTemplateFile(path);
    EXPECT_EQ(book.sheetNames(), QStringList{u"小さい"_qs});
    book.startPage(u"小さい"_qs);
    int col = -1, row = -1;
    EXPECT_TRUE(book.findMarker(u"**送付先"_qs, col, row));
    EXPECT_EQ(QPoint(col, row), QPoint(1, 1));
    EXPECT_EQ(book.cellValue(0, 2), u"42"_qs);

    // The byte array is copied on the first write, so changing this one leaves the readable bytes
    // in small as they are.
    QByteArray looping = small;
    // The table entry of mini sector 0, four bytes in little-endian order, names the sector that
    // follows it. Offset 1536 is 3 * 512, the third block after the start of the file. With the
    // value 0 the chain never reaches an end, so the reader has to notice the repetition itself.
    qToLittleEndian(quint32(0), looping.data() + 1536);  // mini sector 0 follows itself
    const QString damaged = dir.filePath(u"looping.xls"_qs);
    ASSERT_TRUE(writeBytes(damaged, looping));
    QString why;
    EXPECT_FALSE(XlsTemplateReport::canRead(damaged, &why));
    // The reason must name the circular chain; a refusal on other grounds would not show that the
    // loop was detected.
    EXPECT_TRUE(why.contains(u"セクタの連鎖が循環しています"_qs)) << why.toStdString();
}
