#pragma once
// "シナリオ設定 - ステップメール": creates (screenMode 1), edits (2) or shows (0) one
// step-mail scenario with its steps. Left: the scenario's running state, category,
// name, mail account, target addresses and memo; right: the step list and the step
// panel that enters a new step or changes the one picked in the list.
//
// Opened not modal through the window registry (fStpScenSetRequest); when it closes
// it calls its owner back (IScenarioSetOwner::ReturnScenarioSet: 0 closed without
// saving, 1 saved, 2 go on to the delivery list). The owner reads scenarioId, the new
// id after a new scenario was saved, inside the call-back.
//
// The window edits the work tables of ScenarioData (HiddenGrid rows with Action bits)
// and writes nothing until a save; the save is ScenarioData::WriteStepmailData.
// Ribbons (rbnFlag, rbnTarget 0..2, rbnStepEdit 0/1) are checkable buttons; in a
// group the released button is reported before the pressed one.
//
// Split by concern: fStpScenSet.cpp (window, opening, save and close flows),
// _header.cpp (scenario fields, lists, checks), _steps.cpp (step list, copy,
// delete), _panel.cpp (step panel and the document choice).

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "stepmail/documents/IDocumentEditOwner.h"
#include "stepmail/documents/IDocumentListOwner.h"
#include "stepmail/scenarios/ScenarioData.h"
#include "stepmail/scenarios/ScenarioWindows.h"

class FlexGrid;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class UpDownButtons;
class VbComboBox;
class VbTextBox;
class cSpinBox;
class cTabOrder;

class fStpScenSet : public QWidget, public IDocumentListOwner, public IDocumentEditOwner {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 56;
    static constexpr int kMinWidthTwips = 15000;
    static constexpr int kMinHeightTwips = 9600;

    explicit fStpScenSet(QWidget* parent = nullptr);
    ~fStpScenSet() override;

    static void registerWindow();

    // ---- public members (set by the opener before Form_Load)
    int screenMode = 0;  // 0 view only, 1 new, 2 edit
    QPointer<QWidget> OwnerHandle;
    std::int32_t scenarioId = 0;
    std::int32_t categoryId = 0;  // category preselected for a new scenario
    std::int32_t TargetStepNo = 0;

    // Loads lists and work tables and sets the controls up for the mode.
    void Form_Load();

    // ---- scenario fields (fStpScenSet_header.cpp)
    void ReadDataCategory();
    void ReadDataMailAccount();
    static int FindItemDataIndex(const VbComboBox* combo, std::int32_t value);
    void RefreshScenario();
    bool CheckInput();
    bool IsScenarioChanged() const;
    void StoreScenarioInput();
    void rbnFlag_Click(bool value);
    void rbnTarget_Click(int index, bool value);
    void pbCategory_Click();
    void pbMailAccount_Click();

    // ---- step list (fStpScenSet_steps.cpp)
    void RefreshStep();
    // RefreshStep for a command: an error is shown ("ErrNumber：…"); false then.
    bool RefreshStepReported();
    void RenumberSteps();
    int FindStepRow(std::int32_t stepNo) const;
    std::int32_t GetNextStepNo() const;
    void RefreshStepSummary();
    void fgStepList_Click();
    void pbStepCopy_Click();
    void pbStepDelete_Click();

    // ---- step panel (fStpScenSet_panel.cpp)
    void rbnStepEdit_Click(int index, bool value);
    void SetStepEditEnabled(bool inputs, bool ribbons);
    void ShowEditStep(std::int32_t stepNo);
    bool IsEditStepChanged(int mode, bool withTable) const;
    bool CheckStepDocument();
    void pbStepApply_Click();
    void ClearEditStep();
    // Validations of the interval and hour boxes; false keeps the focus in the box.
    bool txtSpan_Validate();
    bool txtTime_Validate();
    void cobSpanUnit_Click();
    void pbDocSel_Click(int target);  // 1 PC, 2 mobile
    void pbDocDel_Click(int target);
    void ReturnDocument(QWidget* list, int result) override;
    // The same for a document editor opened with this window as its owner.
    void ReturnDocumentEdit(QWidget* editor, int result) override;

