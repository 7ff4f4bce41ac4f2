#pragma once
// The agent register window (caption "業者マスタ"): one agent in the input fields, the
// agents of the current kind in a list, the agent's properties and its mails.
//
// Opened in one of three modes (sub_load): 0 the shared instance of the main menu,
// 1 a new instance for a property's agent field, 2 a new instance showing one agent
// read-only. Callers open it through the window registry with fAgentMastExRequest;
// a mode 1 or 2 caller implementing IAgentStatusOwner hears when the window closes.
//
// Split by concern:
//   fAgentMastEx.cpp          entry (sub_load), load, close and unload, registration
//   fAgentMastEx_layout.cpp   the splitter panes and every named control
//   fAgentMastEx_setup.cpp    Enter order, input combos, grid reset, Input pane settings
//   fAgentMastEx_panes.cpp    resize, pane layout, size buttons, splitter, status tips
//   fAgentMastEx_tabs.cpp     the agent kind tabs and the controls they arrange
//   fAgentMastEx_postal.cpp   postcode search and the close command
//   fAgentMastEx_caller.cpp   showing a caller's agent, the tab for an agent's kinds
//   fAgentMastEx_inputmode.cpp, _record.cpp, _list.cpp, _bukken.cpp, _mail.cpp,
//   _summary.cpp              members of the agent record, list, property list, mail
//                             and summaries, filled in by their own work
//   fAgentMastEx_record_roles.cpp   the agent's roles on the properties (kind change, deletion)
//   fAgentMastEx_record_kinds.cpp   the kind boxes and "戻す"
//   fAgentMastEx_list.cpp, _list_events.cpp   the agent list: query, fill, marks, sort,
//                             column menu, layout file
//   fAgentMastEx_commands.cpp the register, delete, search, reset and print commands
//   fAgentMastEx_tellist.cpp  the telephone drop-down list, the list row finder, the
//                             header pointer, the 選択 range toggle, the document folder
//   fAgentMastEx_bukken.cpp, _bukken_grid.cpp   the property lists: fill, views, own-company
//                             filter, property search, placement import; the grids' events
//   fAgentMastEx_inputs.cpp   byte limits, look-up by number, key filters, reading, pbWeb
//   fAgentMastEx_mail.cpp, _mail_send.cpp   the mail pane; mail to the agent by route
//   fAgentMastEx_docs.cpp     the agent's document folder and button
//   fAgentMastEx_sheets.cpp   sheet and source-sheet prints, page, accounts, settings panels
//
// One member per operation; the other name of the same operation is a one-line alias:
//
//   member                  alias                   member                alias
//   OpenMode                WindowMode()            EnableWindowControls  ApplyOpenModeControls
//   CallerGyosyaNo          CurrentGyosyaNo()       SavePanelSettings     SavePaneSettings
//   CurrentKind             TabKind()               ArrangeMailPane       ArrangeViewTabs
//   ShowGyosya              LoadGyosya              ResetPaneSelect       SetInputPageRibbons
//   ShowGyosyaOnTab         LoadGyosyaByNo          ApplyInputMode        SetInputMode(mode)
//   SelectGyosyaTab         SelectKindTab           UnlockLoadedAgent     LockGyosyaNo
//   MarkDocumentButton      UpdateDocumentButton    ClearGyosyaFields     ClearInputFields
//   GetGyosyaSummaryText    GetGyosyaSummary        GetBukkenStatusText   GetBukkenSummaryText
//
// mnu_Gyosya_align (the agent list's column menu) and mnu_align (the property lists'
// column menu) are two menus. stBar is the status bar ("stBar(1)" to "stBar(3)" its
// panels); SSActiveTabs2's tabs carry the keys "LIST" and "MAIL" as tab data.
//
// Controls carry the system's names ("txtGyosyaNo", "pbYubinSrch(1)"); find them with
// ctl<T>(name) or ctl<T>(name, index).

#include "agent/fAgentMastExRequest.h"
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <memory>

