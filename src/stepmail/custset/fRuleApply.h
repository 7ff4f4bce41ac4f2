#pragma once
// "スケジュールルール適用": the modal choice of the schedule rules applied to one
// customer. The schedule services ask through IRuleApplyDialog (install() puts the one
// instance there); per call it lists the offered rules that apply to the customer, all
// ticked, with their timing in words, and below them the step-mail scenarios linked to
// any offered rule (ルールシナリオ). OK hands back the ticked rule numbers; the dialog
// writes nothing.
//
// The customer number reaches the rules' statements only as a decimal number 1 ..
// 2147483647; any other text applies nothing and shows no window.
//
// Tests drive the filled window through setShowHook instead of the modal loop.

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/controls/ImageList.h"

class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;
namespace ldb {
class Database;
class Recordset;
} // namespace ldb

class fRuleApply : public QDialog {
    Q_OBJECT
public:
    // Loads the window for one call: the prompt, both lists and the window height.
    fRuleApply(ldb::Database& db, ldb::Recordset& rules, const QString& custNo, const QString& custName,
               QWidget* parent = nullptr);

    // Installs the one IRuleApplyDialog instance (safe to call more than once).
    static void install();
    static void setShowHook(std::function<void(fRuleApply&)> hook);

    // Whether any rule of the recordset, from its current row on, applies to the
    // customer (custNo already checked); the recordset is back on its first row after.
    // An error ends the walk: the rules tested before it decide.
    static bool HasApplicableRule(ldb::Database& db, ldb::Recordset& rules, const QString& custNo);

    void pbOk_Click();
    void pbCancel_Click();
    void pbApplyAll_Click();

    bool result() const { return m_result; }
    const QList<std::int32_t>& chosen() const { return m_chosen; }

private:
    void InitLists();
    void ReadData();
    void RefreshRule();
    void RefreshScenario();
    void ShowScenarioFrame();
    void HideScenarioFrame();
    void setWindowHeight(int twips);
    void fgRuleList_MouseUp(int button, int shift);

    ldb::Database& m_db;
    ldb::Recordset& m_rules;
    QString m_custNo;
    QString m_custName;

    QLabel* labMessage = nullptr;
    QPushButton* pbApplyAll = nullptr;
    QGroupBox* frRule = nullptr;
    FlexGrid* fgRuleList = nullptr;
    QGroupBox* frScenario = nullptr;
    QLabel* Label1 = nullptr;
    FlexGrid* fgScenarioList = nullptr;
    FlexGrid* fgStepTbl = nullptr;
    FlexGrid* fgStepTmpl = nullptr;
    QPushButton* pbOk = nullptr;
    QPushButton* pbCancel = nullptr;
    ImageList ImageList1;

    bool m_result = false;
    QList<std::int32_t> m_chosen;
};
