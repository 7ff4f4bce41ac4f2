#pragma once
// The account editor: creates an account in a free slot or edits one. It changes
// only the entry it was given (on OK); the caller marks the entry and writes the list.

#include <QDialog>
#include <functional>
#include <memory>

#include "core/accounts/cAccountUsers.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"

class VbTextBox;
class VbComboBox;
class QPushButton;
class QLabel;
class QGroupBox;
class cItemStruct;

class fAccountUser : public QDialog {
    Q_OBJECT
public:
    explicit fAccountUser(QWidget* parent = nullptr);

    // The password change dialog (tests replace it): 0 with the new text in password.
    using PasswordChanger = std::function<short(QString& password, const QString& title)>;
    void setPasswordChanger(PasswordChanger changer) { m_changer = std::move(changer); }

    // 0 when confirmed (the entry holds the new values), -1 when closed otherwise.
    int ShowDlg(const cAccountUsers::Entry& entry, cAccountUsers* users, cItemStruct* names, const QString& title);

    // The dialog's steps (ShowDlg runs them; tests call them directly).
    void Form_Load(const cAccountUsers::Entry& entry, cAccountUsers* users, cItemStruct* names, const QString& title);
    void pbOk_Click();
    void pbClose_Click();
    void pbPassword2_Click();
    int result() const { return m_result; }
    bool editing() const { return m_editing; }

protected:
    void reject() override;

private:
    void attachText(VbTextBox* box, const QString& pattern);
    void attachPassword(VbTextBox* box);
    void attachEnter(QWidget* control);

    VbTextBox* m_login;
    VbTextBox* m_userName;
    VbTextBox* m_password;
    VbTextBox* m_password2;
    QLabel* m_lbPassword2;
    VbComboBox* m_store;
    VbComboBox* m_authority;
    VbTextBox* m_description;
    QPushButton* m_changePassword;
    QGroupBox* m_passwordChanged;
    QPushButton* m_ok;
    QPushButton* m_close;
    cAsciiCode m_ascii;
    cTabOrder m_tabs;
    PasswordChanger m_changer;

    cAccountUsers::Entry m_entry;
    cAccountUsers* m_users = nullptr;
    bool m_editing = false;
    bool m_hasNewPassword = false;
    QString m_newPassword;
    int m_result = -1;
};
