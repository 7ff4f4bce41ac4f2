#pragma once
// "物件情報消費税一括変更": the consumption-tax change window. It lists the properties of
// one kind (cboSyubetu) and class group (cmbClass) in VSFlexGrid1, narrows the list
// through the property search (owner search in tax mode, calling back DBQuery_Search
// and DBQuery_Change), lets the user mark rows ("■" in the column keyed 選択), tick the
// misc-cost items that carry tax (fgSyohiyou), choose the recomputations (chkNyuukyo,
// chkMeyasu), and runs the change with pbDataChange (TaxChangeRun: the day's copy
// first, then one transaction). pbZeikinSet opens the parking tax settings (mode 0)
// with the window disabled until ZeikinFormReturn.
//
// The list has 48 data columns keyed by the fields of GetSelectParts (the parking
// kind titles 号室 "区画番号"); display rules per column. A header click sorts the
// rows and keeps the column as the kind's sort when its caption maps to a field of
// the list query; other columns (選択, 特色, メモ) do not sort. Space marks nothing.
// Opened by the data maintenance window (fTaxChangeRequest); its caller is told at
// the close (IZeikinCaller) and shows itself again.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "datamaint/tax/IZeikinCaller.h"
#include "property/search/IEstSrchOwner.h"

class FlexGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class VbComboBox;
class cEvaluation;
class cGridManager;
class cSQLEstBuilder;
class cVFCheckGrid;
namespace ldb {
class DataSource;
}

class fTaxChange : public QWidget, public IEstSrchOwner, public IZeikinCaller {
    Q_OBJECT
public:
    // The least heights of the splitter's panes (pixels): the list's rows above its grid,
    // the settings' first caption lines.
    static constexpr int kListPaneLeast = 64;
    static constexpr int kSetupPaneLeast = 52;

    static void registerWindow();
    // A new window of the kind; caller is told at the close. Loaded, not shown.
    static fTaxChange* Open(int syubetu, QWidget* caller);

    explicit fTaxChange(QWidget* parent = nullptr);
    ~fTaxChange() override;

    int Syubetu() const { return m_syubetu; }
    void setSyubetu(int kind) { m_syubetu = kind; }
    struct Sort {
        QString Items = QStringLiteral("物件番号");
        QString Mode = QStringLiteral("ASC");
    };
    std::array<Sort, 4> SortMemory;
    // The property last opened from the list by a double-click, and its class (0 通常,
    // 1 商談中, 2 成約済, 3 部屋止; kept when the row names another).
    qint32 SelectedBukkenNo = 0;
    int SelectedBukkenClass = 0;
    cSQLEstBuilder& Builder() { return *m_builder; }
    QString OldExciseTax() const { return m_oldExciseTax; }
    QStringList SyohiyouNames() const { return m_syohiyouNames; }
    cVFCheckGrid* SyohiyouChecks() const { return m_ofgSyohiyou.get(); }

    void Form_Load();
    // Runs a list query and fills the list; blnRtnSearch builds the builder's query
    // again with the list's own fields instead. The search's hand-back (the override)
    // does so: the search selects the columns of the user's layout, and the list needs
    // its 48 fields. 3011 and other errors show a box.
    void DBQuery_Search(const QString& strSQL, const QString& strItems, const QString& strOrder, bool blnRtnSearch);
    void DBQuery_Search(const QString& sql, bool force) override;
    void DBQuery_Change(int nClassIndex) override;
    int ClassFilterGroup() const override;
    void ZeikinFormReturn() override;

    QString GetSelectParts() const;
    void InitGrid();
    void SetGridColumns();
    void FillGrid();
    // The marked rows, counted with the list hidden.
    int CountMarkedRows();
    QString SearchItemsFile();

    void cboSyubetu_Click();
    void cmbClass_Click();
    void pbConditionReset_Click();
    void pbSearch_Click();
    void rbnSelect_Click();
    void pbZeikinSet_Click();
    void pbDataChange_Click();
    // The kept sort of a sorted column (caption as the header shows it).
    void KeepSort(const QString& caption, int order);
    // The field a header caption sorts by; empty when the column does not sort.
    QString SortColumnFor(const QString& caption) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void connectGrid();
    // A release in the check column: Shift alone marks the selected rows with the
    // opposite of the released row's mark, else the rows from the anchor are inverted.
    void markRelease(int button, int shift);
    // Double-click on 物件番号 / 物件コード: the property read-only in the register, the
    // window disabled while it opens and hidden while it is open.
    void openRowProperty();
    void ArrangeControls();
    void paintKind();
    void runListQuery();
    void ReadSyohiyouNames();
    void Form_Unload();

    int m_syubetu = 0;
    bool m_unloaded = false;
    bool m_classGuard = false;
    bool m_kindGuard = false;
    int m_anchorRow = 0;
    QString m_oldExciseTax = QStringLiteral("1.05");
    QStringList m_syohiyouNames;
    QPointer<QWidget> m_caller;
    QPointer<QWidget> m_estMast;
    std::unique_ptr<cSQLEstBuilder> m_builder;
    std::unique_ptr<cGridManager> m_gridManager;
    std::unique_ptr<ldb::DataSource> m_data;
    std::unique_ptr<cVFCheckGrid> m_ofgSyohiyou;
    // Scores every property the change writes while the window is open (parameters read
    // when it loads).
    std::unique_ptr<cEvaluation> m_evaluation;
    FlexGrid* m_grid = nullptr;
    FlexGrid* m_fgSyohiyou = nullptr;
    QLabel* m_count = nullptr;
    VbComboBox* m_cboSyubetu = nullptr;
    VbComboBox* m_cmbClass = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_change = nullptr;
    QCheckBox* m_nyuukyo = nullptr;
    QCheckBox* m_meyasu = nullptr;
};
