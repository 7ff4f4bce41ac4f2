#pragma once
// The one map window of the program (instance()), opened through fPAtlasMapsRequest:
// mode 0 the map of one property (from the property register's image strip), mode 1
// the local information of the website output window. It shows one installed map
// product on its map panel (IPAtlasPanel: fPAtlasPanelSV for "PROATLASSV" and the
// program's own drawn map "PLAINMAP", fPAtlasPanelW2 for "PROATLASW2" and
// "PROATLASW3"), created the first time the window
// loads and kept while it stays loaded. Closing by its command (ID_CLOSE, also the close
// box) writes the settings, erases the marks, tells the owner (IMapOwner::MapDeactived)
// and only hides the window. At the program's end it unloads instead
// (fPAtlasMapsUnloadRequest), refusing like the close box while the map loads.
//
// Layout: the tool bar "SSActiveToolBars1" (menu bar, OperationToolBar and
// OperationSubToolBar; every tool an action named by its ID, the region boxes
// QLineEdits in QWidgetActions named by their ID), the label bar pnlLabel (mode 0),
// the warning strip pnlWarning, the splitter SSSplitter1 with the panes "mappanel"
// and, while a side panel is open, "tools", and StatusBar1 with five panels
// (StatusBar1_1 … StatusBar1_5). At least 900 x 650 pixels.
//
// Opening (MapActive) reads the settings (ReadWindowSettings: SysDat<n>.ini [Map],
// SysHp.ini UseGoogleMap, the product section MAP_SV (also the drawn map) / MAP_W2 of
// <user>SysEnv.ini) and applies the tool set of the mode; the first positioning runs
// on Timer1 (50 ms) once the panel has loaded all its layers: mode 0 searches the
// property's address (ID_PINPOINT), mode 1 goes to the stored centre. Close requests are refused until
// then. Painting of the map is suspended for the positioning and resumes on every path.
//
// The capture (ID_CAPTURE) saves the drawn region as the property's slot-9 JPEG; only a
// capture that wrote its file records the 画像マスタ row, the owner's image code and
// opens the viewer (dImageViewExRequest).

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "ui/EndQuery.h"
#include "ui/WaitPointer.h"
#include "map/cGeopoint.h"
#include "map/cGeopointList.h"
#include "map/cPAtlasMapsRegister.h"
#include "map/mPAtlasHelper.h"
#include "map/panels/IPAtlasPanel.h"
#include "image/viewer/dImageViewExRequest.h"
#include "platform/controls/MouseInput.h"
#include "platform/ini/cPrivateProfile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class FlexGrid;
struct MapPointRow;
class QFrame;
class QKeyEvent;
class cExifLatLong;
class QPixmap;
class ToolBar;
class IMapOwner;
class cPAtlasPanelEvent;
class cTabOrder;
struct fPAtlasMapsRequest;

class fPAtlasMaps : public QWidget, public IEndQuery {
    Q_OBJECT
public:
    static void registerWindow();
    static fPAtlasMaps& instance();
    // The window when it is loaded, else nullptr.
    static fPAtlasMaps* loaded();
    // Unloads the window (settings written, panel closed); the next use loads it again.
    static void unload();
    // The program's end, after every window agreed (QueryEnd): unload() unless the
    // window on the screen refuses the close (while the map loads or the first
    // positioning runs); false when it stays (fPAtlasMapsUnloadRequest).
    static bool unloadAtProgramEnd();
    // The program's end asks first: refused while the shown map loads; unsaved local
    // information asks its question (Yes stores it, No lets it go with the window).
    bool QueryEnd() override;

    // ---- hand-over properties (stored only) ----
    QString Edition;
    qint32 Symbol = -1;
    qint32 EstNumber = 0;
    QString EstCode;
    QString EstName;
    QString EstAddress1;
    QString EstAddress2;
    qint32 EstClass = 0;
    qint32 ImgIndex = 9;
    bool ImgUpload = false;
    qint32 ImgMember = 0;
    QString TempDirectory;
    QString OutputDirectory;
    qint32 MailType = 0;
    bool GMapKaiin = false;
    qint32 BukkenKokai = 0;

