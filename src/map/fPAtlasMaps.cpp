/*
 * Runs the one map window: it builds the bars around a map panel, fills them for a property and
 * stores the settings again. Requests arrive through the factories of registerWindow; applyRequest
 * must store the property's data before MapActive, which loads the window once, reads the settings
 * and starts Timer1. Its tick waits for the map layers and then does the first positioning.
 * m_MapCode decides the panel class and settings section, m_MapMode which tools and points are
 * used, with 0 as the full set. The window is kept and reused until unload saves and deletes it.
 */
#include "map/fPAtlasMaps.h"
#include "core/input/cTabOrder.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/KtFile.h"
#include "core/config/MapSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_windows.h"
#include "map/IMapOwner.h"
#include "map/fPAtlasMapsRequest.h"
#include "map/panels/cPAtlasPanelEvent.h"
#include "map/panels/fPAtlasPanelSV.h"
#include "map/panels/fPAtlasPanelW2.h"
#include "core/log/ErrorInfo.h"
#include "platform/vb/VbError.h"
#include "platform/dialogs/MessageService.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/controls/StoredLength.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/text/TextConvert.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/WindowFrame.h"

namespace {

// Restoring and saving the placement share this entry number; changing it would lose the stored
// position.
constexpr int kWindowEntry = 41;
constexpr int kMinWidth = 900;
constexpr int kMinHeight = 650;
constexpr int kBarHeightTwips = 435;

// The warning strip: full width, 300 twips high, over the top edge of the map area.
void placeWarning(QWidget* strip, const QWidget* area) {
    if (strip == nullptr || area == nullptr)
        return;
    // Strip and area are children of the same window, so the area's coordinates can be used as
    // they are.
    strip->setGeometry(area->x(), area->y(), area->width(), strip->height());
}

bool isMapType(const QString& code) {
    // Letter case counts here, so the code has to be upper-cased first, as MapActive does.
    return code == cPAtlasMapsRegister::REG_PROATLAS_SV() || code == cPAtlasMapsRegister::REG_PROATLAS_W2()
           || code == cPAtlasMapsRegister::REG_PROATLAS_W3() || code == cPAtlasMapsRegister::REG_PLAIN_MAP();
}

// The drawn map needs no product data: it sits on the SV panel, whose view opens
// without a map package, and keeps its settings in the SV section.
bool onSvPanel(const QString& code) {
    return code == cPAtlasMapsRegister::REG_PROATLAS_SV() || code == cPAtlasMapsRegister::REG_PLAIN_MAP();
}

// The map-service picture: a map pin in the edition's colour (blue rental, green sales).
QPixmap mapServicePicture(bool sales) {
    // The coordinates below are drawn for a picture of 16 by 16 pixels and do not scale with this
    // value.
    constexpr int size = 16;
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor colour = sales ? QColor(0x1E, 0x7B, 0x34) : QColor(0x1F, 0x4E, 0xA8);
    QPainterPath pin;
    pin.moveTo(8, 15.5);
    pin.cubicTo(4, 10, 2, 8, 2, 6);
    // Starts at the left end (2, 6), where the first curve stopped, and runs clockwise over the
    // top to (14, 6), so the outline has no gap.
    pin.arcTo(QRectF(2, 0.5, 12, 11), 180, -180);
    pin.cubicTo(14, 8, 12, 10, 8, 15.5);
    g.setPen(QPen(colour.darker(150), 1));
    g.setBrush(colour);
    g.drawPath(pin);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(5.5, 3.5, 5, 5));
    return p;
}

// Item data of the label kinds and their keys in SetField.
const char16_t* const kLabelKeys[] = {u"ID_BUKKEN_NO",   u"ID_BUKKEN_CODE", u"ID_ADDRESS",
                                      u"ID_ADDRESS_ALL", u"ID_BUKKEN_NAME", u"ID_FREE"};

} // namespace

// Created by instance and deleted by unload. The object can exist without being loaded, which is
// why loaded also tests m_Loaded.
fPAtlasMaps* fPAtlasMaps::s_instance = nullptr;

double fPAtlasMaps::leadingNumber(const QString& text) {
    // Reads an optional sign, digits and one point and ignores the rest: "35.68N" gives 35.68,
    // "1.2.3" gives 1.2, and an empty or non-numeric text gives 0.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    bool dot = false;
    while (end < t.size() && (t[end].isDigit() || (!dot && t[end] == u'.'))) {
        dot = dot || t[end] == u'.';
        ++end;
    }
    return t.left(end).toDouble();
}

void fPAtlasMaps::registerWindow() {
    WindowRegistry::registerFactory<fPAtlasMapsRequest>(
        [](const FeatureRequest& from, const fPAtlasMapsRequest& r) -> QWidget* {
            fPAtlasMaps& window = instance();
            // Comes before MapActive because loading and reading the settings already use Edition,
            // EstCode and other values of the request.
            window.applyRequest(r);
            return window.MapActive(r.ProductCode, from.menu, r.Mode) ? &window : nullptr;
        });
    WindowRegistry::registerFactory<fPAtlasMapsKaiinRequest>(
        [](const FeatureRequest&, const fPAtlasMapsKaiinRequest& r) -> QWidget* {
            // This request only updates a loaded window and never creates one; the null result
            // means there is no window to show.
            if (fPAtlasMaps* window = loaded()) {
                // With -1 the request brings a new BukkenKokai instead of a state for the check
                // box. It is stored first because the call below judges by it.
                if (r.MemberOnly == -1)
                    window->BukkenKokai = r.BukkenKokai;
                window->BukkenKokai_GMapKaiin(r.EstNumber, r.MemberOnly);
            }
            return nullptr;
        });
    WindowRegistry::registerFactory<fPAtlasMapsUnloadRequest>(
        [](const FeatureRequest&, const fPAtlasMapsUnloadRequest&) -> QWidget* {
            // Null says that the window is gone or never was there; a refused close gives the
            // window back.
            return unloadAtProgramEnd() ? nullptr : s_instance;
        });
}

fPAtlasMaps& fPAtlasMaps::instance() {
    // Only constructs the object. Controls and map panel come later, in loadWindow.
    if (s_instance == nullptr)
        s_instance = new fPAtlasMaps();
    return *s_instance;
}

fPAtlasMaps* fPAtlasMaps::loaded() { return s_instance != nullptr && s_instance->m_Loaded ? s_instance : nullptr; }

void fPAtlasMaps::unload() {
    fPAtlasMaps* window = s_instance;
    if (window == nullptr)
        return;
    // A window never loaded has no controls to read settings from.
    if (window->m_Loaded)
        window->SaveWindowSettings();
    // Cleared before the delete, so that code running during the destruction finds no window
    // through s_instance.
    s_instance = nullptr;
    delete window;
}

bool fPAtlasMaps::unloadAtProgramEnd() {
    fPAtlasMaps* window = s_instance;
    if (window == nullptr)
        return true;
    // Only a loaded and visible window is asked whether it may close; a hidden one goes without a
    // question.
    if (window->m_Loaded && window->isVisible() && window->closeRefused())
        return false;
    unload();
    return true;
}

