#pragma once
// "物件検索": the property search window. One shared, modeless window for the whole
// program (instance(), created on first use, gone when it unloads). A list sets the
// kind, its query builder and layout manager and its search-items file, calls a show
// method with itself as owner and hides; the window stands in for it until it closes
// and then hands the statement over through IEstSrchOwner.
//
//     fEstSrchEx& w = fEstSrchEx::instance();
//     w.setSyubetu(0);
//     w.setSQLBuilder(&m_builder);
//     w.setGridManager(&m_grid);
//     w.setSearchFilePath(fEstSrchEx::SearchItemsFileFor(this));
//     w.ShowOwnerSearch(this, m_builder.ClassPattern(), 0, 3, false, false, false);
//     hide();
//
// Show modes: 0 counter search (ShowUserSearch, from the main menu: its own builder
// and layout manager, full screen on top, closed only after the start-up password),
// 1 list search (ShowSearch / ShowAgentSearch: hidden, not unloaded, at its close),
// 2 owner search (ShowOwnerSearch / ShowShubetuChSearch).
//
// The controls carry the system's names as objectName (arrays "name(i)"). Their
// values reach the WHERE phrase builder as one EstSrchConditions snapshot
// (Conditions()); the result list is the grid VSFlexGrid1 bound to Data1.
//
// The file is split by concern: fEstSrchEx.cpp (properties, show methods, life cycle,
// controls), _results (the result list), _panel (kind rows, check lists, panel
// set-up), _settings (lists, options, clearing), _kind (kind, class, line and
// station conditions), _commands (search, close, kind, reset, sort, date, quick-add,
// tab change), _inputs (Enter order, limits, key filters, money display, linked
// fields), _dates (date and building-age inputs, the year test), _location (postal
// code, school districts, zone search, query log pane), _lookup (the lookup lists of
// property name, address and agent), _store (conditions stored and restored), _quick
// (quick save and open through the saved-search list its owner installs), _head (the
// places of the head rows: check-list frames, commands and display options).

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/DataSource.h"
#include "ui/EndQuery.h"
#include "property/search/EstSrchConditions.h"
#include "property/search/EstSrchResultList.h"

class QAbstractButton;
class QBoxLayout;
class QGroupBox;
class QListWidget;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QRadioButton;
class FlexGrid;
class VbCheckBox;
class VbComboBox;
class VbTextBox;
class cGridManager;
class cRoomConverter;
class cAsciiCode;
class cSQLEstBuilder;
class cShadowTextBox;
class cTabOrder;
class cVFCheckGrid;
class cVFCheckPluralZone;

class fEstSrchEx : public QWidget, public IEndQuery {
    Q_OBJECT
public:
    // The shared window, created on first use; loaded() is nullptr when none exists.
    static fEstSrchEx& instance();
    static fEstSrchEx* loaded();
    // The main menu's counter search of the kind (ShowUserSearch); an error is shown
    // and nothing opens (nullptr).
    static QWidget* OpenUserSearch(QWidget* menu, int kind, int style);

    // system\<user><handle>EstSrchItems.ini for a calling window. The handle is a
    // number unique among the user's running programs: the process id and a counter
    // kept on the window (the same window always gets the same number).
    static QString SearchItemsFileFor(QWidget* caller);
    // system\<user>EstSrchGrid: the quick-search grid file of the user.
    static QString SearchGridFile();
    static qint64 WindowHandle(QWidget* window);

    ~fEstSrchEx() override;

    // ---- properties set by the caller before a show method
    int Syubetu() const { return m_syubetu; }
    void setSyubetu(int kind) { m_syubetu = kind; }
    cSQLEstBuilder* SQLBuilder() const { return m_builder; }
    void setSQLBuilder(cSQLEstBuilder* builder) { m_builder = builder; }
    cGridManager* GridManager() const { return m_gridManager; }
    void setGridManager(cGridManager* manager) { m_gridManager = manager; }
    QString SearchFilePath() const { return m_searchFilePath; }
    void setSearchFilePath(const QString& path) { m_searchFilePath = path; }
    QString SystemFilePath() const { return m_systemFilePath; }
    void setSystemFilePath(const QString& path) { m_systemFilePath = path; }
    QString SystemEnvFilePath() const { return m_systemEnvFilePath; }
    void setSystemEnvFilePath(const QString& path) { m_systemEnvFilePath = path; }
    QString SearchGridFilePath() const { return m_searchGridFilePath; }
    void setSearchGridFilePath(const QString& path) { m_searchGridFilePath = path; }
    std::array<QString, 6> FileName;  // FileName1..FileName6 of the website caller
    bool ControlChanged = false;
    bool SyubetuChanged = false;
    QString MessagePrompt;
    QString MessageTitle;
    bool CategoryCheck = false;
    bool TabVisible = true;
    bool ForcePublish = false;
    bool HpCustom = false;