    void applyRequest(const fPAtlasMapsRequest& request);
    // Opens (or re-opens) the window for the product, owner and mode; false when it
    // refused (unsupported or not installed product, message shown).
    bool MapActive(const QString& mapCode, QWidget* owner, int mode);
    // Loads the window hidden for the product (its panel created and the map opened);
    // a later MapActive shows it.
    void SilentLoad(const QString& mapCode);
    // The owner's notice that the publish option or the member-only switch (0, 1; -1
    // none) of a property changed.
    void BukkenKokai_GMapKaiin(qint32 number, int memberOnly);

    // The command of a tool ID (menus, bars, generated items, code).
    void ToolbarCommand(const QString& toolId);
    void ReadWindowSettings();
    void SaveWindowSettings();
    void UpdateEditDate();
    // The Enter-key and tab order of the window's boxes and buttons; every other
    // control has no tab stop.
    void SetTabOrder();
    // Every local-information row into the list vfLocalinfo and m_LocalinfoPoints.
    bool ReadLocalinfoPoints();
    void ShowWarning(const QString& message);
    // JoinAddress of the two address parts (narrowed; a "-" between when the first
    // ends with a digit), widened back to full-width katakana when asked.
    static QString JoinAddress(const QString& address1, const QString& address2, bool widen);
    // The number a text begins with ("35.6.8" -> 35.6); 0 for an empty or other text.
    static double leadingNumber(const QString& text);
    // A picture file of an accepted extension (letter case ignored, anywhere in the name).
    static bool IsPictureFile(const QString& path);

