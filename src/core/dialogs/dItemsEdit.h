#pragma once
// The dialog that asks for one name of a list item (a new item's name or an existing
// item's new name). It refuses an empty name and a name the list already has, keeps
// "|", "'" and "[" (and "," when the names come as one comma-separated text) out of
// the name, and hands the confirmed name back; the caller adds or renames its item.
//
// The name is checked when the focus leaves the box for a button (a refused name
// keeps the focus in the box, and the button does not act), on Enter, and by OK when
// the text has not been checked yet. Line breaks and blanks at the front leave the box as
// it changes; blanks at the end are trimmed when the name is checked and taken, so a blank
// typed between two words stays. The close box cancels at once.

#include <QDialog>

class QLabel;
class QPushButton;
class VbTextBox;
class cSubItems;

class dItemsEdit : public QDialog {
    Q_OBJECT
public:
    explicit dItemsEdit(QWidget* parent = nullptr);

    // 0 with the confirmed name in name; -1 after Cancel or the close box (name
    // unchanged). names: the caller's items; an item whose Action is 4 or more (dropped,
    // not yet removed) does not count as existing.
    short ShowDlg(QString& name, cSubItems& names, const QString& title);
    // The same with the existing names as one text separated by ","; a name never
    // holds a comma here.
    short RankShowDlg(QString& name, const QString& names, const QString& title);

    // The dialog's steps (the entry points run them; tests call them directly).
    void Form_Load(const QString& name, cSubItems& names, const QString& title);
    void Form_Load(const QString& name, const QString& names, const QString& title);
    // Checks the box's name; a refused name shows why (an empty box is cleared).
    bool txtName_Validate();
    void pbOk_Click();
    void pbCancel_Click();
    short result() const { return m_result; }
    QString name() const { return m_name; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const QString& name, const QString& title);
    void cleanText();
    short run(QString& name);

    QLabel* m_label;
    VbTextBox* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_rankMode = false;
    cSubItems* m_items = nullptr;
    QString m_namesText;
    QString m_start;
    QString m_name;
    short m_result = -1;
    // The text that last passed the check (valid while m_checked), and whether the
    // last check, run as the focus left the box, refused the name.
    QString m_checkedText;
    bool m_checked = false;
    bool m_refused = false;
};