bool fPAtlasMaps::QueryEnd() {
    // Hidden, the window asked its question when its close command hid it.
    if (!m_Loaded || !isVisible())
        return true;
    if (closeRefused())
        return false;
    return askLocalinfoUnsaved(!localinfoAddMode());
}

fPAtlasMaps::fPAtlasMaps() : QWidget(nullptr) {
    setObjectName(QStringLiteral("fPAtlasMaps"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));   // every control of the window
    // Closing must not delete the object, because instance keeps handing out the same pointer.
    setAttribute(Qt::WA_DeleteOnClose, false);
    WindowFrame::setLeastOuterSize(this, kMinWidth, kMinHeight);
}

fPAtlasMaps::~fPAtlasMaps() {
    // The map is closed while the panel still exists. The event handler given to the panel is
    // released after it.
    if (m_Panel)
        m_Panel->MapClose();
    m_Panel.reset();
    m_event.reset();
    if (s_instance == this)
        s_instance = nullptr;
}

void fPAtlasMaps::applyRequest(const fPAtlasMapsRequest& r) {
    // Only stores the values. The window shows them after ReadWindowSettings and the first
    // positioning, so a new request on an open window has to pass through MapActive too.
    Edition = r.Edition;
    Symbol = r.Symbol;
    EstNumber = r.EstNumber;
    EstCode = r.EstCode;
    EstName = r.EstName;
    EstAddress1 = r.EstAddress1;
    EstAddress2 = r.EstAddress2;
    EstClass = r.EstClass;
    ImgIndex = r.ImgIndex;
    ImgUpload = r.ImgUpload;
    ImgMember = r.ImgMember;
    TempDirectory = r.TempDirectory;
    OutputDirectory = r.OutputDirectory;
    MailType = r.MailType;
    GMapKaiin = r.GMapKaiin;
    BukkenKokai = r.BukkenKokai;
}

// ---- opening ----------------------------------------------------------------

bool fPAtlasMaps::MapActive(const QString& mapCode, QWidget* owner, int mode) {
    // Code, owner and mode are stored before the tests because notifyDeactivated needs the owner
    // when the opening is refused.
    m_MapCode = mapCode.toUpper();
    m_owner = owner;
    m_MapMode = mode;
    if (!isMapType(m_MapCode)) {
        MsgBox::show(QStringLiteral("指定した地図ソフトはサポートしていません。"), MsgBox::vbExclamation,
                     QStringLiteral("操作エラー"), owner);
        notifyDeactivated();
        return false;
    }
    if (!cPAtlasMapsRegister::IsInstall(m_MapCode)) {
        // The title is available although the product is missing, since the register keeps an
        // entry for each product, installed or not.
        MsgBox::show(m_MapsRegister.Item(m_MapCode)->Title() + QStringLiteral(" がインストールされていません。"),
                     MsgBox::vbExclamation, QStringLiteral("設定エラー"), owner);
        if (m_MapMode == 1)
            notifyDeactivated();
        return false;
    }
    const bool first = !m_Loaded;
    // Done once. A later call keeps the existing controls and panel and only reads the settings
    // and positions again.
    if (first)
        loadWindow();
    show();  // maximised as restored
    // In front of its opener and active, also once the opener's click has been handled,
    // and once more when the second click of a double click on the opener has taken the
    // focus back to it (a window manager gives the focus to the window clicked).
    raise();
    activateWindow();
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) {
            raise();
            activateWindow();
        }
    });
    // Guarded, since the opener may be destroyed before the timer fires. The focus is taken back
    // only from the opener, so another window the user has turned to keeps it.
    QPointer<QWidget> opener = owner ? owner->window() : nullptr;
    QTimer::singleShot(QApplication::doubleClickInterval(), this, [this, opener] {
        if (isVisible() && opener && QApplication::activeWindow() == opener) {
            raise();
            activateWindow();
        }
    });
    // The order matters: the settings need the panel from loadWindow, and the tick of Timer1 uses
    // the points that ReadWindowSettings builds anew.
    ReadWindowSettings();
    // With -1 the check box is enabled or fixed by BukkenKokai; when it is enabled, its check mark
    // stays as it was.
    BukkenKokai_GMapKaiin(EstNumber, -1);
    Timer1->start();
    return true;
}

void fPAtlasMaps::SilentLoad(const QString& mapCode) {
    // Prepares the window without showing it. Settings and first positioning are left to a later
    // MapActive.
    m_MapCode = mapCode.toUpper();
    if (!m_Loaded)
        loadWindow();
}

void fPAtlasMaps::loadWindow() {
    m_SysDatPath = SettingsPaths::sysDatFile();
    m_SysHpPath = SettingsPaths::systemFile(QStringLiteral("SysHp.ini"));
    m_SysEnvPath = SettingsPaths::userFile(QStringLiteral("SysEnv.ini"));
    m_LastFolder = AppFolder() + QStringLiteral("Temp\\");
    m_LocalinfoFolder = AppFolder() + QStringLiteral("Html\\9\\");
    QDir().mkpath(AppEnv::nativePath(m_LocalinfoFolder));
    restorePlacement();
    // Builds the controls that the rest of this method uses, such as the map pane and Picture1.
    // SetTabOrder looks them up by name and so has to follow.
    InitToolbarsAndPanels();
    SetTabOrder();

    m_event.reset();
    // A panel from an earlier load is closed before it is destroyed.
    if (m_Panel) {
        m_Panel->MapClose();
        m_Panel.reset();
    }
    // Reset before MapOpen, so that Timer1 waits for the layers of this panel and not of an
    // earlier one.
    m_LayersLoaded = false;
    // Set even when no map code is given. The window then counts as loaded but has no panel, so
    // users of m_Panel have to test it.
    m_Loaded = true;
    if (m_MapCode.isEmpty())
        return;
    if (onSvPanel(m_MapCode))
        m_Panel = std::make_unique<fPAtlasPanelSV>();
    else
        m_Panel = std::make_unique<fPAtlasPanelW2>();
    m_Panel->setMapItem(m_MapsRegister.Item(m_MapCode));
    // The same datum is later given to the start point and to the published and local-information
    // points.
    m_Datum = QStringLiteral("wgs84");
    m_Panel->setDatum(m_Datum);
    m_Panel->setMapIconDirectory(AppEnv::nativePath(ImageObject().programFolder() + ImageObject().ICONSourcePath()));
    m_event = std::make_shared<cPAtlasPanelEvent>();
    // The signals are connected before the handler is handed over and the map opened, so events
    // raised during the opening are not lost.
    connectEvents();
    m_Panel->setEventHandler(m_event);
    m_Panel->setImagekitControl(&m_imageKit);
    m_Panel->setPictureBoxControl(Picture1);
    m_Panel->setMapCode(m_MapCode);
    // The bookmark belongs to a property and is allowed only in mode 0.
    m_Panel->setAllowBookmark(m_MapMode == 0);
    // Only the cache size is taken from this read, as it is wanted before the map opens.
    // ReadWindowSettings reads the section again for the rest.
    m_Panel->setMemoryCacheSize(KtFile::ReadMapWindowSettings(m_SysEnvPath, productSection(), false).MemoryCacheSize);
    QWidget* view = m_Panel->Handle();
    m_mapPane->layout()->addWidget(view);
    m_Panel->MapOpen();
    setWindowTitle(QStringLiteral("地図 - ") + m_Panel->Title());
}

