#pragma once
// A one-line name editor for the entries of a small list (the store names): refuses an
// empty name and a name another live entry already has.

#include <QDialog>

class VbTextBox;
class QPushButton;
class cSubItems;

class dItemsEdit : public QDialog {
    Q_OBJECT
public:
    explicit dItemsEdit(QWidget* parent = nullptr);

    // 0 with the trimmed new name in name when confirmed; -1 when cancelled (name unchanged).
    short ShowDlg(QString& name, cSubItems& items, const QString& title);

    // The dialog's steps (ShowDlg runs them; tests call them directly).
    void Form_Load(const QString& name, cSubItems& items, const QString& title);
    void cmdOk_Click();
    void cmdCancel_Click();
    short result() const { return m_result; }
    QString name() const { return m_name; }

protected:
    void reject() override;

private:
    VbTextBox* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    cSubItems* m_items = nullptr;
    QString m_start;
    QString m_name;
    short m_result = -1;
};
