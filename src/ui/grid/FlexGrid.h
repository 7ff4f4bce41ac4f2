#pragma once
// The list grid: a QTableView with the members and notifications the system's
// windows rely on. Grid coordinates count the fixed header row 0 (captions, the
// horizontal header) and the fixed column 0 (the vertical header); columns are found
// by their key. Widths, heights and mouse positions are in twips (TwipsPerPixel).
//
// Two modes, one widget: bound to a DataSource, the grid shows its recordset (through
// RecordsetModel, reading a row when it is shown) and rebuilds its columns when the
// source is refreshed; unbound (free), it keeps its cells in memory and can be
// edited. A header click sorts no rows by itself: the grid raises BeforeSort /
// AfterSort, and the owner queries again or calls Sort, which orders the shown rows of
// either mode (a bound grid's order lasts until its source is refreshed).
//
// Frozen columns (FrozenCols) stay at the left; the columns behind them scroll by
// whole columns, LeftCol being the first scrollable column in view. The horizontal
// scroll bar counts scrollable columns; the columns scrolled out to the left are
// hidden from the view (ColHidden reports only the owner's hiding).
//
// The user's actions raise a cancellable before-event and an after-event: moving a
// column by its header (ExplorerBar), resizing a column or row (AllowUserResizing),
// dragging the frozen-column line (AllowUserFreezing), moving a row by its header
// (AllowUserMoveRows, free grids), sorting by a header click, editing a cell
// (Editable). A before-event that sets cancel leaves the grid as it was.

#include <algorithm>
#include <QSet>
#include <QTableView>
#include <vector>

#include "ui/grid/FlexGridModel.h"
#include "ui/grid/TextFindTarget.h"

class QAbstractButton;
class FlexHeaderView;
namespace ldb { class DataSource; }

class FlexGrid : public QTableView, public TextFindTarget {
    Q_OBJECT
public:
    // CellChecked values.
    enum CheckState { NoCheckbox = 0, Checked = 1, Unchecked = 2, TSChecked = 3, TSUnchecked = 4, TSGrayed = 5 };
    // AllowUserResizing.
    enum ResizeMode { ResizeNone = 0, ResizeColumns = 1, ResizeRows = 2, ResizeBoth = 3 };
    // ExplorerBar: a header click sorts (1), a header drag moves the column (2), both (3).
    enum ExplorerBarMode { ExNone = 0, ExSort = 1, ExMove = 2, ExSortMove = 3 };
    // SelectionMode: a free range, whole rows, whole columns, rows picked one by one.
    enum SelectionModeCode { SelFree = 0, SelByRow = 1, SelByColumn = 2, SelListBox = 3 };
    // Sort orders of BeforeSort / AfterSort.
    enum SortOrderCode { SortAscending = 1, SortDescending = 2 };
    // Data types (ColDataType); 11 is TextFindTarget::flexDTBoolean.
    enum DataType { DTEmpty = 0, DTShort = 2, DTLong = 3, DTSingle = 4, DTDouble = 5, DTCurrency = 6, DTDate = 7,
                    DTString = 8, DTBoolean = 11, DTByte = 17, DTLong8 = 20 };

    explicit FlexGrid(const QString& objectName, QWidget* parent = nullptr);
    ~FlexGrid() override;

    void setDataSource(ldb::DataSource* source);
    ldb::DataSource* dataSource() const { return m_dataSource; }

    // ---- size and cells
    int Rows() const { return m_model->gridRows(); }
    void setRows(int rows) { m_model->setGridRows(rows); }
    int Cols() const override { return m_model->gridCols(); }
    void setCols(int cols) { m_model->setGridCols(cols); }
    // Fixed rows: row 0 (the captions) and, from setFixedRows(2), row 1 as a second
    // fixed row (a totals row): it is drawn in the header below the captions, so it
    // neither scrolls nor sorts (Sort leaves it in place), and a click on it is
    // MouseRow 1 and never a header sort.
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    // Draws row 1's cell of a column into rect (the header's band of the second fixed row).
    void paintFixedRowCell(QPainter* painter, const QRect& rect, int col) const;
    int FixedCols() const { return 1; }

