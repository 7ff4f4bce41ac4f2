#pragma once
// "ステップメール - 区分設定": the step-mail categories of the selected data set
// (ステップメール区分マスタ), added, renamed, deleted and reordered in a list and
// written together with OK.
//
//     if (fStpCategory::ShowDlg(this)) ...   // true: the user saved with OK
//
// The list is edited in memory; OK writes it in one transaction (deletion of the
// removed rows, new rows, and the kept rows whose name or 表示順 1..n changed), Cancel
// drops it. After a failed OK the list and its removals stay as before OK. Tests
// drive the loaded dialog through setShowHook in place of the modal loop.

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QListWidget;
class QPushButton;
class VbTextBox;

class fStpCategory : public QDialog {
    Q_OBJECT
public:
    explicit fStpCategory(QWidget* parent = nullptr);

    // Shows the dialog modally; true when the changes were saved with OK.
    static bool ShowDlg(QWidget* owner = nullptr);
    // Registers fStpCategoryRequest: the dialog runs modally and reports through saved.
    static void registerWindow();
    static void setShowHook(std::function<void(fStpCategory&)> hook);

    // Reads the categories of the data set into the list (an error is shown).
    void Form_Load();
    // The name box's text as a new entry at the end.
    void pbAdd_Click();
    // The selected entry gets the name box's text.
    void pbRename_Click();
    void pbDelete_Click();
    void pbUp_Click();
    void pbDown_Click();
    // Writes the list; closes with true after the commit, stays open after an error.
    void pbOK_Click();
    void pbCancel_Click();

    void selectEntry(int index);
    void setNameText(const QString& text);
    QStringList names() const;
    bool saved() const { return m_saved; }

private:
    QListWidget* m_list = nullptr;
    VbTextBox* m_txtName = nullptr;
    QList<std::int32_t> m_removed;  // 区分ID of deleted stored rows
    bool m_saved = false;
};
