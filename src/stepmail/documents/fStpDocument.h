#pragma once
// "原稿管理 - ステップメール": the list of the step-mail documents (ステップ原稿マスタ) of
// the selected data set, by category and target, with their use counts, a title
// search, a preview of the current document and the scenario steps that use it; the
// commands create and edit (in fStpDocEdit windows), copy, delete and reorder.
//
// One long-lived instance serves every opening (instance()); closing hides the
// window and empties its lists, the members stay: the owner reads the result from
// them in its ReturnDocument call, and the next opening starts from them
// (DocumentTarget keeps the last target, SelectCategoryId is 0 after every close).
// Two modes:
//
//   maintenance (the scheduler): SelectMode false, every target button usable;
//   pick (the scenario editor):  SelectMode true, DocumentTarget 1 or 2 fixed, 選択
//                                hands the current document back.
//
// Owners open it through the window registry (fStpDocumentRequest) and implement
// IDocumentListOwner; the list implements IDocumentEditOwner for its editors and
// keeps them as QPointers (an editor closed meanwhile is skipped).
//
// Grids are keyed by their header texts; a grid whose drawing is off is being filled
// and, with m_busy, makes every handler that depends on it return at once. Ids read
// from hidden cells are parsed to numbers and bound; 更新者 is bound.
//
// Errors follow the step-mail rule: a WARN line with the routine's name, and a box
// "ErrNumber：n" CR LF "ErrDescription：text" unless the database was locked (3050).
//
// Split by concern: fStpDocument.cpp (controls, opening, closing, layout, select and
// close), _lists (categories, documents, use counts, search, preview, usage list),
// _commands (clicks, check menu, create, edit, editor hand-off), _order (copy,
// delete, moves and the display order).

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "stepmail/documents/IDocumentEditOwner.h"

class AppError;
class FlexGrid;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTextEdit;
class QToolButton;
class VbTextBox;
class cShadowTextBox;
class fStpDocEdit;
namespace ldb {
class Database;
}

// Start values of the document list (window registry).
struct fStpDocumentRequest {
    static constexpr QStringView kWindow = u"fStpDocument";
    bool SelectMode = false;              // true: pick mode
    std::int32_t DocumentTarget = 0;      // 1 PC, 2 mobile, 3 all; 0 keeps the last one
    std::int32_t SelectCategoryId = 0;    // category to show first (0 none)
    std::int32_t SelectDocumentId = 0;    // document to show first (0 none)
    QWidget* OwnerHandle = nullptr;       // called back through IDocumentListOwner
};

class fStpDocument : public QWidget, public IDocumentEditOwner {
    Q_OBJECT
public:
    // Window-state entry of the list's placement.
    static constexpr int kWindowEntry = 58;
    // Smallest size in the normal state (twips).
    static constexpr int kMinWidthTwips = 14000;
    static constexpr int kMinHeightTwips = 9600;

    // The one instance (created on first use); existing() does not create it.
    static fStpDocument& instance();
    static fStpDocument* existing();
    // Registers the window's factory with the window registry.
    static void registerWindow();

    ~fStpDocument() override;

    // ---- public members
    QPointer<QWidget> OwnerHandle;
    std::int32_t DocumentTarget = 1;      // 1 PC, 2 mobile, 3 all
    std::int32_t SelectCategoryId = 0;    // write: category shown first; 0 after every close
    std::int32_t SelectDocumentId = 0;    // in: document shown first; out: the chosen 原稿ID
    bool SelectMode = false;
    const QString& SelectDocumentTitle() const { return m_selectDocumentTitle; }

    // The opening: loads the lists, shows the window in front, restores its placement.
    void Show();

    // ---- lists (fStpDocument_lists.cpp); db: an open main database or nullptr
    void InitControls();
    void RefreshCategory(std::int32_t categoryId, ldb::Database* db = nullptr);
    std::int32_t RefreshScenario(std::int32_t target, ldb::Database* db = nullptr);
    void RefreshDocument(std::int32_t categoryId, std::int32_t target, ldb::Database* db = nullptr);
    // Live steps naming the document as PC or mobile document (a step naming it as
    // both counts twice). An error is logged and raised again.
    std::int32_t GetUseCount(std::int32_t documentId, ldb::Database* db = nullptr);
    QString GetCountText() const;
    void ClearPreview();
    void ShowPreview(std::int32_t documentId);
    void RefreshStepList(std::int32_t documentId, ldb::Database* db = nullptr);

    // ---- events of this window
    void fgCategoryList_Click();
    void pbRefresh_Click();
    void pbCategory_Click();
    void rbnTarget_Click(int index, bool pressed);
    void pbSearch_Click();
    void pbSelect_Click();
    void pbClose_Click();

