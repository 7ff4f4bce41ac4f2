#pragma once
// Writes a new spreadsheet workbook (Office Open XML, .xlsx) of one worksheet: cell
// texts, column widths, horizontal alignment by column and by row, a font for the whole
// sheet and fonts by row, solid row fills, and the lines of the used range (inside and
// outside edges each their own weight). Written with libxlsxwriter into a file beside
// the target, which then replaces it: a failed write keeps the old file. Rows and
// columns are 0-based.
//
//     XlsxSheet s;
//     s.rows = {{"名称", "賃料"}, {"メゾン青葉", "80,000"}};
//     s.columnWidths[0] = 20;
//     XlsxWorkbookWriter::write(s, path);   // AppError 75 when it cannot be written

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct XlsxSheet {
    enum class Align { General, Left, Centre, Right };
    enum class Line { None, Thin, Medium, Thick };
    struct Font {
        QString name;       // empty: the workbook's default
        double size = 0;    // points; 0: the workbook's default
    };

    QList<QStringList> rows;            // an empty text leaves its cell unwritten
    QMap<int, double> columnWidths;     // characters, by column
    QMap<int, Align> columnAlign;       // by column
    QMap<int, Align> rowAlign;          // by row; wins over the column's
    Font font;                          // every cell of the used range
    QMap<int, Font> rowFonts;           // by row; name and size that are set win
    QMap<int, QColor> rowFills;         // solid fill by row
    Line insideLines = Line::None;      // between the cells of the used range
    Line edgeLines = Line::None;        // around the used range
};

namespace XlsxWorkbookWriter {
// Writes the sheet as the only worksheet of a new workbook at path (replacing the file).
void write(const XlsxSheet& sheet, const QString& path);
} // namespace XlsxWorkbookWriter
