#pragma once
// The kind dialog of the property register (caption "種別の変更"): offers the two kinds
// other than the property's, says that 種目, 特選 and 特色 are cleared by a change, and
// answers the chosen kind (0 居住用, 1 事業用, 2 駐車場) or -1 when cancelled.
//
// The dialog object lives for the run; its current kind and cancel flag survive
// between showings (the close box answers -1 when the last OK/Cancel was Cancel, else
// the given kind, which the register treats as no change).

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class fEstKindChg : public QDialog {
    Q_OBJECT
public:
    explicit fEstKindChg(QWidget* parent = nullptr);

    // Shows the dialog modally for a property of the kind; the chosen kind or -1.
    static int ShowDlg(int kind, QWidget* parent = nullptr);

    // ---- the dialog's steps (ShowDlg and the controls run them; tests call them)
    void Form_Load();
    void cmbSyubetu_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    int CurrentKind() const { return m_current; }

private:
    int m_current = 0;
    bool m_cancelled = false;
    QComboBox* m_kinds = nullptr;
    QLabel* m_before = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_ok = nullptr;
};
