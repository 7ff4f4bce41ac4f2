/*
 * Loads a spreadsheet template into sheets, fonts, borders and cell styles, lets callers fill
 * copies of its sheets page by page, and draws the filled pages as tables into a PageDocument.
 * setTemplateFile must succeed before startPage, and startPage must run before cells or rows are
 * changed. startPage appends a copy of a template sheet to m_pages, and the editing methods work
 * on the last of these copies, so the template itself stays as loaded. render and renderInto turn
 * the pages into tables through renderSheet, and showPreview renders into a document that its
 * window then owns. Cells refer to styles, and styles to fonts and borders, by index, so these
 * lists are shared by the pages and replaced together with the sheets.
 */
#include "platform/print/XlsTemplateReport.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>
#include <cmath>

#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/print/XlsBinaryBook.h"
#include "platform/vb/AppError.h"

namespace {

const QString kSource = QStringLiteral("XlsTemplateReport");

// Never returns, so callers can use a handle, index or size directly after the check that calls
// this. The message carries the reason in brackets, then the path.
[[noreturn]] void unreadable(const QString& path, const QString& why) {
    throw AppError(1004, QStringLiteral("ブックを読み込めません（") + why + QStringLiteral("）：") + path, kSource);
}

// The members of the workbook's zip archive, read on demand.
class Archive {
public:
    explicit Archive(const QString& path) : m_path(path) {
        int error = 0;
        // When opening fails the constructor throws, and the destructor does not run for an object
        // whose constructor threw, so there is no handle to release.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (m_zip == nullptr)
            unreadable(path, QStringLiteral("zip"));
    }
    ~Archive() {
        // The archive is opened read-only, so the handle is released by discarding it and nothing
        // is written back.
        if (m_zip != nullptr)
            zip_discard(m_zip);
    }
    // The object owns its zip handle; a copy would release the same handle a second time.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Used for parts a workbook may lack, such as shared strings and styles. Parts read without
    // this check are required, as read throws when the name is missing.
    bool has(const QString& name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }
    QByteArray read(const QString& name) const {
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
        if (index < 0)
            unreadable(m_path, name);
        // The uncompressed size is taken from the archive's entry and limited to 64 MiB before
        // memory is allocated for it. An entry that does not state its size is refused as well.
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > 64u * 1024u * 1024u)
            unreadable(m_path, name);
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (f == nullptr)
            unreadable(m_path, name);
        // The buffer starts uninitialised, so it may be handed out only when the read filled it
        // completely; a short or failed read ends in unreadable below.
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, data.data(), st.size);
        // Closed before the count is checked, because unreadable throws and would leave the entry
        // open.
        zip_fclose(f);
        if (got != zip_int64_t(st.size))
            unreadable(m_path, name);
        return data;
    }

private:
    QString m_path;
    zip_t* m_zip = nullptr;
};

QString attr(const QXmlStreamReader& x, const char* name) {
    return x.attributes().value(QLatin1String(name)).toString();
}

// An "FFRRGGBB" colour; invalid for anything else (theme and indexed colours).
QColor argb(const QString& text) {
    // The length test keeps out six-digit colours and the empty text of an absent attribute.
    // Callers take the invalid colour as "no colour set".
    if (text.size() != 8)
        return {};
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    // The alpha byte is overwritten, so "00FF0000" also gives an opaque red.
    return ok ? QColor::fromRgb(QRgb(v | 0xff000000u)) : QColor();
}

// "AB12" as 0-based column 27, row 11; false for anything else.
bool cellRef(QStringView ref, int& col, int& row) {
    // Letters are digits in base 26 running from 1 to 26: for "AB", A gives 1, then 1 * 26 + 2 =
    // 28, and the decrement at the end makes it 27.
    col = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    // Both parts are needed: "12" stops with i at 0 and "AB" with i at the end. The limits are
    // 16384 columns and 1048576 rows, tested while the numbers are still 1-based.
    if (i == 0 || i == ref.size() || col > 16384)
        return false;
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    if (!ok || row < 1 || row > 1048576)
        return false;
    --col;
    --row;
    return true;
}

// A border side's line width in twips.
double borderWidth(const QString& style) {
    // A width of 0 means no line; renderSheet skips such sides.
    if (style.isEmpty() || style == u"none")
        return 0;
    if (style == u"hair")
        return 5;
    // The prefix also covers the dashed and dotted variants of medium.
    if (style.startsWith(u"medium"))
        return 30;
    if (style == u"thick" || style == u"double")
        return 45;
    return 15;  // thin, dashed, dotted
}

