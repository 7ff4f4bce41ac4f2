#pragma once
// "重複チェック": the stored properties of one kind that duplicate the property on the
// property register's form. The register writes that property into its work table
// 重複チェックリスト (the reference row) and asks the registry for "fEstOverlap" with its
// kind; the one window then loads the kind's criteria, lists the duplicates of the class
// group 通常 and counts them per class in the status bar. The register refreshes an open
// window by name ("ShowOverlap") after a save or a delete and asks it to close
// ("QueryFormClose", true when the user kept it open) before commands that change its list.
//
// Criteria (frOverlap): ten boxes with the same entries, the eight criteria
// cmbField(0..7) shown contiguously from box 0 with their delete buttons pbDel(0..7), the
// box cmbFields with pbAdd, and the hidden cmbKeys holding the column names; saved per
// kind (OverlapCriteria) by pbSave or at the close prompt.
// The search (OverlapQuery) writes its report into ListView1; the list VSFlexGrid1 over the
// data control Data1 follows the register's list layout of the kind (layout changes made
// here change that list too). A double click opens the property in a property register of
// its own (at most 14, closed with this window in detail-window mode 0).
//
// Split: fEstOverlap.cpp (controls, opening, search, class buttons, size, close),
// fEstOverlap_criteria.cpp (the criteria boxes), fEstOverlap_list.cpp (the list grid).

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "property/search/IEstSrchOwner.h"

class FlexGrid;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class VbComboBox;
class cGridManager;
class cSQLEstBuilder;
class cTabOrder;
namespace ldb {
class DataSource;
}

class fEstOverlap : public QWidget, public IEstSrchOwner {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 19;
    static constexpr int kMaxDetailForms = 14;

    // The one window, made when none is open (not shown yet).
    static fEstOverlap* Get();
    static fEstOverlap* instance();

    explicit fEstOverlap(QWidget* parent = nullptr);
    ~fEstOverlap() override;

    int Syubetu() const { return m_syubetu; }
    void setSyubetu(int kind) { m_syubetu = kind; }
    int DetailMode() const { return m_detailMode; }

    // Loads the window when needed, the kind's stored criteria, lists the duplicates of
    // 通常 with the kind's list sort and shows the window.
    Q_INVOKABLE void ShowOverlap();
    // Closes as 閉じる does; true when the user chose キャンセル at the save prompt.
    Q_INVOKABLE bool QueryFormClose();

    // Shows the statement's rows in the list; the number of rows.
    qint32 Search(const QString& sql, bool force);
    void DBQuery_Search(const QString& sql, bool force) override { Search(sql, force); }
    // Marks the class button of the table group (0 通常, 1 通常以外, 2 全て).
    void DBQuery_Change(int group) override;
    int ClassFilterGroup() const override;

    // ---- criteria (fEstOverlap_criteria.cpp)
    void LoadOverlapItems();
    // The shown criteria joined by "|" into list (untouched when none is shown); true
    // when they differ from the saved list.
    bool GetOverlapItems(QString& list) const;
    // False when the store refused the criteria (the error shown, nothing saved).
    bool SaveOverlapItems();
    static int FindKeyIndex(const VbComboBox& box, const QString& text);
    void pbAdd_Click();
    void pbDel_Click(int index);
    void cmbField_Click(int index);
    void pbSave_Click();
    int LastCriterion() const { return m_lastCriterion; }

    // ---- search
    void pbOverlap_Click();
    void pbChange_Click(int index);
    void pbClose_Click();
    // The condition of the shown criteria against the reference row (the text is left
    // as it was without a reference or criteria); fills the report.
    void BuildOverlapWhere(QString& where);
    void ShowOverlapSummary(const QString& condition);

    // ---- list (fEstOverlap_list.cpp)
    // Opens the property of the list's current row in a register of its own.
    void OpenCurrentProperty();
    void CloseDetailForms();
    QList<QPointer<QWidget>> DetailForms() const { return m_detailForms; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void buildCriteriaFrame(QWidget* frame);
    void connectGrid();
    void Form_Load();
    void Form_Unload();
    bool QueryUnload();
    void rebuildSelect();
    void runSearch(bool withChange);
    void showMessageReport();
    QString layoutKey() const;
    void sortByColumn(int col, int& order);
    void popAlign_Click(int item);
    QString ScrollTip(int row) const;
    void showCriterion(int index, int position);
    void hideCriterion(int index);

    int m_syubetu = 0;
    int m_detailMode = 0;
    int m_lastCriterion = -1;
    bool m_filling = false;
    bool m_closeCancelled = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    QString m_savedCriteria;
    QString m_lastCondition;
    std::array<int, 8> m_previous{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<VbComboBox*, 8> m_fields{};
    std::array<QPushButton*, 8> m_deletes{};
    std::array<QPushButton*, 3> m_classButtons{};
    VbComboBox* m_fieldsBox = nullptr;
    VbComboBox* m_keys = nullptr;
    QLabel* m_kindLabel = nullptr;
    QLabel* m_kindCaption = nullptr;
    QLabel* m_count = nullptr;
    QTreeWidget* m_report = nullptr;
    FlexGrid* m_grid = nullptr;
    QStatusBar* m_status = nullptr;
    QMenu* m_alignMenu = nullptr;
    QWidget* m_execute = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    std::unique_ptr<ldb::DataSource> m_data;
    std::unique_ptr<cSQLEstBuilder> m_builder;
    std::unique_ptr<cGridManager> m_gridManager;
    std::unique_ptr<cTabOrder> m_tabOrder;
    QList<QPointer<QWidget>> m_detailForms;
};
