#pragma once
// The step-mail scheduler window "配信スケジュール - ステップメール": one month of the
// step-mail deliveries of the selected data set (one row per registration, one column
// per day), the hub of the step-mail windows.
//
// The main menu opens it through the window registry with fStpSchedulerRequest (its
// delivery process manager, itself as owner) and shows itself again when the window is
// gone. Split by concern:
//   fStpScheduler.cpp            frame, status bar and timer, closing handshake
//   fStpScheduler_view.cpp       controls, toggles, view settings (SysEnv.ini
//                                [Stepmail_Scheduler]), opening, layout, unload
//   fStpScheduler_customers.cpp  target customers: the shared customer query, the kind
//                                filter, the customer search dialog
//   fStpScheduler_refresh.cpp    list rebuild, month navigation, columns and day headers
//   fStpScheduler_children.cpp   child windows, their call-backs, text find
//   fStpScheduler_schedule.cpp   rows of the month (list builder: the target customers,
//                                then two queries for all registrations and all steps of
//                                the month), order and group header rows
//   fStpScheduler_summary.cpp    count text and the day-cell bands
//   fStpScheduler_list_events.cpp  clicks, menu and selection of the list, the
//                                information panel's reset
//   fStpScheduler_settings.cpp   the delivery settings page
//   fStpScheduler_lists.cpp      the step list and the today list, their clicks
//   fStpScheduler_panel.cpp      the information panel: record, state rules, pane, buttons
//   fStpScheduler_commands.cpp   the list's context menu, its commands, the state change
//                                of steps, the refresh of every list after a change
//
// A list whose drawing is off (FlexGrid::Redraw 0) is being rebuilt: the toggles then
// only recolour. Errors of a rebuild are shown "ErrNumber：n" CR LF "ErrDescription：d"
// unless the database was locked (3050), and always logged.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/shellkt/mQuery.h"

#include "core/shellkt/CustomerWindows.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/MouseInput.h"
#include "stepmail/documents/IDocumentListOwner.h"
#include "stepmail/scenarios/ScenarioWindows.h"

class cCalendarNavigator;
class cStepmailManager;
class cVFColumnChooser;
class FlexGrid;
class QSplitter;
class QTabWidget;
class QRadioButton;
class QPainter;
class QRect;
class QColor;
namespace ldb {
class Database;
class Recordset;
} // namespace ldb
class QLabel;
class QStatusBar;
class QTimer;
class QToolButton;
class QFrame;
class QGroupBox;
class QPushButton;
class UpDownButtons;
class VbCheckBox;
class VbTextBox;
class VbTextArea;
class QResizeEvent;
class QMenu;
class AppError;

// What the scheduler asks of the window that opened it.
class IStepmailOwner {
public:
    virtual ~IStepmailOwner() = default;
    // The manager's start-up decision, its failures logged by the owner.
    virtual void StepmailStartup() = 0;
};

struct fStpSchedulerRequest {
    static constexpr QStringView kWindow = u"fStpScheduler";
    cStepmailManager* Manager = nullptr;
    QWidget* OwnerHandle = nullptr;
};

