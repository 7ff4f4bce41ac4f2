#pragma once
// The selection lists (ランクマスタ, one list per 切替フラグ, items in 表示順位 order)
// and their editor window. The window is one shared instance for the run (shared());
// what a caller sets on it (Mode, Title, SelectNo, Sort, CompFields) stays for the
// next caller. Filling a combo needs no window: RefreshList is the list service that
// every fill uses (RefreshCombo with the instance's list and table).
//
// The editor adds, renames, deletes and reorders the items of list Mode. A rename can
// be carried into the stored records that hold the old name (PropagateRename); the
// question is asked before the change starts, and the item row, the evaluation item
// of lists 8/13/14 and the carried rename are written in one transaction (a failure
// leaves the database as it was and shows "登録失敗"). A new item's number is the
// larger of the window's NextNumber and MAX(番号)+1 of the list, read inside the
// insert's immediate transaction, so two users adding to one list never share a number.
// The order of the grid rows is stored by SaveOrder (one transaction).
//
// List 10 (local-information categories) has a map icon per item:
// Html\option\point<number+1>.gif or .png; point1.gif is the template a missing icon is copied
// from. Lists 18-20 and 32-34 also rename the free field itself (SysDat<n>.ini
// [RankName] and the shared ConfigSetting value).
//
// Grid columns of VsRank: 0 is the (hidden) row header; 1 番号, 2 名称, 3 アイコン
// (list 10 only), 4 表示順位 (hidden).

#include <QDialog>

#include "platform/db/Database.h"

class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;
class VbTextBox;

class fRankMast : public QDialog {
    Q_OBJECT
public:
    explicit fRankMast(QWidget* parent = nullptr);

    // The one editor instance of the run, made on first use.
    static fRankMast& shared();

    // The list number (切替フラグ); 1 by default.
    int Mode() const { return m_mode; }
    void setMode(int list) { m_mode = std::int16_t(list); }
    // The editor's caption; "ランクマスタ" by default.
    QString Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString SelectNo() const { return m_selectNo; }
    // The suffix appended to ランクマスタ: "" or a data-set number (anything else raises 5).
    void setSelectNo(const QString& number);
    // Whether a click on the number or name header sorts the editor's list.
    bool Sort() const { return m_sort; }
    void setSort(bool sort) { m_sort = sort; }
    // Captions, joined by ",", that a free field's new display name must not repeat.
    QString CompFields() const { return m_compFields; }
    void setCompFields(const QString& fields) { m_compFields = fields; }

    // Loads the editor for list Mode, shows it modally; afterwards refills every given
    // combo with an empty first item.
    void SubLoad(QComboBox* c1, QComboBox* c2 = nullptr, QComboBox* c3 = nullptr, QComboBox* c4 = nullptr);

    // RefreshList with this instance's list and table.
    void RefreshCombo(QComboBox* combo, bool emptyFirst, ldb::Database& db) const;

    // Refills the combo with list `list` of ランクマスタ + selectNo: an empty first item
    // (item data 0) with emptyFirst, then each ランク名称 with its 番号 as item data, in
    // 表示順位 order. A drop-down list then selects the item equal to the text it had
    // (none when it is gone); an editable combo keeps its text. db may be unset (the
    // main database is then opened and closed here). Any failure ends the fill with the
    // box "取得失敗"; the combo keeps what was added until then.
    static void RefreshList(QComboBox* combo, bool emptyFirst, ldb::Database& db, int list, const QString& selectNo);
    // The statement RefreshList reads the list with.
    static QString ListStatement(int list, const QString& selectNo);

    // The longest name list `list` accepts (characters); 0 for no limit.
    static int NameLimit(int list);

    // ---- the window's steps (SubLoad and the controls run them; tests call them)
    // Caption, SelectNo, name limit, tab order, the list, the row of the last opening
    // and new-item mode; then the icon column, the icon note and ssFreeEdit by list.
    void Form_Load();
    // Fills the grid from the table (list 10: makes missing icons and shows them).
    void LoadList();
    // 表示順位 = grid row of every item (one transaction). Errors reach the caller.
    void SaveOrder();
    // 0 new item, 1 edit (the ribbon buttons).
    void ssRibon_Click(int index);
    // The double click on a data row: the row's number and name go into the boxes.
    void PickRow(int row);
    // Enter in txtNo.
    void txtNo_Enter();
    void pbToroku_Click();
    void pbDelete_Click();
    // +1 moves the selected item up, -1 down.
    void MoveItem(int direction);
    // A click on the grid: on the header of 番号 or 名称 it sorts (only with Sort);
    // with Sort any click may change the order.
    void VsRank_Click(int row, int col);
    // The icon cell's button of a data row (list 10).
    void ChooseIcon(int row);
    // The free field's display name (lists 18-20, 32-34).
    void ssFreeEdit_Click();
    // Carries a rename of an item of list `list` into the stored records. Runs on the
    // open database, inside the caller's transaction. selectNo: the edited table's set.
    static void PropagateRename(ldb::Database& db, int list, const QString& selectNo, const QString& oldName,
                                const QString& newName);

    // The icon folder (native path, ending with '/'), and the icon of item number
    // n - 1 there: the first point<n>.* (any letter case), made from point1.gif when
    // there is none. Empty when it could not be made.
    static QString IconFolder();
    static QString EnsureIconFile(int n);

    // The close box: the window unloads (LastRow, a changed order is stored).
    void reject() override;

    FlexGrid* grid() const { return m_grid; }
    bool orderChanged() const { return m_orderChanged; }
    qint64 nextNumber() const { return m_nextNumber; }

private:
    void buildControls();
    void setInputMode(bool numberBox);
    void redrawRowIcon(int row);
    void showIcon(int row, const QString& path);
    void swapRows(int a, int b);
    void sortRows(int col, bool descending);
    void unload();
    int selectedRow() const;

    std::int16_t m_mode = 1;
    QString m_title = QStringLiteral("ランクマスタ");
    QString m_selectNo;
    bool m_sort = false;
    QString m_compFields;
    int m_lastRow = 0;
    bool m_sortToggle = false;
    QString m_iconFolder;
    bool m_orderChanged = false;
    qint64 m_nextNumber = 1;
    int m_ribbon = 0;
    bool m_unloaded = true;

    VbTextBox* m_txtRankName = nullptr;
    VbTextBox* m_txtNo = nullptr;
    QPushButton* m_ribbonButtons[2] = {nullptr, nullptr};
    QPushButton* m_pbToroku = nullptr;
    QPushButton* m_pbDelete = nullptr;
    QPushButton* m_pbUp = nullptr;
    QPushButton* m_pbDown = nullptr;
    QPushButton* m_ssFreeEdit = nullptr;
    QLabel* m_lblLocalIcon = nullptr;
    FlexGrid* m_grid = nullptr;
};
