#pragma once
// Files: fInfoHp.cpp the shell, load, OK, Cancel and the steps; _fields.cpp every
// settings control (value codes in its header); _ids.cpp the block identifiers;
// _icons.cpp the icon marks (published into Html/option/ at OK); _display.cpp the
// display tab; _search.cpp the search-condition pages; _pages.cpp new pages through
// IEstSrch::ShowOwnerSearch; _areas.cpp the area tabs over this process's copy of
// エリアマスタ; _rules.cpp the rules between the options, the page-copy naming check
// (ValidateOutputNames) and the file pickers.
//
// The website basic settings window "ホームページ基本設定": ten tabs (ssSys, each page
// carrying its key in the property "key": STANDARD ... DADIVU) over the in-memory
// website settings (HpGeneralSetting, the [Upload] and [Member] part of ConfigSetting).
// Opened by the output window's menu through the registry (fInfoHpRequest); it keeps
// that window as its owner (an IHpOutputWindow) and shows it again when it closes.
//
// Load: the settings go into the controls (fInfoHp_fields.cpp), then every registered
// step fills its part. A load error is shown ("エラー情報") and the window opens with
// what it could fill.
//
// OK (pbOK): the registered validations, the question, then the settings from the
// controls and every registered database saver in one ldb::Transaction; only after
// the commit the steps' files (which may still take settings, as the icons do), then
// SysHp.ini (SysFile::SaveHomepage), SysCfg<n>.ini (SysFile::SaveConfig) and the sort
// script's change marker; then one operation-log row
// and the owner's Form_Disp, and the window closes. Any error: the transaction rolls
// back, the in-memory settings get their values from before OK back, the box
// "エラー情報" is shown and the window stays with every edit. Cancel (pbCan) and the close
// box save and ask nothing.
//
// Neither the FTP master password nor the sort script's password is logged or shown.

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "core/input/cAsciiCode.h"
#include "platform/db/Database.h"
#include "property/search/IEstSrchOwner.h"
#include "webui/settings/StationDisplayTable.h"

class FlexGrid;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class VbTextBox;
class cGridManager;
class cSQLEstBuilder;
class cSpinBox;
class cTabOrder;

class fInfoHp : public QWidget, public IEstSrchOwner {
    Q_OBJECT
public:
    // One part of the window that a later part of the settings plugs in. Every member
    // may be empty. validate returns false to stop OK (it has said why); save runs inside
    // the OK transaction; afterCommit writes the part's files after the commit and before
    // the settings files; cancel runs on Cancel and the close box.
    struct Step {
        QString name;
        std::function<void(fInfoHp&)> fill;
        std::function<bool(fInfoHp&)> validate;
        std::function<void(fInfoHp&, ldb::Database&)> save;
        std::function<void(fInfoHp&)> afterCommit;
        std::function<void(fInfoHp&)> cancel;
    };
    // Adds (or, by name, replaces) a step; steps run in the order they were added.
    static void addStep(Step step);
    static void removeStep(const QString& name);

    // The factory of fInfoHpRequest.
    static void registerWindow();

    // owner: the output window (an IHpOutputWindow), shown again when this closes.
    explicit fInfoHp(QWidget* owner = nullptr);
    ~fInfoHp() override;

    // Builds, fills and shows the window.
    void Form_Load();
    bool Loaded() const { return m_loaded; }

    void pbOK_Click();
    void pbCan_Click();
    void btnIdSetting_Click();

    // The verdict of a block identifier box (0 to 2): "" when it may be used.
    static QString BlockIdVerdict(const std::array<QString, 3>& ids, int box);

    // The enabling rules between the settings (fInfoHp_rules.cpp). They set enabled
    // states, colours and texts only; disabled controls keep their values.
    void DesignSwitch(int index);
    // Places the video options for the design (0 existing settings, 1 free edit).
    void ArrangeYoutubeOptions(int index);
    void EnableInquiryFormControls();
    void FtpClientSwitch(int index);
    // The naming of the page copies: true (after its box) when OK must not save.
    bool ValidateOutputNames();

