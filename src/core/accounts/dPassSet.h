#pragma once
// Changes one password of the protected functions: the old one and the new one. The
// owner password (kind 1) cannot be set empty; for the general and the CSV output
// password an empty new password removes it. One shared instance (instance()).

#include <QDialog>
#include <functional>

class VbTextBox;
class QPushButton;

class dPassSet : public QDialog {
    Q_OBJECT
public:
    // Called with the hashed form of the old password when it matched a clear-text
    // stored value of an older installation.
    using LegacyUpgrade = std::function<void(const QString& storedForm)>;

    static dPassSet& instance();
    explicit dPassSet(QWidget* parent = nullptr);

    // The kind being changed (0 general, 1 owner, 2 CSV output); the password object
    // sets it before its set-up dialog runs.
    void setMode(int kind) { m_kind = kind; }
    int Mode() const { return m_kind; }

    // The stored form of the new password after a confirmed change ("" = not set);
    // otherwise current unchanged.
    QString ShowDlg(const QString& current, LegacyUpgrade upgrade = {});

    // The dialog's steps (ShowDlg runs them; tests call them directly).
    void Form_Load(const QString& current, LegacyUpgrade upgrade = {});
    void cmdOk_Click();
    void cmdCancel_Click();
    bool confirmed() const { return m_confirmed; }
    // The value ShowDlg answers.
    QString value() const { return m_confirmed ? m_new : m_current; }

protected:
    void reject() override;

private:
    void finish(bool confirmed);

    VbTextBox* m_old;
    VbTextBox* m_newBox;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_kind = 0;
    QString m_current;
    QString m_new;
    LegacyUpgrade m_upgrade;
    bool m_confirmed = false;
};
