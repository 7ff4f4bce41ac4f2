#pragma once
// The environment settings window "環境設定": seventeen option pages switched by the
// settings tree SSTree1, over copies of the general, map and website settings records
// and the window's own pairs (loaded, working) of every other setting it edits.
//
// Opening: the main menu tests and takes the edit lock "Environment" (system\protect)
// and asks the start-up password; then it asks the registry for "fInfoWinEx". The
// window keeps that lock while it is open and gives it back when it unloads, also when
// its load fails (the error box is shown, the owner enabled, the window not shown).
// The owner (the main menu) is disabled while the window is open.
//
// OK checks the insertion and notation texts, asks, saves (SaveSystemData writes the
// settings files) and closes (a save that finds the special or feature lists changed by
// another user writes nothing, says so, reloads those lists and keeps the window open); Cancel asks only when something was changed. The record
// copies replace the shared records when the window unloads; Cancel and a failed save
// first reset them from the shared records.
//
// Split by concern: fInfoWinEx.cpp (life cycle, OK, Cancel), _pages.cpp (controls),
// _tree.cpp (tree and page switch), _files.cpp (keys of the settings files),
// _values.cpp (showing and taking page values), _handlers.cpp (clicks, choosers, checks).

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/MapSetting.h"
#include "settings/environment/cTaskInfo.h"
#include "platform/db/Database.h"
#include "platform/ini/PendingIniWrites.h"
#include "ui/grid/cItemStruct.h"

class FileJournal;
class FlexGrid;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QPixmap;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class UpDownButtons;
class VbCheckBox;
class VbTextBox;
class cAsciiCode;
class cPAtlasListEx;
class cSpinBox;
class cTabOrder;

class fInfoWinEx : public QDialog {
    Q_OBJECT
public:
    explicit fInfoWinEx(QWidget* parent = nullptr);
    ~fInfoWinEx() override;

    // Registers the factory "fInfoWinEx" with the window registry.
    static void registerWindow();

    // Loads and shows the window modeless for the owner; false when the load failed
    // (the error was shown, the lock given back, the owner enabled, the window closed).
    bool ShowWnd(QWidget* owner);

    // The settings the window edits that the record copies do not hold.
    struct PrivateValues {
        QString BackUpName;
        int ChkBackUp = 0;
        int FolderRegMode = 0;
        int KakuninYotei = 14;
        int SaveTouAuto = 1;
        int MethodSaveTouAuto = 0;
        int PortalInterlock = 1;
        QString Logo;
        int OfficeUseMode = 0;
        int AcBukken = 1;
        int AcAddress = 1;
        int AcGyousya = 1;
        int AcHosho = 1;
        int InputAutoComp = 0;
        int AllowLimitAutoComp = 0;
        int LimitAutoCompCount = 50;
        int KeyInAutoComp = 0;
        int AllowDisableSummary = 0;
        int DisableSummary = 0;
        int AllowLoadLimitSelect = 0;
        int LoadLimitSelectCount = 100;
        int AllowLoadDisableSort = 0;
        int MaxLocks = 0;
        QString FaxTemplate;
        QString FaxTemplateOwner;
        int Logging = 1;
        int LogErrMode = 1;
        int ImageDateDisp = 0;
        int AllFiles = 0;
        int OldDialog = 0;
        int GoogleMapCopy = 0;
        int DeletePassword = 1;
        int YoutubeMessage = 1;
        int PellorinDispMsg = 1;
        int PellorinIntervalMsg = 4;
    };

    // ---- the window's steps (the events run them; tests call them)
    // False when the load failed; everything taken is then given back.
    bool Form_Load(QWidget* owner);
    void Form_Unload();
    void pbOK_Click();
    void pbCancel_Click();