// The text of a shared string or inline string item (its runs joined, phonetic runs left out).
QString itemText(QXmlStreamReader& x, QStringView end) {
    // Expects the reader on the item's start element and leaves it on the matching end element,
    // named by end ("si" or "is"), so the caller's loop goes on behind the item. Text elements are
    // skipped while phonetic is above 0, since a phonetic run holds text elements of its own.
    QString text;
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                text += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return text;
}

// Maps the paper codes shared by Windows and spreadsheet files. Codes not listed, among them 9 for
// A4 itself, give A4.
QPageSize::PageSizeId paperOf(int code) {
    switch (code) {
    case 8: return QPageSize::A3;
    case 11: return QPageSize::A5;
    case 12: return QPageSize::JisB4;
    case 13: return QPageSize::JisB5;
    case 1: return QPageSize::Letter;
    case 5: return QPageSize::Legal;
    default: return QPageSize::A4;
    }
}

// The page document's alignment code of a cell.
int alignOf(const XlsTemplateReport::Style& s, bool number) {
    // Horizontal 0 is the general alignment, which depends on the content: numbers go right,
    // everything else left. A number with vertical 2 and horizontal 0 becomes codes[2][2],
    // RightBottom. The clamps keep values outside the known codes within the table.
    int h = s.horizontal;
    if (h == 0)
        h = number ? 3 : 1;
    static const int codes[3][3] = {
        {PageDocument::LeftTop, PageDocument::CenterTop, PageDocument::RightTop},
        {PageDocument::LeftMiddle, PageDocument::CenterMiddle, PageDocument::RightMiddle},
        {PageDocument::LeftBottom, PageDocument::CenterBottom, PageDocument::RightBottom}};
    return codes[std::clamp(s.vertical, 0, 2)][std::clamp(h, 1, 3) - 1];
}

// The preview window of a report: the pages, a print button and a close button.
class ReportPreviewWindow : public QWidget {
public:
    ReportPreviewWindow(std::unique_ptr<PageDocument> doc, QWidget* parent)
        : QWidget(parent, Qt::Window), m_doc(std::move(doc)) {
        setObjectName(QStringLiteral("XlsReportPreview"));
        // The window deletes itself, and with it the document, when it is closed. A pointer to it
        // must not be used after that.
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        auto* buttons = new QHBoxLayout;
        auto* print = new QPushButton(QStringLiteral("印刷(&P)"), this);
        print->setObjectName(QStringLiteral("pbPrint"));
        auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
        close->setObjectName(QStringLiteral("pbClose"));
        buttons->addWidget(print);
        buttons->addWidget(close);
        buttons->addStretch();
        layout->addLayout(buttons);
        m_preview = new PrintPreview(this);
        m_preview->setObjectName(QStringLiteral("ppvReport"));
        layout->addWidget(m_preview, 1);
        // The preview gets a plain pointer; m_doc keeps the ownership, and the print button prints
        // from the same document.
        m_preview->setDocument(m_doc.get());
        m_preview->setZoomMode(PrintPreview::ZoomMode::PageWidth);
        connect(print, &QPushButton::clicked, this, [this] { PrintJob::printWithDialog(*m_doc, this); });
        connect(close, &QPushButton::clicked, this, &QWidget::close);
    }
    PageDocument* document() const { return m_doc.get(); }

protected:
    // The page fits the view once the window's layout has sized it.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // A zero timer runs the refresh after the pending events. With m_preview as its context
        // object the call is dropped if the preview is destroyed first.
        QTimer::singleShot(0, m_preview, [p = m_preview] { p->refresh(); });
    }

private:
    std::unique_ptr<PageDocument> m_doc;
    PrintPreview* m_preview = nullptr;
};

