#pragma once
// The page document every print, preview and PDF of the system is composed on: the
// stand-in for the print-preview control. Code draws on it in twips (1440 to the inch)
// through the control's operations (margins, fonts, pen and brush, lines, rectangles,
// circles, pictures, tables built from a column format, text measuring, pages); the
// document records a display list per page, which is then rendered to a QImage, a PDF
// file or a printer, or shown in PrintPreview. The document knows nothing of what it
// prints.
//
//     PageDocument doc;
//     doc.setOrientation(QPageLayout::Landscape);
//     doc.startDoc();
//     doc.setMarginLeft(QStringLiteral("10mm"));
//     doc.startTable();
//     doc.addTable(QStringLiteral("^+75mm|^+85mm"), {}, QStringLiteral("物件番号：12|現況優先"));
//     doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("5mm"), 1, 0);
//     doc.endTable();                       // placed at currentY(); currentY() now below it
//     doc.endDoc();
//     doc.savePdf(path, &error);
//
// Lengths: a number is twips; a text carries its unit ("7.5mm", "1cm", "0.5in", "10pt",
// "100tw"; no unit is twips). A millimetre is 56.7 twips, the same factor the shared
// MmToTwips uses, so both forms place the same points.
//
// Tables: rows and cells are 1-based. A body text holds rows separated by ";" and
// cells by "|"; a header text, when not empty, is one more row before them. A column
// format entry is an optional alignment mark ("<" left, "^" centred, ">" right; "+" and
// "=" are accepted and ignored) followed by the width. A row whose height was never set
// is as high as its tallest text; a set height of 0 or less draws the row 0 high. A row
// that does not fit above the bottom margin goes to a new page (unless it already
// starts at the top), at currentY() once the page-start listeners have drawn (a page
// head). Table settings 8 (row attribute) and 32 (column flag) are kept and
// read back but change nothing in the drawing.
//
// Pages: startDoc() begins page 1; newPage() and a table running over the bottom margin
// begin the next one, and each page after the first is announced to the page-start
// listeners (with its 1-based number) and by pageStarted as soon as it begins.
//
// Paper: any QPageSize; the reports use A4 and JIS B4 (QPageSize::JisB4, 257 x 364 mm).
// The building switch (setBuilding) is held on while a document is composed: a preview
// showing it waits and repaints once when the switch goes off.
//
// A document can be saved to a file of its own format (saveDocument: every page's
// display list, the paper and orientation, versioned, written whole) and loaded again
// (loadDocument), optionally appending the file's pages after the present ones.
//
// Shapes beyond lines and rectangles: a rectangle with four corner radii of its own,
// arcs (a filled sector while the brush is not transparent) and polygons, each one
// path entry of the display list. Text boxes place a text in a box at the text
// alignment, wrapped or not, and can measure instead of drawing (measuredTextHeight).
// Pictures can be placed in a box by the picture codes (the text alignments at the
// picture's own size, StretchPicture, FitPicture). An overlay can replace what the
// previous replacing overlay of its page drew (startOverlay(page, true)), so a layer
// drawn over a finished page can be redrawn any number of times.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QObject>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace PrintUnits {
inline constexpr double kTwipsPerMm = 56.7;
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;
// A length in twips: a number as it is, a text by its leading number and unit (see
// above); a text without a leading number is 0.
double toTwips(const QVariant& length);
// A colour of the system (a 32-bit RGB value with red in the low byte).
QColor fromRgbValue(qint32 value);
} // namespace PrintUnits

