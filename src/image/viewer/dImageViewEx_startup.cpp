// The dialog's window and its start-up and shut-down: the tools, the workspace and the
// tool pane, the status bar; placement entry 44, the work file, the settings pass.
#include "image/viewer/dImageViewEx.h"
#include "core/log/ErrorInfo.h"
#include "platform/controls/InputText.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbError.h"
#include "platform/os/AppEnv.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/cImageObject.h"
#include "core/input/cTabOrder.h"
#include "core/os/ProcessFolders.h"
#include "core/os/mGuid.h"
#include "core/syslib/SysLib_windows.h"
#include "image/viewer/dImageViewExStrip.h"
#include "platform/image/ImageWorkspace.h"
#include "ui/Ribbon.h"
#include "ui/ToolBar.h"

namespace {

// Builds the viewer's window once in the constructor and prepares and clears it for each showing
// in FormLoad and FormUnload. buildTools fills the menus and the button bar, buildWindow puts them
// around the workspace, and controls are later found again by tool id or object name. FormLoad
// reads Settings from SystemDataFile and spreads them over the controls; FormUnload collects them
// and writes the file back. m_loaded marks the time between the two, and the m_refresh timer runs
// only within it. The order of steps matters in both, because setting a control can raise the same
// signals as a user's action.
constexpr int kWindowEntry = 44;
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 480;

// Pairs of label and pattern, each closed by a bar, so that a further pair can be put in front by
// joining the texts.
const QString kImageEntries = QStringLiteral(
    "JPG Files |*.jpg|JPEG Files |*.jpeg|BMP Files |*.bmp|PNG Files |*.png|PCX Files |*.pcx|"
    "FPX Files |*.fpx|TIF Files |*.tif|TIFF Files |*.tiff|GIF Files |*.gif|");

} // namespace

// Everything here is done once for the object; FormLoad sets the file filters and extensions again
// for each showing.
dImageViewEx::dImageViewEx() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dImageViewEx"));
    setWindowTitle(QStringLiteral("画像表示"));
    setSizeGripEnabled(true);
    OpenFilter = kImageEntries;
    OpenExtensions = QStringLiteral("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif");
    DefaultExtension = QStringLiteral("jpg");
    buildWindow();
}

