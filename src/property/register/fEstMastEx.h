#pragma once
// The property register window (caption "物件マスタ"): the list of one property kind
// beside the detail panes of one property.
//
// Opened in one of three call modes: 0 from the main menu (one shared instance, its
// own list and every list command), 1 by another window on one property for editing
// and 2 on one property read-only (ShowSingle; each caller gets a fresh instance).
//
// Split by concern: fEstMastEx.cpp (lifecycle: load, ShowSingle, keys, resize,
// close and unload), fEstMastEx_layout.cpp (the panes and their named controls),
// fEstMastEx_setup.cpp (input limits, focus colouring, Enter order, read-only lock),
// fEstMastEx_init.cpp (one-time set-up of lists and settings), fEstMastEx_clear.cpp
// (clearing, edit states, event lock), fEstMastEx_record*.cpp (loading one property
// row into the detail controls and writing it back, by column group: _ident, _access,
// _building, _agents, _money (with the misc-cost rows and the price history button),
// _notes (schools, features, comments, evaluation, image columns and publish buttons),
// _terms (parking sizes, free fields, standard-rent inputs); property numbers and row
// deletion); the list query and the button refresh live in
// property/commands/fEstMastEx_list.cpp, the save command in fEstMastEx_save.cpp, the
// list position with the refresh and layout reset in fEstMastEx_position.cpp and the
// list grid's events and column menu in fEstMastEx_grid.cpp; fEstMastEx_panes.cpp
// holds the list pane's size buttons, fEstMastEx_mask.cpp the contact mask,
// fEstMastEx_listpane.cpp opening a listed property, the scroll tip, the multi-column
// sort and the column chooser. The price history dialog is dPriceHistoryEx.
//
// Controls carry the system's names ("txtBukken", "pbOperator(4)"); find them with
// ctl<T>(name) or ctl<T>(name, index).

#include <QDate>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "image/IImageOwner.h"
#include "map/IMapOwner.h"
#include "property/register/IAgentStatusOwner.h"
#include "core/input/cOFTextHelper.h"
#include "core/input/cTabOrder.h"
#include "platform/controls/MouseInput.h"
#include "property/register/IEstStatusOwner.h"
#include "property/register/IReinsGetOwner.h"
#include "property/search/IEstSrchOwner.h"

class QSplitter;
class FileJournal;
class QScrollArea;
class QLabel;
class QTimer;
class QToolButton;
class QAbstractButton;
class VbComboBox;
class VbTextBox;
class FlexGrid;
class cAsciiCode;
struct dImageViewExRequest;
class cGridManager;
class cVFCheckGrid;
class cRoomConverter;
class cEvents;
class cSQLEstBuilder;
class cGroupItems;
class cPlanRoomDraw;
enum class PublishFlag : qint16; // core/config/cImageObject.h
namespace ldb {
class DataSource;
class Database;
class Recordset;
} // namespace ldb

