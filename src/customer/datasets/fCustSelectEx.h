#pragma once
// The data-set selection dialog "顧客データ選択": the sets the login user may open (access
// flag "0"), the customer counts of the highlighted set, renaming a set (administrators)
// and the data management window for customers (pbDivide) or, through the hidden
// pbAccount, for mail accounts. The store context shows it through ShowDlg, installed
// at start with IStoreContext::setCustSelectForm.

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class VbTextBox;

class fCustSelectEx : public QDialog {
    Q_OBJECT
public:
    explicit fCustSelectEx(QWidget* parent = nullptr);

    // Shows the dialog modally: true when the set in use stayed, false when the user
    // confirmed a switch (IStoreContext::SelectNumber then names the new set).
    static bool ShowDlg();
    // The dialog while ShowDlg shows it (tests drive it through this), else nullptr.
    static fCustSelectEx* shown();

    // ---- what the user does
    void FillDataSetList(const QString& selection);
    void lvwTables_Click(int row);
    void pbApply_Click();
    void pbOk_Click();
    void pbCancel_Click();
    void pbDivide_Click();
    void pbAccount_Click();
    void lbSelectedTable_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    bool result() const { return m_result; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowDataSetCounts(const QString& suffix);
    void openManagement(int mode, bool refresh);
    QString highlightedTag() const;

    QListWidget* m_tables = nullptr;
    QTreeWidget* m_info = nullptr;
    QLabel* m_selected = nullptr;
    VbTextBox* m_name = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_divide = nullptr;
    QPushButton* m_account = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_result = true;
};
