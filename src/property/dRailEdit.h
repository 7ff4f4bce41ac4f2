#pragma once
// The dialog that takes the three texts of one railway line or station: its name,
// its REINS code and its REINS name. The line and station editor (fEstRailEx) opens it
// for every add (on a fresh item outside any collection) and edit (on the item itself).
//
// The REINS type decides which REINS field is the one to fill: 0 and 1 (areas whose
// REINS data names lines and stations by code) the code, 2 to 4 (areas that name them
// by name, and the new-REINS option) the name, where an empty code takes the default
// code the caller gives ("9999" for lines, "999" for stations). Any other type gets
// none of the type-dependent behaviour.
//
// Checks run as the focus leaves a field for another control of the dialog (the
// buttons included), on Enter and again from OK; a refused field keeps the focus, and
// a button pressed while its field was refused does not act. OK writes Name, Value
// (REINS code, stored exactly as typed) and Tag (REINS name) into the item; Cancel and
// the close box leave the item as it was.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class VbTextBox;
class cGroupItem;
class cGroupItems;
class cSubItem;
class cSubItems;

class dRailEdit : public QDialog {
    Q_OBJECT
public:
    explicit dRailEdit(QWidget* parent = nullptr);

    void setReinsType(long type) { m_reinsType = type; }
    long ReinsType() const { return m_reinsType; }
    void setTitle(const QString& title) { m_title = title; }
    QString Title() const { return m_title; }
    void setLabelName(const QString& label) { m_labelName = label; }
    QString LabelName() const { return m_labelName; }

    // Shows the dialog modally for the item; the name must be unique among the live
    // items of the collection. 0 after OK (the item carries the texts), -1 after Cancel.
    int ShowDlg(cGroupItem& item, cGroupItems& items, const QString& defaultCode);
    int ShowDlg(cSubItem& item, cSubItems& items, const QString& defaultCode);

    // ---- the dialog's steps (ShowDlg and the controls run them; tests call them)
    // Loads the dialog for the item without showing it.
    void Form_Load(cGroupItem& item, cGroupItems& items, const QString& defaultCode);
    void Form_Load(cSubItem& item, cSubItems& items, const QString& defaultCode);
    bool CheckName();
    bool CheckReinsNumber();
    bool CheckReinsName();
    // Enter in each of the three fields.
    void txtName_Enter();
    void txtReinsNumber_Enter();
    void txtReinsName_Enter();
    void pbOk_Click();
    void pbCancel_Click();
    int result() const { return m_result; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the dialog needs of its item and collection.
    struct Target {
        QString name, value, tag;
        std::function<bool(const QString&)> nameTaken;  // a live item of the collection has it
        std::function<void(const QString&, const QString&, const QString&)> write;
    };
    template <typename Item, typename Items>
    static Target targetOf(Item& item, Items& items);
    void load(Target target, const QString& defaultCode);
    int run();
    bool byName() const { return m_reinsType >= 2 && m_reinsType <= 4; }
    bool byCode() const { return m_reinsType == 0 || m_reinsType == 1; }
    void fillDefaultCode();
    bool refuseEmpty(VbTextBox* box, QLabel* label);
    void cleanNameBox(VbTextBox* box);

    QLabel* m_lbName;
    QLabel* m_lbReinsNumber;
    QLabel* m_lbReinsName;
    VbTextBox* m_txtName;
    VbTextBox* m_txtReinsNumber;
    VbTextBox* m_txtReinsName;
    QPushButton* m_pbOk;
    QPushButton* m_pbCancel;

    long m_reinsType = 0;
    QString m_title;
    QString m_labelName;
    Target m_target;
    QString m_defaultCode;
    int m_result = -1;
    // The last check run as the focus left a field refused it: the press on a button
    // that took the focus does not act.
    bool m_refused = false;
};