// A QObject so that the layouts drawing on it can hold a guarded reference.
class PageDocument : public QObject {
    Q_OBJECT
public:
    // Text alignment codes (also the cell alignments).
    enum Align {
        LeftTop = 0, CenterTop = 1, RightTop = 2, LeftBottom = 3, CenterBottom = 4, RightBottom = 5,
        LeftMiddle = 6, CenterMiddle = 7, RightMiddle = 8
    };
    // Picture alignment of a table cell: FitPicture keeps the proportions inside the
    // cell, StretchPicture fills it; the alignment codes above place it at its own size.
    enum PictureAlign { StretchPicture = 9, FitPicture = 10 };
    enum PenStyle { PenSolid = 0, PenDash = 1, PenDot = 2, PenDashDot = 3, PenDashDotDot = 4, PenNone = 5 };
    // Hatched brushes: horizontal, vertical, upward and downward diagonal, cross and
    // diagonal cross lines in the brush colour.
    enum BrushStyle {
        BrushSolid = 0, BrushTransparent = 1, BrushHorizontal = 2, BrushVertical = 3, BrushUpDiagonal = 4,
        BrushDownDiagonal = 5, BrushCross = 6, BrushDiagonalCross = 7
    };
    // Table borders: none, the outer box only, or every cell.
    enum TableBorder { BorderNone = 0, BorderBox = 4, BorderAll = 7 };
    // Table-cell settings, by the control's numbers.
    enum TableSetting {
        TcRows = 1, TcCols = 2, TcInsertRows = 3, TcRowHeight = 7, TcRowAttribute = 8, TcColWidth = 13,
        TcColSpan = 17, TcText = 18, TcAlign = 19, TcForeColor = 21, TcFontName = 23, TcFontSize = 24,
        TcFontBold = 25, TcFontItalic = 26, TcFontUnderline = 27, TcFontStrikethru = 28, TcPicture = 29,
        TcPictureAlign = 30, TcColAlign = 31, TcColFlag = 32, TcRowSpan = 41
    };

    struct FontSpec {
        QString name;
        double size = 10;   // points
        bool bold = false, italic = false, underline = false, strikeOut = false;
        // The font in twips: its pixel size is the point size x 20.
        QFont font() const;
    };

    // One entry of a page's display list.
    struct Op {
        enum Kind { Line, Rectangle, Ellipse, Text, Picture, Path } kind = Line;
        QLineF line;
        QRectF rect;            // Rectangle, Ellipse, Picture; Text: the box the text is laid into
        QSizeF corner;          // rounded corners of a rectangle
        QColor penColor;
        double penWidth = 0;
        int penStyle = PenSolid;
        QColor brushColor;
        int brushStyle = BrushTransparent;
        QString text;
        FontSpec font;
        QColor textColor;
        int align = LeftTop;
        // Text: wrapped at the box's width; a text that does not wrap keeps its
        // trailing blanks in its width when aligned right or centred.
        bool wordWrap = true;
        QImage image;
        // Path: the outline drawn with the pen and filled with the brush (rect: an
        // arc's whole circle, else the path's bounds).
        QPainterPath path;
    };

