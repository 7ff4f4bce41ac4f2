#pragma once
// Sets the administrator password when none is set yet (a new installation): the new
// password twice, under the one password rule (PasswordBox). Without it
// the password question before the user management could never be answered.

#include <QDialog>

class VbTextBox;
class QPushButton;

class FirstAdminPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstAdminPasswordDialog(QWidget* parent = nullptr);

    // 0 with the new password text in password (the caller stores it hashed), -1 cancelled.
    short ShowDlg(QString& password);

    // The dialog's steps (ShowDlg runs them; tests call them directly).
    void Form_Load();
    void cmdOk_Click();
    void cmdCancel_Click();
    short result() const { return m_result; }
    QString newPassword() const { return m_new; }

protected:
    void reject() override;

private:
    VbTextBox* m_new1;
    VbTextBox* m_new2;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_new;
    short m_result = -1;
};
