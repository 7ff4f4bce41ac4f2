#pragma once
// The schedule master window "スケジュールマスタ": one shared window, opened from the main
// menu (fSchedularRequest) and deleted when it closes. Two views switched by the
// two-state button pbReplace: the schedule view (month calendar VsSchedul with the day
// list VsToday, or the customer-by-day list) and the rule view (rule list, editor,
// actions, step-mail links).
//
// Files by concern: fSchedular_frame.cpp (creation, set-up, layout, view switch,
// closing), fSchedular_calendar.cpp (month render, holidays, six-day labels, the
// calendar's mouse events), fSchedular_daylist.cpp (the day list, its menu, a new entry
// for a day). The customer-list view, the detail pane, the entry commands and the rule
// side are containers here; their members are filled by their own files.
//
// Calendar coordinates: grid rows 0 (weekday captions) to 12, week w on day row 2w-1
// and content row 2w; calendar columns 0 (Sunday) to 6 (Saturday) sit in grid columns
// 1 to 7 (the grid's fixed column 0 has no width). The Tag of VsToday is "<day row>:
// <calendar column>". A cell outside the month is marked by a flag of the cell, not by
// its colour.

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "core/input/cTabOrder.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mQuery.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/MouseInput.h"
#include "schedule/cSchedul.h"
#include "schedule/ISchedulReload.h"
#include "schedule/print/ISchedulDayList.h"

class FlexGrid;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QPushButton;
class VbTabWidget;
class VbComboBox;
class QLineEdit;
class VbTextArea;
namespace ldb { class Database; class DataSource; }

class fSchedular : public QWidget, public ISchedulReload, public ISchedulDayList, public ICustSrchOwner {
    Q_OBJECT
public:
    // One schedule entry of a calendar or customer-grid cell.
    struct CellSchedulEntry {
        QString SchedulNo;
        QString CustNo;
    };
    // One holiday of the shown month (Week -1: a fixed date on Day).
    struct HolidayEntry {
        QString Name;
        std::int16_t Week = 0;
        QString Weekday;
        std::int16_t Day = 0;
        std::int16_t Month = 0;
    };
    static constexpr int kCalendarRows = 13;
    static constexpr int kCalendarCols = 7;
    using CellLists = std::array<std::array<QList<CellSchedulEntry>, kCalendarCols>, kCalendarRows>;

    // Colour values of the calendar (&HBBGGRR; the outside grey is a system colour).
    static constexpr int kBodyBack = 14614269;
    static constexpr int kSundayBack = 13818105;
    static constexpr int kSaturdayBack = 16440525;
    static constexpr int kTodayBack = 12516038;
    static constexpr int kOutsideBack = int(0x8000000C);
    static constexpr int kRed = 255;
    static constexpr int kBlue = 16711680;

    ~fSchedular() override;

    // The loaded window, nullptr when none.
    static fSchedular* instance();
    // Brings the loaded window forward, or loads and shows a new one for the caller;
    // nullptr when loading failed (the error was shown). The main menu's factory calls it.
    static fSchedular* SubLoad(QWidget* caller, const QString& startParameter);

    // ---- ISchedulReload: holidays of the shown month, calendar, day list.
    void ReloadSchedul() override;

    // ---- ISchedulDayList
    const FlexGrid& VsToday() const override { return *m_vsToday; }
    QString SearchMonth() const override;
    QString SelectedDay() const override;
    int SelectedFilter() const override;

    // ---- calendar
    // Renders the month (year "YYYY", month "MM") for the customer condition (a SELECT
    // of 顧客番号 ending in a WHERE clause; "" kind 0) and the display filter text.
    void MakeSchedulDisp(const QString& year, const QString& month, const QString& custCondition,
                         const QString& filter);
    // The customer-list view: one row per customer of the condition (a SELECT over
    // 顧客マスタ<n>; "" kind 0) in the shared customer sort, one column per day; ends by
    // re-selecting the chosen cell into the detail pane.
    void MakeCustSchedulDisp(const QString& year, const QString& month, const QString& custCondition,
                             const QString& filter);
    void LoadMonthHolidays(const QString& year, const QString& month);
    static std::int16_t GetEquinoxDay(const QString& year, const QString& name);
    // Renames みどりの日 (4/29) to 昭和の日 and 国民の日 (5/4) to みどりの日, in one transaction.
    static void UpdateHolidayNames();
    void LoadSixDaySetting();
    void SaveSixDaySetting();
    // Draws the selection frame around the day of the day row and calendar column (-1: none).
    void SelectCalendarDay(int dayRow, int col);
    // The day cell of the day of month held in the Tag of lblToday: sets the Tag of VsToday.
    void FindTodayCell();