class cEvaluation;
class fEstMastEx : public QMainWindow,
                   public IReinsGetOwner,
                   public IAgentStatusOwner,
                   public IEstSrchOwner,
                   public IImageOwner,
                   public IMapOwner {
    Q_OBJECT
public:
    explicit fEstMastEx(QWidget* parent = nullptr);
    ~fEstMastEx() override;

    // The main menu's shared instance (created on first use, dropped at its unload).
    static fEstMastEx* sharedInstance(bool create);
    // Opens (or brings forward) the shared instance on a kind, as the main menu does.
    static fEstMastEx* openFromMenu(int syubetu);

    // ---- public members ----
    int MasterCallType() const { return m_masterCallType; }
    int Syubetu() const { return m_syubetu; }
    void setSyubetu(int kind) { m_syubetu = kind; }
    QString SourceDataTitle, SourceDataText;
    bool SourceDataVisible = false;
    // The number at the start of txtBukkenNo, 0 when none (halves to even).
    qint32 GetBukkenNo() const override;
    // Opens the window on one property; the window itself on success, -1 otherwise
    // (returned as the window's number, see windowNumber()).
    qint32 ShowSingle(qint32 bukkenNo, bool readOnly, QWidget* owner);
    bool GoogleMap() const { return m_googleMap; }
    void setGoogleMap(bool value) override;
    bool GoogleMapKaiin() const { return m_googleMapKaiin; }
    void setGoogleMapKaiin(bool value) override { m_googleMapKaiin = value; }
    // The publish option chosen on rbnBukkenKoukai (first pressed of 0..3, else 0).
    int GetKoukaiOption() const;
    // A number unique among the user's running programs, standing for the window handle
    // in per-window file names.
    qint64 windowNumber() const { return m_windowNumber; }

    // ---- lifecycle ----
    // Form_Load: builds and initialises the window in its call mode and shows it.
    void Form_Load();
    // Form_Unload: saves the window's settings, notifies owner / menu, releases objects.
    void Form_Unload();
    // Ctrl+PageUp / PageDown / Home / End.
    void Form_KeyDown(int keyCode, int shift);

    // ---- control set-up ----
    void SetInputLimits();
    void BuildFocusEvents(bool keepColor);
    void BuildTabOrder();
    void ApplyReadOnly();
    // Hides a list-editor button; the label of its text under it shows in its place.
    static void hideWithLabel(QWidget* button);
    bool IsPhotoWarpInstalled() const;
    void InitControls();
    // The candidate lists' width and columns from their boxes as shown; run when a list
    // opens, once the boxes have their layout.
    void SizeCandidateList(QWidget* list);
    // cobTikuY / cobHikiY: the era-year list 1.8 times the box as shown (on its opening).
    void SizeEraYearList(VbComboBox* combo);

    // ---- clearing and locks ----
    void ClearFields();
    void SetEditState(int state);
    void EventLock(bool flag);

    // ---- list and buttons (the states and the list query in the block at the end) ----
    // Applies the kind to the window; with refreshList (from the main menu) the kind's
    // list runs with cleared conditions (BukkenListQuery).
    void SyubetuChangeInit(bool refreshList);
    // The list again with the builder's query: no forced layout, no summary.
    void DBQuery_Search();
    void rbnSelect_Click(int index, bool value);

    // ---- REINS command (fEstMastEx_reins.cpp) ----
    // pbOperator(6): opens the REINS import window on this register's list and shown
    // property and hides the register until the import window closes.
    void ReinsLookup();
    // What the import window asks at its close: the list searched with its query text,
    // the shown property read again (Database_Read below).
    void DBQuery_Search(const QString& sql, bool force) override;

    // ---- list pane size (fEstMastEx_panes.cpp) ----
    // 2 maximises the list pane, 1 minimises it, 0 brings back the remembered normal
    // height; nothing when opened by another window or while rbnSizeLock is down.
    void pbSizeButton_Click(int index);
    // After a drag of the splitter bar: remembers the height when the pane was normal.
    void SplitterResizeCompleted();
    // The active size state: 0 normal, 1 minimised, 2 maximised.
    int PaneSizeState() const;
    // The panes fitted again after the shown controls changed: every layout of the window
    // settles at once (the splitter at the window's inside, the detail view and the list
    // bar), then the size state is applied again (pbSizeButton_Click's own rules).
    void RefitPanes();

    // ---- list grid events and column menu (property/commands/fEstMastEx_grid.cpp) ----
    // Before a header sort: re-queries in the column's order (layout columns only; the
    // never-sorted columns refuse with order 0) and stores the kind's sort. The grid
    // itself only shows the order in its header.
    void ListHeaderSort(int col, int& order);
    // Prepares popAlign for the column (its Tag, the alignment mark, the keep-selection
    // mark) and pops it up at x, y (window coordinates) or, with -1, at the mouse.
    void ShowColumnMenu(int alignment, int col, int x, int y);
    void ColumnAlignSet(int alignment);
    void ColumnFreeze();
    void ColumnAutoSize(bool all);
    void SortCursorPosToggle();

    // ---- contact mask (fEstMastEx_mask.cpp) ----
    // Masked (true) or shown: 0 agent and owner contacts, 1 commission, 2 tenant-side
    // fee, 3 advertising fee, 4 trade form, 5 memo, 6 agent's staff name.
    std::array<bool, 7> GyosyaMaskState{};
    // Draws every masked field's text in its background colour, shows the others.
    void GyosyaMaskSet();
    // "接客表示": masks or shows all seven groups at once.
    void rbnService_Click(bool value);

    // ---- list position and list commands (property/commands/fEstMastEx_position.cpp) ----
    // Called as a pair around one list query with the same mode (0 the current row,
    // 1 the property at the top, 2 the current top row with the property selected);
    // the grid is not drawn in between. The property is the current row's with
    // fromCurrentRow while the keep-selection switch is on, else the shown one.
    void StoreListPosition(int mode, bool fromCurrentRow);
    void RestoreListPosition(int mode);
    // Selects the property's row (scrolled into view, with toTop at the top); the row,
    // -1 when the property is not listed (nothing changes then).
    int ListRowFind(qint32 bukkenNo, bool toTop);
    // pbOperator(11): the list queried again, the shown property at the top.
    void ListRefresh();
    // pbOperator(13): after the question, the kind's list layout back to its defaults.
    void ListLayoutReset();

    // ---- record load and save (fEstMastEx_record*.cpp) ----
    // Copies the property row at rs (opened on "lst0"/"lst1") into the detail controls.
    // True when an error interrupted the load (after its error report). db is passed on
    // to the map lookups. Neither rs nor db is moved or closed.
    bool Database_Read(ldb::Database& db, ldb::Recordset& rs) override;
    // Writes the detail controls into rs (opened on "std0"/"std1": a new row with addNew,
    // else its current row) and stores it. True when an error interrupted the save (the
    // row's edit is cancelled and the error report shown); the caller's transaction is
    // left to the caller. kindChanged resets the kind-dependent codes.
    bool Database_Write(ldb::Recordset& rs, bool addNew, bool kindChanged, QString& imageCode, qint32& imagePublishMode);
    // The number of a new property (taken from the counter at once, outside any save),
    // -1 when none could be taken (after a message).
    qint32 NewBukkenNo();
    // Deletes the property row at rs with its misc-cost rows; with all also the rows
    // kept about it elsewhere, recording the deletion. 0 done, -1 failed (after the
    // error report; the caller rolls back).
    int BukkenRecordDelete(ldb::Database& db, ldb::Recordset& rs, bool all);
    // The save command: rights, a new number for a new or copied property, then one
    // transaction around Database_Write (with the image flags, class and rent history,
    // the building link of a kind change, a copy's map and image rows, new agents). The
    // operation log, image files and documents folder follow the commit; a failed copy
    // puts the source number back, so a retry copies the same source. True when the
    // property was saved.
    bool BukkenTouroku();
    // Finds the agent by name and phone in 業者マスタ, updating it (or inserting a new
    // one) unless lookupOnly. The agent's number, 0 when none; kindSet receives a found
    // agent's 業者種別. Database errors reach the caller, except in lookup-only mode (0).
    qint32 GyosyaWrite(qint16 kind, const QString& name, const QString& tel, const QString& fax, const QString& email,
                       const QString& keitai, bool lookupOnly, qint32& kindSet);
    void GyosyaInfoRefresh(qint32 gyosyaNo, qint16 party);
    QString GyosyaUrlGet(qint16 party, const QString& name, const QString& tel);
    // The 沿線番号 / 駅番号 at display numbers of the line table; -1 when there is none.
    qint32 GetTrainNo(int index) const;
    qint32 GetStationNo(int lineIndex, int stationIndex) const;
    // "H05/11" -> "1993/11" (era code, "/", month); "" for "".
    static QString WarekiToSeireki(const QString& wareki);
    void KoukaiStatusShow(int option);
    void KoukaiLabelSet(QToolButton* hp, bool hpState, QToolButton* kaiin, bool kaiinState);
    void MapKaiinKoukaiSet(qint32 bukkenNo, bool kaiin);
    // Writes the four misc-cost slots into T_取扱物件諸費用 (class 0) or T_不要物件諸費用
    // on the window's database: a slot with name or amount is added or rewritten
    // (表示順 = slot), an empty one loses its row. Errors reach the caller.
    void Database_SyohiyouWrite(qint32 bukkenNo, qint32 bunrui);
    // The evaluation points of the row being written (number, row); the save stores
    // them while the evaluation function is on. Tests install a double; an empty
    // function restores cEvaluation.
    using EvaluationCalculator = std::function<double(qint32, ldb::Recordset&)>;
    static void setEvaluationCalculator(EvaluationCalculator calculator);
    // The rent's price history (pbHistory): the dialog opened modally on the shown
    // property with the rent as loaded and as typed; a saved change comes back into
    // the rent box and the button's Tag.
    void PriceHistoryShow();

    // ---- named controls ----
    // A name of the control index (indexControls) answers at once; any other name is
    // searched among the window's descendants.
    template <class T = QWidget>
    T* ctl(const QString& name) const {
        if (T* found = qobject_cast<T*>(indexedControl(name)))
            return found;
        return findChild<T*>(name);
    }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return ctl<T>(name + u'(' + QString::number(index) + u')');
    }
    cTabOrder& TabOrder() { return m_tabOrder; }
    FlexGrid* listGrid() const { return m_grid; }
    QString statusPanelText(const QString& key) const;
    QSplitter* splitter() const { return m_splitter; }

    // ---- state record ----
    // RegisterState: the requested state (1 new, 2 edit, 3 copy); AppliedState: the
    // state ButtonStateSet applied last; ReadResult: 0 when the shown property was
    // read, -1 when none is shown.
    qint16 RegisterState = 1;
    qint16 AppliedState = 1;
    qint16 ReadResult = -1;
    qint16 LoadedClass = 0;
    qint32 KoukaiOption = 0;
    qint32 KoukaiOptionShown = 0;
    qint16 HpKoukai = 0;
    bool KindChanged = false;
    qint32 TouNo = 0;
    qint16 WindowSlot = 1;
    qint16 GazouClickFlags = 0;
    bool ListQueried = false;
    int DrawViewMode = 0;

    QString SysCfgPath, SysDatPath, SysInfPath, SysEnvPath, SystemFolder, TempFolder;

    QString UnitReikin, UnitSikikin, UnitHosyou, UnitSikibiki, UnitChukai, UnitKyaku, UnitKoukoku, UnitKouzyo,
        UnitChusya, UnitHoken, UnitKikan, UnitTorihiki, UnitMKoshin, UnitMFree, UnitHikiJ, UnitHikiY, UnitHikiM,
        UnitHikiD;
    double UnitChukairyo = 0;

    qint16 FolderRegMode = 0, KakuninYotei = 14, SaveTouAuto = 1, MethodSaveTouAuto = 0, PortalInterlock = 1;
    qint16 ImageDateDisp = 0, ImageAllFiles = 0, GoogleMapCopy = 0, DeletePassword = 1, YoutubeMessage = 1;
    qint16 AutoCompBukken = 1, AutoCompAddress = 1, AutoCompGyousya = 1, AutoCompHosho = 1;
    qint16 InputAutoComp = 0, AllowLimitAutoComp = 0, LimitAutoCompCount = 50, KeyInAutoComp = 0;
    qint16 AllowLoadLimitSelect = 0, LoadLimitSelectCount = 0, AllowLoadDisableSort = 0;
    qint16 AllowDisableSummary = 0, DisableSummary = 0;
    qint32 PlanDelay = 1000;
    bool PlanInstalled = false;

    bool LockClassEvent = false, LockBukkenEvent = false, LockAddressEvent = false, LockGyosyaEvent = false,
         LockKoukaiEvent = false, LockHoshoEvent = false;

    // ==== image publish flags (property/register/fEstMastEx_flags.cpp) ====
    // One set of tables: the current flags (MadoriFlags, PhotoFlags, SingleFlag, changed
    // by the ribbons) and the flags as loaded (MadoriFlagsOld, PhotoFlagsOld,
    // SingleFlagOld, which tell where the image files lie). Floor plans: four entries,
    // row r column c at 2r + c (display order n at n - 1). Photos: five per row, R rows
    // (at least 4; M div 5 + 1 when the highest stored photo order M is 20 or more),
    // display order n at n - 1. The movie: one flag.
    struct ImageFlag {
        bool publish = false;
        bool member = false;
    };
    std::vector<ImageFlag> MadoriFlags, PhotoFlags;
    ImageFlag SingleFlag;
    // The default of photos after the twentieth (21st characters of the settings).
    ImageFlag ImageFlagDefault;
    // The photo page shown (also the Tag of pbPicSlide(0)).
    qint32 PhotoPage = 0;
    // Resize, then the defaults of the settings for the publish option (16-bit), both
    // current and loaded: 3 clears the plans' and photos' upload flags, 2 sets every
    // member flag.
    void InitKoukaiFlags(int option);
    void PhotoKoukaiResize();
    void InitMadoriKoukai(int option);
    void InitPhotoKoukai(int option);
    void InitMovieKoukai(int option);
    // Overwrites current and loaded flags of every image of the kind (1, 2, 5) that
    // 画像マスタ holds; a floor plan outside orders 1-4 is skipped with a log line.
    // Errors reach the caller.
    void ReadGazouKoukai(qint32 bukkenNo, int kind);
    // The number of photo rows R.
    int PhotoRows() const { return int(PhotoFlags.size() / 5); }
    // The slot lists, index = slot, 0 .. 12 + 5 (R - 1): current / loaded upload flags
    // and member flags (0/1); slots 0, 3 and 9 are off.
    std::vector<bool> GetKoukaiFlags() const;
    std::vector<bool> GetKoukaiFlagsOld() const;
    std::vector<qint32> GetGazouKoukaiFlags() const;
    std::vector<qint32> GetGazouKoukaiFlagsOld() const;
    // Page p's floor plan box (1, 2) -> slot: page 0 the box, else 5p + box + 5.
    static int MadoriSlideToGazouIndex(int page, int box);
    // pbPicSlide: 0 the next photo page, 1 the previous one.
    void pbPicSlide_Click(int index);

    // The check lists over fgSyumoku, fgTokusen and fgTokusyoku.
    cVFCheckGrid* ofgSyumoku = nullptr;
    cVFCheckGrid* ofgTokusen = nullptr;
    cVFCheckGrid* ofgTokusyoku = nullptr;
    cGridManager* GridManager() const { return m_gridManager.get(); }

    // The 156 controls of the Enter order, in order.
    static QStringList tabOrderNames();
    // The path of this window's search-items file.
    QString searchItemsFile() const;