    // Settings files (every key of the table, task settings last).
    void ReadSettingFiles();
    void WriteSettingFiles();
    bool IsSettingsChanged();
    // The settings and the master lists; the master lists of the database come with
    // their own loader, here the trees hold their groups only.
    void LoadSystemData();
    // Takes the controls and writes the settings files; true when the save failed.
    bool SaveSystemData();
    bool IsSystemDataChanged();

    void SetControlValues();
    void GetControlValues();

    // Tree.
    void BuildSettingsTree();
    void RefreshNodeCount(QTreeWidgetItem* node, cItemStruct& tree);
    // The page switch of a level-2 or level-3 node (a top-level node: BeforeTopSelect).
    void NodeSelected(QTreeWidgetItem* node);

    // Handlers.
    void optOutlookMode_Click(int index);
    void optOfficeUse_Click(int index);
    void optFolderRegMode_Click(int index);
    void chkResident_Click();
    void chkNotify_Click();
    void chkDisableSummary_Click();
    void chkLimitSelect_Click();
    void chkLimitAutoComp_Click();
    void optSeiyaku_Click(int index);
    void chkSeiyaku_Click(int index);
    void chkSaveTouAuto_Click();
    void chkPellorin_Click();
    void rbnSyosaiLink_Click(bool pressed);
    void pbURLCopy_Click();
    void SSCommand1_Click();
    void pbBkup_Click();
    void pbOfficeUse_Click();
    void pbOwnerUse_Click();
    void SSCommand2_Click();
    // The column settings dialog of one property list (kind, whether 全て is offered, list symbol).
    void showColumnChooser(int syubetu, bool allowAll, const QString& symbol);

    // Text checks of OK.
    static bool EndsWithBackslash(const QString& text);
    static bool HasForbiddenChar(const QString& text, const QString& set);
    static const QString& ForbiddenSetA();
    static const QString& ForbiddenSetB();

    // The list fills of the master pages (entries not dropped, by display order).
    void FillTokusenList(int kind);
    void FillTokusyokuList(int kind);
    void FillJokyoList(int group);

    // ---- master lists in the database (_masters.cpp); the writes run inside the
    // save's transaction and leave the trees renumbered (orders 0, 1, 2 ...).
    static void ReadSyumokuNames(ldb::Database& db, ConfigSettingType& cfg);
    static void WriteSyumokuNames(ldb::Database& db, const ConfigSettingType& cfg);
    // The four names differ from the program's (without regard to letter case).
    bool SyumokuNamesChanged() const;
    void ReadTokusenMaster(ldb::Database& db, cItemStruct& tree);
    void WriteTokusenMaster(ldb::Database& db, cItemStruct& tree);
    void ReadTokusyokuMaster(ldb::Database& db, cItemStruct& tree);
    void WriteTokusyokuMaster(ldb::Database& db, cItemStruct& tree);
    // One row of 特選マスタ / 特色マスタ by its ID (the entry's attrib): deleted, or given
    // the entry's kind (the group's number), number and order (its Order), name, flag and
    // (specials) file name; a row no longer there is left alone. Insert adds a row with
    // those values, the database giving its ID.
    static void DeleteTokusenRow(ldb::Database& db, const cSubItem& e);
    static void UpdateTokusenRow(ldb::Database& db, const cGroupItem& group, const cSubItem& e);
    static void InsertTokusenRow(ldb::Database& db, const cGroupItem& group, const cSubItem& e);
    static void DeleteTokusyokuRow(ldb::Database& db, const cSubItem& e);
    static void UpdateTokusyokuRow(ldb::Database& db, const cGroupItem& group, const cSubItem& e);
    static void InsertTokusyokuRow(ldb::Database& db, const cGroupItem& group, const cSubItem& e);
    // Every stored row of 特選マスタ / 特色マスタ (with its ID) as text, in ID order. A save
    // renumbers every row of a kind and carries the stored codes over, so it compares them
    // with the rows read at opening: a row another user changed, added or deleted
    // meanwhile stops the save.
    static QStringList StoredTokusenRows(ldb::Database& db);
    static QStringList StoredTokusyokuRows(ldb::Database& db);
    // Reads the special and feature lists again (trees, snapshots, stored rows) and
    // shows them: the counts of their tree nodes and the list of the page shown.
    void ReloadTokuMasters(ldb::Database& db);
    // After a committed save: every master list, its snapshot and its stored rows read
    // again, so that a later OK carries over only what is changed after this one.
    void ReloadCommittedMasters(ldb::Database& db);
    void ReadJokyoMaster(ldb::Database& db, cItemStruct& tree);
    void WriteJokyoMaster(ldb::Database& db, cItemStruct& tree);
    // "tokusen" and the first number from start on that no valid entry of the tree and
    // no saved search uses as its page file name.
    QString MakeTokusenFileName(cItemStruct& tree, int start) const;
    bool IsTokusenFileNameFree(cItemStruct& tree, const QString& name) const;