// The parts of an Office Open XML workbook.
void readOpenXml(const QString& path, XlsTemplateReport::Book& book) {
    using Sheet = XlsTemplateReport::Sheet;
    using Font = XlsTemplateReport::Font;
    using Borders = XlsTemplateReport::Borders;
    using Style = XlsTemplateReport::Style;
    using Row = XlsTemplateReport::Row;
    using Cell = XlsTemplateReport::Cell;
    // Throws through unreadable on the first part that is missing or malformed. The destructor
    // then closes the archive, and book may be left partly filled, which is why setTemplateFile
    // passes in a local one.
    Archive zip(path);
    std::vector<Sheet>& sheets = book.sheets;
    std::vector<Font>& fonts = book.fonts;
    std::vector<QColor> fills;
    std::vector<Borders>& borders = book.borders;
    std::vector<Style>& styles = book.styles;
    QStringList shared;

    // The reading loops end both at the end of the document and at an XML error, so this has to be
    // called after each loop to tell the two apart.
    const auto parseError = [&path](const QXmlStreamReader& x, const QString& part) {
        if (x.hasError())
            unreadable(path, part);
    };

    // The sheets in workbook order and the parts that hold them.
    std::map<QString, QString> targets;
    {
        QXmlStreamReader x(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"Relationship")
                targets[attr(x, "Id")] = attr(x, "Target");
        }
        parseError(x, QStringLiteral("workbook.xml.rels"));
    }
    QList<std::pair<QString, QString>> sheetParts;
    {
        QXmlStreamReader x(zip.read(QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"sheet") {
                QString id;
                // The relationship id is written with a namespace prefix (r:id). Comparing the
                // local name finds it whatever prefix the file uses.
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == u"id")
                        id = a.value().toString();
                // Targets starting with a slash count from the root of the archive, others from
                // xl/: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". An unknown id
                // gives just "xl/", which fails later when the part is read.
                QString target = targets[id];
                if (target.startsWith(u'/'))
                    target = target.mid(1);
                else
                    target.prepend(QStringLiteral("xl/"));
                sheetParts.append({attr(x, "name"), target});
            }
        }
        parseError(x, QStringLiteral("workbook.xml"));
    }
    if (zip.has(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader x(zip.read(QStringLiteral("xl/sharedStrings.xml")));
        while (!x.atEnd()) {
            x.readNext();
            // Each item is appended even when its text is empty, because cells refer to shared
            // strings by position.
            if (x.isStartElement() && x.name() == u"si")
                shared << itemText(x, u"si");
        }
        parseError(x, QStringLiteral("sharedStrings.xml"));
    }
    if (zip.has(QStringLiteral("xl/styles.xml"))) {
        QXmlStreamReader x(zip.read(QStringLiteral("xl/styles.xml")));
        // The name of the enclosing list decides what an element means. The differential formats
        // (dxfs) and cellStyleXfs are tracked only so that their own fonts, fills and xf elements
        // do not land in the lists that cells index into.
        QString sectionName;
        // The border side whose line is being read, or -1 outside the four sides, so that a colour
        // is stored only for a known side. The order is top, bottom, left, right, and renderSheet
        // indexes width and color the same way.
        int side = -1;
        bool inFill = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const QStringView n = x.name();
                if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs" ||
                    n == u"dxfs") {
                    sectionName = n.toString();
                } else if (sectionName == u"fonts") {
                    if (n == u"font")
                        fonts.emplace_back();
                    else if (!fonts.empty()) {
                        Font& f = fonts.back();
                        // For b, i and u the bare element without "val" switches the property on,
                        // since the empty text differs from "0" and "none".
                        if (n == u"name")
                            f.name = attr(x, "val");
                        else if (n == u"sz")
                            f.size = attr(x, "val").toDouble();
                        else if (n == u"b")
                            f.bold = attr(x, "val") != u"0";
                        else if (n == u"i")
                            f.italic = attr(x, "val") != u"0";
                        else if (n == u"u")
                            f.underline = attr(x, "val") != u"none";
                        else if (n == u"color")
                            f.color = argb(attr(x, "rgb"));
                    }
                } else if (sectionName == u"fills") {
                    if (n == u"fill") {
                        // Every fill takes a place in the list, with an invalid colour until a
                        // solid pattern supplies one. Skipping the others would shift the indexes
                        // that fillId uses.
                        fills.emplace_back();
                        inFill = false;
                    } else if (n == u"patternFill") {
                        inFill = attr(x, "patternType") == u"solid";
                    } else if (n == u"fgColor" && inFill && !fills.empty()) {
                        fills.back() = argb(attr(x, "rgb"));
                    }
                } else if (sectionName == u"borders") {
                    if (n == u"border") {
                        borders.emplace_back();
                        side = -1;
                    } else if (!borders.empty() && (n == u"top" || n == u"bottom" || n == u"left" || n == u"right")) {
                        side = n == u"top" ? 0 : n == u"bottom" ? 1 : n == u"left" ? 2 : 3;
                        borders.back().width[side] = borderWidth(attr(x, "style"));
                    } else if (n == u"color" && side >= 0 && !borders.empty()) {
                        borders.back().color[side] = argb(attr(x, "rgb"));
                    }
                } else if (sectionName == u"cellXfs") {
                    if (n == u"xf") {
                        Style s;
                        s.font = attr(x, "fontId").toInt();
                        // The fill is resolved to its colour here, which needs the fills to come
                        // before cellXfs in the part. Font and border stay indexes and are checked
                        // only when they are used.
                        const int fill = attr(x, "fillId").toInt();
                        if (fill >= 0 && size_t(fill) < fills.size())
                            s.fill = fills[size_t(fill)];
                        s.borders = attr(x, "borderId").toInt();
                        styles.push_back(s);
                    } else if (n == u"alignment" && !styles.empty()) {
                        Style& s = styles.back();
                        const QString h = attr(x, "horizontal");
                        // Values other than these, such as general or an absent attribute, become
                        // 0, and alignOf then decides by content.
                        s.horizontal = h == u"left" ? 1 : (h == u"center" || h == u"centerContinuous") ? 2 : h == u"right" ? 3 : 0;
                        const QString v = attr(x, "vertical");
                        // Bottom is the default when the attribute is missing.
                        s.vertical = v == u"top" ? 0 : v == u"center" ? 1 : 2;
                        s.wrap = attr(x, "wrapText") == u"1" || attr(x, "wrapText") == u"true";
                    }
                }
            } else if (x.isEndElement()) {
                const QStringView n = x.name();
                if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs" ||
                    n == u"dxfs")
                    sectionName.clear();
                else if (n == u"top" || n == u"bottom" || n == u"left" || n == u"right")
                    side = -1;
            }
        }
        parseError(x, QStringLiteral("styles.xml"));
    }
    for (const auto& [name, part] : sheetParts) {
        Sheet sheet;
        sheet.name = name;
        QXmlStreamReader x(zip.read(part));
        int rowIndex = -1;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const QStringView n = x.name();
            if (n == u"sheetFormatPr") {
                if (!attr(x, "defaultRowHeight").isEmpty())
                    sheet.defaultRowHeight = attr(x, "defaultRowHeight").toDouble();
                // Column widths are given in characters; at 7 pixels a character they are rounded
                // to whole pixels: 8.38 * 7 + 0.5 = 59.16, cut to 59.
                if (!attr(x, "defaultColWidth").isEmpty())
                    sheet.defaultColWidth = std::trunc(attr(x, "defaultColWidth").toDouble() * 7 + 0.5);
            } else if (n == u"col") {
                const int first = attr(x, "min").toInt(), last = std::min(attr(x, "max").toInt(), 16384);
                const double px = std::trunc(attr(x, "width").toDouble() * 7 + 0.5);
                const bool hidden = attr(x, "hidden") == u"1";
                // One element can span all columns up to 16384 merely to set a width, so at most
                // 256 columns from its first one are stored. With min 1 and max 16384 these are
                // indexes 0 to 255; the rest keep the default width.
                for (int c = std::max(first, 1); c <= last && c - first < 256; ++c)
                    sheet.colWidths[c - 1] = hidden ? 0 : px;
            } else if (n == u"row") {
                rowIndex = attr(x, "r").toInt() - 1;
                // A row without a number follows the highest row read so far, or is the first one.
                if (rowIndex < 0)
                    rowIndex = sheet.rows.empty() ? 0 : sheet.rows.rbegin()->first + 1;
                Row& row = sheet.rows[rowIndex];
                // Without "ht" the height keeps its initial value. A negative height counts as not
                // set and makes the sheet's default apply; 0 hides the row, hence hidden is tested
                // last.
                if (!attr(x, "ht").isEmpty())
                    row.height = attr(x, "ht").toDouble();
                if (attr(x, "hidden") == u"1")
                    row.height = 0;
            } else if (n == u"c" && rowIndex >= 0) {
                int col = 0, row = 0;
                if (!cellRef(attr(x, "r"), col, row))
                    unreadable(path, part);
                // The inner loop consumes the cell up to its end element. Formula elements match
                // neither branch, so only the stored result is taken.
                Cell cell;
                cell.style = attr(x, "s").toInt();
                const QString type = attr(x, "t");
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isEndElement() && x.name() == u"c")
                        break;
                    if (!x.isStartElement())
                        continue;
                    if (x.name() == u"v") {
                        const QString v = x.readElementText();
                        if (type == u"s") {
                            // An index outside the shared strings gives an empty text instead of
                            // an error.
                            cell.text = shared.value(v.toInt());
                        } else if (type == u"b") {
                            cell.text = v == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                        } else {
                            cell.text = v;
                            // A missing type means number. Formula texts and error values keep the
                            // flag off and so are aligned left under general alignment.
                            cell.number = type.isEmpty() || type == u"n";
                        }
                    } else if (x.name() == u"is") {
                        cell.text = itemText(x, u"is");
                    }
                }
                // The place comes from the cell's own reference, not from the row element around
                // it. If the reference occurs twice, the later cell replaces the earlier one.
                sheet.rows[row].cells[col] = cell;
            } else if (n == u"mergeCell") {
                // The corners are sorted, and QRect includes both of them: "B2:D2" gives left 1,
                // right 3 and a width of 3. Anything that is not two valid references is passed
                // over.
                const QStringList ends = attr(x, "ref").split(u':');
                int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
                if (ends.size() == 2 && cellRef(ends[0], c1, r1) && cellRef(ends[1], c2, r2))
                    sheet.merges.append(QRect(QPoint(std::min(c1, c2), std::min(r1, r2)), QPoint(std::max(c1, c2), std::max(r1, r2))));
            } else if (n == u"pageMargins") {
                // This order fixes the meaning of margins[0] to margins[3], which render relies
                // on. The values are in inches.
                const char* names[4] = {"left", "top", "right", "bottom"};
                for (int i = 0; i < 4; ++i)
                    if (!attr(x, names[i]).isEmpty())
                        sheet.margins[i] = attr(x, names[i]).toDouble();
            } else if (n == u"pageSetup") {
                if (!attr(x, "paperSize").isEmpty())
                    sheet.paperSize = attr(x, "paperSize").toInt();
                sheet.landscape = attr(x, "orientation") == u"landscape";
            }
        }
        parseError(x, part);
        sheets.push_back(std::move(sheet));
    }
}