signals:
    // Emitted by Form_Unload with the window's last kind and its call mode.
    void Unloaded(int syubetu, int callType);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The size of a first opening: the designed size, or the detail view's width when
    // larger, within the screen.
    // The detail pane's height that shows the detail view down to the image strip's bottom.
    int detailHeightThroughStrip() const;
    // The list pane's least height on a first opening: its bar and header with a few rows.
    int listPaneFloor() const;
    QSize firstOpeningSize() const;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void buildMenuPane(QWidget* pane);
    // The operation strip for the call mode: the close button at the right edge, and
    // opened by another window the source data at the left with video post and save
    // beside the close button.
    void ArrangeMenuPane();
    void buildSubPane(QWidget* pane);
    void buildDetailPane(QWidget* port);
    // Column count, enlarged window, all on or off as picture buttons (see the layout).
    void checkListPictures(const QString& name);
    // The side of a check list's picture buttons and the height of its 元に戻す.
    static constexpr int kCheckListButtonSide = 20;
    void buildStatusBar();
    void buildMenus();
    void connectPaneButtons();
    void connectMaskButtons();
    void connectListGrid();
    QString listLayoutKey();
    // The builder's select list taken from the kind's layout, the sort columns that are
    // not shown kept selected as hidden columns.
    void RebuildSelectList();
    // The list query rebuilt and run forced, so that a changed layout shows at once.
    void DBQuery_SearchForced();
    void saveListLayout(bool order, bool align, bool width);
    void setMenuColumn(int col);
    int menuColumn() const;
    void ListFrozenChanged();
    void ListResized(int row, int col);
    void setSubPaneHeight(int heightPx);
    // Column groups of the record load and save.
    void readIdentification(ldb::Recordset& rs);
    void writeIdentification(ldb::Recordset& rs, bool kindChanged);
    void readAccess(ldb::Recordset& rs);
    void writeAccess(ldb::Recordset& rs);
    void readBuilding(ldb::Recordset& rs);
    void writeBuilding(ldb::Recordset& rs);
    void readAgents(ldb::Recordset& rs);
    void writeAgents(ldb::Recordset& rs);
    void readMoney(ldb::Recordset& rs);
    void readSyohiyou(ldb::Recordset& rs);
    void writeMoney(ldb::Recordset& rs);
    void readNotes(ldb::Recordset& rs);
    void writeNotes(ldb::Recordset& rs, bool kindChanged, const QString& imageCode, qint32 imagePublishMode);
    void readTerms(ldb::Recordset& rs);
    void writeTerms(ldb::Recordset& rs);
    void readImagePublishButtons(ldb::Recordset& rs);
    // The text of a named text box or combo; a tag keeps the shown text as Tag.
    QString controlText(const QString& name) const;
    void setControlText(const QString& name, const QString& text, bool tag);
    // The database's default of a column of rs's table (the value a kind that does not
    // use the column stores).
    QVariant columnDefault(ldb::Recordset& rs, const QString& column);
    // The unit and option combos whose texts a save keeps as the new-property defaults.
    QList<QPair<QString, QString*>> rememberedUnits();
    ldb::Database windowDatabase() const;
    // Stored values of the property last read that the controls cannot show, written back
    // by the save of that same property (not by a copy or a new one): the places of
    // 特選コード beyond the specials list, and 部屋数 / 間取 while 間取番号 is below 0
    // (kept unless a layout was entered).
    struct HiddenStored {
        qint32 bukkenNo = 0;
        int syubetu = -1;
        QString tokusen;
        bool layoutHidden = false;
        QVariant layoutCode, rooms, layout;
    } m_hiddenStored;
    bool keepsHiddenStored(ldb::Recordset& rs) const;

    int m_syubetu = 0;
    int m_masterCallType = 0;
    int m_loadedCallType = 0;
    QPointer<QWidget> m_owner;
    bool m_googleMap = false;
    bool m_googleMapKaiin = false;
    bool m_keyPreview = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    // Whether the settings held a list pane height (false on first use).
    bool m_subHeightStored = false;
    qint64 m_windowNumber = 0;

    QSplitter* m_splitter = nullptr;
    QScrollArea* m_port = nullptr;
    FlexGrid* m_grid = nullptr;
    QTimer* m_tmrDelay = nullptr;
    std::unique_ptr<ldb::DataSource> m_data;
    std::unique_ptr<cSQLEstBuilder> m_sqlBuilder;
    // The evaluation calculator made when the window loads: parameters changed meanwhile
    // reach the saves of this window when it is opened again.
    std::shared_ptr<cEvaluation> m_evaluation;
    std::unique_ptr<cAsciiCode> m_asciiCode;
    std::unique_ptr<cRoomConverter> m_roomConverter;
    std::unique_ptr<cGridManager> m_gridManager;
    QMap<QString, QMap<QString, QVariant>> m_columnDefaults;
    QList<QPointer<cEvents>> m_focusEvents;
    cTabOrder m_tabOrder;

    // ==== detail field editors (property/register/fields/fEstMastEx_fields*.cpp) ====
    // The event pattern of the detail fields (key filter profiles, forbidden-character
    // strips, plain number while a money field is edited, recompute on leaving a changed
    // field), the area and per-坪 prices, the fee fields, and the two calculations they
    // feed: the move-in cost (MoveInCost.h) and the standard rent (StandardRent.h).
