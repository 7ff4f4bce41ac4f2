#pragma once
// One recommended-list set (お勧め一覧): its table of cells read from
// system\SysExp<ID>.ini [Property] and the table page built from it.
//
// This is the least form the website output needs: the size, the picture width and the
// cells' numbers, comments and alternative texts are read; MakeHtmlSource gives a plain
// table of the cells' pictures (a cell without a picture address stays empty). The
// page's colours, titles, links and the cells' fixed keys belong to the recommended
// list window's own class and are not built here.

#include <QList>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

class cHpExpert {
public:
    void setNewIconDates(std::int16_t days) { m_newIconDates = days; }
    std::int16_t NewIconDates() const { return m_newIconDates; }

    std::int32_t lngRowS = 1;
    std::int32_t lngCols = 3;
    std::int32_t lngPictureSize = 120;

    // Reads system\SysExp<id>.ini (system\SysExp.ini for -1); a missing file reads as
    // the defaults: 2 rows by 4 columns of empty cells.
    void ExpartPropertyRead(std::int16_t id);

    // Items of a cell: 0 property number ("0" for an empty cell), 1 comment, 2 ALT
    // text, 3 picture address. Out of range: error 9.
    QString GetData(std::int32_t row, std::int32_t col, int item) const;
    void SetData(std::int32_t row, std::int32_t col, int item, const QString& text);

    // The set's table page.
    QString MakeHtmlSource() const;

private:
    struct Cell {
        QString alt, comment, number = QStringLiteral("0"), picture;
    };
    const Cell& cell(std::int32_t row, std::int32_t col) const;
    QVector<QVector<Cell>> m_cells;
    std::int16_t m_newIconDates = 0;
};