    // ---- the list grids (_lists.cpp)
    enum MasterList { ListTokusen = 0, ListContact = 1, ListTokusyoku = 2 };
    FlexGrid* listGrid(MasterList list) const;
    cItemStruct& listTree(MasterList list);
    std::shared_ptr<cGroupItem> GetSelectedKindGroup(cItemStruct& tree, const QString& listNode) const;
    std::shared_ptr<cGroupItem> GetSelectedStatusGroup(cItemStruct& tree) const;
    std::shared_ptr<cSubItem> GetRowSubItem(const std::shared_ptr<cGroupItem>& group, FlexGrid* grid) const;
    void RenumberListRows(FlexGrid* grid);
    void AutoSizeList(FlexGrid* grid, int mode);
    // 0 when the file may serve as an icon (a missing file too), -1 when refused.
    // The five list commands and the grid shortcuts (key codes as Qt::Key).
    void ListAdd(MasterList list);
    void ListRename(MasterList list);
    void ListDelete(MasterList list);
    void ListMove(MasterList list, bool up);
    void ListKeyUp(MasterList list, int keyCode);
    void ListDblClick(MasterList list);
    // Feature icons and flyer flags.
    bool IsIconInUse(const QString& path);
    int SetTokusyokuIcon(const QString& path, int row, int column);
    void ChooseTokusyokuIcon(int row, int column);
    void RemoveTokusyokuIcon();
    int CountFlyerIcons();
    void ToggleFlyerFlag();
    void TokusyokuList_Click();
    // Files dropped on a row of the feature list (the drop event's step).
    void DropTokusyokuFiles(const QStringList& files, int row);
    // ---- the save's steps (_save.cpp)
    // Modes 2 and 3 of 重複処理マスタ lose the items that switching codes or the walk
    // display off retires; the table is not opened when neither was switched off.
    void AdjustOverlapItems(ldb::Database& db);
    static void RemoveListItem(QString& list, const QString& item, const QString& delimiter);
    // The FAX templates for Temp\ and the logo for Icon\, copied whole under private
    // names beside their targets before the commit and renamed into place after it
    // (recorded in the save's journal between the two).
    class ChosenFiles {
    public:
        ChosenFiles() = default;
        ChosenFiles(const ChosenFiles&) = delete;
        ChosenFiles& operator=(const ChosenFiles&) = delete;
        ~ChosenFiles();   // removes what was staged and not put in place
        // A copy of from (a chosen file, if there) staged for to; a failure is kept for finish().
        void stage(const QString& from, const QString& to, bool logo = false);
        void record(FileJournal& journal) const;
        // Renames the staged copies into place; true when the logo came. Throws
        // VbError 75 (after the others) when a copy or a rename failed.
        bool finish();

