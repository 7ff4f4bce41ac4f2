#pragma once
// The evaluation settings window "評価設定": which categories count per property kind
// (the kinds tab), the item conditions, range conditions and memo keywords of
// 評価条件マスタ with their points (three condition tabs), the points per room, the
// bulk recomputation of all properties ("評価点計算") and the generated default set
// ("かんたん設定").
//
// The window is modeless; the main menu opens it by the name "fEvaluation" and hides
// itself until the window is gone. Opening lists every master item (lines, stations,
// floor plans, features per kind, directions, school districts) and adds, in one
// transaction, a counted condition worth 0 for each item that has none. Closing
// writes the item codes (twelve characters per kind, "0" for rows the kind does not
// offer) and the room points to SysCfg<n>.ini [Evaluation].
//
// Condition changes are stored at once: a range priority save, a delete with the
// priority save that follows it and the easy setting each run in one transaction,
// questions before it. A new range condition takes MAX(番号) + 1 of its category, so
// a number freed by a delete is never given again (edit, delete and the priority
// save find rows by 番号).
//
// The bulk run scores every property of the ticked classes with the marked rows of
// the kinds tab and the room points in the window (see fEvaluation_run.cpp) and
// writes the changed points in batches, each batch one transaction.
//
// Files: fEvaluation.cpp (layout, opening, kinds and items tabs, closing),
// fEvaluation_ranges.cpp (range list and priorities), fEvaluation_edit.cpp
// (modes, register, delete, filters), fEvaluation_easy.cpp (easy setting),
// fEvaluation_run.cpp (bulk run).

#include <QHash>
#include <QVariantList>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "property/evaluation/cEvaluation.h"

class FlexGrid;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class UpDownButtons;
class VbCheckBox;
class VbComboBox;
class VbTextBox;
class cAsciiCode;
class cSpinBox;
namespace ldb {
class Database;
class Recordset;
}

class fEvaluation : public QWidget {
    Q_OBJECT
public:
    explicit fEvaluation(QWidget* parent = nullptr);
    ~fEvaluation() override;

    // Registers "fEvaluation" with the window registry: a new window, shown modeless
    // and deleted when it closes.
    static void registerWindow();

    // ---- opening, kinds and items tabs, closing (fEvaluation.cpp)
    // The window's Load: every tab filled, the item conditions synchronised.
    void Form_Load();
    void InitKindGrids();
    void ShowItemCodes();
    // The kind panels and txtRoom back into the item codes and the room points.
    void CollectItemCodes();
    void InitItemTab();
    void LoadItemGrid();
    void InitNumericTab();
    void LoadKeywordGrid();
    void cmbItem_Click();
    void chkBunrui_Click(int index);
    void chkRange_Click();
    // The window's Unload: writes the parameters.
    void Form_Unload();

    cEvaluation::ItemCodes itemCodes() const { return m_itemCodes; }
    std::int16_t roomPoint() const { return m_roomPoint; }
    const cEvaluation& evaluation() const { return *m_evaluation; }

    // ---- range list and priorities (fEvaluation_ranges.cpp)
    void cmbNumeric_Click();
    void LoadRangeGrid(int category);
    // +1 up, -1 down; the grid only.
    void MoveRangePriority(int direction);
    // The grid's order as 優先順位 1, 2, 3 ... of the chosen category (one transaction).
    void SaveRangePriority();

    // ---- modes, register, delete, filters (fEvaluation_edit.cpp)
    void ssrAdd_Click(int index, bool down);
    void ssrEdit_Click(int index, bool down);
    // Click of VSFlexGrid2 (tab 0), VSFlexGrid3 (tab 1), VSFlexGrid4 (tab 2).
    void ConditionGrid_Click(int tab);
    void sscReg_Click(int index);
    void sscDel_Click(int index);
    void chkObject_Click();
    void ssrAll_Click(int index, bool down);
    // Mouse button released over VSFlexGrid1(index): toggles the current row.
    void VSFlexGrid1_MouseUp(int index);
    void txtPoint_LostFocus(int index);
    void txtRoom_LostFocus();
    void ClearRangeInput();
    void ClearKeywordInput();

    // ---- easy setting (fEvaluation_easy.cpp)
    void sscEasySetting_Click();
    // Replaces every condition by the default set (one transaction).
    void RunEasySetting();

    // ---- bulk run (fEvaluation_run.cpp)
    void sscEvaluation_Click();
    void RunEvaluation();
    // The smallest d >= 1 with rows / d (remainder dropped) at most 32767.
    static int ProgressDivisor(qint64 rows);
    // Rows written per transaction by the bulk run.
    static constexpr int kWriteBatch = 500;