// An OLE compound file: the binary workbook of BIFF.
bool isCompoundFile(const QString& path) {
    // The format is told by the first eight bytes, not by the file's extension. A file that cannot
    // be opened gives false and then fails as a zip archive.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray::fromHex("d0cf11e0a1b11ae1");
}

} // namespace

XlsTemplateReport::XlsTemplateReport() = default;
XlsTemplateReport::~XlsTemplateReport() = default;

// ---- reading the workbook ----

void XlsTemplateReport::setTemplateFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw AppError(53, QStringLiteral("ファイルが見つかりません。：") + path, kSource);
    // Everything is read into a local book first, so a throw leaves the previous template and its
    // pages untouched.
    Book book;
    if (isCompoundFile(path)) {
        QFile f(path);
        // The size is checked before readAll brings the whole file into memory.
        if (!f.open(QIODevice::ReadOnly) || f.size() > XlsBinaryBook::kMaxFileSize)
            unreadable(path, QStringLiteral("xls"));
        const QString why = XlsBinaryBook::read(f.readAll(), book);
        if (!why.isEmpty())
            unreadable(path, why);
    } else {
        readOpenXml(path, book);
    }
    if (book.sheets.empty())
        unreadable(path, QStringLiteral("sheets"));
    // style, font and borders fall back to the first entry of their list, so none of the three may
    // be empty. A workbook without a styles part gets one default entry in each.
    if (book.fonts.empty())
        book.fonts.emplace_back();
    if (book.borders.empty())
        book.borders.emplace_back();
    if (book.styles.empty())
        book.styles.emplace_back();

    m_path = path;
    m_sheets = std::move(book.sheets);
    m_fonts = std::move(book.fonts);
    m_borders = std::move(book.borders);
    m_styles = std::move(book.styles);
    // Pages filled from the old template hold style indexes into the lists just replaced, so they
    // are dropped.
    startReport();
}

