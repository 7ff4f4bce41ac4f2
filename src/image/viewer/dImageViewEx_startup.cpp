// The dialog's window and its start-up and shut-down: the tools, the workspace (the
// picture shown whole), the save-category ribbons and automatic-processing switches,
// the status bar; placement entry 44, the work file, the settings pass.
#include "image/viewer/dImageViewEx.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/cImageObject.h"
#include "core/input/cTabOrder.h"
#include "core/os/ProcessFolders.h"
#include "core/os/mGuid.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/ToolBar.h"

namespace {

constexpr int kWindowEntry = 44;
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 480;

const QString kImageEntries = QStringLiteral(
    "JPG Files |*.jpg|JPEG Files |*.jpeg|BMP Files |*.bmp|PNG Files |*.png|PCX Files |*.pcx|"
    "FPX Files |*.fpx|TIF Files |*.tif|TIFF Files |*.tiff|GIF Files |*.gif|");

} // namespace

// The workspace: the picture fitted into the view (whole page); a dropped file goes
// to the dialog.
class ImageViewPane : public QWidget {
public:
    explicit ImageViewPane(dImageViewEx* dialog) : m_dialog(dialog) {
        setObjectName(QStringLiteral("ImageKit1"));
        setAcceptDrops(true);
        setMinimumSize(200, 150);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        setPalette(p);
    }
    void setPicture(const QImage& image) {
        m_image = image;
        m_scaled = QPixmap();
        update();
    }
    const QImage& shown() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_image.isNull())
            return;
        const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio).boundedTo(m_image.size());
        if (m_scaled.size() != fitted)
            m_scaled = QPixmap::fromImage(m_image.scaled(fitted, Qt::KeepAspectRatio, Qt::FastTransformation));
        QPainter painter(this);
        painter.drawPixmap((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, m_scaled);
    }
    void resizeEvent(QResizeEvent*) override { m_scaled = QPixmap(); }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return;
        event->acceptProposedAction();
        m_dialog->DropFile(urls.first().toLocalFile());
    }

private:
    dImageViewEx* m_dialog;
    QImage m_image;
    QPixmap m_scaled;
};

dImageViewEx::dImageViewEx() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dImageViewEx"));
    setWindowTitle(QStringLiteral("画像表示"));
    setSizeGripEnabled(true);
    OpenFilter = kImageEntries;
    OpenExtensions = QStringLiteral("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif");
    DefaultExtension = QStringLiteral("jpg");
    buildWindow();
}

void dImageViewEx::buildTools() {
    m_bar = new ToolBar(QStringLiteral("SSActiveToolBars1"), this);
    ToolBar& b = *m_bar;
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
    auto* zoomGroup = new QActionGroup(this);
    zoomGroup->setObjectName(QStringLiteral("ズーム"));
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
    QAction* imageButton = b.addButton(QStringLiteral("ID_Image_Button"), QStringLiteral("画像操作(&I)"));
    imageButton->setMenu(b.popup(QStringLiteral("ID_Image_Menu")));
    m_tools << imageButton;
    band->addSeparator();
    QAction* zoomButton = b.addButton(QStringLiteral("ID_Zoom_Button"), QStringLiteral("ｽﾞｰﾑ(&Z)"));
    zoomButton->setMenu(zoom);
    m_tools << zoomButton;
    band->addSeparator();
    button("ID_MoveLeft");
    button("ID_MoveRight");
    band->addSeparator();
    button("ID_Close");
    auto* span = new QLineEdit(QStringLiteral("10"));
    span->setObjectName(QStringLiteral("ID_Screen_GridSpan"));
    span->setMaximumWidth(48);
    b.addWidgetTool(QStringLiteral("ID_Screen_GridSpan"), span);
    auto* unit = new QComboBox;
    unit->setObjectName(QStringLiteral("ID_Screen_Unit"));
    unit->addItems({QStringLiteral("ﾋﾟｸｾﾙ"), QStringLiteral("ﾐﾘﾒｰﾄﾙ"), QStringLiteral("ｲﾝﾁ")});
    b.addWidgetTool(QStringLiteral("ID_Screen_Unit"), unit);
    connect(m_bar, &ToolBar::toolClick, this, &dImageViewEx::toolClick);
}

void dImageViewEx::buildWindow() {
    buildTools();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->setMenuBar(m_bar->menuBar());
    root->addWidget(m_bar->band());

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("SSSplitter1"));
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("pnTools"));
    auto* paneLayout = new QVBoxLayout(pane);
    auto* category = new QWidget;
    category->setObjectName(QStringLiteral("pnSaveCategory"));
    auto* categoryLayout = new QHBoxLayout(category);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    auto* categoryGroup = new QButtonGroup(this);
    m_saveCategory.fill(nullptr, 5);
    const QList<std::pair<int, QString>> kinds{{0, QStringLiteral("原紙")}, {1, QStringLiteral("間取")},
                                               {2, QStringLiteral("写真")}, {4, QStringLiteral("地図")}};
    for (const auto& [kind, caption] : kinds) {
        auto* r = new QToolButton;
        r->setObjectName(QStringLiteral("rbtnSaveCategory(%1)").arg(kind));
        r->setText(caption);
        r->setCheckable(true);
        categoryGroup->addButton(r, kind);
        categoryLayout->addWidget(r);
        m_saveCategory[kind] = r;
    }
    paneLayout->addWidget(category);
    m_autoResize = new QCheckBox(QStringLiteral("新しい画像を開く時に自動リサイズします"));
    m_autoResize->setObjectName(QStringLiteral("chkAutoResize"));
    m_autoSecret = new QCheckBox(QStringLiteral("新しい画像を開く時に電子透かしを付けます"));
    m_autoSecret->setObjectName(QStringLiteral("chkAutoSecret"));
    paneLayout->addWidget(m_autoResize);
    paneLayout->addWidget(m_autoSecret);
    paneLayout->addStretch();
    splitter->addWidget(pane);
    m_view = new ImageViewPane(this);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 1);
    root->addWidget(splitter, 1);

    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 1; i <= 5; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusBar1(%1)").arg(i));
        bar->addWidget(panel, i == 2 ? 1 : 0);
        m_panels << panel;
    }
    root->addWidget(bar);
}

