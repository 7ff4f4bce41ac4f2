#pragma once
// The analysis window "分析機能": four analyses chosen in the tree tvAnalysisType
// (来店理由, 成約日数, 希望条件 of the customers, 登録物件 of the properties), the
// period, the property kind, the condition panels of each analysis and the run buttons.
// It exists once at a time; every opening starts from the defaults. The main menu
// hides itself while it is open and comes back when it closes.
//
// Split by concern: fAnalysis.cpp (life, layout, tree and panels), _conditions.cpp
// (range combos, wish categories, axis exchange, reset), _lists.cpp (check lists,
// line, station and floor-plan lists), _property.cpp (property query and count),
// _titles.cpp (period, axes and titles), _run.cpp (the run and its output).

#include <optional>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "analysis/IAnalysisLayout.h"
#include "property/search/IEstSrchOwner.h"
#include "property/search/cSQLEstBuilder.h"

class FlexGrid;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class VbCheckBox;
class VbComboBox;
class cAsciiCode;
class cGridManager;
class cTabOrder;
class QLabel;

namespace ldb { class Database; }

class fAnalysis : public QDialog, public IEstSrchOwner, public IAnalysisLayout {
    Q_OBJECT
public:
    explicit fAnalysis(QWidget* parent = nullptr);
    ~fAnalysis() override;

    // Registers the factory "fAnalysis" with the window registry.
    static void registerWindow();

    // Layout values of the result table (points, millimetres), handed to the result
    // view and back from it.
    std::int16_t TableFontSize = 10;
    std::int16_t ItemRowHeight = 10;
    std::int16_t DataRowHeight = 10;
    std::int16_t ItemColWidth = 35;
    std::int16_t DataColWidth = 30;

    // Analysis state (type 1 来店理由, 2 成約日数, 3 希望条件, 4 登録物件).
    int AnalysisType = 0;
    QString AnalysisName;
    std::int16_t ViewType = 0;
    std::int16_t Syubetu = 0;
    bool AreaDivision = false;
    QString VerticalCategory = QStringLiteral("賃料");
    QString HorizontalCategory = QStringLiteral("間取");
    QString StationCaption;
    QString TrainCaption;  // the line caption setting alone

    // Period, axes and titles (PrepareRun, BuildTitles).
    QString ExtractFrom;
    QString ExtractTo;
    std::int16_t DayUnit = 1;
    QString DayUnitName;
    std::int16_t DayCount = 1;
    std::array<int, 2> AxisCode{0, 0};
    std::array<QString, 2> AxisName;
    std::array<int, 2> AxisGrid{-1, -1};
    std::array<double, 2> AxisFrom{0, 0};
    std::array<double, 2> AxisTo{0, 0};
    std::array<double, 2> AxisStep{0, 0};
    QString FileName;
    QString FormTitleName;
    QString ViewTitleName;

    // ---- the window's steps (the events run them; tests call them)
    void Form_Load();
    void ApplyNode(QTreeWidgetItem* node);
    void cmbRegUnit_Click();
    void cmbCategoryCust_Click();
    void cmbCategoryDesire_Click(int axis);
    void FillDesireCategories();
    void pbReverse_Click();
    void btnCategoryReset_Click();
    void cmbSyubetu_Click();
    void cmbClass_Click();
    void pbSearch_Click();
    void pbReset_Click();
    void srChkGet_Click(int k, bool pressed);
    void cmbRailway_Click(int axis);
    // Clamps a range combo to its list when the focus leaves it.
    void ClampCombo(VbComboBox* combo);

    // Property query (the set of the property analysis) and its count.
    void RefreshPropertyQuery(int classPattern);
    void DBQuery_Search(const QString& sql, bool force) override;
    void DBQuery_Change(int) override {}
    QString PropertyQuery() const { return m_propertySql; }
    long PropertyCount() const { return m_propertyCount; }
    cSQLEstBuilder& builder() { return m_builder; }
    // This window's search-items file (per process and window).
    QString SearchItemsFile() const { return m_searchItemsFile; }
    void ClearSearchItems();

    // Period and readiness; axes and titles.
    bool PrepareRun();
    void BuildTitles();
    void SetAxisRange(VbComboBox* from, VbComboBox* to, VbComboBox* step, int axis);
    // Number read from a combo: full-width to half-width, the leading decimal number.
    static double ComboNumber(const QString& text);
    // The leading decimal number of a text; none when the text starts with none.
    static std::optional<double> LeadingNumber(const QString& text);

