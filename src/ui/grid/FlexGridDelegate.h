#pragma once
// How a FlexGrid draws and edits its cells: the cell's picture at its alignment, the
// owner's DrawCell after the text, a combo box for columns with a code list, a box with
// a "..." button for a "..." column, and the grid's edit events (BeforeEdit for check
// boxes, ValidateEdit, AfterEdit). Tab and Shift+Tab in an editor end the edit and leave
// the grid for the next control, as they do from the grid itself; an edit ValidateEdit
// refuses keeps the focus in the grid (Ctrl+Tab turns no page then).

#include <QStyledItemDelegate>

class FlexGrid;

class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // Another window, a box or a pop-up taking the focus from the editor is no leaving of
    // the cell: the edit stays open (Qt commits and closes it on any focus-out then). Tab
    // ends the edit as Enter does and leaves the grid.
    bool eventFilter(QObject* editor, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // The editor of the cell's kind (createEditor adds the grid's input-method rule).
    QWidget* createCellEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    FlexGrid* m_grid;
    // The last commit was refused by ValidateEdit.
    mutable bool m_refused = false;

    // ---- check columns of a bound grid
    // Where a check column's box lies in the cell (its column's alignment); null elsewhere.
    QRect checkColumnBox(const QStyleOptionViewItem& opt, const QModelIndex& index) const;
};
