#pragma once
// fHpCustom "お勧め一覧作成画面": the recommended-list sets of the website. Opened by the
// upload window's menu (fHpCustomRequest; the owner, an IHpOutputWindow, hides while
// this window is open and is shown again when it closes).
//
// Pages of ssatb: "SELECT" (the cell grid VsBox, the property picker VsBukken and the
// cell texts), "PROPERTY" (the table settings), "PREVIEW" (the page as the output run
// writes it). The set being edited is the window's cHpExpert; the sets are the rows of
// お勧め一覧 in cHpExpert::SetsQuery order, listed in cmbRecommend after "新規登録".
//
// Saving writes the row and system\SysExp<ID>.ini in one transaction: the row is
// committed only when the file was written; LastRecommend follows the commit.
//
// Files: fHpCustom.cpp (shell, sets, saving, closing), fHpCustom_table.cpp (table
// settings), fHpCustom_picker.cpp (property list), fHpCustom_cells.cpp (placing,
// pictures, preview, cell texts).

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "fixedkey/IFixedKeyOwner.h"
#include "property/register/IEstStatusOwner.h"
#include "property/search/IEstSrchOwner.h"
#include "web/expert/cHpExpert.h"

class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QTextEdit;
class QToolButton;
class cFixedKey;
class cGridManager;
class cSQLEstBuilder;
namespace ldb {
class Database;
class DataSource;
}

class fHpCustom : public QWidget, public IEstSrchOwner, public IEstStatusOwner, public IFixedKeyOwner {
public:
    static void registerWindow();

    explicit fHpCustom(QWidget* owner);
    ~fHpCustom() override;

    // Property search dialog: the picker is loaded from sql; the number of rows.
    void DBQuery_Search(const QString& sql, bool force) override;
    int LoadList(const QString& sql, bool force);
    // The property register closed: every cell is checked again.
    void Check_Est_Status() override;
    // A key picked in the fixed-key window goes into the box that had the focus last.
    void FixedKeySelect(const QString& keyText) override;

    // Kind of a saved search: the digit after " 種別", 0 without one.
    static int GetSyubetuFromSql(const QString& sql);
    // "[[ %FileNum% ]]" of the embedding tag for a list index of cmbRecommend.
    static QString FileNumberOf(int listIndex);