    explicit PageDocument(QObject* parent = nullptr);
    ~PageDocument() override;
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    // ---- paper ----
    void setPaperSize(QPageSize::PageSizeId id) { m_paper = id; }
    QPageSize::PageSizeId paperSize() const { return m_paper; }
    void setOrientation(QPageLayout::Orientation o) { m_orientation = o; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    // The page in twips, orientation applied.
    double pageWidth() const;
    double pageHeight() const;

    // ---- document and pages ----
    void startDoc();
    void newPage();
    void endDoc();
    bool isOpen() const { return m_open; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The 0-based page drawing goes to.
    int currentPage() const { return m_page; }
    const std::vector<Op>& pageOps(int page) const { return m_pages.at(static_cast<size_t>(page)); }
    // A listener of page starts (pages after the first); returns its id for removal.
    int addPageStartListener(std::function<void(int page)> listener);
    void removePageStartListener(int id);

    // ---- margins and position ----
    void setMarginLeft(const QVariant& v) { m_marginLeft = PrintUnits::toTwips(v); }
    void setMarginTop(const QVariant& v) { m_marginTop = PrintUnits::toTwips(v); }
    void setMarginRight(const QVariant& v) { m_marginRight = PrintUnits::toTwips(v); }
    void setMarginBottom(const QVariant& v) { m_marginBottom = PrintUnits::toTwips(v); }
    double marginLeft() const { return m_marginLeft; }
    double marginTop() const { return m_marginTop; }
    double marginRight() const { return m_marginRight; }
    double marginBottom() const { return m_marginBottom; }
    // Page settings of the document. The page border (0 none; any other value a frame
    // in the pen along the margins) is drawn on every page when it is rendered; margin
    // guides (dotted lines along the margins) show in the preview only. The document
    // lays out no flowing text and prints no page header, so the header distance, the
    // left and right indents, the line spacing (a percentage text or a length) and the
    // number of text columns are kept for their callers and move nothing drawn.
    void setHeaderDistance(const QVariant& v) { m_headerDistance = PrintUnits::toTwips(v); }
    double headerDistance() const { return m_headerDistance; }
    void setIndentLeft(const QVariant& v) { m_indentLeft = PrintUnits::toTwips(v); }
    void setIndentRight(const QVariant& v) { m_indentRight = PrintUnits::toTwips(v); }
    double indentLeft() const { return m_indentLeft; }
    double indentRight() const { return m_indentRight; }
    void setLineSpacing(const QVariant& v) { m_lineSpacing = v; }
    QVariant lineSpacing() const { return m_lineSpacing; }
    void setTextColumns(int columns) { m_textColumns = std::max(1, columns); }
    int textColumns() const { return m_textColumns; }
    void setMarginGuides(bool on) { m_marginGuides = on; }
    bool marginGuides() const { return m_marginGuides; }
    void setPageBorder(int border) { m_pageBorder = border; }
    int pageBorder() const { return m_pageBorder; }
    // Horizontal and vertical alignment of texts; its horizontal part also places the
    // next table against the left margin, between the margins or against the right one.
    void setTextAlign(int code) { m_textAlign = code; }
    int textAlign() const { return m_textAlign; }
    void setCurrentY(const QVariant& v) { m_currentY = PrintUnits::toTwips(v); }
    double currentY() const { return m_currentY; }
    void setCurrentX(const QVariant& v) { m_currentX = PrintUnits::toTwips(v); }
    double currentX() const { return m_currentX; }

    // ---- font, text colour, pen and brush ----
    void setFontName(const QString& name) { m_font.name = name; }
    QString fontName() const { return m_font.name; }
    void setFontSize(double points) { m_font.size = points; }
    double fontSize() const { return m_font.size; }
    void setFontBold(bool v) { m_font.bold = v; }
    void setFontItalic(bool v) { m_font.italic = v; }
    void setFontUnderline(bool v) { m_font.underline = v; }
    void setFontStrikethru(bool v) { m_font.strikeOut = v; }
    const FontSpec& font() const { return m_font; }
    void setTextColor(const QColor& c) { m_textColor = c; }
    QColor textColor() const { return m_textColor; }
    void setPenColor(const QColor& c) { m_penColor = c; }
    void setPenWidth(const QVariant& twips) { m_penWidth = PrintUnits::toTwips(twips); }
    double penWidth() const { return m_penWidth; }
    void setPenStyle(int style) { m_penStyle = style; }
    int penStyle() const { return m_penStyle; }
    void setBrushColor(const QColor& c) { m_brushColor = c; }
    QColor brushColor() const { return m_brushColor; }
    void setBrushStyle(int style) { m_brushStyle = style; }
    int brushStyle() const { return m_brushStyle; }

    // ---- drawing (twips, or length texts) ----
    void drawLine(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2);
    // Corners rounded by the given lengths when they are above 0.
    void drawRectangle(const QVariant& left, const QVariant& top, const QVariant& right, const QVariant& bottom,
                       const QVariant& cornerWidth = 0, const QVariant& cornerHeight = 0);
    void drawCircle(const QVariant& x, const QVariant& y, const QVariant& radius);
    // Radii of the four corners (twips or length texts); 0 or less leaves a corner square.
    struct CornerRadii {
        QVariant topLeft = 0, bottomLeft = 0, bottomRight = 0, topRight = 0;
    };
    void drawRectangle(const QVariant& left, const QVariant& top, const QVariant& right, const QVariant& bottom,
                       const CornerRadii& corners);
    // The arc of the circle from the start to the end angle (radians, counter-clockwise
    // from the direction of increasing x, pi/2 pointing up the page); a negative angle
    // stands for its direction. While the brush is not transparent the sector is
    // filled. A radius of 0 or less draws nothing.
    void drawArc(const QVariant& x, const QVariant& y, const QVariant& radius, double startAngle, double endAngle);
    // A closed polygon through the points (twips), filled with the brush.
    void drawPolygon(const QPolygonF& points);
    // The same from a text of points "x y,x y,..." (numbers in twips); a point that
    // does not read as two numbers is left out.
    void drawPolygon(const QString& points);
    // The picture stretched into the rectangle; a width or height of 0 or less (or the
    // text "100%") takes the picture's own size from its resolution (96 dpi when none).
    void drawPicture(const QImage& picture, const QVariant& left, const QVariant& top,
                     const QVariant& width = 0, const QVariant& height = 0);
    static QSizeF pictureSize(const QImage& picture);
    // The picture placed in the box by a picture code: the text alignments (0-8) at its
    // own size, StretchPicture filling the box, FitPicture as large as it fits keeping
    // its proportions (centred). With shade the box is first painted with the brush and
    // framed with the pen.
    void drawPicture(const QImage& picture, const QVariant& left, const QVariant& top, const QVariant& width,
                     const QVariant& height, int pictureCode, bool shade);

    // ---- measuring ----
    // The width of a text at the current font (the widest line), without printing it.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    // A text in a box at the current font, text colour and text alignment: wrapped at
    // the box's width with wrap, else one line per line of the text (CR LF or LF). With
    // shade the box is first painted with the brush and framed with the pen. With
    // measureOnly nothing is drawn; either way measuredTextHeight() then gives the
    // height the text takes (laid out at the box's width when it wraps).
    void textBox(const QString& text, const QVariant& left, const QVariant& top, const QVariant& width,
                 const QVariant& height, bool wrap, bool measureOnly = false, bool shade = false);
    double measuredTextHeight() const { return m_measuredHeight; }

    // ---- tables ----
    void startTable();
    // Adds columns from the format (when the table has none yet) and the header and body rows.
    void addTable(const QString& format, const QString& header, const QString& body);
    void setTableBorder(int border) { m_tableBorder = border; }
    int tableBorder() const { return m_tableBorder; }
    // The first rows of the open table that are its heading: on every further page the
    // table runs onto they are drawn again at the top, before the next row.
    void setTableHeadingRows(int rows) { m_table.headingRows = std::max(0, rows); }
    int tableHeadingRows() const { return m_table.headingRows; }
    // The spacing between a cell's edges and its text or picture: horizontal (left and
    // right) and vertical (top and bottom; a row without a set height is as high as its
    // text and twice the spacing). Lengths; a table takes the values in force at
    // endTable(). Until one is set the document keeps its own spacing on that side:
    // texts 0.5 mm from the side edges and over the whole row height, pictures 0.25 mm
    // inside, rows 0.5 mm taller than their text.
    void setCellSpacingX(const QVariant& v) { m_cellSpacingX = std::max(0.0, PrintUnits::toTwips(v)); }
    void setCellSpacingY(const QVariant& v) { m_cellSpacingY = std::max(0.0, PrintUnits::toTwips(v)); }
    std::optional<double> cellSpacingX() const { return m_cellSpacingX; }
    std::optional<double> cellSpacingY() const { return m_cellSpacingY; }
    // Sets a setting over rows row1..row2 and columns col1..col2 (row2 / col2 below 1:
    // the same as row1 / col1; row1 / col1 0: every row / column). Row settings ignore
    // the columns, column settings the rows; counts ignore both.
    void setTableCell(TableSetting setting, const QVariant& value, int row1 = 0, int col1 = 0, int row2 = -1,
                      int col2 = -1);
    // Removes a row (1-based) of the open table with its cells and settings; the rows
    // below move up. A row outside the table changes nothing.
    void deleteTableRow(int row);
    QVariant tableCell(TableSetting setting, int row = 0, int col = 0) const;
    // Lays the open table out at currentY() and draws it; currentY() then stands below it.
    void endTable();
    // The cells of the last ended table, by (row, column): the rectangle each covers
    // (spans included) and the 0-based page it was drawn on.
    QRectF lastTableCellRect(int row, int col) const;
    int lastTableCellPage(int row, int col) const;
    // The height the texts of a row of the open table need (1-based; 0 outside it),
    // whatever height the row was given: a caller that sets a height can keep it at
    // least this high.
    double tableRowContentHeight(int row) const;

    // ---- output ----
    // Draws one page on a painter whose coordinates are twips.
    void render(QPainter& painter, int page) const;
    // The page as a picture of dpi dots per inch on white. Each picture is first scaled
    // to its size on the image by averaging its pixels (kept per picture and size while
    // the document lives), so that thin lines of a shrunk plan stay; PDF and paper get
    // the pictures as they are.
    QImage renderImage(int page, double dpi) const;
    // Writes a PDF of every page; a failure leaves the file that was there as it was.
    // Its text gives the characters drawn back, whatever font served them: where a
    // font shares one glyph between a radical and its ideograph (⼭ and 山), the
    // text map names the ideograph.
    bool savePdf(const QString& path, QString* error = nullptr) const;
    // The same for the pages first to last (0-based, kept within the document).
    bool savePdfPages(const QString& path, int first, int last, QString* error = nullptr) const;
    // Prints every page (full page, the paper and orientation of the document); a
    // printer that writes a PDF file gets the file savePdf writes.
    bool print(QPrinter& printer) const;

private:
    struct Cell {
        QString text;
        std::optional<int> align;
        std::optional<QColor> color;
        std::optional<QString> fontName;
        std::optional<double> fontSize;
        std::optional<bool> bold, italic, underline, strikeOut;
        QImage picture;
        int pictureAlign = StretchPicture;
        int colSpan = 1;
        int rowSpan = 1;
        std::optional<bool> wordWrap;
        double border[4] = {0, 0, 0, 0};   // above, below, left, right (twips; 0 none)
        std::optional<QColor> borderColor;
    };
    struct Column {
        double width = 0;
        int align = LeftMiddle;
        bool flag = false;
    };
    struct Row {
        std::optional<double> height;
        bool attribute = false;
        std::vector<Cell> cells;
    };
    struct Table {
        std::vector<Column> columns;
        std::vector<Row> rows;
        int headingRows = 0;
        bool open = false;
    };

    void ensurePage();
    // A frame along the margins on the current page, when a page border is set.
    void addPageBorder();
    void add(Op op);
    Op shapeOp(Op::Kind kind) const;
    void setRowCount(int rows);
    void setColCount(int cols);
    FontSpec cellFont(const Cell& cell) const;
    double autoRowHeight(const Table& table, const Row& row) const;
    // A cell's rectangle inside the cell spacing, for its text or (picture) its picture.
    QRectF insideSpacing(const QRectF& cell, bool picture) const;
    // The metrics of a font, made once per font for the document's life (a QFont and
    // its metrics per measured text were most of the cost of laying out a table).
    const QFontMetricsF& metrics(const FontSpec& font) const;
    mutable QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
    mutable QHash<QString, double> m_widths;   // by font and text (at most 20000, then cleared)

    QPageSize::PageSizeId m_paper = QPageSize::A4;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    // The pictures of renderImage scaled to their size on the image: picture and size.
    void renderPage(QPainter& painter, int page, bool raster) const;
    const QImage& rasterPicture(const QImage& picture, const QSize& size) const;
    mutable QHash<QString, QImage> m_rasterPictures;
    std::vector<std::vector<Op>> m_pages;
    int m_page = -1;
    bool m_open = false;
    QMap<int, std::function<void(int)>> m_listeners;
    int m_nextListener = 1;

    double m_marginLeft = 1440, m_marginTop = 1440, m_marginRight = 1440, m_marginBottom = 1440;
    double m_headerDistance = 0, m_indentLeft = 0, m_indentRight = 0;
    QVariant m_lineSpacing = QStringLiteral("100%");
    int m_textColumns = 1;
    bool m_marginGuides = false;
    int m_pageBorder = 0;
    int m_textAlign = LeftTop;
    double m_currentX = 0, m_currentY = 0;
    FontSpec m_font;
    QColor m_textColor = Qt::black;
    QColor m_penColor = Qt::black;
    double m_penWidth = 1;
    int m_penStyle = PenSolid;
    QColor m_brushColor = Qt::white;
    int m_brushStyle = BrushTransparent;

    Table m_table;
    int m_tableBorder = BorderAll;
    std::optional<double> m_cellSpacingX, m_cellSpacingY;   // twips; unset: the document's own
    void addShade(const QRectF& box);
    QMap<QPair<int, int>, QPair<QRectF, int>> m_lastCells;

    // ---- texts at the current position, cell backgrounds, overlays ----
public:
    // The table-cell setting of a cell's background (a QColor or a 32-bit RGB value
    // with red in the low byte); a cell without one stays unfilled.
    static constexpr TableSetting TcBackColor = TableSetting(22);
    // Prints text at the current position in the current font and text colour: from
    // currentX() when the text alignment is left, against the right margin when it is
    // right, centred between the margins when it is centred; its top at currentY().
    // The position does not move.
    void printText(const QString& text);
    // Drawing goes to the complete 1-based page until endOverlay() (a page outside the
    // document leaves drawing where it is); tables drawn meanwhile stay on that page.
    // With replacePrevious, what the previous replacing overlay of the page drew (and
    // anything drawn on the page after it began) is taken away first.
    void startOverlay(int page, bool replacePrevious = false);
    void endOverlay();
    bool inOverlay() const { return m_overlayReturn >= 0; }

private:
    QColor cellBackColor(int row, int col) const;
    QMap<QPair<int, int>, QColor> m_cellBackColors;   // of the open table, by (row, column)
    int m_overlayReturn = -1;                        // the page drawing returns to
    QHash<int, size_t> m_overlayBase;                 // per page: its entries before the first replacing overlay
    double m_measuredHeight = 0;

    // ---- cell wrapping and borders, building switch, document files ----
public:
    // Cell settings of this layer: word wrap (Boolean; cells wrap unless set False),
    // the width of a border line above, below, left and right of a cell (a length; 0
    // draws none; drawn whatever the table-wide border mode), and the colour of the
    // cell's lines (a QColor or a 32-bit RGB value).
    static constexpr TableSetting TcWordWrap = TableSetting(60);
    static constexpr TableSetting TcBorderAbove = TableSetting(61);
    static constexpr TableSetting TcBorderBelow = TableSetting(62);
    static constexpr TableSetting TcBorderLeft = TableSetting(63);
    static constexpr TableSetting TcBorderRight = TableSetting(64);
    static constexpr TableSetting TcBorderColor = TableSetting(65);

    void setBuilding(bool on);
    bool building() const { return m_building; }

    // Writes the document to path (a failure keeps the old file).
    bool saveDocument(const QString& path, QString* error = nullptr) const;
    // Reads a file of saveDocument: without append it replaces the document (paper and
    // orientation included), with append its pages follow the present ones. A file that
    // is not whole or not of this format changes nothing and returns false.
    bool loadDocument(const QString& path, bool append, QString* error = nullptr);

signals:
    void pageStarted(int page);
    void buildingChanged(bool on);
    // The pages changed outside a build (loaded, or drawn over while not building).
    void documentChanged();

private:
    bool m_building = false;
};