    // ---- show methods (error 17 when Syubetu, SQLBuilder or GridManager is missing at load)
    void ShowUserSearch(QWidget* hWnd, int eStyle);
    void ShowSearch(QWidget* hWnd, int nClass, int eStyle, bool bChange, bool blnToumode);
    void ShowAgentSearch(QWidget* hWnd, int eAgentType, qint64 nNumber, const QString& sName, int nClass, int eStyle,
                         bool bChange, int sIndex);
    void ShowShubetuChSearch(QWidget* hWnd, int nIndex, int nClass, int eStyle, bool bChange);
    void ShowOwnerSearch(QWidget* hWnd, int nIndex, int nClass, int eStyle, bool bChange, bool bAnalysis,
                         bool bTaxMode);

    // Deletes SearchFilePath and SearchGridFilePath when they exist.
    void DeleteSearchItemsFile();
    // The same for a caller's items file, loaded window or not: when the window is
    // loaded it takes itemsFile as its SearchFilePath first.
    static void DeleteSearchItemsFile(const QString& itemsFile);
    // Runs sql into the result list; the record count, or -1 when it failed before.
    long DBQuery_Search(const QString& sql);
    // Closes the window as Form_Unload does (settings written, objects released).
    void Unload();

    // ---- state (read by tests and callers)
    int ShowMode() const { return m_showMode; }
    // The window the search was last shown for (nullptr once that window is gone).
    QWidget* Owner() const { return m_owner.data(); }
    int AgentType() const { return m_agentType; }
    int AgentIndex() const { return m_agentIndex; }
    bool BuildingMode() const { return m_buildingMode; }
    bool CloseRefused() const { return m_closeRefused; }
    // The program's end: the counter search on the screen asks its password first;
    // once given, its close asks it no more until the end is cancelled.
    bool QueryEnd() override;
    void EndCancelled() override { m_endAgreed = false; }
    int DefaultClassIndex() const { return m_defaultClassIndex; }
    bool CallerSortKnown() const { return m_callerSortKnown; }
    EstSrchResultList::Sort CallerSort(int kind) const;

    // The condition controls as the WHERE phrase builder reads them.
    EstSrchConditions Conditions() const;

    // ---- commands (members of the window; saved searches extend them)
    void pbSearch_Click();
    void pbClose_Click();
    // The counter search's password of its close; false when refused.
    bool AskClosePassword();
    void pbMove_Click(int index);
    void pbReset_Click();
    void pbSort_Click();
    void pbDate_Click(int index);
    void pbAdd_Click();
    void EnableConditionTab();
    int GetQuickControls(FlexGrid*& grid, VbTextBox*& box) const;
    void RbnAllSel_Click();

    // ---- quick search tab (_quicktab): pages 0 物件番号, 1 物件コード, 2 レインズ番号
    void ShowQuickPage(int page);
    int GetQuickIndex() const;
    void pbDel_Click();
    // A property number of the quick list: one to nine digits, else nothing.
    static std::optional<qint32> QuickPropertyNumber(const QString& entry);

    // ---- result grid (_grid): header sort, check marks, menus, layout saves, sheet view
    void VSFlexGrid1_BeforeSort(int col, int& order);
    void VSFlexGrid1_Click();
    void VSFlexGrid1_DblClick();
    // The scroll tip of a row: "<row>行目 : " and the number (the code with BCodeMode 1),
    // then " [ name ]" when the row has a property name.
    QString ScrollTip(int row) const;
    // Checked rows of the check column; a count above 0 also sets the select-all suppression.
    long CountCheckedRows();
    // 物件番号 of the checked rows, in row order.
    QList<qint64> GetCheckedNumbers() const;
    void SaveDeadlineOption();
    void rbnDrawView_Click();
    // The right button's menus over the result list, after the grid took the press.
    void gridRightPress();
    void ShowColumnMenu(int alignment, int col, int x, int y);
    void ApplyColumnAlign(int alignment);
    void popAlign_Item_Click(int index);
    void ShowCheckMenu(bool selectionItems, int x, int y);
    // The check-mark menu: the selected rows or all rows, ticked or cleared.
    void CheckRows(bool selectedOnly, bool tick);
    void StoreCursorPosition(int mode);
    void RestoreCursorPosition(int mode);
    // The sheet view last opened by a double click (nullptr when closed).
    QWidget* DrawView() const { return m_drawView.data(); }