    QString TextMatrix(int row, int col) const { return m_model->text(row, col); }
    void setTextMatrix(int row, int col, const QString& text);
    // Writes whole data rows from firstRow on, cell c of a row into column c (column 0
    // included, cells beyond the last column left out), with one change notice for the
    // block: the fast way to fill a free grid.
    void setRowTexts(int firstRow, const std::vector<QStringList>& rows);
    // The cell's text (row 0: the caption).
    QString Cell(int row, int col) const override { return m_model->text(row, col); }
    // The text as shown (code list and format applied).
    QString DisplayText(int row, int col) const { return m_model->displayText(row, col); }
    // A value kept with the cell, not shown.
    QVariant CellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant& value);
    // A value kept with a data row and moving with it (held by the row's fixed cell).
    QVariant RowData(int row) const { return CellData(row, 0); }
    void setRowData(int row, const QVariant& value) { setCellData(row, 0, value); }

    // The cell's check box (CheckState); a free grid toggles it on click when Editable.
    // A Boolean column added to a bound grid (ColDataType 11) has one on every data row,
    // Unchecked until set, toggled by click or Space when Editable.
    // Row 0 gives a header cell a check box of its own, drawn at the cell's left edge;
    // the owner toggles it (header clicks never do).
    int CellChecked(int row, int col) const;
    void setCellChecked(int row, int col, int state);
    // Every data row's cell of the column gets the check box state and the text, as
    // setCellChecked and setTextMatrix on each row would, with one change notice for the
    // column instead of one per row (none while drawing is suspended: resuming tells it):
    // marking or unmarking a whole list at once.
    void setColChecked(int col, int state, const QString& text);
    void setCellBackColor(int row, int col, int color);
    int CellBackColor(int row, int col) const;
    void setCellForeColor(int row, int col, int color);
    int CellForeColor(int row, int col) const;
    // Underlines the cell's text.
    void setCellFontUnderline(int row, int col, bool underline);
    bool CellFontUnderline(int row, int col) const;
    // Draws the cell's text bold.
    void setCellFontBold(int row, int col, bool bold);
    bool CellFontBold(int row, int col) const;
    // The cell's font size in points; 0 (the default) is the grid's.
    void setCellFontSize(int row, int col, double points);
    double CellFontSize(int row, int col) const;
    void setCellAlignment(int row, int col, int alignment);
    void setCellPicture(int row, int col, const QPixmap& picture, int alignment = 4);
    QPixmap CellPicture(int row, int col) const;
    int CellPictureAlignment(int row, int col) const;

    // ---- columns
    QString ColKey(int col) const override;
    void setColKey(int col, const QString& key);
    int ColIndex(const QString& key) const override { return m_model->columnIndex(key); }
    // Column -1 stands for every column.
    bool ColHidden(int col) const override;
    void setColHidden(int col, bool hidden);
    // Column 0 is the fixed column (the row headers).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // Alignment of the column's header cell; -1 when never set.
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int alignment);
    // "Currency" (¥ and digit grouping; -1, an amount never entered, shows empty) or a
    // number pattern of VbFormat.
    QString ColFormat(int col) const;
    void setColFormat(int col, const QString& format);
    // "#value;text|#value;text": the grid shows the text of the stored value and
    // offers the texts when editing; plain "a|b|c" offers the entries; "..." edits in
    // a box with a "..." button at its right (CellButtonClick).
    QString ColComboList(int col) const;
    void setColComboList(int col, const QString& list);
    int ColDataType(int col) const override;
    void setColDataType(int col, int type);
    // Moves a column to another position (its key, cells and settings move with it).
    void setColPosition(int col, int position);
    // Moves a row of a free grid to another position (its cells and height move with it).
    void setRowPosition(int row, int position);
    // Sorts the data rows on one column (SortAscending / SortDescending); a bound grid's
    // loaded records keep the order until its source is refreshed, its own cells (a
    // selection column, colours) moving with them. Sorted
    // the generic way: two numbers by value, other texts without letter case; rows that
    // compare equal keep their order. Current row and top row stay where they are.
    void Sort(int col, int order);
    // Widens (or narrows) columns col1..col2 to their widest text; col2 -1: col1 only.
    // Texts are compared by the sum of their characters' advances; the few widest are
    // measured exactly.
    void AutoSize(int col1, int col2 = -1);
    // Fits rows row1..row2 (row2 -1: the last; row 0 the header row) to their tallest
    // text of the shown columns, so a cell of two lines gives a row of two lines. Run it
    // after AutoSize: the texts' lines are the ones the cells hold, never wrapped.
    void AutoSizeRows(int row1 = 1, int row2 = -1);

    // ---- rows
    int FrozenCols() const { return m_frozenCols; }
    void setFrozenCols(int cols);
    // Row 0 is the header row; row -1 stands for every data row and becomes the
    // height of rows added later.
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int RowHeightMin() const { return m_rowHeightMin; }
    void setRowHeightMin(int twips);
    // A data row hidden from the view; it keeps its place and moves with setRowPosition.
    bool RowHidden(int row) const { return m_hiddenRows.contains(row); }
    void setRowHidden(int row, bool hidden);
    // Appends a data row; the text's tab-separated parts fill the data columns from
    // column 1 on. Returns the new row.
    int AddItem(const QString& tabbedText);

    // ---- outline rows
    // A node row (IsSubtotal) heads the rows below it whose outline level is greater
    // than its own, up to the next node row of the same or a lower level. Collapsing a
    // node hides those rows from the view (RowHidden still reports only the owner's
    // hiding); expanding it shows them again, except those under a collapsed node of
    // their own. Outline settings stay with the row number: lists with node rows are
    // filled in order and not sorted or moved afterwards.
    bool IsSubtotal(int row) const;
    void setIsSubtotal(int row, bool node);
    int RowOutlineLevel(int row) const;
    void setRowOutlineLevel(int row, int level);
    bool IsCollapsed(int row) const;
    void setIsCollapsed(int row, bool collapsed);
    // The data rows under a node row (its outline group), -1 when the row is no node.
    int LastRowOfGroup(int row) const;
    // The selected data rows, top to bottom (every row of a row range).
    QList<int> SelectedRows() const;
    // Background of every other data row (a colour value, 0 none).
    int BackColorAlternate() const { return m_backColorAlternate; }
    void setBackColorAlternate(int color);

    // ---- position and selection
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    // Makes (row1, col1) the current cell and selects the range to (row2, col2).
    void Select(int row1, int col1, int row2, int col2);
    void Select(int row, int col) override { Select(row, col, row, col); }
    // The grid's own modes only: Qt's names are no grid modes (ExtendedSelection is 3, a list
    // box here), so they do not compile; Qt's NoSelection is QAbstractItemView::setSelectionMode.
    SelectionModeCode SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionModeCode mode);
    void setSelectionMode(QAbstractItemView::SelectionMode) = delete;
    void setSelectionMode(int) = delete;
    // AllowSelection: on (the start) the user may select a range (Shift, a drag, a column's
    // caption, the fixed corner: every row from Row 1 to RowSel last); off, one cell or one row
    // (by SelectionMode) at a time. Select by code is not limited.
    bool AllowSelection() const { return m_allowSelection; }
    void setAllowSelection(bool on);
    // No type-ahead: a typed letter or digit, or text committed by the input method, moves
    // nothing (Qt's view would jump to a row starting with it, unasked by BeforeRowColChange).
    void keyboardSearch(const QString&) override {}
    // The first visible data row, the first scrollable column in view.
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    // The last data row in view (at least TopRow).
    int BottomRow() const;
    void ShowCell(int row, int col) override;
    // The first row from startRow on (never row 0) whose cell in col equals the item
    // (fullMatch) or begins with it; -1 when none.
    int FindRow(const QString& item, int startRow, int col, bool caseSensitive, bool fullMatch) const override;
    int FindRow(const QString& item, int startRow = 1, int col = 1) const { return FindRow(item, startRow, col, true, true); }
    // The cell under the mouse (-1 outside the cells; row 0 / column 0 on the headers).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // ---- behaviour
    // 0 suspends drawing, the scroll geometry's update after columns and row heights
    // change (done before scrolling, else when drawing resumes) and the view's notice of
    // each changed cell or caption (one notice when drawing resumes); 1 (direct) and 2
    // (buffered) draw again.
    int Redraw() const { return m_redraw; }
    void setRedraw(int mode);
    // 0 read only; 1 and 2 let the user edit the cells of a free grid.
    int Editable() const { return m_editable; }
    void setEditable(int mode);
    // The most characters the cell editor takes (0: no limit); line breaks typed or
    // pasted into the editor are dropped while it is open when dropLineBreaks is set.
    int EditMaxLength() const { return m_editMaxLength; }
    void setEditMaxLength(int length) { m_editMaxLength = std::max(0, length); }
    bool EditDropsLineBreaks() const { return m_editDropsLineBreaks; }
    void setEditDropsLineBreaks(bool on) { m_editDropsLineBreaks = on; }
    // After a ValidateEdit that refused text: once the editor has closed, the cell is
    // current again and opens its editor with that text, for the user to correct it. A grid
    // hidden by then in its window (its page turned) opens none.
    void EditAgain(int row, int col, const QString& text);
    int AllowUserResizing() const { return m_allowResizing; }
    void setAllowUserResizing(int mode);
    int ExplorerBar() const { return m_explorerBar; }
    void setExplorerBar(int mode);
    // The down-arrow pointer (GridCursors::downArrow) over the caption cells that sort:
    // every column's (the fixed column's corner too), or with fromKey those of the column of that key and the columns
    // right of it; with dataRowsOnly only while the grid has a data row. Anywhere else
    // the header keeps the normal pointer.
    void setSortPointer(bool on, const QString& fromKey = {}, bool dataRowsOnly = false);
    // The same from a column index: fromCol 1 leaves the fixed column's corner the normal
    // pointer in a grid whose columns come from a saved layout, so have no first key.
    void setSortPointer(bool on, int fromCol, bool dataRowsOnly = false);
    bool SortPointer() const { return m_sortPointer; }
    QString SortPointerFrom() const { return m_sortPointerFrom; }
    bool SortPointerDataRowsOnly() const { return m_sortPointerRows; }
    bool AllowUserFreezing() const { return m_allowFreezing; }
    void setAllowUserFreezing(bool allow) { m_allowFreezing = allow; }
    bool AllowUserMoveRows() const { return m_allowMoveRows; }
    void setAllowUserMoveRows(bool allow);
    // DrawCell is raised for every data cell drawn, after its text.
    // HighLight: 0 the selection is not shown, 1 it always shows (the start).
    int HighLight() const { return m_highLight; }
    void setHighLight(int mode);
    bool OwnerDraw() const { return m_ownerDraw; }
    void setOwnerDraw(bool on) { m_ownerDraw = on; }
    // DrawCellBack is raised for every data cell drawn, over its back colour and under
    // its text and picture.
    bool OwnerDrawBack() const { return m_ownerDrawBack; }
    void setOwnerDrawBack(bool on) { m_ownerDrawBack = on; }

    // Rebuilds the data columns (1..) with these definitions (keys bind to the source's fields).
    void setColumns(const QList<FlexGridModel::Column>& columns);
    FlexGridModel* gridModel() const { return m_model; }

    // The x position (viewport pixels) of the frozen-column line.
    int frozenLineX() const;