    // Check lists 0 to 15: the entries, marked or all.
    struct CheckEntry {
        int row = 0;  // 1-based position in the list
        QString name;
        QString code;
        bool marked = false;
    };
    QList<CheckEntry> CheckEntries(int k) const;
    QList<CheckEntry> MarkedEntries(int k) const;
    void SetMarked(int k, int row, bool marked);
    // The list grid: column 1 keyed "選択" ("■"/"□"), column 2 keyed by the caption (the
    // entry), column 3 "SQL" (the code, hidden) for lists read from a query.
    FlexGrid* CheckGrid(int k) const { return m_lists[size_t(k)].grid; }
    QPushButton* SelectAllButton(int k) const { return m_lists[size_t(k)].all; }

    // Hidden companions of the range lists.
    QList<int> RailwayNumbers;
    // One station-order list per axis: each axis may show another line's stations.
    std::array<QList<int>, 2> StationNumbers;
    QList<int> MadoriNumbers;

    // The public rounding of the window: away from zero at digits decimal places.
    static double ToRoundUp(double value, int digits);

    // ---- the run (_run.cpp) and its computations (_customers.cpp, _properties.cpp)
    // i = 0 preview, 1 CSV.
    void pbMenu_Click(int i);
    void LayoutCustomerTable();
    void CountCustomers();
    // Days a in bands of width w (a width below 1 counts as 1): 0 for a <= 0.
    static std::int32_t GetBandNumber(std::int32_t days, std::int32_t width);
    void LayoutPropertyTable();
    // False after an error (shown): the table is then no result.
    bool AnalyzeProperties();
    void DropWorkTable(ldb::Database& db);
    QString PropertyRowQuery(const QString& type, const QString& line, const QString& station,
                             const QString& roomCondition, const QString& accessCondition) const;
    void OutputCsv();
    // The table as CSV (CP932, row 0 plain, later cells quoted, CR LF), written whole.
    static void WriteTableCsv(const FlexGrid& table, const QString& path);
    FlexGrid* table() const { return m_table; }
    void setTableLayout(std::int16_t fontSize, std::int16_t itemColWidth, std::int16_t dataColWidth,
                        std::int16_t itemRowHeight, std::int16_t dataRowHeight) override;
    QStringList ColumnKeys;
    QStringList RowKeys;
    QStringList RoomLabels;
    QStringList ColumnHeads;
    int BlockRows = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct List {
        FlexGrid* grid = nullptr;
        QPushButton* all = nullptr;
        QString caption;
    };
    // fAnalysis.cpp
    void buildUi();
    QWidget* buildPeriodPanel();
    QWidget* buildKindPanel();
    QWidget* buildCustomerPanel();
    QWidget* buildDesirePanel(int axis);
    QWidget* buildPropertyPanel();
    // The frame's caption is the list's unless listCaption is given.
    QWidget* checkListBox(int k, const QString& frame, const QString& caption, const QString& listCaption = {});
    VbComboBox* combo(const QString& name, bool editable);
    void SetTabOrder();
    void FillAnalysisTree();
    void unload();
    // _conditions.cpp
    void FillRangeLists();
    void FillUnitLists();
    void connectConditionHandlers();
    void swapComboPositions(const QString& a, const QString& b);
    // _lists.cpp
    void FillLineLists();
    void FillFloorPlanLists();
    void FillStationLists(int axis);
    void FillCustomerCheckLists();
    void FillKindCheckLists();
    void LoadCheckList(int k, int listCode);
    void FillCheckGrid(const QString& sql, int k, bool station);
    // The heading row only: the mark column, the entry column headed by the caption and,
    // with a code, the hidden "SQL" column.
    void resetCheckGrid(int k, bool withCode);
    // A button released over the list: the current row's mark flips when the current
    // column is the mark column.
    void checkGridReleased(int k);
    // _titles.cpp
    QString categoryText();
    // _customers.cpp
    void addColumn(const QString& heading, const QString& key);
    void addRow(const QString& heading, const QString& key);
    void addCategories(int axis, bool asColumns);
    QString customerColumnCondition(int c) const;
    QString wishCondition(int code, const QString& key, const QString& heading) const;

    template <class T>
    T* child(const QString& name) const {
        return findChild<T*>(name);
    }

    bool m_unloaded = false;
    bool m_listFilling = false;
    bool m_axisSwapping = false;
    bool m_hiddenForSearch = false;
    cSQLEstBuilder m_builder;
    std::unique_ptr<cGridManager> m_gridManager;
    std::unique_ptr<cTabOrder> m_tabOrder;
    bool m_enterConnected = false;  // the combos' Enter handlers, connected once
    std::unique_ptr<cAsciiCode> m_ascii;
    QString m_searchItemsFile;
    QString m_propertySql;
    long m_propertyCount = 0;
    std::array<List, 16> m_lists;
    QList<VbComboBox*> m_numberCombos;
    QTreeWidget* m_tree = nullptr;
    FlexGrid* m_table = nullptr;
    std::array<QGroupBox*, 6> m_frames{};
};
