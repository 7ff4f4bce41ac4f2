#pragma once
// "ステップメール - 区分設定": the step-mail categories of the selected data set
// (ステップメール区分マスタ), added, renamed, deleted and reordered in the grid and
// written together with OK.
//
//     if (fStpCategory::ShowDlg(this)) ...   // true: the user saved with OK
//
// The categories are held as a cSubItems tree (Key "1", "2", … in reading order,
// Number = 区分ID or -1 for a new one, Order = 表示順, Action bits 1 changed or moved,
// 2 added, 4 deleted) shown in VSFlexGrid1 (row number, 区分名, hidden Key and Order).
// OK writes in one transaction: deletions, then the rows added or changed, orders
// renumbered 1..n. The write works out what to store without touching the tree, so
// after a failed OK the tree (its deletions included) is as before and OK again
// writes all of it. Cancel and the close box ask before dropping pending changes.
// Tests drive the loaded dialog through setShowHook and give names through
// setNameEditor in place of the name dialog.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/grid/cSubItems.h"

class FlexGrid;

class fStpCategory : public QDialog {
    Q_OBJECT
public:
    explicit fStpCategory(QWidget* parent = nullptr);

    // Shows the dialog modally; true when the changes were saved with OK.
    static bool ShowDlg(QWidget* owner = nullptr);
    // Registers fStpCategoryRequest: the dialog runs modally and reports through saved.
    static void registerWindow();
    static void setShowHook(std::function<void(fStpCategory&)> hook);

    // The name dialog: 0 with the confirmed name in name, -1 cancelled (dItemsEdit
    // unless replaced).
    using NameEditor = std::function<short(QString& name, cSubItems& items, const QString& title)>;
    void setNameEditor(NameEditor editor) { m_nameEditor = std::move(editor); }

    // Reads the categories of the data set and fills the grid (an error is shown).
    bool Form_Load();
    void pbAppend_Click();
    void pbEdit_Click();
    void pbDelete_Click();
    void pbUp_Click();
    void pbDown_Click();
    // Writes the tree; closes with true after the commit, stays open after an error.
    void pbOk_Click();
    // Asks before dropping pending changes; No keeps the dialog open.
    void pbCancel_Click();

    // Grid row index (from 0) becomes current.
    void selectEntry(int index);
    // 区分名 of the grid rows, top to bottom.
    QStringList names() const;
    bool saved() const { return m_saved; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ReadCategory();
    void FillGrid();
    void RenumberRows();
    bool WriteCategory();
    bool mayClose();
    cSubItems::Entry currentItem();

    FlexGrid* VSFlexGrid1 = nullptr;
    cSubItems m_items;
    NameEditor m_nameEditor;
    bool m_saved = false;
    bool m_closing = false;
};