public:
    // The move-in cost of kind 0 (居住用), 1 (事業用) and 駐車場, and the one of the
    // window's kind; each gathers the fee fields, shows the total in txtNyukyohi and,
    // when that changed, the breakdown on pnCostCalc(0).
    void NyukyohiCalcKyozyu();
    void NyukyohiCalcZigyou();
    void NyukyohiCalcChusya();
    void NyukyohiCalc();
    // The standard rent into txtMchinryo with its formula on pnCostCalc(1).
    void MeyasuChinryoCalc();
    // The price per 坪 of a price text for the area shown in txtMenSeki ("\10,000"),
    // empty when the price or the area is empty or 0.
    QString GetTsuboPriceText(const QString& price) const;
    // 税金設定: the parking tax settings window, modal; the parking move-in cost again
    // when it asks for it.
    void pbZeikinSet_Click();
    // The first tick of tmrDelay: both calculation panels lose their highlight.
    void tmrDelay_Timer();
    // The window's one character filter (none before Form_Load and after unloading).
    cAsciiCode* AsciiCode() const { return m_asciiCode.get(); }

    // The controls the calculations read, looked up once (fields/fEstMastEx_fields.h).
    struct FeeFields;

private:
    void connectFieldEvents();
    // Enter on a field with a meaning of its own (the area's tsubo conversion): true
    // when it was taken, so the Enter order does not move on.
    bool fieldEnterKey(QObject* watched);
    std::shared_ptr<const FeeFields> m_feeFields;
    // ==== register window commands (property/commands/fEstMastEx_commands*.cpp) ====
    // The kind, staff and category selectors and the suggestion-list placement
    // (_commands.cpp), the class command and class history (_class.cpp), the
    // publication switches (_publish.cpp), the date buttons and date boxes (_dates.cpp),
    // the specials check-list buttons (_checks.cpp) and mailing a file (_mail.cpp).
public:
    // Connects the command handlers to their controls (called once by the constructor).
    void connectCommands();

    // -- selectors and placement
    // cobSyubetu.Click: asks before dropping unsaved changes, then starts a new
    // property of the chosen kind (state 1).
    void cobSyubetu_Click();
    // cmbTantousha / cobRank DropDown: fill an empty list (selection lists 21 / 0).
    void SelectorDropDown(VbComboBox* combo, int list);
    // Places the suggestion list right under the box (DropListMoveEx: under rowBox,
    // aligned with box); window coordinates, sized from its boxes (SizeCandidateList).
    void DropListMove(QWidget* list, QWidget* box);
    void DropListMoveEx(QWidget* list, QWidget* box, QWidget* rowBox);
    // -1 when the detail controls differ from what is stored (mode 1: from a new
    // property), else 0 (fEstMastEx_changes.cpp).
    int CheckModified(int state);
    // Remembers the image publish flags now set as the stored ones (after a load,
    // clear or save); the columns are compared with the database itself.
    void TakeControlSnapshot();
    // Empties the undo codes of the specials and feature lists and the feature text's.
    void CheckGridUndoClear();

    // -- class
    void cobClass_Click();
    // The class history of the shown property in one box.
    void pbFeature_Click();
    // The class combo's text and back colours for a class (0 to 3; others untouched).
    void ClassColorSet(int cls);

    // -- publication switches
    void rbnAdPermit_Click(bool value);
    void rbnHpUp_Click(bool value);
    void rbnPortalUp_Click(bool value);
    void rbnBukkenKoukai_Click(int index);
    // Every current website-publish / member-publish flag of the image slots.
    void SetKoukaiFlagsAll(bool value);
    void SetKaiinFlagsAll(bool value);
    // Image indexes of the floor-plan block (row, column) and the photo table.
    static int FlagIndexToGazouIndex1(int row, int col);
    static int FlagIndexToGazouIndex2(int row, int col);
    // True when 画像マスタ holds the image of the slot for the property; false on error.
    bool GazouExists(ldb::Database& db, int gazouIndex, const QString& bukkenNo);

    // -- dates
    void pbDate_Click(int index);
    // The date box check (Validate and Enter): true when accepted (the box then shows
    // "yy/mm/dd"); a refusal has shown its message.
    bool txtKDate_Check(int index);
    // Box 1 and button 1 follow whether box 0 holds a date.
    void KakuninDateEnable();
    // A date box text read as year/month/day (four or two digits, or S, H, R and the
    // era year); nullopt when it is none.
    static std::optional<QDate> ReadDateText(const QString& text);

    // -- check lists
    void CheckGridColumnsSet(cVFCheckGrid* list, const QString& key);
    void CheckWinShow(cVFCheckGrid* list, const QString& title, const QString& key, QWidget* owner,
                      QAbstractButton* back, VbTextBox* box);
    void CheckWinBackEnable(bool value, QAbstractButton* button);
    void ofgTokusen_ItemChecked(const QString& name, bool state);
    void pbTokusen_Click(int index);
    // The features list (特色): the same four buttons; a partial clear keeps code and text
    // for 元に戻す.
    void ofgTokusyoku_ItemChecked(const QString& name, bool state);
    void pbTokusyoku_Click(int index);

    // -- mail: the image and sheet viewers call it on their owner (IImageOwner).
    void MailMessage(const QString& path) override;

