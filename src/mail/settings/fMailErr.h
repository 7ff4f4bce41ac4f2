#pragma once
// The failed receptions "エラーメール表示": the rows of メッセージIDマスタ<n> whose
// エラーフラグ is True, per account or all, with marks; 削除 removes the error rows of
// each marked Message-ID (never a normal row of another account with the same ID, so
// that account does not fetch the mail again) in one transaction, so the next
// send/receive run fetches those mails again. Registered by name ("fMailErr"); the
// opener (FeatureRequest::menu, may be none) is disabled while the window is open.

#include <QPointer>
#include <QWidget>

class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;

class fMailErr : public QWidget {
    Q_OBJECT
public:
    static void registerWindow();
    explicit fMailErr(QWidget* parent = nullptr);
    ~fMailErr() override;

    void SubLoad(QWidget* owner);
    void InitErrorGrid();
    void ReadErrorAccounts();
    void ReadErrorMails(qint64 account);
    void srChkGet_Click(bool down);
    void CmdDel_Click();
    // Flips the mark of the current row when the current column is 選択.
    void VSErrDisp_MouseUp();

    FlexGrid* grid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showReadError(const std::exception& e);
    void layoutControls();

    QPointer<QWidget> m_owner;
    QComboBox* m_cmbAccount = nullptr;
    QPushButton* m_srChkGet = nullptr;
    FlexGrid* m_grid = nullptr;
    QPushButton* m_cmdDel = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QLabel* m_note = nullptr;
};