    // ---- commands (fStpScenSet.cpp)
    void pbSave_Click();
    void pbClose_Click();
    void pbSetCustomer_Click();

    // Presses button index of a ribbon group (-1 releases all): the released button is
    // reported first, then the pressed one.
    void pressRibbon(const QList<QPushButton*>& group, int index);
    // The pressed target (1 PC only, 2 mobile only, 3 both); 0 when none.
    int targetCode() const;
    int stepMode() const;  // 0 new step, 1 edit step
    ScenarioData& data() { return m_data; }
    int returnCode() const { return m_returnCode; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeDocument(int target, const QString& title, std::int32_t id);
    void buildHeader(QWidget* frame);
    void buildSteps(QWidget* frame);
    void buildPanel(QWidget* frame);  // creates frStepEdit
    void InitScreen();
    void SetViewOnly();
    void SetTabOrder();
    // The questions of the save, close and delivery-list commands; false ends the click.
    bool saveSequence();
    bool askStepQuestion();
    void unload(int code);
    void WriteEditStep(int row);
    void setSpanMinimum();
    void headingCurrent();  // the list's heading row becomes current
    void setStepStart(std::int32_t stepNo);
    void showRibbonColour(QPushButton* button, bool pressed);
    void setFlag(bool value);  // under FlagChanging

    ScenarioData m_data;
    int m_returnCode = 0;
    bool m_flagChanging = false;
    bool m_ribbonRefused = false;  // the released ribbon's handler kept its mode
    bool m_unloaded = false;
    std::unique_ptr<cTabOrder> m_tabs;

    // Snapshot of the step last loaded or applied (the change test of the edit mode).
    struct EditStep {
        std::int32_t stepNo = 0;
        std::int32_t span = 0;
        std::int32_t spanUnit = 0;
        std::int32_t time = -1;
        std::int32_t docPc = 0;
        std::int32_t docMobile = 0;
    } m_edit;

    QPushButton* pbSetCustomer = nullptr;
    QLabel* labInformation = nullptr;
    QPushButton* pbSave = nullptr;
    QPushButton* pbClose = nullptr;
    QGroupBox* frScenario = nullptr;
    QLabel* pnFlag = nullptr;
    QPushButton* rbnFlag = nullptr;
    VbComboBox* cobCategory = nullptr;
    QPushButton* pbCategory = nullptr;
    VbTextBox* txtName = nullptr;
    VbComboBox* cobMailAccount = nullptr;
    QPushButton* pbMailAccount = nullptr;
    QList<QPushButton*> rbnTarget;
    QPlainTextEdit* txtMemo = nullptr;
    QGroupBox* frStep = nullptr;
    QPushButton* pbStepCopy = nullptr;
    QPushButton* pbStepDelete = nullptr;
    QLabel* labMessage = nullptr;
    FlexGrid* fgStepList = nullptr;
    QWidget* frStepEdit = nullptr;
    QList<QPushButton*> rbnStepEdit;
    QPushButton* pbStepApply = nullptr;
    QLabel* labStepNo = nullptr;
    QLabel* labStart = nullptr;
    VbTextBox* txtSpan = nullptr;
    UpDownButtons* updSpan = nullptr;
    cSpinBox* spinSpan = nullptr;
    VbComboBox* cobSpanUnit = nullptr;
    VbTextBox* txtTime = nullptr;
    UpDownButtons* updTime = nullptr;
    cSpinBox* spinTime = nullptr;
    VbTextBox* txtDocPc = nullptr;
    QPushButton* pbDocPcSel = nullptr;
    QPushButton* pbDocPcDel = nullptr;
    VbTextBox* txtDocMobile = nullptr;
    QPushButton* pbDocMobileSel = nullptr;
    QPushButton* pbDocMobileDel = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* pnStepCount = nullptr;
    QLabel* pnStepInterval = nullptr;
    QList<QLabel*> m_debugPanels;
};