private:
    void connectPublishOptions();
    void connectDateBox(int index);
    void watchTokusenButtons();
    // The look of a publication switch for its state (caption, back colour, bold).
    void PublishSwitchLook(QToolButton* button, bool pressed);
    // Presses or releases an image-slot button (spHP / spKaiin) with its caption and colour.
    void ImageSlotButtonSet(QToolButton* button, bool pressed, unsigned int backColor);
    bool m_commandsConnected = false;
    bool m_publishOptionBusy = false;

    // ==== operation, key, publish, kind and tool buttons (property/commands/fEstMastEx_buttons*.cpp) ====
    // The operation bar pbOperator(0..13) and the building button with its popup
    // (_buttons.cpp), the key fields txtBukkenNo / txtBukkenCode (_buttons_keys.cpp),
    // the image publish ribbons, publish-all buttons and floor-plan slides
    // (_buttons_publish.cpp), the kind change (_buttons_kind.cpp), the selection-list,
    // floor-plan, document, evaluation and agent website buttons (_buttons_tools.cpp)
    // and the panorama hand-off (_buttons_pano.cpp).
public:
    // Connects the buttons of this block (called once by connectCommands).
    void connectButtons();

    // -- operation bar
    // Runs the command of the button index (0 to 13); any other index does nothing.
    void pbOperator_Click(int index);
    // The command behind one index; tests install doubles, an empty function restores
    // the window's own command.
    using OperatorCommand = std::function<void(fEstMastEx&)>;
    static void setOperatorCommand(int index, OperatorCommand command);
    // States 1 new, 2 edit and 3 copy (each asks before dropping unsaved changes).
    void SetModeNew();
    void SetModeEdit();
    void SetModeCopy();
    // 削除 (fEstMastEx_delete.cpp): removes the shown property for good, its dependent
    // rows, building link, image files and documents folder, after the confirmation.
    void BukkenDelete();
    // Commands whose windows are not part of this build: each says so in the status bar.
    void BukkenMatching();
    void DetailPreview();
    void OverlapCheck();
    void YoutubePost();
    // Posts the shown property through SNS plug-in 0-3 (popTwitter .. popYoutube).
    void SnsPost(int app);
    // Takes over the id the video plug-in left in Plugin\<user>YoutubeID and removes the file.
    void YoutubeIdPickUp();
    // pbOperator(12): the building register on the shown property (or the popup mnuTou).
    void TouMastOpen();
    // popNewAdd (mode 0) and popEditAdd (mode 1).
    void TouMastPopup(int mode);
    // Non-zero when an open duplicate-check window refused to close.
    // Asks an open duplicate-check window to close (its save question may keep it open):
    // 1 when it stayed open, so that the caller does not go on; 0 otherwise, and always
    // for a register opened on one property by another window.
    int OverlapFormClose();
    // Searches an open duplicate-check window again (after a save or a delete).
    void RefreshOverlap();
    // Closes the large check-list window and the tag assistance window when open.
    void CheckWinUnload();
    void TagSupportUnload();
    // Closes the window's own photo register and forgets it.
    void PictMastUnload();
    // At unload: the search dialog, sheet view, image viewer and movie player (call mode
    // 0 only), the tag palette and the photo register.
    void CompanionWindowsUnload();

    // -- key fields
    // Opens the property whose number (txtBukkenNo) or code (txtBukkenCode) the box
    // holds: 0 when it was found and shown (the kind switched first when it differs),
    // -1 after the message under "物件情報読込み".
    int BukkenKeyRead(VbTextBox* key);
    void txtBukkenNo_Enter();
    // Enter in txtBukkenCode: true when it was taken (a property was looked up), false
    // when the Enter order moves on.
    bool txtBukkenCode_Enter();

    // -- image publish ribbons and buttons
    void spHP_Click(int index, bool value);
    void spKaiin_Click(int index, bool value);
    void pbGazouKokai_Click(int index);
    void GazouKoukaiAllSet(bool value);
    void pbMadoriSlide_Click(int index);

    // -- kind change
    void pbKindChg_Click();
    // The kind dialog; tests install a double (the chosen kind, -1 for cancel); an
    // empty function restores fEstKindChg::ShowDlg.
    using KindDialog = std::function<int(QWidget*, int)>;
    static void setKindDialog(KindDialog dialog);

    // -- selection-list and tool buttons (the document window and the photo register
    // open through the window registry with fEstDocumentsRequest / fPictMastRequest)
    void pbCustom_Click(int index);
    void pbMadori_Click(int index);
    void pbDocuments_Click();
    void pbEvaluation_Click();
    // 画像表示: the photo register on the shown property (saved first when changed and
    // confirmed); this window is disabled until PictMast_Return.
    void pbThumsList_Click();
    // Called by the photo register when it closes (IImageOwner, fEstMastEx_pictmast.cpp).
    void PictMast_Return() override;
    // The files of the shown property's document folder FileManager/<n>/ and below
    // (symbolic links not followed); 0 without a number above 0 or without the folder.
    qint32 DocumentFileCountGet();
    void FolderFileCount(const QString& nativeFolder);
    qint32 DocumentFileCount = 0;
    void DocumentsButtonRefresh();
    void UrlButtonRefresh();

    // -- panorama
    void pbGoPano_Click();
    // The panorama companion program ("q5_gopano"), empty when it is not installed.
    static QString GoPanoProgram();
    // The name or administrator's path looked up for it (tests); empty restores "q5_gopano".
    static void setGoPanoProgramName(const QString& nameOrPath);
    // The arguments handed to it, one per switch, for the shown property.
    QStringList GoPanoArguments();

private:
    bool connectKeyFields();
    // Set by BuildingReturn until the next list run takes it.
    bool m_fromTou = false;
    int m_touKind = -1;
    // The kind another window switched to, applied without a list run: a new property.
    void TakeListKind(int kind);
    // After the building register's list: the shown property's row, button and record.
    void ReturnFromBuilding();
    // Reads the stored property whose column (物件番号 or 物件コード) holds key from
    // "lst0", then "lst1", switching the kind first when it differs: 0 read, -1 not
    // found, -2 a stored kind outside 0 to 2 (after its message).
    int ReadStoredProperty(const QString& column, const QVariant& key);
    // Inside the kind change's save: the property leaves its building, which is
    // marked changed. A failed removal fails the save (which rolls back).
    void KindChangeLeaveBuilding(ldb::Database& db, qint32 bukkenNo);
    // The publish flags of the movie slot as 画像マスタ holds them.
    ImageFlag StoredMovieFlag();
    // The publish flags of the images of one kind (1 floor plans, 2 photos) as 画像マスタ
    // holds them, in display order; entries without a row take the option's defaults.
    std::vector<ImageFlag> StoredImageFlags(int kind, size_t minimum);
    void ImageRibbonLook(QToolButton* button, bool value);
    void TouMastShow(int mode, qint32 bukkenNo);
    bool m_buttonsConnected = false;
    // ==== location, building, access, era and room fields
    //      (property/register/fields/fEstMastEx_fields_names.cpp, _access.cpp, _building.cpp) ====
    // The name and 住所1 candidate lists with the furigana that fills itself, the postal
    // lookup, type, structure and floors, the access rows' shared drop-downs, the era
    // years, the room pairs and room builder, and the lazily filled lists of the
    // remaining detail fields.
