// The workbook writer: what it writes reads back through the sheet engine (texts,
// widths, alignment by column and row, fonts, fills), and a failed write keeps the old
// file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/print/XlsTemplateReport.h"
#include "platform/print/XlsxWorkbookWriter.h"
#include "platform/vb/AppError.h"

namespace {

class XlsxWriter : public ::testing::Test {
protected:
    // The first sheet of the workbook at path, as the sheet engine reads it.
    const XlsTemplateReport::Sheet& readBack(const QString& path) {
        report.setTemplateFile(path);
        report.startReport();
        report.startPage(report.sheetNames().value(0));
        report.endPage();
        return report.page(0);
    }
    const XlsTemplateReport::Style& styleAt(const XlsTemplateReport::Sheet& s, int col, int row) {
        return report.style(s.rows.at(row).cells.at(col).style);
    }
    QTemporaryDir dir;
    XlsTemplateReport report;
};

TEST_F(XlsxWriter, TextsWidthsAlignmentFontsAndFillsReadBack) {
    XlsxSheet s;
    s.rows = {{QStringLiteral(" "), QStringLiteral("物件名"), QStringLiteral("賃料")},
              {QStringLiteral("□"), QStringLiteral("メゾン青葉"), QStringLiteral("80,000")}};
    s.columnWidths[1] = 20;
    s.columnAlign[0] = XlsxSheet::Align::Centre;
    s.columnAlign[2] = XlsxSheet::Align::Right;
    s.rowAlign[0] = XlsxSheet::Align::Left;
    s.font.size = 9;
    s.rowFonts[0].size = 12;
    s.rowFills[0] = QColor(0xCC, 0xFF, 0xFF);
    s.insideLines = XlsxSheet::Line::Medium;
    s.edgeLines = XlsxSheet::Line::Thick;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    XlsxWorkbookWriter::write(s, path);
    const XlsTemplateReport::Sheet& back = readBack(path);
    EXPECT_EQ(report.cellValue(1, 1), QStringLiteral("メゾン青葉"));
    EXPECT_EQ(report.cellValue(2, 0), QStringLiteral("賃料"));
    EXPECT_EQ(report.cellValue(0, 1), QStringLiteral("□"));
    EXPECT_GT(back.colWidths.at(1), back.colWidths.count(2) ? back.colWidths.at(2) : back.defaultColWidth);
    // Row 1 left over the columns' own; below it column A centred, column C right.
    EXPECT_EQ(styleAt(back, 2, 0).horizontal, 1);
    EXPECT_EQ(styleAt(back, 0, 1).horizontal, 2);
    EXPECT_EQ(styleAt(back, 2, 1).horizontal, 3);
    EXPECT_EQ(report.font(styleAt(back, 1, 0).font).size, 12);
    EXPECT_EQ(report.font(styleAt(back, 1, 1).font).size, 9);
    EXPECT_EQ(styleAt(back, 1, 0).fill, QColor(0xCC, 0xFF, 0xFF));
    EXPECT_FALSE(styleAt(back, 1, 1).fill.isValid());
}

TEST_F(XlsxWriter, AFailedWriteRaisesAndKeepsTheOldFile) {
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    XlsxSheet s;
    s.rows = {{QStringLiteral("前の表")}};
    XlsxWorkbookWriter::write(s, path);
    const QString blocked = dir.filePath(QStringLiteral("export.xlsx.part"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/x")));  // the part file's place is taken
    s.rows = {{QStringLiteral("新しい表")}};
    try {
        XlsxWorkbookWriter::write(s, path);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 75);
    }
    readBack(path);
    EXPECT_EQ(report.cellValue(0, 0), QStringLiteral("前の表"));
}

} // namespace