#include "agent/IAgentPlacement.h"
#include "core/input/cTabOrder.h"
#include "platform/controls/MouseInput.h"
#include "mail/IAgentMailList.h"
#include "mail/IMailPaneReload.h"
#include "property/register/IEstStatusOwner.h"
#include "property/search/IEstSrchOwner.h"

class QSplitter;
class QTabBar;
class QTabWidget;
class QStackedWidget;
class QLabel;
class QMenu;
class FlexGrid;
class AppError;
class cAsciiCode;
class cGridManager;
class cSQLEstBuilder;
namespace ldb {
class DataSource;
class Database;
} // namespace ldb

class fAgentMastEx : public QMainWindow,
                     public IEstSrchOwner,
                     public IEstStatusOwner,
                     public IEstSaveOwner,
                     public IMailPaneReload,
                     public IAgentMailList,
                     public IAgentPlacementOwner {
    Q_OBJECT
public:
    explicit fAgentMastEx(QWidget* parent = nullptr);
    ~fAgentMastEx() override;

    // Registers the window's factory (mode 0: the shared instance).
    static void registerWindow();
    // The menu's shared instance (created on first use, dropped at its unload).
    static fAgentMastEx* sharedInstance(bool create);
    // Opens a window for a request: mode 0 the shared instance (brought forward when it
    // is open), other modes a new instance. The window, or nullptr when it closed again
    // while opening.
    static fAgentMastEx* open(const fAgentMastExRequest& request);

    // ---- entry and lifecycle (fAgentMastEx.cpp) ----
    // Stores caller, mode (0 to 2; other values keep the mode), number and name (empty
    // ones keep the stored values) and shows the window in its mode.
    void sub_load(QWidget* caller, int mode, const QString& gyosyaNo, const QString& gyosyaName);
    void Form_Load();
    void Form_Unload();
    bool isLoaded() const { return m_loaded; }
    bool isUnloaded() const { return m_unloaded; }

    // ---- public members set by callers ----
    void setNotOwnerPass(bool value) { NotOwnerPass = value; }
    void setAgentZisya(int value) override { AgentZisya = qint16(value); }
    void setAgentBukkenSave(bool value) override { AgentBukkenSave = value; }

    // ---- window state ----
    qint16 OpenMode = 0;
    qint16 WindowMode() const { return OpenMode; }
    QString CallerGyosyaNo;
    QString& CurrentGyosyaNo() { return CallerGyosyaNo; }
    QString CallerGyosyaName;
    qint16 CurrentKind = 0;
    qint16 TabKind() const { return CurrentKind; }
    qint16 InputMode = 0;
    qint16 PrevTabIndex = 0;
    bool TabSwitching = false;
    bool OwnerPassGiven = false;
    bool SkipTabClick = false;
    qint16 GyosyaLayoutChanged = 0;
    bool FocusSwitchLock = false;
    QString BukkenNoCaption = QStringLiteral("物件番号");
    QStringList SavedBukkenSelect;
    QString SelectedMailGOID;
    QString MailSort;
    bool NotOwnerPass = false;
    qint16 AgentZisya = 0;
    bool AgentBukkenSave = false;
    qint16 DeletePassword = 1;
    // The tab strip stays disabled for an agent of one kind (SelectGyosyaTab).
    bool TabStripLocked = false;

    // ---- set-up (fAgentMastEx_setup.cpp) ----
    void SetTabOrder();
    void InitInputCombos();
    // 1: the current tab's property grid, 3: all three (nothing when the current one is
    // already empty); 2: the agent list rebuilt with its 30 headed columns.
    void ClearGrids(qint16 part);
    void ReadInputPaneSettings();

    // ---- panes (fAgentMastEx_panes.cpp) ----
    void ArrangePanes();
    // 0 the remembered Input height, 1 View at its least, 2 Input at its least; nothing
    // while rbnSizeLock is pressed.
    void pbSizeButton_Click(int index);
    // After a move of the splitter bar: the Input height becomes the remembered one.
    void SplitterResizeCompleted();
    // The Input pane's height in twips.
    int InputPaneHeight() const;
    // The status bar's tip for the mouse at x (pixels in the status bar).
    void stBar_MouseMove(int x);

    // ---- postcode search and close (fAgentMastEx_postal.cpp) ----
    void pbYubinSrch_Click(int index);
    void pbClose_Click();
    void SavePanelSettings();
    void SavePaneSettings() { SavePanelSettings(); }

    // ---- kind tabs (fAgentMastEx_tabs.cpp) ----
    // The switch for the tab selected now (tabGyosya Click).
    void tabGyosya_Click();
    // Selects tab 1 to 3 from code; the switch runs also when it is already selected.
    void SelectTab(int tab);
    void EnableWindowControls(bool enabled);
    void ApplyOpenModeControls(bool enabled) { EnableWindowControls(enabled); }
    // The colour as "&H00BBGGRR".
    void SetTabBackColor(const QString& colour);
    void ArrangeTabControls();
    void ResetPaneSelect();
    void SetInputPageRibbons() { ResetPaneSelect(); }
    void ClearBukkenList();
    void PresetBukkenSelect();
    void ClearBukkenSelect();
    void CloseMailSrch();
    void ArrangeMailPane();
    void ArrangeViewTabs() { ArrangeMailPane(); }
    void SetOptionalButtons();
    void txtGyosyaNo_GotFocus();
    void txtGyosyaNo_Change();
    static void CheckNumeric(const QString& value, bool& notNumeric);
    // A trimmed text that can name an agent number: 1 to 9 decimal digits.
    static bool IsAgentNumberText(const QString& text);
    // The property search's items file of this window.
    QString SearchItemsFile() const;

    // ---- ribbons and options ----
    void rbnSelect_Click(int index, bool value);
    void optGyoMail_Click(int index);
    void ResetAllSendRibbon();

    // ---- a caller's agent (fAgentMastEx_caller.cpp) ----
    void ShowCallerGyosya();
    void ShowGyosyaOnTab();
    void LoadGyosyaByNo() { ShowGyosyaOnTab(); }
    void SelectGyosyaTab(qint16 kinds);
    void SelectKindTab(qint16 kinds) { SelectGyosyaTab(kinds); }
    // The caller's agent number as a number; false for text that is no agent number.
    bool CallerNumber(qint32& number) const;

    // ---- input mode and record (fAgentMastEx_inputmode.cpp, _record.cpp) ----
    void RbnInpMode_Click(int index, bool value);
    // Presses the input-mode ribbon as a click does; an already pressed one runs its
    // Click directly.
    void PressInpMode(int index);
    void ApplyInputMode();
    void SetInputMode(int mode) {
        InputMode = qint16(mode);
        ApplyInputMode();
    }
    void UnlockLoadedAgent();
    void LockGyosyaNo() { UnlockLoadedAgent(); }
    void ClearGyosyaFields();
    void ClearInputFields() { ClearGyosyaFields(); }
    void ShowGyosya();
    void LoadGyosya() { ShowGyosya(); }
    void MarkDocumentButton();
    void UpdateDocumentButton() { MarkDocumentButton(); }

    // ---- agent list (fAgentMastEx_list.cpp) ----
    int DBQuery_Search_G(const QString& sql, const QString& sortItems, const QString& sortOrder);
    void GyosyaList_Get(const QString& sql);
    void SaveGyosyaGridLayout();

    // ---- property lists (fAgentMastEx_bukken.cpp) ----
    void rbnChange_Click(int index, bool value);
    void BukkenListGet(ldb::DataSource* data, const QString& gyosyaNo, QString& recordSource, const QString& where,
                       const QString& order);
    void DBQuery_Search(const QString& sql, bool force) override;
    // Reads the current tab's property list again: the search's statement on the 客付
    // tab (when there is one), else the agent's properties.
    void ReloadPropertyList(const QString& gyosyaNo);
    void DBQuery_Change(int classGroup) override;
    void Check_Est_Status() override;

    // ---- mail and summaries (fAgentMastEx_mail.cpp, _summary.cpp) ----
    void ReloadMail() override;
    QString GetGyosyaSummaryText();
    QString GetGyosyaSummary() { return GetGyosyaSummaryText(); }
    QString GetBukkenStatusText(const QString& gyosyaNo, int kind);
    QString GetBukkenSummaryText(const QString& gyosyaNo, int kind) { return GetBukkenStatusText(gyosyaNo, kind); }
    QString GetSendDateText(const QString& gyosyaNo);
    void SetFaxButtons();
    void ReadFaxSettings();

    // ---- named controls and views ----
    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }
    QSplitter* splitter() const { return m_splitter; }
    QTabBar* tabGyosya() const { return m_tabGyosya; }
    QTabWidget* activeTabs() const { return m_activeTabs; }
    FlexGrid* gyosyaGrid() const { return m_gyosyaGrid; }
    // VSFlexGrid2(index).
    FlexGrid* bukkenGrid(int index) const;
    // Data1 to Data4.
    ldb::DataSource* data(int number) const;
    // The key of SSActiveTabs2's selected tab ("LIST" or "MAIL").
    QString selectedViewTab() const;
    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString& text);
    cTabOrder& TabOrder() { return m_tabOrder; }
    QMenu* menu(const QString& name) const;