    // ---- day list
    void TodayListRefresh(int dayRow, int col);
    void NewSchedulForDay(const QString& day);

    // ---- handlers (public for the tests, which drive them as the user would)
    void pbReplace_Click(bool pressed);
    void pbSelect_Click(int index);
    void pbMonth_Click(int months);
    void OpSixDay_Click();
    void VsSchedul_Click(int row, int gridCol);
    void VsSchedul_DblClick(int row, int gridCol);
    void VsSchedul_MouseMove(int row, int gridCol);
    void VsToday_Click(int row, int col);
    void VsToday_DblClick(int row, int col);
    // Right button on the day list: prepares and shows the menu (popup false: prepare only).
    void VsToday_RightDown(int row, int col, const QPoint& globalPos, bool popup = true);

    // ---- customer-list view (fSchedular_custview.cpp)
    // Per cell of VsCustSchedul (grid row, grid column) its schedules in reading order.
    using CustCellTable = QList<QList<QList<CellSchedulEntry>>>;
    const CustCellTable& CustCells() const { return m_CustCells; }
    const QList<cSchedul>& CellSchedules() const { return m_CellSchedules; }
    void VsCustSchedul_Click(int row, int col);
    void VsCustSchedul_DblClick(int row, int col);
    void VsCustSchedul_MouseMove(int row, int col);
    // The image-list key of a cell's picture ("FINISH", "STOP", "NON_SCHEDUL"; "" none).
    QString CustCellPicture(int row, int col) const;
    // Customer page: toggles the icon legend; calendar page: prints the day list.
    void pbIcon_Click();
    // Reloads the schedules of the chosen cell (m_CustSelRow, m_CustSelCol) into the pane.
    void CustCellDetailRefresh();

    // ---- detail pane (fSchedular_detail.cpp)
    void RefreshSchedulDetail();
    // Shows item k (0-based) of the chosen cell's schedules.
    void ShowSchedulDetail(int k);
    void ClearSchedulDetail();
    void pbSchedulBack_Click(int index);
    void pbSchedulFor_Click(int index);
    // Opens the shown schedule in the compact editor (modal); a save keeps the position.
    void pbSchedulEdit_Click();
    void pbSchedulDelete_Click();
    // Opens the customer register of the shown schedule's customer number.
    void pbCustDisp_Click();
    void LayoutSchedulDetail(bool visible);
    // Shows or hides the detail pane (the legend closes); the button names what a press does.
    void pbSchedulVisible_Click();
    // The key of the pane's state picture ("Complete", "Denger"; "" none).
    QString DetailPicture() const;
    // The modal editor of the pane's edit command (tests install a double; empty: the
    // compact schedule editor). Answers SubLoad's result.
    using DetailEditor = std::function<int(QWidget* owner, cSchedul& entry)>;
    static void setDetailEditor(DetailEditor editor);

    // ---- customer kinds, narrowing and view form (fSchedular_kinds.cpp)
    // A kind ribbon changed: recoloured; with kind clicks enabled, the kind filter.
    void rbnSyubetu_Click(int index);
    // Rewrites the kind condition of CustListQuery's SQL for the pressed ribbons (an SQL
    // without one stays as it is), keeps the SQL in pbFind's Tag and reloads.
    void ApplyKindFilter();
    // Sets the four ribbons from the SQL without rewriting it.
    void rbnSyubetuRefresh();
    // Opens the customer search for narrowing; the window hides until it answers.
    void pbFind_Click();
    void CustSrchReturn(QWidget* dialog) override;
    // pressed: the customer-list form, released: the calendar form.
    void pbChange_Click(bool pressed);
    // pbChange's tip: the form a click switches to.
    void setChangeTip();
    // The pictures of the view ribbon by their keys: "Schedul", "Rule" (the desktop's
    // icons where it has them).
    QIcon ViewPicture(const QString& key) const;
    // The kind condition of the pressed ribbons (ribbon order; all or none: all four).
    static QString KindCondition(const std::array<bool, 4>& pressed);
    // The SQL with its first kind condition (of one line) replaced; unchanged without one.
    static QString ReplaceKindCondition(const QString& sql, const QString& condition);

