#pragma once
// A report made from a spreadsheet template workbook (Office Open XML .xlsx, or the
// binary .xls of BIFF8 read by XlsBinaryBook): every
// output page is a copy of one named sheet of the template, whose cells are then
// written (found by their texts, the "**" markers of the FAX sheets) and whose rows
// are copied down with their formats. The finished pages are drawn into a PageDocument
// (preview, print, PDF).
//
//     XlsTemplateReport report;
//     report.setTemplateFile(path);              // AppError when missing or unreadable
//     report.startReport();
//     report.startPage(QStringLiteral("元付業者向け"));
//     int col, row;
//     if (report.findMarker(QStringLiteral("**物件名"), col, row)) {
//         report.copyRow(row, row + 1);
//         report.setCellValue(col, row + 1, QStringLiteral("メゾン青葉"));
//     }
//     report.endPage();
//     report.showPreview(QStringLiteral("業者マスタＦＡＸ"), QRect(10, 10, 800, 600));
//
// What is read of a workbook: the sheets and their names, cell texts (shared, inline
// and plain values; numbers as stored), fonts (name, size, bold, italic, underline, colour), solid fills,
// cell borders (each side's style and colour), horizontal and vertical alignment, wrap,
// merged cells, column widths, row heights, paper size and orientation, margins.
// Everything else (formulas' results are shown as stored, pictures, conditional formats,
// theme colours, print areas) is ignored. Cells, columns and rows are 0-based.
//
// A cell text starting with "'" is shown without it. A sheet drawn taller than its
// paper runs on over further pages, breaking between rows.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class PageDocument;
class QWidget;

class XlsTemplateReport {
public:
    struct Font {
        QString name;
        double size = 11;  // points
        bool bold = false, italic = false, underline = false;
        QColor color;      // invalid: the document's text colour
    };
    // Per side: above, below, left, right.
    struct Borders {
        double width[4] = {0, 0, 0, 0};  // twips; 0 none
        QColor color[4];
    };
    struct Style {
        int font = 0;
        QColor fill;        // invalid: none
        int borders = 0;
        int horizontal = 0; // 0 general, 1 left, 2 centre, 3 right
        int vertical = 2;   // 0 top, 1 centre, 2 bottom
        bool wrap = false;
    };
    struct Cell {
        QString text;
        int style = 0;
        bool number = false;  // a numeric value (general alignment puts it right)
    };
    struct Row {
        double height = -1;   // points; below 0 the sheet's default
        std::map<int, Cell> cells;
    };
    struct Sheet {
        QString name;
        std::map<int, Row> rows;
        std::map<int, double> colWidths;   // pixels, by column
        double defaultColWidth = 64;       // pixels
        double defaultRowHeight = 15;      // points
        QList<QRect> merges;               // x column, y row
        double margins[4] = {0.7, 0.75, 0.7, 0.75};  // inches: left, top, right, bottom
        int paperSize = 9;                 // the workbook's paper code (9 A4)
        bool landscape = false;
    };
    // What a workbook file gives: its sheets and the formats their cells name.
    struct Book {
        std::vector<Sheet> sheets;
        std::vector<Font> fonts;
        std::vector<Borders> borders;  // 0 is no line on any side
        std::vector<Style> styles;
    };

    XlsTemplateReport();
    ~XlsTemplateReport();
    XlsTemplateReport(const XlsTemplateReport&) = delete;
    XlsTemplateReport& operator=(const XlsTemplateReport&) = delete;

    // Reads the template workbook. A missing file raises AppError 53, a file that is
    // not a readable workbook 1004.
    void setTemplateFile(const QString& path);
    // Whether setTemplateFile would take the file; why not in why.
    static bool canRead(const QString& path, QString* why = nullptr);
    QString templateFile() const { return m_path; }
    QStringList sheetNames() const;

    // Drops the pages made so far.
    void startReport();
    // A new page from the named sheet becomes current (the last page, when one is
    // still open, is ended first). A sheet the template lacks raises AppError 9.
    void startPage(const QString& sheetName);
    void endPage();
    int pageCount() const { return int(m_pages.size()); }
    const Sheet& page(int index) const { return m_pages.at(size_t(index)); }

    // The place of the cell whose text is marker in the current page's template sheet
    // (so also after it was written over); -1 and false when there is none.
    bool findMarker(const QString& marker, int& col, int& row) const;
    // The place of the cell of the current page whose text is marker; AppError 1004
    // when there is none.
    void cellByMarker(const QString& marker, int& col, int& row) const;

    QString cellValue(int col, int row) const;
    void setCellValue(int col, int row, const QString& text);
    // Points; a row without a height of its own has the sheet's default.
    double rowHeight(int row) const;
    void setRowHeight(int row, double points);
    // The target row becomes a copy of the source row: cells, texts, formats, height
    // and the merges lying within the row.
    void copyRow(int from, int to);

    // Draws every page into doc, from its first page on (the paper and orientation of
    // the first page's sheet).
    void render(PageDocument& doc) const;
    // How a page's table is placed when drawn into an open document: the first rows that
    // are its heading (repeated at the top of each further paper page), the table centred
    // between the margins instead of against the left one, every cell's text centred
    // vertically whatever its style says.
    struct Placement {
        int headingRows = 0;
        bool centred = false;
        bool middle = false;
    };
    // Draws every page into doc, which is open: the first at currentY() within doc's
    // margins and paper, each further one on a new page.
    void renderInto(PageDocument& doc) const;
    void renderInto(PageDocument& doc, const Placement& placement) const;
    // Draws the pages into a new document shown in a preview window at rect (pixels: the
    // frame's corner and the inside's size, as a window place is kept) with the title;
    // the window prints the pages and deletes itself when closed.
    QWidget* showPreview(const QString& title, const QRect& rect, QWidget* parent = nullptr) const;

    const Style& style(int index) const;
    const Font& font(int index) const;
    const Borders& borders(int index) const;

private:
    Sheet& current();
    const Sheet& templateOf(const QString& name) const;
    void renderSheet(PageDocument& doc, const Sheet& sheet, const Placement& placement) const;

    QString m_path;
    std::vector<Sheet> m_sheets;
    std::vector<Font> m_fonts;
    std::vector<Borders> m_borders;
    std::vector<Style> m_styles;
    std::vector<Sheet> m_pages;
    bool m_pageOpen = false;
    int m_template = -1;  // the sheet of the current page
    // The first place of each text of the current page's template sheet.
    std::map<QString, std::pair<int, int>> m_markers;
};