    // The category row of the kinds tab (row r holds category r - 1) and its caption.
    static QString categoryCaption(int category);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct ShownRow {
        int row = -1;
        QString cells;  // the row's texts when loaded: a grid filled again holds another row there
    };
    ShownRow m_shown[3];

    struct PointBox {
        VbTextBox* box = nullptr;
        UpDownButtons* upDown = nullptr;
        cSpinBox* spin = nullptr;
    };

    void buildWindow();
    QWidget* buildKindsTab();
    QWidget* buildItemsTab();
    QWidget* buildRangesTab();
    QWidget* buildKeywordsTab();
    PointBox makePointBox(const QString& boxName, const QString& upDownName, QWidget* parent);
    QToolButton* makeRibbon(const QString& name, const QString& caption, QWidget* parent);
    QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);
    void connectControls();

    void LoadItemCategory(int category, ldb::Database& db, int kind, std::vector<std::array<QString, 6>>& rows);
    void markKindRow(int kind, int row, bool marked);
    bool anyVisibleMarked() const;
    int chosenNumericCategory() const;
    QString rangeConditionText() const;
    // The row of a condition grid whose values the inputs show (loaded by its Click), as
    // long as the grid still holds it; else the current row. A right press or a press
    // released on another row moves the current row without loading it.
    int shownRow(int tab, const FlexGrid* g) const;
    void noteShownRow(int tab, const FlexGrid* g, int row);
    // Shows a database or conversion error under the window caption.
    void showFailure(const std::exception& e, const QString& procedure, const QString& title = {});

    // Key filters of the boxes (fEvaluation_edit.cpp).
    void filterDigits(int& keyAscii, const QString& text);
    void filterPoints(int& keyAscii, const QString& text);
    void clampPointBox(PointBox& box);

    // The 評価ID of the first stored condition that the condition text selects
    // (params bound to its ? marks); -1 when there is none.
    static qint64 findCondition(ldb::Database& db, const QString& where, const QVariantList& params);
    // Writes the range grid's order as 優先順位 (throws; the caller holds the transaction).
    void storeRangePriorities(ldb::Database& db);
    void registerItem();
    void registerRange();
    void registerKeyword();
    void deleteRange();
    void deleteKeyword();
    void applyMode(int index, bool add);

    void EasySettingItems(int category, int kind, ldb::Database& db);
    void EasySettingRanges(int category, ldb::Database& db);

    std::unique_ptr<cEvaluation> m_evaluation;
    std::unique_ptr<cAsciiCode> m_ascii;
    cEvaluation::ItemCodes m_itemCodes;
    std::int16_t m_roomPoint = 2;
    int m_syubetuCount = 2;
    bool m_unloaded = false;
    bool m_running = false;  // a bulk run is in hand (it lets window events run)
    bool m_settingClasses = false;

public:
    // Controls, by their names (objectName): tests reach them through findChild too.
    std::array<VbCheckBox*, 5> chkBunrui{};
    QPushButton* sscEvaluation = nullptr;
    QPushButton* sscEasySetting = nullptr;
    QPushButton* sscClose = nullptr;
    QTabWidget* SSActiveTabs1 = nullptr;

    std::array<QLabel*, 3> labGridTitle{};
    std::array<FlexGrid*, 3> VSFlexGrid1{};
    std::array<QToolButton*, 3> ssrAll{};

    VbComboBox* cmbItem = nullptr;
    FlexGrid* VSFlexGrid2 = nullptr;
    VbTextBox* txtName = nullptr;
    VbCheckBox* chkObject = nullptr;
    PointBox room;

    VbComboBox* cmbNumeric = nullptr;
    FlexGrid* VSFlexGrid3 = nullptr;
    QPushButton* pbUp = nullptr;
    QPushButton* pbDown = nullptr;
    QPushButton* pbSave = nullptr;
    std::array<QWidget*, 2> sspCondition{};
    VbTextBox* txtCondition = nullptr;
    QLabel* labUnit = nullptr;
    VbComboBox* cmbTikunen = nullptr;
    VbCheckBox* chkRange = nullptr;

    FlexGrid* VSFlexGrid4 = nullptr;
    VbTextBox* txtKeyword = nullptr;

    std::array<QToolButton*, 3> ssrAdd{};
    std::array<QToolButton*, 3> ssrEdit{};
    std::array<PointBox, 3> point{};
    std::array<QPushButton*, 3> sscReg{};
    std::array<QPushButton*, 3> sscDel{};
};