    // ---- entry commands of the day list (fSchedular_entries.cpp)
    void menu_add_Click();
    // Opens the compact editor on the day list's row (the menu's Tag).
    void menu_edit_Click(int row);
    // 0 the selected rows done, 1 not done: all rows or none, in one transaction.
    void BulkSchedulState(int mode);
    // Deletes the selected rows in one transaction; the sync history follows the commit.
    void menu_delete_Click();
    // One row by its numbers: 0 done (a done date stays), 1 not done, 2 deleted.
    static void UpdateSchedulState(ldb::Database& db, qint64 custNo, qint64 schedulNo, int mode);
    // Flags the calendar-sync history of the rule, date and time deleted when no
    // schedule of them is left (a history file that is not there does nothing).
    static void MarkSyncHistoryDeleted(ldb::Database& db, qint32 ruleNo, const QString& date, const QString& time);

    // ---- calendar synchronisation program (fSchedular_sync.cpp)
    // Starts the program found beside the system (Launcher::findProgram) with its seven
    // words; none: "実行ファイルがありません！".
    void ssGoogleCalendar_Click();
    QStringList SyncProgramArguments() const;
    // Compacts the program's working database in place (skipped while it is in use; a
    // file of another engine is left alone); called at closing.
    void CompactGoogleCalenderDB();

    // ---- rule register and editor (fSchedular_rules.cpp)
    void ClearRuleEditor();
    void LockRuleEditor();
    void UnlockRuleEditor();
    // Loads the stored rule of the number into the editor ("指定のスケジュールが見つかりません。").
    void LoadRule(const QString& number);
    void RefreshRuleList(bool firstLoad = true);
    // Starts the new-rule steps with the next rule number taken from the counter.
    void ssNew_Click();
    // 0 back, 1 next (checks, then the target search), 2 finish (save), 3 cancel.
    void ssStep_Click(int index);
    // Opens the customer search in target mode for the rule; the window hides meanwhile.
    void OpenRuleTargetSearch();
    // " 対象の変更": the customer search on the stored target (one naming 顧客マスタ).
    void ssChangeSQL_Click();
    // The search's answer on the rule page: the target SQL and count; the summary of a
    // new rule, or the save of a changed target ("対象顧客を変更しました。" after a save).
    void NewSchedulSet(QWidget* dialog);
    // One transaction: the rule row and, for weekly and monthly rules, its schedules of
    // this month (open ones from today on regenerated) and next month. True when saved.
    bool ssSave_Click();
    // One transaction: the row, its scenario links, its step-mail registrations and its
    // open schedules of any date; the condition file and the log follow the commit.
    void ssDelete_Click();

    // ---- step-mail links of the rule (fSchedular_links.cpp)
    // Loads the links of the rule into fgRelateTbl (every row flag 0); false on an error.
    bool ReadStepmailData(qint32 ruleNo);
    // Refills fgRelateList from the rows of fgRelateTbl not marked for removal.
    void RefreshRelate();
    // A rule that may keep no links: added rows dropped, stored ones marked for removal.
    void ClearRelate();
    // Writes the flagged rows of fgRelateTbl for the rule (joins the caller's
    // transaction); false when a stored link is gone ("ルール連動データが見つかりません。").
    bool WriteRelate(ldb::Database& db, qint32 ruleNo);
    // Delivery rows the rule registered (scenario 0: of every scenario) in the data set.
    static qint32 GetCountRuleCustomer(ldb::Database& db, qint32 ruleNo, qint32 scenarioId);
    static bool DeleteRelate(ldb::Database& db, qint32 ruleNo);
    // Rows of fgRelateTbl not marked for removal.
    int GetCountRelate() const;
    void pbRelateSel_Click();
    void pbRelateDel_Click();
    void pbScenarioDisp_Click();
    // A plain left click in the 選択 cell of the current row toggles its check box.
    void fgRelateList_Toggle(int mouseRow, int mouseCol);
    // A start timing (0 or 1) picked in the list row.
    void SetRelateTiming(int listRow, int value);
    void ShowScenarioSet(qint32 scenarioId);
    void ReturnScenarioSet(QWidget* editor, int code);
    void SetStepmailLabelWidth();
    void CombType_Click(int index);
    void CombField_Click(int index);
    // Lists the customers of the rule's target in VsCust and their number in pnlKensakuCnt.
    void ShowRuleCustList(const QString& sql);
    // A header click of VsRule: records the sort field and direction for the next refill.
    void VsRule_BeforeSort(int col);