signals:
    void Unloaded(int mode);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    QWidget* buildCommandPane();
    QWidget* buildInputPane();
    QWidget* buildViewPane();
    void buildMenus();
    void wireHandlers();
    void ShowRegister();
    void ShowForPropertyAgent();
    void ShowAgentView();
    // Closes the window from inside its own opening (a refusal on the first tab).
    void closeAtStart();
    void setPaneHeight(int pane, int heightPx);
    // The most the Input pane may take at the window's height so the agent list below it
    // still shows its header and five rows (at least the pane's least height).
    int InputRoomBesideList();
    bool builtInMailer() const;
    QString sysDatPath() const;
    QList<QWidget*> textInputs() const;

    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closeAtStart = false;
    bool m_viewLocked = false;
    QPointer<QWidget> m_caller;
    QSplitter* m_splitter = nullptr;
    QTabBar* m_tabGyosya = nullptr;
    ClickWatch m_tabClicks;  // a Click on the selected tab runs the switch again
    int m_pressedTab = -1;
    QTabWidget* m_activeTabs = nullptr;
    QStackedWidget* m_inputPages = nullptr;
    QStackedWidget* m_bukkenPages = nullptr;
    FlexGrid* m_gyosyaGrid = nullptr;
    QList<QLabel*> m_panels;
    ldb::DataSource* m_data[4] = {};
    std::unique_ptr<cAsciiCode> m_asciiCode;
    std::unique_ptr<cSQLEstBuilder> m_sqlBuilder;
    std::unique_ptr<cGridManager> m_gridManager;
    cTabOrder m_tabOrder;

    // ---- one agent: show and save, role change and deletion, kind boxes, input
    // modes, summaries and send dates (fAgentMastEx_record*.cpp, _inputmode.cpp,
    // _summary.cpp) ----