    // The display settings tab (fInfoHp_display.cpp). Every choice stays in the grids
    // and the station table until OK. Display cells hold "表示" or "非表示" with the
    // picture "HpUp" or "NonHpUp"; a click turns "非表示" into "表示", anything else into
    // "非表示". The kind is the index of CombMode: 0 居住用, 1 事業用, 2 駐車場.
    void ssMode_Click(int index);
    void CombMode_Click();
    // The stations of the line with display order line, for the current kind.
    void ShowLineStations(int line);
    // The display order of the line chosen in CobEnsen; -1 when none.
    int ShownLineOrder() const;
    void VsEnsen_Click();
    // " 全て表示" / "全て非表示" of the station page: the current line and kind only.
    void SetAllStations(bool shown);
    void VsTokusen_Click(int kind);
    void SetAllFeaturedDisplay(bool show);
    // The featured page's name box: writes the typed name into the edited cell unless it
    // holds a character a file name must not hold or another featured category or search
    // page uses it (boxes "フォルダ名使用不可", "同一ファイル名使用不可"; the box stays open).
    bool CheckPageFileName();
    void VsSyubetu_Click();
    // The featured list or the search-condition page list of the current kind as CSV.
    void pbCSV_Click();
    // CP932, CR LF, the file written whole: the captions of the shown columns but the
    // row-number column, each quoted, then one line per data row; a cell holding a comma,
    // a double quote or a line break is quoted (quotes doubled), any other as it is.
    static void WriteDisplayListCsv(const QString& path, const FlexGrid& grid);

    // The icon tab (fInfoHp_icons.cpp): the marks 0 photo, 1 floor plan, 2 movie,
    // 3 rent change, 4 member. Option 0 and 1 choose a built-in picture, option 2 an own
    // one (picked in a file dialog whose type gives the extension). Picked pictures are
    // published into Html/option/ only at OK.
    void PickIconImage(int mark, int option, bool fromPicture = false);
    // The pickers of the map marker (0, point.gif) and the new-build mark (1, shintiku.gif).
    void PickFixedIcon(int which);

    // New search pages and new conditions of a page (fInfoHp_pages.cpp): the property search
    // window opens in owner mode over this window's query builder, this window hides, and
    // the search window's closing calls DBQuery_Search, which reloads the current kind's
    // pages keeping the names and display choices shown before (by 番号).
    void pbMakeSearch_Click();
    void VsSearch_DblClick(int kind);
    void DBQuery_Search(const QString& sql, bool force) override;
    void DBQuery_Change(int classGroup) override;
    // The conditions file the search window of this window uses.
    QString SearchItemsFile();

    // The area tabs (fInfoHp_areas.cpp). Registering, overwriting and deleting an area
    // rewrite エリアマスタ at once (one transaction: every area with its three flags set
    // and 表示順 0, 1, 2 … in number order); moving stations writes エリア駅 at once.
    // Cancel and the close box put エリアマスタ back from this process's copy taken at the
    // load, when the window changed it; エリア駅 and 駅名マスタ are never put back.
    void pbEntry_Click();
    void pbDelete_Click();
    void cboArea_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    // The area page of the display tab: every display cell of the current kind's grid.
    void SetAllAreaDisplay(bool show);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Builder;
    struct IconChoice {
        std::int16_t Idx = 0;
        QString Ext = QStringLiteral(".gif");
    };
    static void registerParts();
    void buildControls();
    void buildDisplayTab(QWidget* page, QGridLayout* layout);
    void connectIcons();
    void LoadIconImages();
    void SaveIconImages();
    void LoadFeaturedDisplayGrid(ldb::Database& db);
    void ShowFeaturedDisplayGrid(int kind);
    void SaveFeaturedDisplay(ldb::Database& db);
    void LoadStationTables(ldb::Database& db);
    void LoadKindDisplayGrid();
    int currentKind() const;
    void hideNameBox();
    void buildAreaTabs(QWidget* areaPage, QWidget* stationPage);
    void buildAreaDisplayPage(QWidget* page);
    void ssSys_CurrentChanged(int index);
    void LoadAreaList();
    void SaveAreaList(bool deleting, qint64 number);
    void LoadAreaCombo();
    void LoadAreaStationLists(qint64 area);
    void moveAreaStations(bool add);
    void OpenWindowDatabase();
    void RestoreAreaMaster();
    void CloseWindowDatabase();
    void LoadAreaDisplayGrid(ldb::Database& db);
    void RefreshAreaDisplayGrid();
    void ShowAreaDisplayGrid(int kind);
    void SaveAreaDisplay(ldb::Database& db);
    void buildSearchPage(QWidget* page);
    // Fills the page grids of every kind, or of the kind only.
    void LoadSearchPageGrids(ldb::Database& db, int only = -1);
    static void setSearchCell(FlexGrid* grid, int row, const QString& key, bool shown);
    // The display grids stand 3180 twips high with their two bulk buttons (" 全て表示" above
    // "全て非表示") to the right, at the foot of the grid.
    static constexpr int kDisplayGridTwips = 3180;
    static QLayout* bulkButtonColumn(QPushButton* up, QPushButton* nonUp);
    void VsSearch_Click(int kind);
    // The search pages' name box: word is "表示名" or "ファイル名", the column edited.
    bool ApplySearchPageName(const QString& word);
    void SetAllSearchPageDisplay(bool show);
    void SaveSearchPages(ldb::Database& db);
    void snapshotSearchPages();
    void openPageSearch();
    // The file name each featured list and search page is stored under at OK, by grid and row.
    QHash<QPair<const FlexGrid*, int>, QString> storedPageFileNames() const;
    void LoadSettingsToControls();
    void SaveControlsToSettings();
    void SetUpComboBoxes();
    void SetTabOrder();
    void CheckBlockId(int box);
    void connectBlockIdFilters();
    void showLoadError(const std::exception& e);
    void connectRules();
    void applyLoadedRules();
    void MarkChangePath(int row);
    void pickChangePath(int row);
    void pickFtpProgram(int button);
    void pickSortProgram();
    void openMobileTag();
    template <class T>
    T* ctl(const QString& name) const {
        return findChild<T*>(name);
    }