void dImageViewEx::ApplyZoom(int mode, double factor, bool) {
    ZoomMode = mode;
    ZoomFactor = factor;
    m_view->setPicture(m_picture);
    setPanel(5, QStringLiteral("ｽﾞｰﾑ : ﾍﾟｰｼﾞ全体"));
}

void dImageViewEx::SetTabOrder() {
    m_tabs = std::make_unique<cTabOrder>();
    m_tabs->setTargetForm(this);
    m_tabs->DisableTabs();
    QList<QWidget*> order;
    for (int kind : {0, 1, 2, 4})
        order << m_saveCategory[kind];
    order << m_autoResize;
    m_tabs->AddTabs(order);
}

bool dImageViewEx::FormLoad() {
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::A, SysLib::PlacementKeep::All, kMinWidth,
                                   kMinHeight);
    ZoomMode = 3;
    ZoomFactor = 1.0;
    ZoomStep = 8;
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
    WorkFile = ProcessFolders::path(QStringLiteral("imageview")) + mGuid::CreateGuidString() + QStringLiteral(".jpg");
    // Every tool starts from its design state; the entry operation sets the mode's.
    for (QAction* a : std::as_const(m_tools)) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    SetTabOrder();
    m_autoResize->setVisible(IsExtendMode);
    m_autoSecret->setVisible(IsExtendMode);

    Settings = cImageViewSettings::Read(SystemDataFile);
    m_loaded = true;
    // Save panel: the free files save with the master set, a slot with its kind's set.
    findChild<QWidget*>(QStringLiteral("pnSaveCategory"))->setVisible(!IsExtendMode);
    if (!IsExtendMode) {
        const int kind = ImageObject().Photo_GroupGet(ImgIndex);
        if (kind >= 0 && kind < m_saveCategory.size() && m_saveCategory[kind] != nullptr)
            m_saveCategory[kind]->setChecked(true);
    }
    m_autoResize->setChecked(Settings.AutoResize);
    m_autoSecret->setChecked(Settings.AutoSecret);
    tool(QStringLiteral("ID_Screen_Ruler"))->setChecked(Settings.ShowRuler);
    tool(QStringLiteral("ID_Screen_Grid"))->setChecked(Settings.ShowGrid);
    tool(QStringLiteral("ID_PanWindow"))->setChecked(Settings.ShowPanWindow);
    qobject_cast<QLineEdit*>(m_bar->toolWidget(QStringLiteral("ID_Screen_GridSpan")))->setText(Settings.GridSpan);
    qobject_cast<QComboBox*>(m_bar->toolWidget(QStringLiteral("ID_Screen_Unit")))->setCurrentIndex(Settings.DispUnit);
    for (int i = 1; i <= 5; ++i)
        setPanel(i, QString());
    return true;
}

void dImageViewEx::FormUnload() {
    if (!m_loaded)
        return;
    m_loaded = false;
    SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
    Settings.AutoResize = m_autoResize->isChecked();
    Settings.AutoSecret = m_autoSecret->isChecked();
    Settings.ShowRuler = tool(QStringLiteral("ID_Screen_Ruler"))->isChecked();
    Settings.ShowGrid = tool(QStringLiteral("ID_Screen_Grid"))->isChecked();
    Settings.ShowPanWindow = tool(QStringLiteral("ID_PanWindow"))->isChecked();
    Settings.GridSpan = qobject_cast<QLineEdit*>(m_bar->toolWidget(QStringLiteral("ID_Screen_GridSpan")))->text();
    Settings.DispUnit =
        std::max(0, qobject_cast<QComboBox*>(m_bar->toolWidget(QStringLiteral("ID_Screen_Unit")))->currentIndex());
    Settings.Write(SystemDataFile);
    DispCode.clear();
    Edition.clear();
    Symbol = -1;
    PageIndex = -1;
    IsNewImage = false;
    IsModified = false;
    if (!WorkFile.isEmpty() && QFile::exists(WorkFile)) {
        QFile::setPermissions(WorkFile, QFile::permissions(WorkFile) | QFile::WriteOwner);
        QFile::remove(WorkFile);
    }
    m_tabs.reset();
    BackupImage = QImage();
    ToolUndoImage = QImage();
    ToolRedoImage = QImage();
    BaseImage = QImage();
    LoadedImage = QImage();
    m_picture = QImage();
    m_view->setPicture(QImage());
}