bool XlsTemplateReport::canRead(const QString& path, QString* why) {
    try {
        // Reads the whole file into a temporary object, so the answer costs as much as loading but
        // changes no report. Only AppError is turned into false; other exceptions pass through.
        XlsTemplateReport probe;
        probe.setTemplateFile(path);
        return true;
    } catch (const AppError& e) {
        if (why != nullptr)
            *why = e.description();
        return false;
    }
}

QStringList XlsTemplateReport::sheetNames() const {
    QStringList names;
    for (const Sheet& s : m_sheets)
        names << s.name;
    return names;
}

const XlsTemplateReport::Style& XlsTemplateReport::style(int index) const {
    // An index outside the list gives the first entry, so the list must not be empty;
    // setTemplateFile sees to that.
    return index >= 0 && size_t(index) < m_styles.size() ? m_styles[size_t(index)] : m_styles.front();
}

const XlsTemplateReport::Font& XlsTemplateReport::font(int index) const {
    return index >= 0 && size_t(index) < m_fonts.size() ? m_fonts[size_t(index)] : m_fonts.front();
}

const XlsTemplateReport::Borders& XlsTemplateReport::borders(int index) const {
    return index >= 0 && size_t(index) < m_borders.size() ? m_borders[size_t(index)] : m_borders.front();
}

// ---- pages ----

void XlsTemplateReport::startReport() {
    // Drops the pages and the marker positions but keeps the loaded template, so that a new report
    // can start from it.
    m_pages.clear();
    m_pageOpen = false;
    m_template = -1;
    m_markers.clear();
}

const XlsTemplateReport::Sheet& XlsTemplateReport::templateOf(const QString& name) const {
    // The comparison is exact, including case, and the first match wins. The reference points into
    // m_sheets, which startPage uses to work out the index.
    for (const Sheet& s : m_sheets)
        if (s.name == name)
            return s;
    throw AppError(9, QStringLiteral("シートがありません：") + name, kSource);
}