    // ---- for tests and the panels' owner ----
    IPAtlasPanel* panel() const { return m_Panel.get(); }
    ToolBar* toolBar() const { return m_tools; }
    cPAtlasPanelEvent* eventHolder() const { return m_event.get(); }
    bool layersLoaded() const { return m_LayersLoaded; }
    bool opening() const { return m_Opening; }
    int mapMode() const { return m_MapMode; }
    const QString& mapCode() const { return m_MapCode; }
    // Runs the timer's tick now (the first positioning when the layers are loaded).
    void runTimerTick() { Timer1_Timer(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A close request is refused while the map loads or the first positioning runs.
    bool closeRefused() const { return m_Opening || !m_LayersLoaded; }
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A latitude or longitude box: keeps only digits and the decimal point, watched by
    // the window's key filter.
    QLineEdit* coordinateBox(QWidget* parent, const QString& name);
    // A caption standing 30 twips above its box, for a column of the side panels.
    static QVBoxLayout* captionAbove(QWidget* caption, QWidget* box);
    // After the user's yes (title: the box's title), the point last clicked on the map into
    // the latitude and longitude boxes.
    void takeCurrentPoint(QLineEdit* lat, QLineEdit* lon, const QString& title);
    fPAtlasMaps();
    ~fPAtlasMaps() override;

    void loadWindow();
    void InitToolbarsAndPanels();
    void buildTools();
    void buildBars();
    void restorePlacement();
    void savePlacement();
    void applyToolSet();
    void rebuildPoints();
    void Timer1_Timer();
    QString productSection() const;

    // commands
    void operatorChange(const QString& toolId);
    void pinPoint();
    void capture();
    bool closeCommand();
    void allClear();
    void ShowToolsPane(bool show, int kind);
    void buildGeneratedMenu(const QString& menuId);
    void alignChecks();
    void notifyDeactivated();
    IMapOwner* ownerForProperty() const;

    // the map-service publish point
    void buildGooglemapPanel();
    void ShowGooglemapPublished();
    void ShowGooglemapUnpublished();
    bool ReadGooglemapPoint();
    bool WriteGooglemapPoint();
    bool DeleteGooglemapPoint();
    void pbGooglemapCurrent_Click();
    void pbGooglemapMove_Click();
    void pbGooglemapChange_Click();
    void pbGooglemapPublish_Click();
    void pbGooglemapSecret_Click();
    void chkGoogleKaiin_Click();
    void setOwnerGoogleMap(bool published);
    // The map service's page of a point (nothing unless both are above 0).
    void OpenMapServicePage(double latitude, double longitude);
    bool quoteKey(QObject* watched, QKeyEvent* key);

    // the local information
    void buildLocalinfoPanel();
    void fillCategories();
    // imgCategoryIcon shows the icon of the selected category (未分類 with none selected).
    void showCategoryIcon();
    // Icon file of icon number n (category + 1) in Html\option\; a missing one is
    // copied from point1.gif.
    QString GetCategoryIconPath(int iconNumber) const;
    // The icon's picture; silent false: a file that cannot be read shows the icon choice's box.
    QPixmap LoadIconPicture(const QString& path, bool silent);
    bool IsLocalinfoModified(bool editSense) const;
    // The unsaved-input question of the mode (edit or add); false when the user cancels.
    bool askLocalinfoUnsaved(bool editMode);
    bool localinfoAddMode() const;
    void ShowLocalinfoAddMode();
    void ShowLocalinfoEditMode();
    void enterLocalinfoAddMode();
    void loadLocalinfoRow(int row);
    bool WriteLocalinfoPoint();
    bool DeleteLocalinfoPoint();
    void fillLocalinfoRow(int row, const MapPointRow& point, const QPixmap& icon);
    // The picture of the point: the waiting file in add mode, Html\9\<ID>.jpg in edit
    // mode (named first when set and none is named yet).
    QString pictureTarget(bool set);
    void OpenLocalinfoPicture(bool exists, const QString& target, const QString& openFile);
    void ShowLocalinfoPicture(const QString& path);
    void clearLocalinfoPicture();
    void pbPictureClear_Click();
    // The category editor (selection list 10), then the combo and the list's icons again.
    void pbCategory_Click();
    void pictureDropped(const QString& file);
    // Drops, drags and clicks of picLocalinfo; true when handled.
    bool pictureEvent(QEvent* event);
    // The image viewer's start values of the shown property (its entry not set).
    dImageViewExRequest viewerRequest() const;
    void pbLocalinfoUpdate_Click();
    void pbLocalinfoDelete_Click();
    void pbLocalinfoCurrent_Click();
    void pbLocalinfoMove_Click();
    void pbLocalinfoChange_Click();

    // the address search and point input bars
    void buildSearchBars();
    bool searchBarKey(QObject* watched, QKeyEvent* key);
    void showSearchBar(const QString& toolId, bool open);
    void pbGeosearch_Click();
    void pbGeocoding_Click();
    void pbExifLatLong_Click();
    // The chosen image file (the given path when not empty), "" when none was chosen;
    // the dialog starts in m_LastFolder when it exists, else in the program's Temp\.
    QString SelectImageFile(const QString& path);
    // A photo's EXIF position as map coordinates (WGS84; a Tokyo datum converted).
    void ExifLatLongToMsec(const cExifLatLong& position, std::int32_t& latitude, std::int32_t& longitude);

    // tools
    bool ReadRegionFields();
    bool ApplyRegionFields();
    void RegionBoxChange(const QString& toolId);
    void cobLabel_Click();
    void pbLabelChange_Click();
    void fillLabelKinds(const QString& storedKey, const QString& freeLabel = {});

    // panel events
    void connectEvents();
    void markRefresh();
    void m_event_MapInitialized();
    void m_event_LayerChanged();
    void m_event_LayerLoadedAll() { m_LayersLoaded = true; }
    void m_event_MagnifyChanged(double newMagnify);
    void m_event_PointClicked(std::int32_t latitude, std::int32_t longitude);
    void m_event_LatLongChangeed(std::int32_t latitude, std::int32_t longitude);
    void m_event_RegionChanged();
    void m_event_RegionCleaned();
    void m_event_MeasureChanged();
    void m_event_MeasureCleaned();
    void setStatus(int panel, const QString& text);
    QString layerName() const;

    // window state
    std::shared_ptr<cPAtlasPanelEvent> m_event;
    cPAtlasMapsRegister m_MapsRegister;
    cPrivateProfile m_Profile;
    std::unique_ptr<IPAtlasPanel> m_Panel;
    std::shared_ptr<cGeopoint> m_GooglemapPoint;
    std::shared_ptr<cGeopoint> m_LocalinfoPoint;
    std::shared_ptr<cGeopointList> m_LocalinfoPoints;
    bool m_Loaded = false;
    bool m_Loading = false;
    QString m_MapCode;
    QPointer<QWidget> m_owner;
    int m_MapMode = 0;
    QString m_Datum = QStringLiteral("wgs84");
    bool m_LayersLoaded = false;
    std::optional<WaitPointer> m_positioningWait;  // the hourglass of the first positioning
    bool m_Opening = false;
    cGeopoint m_StartPoint;
    QString m_StartLayer;
    QString m_EstAddress;
    QString m_LastFolder;
    QString m_SysDatPath;
    QString m_SysEnvPath;
    QString m_SysHpPath;
    int m_AllFiles = 0;
    bool m_OldDialog = false;
    QString m_LocalinfoFolder;
    QString m_NewLocalinfoPicture;
    bool m_UseGoogleMap = false;
    QString m_MapServiceUrl;
    bool m_BookmarkIcon = true;
    bool m_GooglemapIcon = true;
    bool m_LocalinfoIcon = true;
    QString m_reservedLayer;
    mPAtlasHelper::ImageHolder m_imageKit;

    // controls
    ToolBar* m_tools = nullptr;
    QToolBar* m_subBar = nullptr;
    QWidget* pnlLabel = nullptr;
    QComboBox* cobLabel = nullptr;
    QLineEdit* txtLabelText = nullptr;
    QPushButton* pbLabelChange = nullptr;
    QCheckBox* chkNotPinpoint = nullptr;
    QLabel* pnlWarning = nullptr;
    QWidget* pnlGeosearch = nullptr;
    QLineEdit* txtGeosearchText = nullptr;
    QLabel* labGeosearchResult = nullptr;
    QWidget* pnlGeocoding = nullptr;
    QLineEdit* txtGeocodingLat = nullptr;
    QLineEdit* txtGeocodingLong = nullptr;
    QSplitter* SSSplitter1 = nullptr;
    QWidget* m_mapPane = nullptr;
    QWidget* m_toolsPane = nullptr;
    QFrame* frGooglemapTools = nullptr;
    QFrame* frLocalinfoTools = nullptr;
    QLineEdit* txtGooglemapText = nullptr;
    QCheckBox* chkGoogleKaiin = nullptr;
    QWidget* frGooglemap = nullptr;
    QLineEdit* txtGooglemapLat = nullptr;
    QLineEdit* txtGooglemapLong = nullptr;
    QPushButton* pbGooglemapPublish = nullptr;
    QPushButton* pbGooglemapSecret = nullptr;
    QPushButton* pbGooglemapMove = nullptr;
    QPushButton* pbGooglemapCurrent = nullptr;
    QPushButton* pbGooglemapChange = nullptr;
    QLabel* labGooglemapConfirm = nullptr;
    QToolButton* rbnLocalinfoEdit = nullptr;
    QPushButton* pbLocalinfoUpdate = nullptr;
    QPushButton* pbLocalinfoDelete = nullptr;
    QLineEdit* txtLocalinfoName = nullptr;
    QLineEdit* txtLocalinfoComment = nullptr;
    QCheckBox* chkLocalinfo = nullptr;
    QComboBox* cobCategory = nullptr;
    QLabel* imgCategoryIcon = nullptr;
    QLabel* picLocalinfo = nullptr;
    std::function<void()> m_openPicture;
    QLineEdit* txtLocalinfoLat = nullptr;
    QLineEdit* txtLocalinfoLong = nullptr;
    QPushButton* pbLocalinfoCurrent = nullptr;
    QPushButton* pbLocalinfoMove = nullptr;
    QPushButton* pbLocalinfoChange = nullptr;
    QLabel* labLocalinfoConfirm = nullptr;
    ClickWatch m_linkClicks;  // the two confirm links
    ClickWatch m_warningClicks;  // the warning strip hides on a click
    QLabel* m_localinfoTitle = nullptr;
    FlexGrid* vfLocalinfo = nullptr;
    QString m_LocalinfoPicture;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* m_status[5] = {};
    QTimer* Timer1 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* imgChintai = nullptr;   // the map-service pictures of the rental and the sales edition
    QLabel* imgBaibai = nullptr;
    std::unique_ptr<cTabOrder> m_TabOrder;

    static fPAtlasMaps* s_instance;
};
