/*
 * Turns one XlsxSheet into a workbook through libxlsxwriter, working on a ".part" file that is
 * renamed over the target only once the library has closed it without error. The used range is as
 * many rows as the sheet has and as wide as its longest row, and every cell in it gets a format
 * built from its row, its column and its place at the edge. Those formats come from a cache bound
 * to the open workbook. Failures end in an AppError 75 naming the target path, after the partial
 * file is removed.
 */
#include "platform/print/XlsxWorkbookWriter.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <tuple>

#include "platform/vb/AppError.h"

namespace {

uint8_t lineOf(XlsxSheet::Line line) {
    switch (line) {
    case XlsxSheet::Line::Thin: return LXW_BORDER_THIN;
    case XlsxSheet::Line::Medium: return LXW_BORDER_MEDIUM;
    case XlsxSheet::Line::Thick: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
    }
}

uint8_t alignOf(XlsxSheet::Align a) {
    switch (a) {
    case XlsxSheet::Align::Left: return LXW_ALIGN_LEFT;
    case XlsxSheet::Align::Centre: return LXW_ALIGN_CENTER;
    case XlsxSheet::Align::Right: return LXW_ALIGN_RIGHT;
    default: return LXW_ALIGN_NONE;
    }
}

[[noreturn]] void failed(const QString& path) {
    throw AppError(75, QStringLiteral("ファイルを書き込めませんでした。(%1)").arg(QDir::toNativeSeparators(path)),
                   QStringLiteral("XlsxWorkbookWriter"));
}

// One format per distinct look of a cell.
class Formats {
public:
    // The workbook owns the formats handed out, so none may be used after workbook_close.
    explicit Formats(lxw_workbook* book) : m_book(book) {}
    lxw_format* get(const XlsxSheet::Font& font, XlsxSheet::Align align, const QColor& fill, uint8_t top,
                    uint8_t bottom, uint8_t left, uint8_t right) {
        // Validity is part of the key because an invalid fill is stored as 0, which a fully
        // transparent valid colour also yields.
        const auto key = std::make_tuple(font.name, font.size, int(align), fill.isValid() ? fill.rgb() : 0u,
                                         fill.isValid(), top, bottom, left, right);
        if (auto it = m_cache.find(key); it != m_cache.end())
            return it->second;
        lxw_format* f = workbook_add_format(m_book);
        if (!font.name.isEmpty())
            format_set_font_name(f, font.name.toUtf8().constData());
        if (font.size > 0)
            format_set_font_size(f, font.size);
        if (align != XlsxSheet::Align::General)
            format_set_align(f, alignOf(align));
        // Horizontal and vertical alignment are separate settings in the library behind this one
        // call, so the horizontal choice above survives.
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (fill.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // The mask drops Qt's alpha byte: 0xFFFFCC00 becomes 0xFFCC00.
            format_set_bg_color(f, lxw_color_t(fill.rgb() & 0xFFFFFF));
        }
        format_set_top(f, top);
        format_set_bottom(f, bottom);
        format_set_left(f, left);
        format_set_right(f, right);
        m_cache.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* m_book;
    std::map<std::tuple<QString, double, int, QRgb, bool, uint8_t, uint8_t, uint8_t, uint8_t>, lxw_format*> m_cache;
};

} // namespace

namespace XlsxWorkbookWriter {

void write(const XlsxSheet& sheet, const QString& path) {
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    lxw_workbook* book = workbook_new(QFile::encodeName(part).constData());
    if (book == nullptr)
        failed(path);
    lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
    if (ws == nullptr) {
        // Closing is also what frees the book, and it may write the file, so the removal has to
        // come after it.
        workbook_close(book);
        QFile::remove(part);
        failed(path);
    }
    for (auto it = sheet.columnWidths.cbegin(); it != sheet.columnWidths.cend(); ++it)
        worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);

    Formats formats(book);
    const int rowCount = int(sheet.rows.size());
    // Shorter rows are padded to the widest one, so fills and lines form a full rectangle.
    int colCount = 0;
    for (const QStringList& r : sheet.rows)
        colCount = std::max(colCount, int(r.size()));
    const uint8_t inside = lineOf(sheet.insideLines), edge = lineOf(sheet.edgeLines);
    for (int r = 0; r < rowCount; ++r) {
        XlsxSheet::Font font = sheet.font;
        if (const auto f = sheet.rowFonts.find(r); f != sheet.rowFonts.end()) {
            // Name and size are overridden separately: a row font with only size 14 keeps the
            // sheet's font name.
            if (!f->name.isEmpty())
                font.name = f->name;
            if (f->size > 0)
                font.size = f->size;
        }
        const QColor fill = sheet.rowFills.value(r);
        for (int c = 0; c < colCount; ++c) {
            XlsxSheet::Align align = sheet.columnAlign.value(c, XlsxSheet::Align::General);
            // An entry for the row wins even when it is General, which cancels the column's
            // alignment.
            if (const auto a = sheet.rowAlign.find(r); a != sheet.rowAlign.end())
                align = *a;
            // A cell can lie on several edges: in a sheet of one row, both top and bottom take the
            // edge line.
            lxw_format* f = formats.get(font, align, fill, r == 0 ? edge : inside, r == rowCount - 1 ? edge : inside,
                                        c == 0 ? edge : inside, c == colCount - 1 ? edge : inside);
            const QString text = sheet.rows[r].value(c);
            // An empty text, or a column past the row's end, still becomes a blank cell carrying
            // the format; skipping it would leave gaps in the fill and the lines.
            const lxw_error e = text.isEmpty()
                                    ? worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f)
                                    : worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), f);
            if (e != LXW_NO_ERROR) {
                workbook_close(book);
                QFile::remove(part);
                failed(path);
            }
        }
    }
    // The library assembles the file only here, so a full disk or an unwritable folder shows up at
    // this point.
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(part);
        failed(path);
    }
    // rename(2) replaces the old file in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part);
        failed(path);
    }
}

} // namespace XlsxWorkbookWriter