void XlsTemplateReport::startPage(const QString& sheetName) {
    if (m_sheets.empty())
        throw AppError(1004, QStringLiteral("テンプレートが設定されていません。"), kSource);
    // Looked up before endPage and push_back, so an unknown name throws with the current page
    // unchanged.
    const Sheet& sheet = templateOf(sheetName);
    endPage();
    m_pages.push_back(sheet);
    m_pageOpen = true;
    m_template = int(&sheet - m_sheets.data());
    m_markers.clear();
    // Rows and columns are visited in ascending order and try_emplace keeps an existing entry, so
    // a text that occurs more than once is found at its topmost, then leftmost cell. The stored
    // pair is column first, then row.
    for (const auto& [r, row] : sheet.rows)
        for (const auto& [c, cell] : row.cells)
            if (!cell.text.isEmpty())
                m_markers.try_emplace(cell.text, c, r);
}

void XlsTemplateReport::endPage() {
    m_pageOpen = false;
}

XlsTemplateReport::Sheet& XlsTemplateReport::current() {
    // Goes by the list of pages alone, so after endPage the last page can still be changed.
    if (m_pages.empty())
        throw AppError(1004, QStringLiteral("ページが開始されていません。"), kSource);
    return m_pages.back();
}

bool XlsTemplateReport::findMarker(const QString& marker, int& col, int& row) const {
    // Answers from the positions recorded by startPage. Texts changed since then do not matter, so
    // a marker is still found after its cell has been filled; copyRow does not move these
    // positions either.
    const auto it = m_markers.find(marker);
    if (m_template < 0 || it == m_markers.end()) {
        col = row = -1;
        return false;
    }
    col = it->second.first;
    row = it->second.second;
    return true;
}

void XlsTemplateReport::cellByMarker(const QString& marker, int& col, int& row) const {
    // Searches the last page as it is now, unlike findMarker, so an overwritten marker is no
    // longer found and a copied one can be. The first match by row, then column, is returned.
    if (!m_pages.empty())
        for (const auto& [r, rowData] : m_pages.back().rows)
            for (const auto& [c, cell] : rowData.cells)
                if (cell.text == marker) {
                    col = c;
                    row = r;
                    return;
                }
    throw AppError(1004, QStringLiteral("セルが見つかりません：") + marker, kSource);
}

QString XlsTemplateReport::cellValue(int col, int row) const {
    if (m_pages.empty())
        return {};
    // Uses find instead of operator[], so reading an absent cell does not create it.
    const auto r = m_pages.back().rows.find(row);
    if (r == m_pages.back().rows.end())
        return {};
    const auto c = r->second.cells.find(col);
    return c == r->second.cells.end() ? QString() : c->second.text;
}

void XlsTemplateReport::setCellValue(int col, int row, const QString& text) {
    if (col < 0 || row < 0)
        throw AppError(1004, QStringLiteral("セルの位置が正しくありません。"), kSource);
    // Creates the row and the cell when they are missing; an existing cell keeps its style.
    // Clearing number makes digits set here align left unless the style says otherwise.
    Cell& cell = current().rows[row].cells[col];
    cell.text = text;
    cell.number = false;
}

double XlsTemplateReport::rowHeight(int row) const {
    if (m_pages.empty())
        return 0;
    const Sheet& s = m_pages.back();
    const auto r = s.rows.find(row);
    // In points. A row that is absent or has no height of its own takes the sheet's default, the
    // same rule as in renderSheet.
    return r == s.rows.end() || r->second.height < 0 ? s.defaultRowHeight : r->second.height;
}

void XlsTemplateReport::setRowHeight(int row, double points) {
    if (row < 0)
        throw AppError(1004, QStringLiteral("行の位置が正しくありません。"), kSource);
    // Negative values are raised to 0, because a negative height would be read as "use the
    // default".
    current().rows[row].height = std::max(0.0, points);
}

void XlsTemplateReport::copyRow(int from, int to) {
    if (from < 0 || to < 0)
        throw AppError(1004, QStringLiteral("行の位置が正しくありません。"), kSource);
    Sheet& s = current();
    if (from == to)
        return;
    const auto src = s.rows.find(from);
    // Texts, styles and height are all replaced. An absent source row empties the target and gives
    // it the default height.
    s.rows[to] = src == s.rows.end() ? Row{} : src->second;
    // Merges of the target row give way to the source row's.
    s.merges.erase(std::remove_if(s.merges.begin(), s.merges.end(),
                                  [to](const QRect& m) { return m.top() <= to && m.bottom() >= to; }),
                   s.merges.end());
    // Iterates over a copy, because the loop appends to s.merges. Only merges lying wholly in the
    // source row are repeated: copying row 5 to row 8 moves its merge down by 3, while one
    // spanning rows 5 and 6 is not copied.
    const QList<QRect> merges = s.merges;
    for (const QRect& m : merges)
        if (m.top() == from && m.bottom() == from)
            s.merges.append(m.translated(0, to - from));
}

