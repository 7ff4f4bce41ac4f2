#pragma once
// The data behind a FlexGrid: its columns (key, caption, hidden, width, alignments,
// display format, code list, data type), its unbound cells, and, for a bound grid, the
// rows of a RecordsetModel. Grid coordinates count the fixed header row 0 and the fixed
// row-header column 0; the Qt model shows row r >= 1 and column c >= 1 as (r-1, c-1).
//
// A bound grid keeps no copy of the records: a cell's text is read from the recordset
// when it is shown. Unbound cells (every cell of a free grid, and the cells of columns
// added to a bound grid) live in memory, per column: the texts by row, and a record of
// attributes (value, colours, font, picture, alignment, check box) only for the cells
// that have any, so a large list of plain texts costs one string a cell.
//
// A column added to a bound grid whose data type is Boolean (11) is a check column: every
// data row shows a check box, unticked until set, which the user ticks when the grid is
// editable; its cells never take typed text.
//
// Displayed text: a column's code list ("#0;居住用|#1;事業用") shows the text of the
// stored value; otherwise its format ("Currency" or a number pattern of VbFormat)
// applies to numbers; in a "Currency" column the value -1 (an amount never entered)
// shows as an empty cell. Alignment code 9 (general) puts numbers right and texts left.

#include <QAbstractTableModel>
#include <QHash>
#include <vector>
#include <QPixmap>
#include <QPointer>

