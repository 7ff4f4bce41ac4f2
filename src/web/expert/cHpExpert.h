#pragma once
// One recommended-list set (お勧め一覧) in memory: the table's size and style, the row
// titles and the cells (property number, comment, alternative text, picture path), its
// settings file system\SysExp<ID>.ini [Property], the table page built from it and the
// cell pictures scaled for that page.
//
// Callers: the recommended list window keeps one instance while it is open; the output
// run makes one per set. A new instance has no table until ExpartPropertyRead or
// RedimArray runs. The layout fields store what they are given; RedimArray (not the
// fields lngRowS / lngCols) resizes the table. An index outside the table raises
// VbError 9.
//
// The sets are the rows of お勧め一覧 read with SetsQuery(): the n-th (from 0) set's page
// is TablePageName(n) in Html\option\, and the window numbers its embedding tag the same
// way, so both read the table in this one order.
//
// Settings file: every key is written on each save in the order of the key table below,
// through the INI layer (one locked write that replaces the file whole; keys of rows and
// cells beyond the current size stay from an earlier, larger set and are not read).
// Texts are stored raw up to their first line break. Cell comments and alternative
// texts are written as the set's default texts.
//
//     rows cols TableHeight TableWdith FontSize BackColor BackColor2 BackColor3
//     BorderColor BorderWidth PictureSize TargetType DefaultTag DefaultAlt
//     then per row r: Title<r>, and per column c: <r>-<c>No <r>-<c>Comments <r>-<c>Alt
//
// One thread; an instance belongs to one caller.

#include <QString>
#include <QVector>
#include <cstdint>

namespace ldb {
class Database;
}

class cHpExpert {
public:
    // The built-in default comment and alternative text, and the place-holder of the
    // page frame that the table replaces.
    static QString GetDefaultTag();
    static QString GetDefaultAlt();
    static QString FixedKey();
    // A text of the set file (the default comment, the alternative text, a row title) is
    // kept up to its first line break and at most this many characters.
    static constexpr int kTextCharacters = 1023;

    // The one query the window and the output run read the sets with.
    static QString SetsQuery();
    // "picturetable.htm" for position 0, "picturetable<position + 1>.htm" after it.
    static QString TablePageName(int position);
    // AppFolder() + "system\SysExp<id>.ini" (SysExp.ini, the new-set template, for -1).
    static QString SettingsPath(qint64 id);

    // A cell's property number when its text is one to nine digits, else 0 (an empty
    // cell): cell numbers come from a file the staff can edit and reach SQL only so.
    static std::int32_t CellNumber(const QString& text);

    // Days within which a property counts as new; MakeHtmlSource sets it per property
    // from the kind's second new mark.
    void setNewIconDates(std::int16_t days) { m_newIconDates = days; }
    std::int16_t NewIconDates() const { return m_newIconDates; }
    // On while the window builds its preview: a cell picture that names no existing
    // file is shown as "nowprinting.gif".
    bool PreviewMode = false;
    // Stored for the preview; nothing here reads it.
    QString ResizeFolder;

    QString DefaultTag;
    QString DefaultAlt;
    std::int32_t lngPictureSize = 0;  // width the callers scale the cell pictures to
    std::int32_t lngCols = 0;         // highest column index
    std::int32_t lngRowS = 0;         // highest row index
    std::int32_t lngTableHeight = 0;
    std::int32_t lngTableWidth = 0;
    std::int32_t lngFontSize = 0;
    QString strBackColor;   // RRGGBB of rows 0, 2, 4, ...
    QString strBackColor2;  // RRGGBB of rows 1, 3, ...
    QString strBackColor3;  // RRGGBB of the page around the table
    std::int32_t lngBorderWidth = 0;
    QString strBorderColor;
    std::int16_t intTargetType = 0;  // 0 _blank, 1 _parent, 2 _self, other _top

