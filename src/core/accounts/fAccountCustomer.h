#pragma once
// The data-set access editor: which customer-data sets one account may open (its
// 顧客DBNO flags, "0" = may open). A change reaches the database through the window
// that opened it (IAccountListOwner on WindowHandle).

#include <QDialog>

#include "core/accounts/cAccountUsers.h"

class QTreeWidget;
class QPushButton;
class QGroupBox;

class fAccountCustomer : public QDialog {
    Q_OBJECT
public:
    explicit fAccountCustomer(QWidget* parent = nullptr);

    // The window notified after a change.
    void setWindowHandle(QWidget* owner) { m_owner = owner; }
    // The account being edited.
    void setUser(const cAccountUsers::Entry& user) { m_user = user; }
    // Shows the window modally.
    void ShowDlg();

    // The window's steps (ShowDlg runs them; tests call them directly).
    void Form_Load();
    // A click on the list item at position index (0 = the base set).
    void lvwCust_ItemClick(int index);
    void pbOk_Click();
    void pbCancel_Click();

    // The flags the list now stands for (the stored length kept).
    QString NewFlags() const;
    bool IsChanged() const;
    // Whether the item at index shows "SELECTED" (the set may be opened).
    bool isSelected(int index) const;

protected:
    void reject() override;

private:
    void setItemState(int index, bool selected);
    void save();

    QGroupBox* m_frame;
    QTreeWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QWidget* m_owner = nullptr;
    cAccountUsers::Entry m_user;
    bool m_closing = false;
};
