#pragma once
// What the grid find dialog (dTextFind) needs of a list grid: the grid control's
// own column, cell, search and selection members. The list grids implement it;
// rows before the first data row (the caption row 0) are never returned by FindRow.

#include <QString>

class TextFindTarget {
public:
    virtual ~TextFindTarget() = default;

    // Data type code of a Boolean column.
    static constexpr int flexDTBoolean = 11;

    virtual int Cols() const = 0;
    virtual bool ColHidden(int col) const = 0;
    virtual int ColDataType(int col) const = 0;
    // Text of a cell; row 0 holds the captions.
    virtual QString Cell(int row, int col) const = 0;
    virtual QString ColKey(int col) const = 0;
    // The column of a key; -1 when none.
    virtual int ColIndex(const QString& key) const = 0;
    // The first row from startRow on whose cell in col equals the text (fullMatch)
    // or begins with it; -1 when none.
    virtual int FindRow(const QString& text, int startRow, int col, bool caseSensitive, bool fullMatch) const = 0;
    // Scrolls the cell into view.
    virtual void ShowCell(int row, int col) = 0;
    // Makes the cell the grid's selection.
    virtual void Select(int row, int col) = 0;
};

// One entry of a restricted column list: offered when Flags is true; Number is the
// column's index in the grid.
struct TextFindColumn {
    bool Flags = true;
    int Number = 0;
};