QString fPAtlasMaps::productSection() const {
    // Two sections serve four map codes: SV and the drawn map share MAP_SV, W2 and W3 share
    // MAP_W2. A setting saved under one code therefore shows up under its partner.
    return onSvPanel(m_MapCode) ? QStringLiteral("MAP_SV") : QStringLiteral("MAP_W2");
}

void fPAtlasMaps::restorePlacement() {
    SysLib::RestoreWindowPos(this, kWindowEntry, kMinWidth, kMinHeight);
}

void fPAtlasMaps::savePlacement() {
    // The frame's corner, also of a window closed before it was framed.
    SysLib::SaveWindowPos(this, kWindowEntry);
}

// ---- layout -------------------------------------------------------------------

void fPAtlasMaps::InitToolbarsAndPanels() {
    // m_tools doubles as the mark that the controls exist; a second run would build them twice.
    if (m_tools != nullptr)
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTools();
    m_tools->menuBar()->setObjectName(QStringLiteral("MenuBar"));
    layout->setMenuBar(m_tools->menuBar());
    layout->addWidget(m_tools->band());
    layout->addWidget(m_subBar);
    // Creates the side panels, the splitter and the two hidden picture labels, all of which are
    // used below.
    buildBars();
    // The map-service tool and the publish panel's header carry the edition's picture.
    const QPixmap service = (Edition.isEmpty() ? imgChintai : imgBaibai)->pixmap();
    // An empty Edition takes the blue rental picture, any other text the green one.
    m_tools->tool(QStringLiteral("ID_GOOGLEMAP"))->setIcon(QIcon(service));
    m_tools->band()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* headPicture = new QLabel(frGooglemapTools->findChild<QWidget*>(QStringLiteral("pnlGooglemapTools")));
    headPicture->setObjectName(QStringLiteral("pnlGooglemapToolsPicture"));
    headPicture->setPixmap(service);
    headPicture->move(2, 2);   // over the blanks that open the caption
    // The label, address search and point input bars: full width, 435 twips high each.
    for (QWidget* bar : {pnlLabel, pnlGeosearch, pnlGeocoding}) {
        // Turns twips into pixels: at 15 twips per pixel 435 / 15 gives 29. The lower limit of 1
        // prevents a division by zero.
        bar->setFixedHeight(kBarHeightTwips / std::max<int>(1, TwipsPerPixel));
        layout->addWidget(bar);
    }
    // The warning strip lies over the top edge of the map area (placed as the area moves).
    layout->addWidget(SSSplitter1, 1);
    // Moves and size changes of the splitter reach eventFilter, which places the warning strip
    // anew.
    SSSplitter1->installEventFilter(this);
    layout->addWidget(StatusBar1);

    // The sub-toolbar starts in the move operator.
    for (const char16_t* id : {u"ID_REGION_CLEAR", u"ID_REGION_LABEL_X", u"ID_REGION_X", u"ID_REGION_LABEL_Y",
                               u"ID_REGION_Y", u"ID_REGION_LABEL_CX", u"ID_REGION_CX", u"ID_REGION_LABEL_CY",
                               u"ID_REGION_CY", u"ID_REGION_SET", u"ID_MEASURE_CLEAR", u"ID_MEASURE_UNDO",
                               u"ID_MEASURE_REDO"})
        m_tools->setVisible(QString::fromUtf16(id), false);
    m_tools->setVisible(QStringLiteral("ID_MOVE_CENTER"), true);
    for (const char16_t* id : {u"ID_REGION_X", u"ID_REGION_Y", u"ID_REGION_CX", u"ID_REGION_CY"})
        if (auto* box = qobject_cast<QLineEdit*>(m_tools->toolWidget(QString::fromUtf16(id)))) {
            // The region boxes start at "0" and cannot be typed into until they are released.
            box->setText(QStringLiteral("0"));
            box->setReadOnly(true);
        }
    pnlLabel->show();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // While the layers are still loading, Timer1_Timer restarts the timer, so this is also the
    // interval between two tries.
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &fPAtlasMaps::Timer1_Timer);
}