    private:
        struct File {
            QString staged, target;
            bool logo = false;
        };
        QList<File> m_files;
        QString m_error;
    };
    void StageChosenFiles(ChosenFiles& chosen);
    // After the commit: the staged files into place, then the layouts for a new logo.
    void CopyChosenFiles(ChosenFiles& chosen);
    // The first image object named "ロゴ" of every Draw\*.dcf points at the logo.
    void UpdateLogoDrawings();
    void pbRailChg_Click();
    static void StripDisplayText(VbTextBox* box);
    // A step run inside the save's transaction just before the commit (tests).
    void setSaveFault(std::function<void(ldb::Database&)> fault) { m_saveFault = std::move(fault); }
    cItemStruct* railTree() const { return m_rails.get(); }

    // The sub-kind boxes refuse a blank name.
    void TxSyubetu1_Validate(int index, bool& cancel);

    // State the tests look at.
    const ConfigSettingType& configCopy() const { return m_cfg; }
    const MapSettingType& mapCopy() const { return m_map; }
    const HpGeneralSettingType& hpCopy() const { return m_hp; }
    PrivateValues& working() { return m_work; }
    const PrivateValues& loaded() const { return m_loadedValues; }
    cTaskInfo& taskInfo() { return *m_task; }
    bool hasSharedRight() const { return m_right; }
    cItemStruct& tokusenTree() { return m_tokusen; }
    cItemStruct& tokusyokuTree() { return m_tokusyoku; }
    cItemStruct& contactTree() { return m_contact; }
    cItemStruct* tokusenSnapshot() const { return m_tokusenSnap.get(); }
    cItemStruct* tokusyokuSnapshot() const { return m_tokusyokuSnap.get(); }
    cItemStruct* contactSnapshot() const { return m_contactSnap.get(); }
    QTreeWidget* tree() const { return m_tree; }
    QTreeWidgetItem* node(const QString& key) const { return m_nodes.value(key); }
    // The page shown (0 to 16).
    int currentPage() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // _pages.cpp
    void buildUi();
    QWidget* buildPage(int page);
    QWidget* pageProgram();
    QWidget* pagePicture();
    QWidget* pageTaskTray();
    QWidget* pageCompany();
    QWidget* pageKinds(int first);
    QWidget* pageList(const QString& grid, const QStringList& buttons);
    QWidget* pageRail();
    QWidget* pageDrawing();
    QWidget* pageProperty1();
    QWidget* pageDisplay1();
    QWidget* pageInputAid();
    QWidget* pageDisplay2();
    QWidget* pageMessage();
    QWidget* pageProperty2();
    VbCheckBox* check(const QString& name, const QString& caption);
    QList<QRadioButton*> options(const QString& name, const QStringList& captions, void (fInfoWinEx::*click)(int));
    VbTextBox* text(const QString& name);
    QWidget* spin(cSpinBox*& box, const QString& text, const QString& upDown, const QString& timer1,
                  const QString& timer2, int min, int max, int step, int chars);
    void SetTabOrder();
    void connectKeyFilters();

    // _tree.cpp
    void BeforeTopSelect(QTreeWidgetItem* node);
    // The user made node the tree's current node (a left press, the keys).
    void TreeNodeChosen(QTreeWidgetItem* node);
    void showPage(int page);
    void focusControl(QWidget* control);
    // The control a page node's page puts the focus on; null for none.
    QWidget* pageControlOf(QTreeWidgetItem* node);
    // The tree's keys (eventFilter): Enter moves the focus into the page shown.
    bool treeKeyPressed(QObject* watched, QEvent* event);
    void foldNodes(const QStringList& keys);

    // _values.cpp
    static int optionIndex(const QList<QRadioButton*>& group, int fallback);
    static void setOption(const QList<QRadioButton*>& group, int index);
    void applyEnabledStates();

    // _handlers.cpp
    void chooseFile(VbTextBox* box, const QString& title, const QString& filter, const QString& folder);
    bool textChecksPass();

