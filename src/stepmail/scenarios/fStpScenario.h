#pragma once
// "シナリオ管理 - ステップメール": the step-mail scenarios of the selected data set, one
// category at a time (fgCategoryList left, fgScenarioList right) with their running
// state, step summary, delivery counts and linked rules. The action cells switch a
// scenario on or off (one transaction with the recomputation of its planned sends) and
// open the scenario editor or the delivery list; pbNew creates a scenario.
//
// Opened not modal through the window registry (fStpScenarioRequest); when it closes it
// calls its owner back (IScenarioListOwner::ReturnScenario). It owns the editor and the
// delivery list it opens: they call it back through IScenarioSetOwner, and it hides
// while one of them is open.

#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "platform/controls/ImageList.h"
#include "stepmail/scenarios/ScenarioWindows.h"

class FlexGrid;
class QLabel;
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

    FlexGrid* List() const { return fgScenarioList; }
    FlexGrid* Categories() const { return fgCategoryList; }
    std::int32_t currentCategoryId() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void runningSwitch(int row);
    void showRunning(int row, bool running);

    FlexGrid* fgCategoryList = nullptr;
    FlexGrid* fgScenarioList = nullptr;
    QPushButton* pbCategory = nullptr;
    QPushButton* pbNew = nullptr;
    QPushButton* pbClose = nullptr;
    QPushButton* pbRefresh = nullptr;
    QPushButton* pbSearch = nullptr;
    VbTextBox* txtSearch = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* pnCount = nullptr;
    ImageList ImageList1;
    bool m_busy = false;
    bool m_fillingCategories = false;
    bool m_fillingScenarios = false;
    bool m_returned = false;
    int m_searchPos = 0;
};
