#pragma once
// "シナリオ管理 - ステップメール": the step-mail scenarios of the selected data set, one
// category at a time (fgCategoryList left, fgScenarioList right) with their running
// state, step summary, delivery counts and linked rules. The action cells switch a
// scenario on or off (one transaction with the recomputation of its planned sends) and
// open the scenario editor or the delivery list; pbNew creates a scenario, pbCopy copies and pbDelete
// deletes the current or ticked scenarios (keeping what was already sent), pbTest
// records test sends for the delivery program, and pbUp/pbDown move rows, the order
// being written by OrderChange before the next reload or command (the close box
// drops it).
//
// Opened not modal through the window registry (fStpScenarioRequest); when it closes it
// calls its owner back (IScenarioListOwner::ReturnScenario). It owns the editor and the
// delivery list it opens: they call it back through IScenarioSetOwner, and it hides
// while one of them is open.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "platform/controls/ImageList.h"
#include "stepmail/scenarios/ScenarioWindows.h"

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class VbTextBox;
namespace ldb {
class Database;
}

class fStpScenario : public QWidget, public IScenarioSetOwner {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 55;
    static constexpr int kMinWidthTwips = 14000;
    static constexpr int kMinHeightTwips = 9600;

    explicit fStpScenario(QWidget* parent = nullptr);

    static void registerWindow();

    QPointer<QWidget> OwnerHandle;

    void Form_Load();
    // db: an open main database or nullptr (then opened and closed here).
    void RefreshCategory(std::int32_t categoryId, ldb::Database* db = nullptr);
    std::int32_t SelectFirstCategory(ldb::Database* db = nullptr);
    void RefreshScenario(std::int32_t categoryId, ldb::Database* db = nullptr);
    QString GetScenarioCountText() const;
    void SelectRefreshScenario(std::int32_t scenarioId);

    void fgCategoryList_Click();
    void fgScenarioList_Click();
    void pbRefresh_Click();
    void pbCategory_Click();
    void pbSearch_Click();
    void pbNew_Click();
    void ShowScenarioSet(std::int32_t categoryId, std::int32_t scenarioId, int screenMode);
    void ShowCustSet(std::int32_t scenarioId);
    void ReturnScenarioSet(QWidget* window, int code) override;

    void pbUp_Click();
    void pbDown_Click();
    // Writes the 表示順 of the rows moved since the last fill; true without moves.
    bool OrderChange();
    void pbTest_Click();
    // One ステップ送信テスト row per live step of each scenario, in one transaction.
    bool WriteStepmailTest(const QList<std::int32_t>& ids);
    void pbCopy_Click();
    // Asks whether the delivery lists go too, then copies in one transaction.
    bool CopyStepmailData(const QList<std::int32_t>& ids);
    void pbDelete_Click();
    // The whole deletion in one transaction; DeleteScenario and DeleteCustomer run
    // inside it and raise their errors.
    bool DeleteStepmailData(const QList<std::int32_t>& ids);
    static bool DeleteScenario(ldb::Database& db, std::int32_t id);
    static bool DeleteCustomer(ldb::Database& db, std::int32_t id);
    // The tick column's menu; the two selected-rows items only when asked for.
    void ShowPopupMenu(bool selectedRows, int x = -1, int y = -1);
    void mnuPopup_SelChecking();
    void mnuPopup_SelUnchecking();
    void mnuPopup_AllChecking();
    void mnuPopup_AllUnchecking();
    void fgScenarioList_BeforeMouseDown(int button, bool& cancel);
    void fgScenarioList_MouseUp(int button, int shift);
    void fgScenarioList_MouseMove();
    // The debug panels: "CATEGORY", "SCENARIO", "STEP" or "TEMPLATE".
    void StatusBar1_PanelClick(const QString& key);

    FlexGrid* List() const { return fgScenarioList; }
    FlexGrid* Categories() const { return fgCategoryList; }
    std::int32_t currentCategoryId() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void runningSwitch(int row);
    void showRunning(int row, bool running);
    void setRowCommands(bool enabled);
    // The ticked rows' scenario ids in grid order, or the current row's alone.
    QList<std::int32_t> commandIds(int& ticked) const;

    FlexGrid* fgCategoryList = nullptr;
    FlexGrid* fgScenarioList = nullptr;
    QPushButton* pbCategory = nullptr;
    QPushButton* pbNew = nullptr;
    QPushButton* pbClose = nullptr;
    QPushButton* pbCopy = nullptr;
    QPushButton* pbDelete = nullptr;
    QPushButton* pbTest = nullptr;
    QPushButton* pbUp = nullptr;
    QPushButton* pbDown = nullptr;
    QPushButton* pbRefresh = nullptr;
    QPushButton* pbSearch = nullptr;
    VbTextBox* txtSearch = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QMenu* mnuPopup = nullptr;
    FlexGrid* fgStepTbl = nullptr;   // work grids of the step summaries (hidden)
    FlexGrid* fgStepTmpl = nullptr;
    QAction* mnuPopup_SelCheckingItem = nullptr;
    QAction* mnuPopup_SelUncheckingItem = nullptr;
    QAction* mnuPopup_Space = nullptr;
    QLabel* pnCount = nullptr;
    ImageList ImageList1;
    bool m_busy = false;
    bool m_fillingCategories = false;
    bool m_fillingScenarios = false;
    bool m_returned = false;
    int m_searchPos = 0;
};