    // ---- panel procedures
    void LoadSearchSettings();
    void ClearConditions();
    void GetDefaultSortParts();
    void FillClassList();
    void FillPublishList();
    void SetupSearchPanel(bool clear);
    void SetKindRows();
    void ClearHiddenConditions();
    void SetCheckColumns(cVFCheckGrid* list, const QString& key);
    void ShowCheckWindow(cVFCheckGrid* list, const QString& title, const QString& key, QWidget* owner,
                         VbTextBox* sync);
    void CloseCheckWindow();
    // The consistency test of the list and owner searches: the caller's statement
    // against the one of the restored controls; controls cleared when they differ.
    void CheckRestoredConditions();
    // Puts the conditions of SearchFilePath back (missing file: every condition at its
    // missing value); on tab 5 the quick-search rows come from SearchGridFilePath.
    void DBQuery_Restore();
    // Writes every condition control to SearchFilePath (section Items, in one go), and
    // on tab 5 the current quick-search rows to SearchGridFilePath.
    void DBQuery_Store();
    // The result list again with the class pattern; emptyWhere empties the builder's conditions.
    void RefreshResultList(int classPattern, bool emptyWhere);

    // ---- input discipline (_inputs): run once while the window loads.
    void SetControlLimits();
    void SetTabOrder();
    cTabOrder* tabOrder() const { return m_tabOrder.get(); }
    void cobRange_Click();
    void cmbTantousha_DropDown();
    void optUnit_Click(int index);

    // ---- date and building-age inputs (_dates)
    // The year test of a typed or picked year: eraCode gives an era code ("S01",
    // "R08"), otherwise a four-digit Western year. message 0 accepted, else the
    // refusal's message (1 unreadable, 2 no date, 3 not convertible to an era).
    struct YearTest {
        bool accepted = false;
        QString text;
        int message = 0;
    };
    static YearTest TestYear(const QString& typed, bool eraCode);
    // Shows the refusal of a year test (message 1 to 3) over parent.
    static void ShowYearRefusal(int message, QWidget* parent);
    // The year test on a year combo; a refusal is shown and false returned.
    bool ValidateYear(VbComboBox* year);
    void chkKaku_Click();
    void cobMoney_Click();
    void opKakunin_Click(int index);
    void chkShinchiku_Click();

    // ---- location conditions (_location)
    void pbYubin_Click();
    void pbFindText_Click();
    void pbZoneClear_Click();
    bool queryLogShown() const;

    // ---- lookup lists (_lookup): 0 property name, 1 address, 2 agent name.
    // The statement of a lookup: the distinct values containing text ('*text*', its
    // wildcards live), every value for an empty text, the first limit values when
    // limit > 0, ordered by the value.
    static QString LookupSql(int member, const QString& text, int limit);
    // Fills the member's list: a blank item, then the values. True when the query
    // found no row; a failing query is logged and counts as no row.
    bool FillBukkenLookup(const QString& text) { return fillLookup(0, text); }
    bool FillAddressLookup(const QString& text) { return fillLookup(1, text); }
    bool FillGyousyaLookup(const QString& text) { return fillLookup(2, text); }
    QListWidget* lookupList(int member) const;
    void PlaceLookupList(QListWidget* list, QWidget* box);

    // Row operations of the condition panel.
    void ShowBukkenCodeRow(bool visible);
    void ShowGazoKokaiRow(bool visible);
    void ShowHeyaTypeRow(bool visible);
    void ShowTuboChinRow(bool visible);
    void ShowMadoriRow(bool visible);
    void ShowKaiRow(bool visible);
    void ShowBusRow(bool visible);
    void ShowSchoolRow(bool visible);
    void ShowWebCommentRow(bool visible);
    void ShowChikuNengetsuRow(bool visible);
    void ShowChikunensuRow(bool visible);
    void ShowParkingSizeRows(bool visible);