    // The window's state (read by tests through the controls and these).
    bool cellsModified() const { return m_cellsModified; }
    bool gridSizeChanged() const { return m_gridSizeChanged; }
    cHpExpert& expert() { return m_expert; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fitPreviewCells();

private:
    // ---- fHpCustom.cpp ----
    void buildWindow();
    QWidget* buildSelectPage();
    QWidget* buildPropertyPage();
    QWidget* buildPreviewPage();
    void InitWindow();
    void fillSetList(ldb::Database& db, qint64 selectId, int* index);
    void cmbRecommend_Click();
    void LoadSet();
    // Drops the cell when its property is gone or not on the website; the report line.
    QString CheckCell(ldb::Database& db, int row, int col, bool refreshOnly);
    void ResetCellGrid();
    void FitCellColumns();
    void FillTitleList();
    void StoreSet();
    void pbOK_Click();
    void btnDelete_Click();
    bool askDropChanges();
    void CloseSideWindows();
    void SetTabOrder();
    void showPage(const QString& key);
    QString shownPage() const;

    // ---- fHpCustom_table.cpp ----
    void FillGridSizeLists();
    void SizePreviewGrid(int rows, int cols);
    void cmbRows_Click();
    void cmbCols_Click();
    void pbBack_Click(int index);
    void txtTableWidth_Change();
    void txtTableHeight_Change();
    void txtBorderWidth_Change();
    bool CheckTableLimits();
    void MakeDisplayTag();
    bool askGridSize();
    void pickColour(int swatch);
    void setSwatch(int swatch, qint32 colour);
    qint32 swatchColour(int swatch) const;
    static QString HtmlColorToColor(const QString& html);
    static double numberOf(const QLineEdit* box);
    void computePictureSize(int borderExtra);

    // ---- fHpCustom_picker.cpp ----
    void preparePicker();
    void ReloadBaseList(bool force);
    void readLayout();
    QString layoutKey();
    void cmbSyubetu_Click();
    void pbSearch_Click();
    void pbReset_Click();
    void pbQuick_Click();
    void beforeSort(int col, int& order, bool& cancel);
    void colourKind(int index);
    // The column menu popAlign and the layout written after the user's own grid actions.
    void wirePickerLayout();
    void SetColumnAlign(int alignment);
    void saveLayout(bool order, bool align, bool width);

    // ---- fHpCustom_cells.cpp ----
    void VsBukken_DblClick();
    void SetCellPicture(int row, int col, const QString& number);
    void setStatusPicture(int row, int col, qint64 cls, const QString& number);
    void clearGridPicture(int row, int col);
    void MarkCell(int row, int col);
    // The cursor cell (x column, y row) before the last right press, (-1, -1) for none.
    QPoint m_cursorBeforeRightPress{-1, -1};
    void ClearCell(int row, int col);
    void pbAllClear_Click();
    void VsBox_DblClick();
    void addCommentRow(const QString& number, const QString& comment, bool withRowData);
    void ApplyListComments();
    QString MakePreviewPage();
    void pbPreview_Click();
    void cmbTitle_Click();
    void boxFocused(int which);
    QTextEdit* focusedBox() const;
    void pbAction_Click(int index);
    void pbConstKey_Click();

    QPointer<QWidget> m_owner;
    cHpExpert m_expert;
    std::unique_ptr<cFixedKey> m_fixedKey;
    std::unique_ptr<cSQLEstBuilder> m_builder;
    std::unique_ptr<cGridManager> m_gridManager;
    ldb::DataSource* m_data = nullptr;
    QPointer<QWidget> m_register;
    int m_previousSet = 0;
    bool m_switchGuard = false;
    bool m_settled = false;
    bool m_cellsModified = false;
    bool m_gridSizeChanged = false;
    bool m_cellColumnsAwaitShow = false;
    bool m_closing = false;
    int m_kind = 3;
    bool m_searchPreset = true;
    QString m_lastBox;       // frmSupport's Tag: "1" comment, "2" alt, "3" title
    int m_titleRow = 0;      // cmbTitle's Tag
    qint32 m_borderColour = 0;
    QMenu* popAlign = nullptr;
    int m_leftColBeforeScroll = 1;

    QComboBox* cmbRecommend = nullptr;
    QLineEdit* txtRecommend = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCan = nullptr;
    QTabWidget* ssatb = nullptr;
    QTabWidget* ssTabs = nullptr;
    QTableWidget* VsBox = nullptr;
    QTableWidget* VsComments = nullptr;
    FlexGrid* VsBukken = nullptr;
    QComboBox* cmbSyubetu = nullptr;
    QLabel* pnCount = nullptr;
    QPushButton* pbQuick = nullptr;
    QTextEdit* rtbDefaultComments = nullptr;
    QTextEdit* rtbDefaultAlt = nullptr;
    QTextEdit* rtbTitle = nullptr;
    QComboBox* cmbTitle = nullptr;
    QWidget* frmSupport = nullptr;
    QComboBox* cmbRows = nullptr;
    QComboBox* cmbCols = nullptr;
    QTableWidget* VsPreview = nullptr;
    QLineEdit* txtTableWidth = nullptr;
    QLineEdit* txtTableHeight = nullptr;
    QLineEdit* txtFontSize = nullptr;
    QLineEdit* txtPicWidth = nullptr;
    QLineEdit* txtBorderWidth = nullptr;
    QLabel* lblTableWidth = nullptr;
    QLabel* lblTableHeight = nullptr;
    QLabel* picBackColor[3] = {};
    QLabel* PreViewLine = nullptr;
    QComboBox* CombTarget = nullptr;
    QLineEdit* txtTag = nullptr;
    QLineEdit* txtTagTemplate = nullptr;
    QTextEdit* rtbSource = nullptr;
    QTextBrowser* wbrPreview = nullptr;
    QToolButton* rbnSelect = nullptr;
};
