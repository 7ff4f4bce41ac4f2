#pragma once
// "データメンテ": the data maintenance window. One window, opened by the main menu in
// place of itself with the menu's property kind; closing it hands the kind back
// (Unloaded) and the menu shows again.
//
// Tabs, in the order of the tab control (TabIndex 1 to 4): 1 "物件情報"
// (SSActiveTabPanel1), 2 "顧客情報" (SSActiveTabPanel2), 3 "業者情報"
// (SSActiveTabPanel4), 4 "データベース" (SSActiveTabPanel3). Control arrays with one
// element per record tab use element 0 on the property tab, 1 on the agent tab and 2 on
// the customer tab ("pbDel(1)" is the agent tab's). Each record tab is a splitter
// SSSplitter1(e) of three panes "Command_Top", "Command_Middle" (the set-up frame
// fraSetup, open only in bulk-edit mode) and "Command_Under" (buttons and the list grid:
// VSFlexGrid1 properties, VSFlexGrid3 agents, VSFlexGrid2 customers).
//
// Every list query goes through the one data control Data1 (DBQuery_Search); the grid
// of the selected tab receives the rows: column 0 the ordinal, column 1 (key 選択) "□",
// then the query's columns. The customer and agent tabs list the shared queries
// CustListQuery and AgentListQuery; the property tab its own builder, whose sort is kept
// per kind in SysCfg<n>.ini [Option] DBDelSortItem<k> / DBDelSortMode<k>.
//
// Split by concern: fDBDel.cpp (controls, opening, tabs, kind box, layout, close),
// fDBDel_queries.cpp (the list queries, the search hand-off, sort settings and the
// search-condition files), fDBDel_setup.cpp (the bulk-edit panels), fDBDel_inputs.cpp
// (the property panel's inputs), fDBDel_bulk.cpp (the run button, deletes, agent and
// customer edits), fDBDel_bulkedit.cpp (the settings check and the property bulk edit).

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/shellkt/AgentWindows.h"
#include "platform/vb/AppError.h"
#include "platform/controls/ImageList.h"
#include "core/shellkt/CustomerWindows.h"
#include "property/register/IEstStatusOwner.h"
#include "property/search/IEstSrchOwner.h"
#include "datamaint/tax/IZeikinCaller.h"
#include "schedule/delete/ISchedulDeleteCaller.h"

class FlexGrid;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class VbComboBox;
class QFrame;
class cVFCheckGrid;
class cGridManager;
class cTabOrder;
class cEvaluation;
class cSQLEstBuilder;
class cFolderDialog;
namespace ldb { class DataSource; class Recordset; class Database; }

