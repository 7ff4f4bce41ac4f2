// Keyed grids of the step-mail windows: a recordset loaded one column per field,
// finding rows, the next number of a column, checked rows and their ticking, text-box
// margins.
#include "stepmail/shared/mStepmailHelper.h"

#include "core/input/mTextBoxAPI.h"
#include "platform/db/FieldText.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "stepmail/shared/mStepmailHelper_private.h"
#include "ui/grid/FlexGrid.h"

namespace mStepmailHelper {

using detail::keyedColumn;

namespace {

constexpr int kCentre = 4;  // flexAlignCenterCenter

} // namespace

QString detail::CellText(const ldb::Field& f) { return ldb::gridCellText(f); }

bool FillGridFromRecordset(FlexGrid& grid, ldb::Recordset& rs, bool action) {
    grid.setRedraw(0);
    const int fields = rs.fieldCount();
    // Cutting back to one row drops the data of an earlier load and leaves row 0 for the field
    // names.
    grid.setRows(1);
    // The extra last column exists with or without the option: 5 fields give columns 0 to 4 and
    // column 5 for Action or blank.
    grid.setCols(fields + 1);
    for (int c = 0; c < fields; ++c) {
        const QString name = rs.field(c).name();
        grid.setColKey(c, name);
        grid.setTextMatrix(0, c, name);
        grid.setFixedAlignment(c, kCentre);
    }
    if (action) {
        grid.setColKey(fields, QStringLiteral("Action"));
        grid.setTextMatrix(0, fields, QStringLiteral("Action"));
        grid.setFixedAlignment(fields, kCentre);
    } else {
        // The key and header are blanked so that an Action from an earlier load of the same grid
        // cannot remain on this column.
        grid.setColKey(fields, QString());
        grid.setTextMatrix(0, fields, QString());
    }
    bool loaded = false;
    for (; !rs.eof(); rs.moveNext()) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        for (int c = 0; c < fields; ++c)
            grid.setTextMatrix(row, c, detail::CellText(rs.field(c)));
        if (action)
            grid.setTextMatrix(row, fields, QStringLiteral("0"));
        loaded = true;
    }
    grid.setRedraw(2);
    return loaded;
}

// The search includes startRow, so pass the last hit plus 1 to go on. An empty text is contained
// in every cell and matches startRow itself if that row exists.
std::int32_t FindGridRow(const FlexGrid& grid, const QString& text, std::int32_t startRow, std::int32_t col) {
    const int rows = grid.Rows();
    for (int r = startRow; r < rows; ++r)
        if (grid.TextMatrix(r, col).contains(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

std::int32_t GetNextColumnValue(const FlexGrid& grid, const QString& key) {
    const int col = keyedColumn(grid, key);
    // Starting at 0 makes a column that is empty or holds only negative numbers give 1. Cells "3",
    // "2.5" and "x" count as 3, 2 and 0, so the result is 4.
    double largest = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        largest = qMax(largest, VbConvert::roundHalfEven(VbConvert::Val(grid.TextMatrix(r, col))));
    return std::int32_t(largest + 1);
}

std::int32_t FindGridRowByValue(std::int32_t value, const FlexGrid& grid, const QString& key) {
    // A grid with just its header answers 0 before the key is looked up; an unknown key raises 381
    // only when there are data rows. Row 0 is the header, so 0 can stand for "not found".
    if (grid.Rows() <= 1)
        return 0;
    const int row = grid.FindRow(QString::number(value), 1, keyedColumn(grid, key));
    return row > 0 ? row : 0;
}

std::int32_t CountCheckedRows(const FlexGrid& grid, const QString& key) {
    const int col = keyedColumn(grid, key);
    std::int32_t count = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        count += grid.CellChecked(r, col) == FlexGrid::Checked;
    return count;
}

void ToggleClickedCheck(FlexGrid& grid, int col, int button, int shift) {
    const int row = grid.Row();
    // The mouse position rules out clicks on the header or another column, but the cell changed is
    // the one in the current row, which must itself be a data row.
    if (button == 1 && shift == 0 && grid.MouseRow() >= 1 && grid.MouseCol() == col && row >= 1 && grid.Col() == col
        && grid.SelectedRows().size() <= 1)
        grid.setCellChecked(row, col,
                            grid.CellChecked(row, col) == FlexGrid::Unchecked ? FlexGrid::Checked : FlexGrid::Unchecked);
}

QList<std::int32_t> CheckedNumbers(const FlexGrid& grid, int checkCol, int numberCol) {
    QList<std::int32_t> numbers;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.CellChecked(r, checkCol) == FlexGrid::Checked)
            numbers << std::int32_t(grid.TextMatrix(r, numberCol).toLongLong());
    return numbers;
}

void SetTextBoxMargin(VbTextArea* box, int left, int top) {
    // setLeft and setTop leave the right and bottom edges where they are, so the rectangle shrinks
    // instead of shifting: moving left from 0 to 8 makes a width of 200 into 192.
    QRect rect = mTextBoxAPI::GetFormatRect(box);
    rect.setLeft(left);
    rect.setTop(top);
    mTextBoxAPI::SetFormatRect(box, rect);
}

void SetTextBoxMargin(QTextEdit* box, int left, int top) {
    QRect rect = mTextBoxAPI::GetFormatRect(box);
    rect.setLeft(left);
    rect.setTop(top);
    mTextBoxAPI::SetFormatRect(box, rect);
}

} // namespace mStepmailHelper