public:
    // Fill lvwBukken / lvwAddress (an empty row, then the distinct stored values that
    // contain text); true when the query found no row at all.
    bool BukkenNameListFill(const QString& text);
    bool AddressListFill(const QString& text);
    // The reading of the input method's last commit into the box, empty when none or
    // when it would not fit the box's byte limit.
    QString GetImeReading(QWidget* box) const;
    // Appends to txtFuri when the result fits its byte limit; the caret goes to the end.
    void FuriganaAppend(const QString& text);
    // The postal lookup on txtYubin and 住所1 (pbYubin, Enter in txtYubin).
    void pbYubin_Click();
    // The access rows: a column's drop-down laid over a row's box, written back when it
    // is left; the box a drop-down stands for (nullptr when none).
    void OverlayShow(VbTextBox* box, VbComboBox* combo);
    void OverlayHide(VbComboBox* combo);
    VbTextBox* OverlayOwnerFind(VbComboBox* combo) const;
    // The era check of cobTikuY / cobHikiY: false when refused (after its message).
    bool EraYearCheck(VbComboBox* year);
    // The room builder: adds the composed room entry at the caret / removes the last one.
    void pbMadoSet_Click();
    void pbMadoClr_Click();

private:
    void connectNameFields();
    void connectAccessFields();
    void connectBuildingFields();
    // Enter with a meaning of its own in these fields (true: taken).
    bool locationEnterKey(QObject* watched);
    void candidateListOpen(int which, bool byDownKey);
    void candidateListPick(int which);
    void lineChosen();
    void stationListFill(int line);
    bool m_overlayShowing = false;
    // ==== change detection, publish-flag comparison and input validation
    //      (property/commands/fEstMastEx_changes.cpp, _changes_flags.cpp, _validate.cpp) ====
    // CheckModified (declared with the commands) walks the grid manager's master
    // columns against the stored row, then the image publish flags and the map's
    // member flag; CheckInputDates checks the input before a save.
public:
    // Sets Value of every item the field table knows: from the property row and the
    // four misc-cost rows (表示順 0 to 3, each possibly null or at its end), or with no
    // property row the values of a new property.
    void ReadStoredValues(cGroupItems& items, ldb::Recordset* row, const std::array<ldb::Recordset*, 4>& costs);
    // -1 when a publish flag of an existing image (withImages) or the map's member flag
    // differs from the stored one, else 0.
    int CheckKoukaiModified(bool withImages);
    // The first differing flag (publish, or member with member) of an existing image of
    // a floor-plan ("間取") or photo ("写真") table: -1 with its label and both values.
    int CompareKoukaiFlags(ldb::Database& db, const QString& kind, const std::vector<ImageFlag>& loaded,
                           const std::vector<ImageFlag>& current, bool member, QString& label, QString& stored,
                           QString& now);
    int CompareMovieKoukai(ldb::Database& db, bool loaded, bool current, QString& label, QString& stored,
                           QString& now);
    // The image publish flags as loaded or last saved (TakeControlSnapshot).
    std::vector<ImageFlag> MadoriFlagsOld, PhotoFlagsOld;
    ImageFlag SingleFlagOld;

    // The input check of the save: -1 the caller stops, 0 it goes on. Mode -1 asks;
    // any other mode is silent and only normalises (one question excepted).
    int CheckInputDates(int mode);
    // The captions of the kind's required items (重複処理マスタ モード 3) that are not
    // entered, in their order: -1 when there is one, else 0 (missing untouched).
    int CheckRequiredItems(QStringList& missing);
    // Before the window closes (pbOperator(9), the close box): with unsaved changes in
    // state 1, or 2 on a stored number, the question; "いいえ" keeps the window open
    // (pbOperator(9)'s Tag "終了してはいけない"). True when the close may go on.
    bool CloseQuestion();
    // The close request of the close button and the title-bar close box: an open
    // duplicate check that stays open keeps this window open too; the check-list and
    // tag windows close; then the unsaved-change question. True when the close may go on;
    // otherwise pbOperator(9)'s Tag holds "終了してはいけない".
    bool CloseRequest();
    // chkRequest enables pbRequest; pbRequest opens the required-item settings.
    void chkRequest_Click();
    void pbRequest_Click();

    struct ChangeControls;

private:
    const ChangeControls& changeControls();
    std::shared_ptr<const ChangeControls> m_changeControls;
    // ==== guarantee, agent contact, free item, video id and standard-rent fields
    //      (property/register/fields/fEstMastEx_fields_agents.cpp, _agentdisp.cpp, _terms.cpp) ====
    // The guarantee fee and agent lookup lists, the agent display ("詳細") with the
    // refill when the agent register closes, the agents' web addresses ("HP"), the video
    // id, and the inputs of the standard rent.
public:
    // Fill lvwHosho (an empty row, then the distinct stored fees that contain text) /
    // lvwGyousya (an empty row, then the agents matching text in the column); true when
    // the query found no row at all.
    bool HoshoListFill(const QString& text);
    bool GyosyaListFill(int column, const QString& text);
    // Empties the row's web address when its name, Tel, FAX and e-mail are all empty.
    void GyosyaURLClear(int row);
    // "詳細": the agent register on the row's stored agent.
    void pbDisp_Click(int row);
    // The agent register opened by pbDisp_Click has closed: rows showing that agent are
    // filled from 業者マスタ again and the window is shown.
    void Check_Agent_Status() override;
    // "HP": the row's stored agent's web address, when it is an http(s) address.
    void pbURL_Click(int row);
    // "確認" (0): the video's watch page; "一覧" (1): the posting history, whose chosen
    // video becomes the id.
    void pbYoutubeID_Click(int index);
    // Shows or hides the renewal inputs (普通借家) / the contract-period inputs (定期借家)
    // with their labels.
    void MeyasuKosinVisible(bool visible);
    void MeyasuKikanVisible(bool visible);
    qint32 DispGyosyaNo = 0;
    qint16 DispGyosyaIndex = 0;
    QPointer<QWidget> GyosyaFormHwnd;
    bool OwnerPassDone = false;

private:
    void connectAgentFields();
    void connectTermFields();
    void hoshoListOpen(bool byDownKey);
    void hoshoListPick();
    void gyosyaListOpen(QWidget* box, int row, int column, bool byDownKey);
    void sizeAgentList();
    void gyosyaListPick();
    // Enter in the two lookup lists (true: taken).
    bool agentEnterKey(QObject* watched);
    // ==== the save and its companions (property/commands/fEstMastEx_save.cpp) ====
    // BukkenTouroku (declared with the record) stores the window in one transaction;
    // the image files, the log and the reference values follow the commit.
public:
    // One file step after a committed save: a move of one slot (slot -1: all) from the
    // old class and flags to the new ones, or a copy of every file to target.
    struct ImageFileStep {
        bool copy = false;
        qint32 number = 0;
        qint32 slot = -1;
        qint32 target = 0;
        qint32 oldClass = 0;
        qint32 newClass = 0;
        QList<PublishFlag> oldPublish, newPublish;
        QList<qint32> oldMember, newMember;
    };
    // Replaces the image store's file work (tests watch the steps); unset, the files move.
    // The moves recorded with the save are done by its journal all the same.
    static void setImageFileHook(std::function<void(const ImageFileStep&)> hook);
    // The image slots' web-publish and member-only (0/1) flags indexed by slot, as set
    // now or as loaded/last saved; slots 0, 3 and 9 carry none.
    void SlotFlags(bool loaded, QList<PublishFlag>& publish, QList<qint32>& member) const;
    // Tells an agent register that opened this window that one of its properties was saved.
    void AgentBukkenSaveNotify();
    // The number of the property the last successful save stored (a save in the new
    // state clears the window for the next property right after).
    qint32 LastSavedBukkenNo = 0;
    // The latest class change as the class combo's tooltip.
    void ClassHistoryShow();