public:
    // Stores the input fields as a new agent (InputMode 1) or into the shown agent's row
    // (InputMode 2): number, row and role changes in one transaction. False when nothing
    // was stored (vanished number, refused write: the box was shown).
    bool SaveGyosya();
    // Moves agent gyosyaNo into and out of the property roles after its kinds changed
    // from oldKinds to newKinds; memo lines for replaced agents. Runs inside the
    // caller's transaction on db; errors reach the caller.
    void ChangeBukkenGyosya(ldb::Database& db, qint32 gyosyaNo, qint16 oldKinds, qint16 newKinds);
    // Deletes the agent of Data1's current row with its property roles, download rows,
    // bank accounts (one transaction), then runs the agent list again. False when
    // nothing was deleted (no row, refused write: the box was shown).
    bool DeleteGyosya();
    void SetKouzaButton();
    // The kind boxes from a kind (1 to 7); any other value ticks the current tab's box.
    void SetSyubetuChecks(int kinds);
    qint16 GetSyubetuFromChecks() const;
    // 業者種別 of the agent as text; empty for no such agent (or no number).
    QString GetStoredSyubetu(const QString& gyosyaNo);
    void chkSyubetu_Click(int index);
    void ChkEasy_Click();
    void pbReturn_Click();
    // 0 editable (light yellow), 1 locked (light grey).
    void SetFieldsEditable(int mode);
    // True when the property is in neither table (out values untouched).
    bool GetBukkenStatus(qint32 bukkenNo, qint16& bunrui, QString& kakuninbi, bool& hpKoukai, qint16& syubetu);
    void StoreBukkenSelect();
    void RestoreBukkenSelect();
    // The double click on cell (row, col) of the agent list.
    void VSFlexGrid1_DblClick(int row, int col);
    // OfficeUseMode and the FAX template file of the tab; sets DeletePassword too.
    void ReadFaxSettings(qint16& faxMode, QString& templateFile);
    QString GetFaxSheetName();