// ---- drawing ----

void XlsTemplateReport::render(PageDocument& doc) const {
    if (!m_pages.empty()) {
        // Paper and orientation are set once, from the first page, and hold for the whole
        // document. Margins are set anew for every page.
        doc.setPaperSize(paperOf(m_pages.front().paperSize));
        doc.setOrientation(m_pages.front().landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    doc.setBuilding(true);
    doc.startDoc();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const Sheet& s = m_pages[i];
        // Margins go from inches to twips, 0.75 inch giving 1080. They are set before setCurrentY
        // because that reads the top margin back.
        doc.setMarginLeft(s.margins[0] * PrintUnits::kTwipsPerInch);
        doc.setMarginTop(s.margins[1] * PrintUnits::kTwipsPerInch);
        doc.setMarginRight(s.margins[2] * PrintUnits::kTwipsPerInch);
        doc.setMarginBottom(s.margins[3] * PrintUnits::kTwipsPerInch);
        if (i > 0)
            doc.newPage();
        doc.setCurrentY(doc.marginTop());
        renderSheet(doc, s, Placement{});
    }
    doc.endDoc();
    doc.setBuilding(false);
}

// For a document the caller has already started: paper, margins, start and end are left alone, and
// the first page is drawn at the current position.
void XlsTemplateReport::renderInto(PageDocument& doc) const { renderInto(doc, Placement{}); }

void XlsTemplateReport::renderInto(PageDocument& doc, const Placement& placement) const {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (i > 0) {
            doc.newPage();
            doc.setCurrentY(doc.marginTop());
        }
        renderSheet(doc, m_pages[i], placement);
    }
}

