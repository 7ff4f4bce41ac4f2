#pragma once
// The set-up dialog of a password of the protected functions: change the password
// (through dPassSet) and, for the general password, switch it on or off (after asking
// for it through dPassInp). Works on copies; only a confirmed OK hands them back.
// One shared instance (instance()).

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

class dPassChg : public QDialog {
    Q_OBJECT
public:
    // Called with the hashed form of a password that matched a clear-text stored value
    // of an older installation (the one this dialog was given).
    using LegacyUpgrade = std::function<void(const QString& storedForm)>;
    // Stores a confirmed result; false (the store has said why) keeps the dialog open.
    using Store = std::function<bool(const QString& value, bool enabled)>;

    static dPassChg& instance();
    explicit dPassChg(QWidget* parent = nullptr);

    // True hides the property frame (owner and CSV output passwords).
    void setPasswordMode(bool hideProperty) { m_hideProperty = hideProperty; }
    bool PasswordMode() const { return m_hideProperty; }

    // True when the user confirmed changes; only then are value (stored form) and
    // enabled updated.
    bool ShowDlg(QString& value, bool& enabled, LegacyUpgrade upgrade = {}, Store store = {});

    // The dialog's steps (ShowDlg runs them; tests call them directly).
    void Form_Load(const QString& value, bool enabled, LegacyUpgrade upgrade = {});
    void cmdChange_Click();
    void cmdOn_Click();
    void cmdOff_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    bool result() const { return m_result; }
    QString workingValue() const { return m_value; }
    bool workingEnabled() const { return m_enabled; }

protected:
    void reject() override;

private:
    void showState();
    void switchTo(bool enabled);
    void upgraded(const QString& storedForm);
    void finish(bool result);

    QTabWidget* m_tabs;
    QGroupBox* m_change;
    QGroupBox* m_property;
    QPushButton* m_cmdChange;
    QPushButton* m_cmdOn;
    QPushButton* m_cmdOff;
    QLabel* m_state;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_hideProperty = false;
    QString m_givenValue;
    bool m_givenEnabled = true;
    QString m_value;
    bool m_enabled = true;
    LegacyUpgrade m_upgrade;
    Store m_store;
    bool m_result = false;
};