#include "platform/db/RecordsetModel.h"

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A cell's attributes; its text is kept apart (Column::texts).
    struct Cell {
        QVariant data;            // the cell's own value (not shown)
        int backColor = -1;       // colour value &HBBGGRR or system colour; -1 none
        int foreColor = -1;
        QPixmap picture;
        int pictureAlignment = 4; // alignment code of the picture
        int alignment = -1;       // -1: the column's
        int checked = 0;          // FlexGrid::CheckState
        bool underline = false;   // the text is underlined
        bool bold = false;        // the text is bold
        double fontSize = 0;      // points; 0: the grid's
    };
    struct ComboEntry {
        QString value;  // the stored value ("#value;text"); the text itself for a plain entry
        QString text;
    };
    struct Column {
        QString key;
        QString caption;
        bool hidden = false;
        int width = 1000;         // twips
        int alignment = 9;        // general
        int fixedAlignment = -1;  // the header cell; -1: the header's own
        QString format;
        QString comboList;
        QList<ComboEntry> combo;  // parsed comboList
        bool comboHasValues = false;
        int dataType = 0;         // FlexGrid data type code; 0: from the bound field, or text
        int sourceField = -1;     // field of the bound source; -1 unbound
        // Unbound cells: texts by grid row (rows past the end have none) and the
        // attributes of the cells that have any, by grid row.
        QList<QString> texts;
        QHash<int, Cell> cells;
        // Data rows 1 .. fillRows-1 without a record in cells have the attributes fill:
        // a whole column given one check state at once (setColumnChecks) costs no record
        // a row. cell() gives such a row a record of its own; rows that move take theirs.
        int fillRows = 0;
        Cell fill;
    };

    explicit FlexGridModel(QObject* parent = nullptr);

    // Bound source (nullptr: unbound). Refreshing it rebuilds the columns from its fields.
    void setSource(ldb::RecordsetModel* source);
    ldb::RecordsetModel* source() const { return m_source; }
    // Column names of the bound source.
    QStringList sourceFields() const;

    int gridRows() const;
    void setGridRows(int rows);
    int gridCols() const { return int(m_cols.size()); }
    void setGridCols(int cols);
    // Replaces the data columns (1..) by these, binding each by its key to the source.
    void setColumns(const QList<Column>& columns);

    Column& column(int c) { return m_cols[c]; }
    const Column& column(int c) const { return m_cols[c]; }
    // Moves a column (its key, cells and settings) to another position.
    void moveColumn(int from, int to);
    // Moves an unbound row (its cells in every column) to another position.
    void moveRow(int from, int to);
    // Reorders the data rows (1..) by the texts of one column, keeping the order of rows
    // that compare equal: two numbers compare by value, anything else as texts without
    // letter case. Every column's cells move with their row; in a bound grid the loaded
    // records take the new order until the source is refreshed. Returns the new
    // position of each data row by its old one (empty when nothing was sorted).
    QHash<int, int> sortRows(int col, bool descending, int firstRow = 1);
    // The source record a bound grid shows in a data row, and back (-1: not shown).
    int sourceRow(int gridRow) const;
    int gridRowOfSource(int sourceRow) const;
    int columnIndex(const QString& key) const;  // -1 when none

    // The cell's value as text (the caption for row 0), before format and code list.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Whole data rows from firstRow on (rows beyond the grid left out); one dataChanged.
    void setRowTexts(int firstRow, const std::vector<QStringList>& rows);
    // Every data row's cell of one column gets the check state and the text, as
    // cell(r, col).checked and setText(r, col, text) row by row would leave them (the
    // cells' other attributes stay); one change notice for the column.
    void setColumnChecks(int col, int checked, const QString& text);
    // The text as the grid shows it: code list, then format.
    QString displayText(int row, int col) const;
    // Whether the cell holds a number (general alignment puts it right).
    bool isNumeric(int row, int col) const;
    // The cell's attributes: cell() makes them when the cell has none; findCell() gives
    // nullptr then.
    Cell& cell(int row, int col);
    const Cell* findCell(int row, int col) const;
    void cellChanged(int row, int col);
    void columnsChanged();
    void setComboList(int col, const QString& list);
    void setEditable(bool editable) { m_editable = editable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Qt alignment of a grid alignment code; general counts as left.
    static Qt::Alignment qtAlignment(int code);
    // The alignment code the cell is drawn with (general resolved by the value).
    int effectiveAlignment(int row, int col) const;

private:
    // Every column's cells of the rows, moved to their new rows (old row -> new row;
    // rows not in it stay).
    void moveCells(const QHash<int, int>& newRow);
    // Gives the rows the column's fill stands for records of their own (before rows move).
    static void spreadFill(Column& c);
    void sourceReset();
    void bindColumns();
    QString formatted(const Column& c, const QString& raw) const;
    QPointer<ldb::RecordsetModel> m_source;
    QList<int> m_sourceOrder;  // record of each bound data row after a sort; empty: in order
    QList<Column> m_cols;  // element 0: the fixed column
    int m_rows = 1;        // unbound rows, the fixed row included
    bool m_editable = false;

    // ---- check columns of a bound grid
public:
    // Whether col is an unbound Boolean column of a bound grid (a check box on every row).
    // A Boolean column whose format names its true and false texts is none.
    bool isCheckColumn(int col) const;
    // Whether col is a Boolean column whose format names its true and false texts
    // ("■;□"), bound or not: its cells show those texts and never a check box, whatever
    // check state a cell was given; the value ("-1" / "0", "True" / "False") is the mark.
    // The format ";" names no texts.
    bool namesBooleanTexts(int col) const;
    // A Boolean column, bound or not: its check boxes stand at the column's alignment.
    bool placesCheckAtAlignment(int col) const;
    // Whether col shows a bound Boolean field as a check box, ticked by the field's value,
    // with no text (a format naming the true and false texts, or a code list, shows those
    // instead). Only the display: text() keeps the field's "True" / "False", and a click
    // does not toggle the box or write to the row.
    bool showsFieldAsCheck(int col) const;

    // ---- rows put in a new order
public:
    // Moves every unbound data row to its new position (newRow: old row -> new row, a
    // permutation of 1..; rows not in it stay), its cells in every column with it.
    void permuteRows(const QHash<int, int>& newRow);

    // ---- change notices held while the grid does not draw
public:
    // While held, a changed cell or caption raises no signal of its own; releasing raises
    // one dataChanged over every cell and one headerDataChanged per header touched, so
    // filling many cells costs no view work per cell. Rows and columns added, removed or
    // moved are always told at once.
    void holdNotices(bool hold);
    bool noticesHeld() const { return m_holding; }
    // Tells the views that captions first..last (Qt sections) changed, or notes it while held.
    void headerChanged(Qt::Orientation orientation, int first, int last);

private:
    bool m_holding = false;
    bool m_heldCells = false, m_heldColumnHeader = false, m_heldRowHeader = false;
};