void fPAtlasMaps::buildBars() {
    pnlLabel = new QWidget(this);
    pnlLabel->setObjectName(QStringLiteral("pnlLabel"));
    auto* row = new QHBoxLayout(pnlLabel);
    row->setContentsMargins(4, 2, 4, 2);
    auto* labLabel = new QLabel(QStringLiteral("表示文字"), pnlLabel);
    labLabel->setObjectName(QStringLiteral("labLabel"));
    cobLabel = new QComboBox(pnlLabel);
    cobLabel->setObjectName(QStringLiteral("cobLabel"));
    txtLabelText = new QLineEdit(pnlLabel);
    txtLabelText->setObjectName(QStringLiteral("txtLabelText"));
    // The text is stored in a profile file, so its length is held to what such a file takes.
    StoredLength::limit(txtLabelText, cPrivateProfile::kStringLimit);
    pbLabelChange = new QPushButton(QStringLiteral(" 変更"), pnlLabel);
    pbLabelChange->setObjectName(QStringLiteral("pbLabelChange"));
    chkNotPinpoint = new QCheckBox(QStringLiteral("起動時にピンポイント表示しない"), pnlLabel);
    chkNotPinpoint->setObjectName(QStringLiteral("chkNotPinpoint"));
    row->addWidget(labLabel);
    row->addWidget(cobLabel);
    row->addWidget(txtLabelText, 1);
    row->addWidget(pbLabelChange);
    row->addWidget(chkNotPinpoint);
    // Emptying the box reports index -1, for which there is no kind to show.
    connect(cobLabel, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cobLabel_Click();
    });
    connect(pbLabelChange, &QPushButton::clicked, this, &fPAtlasMaps::pbLabelChange_Click);

    buildSearchBars();

    pnlWarning = new QLabel(this);
    pnlWarning->setObjectName(QStringLiteral("pnlWarning"));
    pnlWarning->setStyleSheet(QStringLiteral("background: #ffffc0; color: #c00000;"));
    pnlWarning->setFixedHeight(20);
    pnlWarning->installEventFilter(this);
    pnlWarning->hide();

    SSSplitter1 = new QSplitter(Qt::Horizontal, this);
    SSSplitter1->setObjectName(QStringLiteral("SSSplitter1"));
    // Neither the map nor the side pane can be dragged down to nothing.
    SSSplitter1->setChildrenCollapsible(false);
    m_mapPane = new QWidget(SSSplitter1);
    m_mapPane->setObjectName(QStringLiteral("mappanel"));
    auto* mapLayout = new QVBoxLayout(m_mapPane);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    SSSplitter1->addWidget(m_mapPane);
    // Moving the splitter changes the size of the map just as resizing the window does, so the
    // region fields are read again in both cases.
    connect(SSSplitter1, &QSplitter::splitterMoved, this, [this] { ReadRegionFields(); });

    // The side panels live outside the splitter until a pane "tools" shows one.
    const auto sidePanel = [this](const QString& name, const QString& header, int kind) {
        auto* frame = new QFrame(this);
        frame->setObjectName(name);
        auto* v = new QVBoxLayout(frame);
        v->setContentsMargins(2, 2, 2, 2);
        auto* head = new QWidget(frame);
        // The header's name is looked up later: InitToolbarsAndPanels finds "pnlGooglemapTools" to
        // put the picture on it, and the caption's name is derived from it.
        head->setObjectName(kind == 0 ? QStringLiteral("pnlGooglemapTools") : QStringLiteral("pnlLocalinfoTools"));
        auto* h = new QHBoxLayout(head);
        // the close button stands 30 twips from the header's right edge
        h->setContentsMargins(0, 0, 30 / std::max<int>(1, TwipsPerPixel), 0);
        auto* caption = new QLabel(header, head);
        caption->setObjectName(head->objectName() + QStringLiteral("Caption"));
        h->addWidget(caption, 1);
        auto* close = new QToolButton(head);
        close->setObjectName(QStringLiteral("pbToolsClose(%1)").arg(kind));
        close->setText(QStringLiteral("×"));
        h->addWidget(close);
        v->addWidget(head);
        connect(close, &QToolButton::clicked, this, [this, kind] {
            // Switches the tool off instead of hiding the frame directly, so the button in the
            // toolbar does not stay pressed beside a closed panel.
            m_tools->setToolState(kind == 0 ? QStringLiteral("ID_GOOGLEMAP") : QStringLiteral("ID_LOCALINFO"), 0);
        });
        frame->hide();
        return frame;
    };
    frGooglemapTools = sidePanel(QStringLiteral("frGooglemapTools"), QStringLiteral("　　 Googleマップ"), 0);
    buildGooglemapPanel();
    frLocalinfoTools = sidePanel(QStringLiteral("frLocalinfoTools"), QStringLiteral("　　 地域情報"), 1);
    buildLocalinfoPanel();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 5; ++i) {
        m_status[i] = new QLabel(StatusBar1);
        m_status[i]->setObjectName(QStringLiteral("StatusBar1_") + QString::number(i + 1));
        // Only the fifth field stretches; the first four take the width of their text.
        StatusBar1->addWidget(m_status[i], i == 4 ? 1 : 0);
    }

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Never shown in the window itself; loadWindow hands this label to the map panel.
    Picture1->hide();
    imgChintai = new QLabel(this);
    imgChintai->setObjectName(QStringLiteral("imgChintai"));
    imgChintai->setPixmap(mapServicePicture(false));
    // The two edition labels stay hidden and only hold the pictures that InitToolbarsAndPanels
    // copies to the tool and the panel header.
    imgChintai->hide();
    imgBaibai = new QLabel(this);
    imgBaibai->setObjectName(QStringLiteral("imgBaibai"));
    imgBaibai->setPixmap(mapServicePicture(true));
    imgBaibai->hide();
}

void fPAtlasMaps::ShowToolsPane(bool show, int kind) {
    setUpdatesEnabled(false);
    // Any other kind gives no frame, and a request to show it changes nothing.
    QFrame* frame = kind == 0 ? frGooglemapTools : kind == 1 ? frLocalinfoTools : nullptr;
    const int paneWidth = 250;
    if (show && frame != nullptr) {
        int width = paneWidth;
        if (m_toolsPane != nullptr) {
            // The pane holds one frame at a time. The other one goes back to the window as its
            // parent, hidden, and can be shown again later.
            for (QFrame* other : {frGooglemapTools, frLocalinfoTools})
                if (other != frame && other->parentWidget() == m_toolsPane) {
                    other->hide();
                    m_toolsPane->layout()->removeWidget(other);
                    other->setParent(this);
                    other->hide();
                }
            // Switching between the two panels keeps the width the user has dragged; only a new
            // pane starts at 250.
            width = m_toolsPane->width();
        } else {
            m_toolsPane = new QWidget(SSSplitter1);
            m_toolsPane->setObjectName(QStringLiteral("tools"));
            auto* v = new QVBoxLayout(m_toolsPane);
            v->setContentsMargins(0, 0, 0, 0);
            m_toolsPane->setMinimumSize(paneWidth, 120);
            SSSplitter1->addWidget(m_toolsPane);
        }
        // A frame already in the pane is not added to the layout a second time.
        if (frame->parentWidget() != m_toolsPane) {
            frame->setParent(m_toolsPane);
            m_toolsPane->layout()->addWidget(frame);
        }
        const int total = SSSplitter1->width();
        // The map gets what is left: of 1000 pixels, 750 go to the map and 250 to the pane. The
        // lower limit avoids a negative size in a very narrow window.
        SSSplitter1->setSizes({std::max(0, total - width), width});
        frame->show();
    } else if (!show && m_toolsPane != nullptr) {
        // Both frames must leave the pane before it is deleted, because a widget deletes its
        // children and the frames are used again at the next opening.
        for (QFrame* f : {frGooglemapTools, frLocalinfoTools}) {
            f->hide();
            if (f->parentWidget() == m_toolsPane) {
                m_toolsPane->layout()->removeWidget(f);
                f->setParent(this);
                f->hide();
            }
        }
        delete m_toolsPane;
        m_toolsPane = nullptr;
    }
    setUpdatesEnabled(true);
    if (isVisible())
        QWidget::show();
}

void fPAtlasMaps::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ReadRegionFields();
}