    // ---- commands and the editor hand-off (fStpDocument_commands.cpp)
    void ReturnDocumentEdit(QWidget* editor, int code) override;
    void SelectRefreshDocument(std::int32_t documentId, ldb::Database* db = nullptr);
    void ShowDocumentEdit(std::int32_t categoryId, std::int32_t documentId, int screenMode, bool documentUsing);
    void ShowCheckMenu(bool showSelectedRowItems);
    void fgDocumentList_Click();
    void fgDocumentList_DblClick();
    void fgDocumentList_BeforeMouseDown(int button, int shift, bool& cancel);
    void fgDocumentList_MouseUp(int button, int shift);
    // 0 選択した行をチェックする, 1 選択した行のチェックを外す, 2 全ての行をチェックする,
    // 3 全ての行のチェックを外す.
    void mnuPopup_Click(int entry);
    void pbNew_Click();
    void pbEdit_Click();
    void rtxtSubject_Change();
    void rtxtBody_Change();
    void ShowCaretInfo();

    // ---- copy, delete, order (fStpDocument_order.cpp)
    void pbCopy_Click();
    void pbDelete_Click();
    void pbUp_Click();
    void pbDown_Click();
    bool CopyStepmailData(const QList<std::int32_t>& ids);
    // Deletes the documents still unused at the time of the delete, in one
    // transaction; those taken into use meanwhile are kept and put into kept.
    bool DeleteStepmailData(const QList<std::int32_t>& ids, QList<std::int32_t>* kept = nullptr);
    bool OrderChange();

    // ---- state for the owner and for checks
    int returnCode() const { return m_returnCode; }
    bool busy() const { return m_busy; }
    // The editors opened from this window that are still open, in opening order.
    QList<fStpDocEdit*> openEditors() const;
    // How often the database was opened by this window's routines (see OrderChange).
    int databaseOpens() const { return m_databaseOpens; }

protected:
    explicit fStpDocument(QWidget* parent = nullptr);
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    QWidget* createDocumentPane();
    QWidget* createDetailPane();
    void connectHandlers();
    void Form_Load();
    void Form_Unload();
    void paintTargetButtons();
    void setTargetButton(std::int32_t target);
    void placeTargetLabel();
    void fitStepList();
    // The current data row of a grid, 0 when none.
    static int currentDataRow(const FlexGrid* grid);
    std::int32_t cellNumber(const FlexGrid* grid, int row, const QString& key) const;
    QString cellText(const FlexGrid* grid, int row, const QString& key) const;
    // ShowPreview of a click: a failure is reported like the loaders'.
    void previewAfterClick(std::int32_t documentId);
    // The rows commands act on: the checked ones top to bottom, else the current one.
    QList<int> commandRows() const;
    void setCommandButtons(bool enabled);
    void openDatabase(ldb::Database& db);
    // The step-mail error rule over this window: a WARN line, a box unless a read found
    // the database locked (write: the failure of a write is always told).
    void reportError(const AppError& e, const QString& procedure, const QString& caption = {}, bool write = false);

    // controls
    QPushButton* m_pbNew = nullptr;
    QPushButton* m_pbEdit = nullptr;
    QPushButton* m_pbCopy = nullptr;
    QPushButton* m_pbDelete = nullptr;
    QPushButton* m_pbSelect = nullptr;
    QPushButton* m_pbClose = nullptr;
    QPushButton* m_pbCategory = nullptr;
    QToolButton* m_rbnTarget[3] = {nullptr, nullptr, nullptr};
    QLabel* m_labSearch = nullptr;
    VbTextBox* m_txtSearch = nullptr;
    QPushButton* m_pbSearch = nullptr;
    QPushButton* m_pbRefresh = nullptr;
    QPushButton* m_pbUp = nullptr;
    QPushButton* m_pbDown = nullptr;
    FlexGrid* m_fgCategoryList = nullptr;
    FlexGrid* m_fgDocumentList = nullptr;
    FlexGrid* m_fgStepList = nullptr;
    QGroupBox* m_frPreview = nullptr;
    QLabel* m_labTitle = nullptr;
    QLabel* m_labTarget = nullptr;
    QTextEdit* m_rtxtSubject = nullptr;
    QTextEdit* m_rtxtBody = nullptr;
    QGroupBox* m_frScenario = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_countPanel = nullptr;
    QLabel* m_cursorPanel = nullptr;
    QSplitter* m_splitter1 = nullptr;
    QSplitter* m_splitter2 = nullptr;
    QSplitter* m_splitter3 = nullptr;
    QMenu* m_mnuPopup = nullptr;
    QAction* m_mnuSelChecking = nullptr;
    QAction* m_mnuSelUnchecking = nullptr;
    QAction* m_mnuSpace = nullptr;
    QAction* m_mnuAllChecking = nullptr;
    QAction* m_mnuAllUnchecking = nullptr;

    // members of the instance
    bool m_boxesReady = false;   // the editors set up: their change handlers act
    QList<QPointer<fStpDocEdit>> m_editorHandles;
    QString m_selectDocumentTitle;
    cShadowTextBox* m_searchBox = nullptr;
    int m_lastHit = 0;
    bool m_busy = false;
    int m_returnCode = 0;
    bool m_loaded = false;
    bool m_closing = false;
    bool m_inSubjectChange = false;
    bool m_inBodyChange = false;
    int m_databaseOpens = 0;
};