// Tools appear in the menus in the order of these calls. The ids are what tool(), setTag and
// ToolbarCommand work with, so a changed id has to be changed there as well.
void dImageViewEx::buildTools() {
    m_bar = new ToolBar(QStringLiteral("SSActiveToolBars1"), this);
    ToolBar& b = *m_bar;
    // Adds a tool and also keeps it in m_tools, the list FormLoad walks to make every tool visible
    // and enabled again. The sub-popups made by addSubPopup are not in that list.
    auto add = [&b, this](const char* popup, const char* id, const QString& caption) {
        QAction* a = b.addTool(QString::fromLatin1(popup), QString::fromLatin1(id), caption);
        m_tools << a;
        return a;
    };
    auto sep = [&b](const char* popup) { b.addSeparator(QString::fromLatin1(popup)); };
    m_tools << b.addMenuHeading(QStringLiteral("ID_File"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    add("ID_File", "ID_Open", QStringLiteral("開く(&O)"));
    sep("ID_File");
    add("ID_File", "ID_Save", QStringLiteral("保存(&S)"));
    add("ID_File", "ID_AsSave", QStringLiteral("名前を付けて保存(&A)"));
    add("ID_File", "ID_Save_Option", QStringLiteral("保存設定(&E)"));
    sep("ID_File");
    add("ID_File", "ID_Delete", QStringLiteral("削除(&D)"));
    sep("ID_File");
    add("ID_File", "ID_Print", QStringLiteral("印刷(&P)"));
    add("ID_File", "ID_Mail", QStringLiteral("ﾒｰﾙ送信(&M)"));
    sep("ID_File");
    add("ID_File", "ID_Property", QStringLiteral("プロパティ(&R)"));
    sep("ID_File");
    add("ID_File", "ID_Close", QStringLiteral("戻る(&C)"));
    m_tools << b.addMenuHeading(QStringLiteral("ID_Edit"), QStringLiteral("編集(&E)"));
    add("ID_Edit", "ID_Image_Undo", QStringLiteral("元に戻す(&U)"));
    add("ID_Edit", "ID_Image_Redo", QStringLiteral("やり直し(&R)"));
    sep("ID_Edit");
    add("ID_Edit", "ID_Image_Refresh", QStringLiteral("最初の状態に戻す(&F)"));
    m_tools << b.addMenuHeading(QStringLiteral("ID_Image_Menu"), QStringLiteral("画像(&I)"));
    add("ID_Image_Menu", "ID_Image_Edit", QStringLiteral("画像編集(&E)"));
    sep("ID_Image_Menu");
    add("ID_Image_Menu", "ID_Image_Resize", QStringLiteral("リサイズ(&R)"));
    add("ID_Image_Menu", "ID_Image_Trim", QStringLiteral("トリミング(&T)"));
    add("ID_Image_Menu", "ID_Image_Rotate", QStringLiteral("回転・反転(&O)"));
    add("ID_Image_Menu", "ID_Image_Secret", QStringLiteral("電子透かし(&S)"));
    sep("ID_Image_Menu");
    add("ID_Image_Menu", "ID_Image_Comment", QStringLiteral("画像コメント(&C)"));
    add("ID_Image_Menu", "ID_DefEasyComment", QStringLiteral("簡易コメント初期設定(&C)"));
    sep("ID_Image_Menu");
    add("ID_Image_Menu", "ID_Image_AutoResize", QStringLiteral("自動リサイズ設定(&A)"));
    add("ID_Image_Menu", "ID_Image_AutoSecret", QStringLiteral("自動透かし設定(&U)"));
    m_tools << b.addMenuHeading(QStringLiteral("ID_View"), QStringLiteral("表示(&V)"));
    QMenu* zoom = b.addSubPopup(QStringLiteral("ID_View"), QStringLiteral("ID_Zoom_Menu"), QStringLiteral("ｽﾞｰﾑ(&Z)"));
    // An action group is exclusive by default, so checking one zoom entry unchecks the former one.
    auto* zoomGroup = new QActionGroup(this);
    zoomGroup->setObjectName(QStringLiteral("ズーム"));
    // An entry with a null id stands for a separator. The access key of 200% is its 0, which
    // leaves 2 to 25%.
    const QList<std::pair<const char*, QString>> zooms{
        {"ID_Zoom_Page", QStringLiteral("ﾍﾟｰｼﾞ全体(&P)")}, {"ID_Zoom_Width", QStringLiteral("ﾍﾟｰｼﾞ幅(&W)")},
        {"ID_Zoom_Height", QStringLiteral("ﾍﾟｰｼﾞ高さ(&H)")}, {nullptr, {}},
        {"ID_Zoom_800", QStringLiteral("&800%")}, {"ID_Zoom_600", QStringLiteral("&600%")},
        {"ID_Zoom_400", QStringLiteral("&400%")}, {"ID_Zoom_200", QStringLiteral("2&00%")},
        {"ID_Zoom_100", QStringLiteral("&100%")}, {"ID_Zoom_75", QStringLiteral("&75%")},
        {"ID_Zoom_50", QStringLiteral("&50%")}, {"ID_Zoom_25", QStringLiteral("&25%")}};
    for (const auto& [id, caption] : zooms) {
        if (id == nullptr) {
            zoom->addSeparator();
            continue;
        }
        QAction* a = add("ID_Zoom_Menu", id, caption);
        a->setCheckable(true);
        zoomGroup->addAction(a);
    }
    // The check mark is the state itself: FormLoad sets it from Settings.ShowPanWindow and
    // FormUnload reads it back. The ruler and grid tools below work the same way.
    add("ID_View", "ID_PanWindow", QStringLiteral("ﾊﾟﾝｳｨﾝﾄﾞｳ表示(&P)"))->setCheckable(true);
    sep("ID_View");
    add("ID_View", "ID_MoveLeft", QStringLiteral("前の画像(&B)"));
    add("ID_View", "ID_MoveRight", QStringLiteral("次の画像(&N)"));
    sep("ID_View");
    add("ID_View", "ID_Screen_Ruler", QStringLiteral("定規表示(&R)"))->setCheckable(true);
    add("ID_View", "ID_Screen_Grid", QStringLiteral("グリッド表示(&G)"))->setCheckable(true);
    m_tools << b.addMenuHeading(QStringLiteral("ID_Tool"), QStringLiteral("ツール(&T)"));
    add("ID_Tool", "ID_Plan", QStringLiteral("間取編集(&R)"));
    sep("ID_Tool");
    b.addSubPopup(QStringLiteral("ID_Tool"), QStringLiteral("ID_Explorer_Menu"), QStringLiteral("外部アプリで表示(&T)"));
    add("ID_Explorer_Menu", "ID_Explorer_Source", QStringLiteral("元画像(&S)"));
    add("ID_Explorer_Menu", "ID_Explorer_Edit", QStringLiteral("編集画像(&E)"));

    // The button bar shows the menu tools themselves, so a tool's state is one.
    QToolBar* band = b.band();
    // Looks the tool up by its id, so the menus above have to be filled first.
    auto button = [&](const char* id) { band->addAction(b.tool(QString::fromLatin1(id))); };
    button("ID_Open");
    button("ID_Save");
    button("ID_Print");
    band->addSeparator();
    button("ID_Delete");
    band->addSeparator();
    button("ID_Mail");
    band->addSeparator();
    button("ID_Plan");
    // The button is an action of its own but shares the popup of the image menu, so the entries in
    // both places are the same actions.
    QAction* imageButton = b.addButton(QStringLiteral("ID_Image_Button"), QStringLiteral("画像操作(&I)"));
    imageButton->setMenu(b.popup(QStringLiteral("ID_Image_Menu")));
    // A menu button, not a split one: a click anywhere on it opens the list.
    if (auto* menuButton = qobject_cast<QToolButton*>(band->widgetForAction(imageButton)))
        menuButton->setPopupMode(QToolButton::InstantPopup);
    m_tools << imageButton;
    band->addSeparator();
    QAction* zoomButton = b.addButton(QStringLiteral("ID_Zoom_Button"), QStringLiteral("ｽﾞｰﾑ(&Z)"));
    zoomButton->setMenu(zoom);
    // A drop-down button: the button part steps the zoom, its arrow opens the zoom list.
    if (auto* dropDown = qobject_cast<QToolButton*>(band->widgetForAction(zoomButton)))
        dropDown->setPopupMode(QToolButton::MenuButtonPopup);
    m_tools << zoomButton;
    band->addSeparator();
    button("ID_MoveLeft");
    button("ID_MoveRight");
    band->addSeparator();
    button("ID_Close");
    auto* span = new VbTextBox(QStringLiteral("ID_Screen_GridSpan"), nullptr);
    // Set before buildWindow connects textChanged, so ApplyScreenOptions is not called for this
    // first text.
    span->setText(QStringLiteral("10"));
    // The box takes the digits and Backspace only; Enter is discarded too.
    connect(span, &VbTextBox::KeyPress, this, [](int& key) { VbKeys::keepDigits(key, false); });
    span->setMaximumWidth(48);
    b.addMenuWidgetTool(QStringLiteral("ID_View"), QStringLiteral("ID_Screen_GridSpan"), QStringLiteral("グリッド間隔(&S)"), span);
    auto* unit = new QComboBox;
    unit->setObjectName(QStringLiteral("ID_Screen_Unit"));
    unit->addItems({QStringLiteral("ﾋﾟｸｾﾙ"), QStringLiteral("ﾐﾘﾒｰﾄﾙ"), QStringLiteral("ｲﾝﾁ")});
    b.addSeparator(QStringLiteral("ID_View"));
    b.addMenuWidgetTool(QStringLiteral("ID_View"), QStringLiteral("ID_Screen_Unit"), QStringLiteral("画面単位"), unit);
    connect(m_bar, &ToolBar::toolClick, this, &dImageViewEx::ToolbarCommand);
    // Connected after addItems, since filling an empty combo box selects its first entry and would
    // raise the signal during the build.
    connect(unit, &QComboBox::currentIndexChanged, this, [this] { ApplyScreenOptions(); });
}

void dImageViewEx::buildWindow() {
    // Comes first because the layout below takes the menu bar and the button band from m_bar.
    buildTools();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->setMenuBar(m_bar->menuBar());
    root->addWidget(m_bar->band());

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter->setChildrenCollapsible(false);
    auto* imagePane = new QWidget;
    imagePane->setObjectName(QStringLiteral("imagekit"));
    auto* imageLayout = new QVBoxLayout(imagePane);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_ws = new ImageWorkspace;
    m_ws->setObjectName(QStringLiteral("ImageKit1"));
    m_ws->setMinimumSize(200, 150);
    imageLayout->addWidget(m_ws);
    m_splitter->addWidget(imagePane);
    // The splitter alone has a stretch factor and takes the height that the band and the status
    // bar leave.
    root->addWidget(m_splitter, 1);
    connect(m_ws, &ImageWorkspace::fileDropped, this, &dImageViewEx::DropFile);
    connect(m_ws, &ImageWorkspace::selectionChanged, this, &dImageViewEx::selectionMade);
    // A zoom made in the workspace itself is copied back into ZoomFactor, so the viewer's value
    // and its text follow what is on screen.
    connect(m_ws, &ImageWorkspace::scaleChangedByUser, this, [this] {
        ZoomFactor = m_ws->scale();
        ShowZoomText();
    });
    connect(m_ws, &ImageWorkspace::userClosedPanWindow, this, [this] {
        // Acts only while the tool is still checked; with the check already gone there is nothing
        // left to close from here.
        if (tool(QStringLiteral("ID_PanWindow"))->isChecked())
            ClosePanWindow(true);
    });

    // The save-category ribbons and the automatic-processing switches live on their
    // tool panels.
    auto* category = new QWidget;
    category->setObjectName(QStringLiteral("pnSaveCategory"));
    auto* categoryLayout = new QHBoxLayout(category);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    auto* categoryGroup = new QButtonGroup(this);
    // Five entries so that the kind can serve as the index. Kind 3 has no ribbon and stays null,
    // so a loop over the list has to test each entry.
    m_saveCategory.fill(nullptr, 5);
    const QList<std::tuple<int, QString, QString>> kinds{
        {0, QStringLiteral("原紙"), QStringLiteral("原紙画像の保存設定です")},
        {1, QStringLiteral("間取"), QStringLiteral("間取画像の保存設定です")},
        {2, QStringLiteral("写真"), QStringLiteral("写真画像の保存設定です")},
        {4, QStringLiteral("地図"), QStringLiteral("地図画像の保存設定です")}};
    for (const auto& [kind, caption, tip] : kinds) {
        QToolButton* r = Ribbon::add(categoryGroup, QStringLiteral("rbtnSaveCategory"), kind, caption, tip,
                                     Ribbon::kPaleYellow);
        categoryLayout->addWidget(r);
        m_saveCategory[kind] = r;
        // toggled is used instead of clicked so that setChecked in FormLoad reaches
        // saveCategoryClicked too, and so that the released ribbon reports as well. The lambda
        // holds its own copy of the kind, as the loop variable is gone when it runs.
        connect(r, &QToolButton::toggled, this, [this, k = kind](bool on) { saveCategoryClicked(k, on); });
    }
    // The category panel and the two check boxes are made before buildToolPane, because they are
    // placed on the tool panels and not in this layout.
    m_saveCategoryPanel = category;
    m_autoResize = wrappingCheck(QStringLiteral("chkAutoResize"), QStringLiteral("新しい画像を開くときは自動的にリサイズする"));
    m_autoSecret = wrappingCheck(QStringLiteral("chkAutoSecret"), QStringLiteral("新しい画像を開くときは電子透かしを自動的に付ける"));
    buildToolPane();

    // Only created here; FormLoad starts it and FormUnload stops it.
    m_refresh = new QTimer(this);
    m_refresh->setObjectName(QStringLiteral("tmrInterval"));
    connect(m_refresh, &QTimer::timeout, this, &dImageViewEx::RefreshTools);
    auto* span = m_bar->toolWidget(QStringLiteral("ID_Screen_GridSpan"));
    connect(qobject_cast<QLineEdit*>(span), &QLineEdit::textChanged, this, [this] { ApplyScreenOptions(true); });
    // The box has two routes: each change of the text applies the grid at once, while
    // gridSpanEdited waits for the end of the editing.
    InputText::followEditEnd(qobject_cast<QLineEdit*>(span), [this] { gridSpanEdited(); });

    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 1; i <= 5; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusBar1(%1)").arg(i));
        // Panel 2 takes the spare width; the others keep the width of their text. The panels count
        // from 1, so panel 1 is entry 0 of m_panels.
        bar->addWidget(panel, i == 2 ? 1 : 0);
        m_panels << panel;
    }
    root->addWidget(bar);
}

namespace {

// The 112 tab stops of the dialog in their order, by control name.
QStringList tabStopNames() {
    QStringList n;
    auto indexed = [&n](const char* name, std::initializer_list<int> indexes) {
        for (int i : indexes)
            n << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    };
    auto plain = [&n](std::initializer_list<const char*> names) {
        for (const char* name : names)
            n << QString::fromLatin1(name);
    };
    // Adds the 27 check boxes of one slot panel, where 3 and 10 do not occur. The base separates
    // the two panels: slotBoxes(100) starts with chkGazou(100), (101), (102), (111), (112), (104)
    // and ends with (128), (109).
    auto slotBoxes = [&](int base) {
        QList<int> order{0, 1, 2, 11, 12, 4, 5, 6, 7, 8};
        for (int s = 13; s <= 27; ++s)
            order << s;
        order << 28 << 9;
        for (int s : std::as_const(order))
            n << QStringLiteral("chkGazou(%1)").arg(base + s);
    };
    // Save panel.
    indexed("rbtnSaveCategory", {0, 1, 2, 4});
    indexed("optSavePriority", {0});
    plain({"slidJpegQuantum"});
    indexed("optSavePriority", {1});
    plain({"txtJpegFileSize", "chkJpegProgressive"});
    indexed("optJpegSubsamp", {0, 1, 2});
    // Resize panel and its slots.
    indexed("optAspectResize", {0});
    plain({"chkNotResize"});
    indexed("optAspectResize", {1});
    indexed("optSelectResize", {0});
    plain({"cobFixedSize"});
    indexed("optSelectResize", {1});
    plain({"txtSpecWidth", "txtSpecHeight"});
    indexed("optSelectResize", {2});
    plain({"txtRatioSize", "chkSourceResize", "pbResizeExec", "chkAutoResize"});
    slotBoxes(0);
    // Trim, rotate, comments.
    plain({"txtUpTrim", "txtLeftTrim", "txtDownTrim", "txtRightTrim", "pbTrimExec"});
    indexed("pbRotateExec", {0, 1, 2, 3});
    plain({"txtRotateAngle", "chkCutRotate", "chkSourceRotate", "pbRotateAngleExec"});
    plain({"txtImageComment", "txtImageSimpleComment"});
    // Watermark panel and its slots.
    plain({"txtSecretString", "txtSecretOpacity"});
    indexed("optSecretBorder", {0, 1});
    indexed("optSecretAlign", {0, 1});
    indexed("optSecretAlignPos", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    plain({"txtSecretAlignWidth", "txtSecretAlignHeight", "pbSecretExec"});
    slotBoxes(100);
    return n;
}

} // namespace

void dImageViewEx::SetTabOrder() {
    // A new object for each showing; FormUnload drops it again.
    m_tabs = std::make_unique<cTabOrder>();
    m_tabs->setTargetForm(this);
    m_tabs->DisableTabs();
    // The panels hold the controls; a name without its control is skipped.
    QList<QWidget*> order;
    for (const QString& name : tabStopNames())
        if (QWidget* w = findChild<QWidget*>(name))
            order << w;
    m_tabs->AddTabs(order);
}

// Prepares the dialog for one showing. The caller's fields, such as IsExtendMode, ImgIndex,
// TempDirectory and SystemDataFile, must be set before, since the work file, the settings and the
// pressed ribbon follow from them.
bool dImageViewEx::FormLoad() {
    // The minimized state is removed before the placement is restored, so the window does not open
    // as an icon. The other state bits are kept.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Uses the same entry number as the save in FormUnload; the two have to stay alike for the
    // window to come back where it was.
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::A, SysLib::PlacementKeep::All, kMinWidth,
                                   kMinHeight);
    setWindowTitle(QStringLiteral("画像表示"));
    ToolState = ToolNone;
    ZoomMode = ZoomActualSize;
    ZoomFactor = 1.0;
    ZoomStep = 8;
    m_closeApproved = false;
    KeepOpenAfterSave = false;
    PlanWarningAccepted = false;
    if (AllowAllFiles) {
        OpenFilter = QStringLiteral("全てのファイル |*.*|") + kImageEntries;
        OpenExtensions = QStringLiteral("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif");
        DefaultExtension = QStringLiteral("jpg");
    } else {
        OpenFilter = kImageEntries;
        OpenExtensions = QStringLiteral("*;jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif");
        DefaultExtension = QStringLiteral("*;jpg");
    }
    // In the caller's temporary folder; without one, in this process's own work folder.
    QString workFolder = TempDirectory.isEmpty() ? QString() : AppEnv::nativePath(TempDirectory);
    if (!workFolder.isEmpty() && !workFolder.endsWith(u'/'))
        workFolder += u'/';
    if (workFolder.isEmpty() || !QDir().mkpath(workFolder))
        workFolder = ProcessFolders::path(QStringLiteral("imageview"));
    // The GUID gives each showing a work file of its own, so two viewers in one folder do not
    // overwrite each other's estimate.
    WorkFile = workFolder + mGuid::CreateGuidString() + QStringLiteral(".jpg");
    // Every tool starts from its design state; the entry operation sets the mode's.
    for (QAction* a : std::as_const(m_tools)) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    SetTabOrder();
    m_autoResize->setVisible(IsExtendMode);
    m_autoSecret->setVisible(IsExtendMode);

    // Read before any control is filled; the rest of the method only spreads these values.
    Settings = cImageViewSettings::Read(SystemDataFile);
    m_loaded = true;
    // Save panel: the free files save with the master set, a slot with its kind's set.
    m_saveCategoryPanel->setVisible(!IsExtendMode);
    // An exclusive group keeps its pressed ribbon: every ribbon starts released.
    m_saveCategory[0]->group()->setExclusive(false);
    for (QAbstractButton* r : std::as_const(m_saveCategory)) {
        if (r != nullptr) {
            // Without the blocker, releasing a ribbon would run saveCategoryClicked, which stores
            // the controls' values from the last showing over the sets just read.
            const QSignalBlocker quiet(r);
            r->setChecked(false);
        }
    }
    // Exclusive again before a ribbon is pressed, so that later clicks release the former one.
    m_saveCategory[0]->group()->setExclusive(true);
    if (IsExtendMode) {
        ShowJpegParams(-1);
    } else {
        // Pressing the ribbon runs saveCategoryClicked, which fills the panel with that kind's
        // set. Kind 3 is a null entry and kind 5 lies past the end of the five entries, so neither
        // presses a ribbon.
        const int kind = ImageObject().Photo_GroupGet(ImgIndex);
        if (kind >= 0 && kind < m_saveCategory.size() && m_saveCategory[kind] != nullptr)
            m_saveCategory[kind]->setChecked(true);
    }
    m_autoResize->setChecked(Settings.AutoResize);
    m_autoSecret->setChecked(Settings.AutoSecret);
    tool(QStringLiteral("ID_Screen_Ruler"))->setChecked(Settings.ShowRuler);
    tool(QStringLiteral("ID_Screen_Grid"))->setChecked(Settings.ShowGrid);
    tool(QStringLiteral("ID_PanWindow"))->setChecked(Settings.ShowPanWindow);
    // Setting the text and the unit runs ApplyScreenOptions through their signals when the value
    // changes; the ruler and grid tools are therefore checked before these two lines.
    qobject_cast<QLineEdit*>(m_bar->toolWidget(QStringLiteral("ID_Screen_GridSpan")))->setText(Settings.GridSpan);
    qobject_cast<QComboBox*>(m_bar->toolWidget(QStringLiteral("ID_Screen_Unit")))->setCurrentIndex(Settings.DispUnit);
    IsPanWindowShown = false;
    InitPanWindow();
    showToolSettings();
    fillDefaultComments();
    showDefaultShortComment();
    for (int i = 1; i <= 5; ++i)
        setPanel(i, QString());
    m_bar->setTag(QStringLiteral("ID_Save"), QString());
    // RefreshTools runs every 100 ms from here on, so this comes last, when the settings and the
    // controls are in place.
    m_refresh->start(100);
    return true;
}

// Undoes FormLoad in steps: stop what runs, close what is open, collect and write the settings,
// then drop the work file and the pictures. The controls themselves stay, so FormLoad can prepare
// the same dialog again.
void dImageViewEx::FormUnload() {
    // A second call, or one without a FormLoad before it, does nothing; otherwise settings that
    // were never loaded would be written to the file.
    if (!m_loaded)
        return;
    // Cleared first, so that a preview still queued by ShowSizeEstimate gives up instead of
    // filling a closed panel.
    m_loaded = false;
    // Stopped before the rest, so that RefreshTools does not run on a dialog that is being
    // cleared.
    m_refresh->stop();
    if (IsPanWindowShown)
        ClosePanWindow(false);
    // A close that skipped the question still merges and stores the edit bar.
    closeEditBarIfOpen();
    ShowToolPanel(false, -1);
    SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
    // This and the assignments below must stay ahead of Settings.Write; a value collected later
    // would not reach the file.
    storeToolSettings();
    Settings.AutoResize = m_autoResize->isChecked();
    Settings.AutoSecret = m_autoSecret->isChecked();
    Settings.ShowRuler = tool(QStringLiteral("ID_Screen_Ruler"))->isChecked();
    Settings.ShowGrid = tool(QStringLiteral("ID_Screen_Grid"))->isChecked();
    Settings.ShowPanWindow = tool(QStringLiteral("ID_PanWindow"))->isChecked();
    // Left in sight by the close request, or opened again by the panel's zoom above: it goes
    // with the window.
    m_ws->hidePanWindow();
    IsPanWindowShown = false;
    Settings.GridSpan = qobject_cast<QLineEdit*>(m_bar->toolWidget(QStringLiteral("ID_Screen_GridSpan")))->text();
    Settings.DispUnit =
        std::max(0, qobject_cast<QComboBox*>(m_bar->toolWidget(QStringLiteral("ID_Screen_Unit")))->currentIndex());
    // The JPEG, watermark and grid settings set here are what the next viewer and import
    // read: a file that did not take them is told.
    if (!Settings.Write(SystemDataFile))
        showError(VbError(75, VbError::describe(75), QStringLiteral("dImageViewEx.FormUnload")),
                  {.title = windowTitle(), .procedure = QStringLiteral("dImageViewEx.FormUnload"), .parent = this});
    DispCode.clear();
    Edition.clear();
    Symbol = -1;
    PageIndex = -1;
    IsNewImage = false;
    IsModified = false;
    // The work file belongs to this showing alone and goes with it. The write permission is set
    // first because Windows does not delete a read-only file.
    if (!WorkFile.isEmpty() && QFile::exists(WorkFile)) {
        QFile::setPermissions(WorkFile, QFile::permissions(WorkFile) | QFile::WriteOwner);
        QFile::remove(WorkFile);
    }
    m_tabs.reset();
    // The dialog object may live on after the unload, so the pictures and the encoded bytes are
    // let go here and not left to the destructor.
    BackupImage = QImage();
    ToolUndoImage = QImage();
    ToolRedoImage = QImage();
    BaseImage = QImage();
    LoadedImage = QImage();
    m_picture = QImage();
    m_encoded.clear();
    m_ws->setSelectMode(false, false, false);
    m_ws->setImage(QImage());
}
