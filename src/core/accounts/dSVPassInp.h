#pragma once
// Asks for the administrator password before the user management opens.

#include <QDialog>
#include <functional>

class VbTextBox;
class QPushButton;

class dSVPassInp : public QDialog {
    Q_OBJECT
public:
    explicit dSVPassInp(QWidget* parent = nullptr);

    // The stored administrator password to compare with.
    void setPassword(const QString& stored) { m_expected = stored; }
    // Called with the typed text when it matched a clear-text stored value of an older
    // installation, so that the caller stores it hashed.
    void setLegacyUpgrade(std::function<void(const QString&)> store) { m_upgrade = std::move(store); }
    // VbError 17 when the expected password is empty; else 0 after the right password,
    // -1 after Cancel or the close box.
    short ShowDlg();

    // The dialog's steps (ShowDlg runs them; tests call them directly).
    void Form_Load();
    void cmdOk_Click();
    void cmdCancel_Click();
    short result() const { return m_result; }

protected:
    void reject() override;

private:
    VbTextBox* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_expected;
    std::function<void(const QString&)> m_upgrade;
    short m_result = -1;
};