    // _lists.cpp
    void setUpListGrids();
    void fillList(MasterList list, int group);
    std::shared_ptr<cGroupItem> listGroup(MasterList list);
    bool listEvent(QObject* watched, QEvent* event);
    // _save.cpp
    void connectPageHandlers();
    bool pageKeyEvent(QObject* watched, QEvent* event);

    // helpers
    template <class T>
    T* child(const QString& name) const {
        return findChild<T*>(name);
    }

    QPointer<QWidget> m_owner;
    bool m_loaded = false;
    bool m_loadSucceeded = false;
    bool m_unloaded = false;
    bool m_unloadByProgram = false;

    // Working copies and pairs.
    ConfigSettingType m_cfg;
    ConfigSettingType m_cfgLoaded;
    MapSettingType m_map;
    MapSettingType m_mapLoaded;
    HpGeneralSettingType m_hp;
    HpGeneralSettingType m_hpLoaded;
    PrivateValues m_work;
    PrivateValues m_loadedValues;
    std::unique_ptr<cTaskInfo> m_task;

    QString m_selectNumber;
    int m_dataSetCount = 0;
    bool m_right = false;
    bool m_bukkenOnly = false;
    bool m_formAccess = false;
    QString m_iconFolder;
    QString m_tempFolder;
    int m_mailFocusIndex = 0;
    int m_folderRegMode = 0;  // the picture-folder mode in force on the page

    cItemStruct m_tokusen;
    cItemStruct m_tokusyoku;
    cItemStruct m_contact;
    std::unique_ptr<cItemStruct> m_tokusenSnap;
    std::unique_ptr<cItemStruct> m_tokusyokuSnap;
    std::unique_ptr<cItemStruct> m_contactSnap;
    QStringList m_tokusenRows;    // 特選マスタ as read at opening (StoredTokusenRows)
    QStringList m_tokusyokuRows;  // 特色マスタ likewise
    bool m_mastersReloaded = false;  // the last save found them changed and reloaded them
    bool m_settingsUnwritten = false;  // the last save's rows committed, a settings file refused its keys
    PendingIniWrites m_unwrittenKeys;  // the keys of that save, written again by the next one
    QStringList m_searchFileNames;
    QString m_lastIconFolder;
    std::unique_ptr<cItemStruct> m_rails;
    std::unique_ptr<cItemStruct> m_railsSnap;
    // The line and station words as the window loaded them (the line editor's captions).
    QString m_loadedTrainNm, m_loadedStationNm;
    std::function<void(ldb::Database&)> m_saveFault;

    std::unique_ptr<cAsciiCode> m_ascii;
    std::unique_ptr<cTabOrder> m_tabOrder;
    cPAtlasListEx* m_atlas = nullptr;

    // Controls that the code reaches often.
    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<QLabel*, 17> m_titles{};
    QHash<QString, QTreeWidgetItem*> m_nodes;
    // The level-2 or level-3 node whose page was switched to last.
    QTreeWidgetItem* m_shownNode = nullptr;
    bool m_focusStaysInTree = false;  // a page switch chosen in the tree moves no focus
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_cancelTag;

    QList<QRadioButton*> m_optOutlookMode, m_optYesNoBKMode, m_optOfficeUse, m_optFolderRegMode, m_optSendDrawType,
        m_optParkingMode, m_optSyohiyouMode, m_optKouzyoMode, m_optSeiyaku, m_optEvaluation, m_optSaveTouAuto,
        m_optDisableSummary, m_optBukkenAdd, m_optPortalInterlock;
    cSpinBox* m_spnDeadLine = nullptr;
    cSpinBox* m_spnNotifyTime = nullptr;
    cSpinBox* m_spnSeiyaku = nullptr;
    cSpinBox* m_spnKakunin = nullptr;
    cSpinBox* m_spnPellorin = nullptr;
    cSpinBox* m_spnLimitSelectCount = nullptr;
    cSpinBox* m_spnLimitAutoComp = nullptr;
};