private:
    void wireRecordHandlers();
    void reportSaveError(const std::exception& e, const QString& procedure);
    // The agent number of txtGyosyaNo: digits only, at most 9; false otherwise.
    bool shownGyosyaNo(qint32& number) const;
    // The agent of the agent list's row in the fields, in modify mode (the double click).
    void openListedAgent(int row);
    QList<QWidget*> homePaneBoxes() const;

    // ---- the agent list's fill, events and layout (fAgentMastEx_list*.cpp), the
    // register commands (fAgentMastEx_commands*.cpp), the telephone list and the small
    // list operations (fAgentMastEx_tellist.cpp) ----
public:
    // On the 客付 tab the frozen-column count includes the selection column: lowered
    // by one before it is stored.
    bool GyosyaFrozenChanged = false;
    // 客付 tab: the row whose mark was toggled last.
    int GyosyaListRow = 0;
    // The list row the commands put the list back to (RestoreGyosyaListPos).
    int GyosyaListPos = 0;
    // The list's click handling as another command calls it: highlights the whole
    // current row without scrolling sideways.
    void ToggleGyosyaSelect();
    void SetHomeColumnsHidden(bool hide);
    // The column menu for a column of the list, at a global position (x or y -1: the mouse).
    void PopupGyosyaAlignMenu(int col, int x, int y);
    // Column menu items ("左寄せ" 1, "中央寄せ" 4, "右寄せ" 7, "自動" 9; freeze; fit widths).
    void SetGyosyaColAlign(int alignment);
    void FreezeGyosyaColumns();
    void AutoSizeGyosyaColumns(bool all);
    void RbnAllGyousya_Click(bool value);
    // pbInitialize(0): the agent list's layout back to its defaults (opening mode 0).
    void ResetGyosyaListLayout();
    // 0 delete, 2 register or modify, 3 agent search.
    void pbComd_Click(int index);
    void pbReset_Click();
    void pbPrint_Click();
    bool IsGyosyaInputEmpty() const;
    void RestoreGyosyaListPos();
    // The list's query of a tab (0 元付, 1 客付, 2 オーナー) as the search reset sets it.
    QString GyosyaTabQuery(int kind) const;
    // The agent list's column keys in their designed order (column 1 on).
    static QStringList GyosyaListKeys();
    // The kind name of 業者種別 in the agent list ("元付" .. "元・客・オ", else "不明"); a
    // combination joins its short names with `joint` (the telephone list uses "+").
    static QString GyosyaKindName(qint64 kinds, QChar joint = u'・');
    // Telephone drop-down list: its opening after a change of txtTel(index), the fill
    // for a typed prefix and the pick of a row.
    void OpenTelList(int index);
    void FillTelList(const QString& tel);
    void PickTelListRow(int row);
    // Makes the agent's list row current (found by its 業者No) without scrolling sideways.
    void SelectGyosyaRow(const QString& gyosyaNo);
    // Removes Agent/<n> of the shown agent number (a positive number only); VbError 75
    // when it cannot be removed.
    void DeleteAgentFolder();
    // VSFlexGrid2(index): the anchor row of the 選択 range toggle.
    void BukkenSelectPressed(int index);
    void BukkenSelectReleased(int index);

