#pragma once
// The bank accounts of one agent (window "口座番号", table 口座番号マスタ): the list of
// the agent's accounts in the order of entry, an entry area for a new or a loaded
// account, save and delete. Mode 0 edits; mode 1 shows the accounts only (the entry
// area disabled, 新規/登録/削除 hidden, a double click still shows an account's details).
//
// The loaded account's ID (pbSave's tag) reaches SQL only as a parsed integer; save and
// delete look the row up again by agent number and ID and report a row that has gone.

#include <QDialog>
#include <functional>
#include <memory>

#include "agent/fAgentAccuntNumberRequest.h"

class QAbstractButton;
class QGroupBox;
class QPushButton;
class QRadioButton;
class FlexGrid;
class VbTextBox;
class cAsciiCode;
class cTabOrder;

class fAgentAccuntNumber : public QDialog {
    Q_OBJECT
public:
    explicit fAgentAccuntNumber(QWidget* parent = nullptr);
    ~fAgentAccuntNumber() override;

    // Registers the window for fAgentAccuntNumberRequest (shown modally).
    static void registerWindow();
    // Tests drive the loaded window in place of the modal loop; an empty function
    // restores the loop.
    static void setShowHook(std::function<void(fAgentAccuntNumber&)> hook);
    // Loads the window for the request and runs it modally.
    static void sub_load(QWidget* owner, const fAgentAccuntNumberRequest& request);

    void setGyosyaNo(qint32 number) { GyosyaNo = number; }
    void setAgentAccuntShowMode(int mode) { AgentAccuntShowMode = mode; }

    void Form_Load();
    void pbAdd_Click();
    void pbSave_Click();
    void pbDelete_Click();
    void pbClose_Click();
    // A double click on the list at the cell (row, col); -1 outside the cells.
    void VSFlexGrid1_DblClick(int row, int col);

    // The entry's target: the loaded account's ID as text, empty for a new account.
    QString Target() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    void wireInputs();
    void SetTabOrder();
    void SetInputLimits();
    void LoadAccounts();
    // False (after the refusal's log record and message) when the user lacks the right.
    bool checkRight(QPushButton* button);
    void showDbError(const std::exception& e, const QString& procedure);

    qint32 GyosyaNo = 0;
    int AgentAccuntShowMode = 0;

    VbTextBox* m_number = nullptr;
    VbTextBox* m_bankCode = nullptr;
    VbTextBox* m_bankName = nullptr;
    VbTextBox* m_branchCode = nullptr;
    VbTextBox* m_branchName = nullptr;
    VbTextBox* m_account = nullptr;
    VbTextBox* m_holder = nullptr;
    VbTextBox* m_reading = nullptr;
    QRadioButton* m_kind[2] = {};
    QGroupBox* m_frame = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    FlexGrid* m_grid = nullptr;

    std::unique_ptr<cTabOrder> m_tabOrder;
    std::unique_ptr<cAsciiCode> m_asciiCode;
    bool m_pasting = false;
    bool m_imeForwarding = false;
};