private:
    void runImageFileStep(const ImageFileStep& step);
    // Records the picture moves of the steps in journal (inside the save's transaction).
    static void recordImageMoves(FileJournal& journal, const QList<ImageFileStep>& moves);
    // ==== window states, list query and class filter, list summary, picture-window
    //      callbacks (property/commands/fEstMastEx_states.cpp, _listquery*.cpp,
    //      _summary.cpp, _pictmast.cpp) ====
public:
    // The mode commands' application: asks before unsaved input is lost (not when
    // leaving the copy state or an edit state without a read property), then applies
    // RegisterState with the mode buttons disabled meanwhile. "いいえ" restores
    // RegisterState from AppliedState and changes nothing else.
    void ModeApply(int paneFlag, int focusFlag);
    // Applies RegisterState to the buttons and fields. paneFlag (state 1 only): 0
    // the minimised list pane, other values the normal one; focusFlag -1 moves the
    // focus to the state's first input.
    void ButtonStateSet(int paneFlag, int focusFlag);
    void ModeButtonsEnable(bool value);
    // txtBukkenNo holds a number and ReadResult is 0.
    bool PropertyShown() const;

    // Prepares the builder and the column list for the kind and runs the list, then
    // marks the class button of the builder's group.
    void BukkenListQuery(int classPattern, bool clearConditions, bool force, bool refreshSummary);
    // Runs the list query text: the row count (the count reached when an error stopped
    // the run, after its message). force lays out every column again; refreshSummary
    // empties the summary panels and fills them again as the load-reduction settings
    // allow. The window's first run takes the load reduction.
    qint32 DBQuery_Search(const QString& sql, bool force, bool refreshSummary);
    // Marks the class button of group 0 (通常), 1 (通常以外) or 2 (全て).
    void DBQuery_Change(int classGroup) override;
    // The kind in a saved SQL text: the first digit after its first " 種別", 0 when none.
    static int GetSqlSyubetu(const QString& sql);
    void pbChange_Click(int index);
    void pbReset_Click();
    void pbQuick_Click();
    // 検索: the property search window in its kind-changing form; this window hides
    // until the search window hands its query back (DBQuery_Search, DBQuery_Change).
    void pbSearch_Click();
    // The index of the class button that last ran a list, program-wide (0 initially).
    static int LastClassFilter();
    int ClassFilterGroup() const override { return LastClassFilter(); }
    // The building register hands the list back: the next list run takes the kind it
    // switched to, or else selects the shown property's row again, recolours the
    // 棟マスタ button and, while editing, reads the property again.
    void BuildingReturn(int changedKind) override;
    // True after the window's first list run that ended without an error.
    bool FirstListDone = false;

    // The class, website and portal counts of the kind on the status bar panels
    // COUNT, HPCOUNT and PORTALCOUNT. Database errors reach the caller.
    void DBQuery_Summary();
    // The publish ribbons of the current photo page (kind 2) or plan page (others)
    // from the current flag tables.
    Q_INVOKABLE void ShowKoukaiFlags(int kind);

private:
    void connectListButtons();
    // The steps of a state application (fEstMastEx_states.cpp).
    void applyNewState(int paneFlag, int focusFlag);
    void applyEditState(int focusFlag);
    void applyCopyState(int focusFlag);
    void focusFirstInput();
    bool m_listButtonsConnected = false;
    // ==== list pane: opening a listed property, scroll tip, header cursor and status marks
    //      (property/register/fEstMastEx_listpane.cpp) ====
public:
    // 2 when the shown property was opened from the list in the new or edit state, 3 when
    // opened in the copy state (the image strip reads it).
    int RecordEntryMode = 0;
    // A double click or Shift+Enter on the list: the property of the row in the detail
    // panes, after the unsaved-change question (No selects the shown property's row
    // again). Main-menu windows only; the header row and an empty list do nothing.
    void ListRowOpen(int row);
    // The list's scroll tip: "<row>行目 : <number or code> [ <name> ]".
    QString ListScrollTip(int row) const;
    // pbSort: the sort dialog; its columns and directions become the kind's sort and the
    // list is queried again (the selection kept as for a header sort).
    void ListMultiSort();
    // pbChooser: the column dialog; once confirmed the three kinds' layouts are read
    // again and the list is queried with the new columns.
    void ListColumnChoose();

private:
    void connectListPane();
    // ==== detail preview (property/commands/fEstMastEx_preview.cpp) ====
public:
    // The detail-page writer the preview calls with the class tag and the number (tests
    // put a double in); an empty function restores Html::MakeDat.
    using PreviewPageWriter = std::function<QString(std::int16_t tableFlag, const QString& number)>;
    static void setPreviewPageWriter(PreviewPageWriter writer);
    // ==== duplicate check (property/commands/fEstMastEx_overlap.cpp) ====
public:
    // The shown values as the only row of the process's TEMP table 重複チェックリスト
    // (the columns of T_取扱物件): 0 when stored, -1 when not (the writer showed why).
    int OverlapWrite();
    // Set while OverlapWrite runs: the record writer then writes the row only.
    bool OverlapWorkRow = false;
    // ==== comment editors (property/register/fields/fEstMastEx_fields_comments.cpp) ====
public:
    // The one-line box of an overflow box: 0 txtMemo, 1 txtTokusyoku, 2 txtWebComm, 3 txtMobComm.
    VbTextBox* OverFlowTextBox(int index) const;
    // "1975年3月" for S50 and 3; empty for a western year or no era letter.
    static QString TikuYearTip(const QString& year, const QString& month);
    void TikuYearTipShow();
    void OverFlowCloseAll();
    // The memo overflow box's text colour as it gets and loses the focus (its background
    // under the mask, window text without).
    void MemoOverFlowGotColor(QWidget* box, bool mask);
    void MemoOverFlowLostColor(QWidget* box, bool mask);
    // "タグキー": 0 the PC tags on txtWebComm, 1 the mobile tags on txtMobComm.
    void pbTagCall_Click(int index);
    // The label 物件番号 released: button 2 (right) with shift state 7 (Shift, Ctrl and
    // Alt) shows a hidden pbFeature(1) and hides a shown one.
    void lab物件0_MouseUp(int button, int shift);
    void pbWebCopy_Click();
    void pbWebPaste_Click();
    bool WebPasteWarned = false;

private:
    void connectCommentFields();
    void commentLineBreak(int index);
    // Enter with a meaning of its own in the comment boxes (true: taken).
    bool isCommentBox(const QObject* watched);
    bool commentEnterKey(QObject* watched, int shift);
    bool commentLabelClick(QObject* watched);
    cOFTextHelper m_ofText;
    ClickWatch m_commentLabelClicks;  // lab物件(77..79)

    // ==== kind-dependent layout (property/register/fEstMastEx_kindlayout.cpp) ====
public:
    // The detail panel for the window's kind: its field groups and captions.
    void SyubetuLayoutSet();
    // The detail pane's top row at its designed places: the header and 種目 frames,
    // frTokusen at 7890 twips from the pane's left (5290 for parking, where the 種目
    // frame is hidden) reaching the row's right edge, its buttons along its top.
    void TokusenPlace();
    void TypeVisible(bool v);
    void KaiRangeVisible(bool v);
    void MukiVisible(bool v);
    void MadoriVisible(bool v);
    void MadoriDetailVisible(bool v);
    void TuboPriceVisible(bool v);
    void SokosuVisible(bool v);
    void GakkuVisible(bool v);
    void TikuVisible(bool v);
    void HokenVisible(bool v);
    void SyumokuVisible(bool v);
    void ChusyaVisible(bool v);
    void MeyasuPanelVisible(bool v);
    void ZeikinVisible(bool v);
    void ParkingSizeVisible(bool v);
    // The groups the settings show (the kind changes nothing in them): the property code
    // (BCodeMode), the bus, walk and distance fields of the three lines (WalkMode), the
    // evaluation panel and its button (EvaluationFunction, and the agent mask).
    void BukkenCodeVisible(bool v);
    void KotsuVisible(bool v);
    void EvaluationVisible(bool v);

