#pragma once
// The log-in dialog: the user confirms his login name (which must be the operating
// system's login name) and types the password of his account.

#include <QDialog>

#include "core/input/cAsciiCode.h"

class VbTextBox;
class QPushButton;
class QStatusBar;

class fUserInput : public QDialog {
    Q_OBJECT
public:
    explicit fUserInput(QWidget* parent = nullptr);

    // 0 after a successful log-in, -1 when the window was closed otherwise.
    int ShowDlg();

    // The window's steps (ShowDlg runs them; tests call them directly).
    void Form_Load();
    void SSCmdLogIn_Click();
    void SSCmdCancel_Click();
    int result() const { return m_result; }
    // Display name and authority name of an account ("" when none).
    QString UserToNameGet(const QString& loginName);

protected:
    void reject() override;

private:
    VbTextBox* m_input[3];
    QPushButton* m_logIn;
    QPushButton* m_cancel;
    QStatusBar* m_status;
    cAsciiCode m_ascii;
    QString m_windowsUser;
    int m_result = -1;
};