    // ---- action master (fSchedular_actions.cpp)
    // Refills VsAction and CombAction (by アクションNo) and the schedule legend.
    void RefreshActionList();
    void VsAction_Click(int mouseRow, int mouseCol);
    void pbActionNew_Click();
    void PicColor_Click();
    // The colour sample's background (a colour value; kept as its BackColor).
    void PaintActionColour(int colour);
    // 0 add (a new number from the counter), 1 edit, 2 delete.
    void UpdateActionMaster(int mode);
    // The name of the action, "" when there is none.
    static QString GetActionName(qint32 number);

    // The display filter word: "全てのスケジュール", "履歴" or "予定".
    QString FilterWord() const;
    // The filter condition of the pressed pbSelect button.
    QString FilterCondition() const;
    const CellLists& CalendarCells() const { return m_CalendarCells; }
    bool CellOutsideMonth(int row, int col) const { return m_outside[row][col]; }
    const QList<HolidayEntry>& MonthHolidays() const { return m_MonthHolidays; }
    int selectedDayRow() const { return m_selRow; }
    int selectedDayCol() const { return m_selCol; }
    QMenu* contextMenu() const { return m_menu; }

    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }

signals:
    // Raised by the edit command (menu Tag = the row); filled by the entry commands.
    void EditRequested(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    explicit fSchedular(QWidget* parent = nullptr);
    bool Form_Load();
    void InitControls();
    void SetToolTips();
    void buildControls();
    void buildCalendarPage(QWidget* page);
    void buildActionPage(QWidget* rulePage);
    void buildRuleEditor(QWidget* rulePage);
    void setRuleEditorEnabled(bool on);
    void wireCalendar();
    void wireDayList();
    void wireCustView();
    void buildDetailPane();
    void buildStepmailPage();
    void buildSummaryPage(QWidget* page);
    void SetTabOrder();
    void fillSummary(const QString& count);
    void ssatOpt_Changed(int index);
    bool linkCapable() const;
    void markRelateRemoved(int tableRow);
    void showLinkPage(bool linkable);
    bool askClearLinks();
    QString CustViewSql(const QString& custCondition) const;
    void fillCustRows(int days, const QString& custCondition, const QString& filter, const QString& monthPrefix);
    const QList<CellSchedulEntry>& custCell(int row, int col) const;
    // Current cell of VsCustSchedul = (row, col) and m_CellSchedules = its schedules.
    void loadCellSchedules(int row, int col);
    int detailCount() const;   // the counter's Tag
    int shownDetail() const;   // the number before "/" of the counter
    void setDetailButtonsEnabled(bool on);
    void ArrangeControls();
    void ArrangeMemo();
    void ArrangeMemoInPane();  // after the user's move of the splitter
    void homeCalendarCell();
    void ApplyWindowPos();
    // The client area's least size that holds the outer window at 1000 x 700 pixels.
    QSize leastClientSize() const;
    void KeepWindowPos();
    bool Form_Unload();
    bool newRuleUnderWay() const;
    bool askLeaveNewRule();
    void paintSelectionFrame(QPainter* painter, int row, int gridCol, const QRect& rect);
    int dayRowOf(int row) const { return (row % 2 == 1) ? row : row - 1; }

    // window-wide state
    QString m_SaveCustItems;
    QString m_SaveCustOrder;
    QString m_LoadParam;
    QString m_CallFormName;
    QPointer<QWidget> m_caller;
    bool m_RightClicked = false;
    QList<HolidayEntry> m_MonthHolidays;
    CellLists m_CalendarCells;
    std::array<std::array<bool, kCalendarCols>, kCalendarRows> m_outside{};
    bool m_ReloadEnabled = false;
    bool m_KindClickEnabled = false;
    int m_CustSelCol = 0;
    int m_CustSelRow = 0;
    bool m_ReplaceCancel = false;
    ListQuery m_RuleQuery;
    int m_selRow = -1, m_selCol = -1;  // the framed day (day row, calendar column)
    int m_filter = 0;                  // pbSelect pressed
    bool m_loading = true;
    ImageList m_imgList;
    ImageList m_imgBigList;
    CustCellTable m_CustCells;
    ImageList m_imgRelate;
    bool m_relateDrawn = true;
    bool m_CombTypeLock = false, m_CombFieldLock = false;
    bool m_CombTypeLoading = false, m_CombFieldLoading = false;
    cTabOrder m_TabOrder;
    int m_SortKeepCol = 0;
    QList<QWidget*> m_enterFields;
    QString m_lastRuleSort;
    bool m_ruleSortToggle = false;
    QList<cSchedul> m_CellSchedules;

    // controls
    VbTabWidget* m_ssAT = nullptr;
    VbTabWidget* m_ssAtvSchedul = nullptr;
    VbTabWidget* m_ssRuleBotton = nullptr;
    VbTabWidget* m_ssSixProperty = nullptr;
    QToolButton* m_pbReplace = nullptr;
    QToolButton* m_pbChange = nullptr;
    QToolButton* m_rbnSyubetu[4] = {};
    QPushButton* m_pbFind = nullptr;
    QToolButton* m_pbSelect[3] = {};
    QPushButton* m_pbBack[2] = {};
    QPushButton* m_pbFor[2] = {};
    QLabel* m_lbSearchYMD = nullptr;
    QPushButton* m_ssGoogleCalendar = nullptr;
    QPushButton* m_pbClose = nullptr;
    QRadioButton* m_opSixDay[2] = {};
    QPushButton* m_pbSchedulVisible = nullptr;
    QPushButton* m_pbIcon = nullptr;
    QWidget* m_dmy = nullptr;
    QLabel* m_lblSchedulCount = nullptr;
    QLabel* m_picDetail = nullptr;
    VbTextArea* m_txDescription = nullptr;
    QPushButton* m_pbSchedulEdit = nullptr;
    QPushButton* m_pbSchedulDelete = nullptr;
    std::array<QPushButton*, 4> m_stepButtons{};
    FlexGrid* m_vsSchedul = nullptr;
    FlexGrid* m_vsToday = nullptr;
    FlexGrid* m_vsCustSchedul = nullptr;
    FlexGrid* m_vsIconHelp = nullptr;
    FlexGrid* m_vsRule = nullptr;
    FlexGrid* m_vsCust = nullptr;
    QFrame* m_frmSchedul = nullptr;
    QFrame* m_frmStep = nullptr;
    QFrame* m_frmMemo = nullptr;
    QSplitter* m_ssplt = nullptr;
    QLabel* m_lblToday = nullptr;
    QLabel* m_lblSchelMemo = nullptr;
    VbTextArea* m_txSelectMemo = nullptr;
    QLabel* m_pnlKensakuCnt = nullptr;
    QLabel* m_labStepmail = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_menuAdd = nullptr;
    QAction* m_menuEdit = nullptr;
    QAction* m_menuAllEdit = nullptr;
    QAction* m_menuAllEditNon = nullptr;
    QAction* m_menuDelete = nullptr;

    VbTabWidget* m_ssatOpt = nullptr;
    FlexGrid* m_fgRelateList = nullptr;
    FlexGrid* m_fgRelateTbl = nullptr;
    ldb::DataSource* m_data1 = nullptr;
    ldb::DataSource* m_ruleData = nullptr;
    FlexGrid* m_vsAction = nullptr;
    QLineEdit* m_txActionNo = nullptr;
    QLineEdit* m_txActionName = nullptr;
    QLabel* m_picColor = nullptr;
    ClickWatch m_picColorClicks;
    VbComboBox* m_combAction = nullptr;
    QLineEdit* m_txNo = nullptr;
    QLineEdit* m_txSchedulName = nullptr;
    QLineEdit* m_txMessage = nullptr;
    QLineEdit* m_txSql = nullptr;
    VbComboBox* m_combType = nullptr;
    VbComboBox* m_combMonthDays = nullptr;
    VbComboBox* m_combField = nullptr;
    VbComboBox* m_combFollowDay = nullptr;
    VbComboBox* m_combFollowUnit = nullptr;
    VbComboBox* m_combHour = nullptr;
    VbComboBox* m_combMinute = nullptr;
    VbTabWidget* m_ssType = nullptr;
    class QCheckBox* m_chkDay[7] = {};
    QPushButton* m_ssStep[4] = {};
    QPushButton* m_ssChangeSQL = nullptr;
    QPushButton* m_ssSave = nullptr;
    QLabel* m_txCount = nullptr;
    QLabel* m_txDay = nullptr;

    static QPointer<fSchedular> s_instance;
};
