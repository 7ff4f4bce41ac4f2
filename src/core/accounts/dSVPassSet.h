#pragma once
// Changes a password (the administrator password, an account's log-in password):
// checks the current one, takes the new one twice and restricts its characters.

#include <QDialog>

#include "core/input/cTabOrder.h"

class VbTextBox;
class QPushButton;

class dSVPassSet : public QDialog {
    Q_OBJECT
public:
    explicit dSVPassSet(QWidget* parent = nullptr);

    // password: on entry the stored value of the password being changed; after a
    // confirmed change (0) the new password text, which the caller stores hashed.
    // -1 after Cancel or the close box (password unchanged).
    short ShowDlg(QString& password, const QString& title);

    // The dialog's steps (ShowDlg runs them; tests call them directly).
    void Form_Load(const QString& stored, const QString& title);
    void cmdOk_Click();
    void cmdCancel_Click();
    short result() const { return m_result; }
    QString newPassword() const { return m_new; }

protected:
    void reject() override;

private:
    void attach(VbTextBox* box);
    VbTextBox* m_old;
    VbTextBox* m_new1;
    VbTextBox* m_new2;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    cTabOrder m_tabs;
    QString m_stored;
    QString m_new;
    short m_result = -1;
};