private:
    void wireListHandlers();
    void wireTelListHandlers();
    // Fills the list from the rows of Data1.
    void fillGyosyaGrid();
    void gyosyaListClicked();
    void gyosyaHeaderSort(int col, int& order, bool& cancel);
    void gyosyaHeaderSorted(int col, int order);
    void gyosyaLayoutResized(int row);
    // Saves the list's layout at the start of a command; restoreListAfterCommand puts
    // the on-screen frozen count and flag back unless the list was filled since.
    struct ListCommandState {
        int frozen = 0;
        bool frozenChanged = false;
        int fills = 0;
    };
    ListCommandState saveListForCommand();
    void restoreListAfterCommand(const ListCommandState& state);
    void hideOptionPanels();
    void registerOrModify();
    void deleteShownAgent();
    int m_gyosyaFirstCol = -1;
    int m_gyosyaFills = 0;

    // ---- the agent's property lists: fill, views, own-company filter, property
    // search, select-all, column chooser, layout reset and the placement import's
    // hand-off (fAgentMastEx_bukken.cpp); the grids' mouse, header, column and
    // scroll events and the column menu mnu_align (fAgentMastEx_bukken_grid.cpp) ----
public:
    // Opens the property register on one property with this window as owner (the
    // register's ShowSingle); tests install a double. Empty: the register itself.
    using PropertyOpener = std::function<QWidget*(qint32 bukkenNo, bool readOnly, QWidget* owner)>;
    static void setPropertyOpener(PropertyOpener opener);
    // Opens the property search for this window's lists (the search window's
    // ShowAgentSearch with Syubetu 3, this window's builder, layout manager and
    // search-items file); tests install a double. Empty: the search window itself.
    // True when the search is open (this window then hides until its result).
    using PropertySearchOpener = std::function<bool(fAgentMastEx* owner, int agentType, qint64 number,
                                                    const QString& name, int classPattern, int style, bool change,
                                                    int ownCompany)>;
    static void setPropertySearchOpener(PropertySearchOpener opener);
    cSQLEstBuilder* sqlBuilder() const { return m_sqlBuilder.get(); }
    cGridManager* gridManager() const { return m_gridManager.get(); }
    // The layout key of the property lists (user + "SysGridGB.ini").
    QString BukkenLayoutKey();
    void chkZisya_Click();
    void pbBukkenSrch_Click();
    void RbnAllSend_Click(bool value);
    void pbChooser_Click();
    // pbInitialize(1): the property list's layout back to its defaults.
    void ResetBukkenListLayout();
    void pbPlacement_Click();
    // Called by the placement import window when it closes.
    void AgentPlacement() override;
    bool HasGyosyaBukken(const QString& gyosyaNo);
    static QString GetBukkenClassName(int code);
    // Empties VSFlexGrid2(index) (unbound, header row only).
    void EmptyBukkenGrid(int index);
    // The grids' events (index: VSFlexGrid2(index)).
    void VSFlexGrid2_Click(int index);
    void VSFlexGrid2_DblClick(int index, int row, int col);
    void VSFlexGrid2_MouseDown(int index, int button, int col);
    void VSFlexGrid2_BeforeSort(int index, int col, int& order);
    void VSFlexGrid2_BeforeMoveColumn(int index, int col, int& position);
    void VSFlexGrid2_AfterMoveColumn(int index, int position);
    void VSFlexGrid2_AfterUserResize(int index, int row, int col);
    void VSFlexGrid2_AfterUserFreeze(int index);
    QString VSFlexGrid2_ScrollTip(int index, int row) const;
    // mnu_align: alignment 1, 4, 7, 9 of the menu's column; freeze; fit widths.
    void SetBukkenColAlign(int alignment);
    void FreezeBukkenColumns();
    void AutoSizeBukkenColumns(bool all);
    // The left column shown before each grid's last scroll (0: none yet).
    int BukkenLeftCol[3] = {0, 0, 0};

