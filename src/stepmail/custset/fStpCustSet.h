#pragma once
// "配信リスト設定 - ステップメール": the delivery list of one step-mail scenario — the
// customers who receive it (added by number or from the customer search), their
// delivery states, the scenario's rule links (tab "スケジュールルール連動") and its
// running state. Everything is edited in CustSetData's tables and written by one save.
//
// Opened not modal through the window registry (fStpCustSetRequest); when it closes it
// calls its owner back (IScenarioSetOwner::ReturnScenarioSet: 0 closed without saving,
// 1 saved, 2 go on to the scenario editor). The customer search hands its marked
// customers back through ICustSrchOwner, then SelectCustomers.
//
// Split by concern: fStpCustSet.cpp (window, opening, flows, scenario panel),
// fStpCustSet_list.cpp (customer list, adding, delivery state commands),
// fStpCustSet_links.cpp (rule links).

#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mQuery.h"
#include "platform/controls/ImageList.h"
#include "stepmail/custset/CustSetData.h"

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class VbTextBox;

class fStpCustSet : public QWidget, public ICustSrchOwner {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 57;
    static constexpr int kMinWidthTwips = 14000;
    static constexpr int kMinHeightTwips = 9600;

    explicit fStpCustSet(QWidget* parent = nullptr);
    static void registerWindow();

    std::int32_t scenarioId = 0;
    QPointer<QWidget> OwnerHandle;

    void Form_Load();
    void RefreshScenario();
    void rbnFlag_Click(bool value);
    void SSActiveTabs1_Click(int tab);
    void pbSave_Click();
    void pbClose_Click();
    void pbSetScenario_Click();
    bool IsListChanged() const;

    // ---- list, adding and state commands (fStpCustSet_list.cpp)
    void RefreshCustomer();
    // RefreshCustomer after the tables were changed already: a failure is shown, not passed on.
    void RefreshCustomerShowingError();
    QString GetCustomerCountText() const;
    int CountUndeliverableCustomers() const;
    void pbAppend_Click();
    void pbSelect_Click();
    void SelectCustomers(const QList<qint32>& custNos);
    void CustSrchReturn(QWidget* dialog) override;
    void pbStart_Click();
    void pbStop_Click();
    void pbRemove_Click();
    void rbnSelect_Click(bool pressed);
    // Ticks (or clears) the 選択 box of a list row (the left click on the box).
    void toggleCheck(int row);
    // The check column's menu: the two "selected rows" entries only when selected.
    void ShowCheckMenu(bool selectedRows, int x, int y);
    // The menu's entries: tick / clear the selected rows (all = false) or all rows.
    void checkRows(bool all, bool checked);

    // ---- rule links (fStpCustSet_links.cpp)
    void RefreshRelate();
    void SetRelateTiming(int row, int timing);
    void pbRelateSel_Click();
    void pbRelateDel_Click();
    // Live delivery rows the rule registered (登録フラグ 1).
    int CountRelateCustomers(qint64 ruleNo) const;
    void ExcludeRelateCustomers(const QList<qint64>& ruleNos);
    // The save's step for ルールシナリオ, inside its transaction; false (after the
    // message) when a changed stored link is gone.
    bool WriteRelate(ldb::Database& db, std::int32_t id);

    // ---- lookup (fStpCustSet_lookup.cpp)
    bool Listup_CustomerList(bool byName, const QString& text);
    void PlaceBelowControl(QWidget* control, QWidget* anchor);
    void pickCustomer();

    CustSetData& data() { return m_data; }
    int returnCode() const { return m_returnCode; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildRegistration();
    QWidget* buildScenarioInfo();
    QWidget* buildList();
    void buildLookup();
    void connectRelateList();
    bool save();
    void unload(int code);
    void setFlag(bool value);
    // Resume (flag 1) or stop (flag 0) the target rows.
    void changeState(QPushButton* button, int flag);
    QList<int> targetRows() const;  // rows of the list: ticked ones, else the current one
    int checkedCount() const;
    void setSelectToggle();
    void clearBoxes(bool all);

    CustSetData m_data;
    int m_returnCode = 0;
    bool m_suppress = false;
    bool m_unloaded = false;
    bool m_refreshing = false;
    ListQuery m_savedQuery;  // the shared customer-list query, put back on closing
    ImageList ImageList1;

    QTabWidget* SSActiveTabs1 = nullptr;
    VbTextBox* txtCustomerNo = nullptr;
    VbTextBox* txtCustomerName = nullptr;
    VbTextBox* txtCustomerCode = nullptr;
    QPushButton* pbSelect = nullptr;
    QPushButton* pbAppend = nullptr;
    FlexGrid* fgRelateList = nullptr;
    QPushButton* pbRelateSel = nullptr;
    QPushButton* pbRelateDel = nullptr;
    QCheckBox* chkDuplicate = nullptr;
    QLabel* pnFlag = nullptr;
    QPushButton* rbnFlag = nullptr;
    QLabel* labScenarioName = nullptr;
    QLabel* labTarget = nullptr;
    QLabel* labStepNo = nullptr;
    QLabel* labStepInterval = nullptr;
    FlexGrid* fgCustomerList = nullptr;
    QPushButton* pbStop = nullptr;
    QPushButton* rbnSelect = nullptr;
    QPushButton* pbRemove = nullptr;
    QPushButton* pbStart = nullptr;
    QPushButton* pbSetScenario = nullptr;
    QPushButton* pbSave = nullptr;
    QPushButton* pbClose = nullptr;
    QLabel* labInformation = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* pnCount = nullptr;
    QLabel* pnAlert = nullptr;
    QLabel* pnAlertPicture = nullptr;  // the panel's picture, left of its text
    QTreeWidget* lvwCustomer = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuSelChecking = nullptr;
    QAction* mnuSelUnchecking = nullptr;
    QAction* mnuSpace = nullptr;
    QPointer<VbTextBox> m_lookupOwner;  // the box whose typing opened the lookup
};