bool fPAtlasMaps::eventFilter(QObject* watched, QEvent* event) {
    // Does not return, so the splitter still handles its own move or resize.
    if (watched == SSSplitter1 && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeWarning(pnlWarning, SSSplitter1);
    if (watched == picLocalinfo && picLocalinfo != nullptr && pictureEvent(event))
        return true;
    if (watched == pnlWarning && m_warningClicks.isClick(watched, event)) {
        pnlWarning->hide();
        return true;
    }
    // The quote handler is asked first, and the search bars see only keys it did not take. A key
    // used by either goes no further.
    if (event->type() == QEvent::KeyPress
        && (quoteKey(watched, static_cast<QKeyEvent*>(event)) || searchBarKey(watched, static_cast<QKeyEvent*>(event))))
        return true;
    if (watched == labLocalinfoConfirm && labLocalinfoConfirm != nullptr) {
        // The numbers are read from the boxes at each event, so the hand cursor and the click
        // follow what is typed at the moment. An empty box counts as 0.
        const double lat = leadingNumber(txtLocalinfoLat->text()), lon = leadingNumber(txtLocalinfoLong->text());
        if (event->type() == QEvent::Enter) {
            if (lat > 0 && lon > 0)
                labLocalinfoConfirm->setCursor(Qt::PointingHandCursor);
            else
                labLocalinfoConfirm->unsetCursor();
        } else if (m_linkClicks.isClick(watched, event)) {
            if (lat > 0 && lon > 0)
                OpenMapServicePage(lat, lon);
            // A click on the link is used up even when there is no point to open.
            return true;
        }
    }
    if (watched == labGooglemapConfirm && labGooglemapConfirm != nullptr) {
        // The same reading of the boxes as above, for the publish panel's link.
        const double lat = leadingNumber(txtGooglemapLat->text()), lon = leadingNumber(txtGooglemapLong->text());
        if (event->type() == QEvent::Enter) {
            if (lat > 0 || lon > 0)
                labGooglemapConfirm->setCursor(Qt::PointingHandCursor);
            else
                labGooglemapConfirm->unsetCursor();
        } else if (m_linkClicks.isClick(watched, event)) {
            if (lat > 0 || lon > 0)
                OpenMapServicePage(lat, lon);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && m_tools != nullptr) {
        for (const char16_t* id : {u"ID_REGION_X", u"ID_REGION_Y", u"ID_REGION_CX", u"ID_REGION_CY"}) {
            if (watched != m_tools->toolWidget(QString::fromUtf16(id)))
                continue;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter in any of the four region boxes works like the set button; the key on the
                // number pad counts too.
                ToolbarCommand(QStringLiteral("ID_REGION_SET"));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void fPAtlasMaps::ShowWarning(const QString& message) {
    pnlWarning->setText(QStringLiteral("     ") + message + QStringLiteral("  (ここをクリックするとメッセージを消去します。)"));
    // Placed before it is shown, then raised, since the map area would otherwise cover it.
    placeWarning(pnlWarning, SSSplitter1);
    pnlWarning->show();
    pnlWarning->raise();
}

// ---- settings ---------------------------------------------------------------------

void fPAtlasMaps::ReadWindowSettings() {
    // Stays true until the last line of this method, so an early return added in between would
    // leave the window marked as loading.
    m_Loading = true;
    m_StartPoint = cGeopoint();
    m_StartPoint.setDatum(m_Datum);

    const auto integer = [this](const QString& file, const char16_t* section, const char16_t* key, int fallback) {
        // m_Profile is shared by all reads and writes here, so each read sets file, section, key
        // and default afresh. Leaving one out would reuse the value of the read before.
        m_Profile.setFileName(file);
        m_Profile.setSectionName(QString::fromUtf16(section));
        m_Profile.setKeyName(QString::fromUtf16(key));
        m_Profile.setDefault(fallback);
        return m_Profile.GetInteger();
    };
    const auto text = [this](const QString& file, const char16_t* section, const char16_t* key, const QString& fallback) {
        m_Profile.setFileName(file);
        m_Profile.setSectionName(QString::fromUtf16(section));
        m_Profile.setKeyName(QString::fromUtf16(key));
        m_Profile.setDefault(fallback);
        return m_Profile.GetString();
    };
    const QString setField = text(m_SysDatPath, u"Map", u"SetField", QStringLiteral("ID_BUKKEN_NO"));
    const QString label = text(m_SysDatPath, u"Map", u"GoogleMapLabel", QStringLiteral("Googleマップ公開"));
    // The bookmark label typed under フリー入力, kept with its kind for the next start.
    const QString freeLabel = text(m_SysDatPath, u"Map", u"FreeLabel", QString());
    // The address of the map service whose page shows a point (http or https).
    m_MapServiceUrl = text(m_SysDatPath, u"Map", u"MapServiceUrl", QStringLiteral("https://www.google.com"));
    m_AllFiles = integer(m_SysDatPath, u"ImageExtension", u"AllFiles", 0);
    m_OldDialog = integer(m_SysDatPath, u"ImageProperty", u"OldDialog", 0) != 0;
    // Needed by the next read and by applyToolSet, so it has to be known before both.
    m_UseGoogleMap = integer(m_SysHpPath, u"Homepage", u"UseGoogleMap", 0) != 0;

    const MapWindowSetting s = KtFile::ReadMapWindowSettings(m_SysEnvPath, productSection(), m_UseGoogleMap);
    m_StartPoint.setLatitude(s.Latitude);
    m_StartPoint.setLongitude(s.Longitude);
    m_StartLayer = s.Layer;
    if (m_Panel) {
        // An empty palette or a magnification of 0 counts as not stored and leaves the panel's own
        // value.
        if (!s.Palette.isEmpty())
            m_Panel->setPaletteID(s.Palette);
        if (const double magnify = leadingNumber(s.Magnify); magnify != 0)
            m_Panel->setMagnify(magnify);
        m_Panel->setCentermark(s.Centermark != 0);
        m_Panel->setBookmarkAlign(s.BookmarkAlign);
        m_Panel->setMeasureAlign(s.MeasureAlign);
    }
    m_BookmarkIcon = s.BookmarkIcon != 0;
    m_GooglemapIcon = s.GooglemapIcon != 0;
    m_LocalinfoIcon = s.LocalinfoIcon != 0;
    m_reservedLayer = s.ReservedLayer;

    // Decides which tools exist for this mode and panel before the states of two of them are
    // restored below.
    applyToolSet();
    int googlemapState = 0, localinfoState = 0;
    if (m_UseGoogleMap) {
        // In mode 0 the local-information panel opens only together with the map-service panel:
        // when GooglemapPanel is 0, a stored LocalinfoPanelWith of 1 has no effect. The other mode
        // has a stored state of its own. Without the service both stay closed.
        if (m_MapMode == 0) {
            googlemapState = s.GooglemapPanel;
            localinfoState = s.GooglemapPanel != 0 ? s.LocalinfoPanelWith : 0;
        } else {
            localinfoState = s.LocalinfoPanelOnly;
        }
    }
    // Any stored value other than 0 is brought to 1.
    m_tools->setToolState(QStringLiteral("ID_GOOGLEMAP"), googlemapState != 0 ? 1 : 0);
    m_tools->setToolState(QStringLiteral("ID_LOCALINFO"), localinfoState != 0 ? 1 : 0);

    fillLabelKinds(setField, freeLabel);
    chkNotPinpoint->setChecked(s.NotPinpoint != 0);

    // Creates new point objects, so alignments and label can be set only afterwards; set earlier
    // they would be lost with the old points.
    rebuildPoints();
    m_GooglemapPoint->setAlign(s.GooglemapAlign);
    m_LocalinfoPoints->setAlign(s.LocalinfoAlign);
    txtGooglemapText->setText(label);
    // The point carries the label too, so the map mark shows the same text as the box.
    m_GooglemapPoint->setTag(label);
    // The local-information panel starts a new entry.
    rbnLocalinfoEdit->setChecked(true);
    enterLocalinfoAddMode();
    m_Loading = false;
}

void fPAtlasMaps::applyToolSet() {
    const bool mode0 = m_MapMode == 0;
    const bool service = m_UseGoogleMap;
    IPAtlasPanel* p = m_Panel.get();
    // Without a panel all four abilities count as missing, and the tools that depend on them are
    // hidden.
    const bool pin = p != nullptr && p->CanPinPoint();
    const bool measure = p != nullptr && p->CanMeasure();
    const bool align = p != nullptr && p->CanTextAlign();
    const bool datum = p != nullptr && p->CanConvertDatum();
    m_tools->setToolState(QStringLiteral("ID_MOVE"), 1);
    const auto visible = [this](const char16_t* id, bool on) { m_tools->setVisible(QString::fromUtf16(id), on); };
    visible(u"ID_REGION", mode0);
    visible(u"ID_CAPTURE", mode0);
    visible(u"ID_MEASURE", measure);
    visible(u"ID_ALIGN_MEASURE", align);
    visible(u"ID_PINPOINT", mode0 && pin);
    visible(u"ID_BOOKMARK", mode0);
    visible(u"ID_ICON_BOOKMARK", mode0);
    visible(u"ID_ALIGN_BOOKMARK", mode0);
    // The map-service tools need three things at once: mode 0, the service switched on and a panel
    // that converts datums. The local-information tools below drop the first condition and so
    // remain in the other mode.
    visible(u"ID_GOOGLEMAP", mode0 && service && datum);
    visible(u"ID_ICON_GOOGLEMAP", mode0 && service && datum);
    visible(u"ID_ALIGN_GOOGLEMAP", mode0 && service && align && datum);
    visible(u"ID_LOCALINFO", service && datum);
    visible(u"ID_ICON_LOCALINFO", service && datum);
    visible(u"ID_ALIGN_LOCALINFO", service && align && datum);
    // Top and bottom placement depend only on what the panel can do with text, not on the mode.
    for (const char16_t* id : {u"ID_ALIGN_BOOKMARK_TOP", u"ID_ALIGN_BOOKMARK_BOTTOM", u"ID_ALIGN_GOOGLEMAP_TOP",
                               u"ID_ALIGN_GOOGLEMAP_BOTTOM", u"ID_ALIGN_LOCALINFO_TOP", u"ID_ALIGN_LOCALINFO_BOTTOM",
                               u"ID_ALIGN_MEASURE_TOP", u"ID_ALIGN_MEASURE_BOTTOM"})
        visible(id, align);
    // Both search tools start switched off at each opening, whatever state the last use left.
    m_tools->setToolState(QStringLiteral("ID_GEOSEARCH"), 0);
    visible(u"ID_GEOSEARCH", true);
    m_tools->setToolState(QStringLiteral("ID_GEOCODING"), 0);
    visible(u"ID_GEOCODING", pin);
    // Tests the code itself and not onSvPanel, so the drawn map does not get this tool although it
    // sits on the same panel.
    visible(u"ID_RESERVED_LAYER", m_MapCode == cPAtlasMapsRegister::REG_PROATLAS_SV());
    pnlLabel->setVisible(mode0);
    chkNotPinpoint->setVisible(true);
}

void fPAtlasMaps::fillLabelKinds(const QString& storedKey, const QString& freeLabel) {
    static const char16_t* const names[] = {u"物件番号", u"物件コード", u"住所1", u"住所1+住所2", u"物件名", u"フリー入力"};
    // A stored key that matches none of the six leaves kind 0, the property number.
    int wanted = 0;
    for (int i = 0; i < 6; ++i)
        if (storedKey == QString::fromUtf16(kLabelKeys[i]))
            wanted = i;
    // The property code can be chosen only when the property has one; a stored choice of it falls
    // back to kind 0.
    if (wanted == 1 && EstCode.isEmpty())
        wanted = 0;
    // Refilling would raise the change signal several times. It is blocked, and cobLabel_Click is
    // called once by hand at the end.
    const QSignalBlocker block(cobLabel);
    cobLabel->clear();
    // Each entry carries its kind as data, because the positions shift when kind 1 is left out:
    // position 1 then holds kind 2. For this reason the wanted entry is found by data and not by
    // position.
    for (int i = 0; i < 6; ++i)
        if (i != 1 || !EstCode.isEmpty())
            cobLabel->addItem(QString::fromUtf16(names[i]), i);
    int index = cobLabel->findData(wanted);
    if (index < 0)
        index = 0;
    cobLabel->setCurrentIndex(index);
    cobLabel_Click();
    // The stored free text is applied the same way as by the user, with the text in the box
    // followed by the change button.
    if (cobLabel->currentData().toInt() == 5 && !freeLabel.isEmpty()) {
        txtLabelText->setText(freeLabel);
        pbLabelChange_Click();
    }
}

void fPAtlasMaps::rebuildPoints() {
    if (m_Panel) {
        // The old marks are drawn once more with their flag off before the points are replaced.
        // Afterwards the old objects can no longer be reached from here to take their marks off
        // the map.
        if (m_MapMode == 0) {
            if (auto bookmark = m_Panel->BookmarkPoint()) {
                bookmark->setFlag(false);
                m_Panel->Bookmark();
            }
            // Null on the first run, when no point has been built yet; the same holds for the list
            // below.
            if (m_GooglemapPoint) {
                m_GooglemapPoint->setFlag(false);
                m_Panel->GooglemapMark(m_GooglemapPoint);
            }
        }
        if (m_LocalinfoPoints)
            for (const auto& point : *m_LocalinfoPoints) {
                point->setFlag(false);
                m_Panel->LocalinfoMark(point);
            }
        m_Panel->AllClear();
    }
    m_GooglemapPoint = std::make_shared<cGeopoint>();
    m_GooglemapPoint->setDatum(m_Datum);
    m_GooglemapPoint->setFlag(m_GooglemapIcon);
    // A published point is read only in mode 0. In the other mode, or when nothing can be read,
    // the panel shows the unpublished state.
    if (m_MapMode == 0 && ReadGooglemapPoint())
        ShowGooglemapPublished();
    else
        ShowGooglemapUnpublished();
    m_LocalinfoPoint = std::make_shared<cGeopoint>();
    m_LocalinfoPoint->setDatum(m_Datum);
    fillCategories();
    // Has to leave m_LocalinfoPoints set even when there are no entries, because the next lines
    // and later the first positioning use it without a test.
    ReadLocalinfoPoints();
    m_LocalinfoPoints->setDatum(m_Datum);
    m_LocalinfoPoints->setFlag(m_LocalinfoIcon);
    if (m_Panel)
        m_Panel->setReservedLayerID(m_reservedLayer);
}

void fPAtlasMaps::SaveWindowSettings() {
    // Before loadWindow neither the controls nor the file paths used below are there.
    if (!m_Loaded)
        return;
    savePlacement();
    m_Profile.setFileName(m_SysHpPath);
    m_Profile.setSectionName(QStringLiteral("Homepage"));
    m_Profile.setKeyName(QStringLiteral("UseGoogleMap"));
    m_Profile.setDefault(0);
    // Read again from the file instead of using m_UseGoogleMap, so a change made while the window
    // was open counts.
    const bool service = m_Profile.GetInteger() != 0;

    m_Profile.setFileName(m_SysDatPath);
    m_Profile.setSectionName(QStringLiteral("Map"));
    // No current entry gives -1, and the stored kind is left alone. The range test also protects
    // the access to the six label keys.
    const int kind = cobLabel->currentData().isValid() ? cobLabel->currentData().toInt() : -1;
    if (kind >= 0 && kind <= 5) {
        m_Profile.setKeyName(QStringLiteral("SetField"));
        m_Profile.SetString(QString::fromUtf16(kLabelKeys[kind]));
    }
    if (kind == 5) {
        // The label the bookmark shows (the one " 変更" applied), as the next start reads it.
        const auto bookmark = m_Panel ? m_Panel->BookmarkPoint() : nullptr;
        m_Profile.setKeyName(QStringLiteral("FreeLabel"));
        m_Profile.SetString(bookmark ? bookmark->Tag() : txtLabelText->text());
    }
    m_Profile.setKeyName(QStringLiteral("GoogleMapLabel"));
    // The typed label is what the next publishing reads: a file that did not take it is
    // told (the map's own layout stays silent).
    if (m_Profile.SetString(txtGooglemapText->text()) == 0)
        showError(VbError(75, VbError::describe(75), QStringLiteral("fPAtlasMaps.SaveWindowSettings")),
                  {.title = windowTitle(), .procedure = QStringLiteral("fPAtlasMaps.SaveWindowSettings"), .parent = this});

    // Without a panel there is no map state, and the stored one is not overwritten.
    if (m_Panel) {
        MapWindowSetting s;
        // A missing current point leaves the default position of the settings structure.
        if (auto current = m_Panel->CurrentPoint()) {
            s.Latitude = current->Latitude();
            s.Longitude = current->Longitude();
        }
        s.Layer = m_Panel->LayerID();
        s.Palette = m_Panel->PaletteID();
        // Written with up to 15 significant digits, as the usual six could change the value.
        // ReadWindowSettings turns the text back with leadingNumber.
        s.Magnify = QString::number(m_Panel->Magnify(), 'g', 15);
        s.Centermark = m_Panel->Centermark() ? 1 : 0;
        s.BookmarkAlign = m_Panel->BookmarkAlign();
        s.GooglemapAlign = m_GooglemapPoint ? m_GooglemapPoint->Align() : 4;
        s.LocalinfoAlign = m_LocalinfoPoints ? m_LocalinfoPoints->Align() : 4;
        s.MeasureAlign = m_Panel->MeasureAlign();
        s.GooglemapPanel = m_tools->toolState(QStringLiteral("ID_GOOGLEMAP"));
        s.LocalinfoPanelWith = m_tools->toolState(QStringLiteral("ID_LOCALINFO"));
        // Both fields get the one state of the tool; ReadWindowSettings later uses one or the
        // other, depending on the mode.
        s.LocalinfoPanelOnly = s.LocalinfoPanelWith;
        s.NotPinpoint = chkNotPinpoint->isChecked() ? 1 : 0;
        s.BookmarkIcon = m_BookmarkIcon ? 1 : 0;
        s.GooglemapIcon = m_GooglemapIcon ? 1 : 0;
        s.LocalinfoIcon = m_LocalinfoIcon ? 1 : 0;
        s.MemoryCacheSize = m_Panel->MemoryCacheSize();
        s.ReservedLayer = m_Panel->ReservedLayerID();
        KtFile::WriteMapWindowSettings(m_SysEnvPath, productSection(), s, service, m_MapMode);
    }
    // A picture file still noted here is removed with the end of the window.
    if (!m_NewLocalinfoPicture.isEmpty())
        QFile::remove(AppEnv::nativePath(m_NewLocalinfoPicture));
}

// ---- the first positioning ---------------------------------------------------------

void fPAtlasMaps::Timer1_Timer() {
    // Stopped first, so that no second tick can start while the positioning below is running.
    Timer1->stop();
    // Set at the first tick and kept over the repeated tries; each way out of the positioning
    // resets it.
    if (!m_positioningWait)
        m_positioningWait.emplace();
    if (!m_LayersLoaded) {
        // Capture and close stay disabled while the layers load. Resume enables them again, and
        // the next try follows after the timer's interval.
        m_tools->setEnabled(QStringLiteral("ID_CAPTURE"), false);
        m_tools->setEnabled(QStringLiteral("ID_CLOSE"), false);
        Timer1->start();
        return;
    }
    if (!m_Panel) {
        m_positioningWait.reset();
        return;
    }
    // Whatever happens in the search, drawing, the tools and the pointer come back.
    struct Resume {
        fPAtlasMaps* w;
        ~Resume() {
            // Runs on each way out of the method, an exception included. It uses m_Panel without a
            // test, which is why the object is created only after the check above.
            w->m_Opening = false;
            w->m_Panel->ResumeDrawing();
            w->m_Panel->focus();
            w->m_tools->setEnabled(QStringLiteral("ID_CAPTURE"), true);
            w->m_tools->setEnabled(QStringLiteral("ID_CLOSE"), true);
            w->m_positioningWait.reset();
        }
    };
    // Keeps the map from redrawing at each step; the destructor of resume releases it.
    m_Panel->SuspendDrawing();
    Resume resume{this};
    auto current = m_Panel->CurrentPoint();
    auto bookmark = m_Panel->BookmarkPoint();
    if (m_MapMode == 0) {
        if (current)
            current->setFlag(true);
        m_Opening = true;
        if (bookmark) {
            // With the start display switched off, the bookmark's flag stays off during the
            // ID_PINPOINT command and gets its stored value only afterwards. Otherwise it has that
            // value already when the command runs.
            bookmark->setFlag(false);
            if (!chkNotPinpoint->isChecked())
                bookmark->setFlag(m_BookmarkIcon);
        }
        m_EstAddress = JoinAddress(EstAddress1, EstAddress2, true);
        // Handed to the panel before the command below, so that the command works with this
        // property's address and not with an earlier one.
        m_Panel->setAddressString(m_EstAddress);
        ToolbarCommand(QStringLiteral("ID_PINPOINT"));
        if (bookmark && chkNotPinpoint->isChecked())
            bookmark->setFlag(m_BookmarkIcon);
        m_GooglemapPoint->setFlag(m_GooglemapIcon);
        m_Panel->GooglemapMark(m_GooglemapPoint);
    } else {
        if (current) {
            current->setFlag(true);
            // The other mode has no property to look for and starts at the stored position. A
            // latitude or longitude of 0 counts as none stored, and the map is not moved.
            current->setLatitude(m_StartPoint.Latitude());
            current->setLongitude(m_StartPoint.Longitude());
            if (m_StartPoint.Latitude() > 0 && m_StartPoint.Longitude() > 0)
                m_Panel->MoveCenter(true);
        }
        m_Panel->setLayerID(m_StartLayer);
    }
    // Common to both modes, after the map has its position.
    m_LocalinfoPoints->setFlag(m_LocalinfoIcon);
    m_Panel->LocalinfoMarkAlls(m_LocalinfoPoints);
}

// ---- closing ------------------------------------------------------------------------

void fPAtlasMaps::SetTabOrder() {
    if (!m_TabOrder)
        m_TabOrder = std::make_unique<cTabOrder>();
    m_TabOrder->setTargetForm(this);
    // The controls are found by their object names, and the order of the list is the order of the
    // Tab key. A control renamed where it is built has to be renamed here too.
    m_TabOrder->SetOrderByName(
        {QStringLiteral("txtGooglemapText"),    QStringLiteral("txtGooglemapLat"),    QStringLiteral("txtGooglemapLong"),
         QStringLiteral("pbGooglemapCurrent"),  QStringLiteral("pbGooglemapMove"),    QStringLiteral("pbGooglemapChange"),
         QStringLiteral("rbnLocalinfoEdit"),    QStringLiteral("pbLocalinfoUpdate"),  QStringLiteral("pbLocalinfoDelete"),
         QStringLiteral("chkLocalinfo"),        QStringLiteral("txtLocalinfoName"),   QStringLiteral("txtLocalinfoComment"),
         QStringLiteral("picLocalinfo"),        QStringLiteral("pbPictureOpen"),      QStringLiteral("pbPictureClear"),
         QStringLiteral("pbCategory"),          QStringLiteral("cobCategory"),        QStringLiteral("txtLocalinfoLat"),
         QStringLiteral("txtLocalinfoLong"),    QStringLiteral("pbLocalinfoCurrent"), QStringLiteral("pbLocalinfoMove"),
         QStringLiteral("pbLocalinfoChange"),   QStringLiteral("vfLocalinfo"),        QStringLiteral("cobLabel"),
         QStringLiteral("txtLabelText"),        QStringLiteral("pbLabelChange"),      QStringLiteral("txtGeosearchText"),
         QStringLiteral("pbGeosearch"),         QStringLiteral("txtGeocodingLat"),    QStringLiteral("txtGeocodingLong"),
         QStringLiteral("pbGeocoding")});
}

void fPAtlasMaps::closeEvent(QCloseEvent* event) {
    // The event is always refused. A permitted close runs through the ID_CLOSE command, so the
    // frame's close button and the tool take the same path.
    event->ignore();
    if (closeRefused())
        return;
    ToolbarCommand(QStringLiteral("ID_CLOSE"));
}

void fPAtlasMaps::notifyDeactivated() {
    // An opener that is gone or does not act as a map owner is passed over without a notice.
    if (IMapOwner* owner = IMapOwner::of(m_owner.data()))
        owner->MapDeactived();
}

IMapOwner* fPAtlasMaps::ownerForProperty() const {
    IMapOwner* owner = IMapOwner::of(m_owner.data());
    // The owner may show another property by now. Null is returned then, so that nothing is
    // written to the wrong one.
    return owner != nullptr && owner->GetBukkenNo() == EstNumber ? owner : nullptr;
}

void fPAtlasMaps::UpdateEditDate() {
    try {
        if (IMapOwner* owner = ownerForProperty())
            owner->HenshubiUpdate(true);
    } catch (const AppError& e) {
        // The error is shown here and not passed on, so the caller's own work goes on.
        MsgBox::show(QString::number(e.number()) + QLatin1Char('\n') + e.description(), MsgBox::vbCritical,
                     QStringLiteral("編集日更新"), this);
    }
}

void fPAtlasMaps::BukkenKokai_GMapKaiin(qint32 number, int memberOnly) {
    // A notice about another property than the one on the map is ignored.
    if (number != EstNumber)
        return;
    // These two values fix the box and lock it: 2 checks it, 3 clears it. Otherwise it can be
    // used, and only a memberOnly of 0 or 1 changes its mark.
    if (BukkenKokai == 2 || BukkenKokai == 3) {
        chkGoogleKaiin->setEnabled(false);
        chkGoogleKaiin->setChecked(BukkenKokai == 2);
        return;
    }
    chkGoogleKaiin->setEnabled(true);
    if (memberOnly == 0 || memberOnly == 1)
        chkGoogleKaiin->setChecked(memberOnly == 1);
}

// ---- address text -----------------------------------------------------------------------

QString fPAtlasMaps::JoinAddress(const QString& address1, const QString& address2, bool widen) {
    QString first = address1, second = address2;
    if (!first.isEmpty()) {
        // Narrowed first, so that full-width digits and hyphens are recognised by the tests below.
        first = TextConvert::toNarrow(first);
        // One hyphen at the joint is dropped on each side, as a new one is put in where needed. A
        // text that is only "-" is kept.
        if (first.size() > 1 && first.endsWith(u'-'))
            first.chop(1);
    }
    if (!second.isEmpty()) {
        second = TextConvert::toNarrow(second);
        if (second.size() > 1 && second.startsWith(u'-'))
            second.remove(0, 1);
    }
    QString joined;
    // The hyphen is set only behind an ASCII digit: "中央1-2-" and "-5" give "中央1-2-5", while "中央"
    // and "5" give "中央5".
    if (!first.isEmpty() && !second.isEmpty() && first.back().isDigit() && first.back().unicode() < 128)
        joined = first + u'-' + second;
    else
        joined = first + second;
    return widen ? SysLib::WideHalfKana(joined) : joined;
}

QVBoxLayout* fPAtlasMaps::captionAbove(QWidget* caption, QWidget* box) {
    // Has no parent yet; the caller must add it to a layout, which then owns it.
    auto* pair = new QVBoxLayout;
    // At 15 twips per pixel this leaves 2 pixels between caption and box.
    pair->setSpacing(30 / TwipsPerPixel);
    pair->addWidget(caption);
    pair->addWidget(box);
    return pair;
}

// A latitude or longitude box: digits and one "." only (KeyPress); Backspace, Enter and the
// clipboard keys Ctrl+C, Ctrl+V, Ctrl+X pass, every other control code (Ctrl+Z, Ctrl+Backspace)
// is refused. Typed, pasted or dropped, anything else goes out again.
QLineEdit* fPAtlasMaps::coordinateBox(QWidget* parent, const QString& name) {
    auto* box = new VbTextBox(name, parent);
    // Lets eventFilter see the keys of this box before the box does.
    box->installEventFilter(this);
    connect(box, &VbTextBox::KeyPress, this, [box](int& code) {
        if (box->pasting())
            return;  // the paste key passes; the change takes out what is no digit or point
        // A second point is refused while the text already holds one. A minus sign is not
        // accepted, so typed coordinates are never negative.
        const bool kept = (code >= '0' && code <= '9') || (code == '.' && !box->text().contains(u'.'))
                          || code == VbKeys::AsciiBack || code == VbKeys::AsciiReturn || code == VbKeys::AsciiCtrlC
                          || code == VbKeys::AsciiCtrlV || code == VbKeys::AsciiCtrlX;
        // Setting the code to 0 cancels the key.
        if (!kept)
            code = 0;
    });
    connect(box, &QLineEdit::textChanged, this, [box] {
        QString kept;
        // Works on the whole text, so "35.6度" becomes "35.6". Several points in a pasted text
        // remain; leadingNumber stops at the second.
        for (QChar c : box->text())
            if ((c >= u'0' && c <= u'9') || c == u'.')
                kept += c;
        // Setting the text raises this signal again. The second pass finds nothing to take out and
        // ends there, so the comparison is what stops the repetition.
        if (kept != box->text())
            box->setText(kept);
    });
    return box;
}