private:
    void wireBukkenHandlers();
    void wireBukkenGridHandlers();
    // Reads the layout (forced or not), adds the hidden sort and help columns and
    // takes the builder's SelectParts from it.
    void readBukkenLayout(bool force);
    // The class pattern of the pressed view ribbon; -1 when none is pressed.
    int pressedClassPattern() const;
    void colourViewRibbons(int current);
    void fillBukkenGrid(ldb::DataSource* data, FlexGrid* grid, const QString& sql);
    int bukkenMenuColumn() const;
    bool m_zisyaSuppress = false;

    // ---- the input fields: byte limits, the look-up by number, key filters and caps,
    // the name's reading, Enter moves and the web address (fAgentMastEx_inputs.cpp) ----
public:
    // The byte limits of the text and combo boxes; check boxes without input method.
    void SetInputLimits();
    // Enter in txtGyosyaNo: the agent of the typed number on its tab, in modify mode.
    void LookupGyosyaNo();
    void pbWeb_Click();
    // The address pbWeb opens: an http or https address as typed, a bare host with
    // "http://" before it; empty for anything else (files, scripts, blank).
    static QString WebAddressOf(const QString& typed);

private:
    void wireInputHandlers();
    // Set from a Ctrl+V to the end of its characters.
    bool m_pasting = false;
    bool m_numberKeyDown = false;  // txtGyosyaNo: a KeyPress that follows its key's KeyDown
    // Set while the name box takes a committed conversion.
    bool m_imeForwarding = false;

    // ---- the agent's mail pane and mail buttons (fAgentMastEx_mail*.cpp), documents
    // (fAgentMastEx_docs.cpp), sheets, prints, accounts and the settings panels
    // (fAgentMastEx_sheets.cpp); other modules' windows through IAgentMailDocs ----