    QPointer<QWidget> m_owner;
    QTabWidget* ssSys = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCan = nullptr;
    QPushButton* btnIdSetting = nullptr;
    std::array<QWidget*, 2> frNameChange{};
    std::array<VbTextBox*, 3> txtIDSetting{};
    std::array<QLabel*, 3> labIdVerdict{};
    cTabOrder* m_tabOrder = nullptr;
    QList<cSpinBox*> m_spins;
    // What the field helpers of buildControls made: one loader and one saver per setting,
    // in the order of the load steps.
    QList<std::function<void()>> m_loaders;
    QList<std::function<void()>> m_savers;
    cAsciiCode m_asciiCode;
    bool m_loaded = false;
    bool m_saved = false;
    bool m_userClose = false;   // Cancel is closing the window
    // The folders last chosen in the pickers of the page copies, the FTP programs and
    // the sort program.
    QString m_changeFolder;
    QString m_ftpFolder;
    QString m_sortFolder;

    // Display settings tab.
    QGroupBox* frmStaition = nullptr;
    QTabWidget* ssattb = nullptr;
    QComboBox* CombMode = nullptr;
    QComboBox* CobEnsen = nullptr;
    QPushButton* pbCSV = nullptr;
    std::array<QPushButton*, 4> ssMode{};
    FlexGrid* VsEnsen = nullptr;
    FlexGrid* VsSyubetu = nullptr;
    std::array<FlexGrid*, 3> VsTokusen{};
    std::array<FlexGrid*, 3> VsSearch{};
    VbTextBox* txtFileName = nullptr;
    VbTextBox* txtFileNameS = nullptr;
    // The next click of "商談中+成約" hides both classes (true) or shows them (false).
    bool m_bothClassesShown = false;
    StationDisplayTable m_stations;
    bool m_stationsChanged = false;
    // The cell whose name the box edits (row and column 0: none).
    FlexGrid* m_editGrid = nullptr;
    int m_editRow = 0;
    int m_editCol = 0;

    // Search page creation: the builder and grid manager handed to the search window, and
    // the texts of the current kind's pages before it opened (番号, 表示名, ファイル名, cells).
    std::unique_ptr<cSQLEstBuilder> m_builder;
    std::unique_ptr<cGridManager> m_gridManager;
    QList<QStringList> m_searchSnapshot;

    // Area tabs: the window's own connection, whether エリアマスタ was changed since the load.
    ldb::Database m_windowDb;
    // The captions labHp(n) of the four FTP command rows txtOuterFtpCmd(0)-(3).
    static constexpr int kFtpCommandCaptions[4] = {25, 39, 5, 59};
    bool m_areasChanged = false;
    bool m_areaCopyMade = false;  // the copy for Cancel was committed whole at opening
    QTreeWidget* LvwArea = nullptr;
    QTreeWidget* LvwAreaOff = nullptr;
    QTreeWidget* LvwAreaOn = nullptr;
    QComboBox* cboArea = nullptr;
    std::array<FlexGrid*, 3> VsArea{};

    // Icon tab: the choices of the five option marks and the files picked in this
    // opening for the seven marks (empty: none).
    std::array<IconChoice, 5> m_iconChoice{};
    std::array<QString, 7> m_pickedIcon{};
};
