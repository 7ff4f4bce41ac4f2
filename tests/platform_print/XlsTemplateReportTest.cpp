// The spreadsheet template report: reading a workbook (texts, formats, merges, widths,
// heights, margins, paper), the page operations the FAX sheets use, and the drawing
// into the page document (display list against a golden list, PDF text).
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <zip.h>

#include "platform/print/PageDocument.h"
#include "platform/print/XlsTemplateReport.h"
#include "platform/vb/AppError.h"
#include "BuildFolders.h"

namespace {

using PD = PageDocument;

// Writes a zip archive of the given members.
bool writeZip(const QString& path, const QList<std::pair<const char*, QByteArray>>& members) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (z == nullptr)
        return false;
    std::vector<QByteArray> keep;
    keep.reserve(size_t(members.size()));
    for (const auto& [name, data] : members) {
        keep.push_back(data);
        zip_source_t* src = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        if (src == nullptr || zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

const char kRels[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="ws" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="ws" Target="/xl/worksheets/sheet2.xml"/></Relationships>)";
const char kBook[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="物件確認" sheetId="1" r:id="rId1"/><sheet name="空" sheetId="2" r:id="rId2"/></sheets></workbook>)";
const char kShared[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<si><t>物件確認のお願い</t><rPh sb="0" eb="2"><t>ブッケン</t></rPh></si>)"
    R"(<si><r><rPr><b/></rPr><t>**物件</t></r><r><t>名</t></r></si></sst>)";
const char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts><font><sz val="11"/><name val="Noto Sans CJK JP"/></font><font><b/><sz val="16"/><color rgb="FF0000FF"/><name val="Noto Sans CJK JP"/></font></fonts>)"
    R"(<fills><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>)"
    R"(<fill><patternFill patternType="solid"><fgColor rgb="FFD9D9D9"/></patternFill></fill></fills>)"
    R"(<borders><border/><border><left style="thin"><color rgb="FFFF0000"/></left><right style="medium"/><top style="thin"/><bottom style="thick"/></border></borders>)"
    R"(<cellXfs><xf fontId="0" fillId="0" borderId="0"/>)"
    R"(<xf fontId="1" fillId="2" borderId="1"><alignment horizontal="center" vertical="center"/></xf>)"
    R"(<xf fontId="0" fillId="0" borderId="1"><alignment vertical="top" wrapText="1"/></xf></cellXfs></styleSheet>)";
const char kSheet[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<sheetFormatPr defaultRowHeight="13.5"/><cols><col min="1" max="1" width="20"/><col min="2" max="3" width="10"/></cols>)"
    R"(<sheetData><row r="1" ht="30"><c r="A1" s="1" t="s"><v>0</v></c><c r="B1" s="1"/><c r="C1" s="1"/></row>)"
    R"(<row r="3" ht="40"><c r="A3" s="2" t="inlineStr"><is><t>長い説明の文章は折り返して表示されます</t></is></c>)"
    R"(<c r="B3" t="s"><v>1</v></c><c r="C3"><v>1200</v></c></row>)"
    R"(<row r="4"><c r="A4" t="str"><v>'0012</v></c><c r="B4" t="inlineStr"><is><t>**日付</t></is></c></row></sheetData>)"
    R"(<mergeCells count="1"><mergeCell ref="A1:C1"/></mergeCells>)"
    R"(<pageMargins left="0.5" right="0.5" top="1" bottom="0.75"/><pageSetup paperSize="12" orientation="landscape"/></worksheet>)";
const char kEmptySheet[] = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)";

QString fixture(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("fixture.xlsx"));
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
    report.startReport();
    report.startPage(QStringLiteral("物件確認"));
    report.endPage();
    PageDocument doc;
    report.render(doc);
    EXPECT_EQ(doc.paperSize(), QPageSize::JisB4);
    EXPECT_EQ(doc.orientation(), QPageLayout::Landscape);

    const QString golden = QStringLiteral(Q5TAV_TESTS_DIR "/platform_print/golden/xls_fixture.txt");
    const QStringList got = displayList(doc);
    if (qEnvironmentVariableIsSet("Q5TAV_WRITE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((got.join(u'\n') + u'\n').toUtf8());
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList want = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(got, want) << got.join(u'\n').toStdString();

    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(doc.savePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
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
    EXPECT_EQ(report.page(0).rows.at(5).cells.at(0).style, report.page(0).rows.at(2).cells.at(0).style);
    ASSERT_TRUE(report.findMarker(QStringLiteral("**物件名"), col, row));
    EXPECT_EQ(row, 2);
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
    EXPECT_TRUE(report.page(0).merges.contains(QRect(0, 8, 3, 1)));

    report.endPage();
    report.startPage(QStringLiteral("空"));
    EXPECT_EQ(report.pageCount(), 2);
    EXPECT_FALSE(report.findMarker(QStringLiteral("**物件名"), col, row));
    try {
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
    for (int r = 4; r < 40; ++r)
        report.copyRow(2, r);
    report.setCellValue(1, 39, QStringLiteral("最後の物件"));
    report.endPage();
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
    ASSERT_EQ(placed.pageCount(), plain.pageCount());
    const QRectF title = placed.lastTableCellRect(1, 1);
    EXPECT_NEAR(plain.lastTableCellRect(1, 1).left(), plain.marginLeft(), 0.01);
    EXPECT_NEAR(title.left() - placed.marginLeft(), placed.pageWidth() - placed.marginRight() - title.right(), 0.5);
    const auto texts = [](const PageDocument& doc, int page, const QString& text) {
        std::vector<const PD::Op*> out;
        for (const PD::Op& op : doc.pageOps(page))
            if (op.kind == PD::Op::Text && op.text == text)
                out.push_back(&op);
        return out;
    };
    const int last = placed.pageCount() - 1;
    EXPECT_TRUE(texts(plain, last, QStringLiteral("物件確認のお願い")).empty());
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
    const auto number = [&report](const QString& path) {
        try {
            report.setTemplateFile(path);
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number(dir.filePath(QStringLiteral("none.xlsx"))), 53);
    QFile binary(dir.filePath(QStringLiteral("old.xls")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    binary.close();
    EXPECT_EQ(number(binary.fileName()), 1004);
    const QString broken = dir.filePath(QStringLiteral("broken.xlsx"));
    ASSERT_TRUE(writeZip(broken, {{"xl/_rels/workbook.xml.rels", kRels}, {"xl/workbook.xml", kBook}}));
    EXPECT_EQ(number(broken), 1004);  // a sheet part missing
    EXPECT_THROW(report.startPage(QStringLiteral("物件確認")), AppError);  // nothing was read
}
