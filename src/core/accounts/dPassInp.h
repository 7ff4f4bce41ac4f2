#pragma once
// Asks for one of the passwords of the protected functions (general, owner, CSV
// output) before a guarded command. One try: a wrong entry shows an error box and the
// dialog closes with false. One shared instance (instance()).

#include <QDialog>
#include <functional>

class VbTextBox;
class QLabel;
class QPushButton;

class dPassInp : public QDialog {
    Q_OBJECT
public:
    // Called with the hashed form of the entry when it matched a clear-text stored
    // value of an older installation, so that the caller stores it instead.
    using LegacyUpgrade = std::function<void(const QString& storedForm)>;

    static dPassInp& instance();
    explicit dPassInp(QWidget* parent = nullptr);

    // The kind whose texts are shown: 0 general, 1 owner, 2 CSV output (VbError 5 else).
    void setPasswordMode(int kind);
    int PasswordMode() const { return m_kind; }
    // Replaces the kind's label until the next setPasswordMode (wrapped over the free lines).
    void setPrompt(const QString& text);

    // True when the entry matched stored (an empty stored value is matched by an
    // empty entry); false after a wrong entry, Cancel (or Esc) or the close box.
    bool ShowDlg(const QString& stored, LegacyUpgrade upgrade = {});

    // The dialog's steps (ShowDlg runs them; tests call them directly).
    void Form_Load(const QString& stored, LegacyUpgrade upgrade = {});
    void cmdOk_Click();
    void cmdCancel_Click();
    bool result() const { return m_result; }

protected:
    void reject() override;
    void showEvent(QShowEvent* e) override;

private:
    void finish(bool result);
    // The controls in the inside the fixed outer size leaves.
    void placeControls();

    QLabel* m_message;
    VbTextBox* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_kind = 0;
    QString m_stored;
    LegacyUpgrade m_upgrade;
    bool m_result = false;
};