    // ---- controls by name (nullptr when the window has none of that name and type)
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    VbTextBox* txt(const QString& name) const;
    VbComboBox* cob(const QString& name) const;
    VbCheckBox* chk(const QString& name) const;
    QAbstractButton* button(const QString& name) const;
    FlexGrid* resultGrid() const { return m_grid; }
    QTabWidget* conditionTabs() const { return m_tabs; }
    cVFCheckGrid* checkList(const QString& gridName) const;
    cVFCheckPluralZone* zoneList() const { return m_zone.get(); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    // The counter search (show mode 0) stands where it was put and as large, normal: a
    // move, a size, a maximise or a minimise (the window manager's keys and Alt-drags) is
    // put back once it has come.
    void holdCounterPlace();
    QRect m_counterPlace;
    void holdLeastSize();
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void placeResultList();
    explicit fEstSrchEx(QWidget* parent = nullptr);

    // Construction of the controls (fEstSrchEx.cpp).
    void createControls();
    template <class T>
    T* add(T* widget, QWidget* container);
    VbTextBox* addText(const QString& name, QWidget* container, const QString& label = {});
    VbComboBox* addCombo(const QString& name, QWidget* container, bool editable, const QStringList& items = {},
                         const QString& label = {});
    VbCheckBox* addCheck(const QString& name, const QString& caption, QWidget* container);
    QToolButton* addRibbon(const QString& name, const QString& caption, QWidget* container);
    QAbstractButton* addButton(const QString& name, const QString& caption, QWidget* container);
    QLabel* addLabel(const QString& name, const QString& caption, QWidget* container);
    QRadioButton* addOption(const QString& name, const QString& caption, QWidget* container);
    FlexGrid* addCheckGrid(const QString& name, QWidget* container);
    void connectHandlers();

    void FormLoad();
    void placeFromWindowState(int entry);
    void loadOrUnload();
    void applyForcePublish();
    void showWithFocus();
    void setRowVisible(const QStringList& names, bool visible);
    void fillYearLists();
    void fillDateGroup(const QString& yearName, int element);
    // Builds the WHERE phrase of the controls into the builder; false when it was refused.
    bool BuildWherePhrase(QString& where, int& classPattern);
    EstSrchResultList::State resultState() const;
    QString currentLayoutKey() const;

    // Handlers of 6.119.
    void cmbSyubetsu_Click();
    void cobClass_Click();
    void cobTrain_Click();
    void cobTrain_Change();
    void cobStation1_Click();
    void chkComment_Click();

    // Handlers of the inputs (_inputs, _dates, _location, _lookup).
    void connectInputHandlers();
    void connectDateHandlers();
    void connectLocationHandlers();
    void connectLookupHandlers();
    void createLookupLists();
    void enterNext(QWidget* control, int& keyCode, int& shift);
    void stripOnChange(QWidget* control, int set);
    void setSwitched(QWidget* control, bool enabled);
    void yearKeyDown(VbComboBox* year, int& keyCode, int& shift);
    void showBuildingAge(int months);
    void txtChikunensu_Change();
    void txtYubin_Leave();
    bool fillLookup(int member, const QString& text);
    void lookupChange(int member);
    void lookupKeyDown(int member, int& keyCode, int& shift);
    void lookupTake(int member);
    void setLookupSuppressed(bool on);
    bool lookupEvent(QObject* watched, QEvent* e);
    bool lookupOn(int member) const;
    QString quickGridFile() const;
    void saveQuickGrid();
    void loadQuickGrid();
    void pbTokusen_Click(int index, bool tokusen);

    static fEstSrchEx* s_instance;

    QHash<QString, QWidget*> m_controls;
    QList<QWidget*> m_controlOrder;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_panel = nullptr;          // the condition panel above the count bar
    QWidget* m_head = nullptr;           // its head rows (placeHead)
    QBoxLayout* m_countBar = nullptr;    // the count and the select-all toggle
    FlexGrid* m_grid = nullptr;
    QPlainTextEdit* m_sqlLog = nullptr;
    ldb::DataSource m_data;
    std::unique_ptr<cRoomConverter> m_rooms;
    std::unique_ptr<cVFCheckGrid> m_syumoku, m_tokusen, m_tokusyoku, m_gazou;
    std::unique_ptr<cVFCheckPluralZone> m_zone;
    std::unique_ptr<cSQLEstBuilder> m_ownBuilder;
    std::unique_ptr<cGridManager> m_ownGridManager;
    std::unique_ptr<cTabOrder> m_tabOrder;
    std::unique_ptr<cAsciiCode> m_ascii;
    std::unique_ptr<cShadowTextBox> m_findShadow;
    std::array<QListWidget*, 3> m_lookup{};
    std::array<bool, 3> m_lookupSuppress{};
    std::array<QString, 3> m_lookupOwner;
    bool m_lookupFailed = false;

    cSQLEstBuilder* m_builder = nullptr;
    cGridManager* m_gridManager = nullptr;
    QPointer<QWidget> m_owner;
    int m_syubetu = -1;
    QString m_searchFilePath, m_systemFilePath, m_systemEnvFilePath, m_searchGridFilePath, m_systemFolderPath;
    int m_showMode = 0;
    int m_defaultClassIndex = 0;
    int m_viewStyle = 0;
    bool m_analysisMode = false;
    bool m_taxMode = false;
    int m_agentType = 0;
    qint64 m_agentNumber = 0;
    QString m_agentName;
    int m_agentIndex = 0;
    int m_kindChangeMode = 0;
    bool m_buildingMode = false;
    int m_defaultPublishItem = 4;
    bool m_closeRefused = false;
    bool m_endAgreed = false;
    bool m_loaded = false;
    bool m_unloading = false;
    std::array<int, 7> m_autoComplete{};
    bool m_callerSortKnown = false;
    int m_callerSortForm = 0;
    std::array<EstSrchResultList::Sort, 4> m_dbDelSort;
    std::array<EstSrchResultList::Sort, 6> m_estPrintSort;

    // ---- building-mode check column, kind marker, check-list events, quick save and open
public:
    // What the saved-search list gets to store the search just run (save mode) ...
    struct SavedSearchSave {
        QString title;        // proposed: the last title opened or saved
        QString fileName;     // the search-items file of the conditions
        QString sysPath;      // <application folder>\system\ .
        QString sql;          // the statement without its sort
        long findCount = 0;   // the listed properties
        bool touMode = false; // building mode
        int syubetu = 0;
        bool pagePublish = false; // the conditions list only publishable properties
        QString syumoku;      // the property-type code, inverted under NOT検索
        bool forceFilter = false;
        std::array<QString, 6> fileNames;
    };
    // ... and to let the user choose one (select mode).
    struct SavedSearchOpen {
        QString fileName;
        QString sysPath;
        bool touMode = false;
        int syubetu = 0;
        bool forceFilter = false;
    };
    struct SavedSearchChoice {
        QString sql;   // empty: nothing chosen
        QString title;
    };
    // The saved-search list, installed by its owner: save returns the title stored (the
    // proposed one when cancelled); open returns the chosen search, whose conditions
    // have replaced the file fileName. Without a list the quick buttons stay hidden.
    struct SavedSearchList {
        std::function<QString(const SavedSearchSave&)> save;
        std::function<SavedSearchChoice(const SavedSearchOpen&)> open;
    };
    static void setSavedSearchList(SavedSearchList list);
    static bool savedSearchListInstalled();
    void pbQuickSave_Click();
    void pbQuickOpen_Click();
    // The kind of a saved statement: the first digit after " 種別" (0 when none).
    static int GetKindFromSql(const QString& sql);
    // A saved search of another kind: with ControlChanged the caller's question first
    // (No: false, nothing changed); then the window and builder take the kind, its sort
    // and its panel.
    bool TakeSavedSearchKind(int kind);
    // The title of the saved search last opened or saved; a reset forgets it.
    QString QuickSearchTitle;

private:
    void addPickColumn(int row);
    void connectGridHandlers();
    void connectQuickHandlers();
    bool quickListEvent(QObject* watched, QEvent* e);
    bool gridEvent(QObject* watched, QEvent* e);
    // Remembers the builder's sort for the kind: the building list's table in building
    // mode, else the calling list's own table, else the property list's.
    void RememberSort();
    // The layout of the result grid saved for the kind (3 in agent searches) with the given parts.
    void saveGridLayout(bool order, bool align, bool width);
    void closeDrawView();
    bool m_allSelSuppress = false;
    bool m_modifierPressed = false;
    bool m_pickByMouse = false;
    QPointer<QWidget> m_drawView;
    void placeKindMarker();
    // The head rows (fEstSrchEx_head.cpp): their widgets are placed by placeHead at every
    // resize of the head and every change of what it shows.
    struct HeadPlaces;
    HeadPlaces headPlaces(int scaleWidth) const;
    void installHeadLayout(QWidget* head);
    void placeHead(const QRect& rect);
    QSize headSize() const;
    void placeListButtons(QWidget* frame, const QString& buttons, const QString& notBox);
    void connectCheckListEvents();
    void addListButtons(const QString& name, QWidget* container);
    // The search of the panel's conditions into the list (WHERE, layout, select list,
    // statement); nullopt when the conditions were refused and nothing ran.
    std::optional<long> runSearch();
    QLabel* m_imgMove = nullptr;
    QFrame* m_shpMove = nullptr;
};