void XlsTemplateReport::renderSheet(PageDocument& doc, const Sheet& s, const Placement& placement) const {
    // The used range: every cell with a text or a format, and the merges.
    int rows = 0, cols = 0;
    for (const auto& [r, row] : s.rows) {
        for (const auto& [c, cell] : row.cells)
            if (!cell.text.isEmpty() || cell.style != 0) {
                rows = std::max(rows, r + 1);
                cols = std::max(cols, c + 1);
            }
    }
    for (const QRect& m : s.merges) {
        rows = std::max(rows, m.bottom() + 1);
        cols = std::max(cols, m.right() + 1);
    }
    if (rows == 0 || cols == 0)
        return;
    // 1440 twips per inch over 96 pixels, so a 59 pixel column becomes 885 twips. Table rows and
    // columns are numbered from 1, hence the + 1 in the calls below.
    constexpr double kTwipsPerPixel = 15;  // at 96 dots per inch
    doc.setTextAlign(placement.centred ? PageDocument::CenterTop : PageDocument::LeftTop);
    doc.setTableBorder(PageDocument::BorderNone);
    doc.startTable();
    doc.setTableCell(PageDocument::TcCols, cols);
    doc.setTableCell(PageDocument::TcRows, rows);
    // Limited to the number of rows the table has.
    doc.setTableHeadingRows(std::min(placement.headingRows, rows));
    for (int c = 0; c < cols; ++c) {
        const auto w = s.colWidths.find(c);
        doc.setTableCell(PageDocument::TcColWidth, (w == s.colWidths.end() ? s.defaultColWidth : w->second) * kTwipsPerPixel,
                         0, c + 1);
    }
    const auto heightOf = [&s](int r) {
        const auto it = s.rows.find(r);
        return it == s.rows.end() || it->second.height < 0 ? s.defaultRowHeight : it->second.height;
    };
    for (int r = 0; r < rows; ++r)
        doc.setTableCell(PageDocument::TcRowHeight, heightOf(r) * PrintUnits::kTwipsPerPoint, r + 1);
    const auto cellAt = [&s](int c, int r) -> const Cell* {
        const auto row = s.rows.find(r);
        if (row == s.rows.end())
            return nullptr;
        const auto cell = row->second.cells.find(c);
        return cell == row->second.cells.end() ? nullptr : &cell->second;
    };
    const auto bordersOf = [this, &cellAt](int c, int r) -> const Borders* {
        const Cell* cell = cellAt(c, r);
        if (cell == nullptr)
            return nullptr;
        const int b = style(cell->style).borders;
        // Border entry 0 counts as no lines, and so does an index outside the list; borders would
        // return the first entry instead.
        return b > 0 && size_t(b) < m_borders.size() ? &m_borders[size_t(b)] : nullptr;
    };
    // A merge draws from its top-left cell; its sides take the lines of the cells on them.
    std::map<std::pair<int, int>, QRect> mergeAt;
    for (const QRect& m : s.merges)
        mergeAt[{m.left(), m.top()}] = m;

    for (const QRect& m : s.merges) {
        if (m.width() > 1)
            doc.setTableCell(PageDocument::TcColSpan, m.width(), m.top() + 1, m.left() + 1);
        if (m.height() > 1)
            doc.setTableCell(PageDocument::TcRowSpan, m.height(), m.top() + 1, m.left() + 1);
    }
    for (const auto& [r, row] : s.rows) {
        // The rows are in ascending order, so the first one beyond the used range ends the loop.
        // Such rows can exist with only a height.
        if (r >= rows)
            break;
        for (const auto& [c, cell] : row.cells) {
            if (c >= cols)
                break;
            const Style& st = style(cell.style);
            const int tr = r + 1, tc = c + 1;
            const auto merge = mergeAt.find({c, r});
            const QRect area = merge != mergeAt.end() ? merge->second : QRect(c, r, 1, 1);
            QString text = cell.text;
            // A leading apostrophe is the spreadsheet's mark for "treat as text" and is not
            // printed. Only one is removed, and only from this copy, so cellValue still returns
            // it.
            if (text.startsWith(u'\''))
                text.remove(0, 1);
            if (!text.isEmpty()) {
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                doc.setTableCell(PageDocument::TcText, text, tr, tc);
                const Font& f = font(st.font);
                if (!f.name.isEmpty())
                    doc.setTableCell(PageDocument::TcFontName, f.name, tr, tc);
                doc.setTableCell(PageDocument::TcFontSize, f.size, tr, tc);
                if (f.bold)
                    doc.setTableCell(PageDocument::TcFontBold, true, tr, tc);
                if (f.italic)
                    doc.setTableCell(PageDocument::TcFontItalic, true, tr, tc);
                if (f.underline)
                    doc.setTableCell(PageDocument::TcFontUnderline, true, tr, tc);
                if (f.color.isValid())
                    doc.setTableCell(PageDocument::TcForeColor, f.color, tr, tc);
                // The placement overrides the vertical alignment on a copy, leaving the style
                // shared by other cells as it is.
                Style placed = st;
                if (placement.middle)
                    placed.vertical = 1;
                doc.setTableCell(PageDocument::TcAlign, alignOf(placed, cell.number), tr, tc);
                if (!st.wrap)
                    doc.setTableCell(PageDocument::TcWordWrap, false, tr, tc);
            }
            if (st.fill.isValid())
                doc.setTableCell(PageDocument::TcBackColor, st.fill, tr, tc);
            // Sides: above from the top-left cell, below from the bottom-left, left from
            // the top-left, right from the top-right.
            const Borders* sides[4] = {bordersOf(area.left(), area.top()), bordersOf(area.left(), area.bottom()),
                                       bordersOf(area.left(), area.top()), bordersOf(area.right(), area.top())};
            // A table cell takes one border colour, so the first valid one wins in the order
            // above, below, left, right. Sides without a line are skipped and cannot supply it.
            QColor lineColor;
            static const PageDocument::TableSetting settings[4] = {PageDocument::TcBorderAbove, PageDocument::TcBorderBelow,
                                                                   PageDocument::TcBorderLeft, PageDocument::TcBorderRight};
            for (int side = 0; side < 4; ++side) {
                if (sides[side] == nullptr || sides[side]->width[side] <= 0)
                    continue;
                doc.setTableCell(settings[side], sides[side]->width[side], tr, tc);
                if (!lineColor.isValid() && sides[side]->color[side].isValid())
                    lineColor = sides[side]->color[side];
            }
            if (lineColor.isValid())
                doc.setTableCell(PageDocument::TcBorderColor, lineColor, tr, tc);
        }
    }
    doc.endTable();
}

QWidget* XlsTemplateReport::showPreview(const QString& title, const QRect& rect, QWidget* parent) const {
    // The pages are rendered now, so later changes to the report do not reach an open preview.
    auto doc = std::make_unique<PageDocument>();
    render(*doc);
    auto* window = new ReportPreviewWindow(std::move(doc), parent);
    window->setWindowTitle(title);
    // An empty rectangle leaves size and position to the window system.
    if (rect.width() > 0 && rect.height() > 0) {
        // A window-state rectangle: the frame's corner and the inside's size.
        window->resize(rect.size());
        window->move(rect.topLeft());
    }
    window->show();
    window->raise();
    return window;
}
