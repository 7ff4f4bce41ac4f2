#pragma once
// The exit box: asks whether the program shall end. Always on top, Cancel has the
// focus; closing it from the title bar answers Cancel (Esc does nothing).

#include <QDialog>

class QPushButton;

class dExitBox : public QDialog {
    Q_OBJECT
public:
    explicit dExitBox(QWidget* parent = nullptr);
    // Disables the owner while the box is shown; true when the user chose OK.
    static bool ShowBox(QWidget* owner, const QString& caption);

    void cmdOk_Click();
    void cmdCancel_Click();
    bool result() const { return m_result; }
    bool done() const { return m_done; }

    void done(int r) override;

signals:
    // The box was answered or went away another way.
    void answered();

protected:
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_result = false;
    bool m_done = false;
};