class fDBDel : public QWidget,
               public IEstSrchOwner,
               public ICustSrchOwner,
               public IAgentSrchOwner,
               public ISchedulDeleteCaller,
               public IZeikinCaller,
               public IEstStatusOwner {
    Q_OBJECT
public:
    // Entry of the window-state table the window keeps its placement in.
    static constexpr int kWindowEntry = 3;

    // Opens the one window with the opener's kind (an open one comes forward).
    static fDBDel* Open(QWidget* menu, int syubetu);
    static fDBDel* instance();

    explicit fDBDel(QWidget* parent = nullptr);
    ~fDBDel() override;

    // ---- window state
    int Syubetu() const { return m_syubetu; }
    void setSyubetu(int kind) { m_syubetu = kind; }
    int KindAtOpening() const { return m_kindAtOpening; }
    // 1 物件情報, 2 顧客情報, 3 業者情報, 4 データベース.
    int TabIndex() const;
    void SelectTab(int index);
    struct Sort {
        QString Items;
        QString Mode = QStringLiteral("ASC");
    };
    std::array<Sort, 4> SortTable;
    cSQLEstBuilder& Builder() { return *m_builder; }
    // Name-completion preferences of the set-up panel (SysEnv.ini [AutoComplete]).
    struct AutoComp {
        int Bukken = 1;
        int InputAutoComp = 0;
        int AllowLimitAutoComp = 0;
        int LimitAutoCompCount = 50;
        int KeyInAutoComp = 0;
    } AutoCompSettings;

    // ---- the set-up panels of the bulk edit (fDBDel_setup.cpp)
    void FillBukkenSetup();
    void FillCustomerSetup();
    // The parts of the property panel that follow the list kind (cboSyubetu).
    void RefreshKindLists();
    // tab 0 property (also unticks the agent and customer items), 1 agent, 2 customer;
    // all also refills the property and customer panels.
    void ResetSetupPanel(int tab, bool all);
    void EnableSetupInputs(bool enabled, bool all, int tab);
    void chkSetup_Click(int item);
    void chkSetupC_Click(int item);
    void chkSetupG_Click(int item);
    void cobTrain_Click();
    void cboJinin_KeyPress(int& keyAscii);
    // The inputs of the property panel (fDBDel_inputs.cpp): key filters, the name and
    // agent look-ups, the reading capture, the date check, line and station, the days.
    void txtBukken_Change();
    void txtBukken_KeyDown(int& keyCode, int shift);
    void txtGyosya_Change(int index);
    void txtGyosya_KeyDown(int index, int& keyCode);
    void SetupKeyPress(const QString& box, int& keyAscii);
    // The date box's check: false after its message; a passing text becomes "yy/mm/dd".
    bool txtDate_Validate();
    void txtKakunin_Change();
    // True when the query found no row at all.
    bool FillBukkenList(const QString& text);
    void FillGyosyaList(const QString& text, const QString& role);
    void PlaceListUnder(QWidget* list, QWidget* box);
    void sizeBukkenList();
    void sizeHeyaTypeList();
    // The role label of an agent kind in the agent look-up ("不明" for none of 1 to 7).
    static QString GyosyaRoleLabel(const QVariant& kind);
    // The date box's text read as a date: 0 read (text becomes "yy/mm/dd"), 1 no
    // separator, 2 one separator, 3 no date.
    static int ReadDateText(QString& text);
    void lvwBukken_DblClick();
    void VsGyosyaList_DblClick();
    // The agent-name list's width: from the left of txtGyosya(0) to the set-up frame's right.
    int gyosyaListWidth(const QWidget& setupFrame) const;
    // The check lists the bulk edit reads (nullptr until filled).
    cVFCheckGrid* SyumokuCheckList() const;
    cVFCheckGrid* TokusenCheckList() const;
    cVFCheckGrid* TokusyokuCheckList() const;
    cVFCheckGrid* SekkyakuCheckList() const;

    // ---- opening and closing
    void Form_Load();
    void Form_Unload();
    void pbEnd_Click();

    // ---- tabs and boxes
    void TabSwitch();
    void cboSyubetu_Click();
    void SelectSyubetuCombo();
    void cmbClass_Click();
    void cboSyubetuG_Click();
    void rbnOperationMode_Click(int element, int mode);
    // Whether the tab (0 properties, 1 agents, 2 customers) is in edit mode.
    bool EditMode(int element) const;
    // The set-up pane of the tab: open to the frame's height + 10 in edit mode, shut (0) otherwise.
    void ArrangeSettingsPane(int element);
    // The list pane's least height in edit mode: its button row and about five rows.
    int listPaneLeastHeight(int element) const;
    // Marks (down) or unmarks every row of the tab's list; an empty list lets the ribbon up.
    void rbnSelect_Click(int element, bool down);
    // The marked rows of the tab's list into SelectCount; for the agent list owner becomes
    // true when a marked agent is an owner (it is never set false here).
    void CountSelectRows(int tab, bool& owner);
    int SelectCount = 0;
    // The bulk edits' merges: a check list's code into a stored code (add: either set;
    // remove: the new ticks cleared) over 200 or 2 positions, the stored code padded with
    // "0"; names joined with "、" added unless already contained, removed once each
    // (letter case ignored), empty items dropped.
    static QString MergeCheckCode(const QString& stored, const QString& added, bool add, bool longCode);
    static QString AddCheckNames(const QString& stored, const QString& added);
    static QString RemoveCheckNames(const QString& stored, const QString& removed);
    // The row under the last press in the check column of any list.
    int MarkAnchorRow = 0;
    // The property last opened from the list.
    qint32 SelectedBukkenNo = 0;
    // The owner-data password was accepted while the window is open (the agent bulk edit sets it).
    bool OwnerPassOK = false;
    // The property register opened from the list closed: the list kind comes back and the
    // property's row is written again, or taken out when it no longer fits kind and class.
    void Check_Est_Status() override;
    void RefreshBukkenRow();
    // The display texts of one property record into the list's current row.
    void FillBukkenRow(const ldb::Recordset& rs, FlexGrid& grid);
    // The builder's sort column for a sorted property column key; "" keeps the sort.
    static QString PropertySortColumn(const QString& key);
    // The mark rules of a release in the check column (e: 0 properties, 1 agents, 2 customers).
    void ListMarkRelease(int e, FlexGrid& grid, int button, int shift);
    void ListSortKept(int e, FlexGrid& grid, int col, int order);
    void ListDblClick(int e);
    void OpenPropertyFromList(qint32 no);
    // The 業者No of the agent of exactly this name in the role ("元付", else 客付); 0 when none.
    static qint64 GetGyosyaNo(const QString& name, const QString& role);
    void rbnSyubetu_Click(int index);
    void rbnSyubetuRefresh();
    // Rewrites the kind condition of the customer list query from the ribbons (and lists
    // while the customers tab is current); other conditions stay.
    void ApplyCustKindFilter();
    // The kind condition of the ribbons that are down (ribbon order 通常, 商談中, 成約済, 客止め):
    // all or none down give the all-kinds condition; one term stays bare, more are bracketed.
    static QString CustKindCondition(const std::array<bool, 4>& down);
    // sql with its kind condition (found by its number of terms) replaced by condition.
    static QString ReplaceCustKindCondition(const QString& sql, const QString& condition);
    void pbReset_Click(int index);
    void pbSearch_Click(int index);
    void LayoutControls();
    // Every combo: the Down key opens the list, 16 lines a drop; the text limits of the
    // set-up boxes (担当者, 駅, 沿線 50; 小学校, 中学校 100; 部屋タイプ 20; 人員 2).
    void SetupComboBoxes();
    // The tab order: only the controls of TabOrderNames, in that order, take the focus by
    // the Tab key (the agent tab's buttons are not among them).
    void SetTabOrder();
    static const QStringList& TabOrderNames();

    // ---- bulk runs (fDBDel_bulk.cpp)
    // The run button of a record tab (0 properties, 1 agents, 2 customers): right, count,
    // mode; a delete asks (Cancel default) and the password before it runs, then the list
    // is queried again and one operation-log record written.
    void pbDel_Click(int tab);
    // The marked records of the tab's list, one transaction each, files after the commit;
    // a failing record is rolled back, shown, and ends the run.
    void DeleteBukkenRecords();
    void DeleteGyosyaRecords();
    void DeleteCustRecords();
    // The kind of every marked agent from chkSyubetuG when chkSetupG(0) is ticked, with the
    // properties naming it, one transaction an agent; the owner-data password once.
    void UpdateGyosyaRecords();
    // The ticked customer items (chkSetupC(0..10)) into every marked customer of the selected
    // data set with 編集日, one transaction a customer; the contact statuses by their mode
    // (追加, コピー, 削除).
    void UpdateCustRecords();
    // The bulk-edit check of a tab: stops on what cannot run, asks about empty values,
    // turns the property panel's agent names into numbers (the boxes' tags) and shows the
    // summary (Cancel default). True only when the summary was confirmed.
    bool BulkEditCheck(int tab);
    // The ticked property items into every marked property, one transaction each, its
    // image files after its commit; the run's video removals handed over at its end.
    void UpdateBukkenSetup();
    // The removal lines ("<number> <video id>" CR LF) to the video plug-in; errors ignored.
    void DeleteYoutubeMovies(QString list);
    // The smallest d from 1 with count / d <= 32767 (the progress window's range).
    static int ProgressDivisor(int count);
    // The login user may change the customers of the selected data set.
    bool MayChangeCustomers() const;
    // Seconds waited after each deleted record, events running (0 in tests).
    double RecordPause = 0.1;
    // ---- database tools
    // "メール削除": the window disables itself and opens the deletion of mails by date,
    // which hands control back through SchdeulDelForm_Return when it closes.
    void pbMailDelete_Click();
    // "スケジュール削除": the same hand-over with the bulk schedule deletion.
    void pbSchedulDelete_Click();
    // "棟データ削除": the user's right ("削除する権限がありません。") and the start-up
    // password first; the bulk building deletion keeps the window disabled while open.
    void pbTouDel_Click();
    // Enables the window again (the tool dialogs call it when they close).
    void SchdeulDelForm_Return() override;
    // "入居費用計算": the window hides and opens the parking tax settings with their bulk
    // recalculation (mode 1); ZeikinFormReturn shows it again with its list re-read.
    void pbZeikinSet_Click();
    // "消費税計算": the right and the start-up password first; the window hides and opens
    // the consumption-tax change with its kind, which calls ZeikinFormReturn at its close.
    void pbTaxChange_Click();
    void ZeikinFormReturn() override;
    // Data1, closed by a tool around its dated copy of the main database.
    ldb::DataSource* MaintenanceData() override { return m_data.get(); }

    // ---- database files, sent history, picture check (fDBDel_database.cpp)
    // "最適化": the main database compacted in place with backup_Q5TavDB.mdb as it was;
    // delivery and resident task paused around it. "保存": the dated pair into a chosen
    // folder. "呼出": a saved pair in place of the live files (right, Cancel default,
    // start-up password first); the replaced files go to db\restore under one stamp.
    void pbCompact_Click();
    void CompactDatabase();
    void pbDBbkup_Click();
    void pbRestore_Click();
    // "送信履歴削除": right, start-up password, the question; then SousinDelete.
    void pbMailBukkenDelete_Click();
    void SousinDelete();
    // "画像有無": two questions (the second once a window), then GazoCheck over every
    // property with the progress window and its 中止.
    void pbPicture_Click();
    void GazoCheck();
    // yyyyMMddhhmmsszzz of the clock, then suffix.
    static QString GetTimeStamp(const QString& suffix = {});
    // The description of a tools button into rtfDB (red from the first blank line).
    void ShowDescription(const QString& button);
    static QString DescriptionText(const QString& button);
    void CloseRelatedForms();
    void DataClose();
    // Data1 on the main database again, its query run again; throws what the database
    // raises.
    void DataReconnect();
    // DataReconnect; a failure empties the lists and comes back for ShowReconnectFailure
    // (the window's error box), which a run calls once it is done.
    std::optional<AppError> TryReconnect();
    void ShowReconnectFailure(const AppError& e);
    // Both at once: false after the box.
    bool ReconnectOrReport();
    // Pauses (false) and resumes (true) the step-mail delivery program around a file
    // swap; empty: the delivery manager of this user. Tests stand in for the program.
    using DeliverySwitch = std::function<void(bool run)>;
    static void setDeliverySwitch(DeliverySwitch s);
    // The file rename of the compaction's swap (tests make it fail); empty: the file system's.
    using RenameFile = std::function<bool(const QString& from, const QString& to)>;
    static void setCompactRename(RenameFile r);

    // ---- list grids
    // The column menu (GridColumnMenu items 0-3 alignments, 5 freeze, 6/7 fit widths) of
    // the grid it was opened on; saved under its layout section (DataMaimte1 to 3) of
    // the per-user layout file "D".
    void popAlign_Click(int item);
    QString LayoutSection(const FlexGrid& grid) const;
    QMenu* AlignMenu() const { return m_alignMenu; }

    // ---- list queries (fDBDel_queries.cpp)
    // Lists the query in the selected tab's grid. Customers and agents: strItems are
    // sort columns before the fixed ones, strOrder the direction of every column; each
    // column is checked against the query's fields and bracketed, and a direction other
    // than ASC or DESC is ASC. Properties: with blnRtnSearch the builder's query replaces strSQL.
    void DBQuery_Search(const QString& strSQL, const QString& strItems, const QString& strOrder = {},
                        bool blnRtnSearch = false);
    // The property search's hand-over (the flag arrives as the unused strItems).
    void DBQuery_Search(const QString& sql, bool force) override;
    // Sets the class box (0 通常, 1 通常以外, 2 全て) without a query.
    void DBQuery_Change(int nClassIndex) override;
    int ClassFilterGroup() const override;
    void CustSrchReturn(QWidget* dialog) override;
    void AgentSrchReturn() override;
    void SetEstSQLBuilder();
    void SetCustQuery();
    void SetAgentQuery();
    void ReadSortSettings();
    void SaveSortSetting(bool all);
    void LoadAutoCompSettings();
    // 0 the property file, 1 the customer file, 2 both.
    void DeleteSearchItemsFiles(int which);
    QString SearchItemsFile() const;
    static QString CustSearchItemsFile();
    // The ORDER BY terms: each of items then fixed (MergeCommaList) that names a field of
    // sql, bracketed, with the direction (ASC or DESC, anything else ASC).
    static QString SortTerms(ldb::DataSource& source, const QString& sql, const QString& items, const QString& order,
                             const QString& fixed);

signals:
    // The kind handed back to the opener (a kind 全て becomes the kind at opening).
    void Unloaded(int kind);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SetupPanel;
    void buildSetupPanel(int e, QFrame* setup);
    void wireBukkenInputs();
    void showGyosyaList(int index);
    void setUsable(QWidget* input, bool usable);
    void applyModeColumns();
    int listOf(const FlexGrid* grid) const;
    void wireListGrid(int e, FlexGrid* grid);
    bool listKeyEvent(QObject* watched, QEvent* event);
    int m_savedSyubetu = 0;
    void paintKindRibbon(int index);
    void SyncGazoKokai();
    static void paintToggle(QPushButton* toggle);
    bool setupListEvent(QObject* watched, QEvent* event);
    // The mode frame and count at the right of the top pane; the run, search and reset
    // buttons lined up under them, and the list below the buttons.
    void arrangeRecordPanes(int e);
    // The run button's caption, picture and colour for the mode.
    void paintRunButton(int e, bool edit);
    void buildUi();
    void runBulk(int tab, bool del, int n);
    void runMarked(int tab, const QString& message, const QString& title, const QString& procedure,
                    const std::function<void(ldb::Database&, qint32, int)>& one, const QString& key,
                    bool pause = true);
    void buildColumnMenu();
    QWidget* buildRecordTab(int element, const QString& panel);
    QWidget* buildDatabaseTab();
    FlexGrid* gridOf(int tab) const;
    // The columns of the three lists (MaintListGrids), the header row alone.
    void InitListGrids();
    // The property list's kind captions and hidden columns; withRows adds the pass
    // that follows a fill with rows (school areas of 事業用, the code mode).
    void ApplySyubetuColumns(bool withRows);
    // The tab's grid from Data1's rows (1 properties, 2 customers, 3 agents); an empty
    // result rebuilds all three grids. A value that cannot be converted ends the fill at
    // its row (the rows before stay) and is thrown to the caller, which shows it.
    void FillListGrid(int tab, FlexGrid& grid);
    void paintKind(int kind);
    QString propertyQuery();

    int m_syubetu = 0;
    int m_kindAtOpening = 0;
    bool m_unloaded = false;
    bool m_loading = false;
    bool m_layoutBusy = false;
    bool m_classSuppress = false;
    bool m_kindFromSearch = false;
    bool m_roleSuppress = false;
    bool m_custQueryFlag = false;
    bool m_custKindFlag = false;
    QPointer<QWidget> m_menu;
    std::unique_ptr<cSQLEstBuilder> m_builder;
    // Scores the properties the bulk edit writes; made when the window loads and again
    // after a compaction or a restore, so its parameters are those of that moment.
    std::unique_ptr<cEvaluation> m_evaluation;
    std::unique_ptr<cGridManager> m_gridManager;
    std::unique_ptr<cTabOrder> m_tabOrder;
    std::unique_ptr<ldb::DataSource> m_data;
    QTabWidget* m_tabs = nullptr;
    std::array<QSplitter*, 3> m_splitters{};
    // The run buttons' pictures, keyed "削除実行" and "一括編集".
    std::unique_ptr<ImageList> m_ilsDBMtn;
    std::array<QLabel*, 3> m_counts{};
    std::array<FlexGrid*, 3> m_grids{};
    std::array<QPushButton*, 4> m_custKinds{};
    QMenu* m_alignMenu = nullptr;
    QPointer<FlexGrid> m_menuGrid;
    VbComboBox* m_cboSyubetu = nullptr;
    VbComboBox* m_cmbClass = nullptr;
    VbComboBox* m_cboSyubetuG = nullptr;
    std::unique_ptr<SetupPanel> m_setupPanel;
    std::unique_ptr<cFolderDialog> m_backupFolder;
    void wireDatabaseTools(QWidget* page);
    void deliveryRun(bool run);
    bool m_pictureConfirmed = false;
};
