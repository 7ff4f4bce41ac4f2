#pragma once
// The modal dialog "複数条件ソート" of the property lists: up to five sort columns,
// most significant first, and one direction for all of them. The columns offered are
// those of the property register's layout of the kind ("B", the caller's layout
// manager), under their captions for the kind.
//
//     dSortOrderChg dlg(this);
//     dlg.setGridManager(&m_grid);            // carries the owner's [Area] WalkMode and captions
//     dlg.setBCodeMode(ConfigSetting.BCodeMode);
//     dlg.setSyubetu(kind);
//     dlg.setSortParts(builder.SortParts());
//     dlg.setOrderParts(builder.OrderParts());
//     dlg.setDefaultSortParts(builder.DefaultSortParts());
//     dlg.ShowDlg();
//     builder.setSortParts(dlg.SortParts());
//     builder.setOrderParts(dlg.OrderParts());
//
// There is no cancel: every way of closing takes the rows back into SortParts and
// OrderParts. The rows are filled from the top without gaps; a column already in
// another row is refused.
//
// The keys given back end up in an ORDER BY: only column keys of the layout are ever
// listed or returned (a key passed in that is no column of the layout is dropped; a
// column of the layout that is merely not offered stays as passed). The direction is
// read without regard to case and given back as "ASC" or "DESC".

#include <QDialog>
#include <QStringList>

class FlexGrid;
class QLabel;
class QPushButton;
class QRadioButton;
class VbComboBox;
class cGridManager;

class dSortOrderChg : public QDialog {
    Q_OBJECT
public:
    explicit dSortOrderChg(QWidget* parent = nullptr);
    ~dSortOrderChg() override;

    // 0 居住用, 1 事業用, 2 駐車場: the layout and the captions.
    qint32 Syubetu() const { return m_syubetu; }
    void setSyubetu(qint32 kind) { m_syubetu = kind; }
    // Setting removes every CR LF pair and the blanks around the value.
    QString SortParts() const { return m_sortParts; }
    void setSortParts(const QString& value);
    QString OrderParts() const { return m_orderParts; }
    void setOrderParts(const QString& value);
    QString DefaultSortParts() const { return m_defaultSortParts; }
    void setDefaultSortParts(const QString& value);
    // The caller's layout manager (required before ShowDlg).
    cGridManager* GridManager() const { return m_manager; }
    void setGridManager(cGridManager* manager) { m_manager = manager; }
    // [Option] BCodeMode: 1 offers 物件コード.
    int BCodeMode() const { return m_bCodeMode; }
    void setBCodeMode(int mode) { m_bCodeMode = mode; }

    // Shows the dialog modally; read SortParts and OrderParts afterwards.
    void ShowDlg();
    // The opening steps without the modal loop (ShowDlg runs them, then the loop).
    void Open();

    void FillSortGrid();
    void CollectSortParts();
    void CloseSortGap(int row);
    // A click on a sort row: cmbSort over its 項目 cell, unless the row above is empty.
    void EditRow(int row);
    // cmbSort's choice (its Click) and its leaving (LostFocus).
    void EntryChosen();
    void EntryLeft();
    void ResetSort();
    // The row being edited (the grid's Tag); 0 none.
    int EditingRow() const { return m_editRow; }
    // The offered column keys, in list order.
    QStringList OfferedKeys() const;

    static constexpr int kRows = 5;

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    void done(int result) override;

private:
    // Whether a sort row other than `except` (0: none) shows the caption.
    bool shownInRow(const QString& caption, int except) const;
    void writeRow(int row);
    // The layout's own spelling of a column key; empty when the layout has no such column.
    QString layoutKey(const QString& key) const;

    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    FlexGrid* m_grid = nullptr;
    QRadioButton* m_optSort[2] = {nullptr, nullptr};
    VbComboBox* m_cmbSort = nullptr;
    VbComboBox* m_cmbKey = nullptr;
    QPushButton* m_pbSortReset = nullptr;
    QPushButton* m_pbClose = nullptr;

    qint32 m_syubetu = 0;
    QString m_sortParts;
    QString m_orderParts = QStringLiteral("ASC");
    QString m_defaultSortParts = QStringLiteral("物件番号");
    cGridManager* m_manager = nullptr;
    int m_bCodeMode = 0;
    QString m_groupKey;
    int m_editRow = 0;
    bool m_asking = false;  // the refusal box is up: the list's focus loss is no leaving
};