public:
    // The mail list's sort order ("ASC"/"DESC") with MailSort, its column key.
    QString MailSortOrder;
    // The mail list's columns and header pictures (once, at load).
    void InitMailListHeader();
    // SSActiveTabs2's switch to tab 1 ("LIST") or 2 ("MAIL").
    void SSActiveTabs2_Click(int tab);
    void ssSelectMail_Click(int index, bool value);
    void pbMailSearch_Click();
    void pbMailSearchClear_Click();
    void mnu_mail_open_Click();
    // Called by name by the mail search window after it marked a found mail read:
    // true when the mail's row was found, an invalid value otherwise.
    Q_INVOKABLE QVariant SrchForm_change(const QString& goid, const QString& number, const QString& folder);
    // The mail reading window's step (-1 previous, 1 next) through the pane: the path of
    // the mail reached (mailType 2 unsent, 1 otherwise); empty, mailType untouched,
    // while the mail main window is closed.
    QVariant RequestMailDataPath(int intMove, int& mailType) override;
    void VsMailList_DblClick(int row, int col);
    // button 1 left, 2 right; row and col the cell pressed.
    void VsMailList_MouseDown(int button, int row, int col);
    // 0 beside txtEmail(0), 1 beside txtEmail(1).
    void pbMailGyousya_Click(int index);
    void SetMailRecipient(int index);
    void SendMailToGyosya(int index);
    bool ComposeGyosyaMail();
    bool SendMapiMail(const QString& address, const QString& subject, const QString& body);
    bool SendOutlookMail(const QString& address, const QString& subject, const QString& body, bool html,
                         bool attach, const QStringList& attachments);
    // Files of Agent/<n>/ at any depth, symbolic links neither followed nor counted.
    int GetDocumentCount();
    void CountFolderFiles(const QString& folder);
    void pbDocument_Click();
    void SetDocumentMailRecipient();
    void pbZumen_Click();
    void pbStencilPrint_Click();
    void pbKyakuPage_Click();
    void pbKouza_Click();
    void pbFaxReportSet_Click();
    void pbMailSet_Click();
    // The FAX sheet layout window for the tab's kind; the register stays disabled until
    // it closes.
    void pbFaxSet_Click();
    // The FAX run: the marked properties of the current list on FAX sheets (report
    // route) or in the export workbook and cover PDF (office route).
    void pbFax_Click();
    // Fills a cFAX for the tab and makes the sheets with their preview; false (after the
    // error box) when they could not be made.
    bool MakeFaxSheets(FlexGrid* list, const QString& templatePath);
    // The office route's export workbook (FaxExport::ExportPath) of the marked properties through
    // IOfficeAutomation; true (nothing written) when the tab has no item pattern.
    bool ExportFaxXls();
    // The cover document named after the cover template, with the tab's bookmarks and
    // the export table, shown to the user with the export workbook.
    void MakeFaxDocument(const QString& coverPath);
    void PrintBukkenSheets();
    // Removes this process's sheet work files from Temp/.
    void DeleteSheetTempFiles();
    // The sheet work file of a property: Temp/<user>_<pid>_<n>p3.vp (a system path).
    QString SheetTempFile(qint64 bukkenNo) const;
    // "通常" 0, "商談中" 1, "成約済" 2, "部屋止" 3; -1 for any other text.
    static int GetClassNo(const QString& className);
    int CountSelectedBukken() const;
    // Stamps today (yyyy/mm/dd) as メール送信日 (kind 1) or FAX送信日 (kind 2): the agent on
    // show, or on the 客付 tab of the main list every agent marked "■". One write
    // transaction; the register's date field follows only after the commit.
    void SetSendDates(int kind);
    // ---- the property mail to agents (pbMailSend) ----
    void pbMailSend_Click();
    // The numbers of the selected rows of the current property list, in row order.
    QList<qint64> CollectMailBukken() const;
    // Each true when nothing was handed over (reported, or the compose window closed unsent).
    bool SendBukkenTextMail(const QList<qint64>& numbers);
    bool SendBukkenHtmlMail(const QList<qint64>& numbers);
    bool SendGenshiMail(const QStringList& paths);
    // bodyType 0 text, 1 HTML.
    bool SendByMailClient(const QString& subject, const QString& body, int bodyType, bool attach,
                          const QStringList& paths);
    bool SendByOwnMailer(const QString& subject, const QString& body, bool attach, const QStringList& paths);
    // optGyoMail: 0 原紙送信, 1 帯情報送信, 2 パスワード送信.
    int MailKind() const;
    // The template action of the tab and kind (6 元付, 7 客付, 12 客付 password, 13 オーナー).
    int MailTemplateAction() const;
    // The Bcc addresses of a 客付 mail: the agent on show in one-agent mode, else the
    // 業者Email of every row marked "■", in list order.
    QStringList MarkedAgentAddresses() const;
    void StencilPrint();

private:
    void ShowMailSendError(const AppError& error);
    void wireMailDocHandlers();
    bool isBukkenMarked(FlexGrid* grid, int row) const;
    // Re-reads the current property list and clears every mark (after a print run).
    void rereadAfterPrint();
    // The common start of a print button: hides the panels and the mail search, then
    // false with a message (titled by the button's text) while the current list is empty
    // or has no marked property.
    // countWaiting: the marked rows are counted under the hourglass.
    bool readyToPrintMarked(const QString& button, bool countWaiting = false);
    // Calls take(number, class, code, label) for each marked property of the current list
    // whose file in the image slot is not missing; label names the number on the sheet
    // ("物件コード" with a code in code mode, else "物件番号").
    void forMarkedWithFile(int slot, const std::function<void(qint64, int, const QString&, const QString&)>& take);
    // Shows a settings panel (hiding the other) or hides it when it is shown.
    void togglePanel(const QString& panel);
    int m_documentCount = 0;
};