signals:
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips
    // from the grid's top-left corner.
    void BeforeMouseDown(int button, int shift, int x, int y, bool& cancel);
    void MouseUp(int button, int shift, int x, int y);
    // button: the buttons held (codes as above, combined).
    void MouseMove(int button, int shift, int x, int y);
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void BeforeMoveColumn(int col, int& position, bool& cancel);
    void AfterMoveColumn(int col, int& position);
    void BeforeMoveRow(int row, int& position, bool& cancel);
    void AfterMoveRow(int row, int& position);
    // One of row and col is -1.
    void BeforeUserResize(int row, int col, bool& cancel);
    void AfterUserResize(int row, int col);
    void BeforeUserFreeze(int& frozenCols, bool& cancel);
    void AfterUserFreeze();
    void BeforeSort(int col, int& order, bool& cancel);
    void AfterSort(int col, int order);
    void BeforeEdit(int row, int col, bool& cancel);
    void ValidateEdit(int row, int col, const QString& text, bool& cancel);
    void AfterEdit(int row, int col);
    // The user picked an entry of a drop-down cell editor (value: the entry's value); the
    // editor stays open, and AfterEdit follows when it closes.
    void ComboPicked(int row, int col, const QString& value);
    // The "..." button of a cell being edited in a "..." column was pressed.
    void CellButtonClick(int row, int col);
    void DrawCell(QPainter* painter, int row, int col, const QRect& rect);
    void DrawCellBack(QPainter* painter, int row, int col, const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

public:
    using QTableView::edit;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    friend class FlexGridDelegate;
    // Whether the view hides a grid row: the owner's hiding, a folded node, or row 1
    // while it is the second fixed row (the header draws it).
    bool viewHidesRow(int row) const;
    void applySecondFixedRow();
    void modelWasReset();
    void applyColumns();
    void applyColumn(int col);
    void applyViewHidden();
    bool scrolledOff(int col) const { return col > m_frozenCols && col < m_leftCol; }
    QList<int> scrollableColumns() const;
    int frozenWidthPx() const;
    int maxScrollIndex(const QList<int>& scrollable) const;
    void setLeftColInternal(int col, bool clampToMax);
    void syncHorizontalBar();
    void ensureColumnInView(int col);
    void currentMoved(const QModelIndex& current, const QModelIndex& previous);
    void keepAnchorOnRemoval(const QModelIndex& parent, int first, int last);
    void noteScroll();
    void sectionMovedByUser(int logical, int oldVisual, int newVisual, Qt::Orientation orientation);
    void headerClicked(int logical);
    // The big selection: a press on a column's caption (no sort), a drag along the captions, a
    // click on the fixed corner.
    void captionPressed(int logical);
    void captionEntered(int logical);
    void cornerClicked();
    void selectEveryRow(int col, int colSel);
    bool mouseEvent(QObject* watched, QMouseEvent* e);
    void updateMouseCell(QObject* watched, const QPoint& pos);
    int sectionHandleAt(QHeaderView* header, int position) const;
    int freezeCountAt(int x) const;
    void applyEditTriggers();
    int toPx(int twips) const;
    int toTwips(int px) const;

    FlexGridModel* m_model;
    FlexHeaderView* m_hHeader;
    FlexHeaderView* m_vHeader;
    QAbstractButton* m_corner = nullptr;
    ldb::RecordsetModel* m_recordsetModel = nullptr;
    ldb::DataSource* m_dataSource = nullptr;
    int m_frozenCols = 0;
    int m_fixedRows = 1;
    int m_leftCol = 1;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    SelectionModeCode m_selectionMode = SelFree;
    bool m_allowSelection = true;
    int m_redraw = 1;
    bool m_geometryPending = false; // columns or row heights changed while drawing was suspended
    int m_editable = 0;
    int m_editMaxLength = 0;
    bool m_editDropsLineBreaks = false;
    int m_allowResizing = ResizeNone;
    int m_explorerBar = ExNone;
    bool m_sortPointer = false;
    QString m_sortPointerFrom;
    int m_sortPointerFromCol = 0;  // used while m_sortPointerFrom is empty
    bool m_sortPointerRows = false;
    void updateSortPointer(QWidget* strip);
    bool m_allowFreezing = false;
    bool m_allowMoveRows = false;
    int m_highLight = 1;
    bool m_ownerDraw = false;
    bool m_ownerDrawBack = false;
    int m_backColorAlternate = 0;
    int m_rowHeightMin = 0;
    int m_defaultRowHeight = -1;  // twips of the data rows; -1 the view's default
    int m_headerHeight = -1;      // twips of row 0; -1 the header's own
    int m_fixedColWidth = -1;     // twips of column 0; -1 the header's own
    QHash<int, int> m_rowHeights; // twips of single data rows set one by one
    QSet<int> m_hiddenRows;       // data rows hidden by the owner
    struct Outline {
        int level = 0;
        bool node = false;
        bool collapsed = false;
    };
    QHash<int, Outline> m_outline; // data rows with outline settings
    QSet<int> m_foldedRows;       // data rows hidden under a collapsed node
    void applyOutline();
    int m_mouseRow = -1, m_mouseCol = -1;
    int m_sortCol = -1, m_sortOrder = 0;
    int m_lastTop = 1, m_lastLeft = 1;
    // user actions in progress
    int m_resizeCol = -1, m_resizeRow = -1;
    bool m_resized = false;
    bool m_freezeDrag = false;
    int m_freezeX = -1;
    // the left press a release may make a Click of: where it was taken (none: no Click)
    const QObject* m_clickFrom = nullptr;
    int m_clickRow = -1, m_clickCol = -1;
    // guards
    bool m_inGeometry = false;
    bool m_syncingScroll = false;
    bool m_restoringMove = false;
    bool m_programmatic = false;

    // ==== group header rows of a sorted list, the outline bar, click events ====
public:
    // Subtotal functions: STClear removes every node row (and the outline levels),
    // STNone inserts node rows without totals.
    enum SubtotalFunction { STClear = 0, STNone = 1 };
    // STNone: above each run of consecutive data rows whose text in column groupOn is
    // equal, inserts a node row (outline level 0) showing that text, its cells merged
    // across the row, drawn in foreColor on backColor (colour values; -1 keeps the
    // grid's) and bold when fontBold; the data rows get level 1. Call it once the list
    // is filled and sorted. STClear takes the node rows out again.
    void Subtotal(int function, int groupOn = 1, int backColor = -1, int foreColor = -1, bool fontBold = false);
    // Whether the row's cells are drawn as one cell across the row.
    bool IsMergedRow(int row) const;
    // 0 none; 1: the fixed column shows a box at each node row, "-" expanded and "+"
    // collapsed, and a click on the box expands or collapses the node.
    int OutlineBar() const { return m_outlineBar; }
    void setOutlineBar(int mode);
    // The box of the outline bar of a row, in the row header's viewport coordinates.
    QRect outlineBox(int row) const;
signals:
    // A click (left button pressed and released on the same cell, or header cell) and a
    // left double click; MouseRow and MouseCol tell where. A release on another cell or outside
    // the grid, the end of a resize, freeze or column move, and a press BeforeMouseDown
    // cancelled give no Click. A disabled grid (or a grid of a disabled window) raises no
    // mouse event at all.
    void Click();
    void DblClick();
    // Before the user moves the current cell by mouse or keys; cancel keeps it.
    void BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    // The user chose a cell: the current cell was moved by a press of either mouse button
    // (on a cell or a row header) or the keys, once per move and after the input was handled
    // (Row and Col are the new cell); or a left click (press and release on one cell) landed
    // on the cell that already was current. RowChosen is the same for rows: a move within
    // the current row chooses no row, a left click on any cell of the current row chooses it
    // again. A selection the user extends (a drag with the left button held, a press with
    // Shift, Shift with the arrow, page, Home and End keys) leaves Row and Col at the anchor
    // and moves RowSel and ColSel: the press that began a drag chose the anchor once, the
    // rows passed choose nothing; a right press inside a selection of several rows keeps
    // the selection and the current cell. A move made by code (setRow, Select, a refill, a handler
    // putting the row back) chooses nothing.
    void CellChosen(int row, int col);
    void RowChosen(int row);

public:
    // While a choice is raised: the mouse button whose press made it (codes as for
    // BeforeMouseDown), 0 for the keys.
    int ChosenButton() const { return m_choiceButton; }

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs one input event of the base class, then the choice the event made.
    template <class Handler>
    void underInput(Handler&& handler);
    void inputBegins() { ++m_input; }
    void inputEnds();
    // The release of a left press at pos: a click on the current cell or row chooses it.
    void chooseByClick(const QPoint& pos);
    int m_input = 0;              // depth of the user's input events being handled
    bool m_choosing = false;      // a choice's handlers run
    bool m_choicePending = false; // the current cell moved under the input
    int m_inputButton = 0;        // the button of the mouse input being handled, 0 for keys
    int m_choiceButton = 0;
    int m_choiceFromRow = 0, m_choiceFromCol = 0;
    // The left press waiting for its release: its cell and what it moved.
    int m_choosePressRow = -1, m_choosePressCol = -1;
    bool m_clickMovedCell = false, m_clickMovedRow = false;
    bool m_lastMovedCell = false, m_lastMovedRow = false;
    // A selection the user extends: Qt moves its current index to the moving end, the
    // grid keeps Row and Col at the anchor and follows with RowSel and ColSel.
    // A right press inside a selection of several rows holds both (Hold).
    enum class Extend { None, Cells, RowHeader, Hold };
    bool insideSelection(const QPoint& pos) const;
    void noteSelectionInput(const QObject* watched, const QEvent* event);
    bool extendsFromAnchor(const QModelIndex& current);
    void selectFromAnchor();
    void currentBackToAnchor();
    void currentToMovingEnd();
    struct Removal {
        bool active = false;
        int row = 0, col = 0, rowSel = 0;  // Row, Col and RowSel before rows were taken away
    };
    Removal m_removal;
    bool m_toAnchor = false;          // Qt's current index is put back on the anchor (or the moving end)
    // A press without Shift on a cell or a row header: it ends the selection where it lands.
    enum class Press { None, Cell, RowHeader };
    Press m_plainPress = Press::None;
    bool m_pressMoved = false;        // the input moved the current cell (not extending)
    bool m_blankPress = false;        // the buttons held went down beside the cells
    bool m_captionShift = false;      // the caption press held Shift
    bool m_captionDrag = false;       // a caption press selected its column: a drag extends ColSel
    Extend m_extend = Extend::None;   // the input being handled extends the selection
    bool m_extendAdds = false;        // Ctrl held too: a list box adds the range
    bool m_extended = false;          // the input moved the selection's end
    void applyMerges();
    bool userMovesTo(int row, int col);
    QModelIndex moveCursorTo(CursorAction cursorAction, Qt::KeyboardModifiers modifiers);
    int m_outlineBar = 0;
};
