#pragma once
// The dialog "折り返す列数の変更": after how many items a check list wraps to its
// next row (1 to 200, or 折り返さない for no wrapping = 0). One shared modal window.
//
//   int count = list.ColumnCount();
//   if (dColumnsSet::instance().OpenDlg(count) == 0) list.setColumnCount(count);

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class UpDownButtons;
class VbCheckBox;
class VbTextBox;
class cSpinBox;

class dColumnsSet : public QDialog {
    Q_OBJECT
public:
    static dColumnsSet& instance();

    // OK: count receives the chosen count, result 0. Cancel or the close box: count
    // unchanged, result -1.
    int OpenDlg(int& count);

private:
    dColumnsSet();
    void check1Clicked();

    QLabel* m_label = nullptr;
    VbTextBox* m_text = nullptr;
    UpDownButtons* m_upDown = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    VbCheckBox* m_check = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    cSpinBox* m_spin = nullptr;

    int m_count = 0;
    int m_result = -1;
};