private:
    // Shows or hides controls with the labels beside them; inputs stay hidden in a
    // read-only window.
    struct KindPart;
    void kindGroupShow(std::initializer_list<KindPart> parts, bool show, bool inputs = false);

    // ==== image strip, owner calls, floor-plan drawing, media folders
    //      (property/commands/fEstMastEx_strip.cpp, _gazou.cpp, _plan.cpp, _media.cpp) ====
    // The strip picGazou(0..10) is drawn by tmrInterval, a single-shot 200 ms timer each
    // tick re-arms: a box is drawn again only when its Tag (the time of the file drawn)
    // is empty or older than its file; stopped while a modal editor or the floor-plan
    // program runs. The editors report through IImageOwner.
public:
    void tmrInterval_Timer();
    // Stops / re-arms the strip refresh (the editors' modal runs).
    void StripTimerStop();
    void StripTimerStart();
    // The slot a strip box shows on the current pages.
    int StripSlot(int box) const;
    // chkButtonImage: icons or previews; every box drawn again.
    void chkButtonImage_Click();
    // rbnDrawView: the normal or simple sheet picture; box 3 drawn again.
    void rbnDrawView_Click();
    // How often each box was drawn and how many image files were decoded (tests, bench).
    std::array<int, 11> StripDraws{};
    qint64 StripDecodes = 0;
    // 0 when the dragged file's extension is accepted for the box, else -1.
    int DropFileCheck(int box, const QString& file) const;
    // The remembered import folder of a slot (Temp\ when none) and its remembering by
    // FolderRegMode for a strip box (or a slot number for boxes 0, 3, 9, 10, >= 28).
    QString ImageFolderRead(int slot) const;
    void ImageFolderWrite(int box, const QString& folder);
    // The movie file dialog: the chosen file ("" when cancelled); folder becomes its folder.
    QString MovieFileSelect(QString& folder);

    // -- click dispatch and drops (property/commands/fEstMastEx_dispatch.cpp)
    // GazouClickFlags: bit 1 left button pressed on a box, bit 2 released on it; a
    // click opens its slot's viewer only after both without leaving the box. The
    // viewers are opened through the window registry with their request structs.
    void picGazou_MouseMove(int index, QPoint pos);
    void picGazou_MouseDown(int index, Qt::MouseButton button);
    void picGazou_MouseUp(int index, Qt::MouseButton button);
    void picGazou_Click(int index);
    // The copy effect: exactly one local file the box accepts, in a window that may
    // change the slot.
    bool picGazou_DragAccepted(int index, const QList<QUrl>& urls) const;
    void picGazou_OLEDragDrop(int index, const QList<QUrl>& urls);
    // The map tool's result file <AppFolder><user><number>.txt: map marks and the
    // school-district and bus-stop lists; deleted once read.
    void MapResultRead();
    QString MapResultFile() const;
    // The map tool (q5_mapple), found only where Launcher::findProgram looks; tests
    // name a program path.
    static QString MapProgram();
    static void setMapProgramName(const QString& nameOrPath);
    QStringList MapProgramArguments() const;

    // -- owner calls (IImageOwner, IMapOwner)
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit, const QString& action = QString(),
                         bool allChange = false) override;
    void UpdateGazouScroll_Add(qint32 number, qint32 slot) override;
    void UpdateGazouScroll_Delete(qint32 number, qint32 slot, bool thumsFlg = false) override;
    void UpdateDragAndDropScroll_Add(int mode, bool actionMode, const QString& index = QString()) override;
    // Errors end it silently (HenshubiUpdateSteps does the work).
    void HenshubiUpdate(bool write) override;
    void HenshubiUpdateSteps(bool write);
    bool PlanExists(qint32 number, qint32 slot, qint32 cls, bool upload, qint32 member) override;
    void MapDeactived() override {}

    // -- floor-plan drawing
    void pbPlan_Click(int index);
    // The program's BMP beside the image becomes the JPEG image (BMP removed); the
    // image file's name ends in lower case. Errors are shown, never raised.
    void PlanImageConvert(const QString& imagePath);
    cPlanRoomDraw& PlanRoomDraw();

    // -- media folders, map image, default ribbons, panorama work folder
    // FileManager/<n>: copied whole to the new number (an existing target fails,
    // VbError 58), deleted with its files (links removed, never followed).
    void DocumentsFolderCopy(qint32 source, qint32 target);
    // Records the files DocumentsFolderCopy will copy in journal (inside the save's transaction).
    void DocumentsFolderCopyRecord(FileJournal& journal, qint32 source, qint32 target);
    void DocumentsFolderDelete(qint32 number = 0); // 0: the shown property
    void MapImageRefresh();
    void KoukaiDefaultShow();
    // Empties workgopano/<user>kelto/ when it holds gopano.html.
    static void GoPanoWorkClear();
    static QString GoPanoWorkFolder();

private:
    struct StripTarget {
        int slot = 0;
        bool upload = false;
        qint32 member = 0;
    };
    StripTarget stripTarget(int box) const;
    // The image viewer's request for a box's slot with what every opening passes: this window,
    // the file, the property and slot, the folders and the mail mode.
    dImageViewExRequest stripViewerRequest(const QString& file, const QString& dispCode, qint32 number, int cls,
                                           const StripTarget& t, const QString& folder);
    void watchImageStrip();
    // Runs the map tool hidden and waits for it; false when it is not installed.
    bool MapProgramRun();
    // The map image the tool made: its 画像マスタ row (when missing) and slot 9 of the
    // presence code, in one transaction; false when it could not be written.
    bool MapImageRegister(qint32 number, int cls);
    // The floor-plan program's picture after a run: converted, registered when new.
    void PlanDrawFinish(qint32 number, int slot, int cls, bool upload, qint32 member, bool wasMissing, int box);
    void stripDraw(int box, int slot, const QString& path, bool hasFile);
    void stripCaption(int box, bool hasFile);
    void handPictMastFlags();
    QTimer* m_tmrInterval = nullptr;
    std::unique_ptr<cPlanRoomDraw> m_planRoomDraw;
    // The picture of each box without its caption, and what the caption was drawn for.
    std::array<QPixmap, 11> m_stripBase;
    std::array<QString, 11> m_stripKey;
    QPointer<QWidget> m_pictMast;
    // ==== control index: ctl<T> without a search of the whole control tree ====
private:
    // Indexes every descendant by its name, leaving out names that occur more than
    // once (the constructor runs it once the layout stands; controls made later are
    // searched). An indexed control answers only while it lives, keeps its name and
    // stays inside the window. The destructor drops the index first: events that reach
    // the window while its base classes are torn down search again.
    void indexControls();
    // Every signal of the application and the controls to this window's handlers is cut
    // (the destructor's first step), so the focus changes of the controls' teardown run
    // nothing of the window.
    void disconnectFocusHandling();
    QObject* indexedControl(const QString& name) const;
    std::unique_ptr<QHash<QString, QPointer<QObject>>> m_controlIndex;
};