    // Reads system\SysExp<id>.ini (SysExp.ini for -1). A missing file or key gives its
    // default: 2 rows by 4 columns of empty cells, 480 x 240, font 13, white rows and
    // page, black 2-pixel border, picture 120, "_blank", the built-in texts.
    // A value that does not fit its field raises the reader's SettingsKeyError.
    void ExpartPropertyRead(qint64 id);
    // Writes system\SysExp<id>.ini whole (id >= 1). Raises VbError 75 when the file
    // cannot be written: then the file holds what it held before.
    void ExpartPropertyWrite(qint64 id) const;
    // Deletes system\SysExp<id>.ini, read-only or not; VbError 53 when it is missing,
    // 75 when it cannot be removed.
    static void DeleteProperty(qint64 id);

    // Items of a cell: 0 property number ("0" empty), 1 comment, 2 alternative text,
    // 3 picture path; 4 the row's title (column ignored). An empty comment or
    // alternative text stores the current default; any other item stores nothing and
    // reads "".
    QString GetData(std::int32_t row, std::int32_t col, int item) const;
    void SetData(std::int32_t row, std::int32_t col, int item, const QString& text);
    // A new empty table with the highest indexes rows and cols: every cell "0" with the
    // current default texts, no titles; sets lngRowS and lngCols.
    void RedimArray(std::int32_t rows, std::int32_t cols);

    // The table page: XHTML declaring Shift_JIS, lines joined by CR LF, no final break;
    // the cells' properties read live from the main database (per table row one bound
    // read of its properties and one of their rent changes; T_取扱物件 before T_不要物件). Fixed keys of titles, comments and
    // alternative texts are filled with values escaped for HTML; the texts themselves
    // are the office's markup and stay raw. A database error reaches the caller and
    // no page is returned. Sets NewIconDates per shown property.
    QString MakeHtmlSource();

    // Cell pictures, the same rule for the output run and the window's preview.
    // The picture a property's cell shows: the class pictures of Html\option\ for
    // 物件分類 1-3, member.gif for a members-only first photo, else the first photo
    // itself; "" when a 通常 property has no first photo. A property in neither table
    // reads as 通常 for the preview; the output run (unknownIsEmpty) gives it "".
    static QString CellPictureSource(ldb::Database& db, std::int32_t number, bool unknownIsEmpty = false);
    enum ConvertResult : int { Refused = 1, RefusedDrawing = 2, Converted = 3 };
    // What becomes of a picture that is neither JPEG nor GIF: the window's preview
    // writes it in its own format (PNG, BMP, TIFF); the output run's pages take JPEG
    // and GIF only, so it writes no copy there (Converted, and no file).
    enum class OtherTypes { OwnFormat, NotWritten };
    // Writes the picture scaled to width (height in proportion, halves to even) into
    // folder (a system path ending in '\') under its own name, in its own format (JPEG
    // at quality 80, GIF, others as `others` says). An existing copy is removed first.
    // Raises AppError (481) when the picture cannot be read, its own format not written
    // (PCX with OwnFormat), or the copy not written.
    static ConvertResult ConvertPicture(const QString& source, std::int32_t width, const QString& folder,
                                        OtherTypes others = OtherTypes::OwnFormat);

    // This process's preview page Html\option\test-preview.<tag>.html and picture folder
    // Html\option\preview\<tag>\ (tag: user, computer, process), so that users
    // previewing at the same time never touch each other's files.
    static QString PreviewPagePath();
    static QString PreviewFolder();
    // Writes the page whole in Shift_JIS with CR LF (no final break added); VbError 75
    // when it cannot be written.
    static void WritePage(const QString& path, const QString& page);
    // Removes this process's preview pictures, their folder and its preview page.
    static void ClearPreviewFolder();

private:
    struct Cell {
        QString alt, comment, number = QStringLiteral("0"), picture;
    };
    Cell& cell(std::int32_t row, std::int32_t col);
    const Cell& cell(std::int32_t row, std::int32_t col) const;
    void checkRow(std::int32_t row) const;
    QVector<QString> m_titles;
    QVector<QVector<Cell>> m_cells;
    std::int16_t m_newIconDates = 0;
};