class fStpScheduler : public QMainWindow,
                      public IDocumentListOwner,
                      public IScenarioListOwner,
                      public IScenarioSetOwner,
                      public ICustSrchOwner {
    Q_OBJECT
public:
    explicit fStpScheduler(QWidget* parent = nullptr);
    ~fStpScheduler() override;

    // Registers the window's factory with the window registry.
    static void registerWindow();

    cStepmailManager* Manager() const { return m_manager; }
    void setManager(cStepmailManager* manager) { m_manager = manager; }
    QWidget* OwnerHandle() const { return m_owner; }
    void setOwnerHandle(QWidget* owner) { m_owner = owner; }

    // The opening: view settings, target query, controls, settings page, the first
    // list (through the navigator), the column chooser, placement, status timer.
    void Form_Load();

    // Settings page.
    void RefreshSettingPanel();
    void SaveSettingPanel();
    // Saves the page; a refused save is shown (error 75) and answers false.
    bool saveReported();
    bool IsSettingChanged() const;
    void rbnSetting_Click(bool pressed);
    void pbSettingSave_Click();
    void pbSettingCancel_Click();
    void pbSettingRefresh_Click();
    void pbDeliver_Click();
    void pbCancel_Click();
    void chkConstBcc_Click();
    void txtScheduleInterval_Change();
    void tmrStepmailLock_Timer();

    // Rebuilds the schedule list for the shown month; db: an open main database that
    // stays open, or nullptr (the rebuild opens and closes its own).
    void RefreshScheduleList(ldb::Database* db = nullptr);
    int ScheduleListRefreshes() const { return m_scheduleRefreshes; }

    // The close command; Form_Click releases the settings toggle.
    void pbClose_Click();
    void Form_Click();

    // The schedule list of one month: one row per registration of the target customers
    // whose status toggle is pressed, its day cells from firstDayCol on (day 1) holding
    // the steps planned or sent in monthStart..monthEnd. The caller has laid out the
    // keyed columns and cleared the rows. An error is logged as "MakeSchedule" and
    // raised again; the rows already added stay.
    void MakeSchedule(ldb::Database& db, std::int16_t firstDayCol, const QDate& monthStart, const QDate& monthEnd);
    FlexGrid* ScheduleGrid() const { return m_fgSceduleList; }
    // The target-customer query (its select part made, "%num%" for the data set).
    void setCustomerQuery(const QString& sql) { m_customerQuery = sql; }
    QString CustomerQuery() const { return m_customerQuery; }
    // Status toggles 0-4 (停止中, 配信中, 終了, 非稼働, 除外), grouping options 0-3
    // (0 解除), sort options 0 ascending and 1 descending.
    QToolButton* StatusToggle(int index) const { return m_rbnStatus[index]; }
    QToolButton* GroupOption(int index) const { return m_rbnGroup[index]; }
    QToolButton* SortOption(int index) const { return m_rbnSort[index]; }
    const ImageList& Images() const { return m_imageList1; }
    QString SearchCountText() const;
    // "配信者数：n 人 (通常：a/ 商談中：b/ 成約済：c/ 客止め：d)": the customers of the
    // data set with at least one registration in it, by customer kind. A failure is
    // raised again with its number.
    QString GetSyubetuCountString(ldb::Database& db);
    // The bands of a day cell of the schedule list, painted under its text: the start
    // day (upper band), the days already sent or of the delivery period, and the day
    // of the cell's step (lower band). Nothing for the header and the data columns.
    void DrawScheduleCell(QPainter* painter, int row, int col, const QRect& rect);
    // Fills the band with the colour and frames it in black.
    static void FillCellBand(QPainter* painter, const QRect& band, const QColor& colour);
    // Column 0 of the schedule list cannot be resized; other columns and rows can.
    void fgSceduleList_BeforeUserResize(int row, int col, bool& cancel);

    // Text of a status bar panel (1 or 2).
    QString StatusPanelText(int panel) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    ClickWatch m_formClicks;  // Form_Click: a click on the window's own background
    struct NumberBox {
        VbTextBox* box = nullptr;
        UpDownButtons* upDown = nullptr;
        QString key;
        QString title;
        int min = 0;
        int max = 0;
        int def = 0;
        int value = 0;
        QString tag;
    };

    void buildPage();
    void buildScheduleList(QWidget* pane);
    // The count label, row heights, today's column and the order of the rows built.
    void finishSchedule(ldb::Recordset& custs, std::int16_t firstDayCol, const QDate& monthStart,
                        const QDate& monthEnd);
    QWidget* numberRow(NumberBox& n, const QString& name, const QString& caption);
    void setUpDownValue(NumberBox& n, int value);
    // The check when a number box is left; true when the value was taken.
    bool checkNumberBox(NumberBox& n);
    void showDeliverState(bool bound, const QString& user);
    void releaseToggle();
    bool toggleSkip() const;
    void setToggleTag(const QString& tag);
    bool askToSave(int* answer);
    QString stepFile() const;

    cStepmailManager* m_manager = nullptr;
    QPointer<QWidget> m_owner;

    QToolButton* m_rbnSetting = nullptr;
    QFrame* m_pnSetting = nullptr;
    QGroupBox* m_frDeliverSet = nullptr;
    QLabel* m_labTimeInterval = nullptr;
    QLabel* m_labDeliver = nullptr;
    QLabel* m_labDeliverDescription = nullptr;
    QPushButton* m_pbDeliver = nullptr;
    QPushButton* m_pbCancel = nullptr;
    VbCheckBox* m_chkConstBcc = nullptr;
    VbTextBox* m_txtBccAddress = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QTimer* m_tmrStepmailLock = nullptr;
    NumberBox m_numbers[3];

    FlexGrid* m_fgSceduleList = nullptr;
    QToolButton* m_rbnStatus[5] = {};
    QToolButton* m_rbnGroup[4] = {};
    QToolButton* m_rbnSort[2] = {};
    ImageList m_imageList1;
    QLabel* m_pnSearchCount = nullptr;
    QDate m_shownMonth;          // the first day of the month the list was built for
    int m_firstDayCol = 37;
    QString m_customerQuery;

    QString m_deliveryUser;      // the binding's user as last read or saved
    bool m_keepEdits = false;    // set by Cancel on the unsaved-changes question
    bool m_closing = false;
    bool m_cancelClose = false;
    int m_scheduleRefreshes = 0;

    // ==== window shell, target customers, refresh, columns, child windows ====
public:
    // Window-state entry and smallest normal size (twips).
    static constexpr int kWindowEntry = 54;
    static constexpr int kMinWidthTwips = 15000;
    static constexpr int kMinHeightTwips = 10500;
    static constexpr std::int16_t kFirstDayCol = 37;
    // Background of a pressed toggle (COLORREF).
    static constexpr unsigned int kPressedColor = 0xFFFFD0;

    // View toggles: customer kinds 0-3 (通常, 商談中, 成約済, 客止め), the detail panel.
    QToolButton* CustKindToggle(int index) const { return m_rbnSyubetu[index]; }
    QToolButton* DetailToggle() const { return m_rbnDetail; }
    cCalendarNavigator* Navigator() const { return m_navigator; }
    cVFColumnChooser* ColumnChooser() const { return m_columnChooser; }
    QDateTime CurrentDate() const { return m_currentDate; }
    FlexGrid* StepGrid() const { return m_fgStepList; }
    FlexGrid* TodayGrid() const { return m_fgTodayList; }
    FlexGrid* InfoTable() const { return m_fgInfoTbl; }
    // The background a toggle was last given (COLORREF).
    static unsigned int ToggleColor(const QToolButton* b);

    // Toggle clicks (the button's new state is already set).
    void rbnSyubetu_Click(int index);
    void rbnStatus_Click(int index);
    void rbnGroup_Click(int index);
    void rbnSort_Click(int index);
    void rbnDetail_Click();

    // View settings of SysEnv.ini [Stepmail_Scheduler].
    void ReadViewSettings();
    void WriteViewSettings();

    // ---- target customers
    // The kind condition of CustListQuery.Sql rewritten from the kind toggles; any
    // failure leaves the text as it was.
    void ApplyCustSyuFilter();
    // The customer column list of the list builder followed by the query's WHERE part;
    // a query without " WHERE" is returned unchanged.
    static QString MakeCustomerSelectSQL(const QString& query);
    // "(顧客番号 IN (SELECT 顧客番号 FROM 配信顧客リスト WHERE 分割番号=n))".
    static QString RegistrationRestriction();
    // 0 all (every kind down), 1-4 the kind toggles.
    QList<int> CustSyuTypeArray() const;
    void pbSearch_Click();
    void CustSrchReturn(QWidget* dialog) override;
    static QString CustSrchItemsFile();

    // ---- rebuild and month
    void m_navigator_NavigateChange(const QDateTime& changeDate);
    void EnableNavigation(bool enabled);
    // value within first 00:00:00 .. last 23:59:59, compared as texts.
    static bool IsDateInRange(const QDateTime& value, const QDate& first, const QDate& last);
    void MoveToSchedule(std::int32_t custListId, const QDateTime& sendTime);
    // Columns of the month: 36 keyed information columns (1-3 by grouping), then one
    // column per day from firstDayCol, its date in the header cell's data (row 0).
    void MakeScheduleHeader(std::int16_t firstDayCol, const QDate& monthStart, const QDate& monthEnd);
    // True when the chooser holds an item named key that is not visible.
    bool FindColHidden(const QString& key) const;
    void InitColumnChooser();
    // Runs inside every rebuild after the columns are laid out (tests inject failures).
    void setBuildHook(std::function<void(ldb::Database&)> hook) { m_buildHook = std::move(hook); }

    // ---- child windows
    void pbScenario_Click();
    void pbDocument_Click();
    void pbTextFind_Click();
    void ShowScenarioInfo(std::int32_t scenarioId);
    void ShowCustomerInfo(std::int32_t custNo);
    void ShowPreSend(std::int32_t custListId, std::int32_t serialNo);
    QWidget* PreSendWindow() const { return m_preSend.data(); }
    void ReturnScenario(QWidget* list) override;
    void ReturnDocument(QWidget* list, int result) override;
    void ReturnScenarioSet(QWidget* editor, int code) override;
    // Empties the detail panel (Part of the information panel the later lists fill).
    void ClearDetailPanel();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void InitializeControls();
    void buildShell(QWidget* central);
    void buildDetailPane();
    void setUpInfoGrids();
    void paintToggle(QToolButton* b, bool pressed, unsigned int releasedColor = 0);
    void paintToggles();
    void resetScheduleGrid();
    void Form_Unload();
    void restoreSharedQuery();

    QToolButton* m_rbnSyubetu[4] = {};
    QToolButton* m_rbnDetail = nullptr;
    QPushButton* m_pbClose = nullptr;
    QPushButton* m_pbSearch = nullptr;
    QPushButton* m_pbScenario = nullptr;
    QPushButton* m_pbDocument = nullptr;
    QToolButton* m_pbTextFind = nullptr;
    QLabel* m_labDate = nullptr;
    VbTextBox* m_txtDate = nullptr;
    QToolButton* m_pbMove[5] = {};  // pbPrevYear, pbPrevMonth, pbNextMonth, pbNextYear, pbMoveToday
    QSplitter* m_splitter1 = nullptr;
    QSplitter* m_splitter2 = nullptr;
    QWidget* m_infoPane = nullptr;
    QTabWidget* m_tabs1 = nullptr;
    FlexGrid* m_fgStepList = nullptr;
    FlexGrid* m_fgTodayList = nullptr;
    FlexGrid* m_fgInfoTbl = nullptr;
    FlexGrid* m_fgColumnChooser = nullptr;
    QFrame* m_pnColumnChooser = nullptr;
    QPushButton* m_pbChooserClose = nullptr;
    // Detail panel controls.
    VbTextBox* m_txtCustName = nullptr;
    VbTextBox* m_txtScenarioName = nullptr;
    VbTextBox* m_txtStepName = nullptr;
    VbTextArea* m_txtMemo = nullptr;
    QLabel* m_labStepStatus = nullptr;
    QLabel* m_labSendStatus = nullptr;
    QPushButton* m_pbCustDisp = nullptr;
    QPushButton* m_pbStepEnable = nullptr;
    QPushButton* m_pbStepRemove = nullptr;
    QPushButton* m_pbDocDisp = nullptr;
    QPushButton* m_pbMemoUpdate = nullptr;

    cCalendarNavigator* m_navigator = nullptr;
    cVFColumnChooser* m_columnChooser = nullptr;
    QPointer<QWidget> m_preSend;
    QPointer<QWidget> m_custSrch;
    QDateTime m_currentDate;
    ListQuery m_savedQuery;
    int m_topRow = 0;
    int m_leftCol = 0;
    bool m_loaded = false;
    bool m_infoPaneWidthPending = false;  // the information pane's 4600 twips still to give
    std::function<void(ldb::Database&)> m_buildHook;

    // ==== schedule list: group rows, mouse and selection events, information panel ====
public:
    // Events of the schedule list (group header rows are skipped): a click fills the
    // step list, the today list (day columns) and the information panel; a double
    // click opens or closes a group or shows the customer; the release of the right
    // button shows the list's menu; the current cell never lands on a group row.
    void fgSceduleList_Click();
    void fgSceduleList_DblClick();
    void fgSceduleList_MouseUp(int button, int shift, int x, int y);
    void fgSceduleList_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    // Empties and disables the information panel.
    void ClearInformationPanel();
    // The step list, the today list (fStpScheduler_lists.cpp), the information panel
    // (fStpScheduler_panel.cpp) and the menu (fStpScheduler_commands.cpp); db an open
    // main database, or an empty one: then they open and close their own. A failure of
    // either list reaches the caller with its number only (its description is the
    // number's own, its source the window).
    virtual void RefreshStepList(std::int32_t custListId, ldb::Database& db);
    virtual void RefreshTodayList(const QDate& day, ldb::Database& db);
    virtual void RefreshInformationPanel(std::int32_t custListId, std::int32_t serialNo, ldb::Database& db);
    virtual void ShowScheduleMenu(int row, int col);
    // Runs inside MakeSchedule after each registration row is written (tests inject
    // failures).
    void setRowHook(std::function<void(int row)> hook) { m_rowHook = std::move(hook); }

private:
    void connectScheduleListEvents();
    std::function<void(int)> m_rowHook;
    // Columns of 開始日時, 配信終了日時, 送信済日時, 顧客削除フラグ read by the bands
    // (-2 not yet looked up), for a list of m_bandColsOf columns.
    int m_bandCols[4] = {-2, -2, -2, -2};
    int m_bandColsOf = 0;

    // ==== step list, today list, information panel, schedule commands ====
public:
    // One clicked position of the schedule list (zero fields: no step clicked).
    struct SchedulePosition {
        std::int32_t scenarioId = 0;  // シナリオID
        std::int32_t custListId = 0;  // 顧客リストID
        std::int32_t custNo = 0;      // 顧客番号
        std::int32_t listId = 0;      // リストID of the planned or history row
        std::int32_t serialNo = 0;    // シリアルNo
        std::int32_t stepNo = 0;      // ステップNo
        QDateTime sendTime;           // 送信日時 (invalid: none)
        bool sent = false;            // 送信済フラグ
    };

    // Clicks of the step list and the today list: the schedule cell of the row's step
    // (the month switched when needed) and the information panel.
    void fgStepList_Click();
    void fgTodayList_Click();
    QLabel* StepListCaption() const { return m_pnStepList; }
    QLabel* TodayListCaption() const { return m_pnTodayList; }

    // Loads the delivery (and the step serialNo, when 1 or more) into the record table
    // (nullptr: fgInfoTbl). False for an ID below 1 (table untouched); true when the
    // query ran. db nullptr: opens and closes its own. Failures are raised again.
    bool MakeStepInformationList(std::int32_t custListId, std::int32_t serialNo, ldb::Database* db,
                                 FlexGrid* table = nullptr);
    // The trimmed メモ of the delivery; "" when there is none or the ID is below 1.
    QString GetCustListMemo(ldb::Database& db, std::int32_t custListId);
    // The panel of the delivery on its own database (none opened for an ID below 1);
    // like the virtual one above, it reports its errors.
    void RefreshInformationPanel(std::int32_t custListId, std::int32_t serialNo);
    // Shows or hides the pane "information" right of the pane "schedule".
    void ShowInformationPanel(bool show);
    // The information pane's width of 4600 twips, while it is still to be given.
    void SizeInformationPane();
    bool PaneExists(const QString& key) const;
    // Buttons of the information panel; they act on the delivery the panel shows.
    void pbCustDisp_Click();
    void pbStepEnable_Click();
    void pbStepRemove_Click();
    void pbDocDisp_Click();
    void pbMemoUpdate_Click();

    // The context menu "ID_PopupMenu" (actions named by their tool IDs) and the slot
    // holding the position of its last build ("" none).
    QMenu* ScheduleMenu();
    QString PositionSlot() const { return m_positionSlot; }
    // A tool of the menu: runs its command on the held position.
    void atbScheduleList_ToolClick(const QString& toolId);
    // The record table the menu's commands load (the panel's stays as shown).
    FlexGrid* MenuTable() const { return m_fgMenuTbl; }
    // Rebuilds the schedule list, both lists and the panel with one database.
    void RefreshScheduleAll(const SchedulePosition& pos);

    // Commands; true when a change was committed.
    bool StepmailEnable(std::int32_t custListId);
    bool StepmailRemove(std::int32_t custListId);
    bool StepmailDelete(std::int32_t custListId);
    bool MemoUpdate(std::int32_t custListId, const QString& memo);
    // Marks the step sent (and every earlier planned one) or unsent (and every later
    // history row); the delivery's 配信フラグ follows.
    bool DeliveryChange(std::int32_t custListId, bool sent, const QDateTime& sendTime);
    // The date change window (mode 0 send date, 1 start date); true when a changed date
    // was saved. Without that window nothing is changed.
    virtual bool ShowDateChange(int mode, std::int32_t custListId, std::int32_t serialNo);
    // Runs before each insert of DeliveryChange with the row's index (tests inject failures).
    void setDeliveryChangeHook(std::function<void(int)> hook) { m_deliveryChangeHook = std::move(hook); }

private:
    void connectDetailLists();
    void detailListClick(FlexGrid& g);
    void fillStepList(std::int32_t custListId, ldb::Database& db);
    void fillTodayList(const QDate& day, ldb::Database& db);
    void connectPanelButtons();
    void reportRefreshError(const AppError& e, const QString& procedure);
    bool recordPresent() const;
    QString recordText(const QString& key) const;

    QLabel* m_pnStepList = nullptr;
    QLabel* m_pnTodayList = nullptr;
    FlexGrid* m_fgMenuTbl = nullptr;
    QMenu* m_scheduleMenu = nullptr;
    QString m_positionSlot;
    std::function<void(int)> m_deliveryChangeHook;
};
