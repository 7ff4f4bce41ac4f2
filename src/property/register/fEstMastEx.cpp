// fEstMastEx: lifecycle: load, ShowSingle, shortcut keys, resize limits, close and
// unload, and the registration with the window registry.

#include "photo/cPlanRoomDraw.h"
#include "property/evaluation/cEvaluation.h"
#include "property/register/fEstMastEx.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QPalette>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStatusBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/KtFile.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/data/cRoomConverter.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cEvents.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "core/log/ErrorInfo.h"
#include "map/fPAtlasMapsRequest.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbFormat.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "image/viewer/dImageViewExRequest.h"
#include "ui/FormIcon.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"
#include "ui/PaneFollow.h"

namespace {

QPointer<fEstMastEx> g_shared;
qint64 g_serial = 0;

constexpr int kMinWidthPx = 1000;
constexpr int kMinHeightPx = 700;
// The designed client area, in twips.
constexpr int kDesignWidthTwips = 17505;
constexpr int kDesignHeightTwips = 11190;

} // namespace

fEstMastEx::fEstMastEx(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fEstMastEx"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_windowNumber = qint64(QCoreApplication::applicationPid()) * 1000 + (++g_serial % 1000);
    // a smaller window springs back to 1000 x 700 pixels, frame included
    WindowFrame::setLeastOuterSize(this, kMinWidthPx, kMinHeightPx);
    buildLayout();
    indexControls();
    connectPaneButtons();
    connectMaskButtons();
    connectListGrid();
    connectListPane();
    connectFieldEvents();
    // The detail view port keeps the focused field in view.
    PaneFollow::keepFocusInView(*m_port);
    connect(ctl<QPushButton>(QStringLiteral("pbHistory")), &QPushButton::clicked, this, [this] { PriceHistoryShow(); });
    // The page ribbons: a click turns the page as Ctrl+PageUp/PageDown do.
    for (int i = 0; i < 3; ++i)
        connect(ctl<QToolButton>(QStringLiteral("rbnSelect"), i), &QToolButton::clicked, this,
                [this, i] { rbnSelect_Click(i, true); });
    connectCommands();
}

fEstMastEx::~fEstMastEx() {
    // The base classes take the controls down after the members are gone, and the focus
    // leaves them then: no handler of this window may hear of it.
    disconnectFocusHandling();
    m_controlIndex.reset();
}

void fEstMastEx::disconnectFocusHandling() {
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

fEstMastEx* fEstMastEx::sharedInstance(bool create) {
    if (g_shared.isNull() && create)
        g_shared = new fEstMastEx;
    return g_shared.data();
}

fEstMastEx* fEstMastEx::openFromMenu(int syubetu) {
    fEstMastEx* w = sharedInstance(false);
    if (w != nullptr && w->m_loaded) {
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    w = sharedInstance(true);
    w->setSyubetu(syubetu);
    w->Form_Load();
    return w;
}

QString fEstMastEx::searchItemsFile() const {
    return SystemFolder + WindowsUserName() + QString::number(m_windowNumber) + QStringLiteral("EstSrchItems.ini");
}

qint32 fEstMastEx::GetBukkenNo() const {
    const QString text = ctl<VbTextBox>(QStringLiteral("txtBukkenNo"))->text().trimmed();
    qsizetype end = 0;
    while (end < text.size() && (text[end].isDigit() || text[end] == u'.' || (end == 0 && (text[end] == u'-' || text[end] == u'+'))))
        ++end;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    if (!ok || std::abs(value) > 2147483647.0)
        return 0;
    return qint32(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

void fEstMastEx::setGoogleMap(bool value) {
    // The map stops being published: its thumbnail is drawn again first.
    if (!value && value != m_googleMap)
        MapImageRefresh();
    m_googleMap = value;
}

int fEstMastEx::GetKoukaiOption() const {
    for (int i = 0; i < 4; ++i)
        if (ctl<QToolButton>(QStringLiteral("rbnBukkenKoukai"), i)->isChecked())
            return i;
    return 0;
}

// ---- load ----

void fEstMastEx::Form_Load() {
    cStopWatch watch;
    watch.Start();
    // Keys reach the window before its controls (combo boxes and grids take page keys).
    if (!m_keyPreview) {
        m_keyPreview = true;
        KeyPreview::install(this, [this](int key, int shift) { Form_KeyDown(key, shift); });
    }
    WindowSlot = m_masterCallType == 0 ? 1 : 46;
    m_loadedCallType = m_masterCallType;
    if (m_syubetu < 0 || m_syubetu > 2) {
        MsgBox::show(QStringLiteral("種別データが異常です。『居住用』で表示します。"), MsgBox::vbInformation,
                     QStringLiteral("物件マスタ"), this);
        m_syubetu = 0;
    }
    // The list's data source opens the main database first: the master lists and the
    // room types below then read through its connection instead of opening their own.
    m_data = std::make_unique<ldb::DataSource>();
    mShellKt::ConnectDataControl(*m_data);
    try {
        m_data->database();
    } catch (const AppError&) {
        // the reads below and the list report the failure where they always did
    }
    mShellKt::LoadMasterData();
    m_evaluation = std::make_shared<cEvaluation>();
    m_roomConverter = std::make_unique<cRoomConverter>();
    m_roomConverter->setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    m_roomConverter->setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    m_roomConverter->ReadMadori();

    const bool firstOpening = SysLib::PlacementHasNoSize(WindowSlot);
    SysLib::RestoreWindowPos(this, WindowSlot, kMinWidthPx, kMinHeightPx);
    FormIcon::set(*this);
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("物件マスタ")));

    const QString n = StoreContext().SelectNumber();
    SystemFolder = AppFolder() + QStringLiteral("system\\");
    SysCfgPath = SystemFolder + QStringLiteral("SysCfg") + n + QStringLiteral(".ini");
    SysDatPath = SystemFolder + QStringLiteral("SysDat") + n + QStringLiteral(".ini");
    SysInfPath = SystemFolder + QStringLiteral("SysInf.ini");
    SysEnvPath = SystemFolder + WindowsUserName() + QStringLiteral("SysEnv.ini");
    TempFolder = AppFolder() + QStringLiteral("Temp\\");

    SetInputLimits();
    if (m_masterCallType != 2)
        BuildFocusEvents(false);
    BuildTabOrder();

    const int px = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    m_splitter->widget(0)->setMinimumHeight(0);
    m_splitter->widget(1)->setMinimumHeight(56);
    m_splitter->widget(2)->setMinimumHeight(m_masterCallType == 0 ? 32 : 0);
    VbControl::setTag(ctl<QWidget>(QStringLiteral("frButton"), 1), QString());
    m_port->horizontalScrollBar()->setValue(0);
    m_port->verticalScrollBar()->setValue(0);

    m_asciiCode = std::make_unique<cAsciiCode>();
    ofgSyumoku = new cVFCheckGrid(this);
    ofgTokusen = new cVFCheckGrid(this);
    ofgTokusyoku = new cVFCheckGrid(this);
    InitControls();
    if (m_masterCallType == 2)
        ApplyReadOnly();

    m_sqlBuilder = std::make_unique<cSQLEstBuilder>();
    m_sqlBuilder->setClassPattern(0);
    m_gridManager = NewPropertyGridManager(SystemFolder);

    SyubetuChangeInit(true);

    if (m_masterCallType == 0)
        fEstSrchEx::DeleteSearchItemsFile(searchItemsFile());

    QCoreApplication::processEvents();
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // A first opening takes the size the detail view of the kind asks for.
    if (firstOpening)
        resize(firstOpeningSize());
    show();

    // the list pane's height: remembered in call mode 0, collapsed and locked otherwise
    if (m_masterCallType == 0) {
        QWidget* size0 = ctl<QWidget>(QStringLiteral("pbSizeButton"), 0);
        int normal = VbControl::tag(size0).toInt();
        const QList<int> sizes = m_splitter->sizes();
        if (!m_subHeightStored && sizes.size() == 3) {
            // First use: the list takes a third of the panes' height, less where the
            // detail view would then hide its image strip, never below its least height.
            const int total = sizes[1] + sizes[2];
            const int share = std::max(std::min(total / 3, total - detailHeightThroughStrip()), listPaneFloor());
            normal = share * px;
            VbControl::setTag(size0, QString::number(normal));
        }
        setSubPaneHeight((normal + px / 2) / px);
    } else {
        m_splitter->widget(2)->setMaximumHeight(0);
        m_splitter->widget(2)->hide();
    }

    setProperty("Tag", QStringLiteral("Load"));
    rbnSelect_Click(0, true);
    GazouClickFlags = 0;
    RegisterState = 1;
    ButtonStateSet(-1, -1);
    m_loaded = true;
    // the strip: the floor-plan program looked for once, then the first refresh
    PlanRoomDraw();
    tmrInterval_Timer();
    watch.Stoped();
    Logger().InfoOut(QStringLiteral("fEstMastEx.Form_Load: ") + QString::number(watch.ElapsedMilliseconds()) + QStringLiteral("ms"));
}

// ---- ShowSingle ----

qint32 fEstMastEx::ShowSingle(qint32 bukkenNo, bool readOnly, QWidget* owner) {
    m_masterCallType = readOnly ? 2 : 1;
    m_owner = owner;
    Form_Load();
    // The record is read under the default pointer, whatever pointer the caller showed.
    WaitPointer::toDefault();
    const QString caption = QStringLiteral("物件情報読込み");
    if (bukkenNo <= 0) {
        MsgBox::show(QStringLiteral("物件番号を入力してください！！"), MsgBox::vbCritical, caption, this);
        close();
        return -1;
    }
    try {
        ldb::Database db = m_data->database();
        for (int group = 0; group < 2; ++group) {
            const QString base = m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst") + QString::number(group));
            const QString table = group == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
            ldb::Recordset rs = db.openRecordset(base + QStringLiteral(" WHERE ") + table + QStringLiteral(".物件番号=?"),
                                                 ldb::RecordsetKind::ForwardOnly, 0, {bukkenNo});
            if (rs.eof()) {
                rs.close();
                continue;
            }
            const QVariant stored = rs[u"種別"].value();
            const int kind = stored.isNull() || stored.toString().trimmed().isEmpty() ? 0 : stored.toInt();
            if (kind < 0 || kind > 2) {
                MsgBox::show(QStringLiteral("「種別」データが異常です！！"), MsgBox::vbCritical, QStringLiteral("物件データチェック"), this);
                rs.close();
                // The window cannot show this row: it closes and gives its owner back.
                close();
                return -1;
            }
            m_syubetu = kind;
            ctl<VbComboBox>(QStringLiteral("cobSyubetu"))->setListIndex(kind);
            SyubetuChangeInit(true);
            ClearFields();
            ReadResult = Database_Read(db, rs) ? -1 : 0;
            rs.close();
            ctl<VbComboBox>(QStringLiteral("cobSyubetu"))->setEnabled(false);
            ctl<VbComboBox>(QStringLiteral("cobSyubetu"))->setProperty("locked", true);
            if (windowState() & Qt::WindowMinimized)
                setWindowState(Qt::WindowNoState);
            show();
            RegisterState = 2;
            ButtonStateSet(0, -1);
            return qint32(m_windowNumber);
        }
    } catch (const AppError& e) {
        showError(e, {.title = caption, .procedure = QStringLiteral("fEstMastEx.ShowSingle")});
        close();
        return -1;
    }
    MsgBox::show(QStringLiteral("物件番号が違います！！"), MsgBox::vbCritical, caption, this);
    close();
    return -1;
}

// ---- keys and resize ----

void fEstMastEx::keyPressEvent(QKeyEvent* e) {
    // Form_KeyDown has seen the key already (key preview).
    QMainWindow::keyPressEvent(e);
}

void fEstMastEx::Form_KeyDown(int keyCode, int shift) {
    if (shift != 2)
        return;
    auto pageDown = [this](int i) { return ctl<QToolButton>(QStringLiteral("rbnSelect"), i)->isChecked(); };
    switch (keyCode) {
    case Qt::Key_PageDown:
        if (pageDown(0))
            rbnSelect_Click(1, true);
        else if (pageDown(1) && ctl<VbComboBox>(QStringLiteral("cobSyubetu"))->listIndex() != 2)
            rbnSelect_Click(2, true);
        break;
    case Qt::Key_PageUp:
        if (pageDown(2))
            rbnSelect_Click(1, true);
        else if (pageDown(1))
            rbnSelect_Click(0, true);
        break;
    case Qt::Key_Home: {
        m_port->verticalScrollBar()->setValue(0);
        QWidget* rank = ctl<QWidget>(QStringLiteral("cobRank"));
        if (rank->isEnabled())
            rank->setFocus();
        break;
    }
    case Qt::Key_End: {
        m_port->verticalScrollBar()->setValue(m_port->verticalScrollBar()->maximum());
        QWidget* text = ctl<QWidget>(QStringLiteral("txtTokusyoku"));
        if (text->isEnabled())
            text->setFocus();
        break;
    }
    default:
        break;
    }
}

void fEstMastEx::rbnSelect_Click(int index, bool value) {
    if (!value)
        return;
    for (int i = 0; i < 3; ++i) {
        auto* ribbon = ctl<QToolButton>(QStringLiteral("rbnSelect"), i);
        ribbon->setChecked(i == index);
        QPalette p = ribbon->palette();
        p.setColor(QPalette::ButtonText, i == index ? QColor(0, 0, 255) : QColor(0, 0, 0));
        ribbon->setPalette(p);
        ctl<QWidget>(QStringLiteral("frBukken"), i)->setVisible(i == index);
    }
    if (property("Tag").toString() == u"Load") {
        setProperty("Tag", QString());
        return;
    }
    // The page's first field for the kind: rooms only for homes, standard rent not
    // for parking.
    QString first = QStringLiteral("txtBukken");
    if (index == 1)
        first = m_syubetu == 0 ? QStringLiteral("cobHeyasuu(0)") : QStringLiteral("cobGenkyo");
    else if (index == 2 && (m_syubetu == 0 || m_syubetu == 1))
        first = QStringLiteral("cmbMKeiyaku");
    if (QWidget* w = ctl<QWidget>(first); w != nullptr && w->isEnabled() && w->isVisible())
        w->setFocus();
    // The standard-rent page shows the inputs of its contract type (the other group is
    // hidden by the contract combo itself).
    if (index == 2 && (m_syubetu == 0 || m_syubetu == 1))
        if (auto* contract = ctl<VbComboBox>(QStringLiteral("cmbMKeiyaku"))) {
            if (contract->listIndex() == 0)
                MeyasuKosinVisible(true);
            else
                MeyasuKikanVisible(true);
        }
}

int fEstMastEx::detailHeightThroughStrip() const {
    QWidget* content = m_port->widget();
    const QWidget* strip = ctl<QWidget>(QStringLiteral("frControls"), 2);
    if (content == nullptr || strip == nullptr)
        return 0;
    if (content->layout() != nullptr)
        content->layout()->activate();
    const int bottom = strip->mapTo(content, QPoint(0, strip->height())).y();
    const QScrollBar* across = m_port->horizontalScrollBar();
    return bottom + 2 * m_port->frameWidth() + (across->isVisible() ? across->height() : 0) + 2;
}

int fEstMastEx::listPaneFloor() const {
    // the list's bar, its header, six rows and the scroll bar across
    FlexGrid* grid = listGrid();
    const int row = grid != nullptr ? std::max(grid->verticalHeader()->defaultSectionSize(), fontMetrics().height() + 4)
                                    : fontMetrics().height() + 8;
    const int header = grid != nullptr ? grid->horizontalHeader()->sizeHint().height() : row;
    const int across = grid != nullptr ? grid->horizontalScrollBar()->sizeHint().height() : 0;
    return std::max(m_splitter->widget(2)->minimumHeight(), m_splitter->widget(2)->minimumSizeHint().height()) + header
           + 6 * row + across + 8;
}

QSize fEstMastEx::firstOpeningSize() const {
    const int px = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    QSize wanted(kDesignWidthTwips / px, kDesignHeightTwips / px);
    // Taller where the screen has room: the command bar, the detail view down to the image
    // strip and a third of the panes for the list, besides the status bar.
    {
        const int handles = 2 * m_splitter->handleWidth();
        const int detail = detailHeightThroughStrip();
        const int panes = std::max(detail * 3 / 2, detail + listPaneFloor());
        wanted.setHeight(std::max(wanted.height(), m_splitter->widget(0)->sizeHint().height() + handles + panes
                                                       + statusBar()->sizeHint().height()));
    }
    // The detail view shows its whole width when the screen has room for it.
    if (QWidget* content = m_port->widget()) {
        const int chrome = m_port->verticalScrollBar()->sizeHint().width() + 2 * m_port->frameWidth() + 4;
        wanted.setWidth(std::max(wanted.width(), content->minimumSizeHint().width() + chrome));
    }
    return SysLib::FirstOpeningSize(wanted, QSize(kMinWidthPx, kMinHeightPx), SysLib::AvailableScreenArea(this));
}

void fEstMastEx::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The pane size state holds in every window state but the minimised one (a maximised
    // window too, where the splitter would share the new height by its stretch factors).
    if (windowState() & Qt::WindowMinimized)
        return;
    // Nothing is drawn while the limits and the panes are applied.
    const bool drawing = updatesEnabled();
    setUpdatesEnabled(false);
    // The list pane keeps its size state across a window resize.
    if (m_loaded && !m_unloaded && m_masterCallType == 0)
        pbSizeButton_Click(PaneSizeState());
    setUpdatesEnabled(drawing);
}

// ---- close and unload ----

bool fEstMastEx::CloseRequest() {
    QWidget* marker = ctl<QWidget>(QStringLiteral("pbOperator"), 9);
    VbControl::setTag(marker, QString());
    // An open duplicate check that stays open keeps this window open too, untouched.
    if (OverlapFormClose() != 0) {
        VbControl::setTag(marker, QStringLiteral("終了してはいけない"));
        return false;
    }
    CheckWinUnload();
    TagSupportUnload();
    // Unsaved changes are asked about (property/commands/fEstMastEx_changes.cpp).
    if (!CloseQuestion())
        return false;
    PictMastUnload();
    return true;
}

void fEstMastEx::PictMastUnload() {
    if (m_pictMast.isNull())
        return;
    const QPointer<QWidget> pict = m_pictMast;
    m_pictMast = nullptr;
    pict->close();
    if (pict)
        pict->deleteLater();
}

void fEstMastEx::CompanionWindowsUnload() {
    // The menu's register takes the shared search dialog (by its own unload) and viewers
    // with it; the movie player lives only for its own call: it is closed, never deleted.
    if (m_masterCallType == 0) {
        if (fEstSrchEx* search = fEstSrchEx::loaded())
            search->Unload();
        for (const QString& name : {QStringLiteral("dDrawView"), QStringLiteral("dImageViewEx"), QStringLiteral("dMoviePlay")}) {
            QWidget* window = nullptr;
            if (!mShellKt::FindLoadedForm(name, window) || window == nullptr)
                continue;
            const QPointer<QWidget> gone = window;
            const bool running = window->isModal() && window->isVisible();  // its own call ends it
            window->close();
            if (gone && !running && name != u"dMoviePlay")
                gone->deleteLater();
        }
    }
    TagSupportUnload();
    PictMastUnload();
}

void fEstMastEx::closeEvent(QCloseEvent* e) {
    if (m_loaded && !m_unloaded && e->spontaneous()) {
        CloseRequest();
        if (!VbControl::tag(ctl<QWidget>(QStringLiteral("pbOperator"), 9)).isEmpty()) {
            e->ignore();
            return;
        }
    }
    if (!m_unloaded)
        Form_Unload();
    e->accept();
}

void fEstMastEx::Form_Unload() {
    m_unloaded = true;
    StripTimerStop();
    // The agent register opened by "詳細" goes with the menu's register.
    if (m_masterCallType == 0 && !GyosyaFormHwnd.isNull()) {
        const QPointer<QWidget> agents = GyosyaFormHwnd;
        GyosyaFormHwnd = nullptr;
        DispGyosyaNo = 0;
        agents->close();
    }
    WaitPointer wait;
    if (m_loaded) {
        try {
            SysLib::SaveWindowPos(this, WindowSlot);
            if (m_masterCallType == 0 && m_sqlBuilder && m_syubetu >= 0 && m_syubetu <= 3) {
                MastSort[std::size_t(m_syubetu)].SortItem = m_sqlBuilder->SortParts();
                MastSort[std::size_t(m_syubetu)].SortMode = m_sqlBuilder->OrderParts();
                KtFile::WriteMastSort();
            }
            const SettingsFile cfg(SysCfgPath);
            cfg.write(QStringLiteral("Option"), QStringLiteral("InputChkMode"),
                      ctl<VbCheckBox>(QStringLiteral("chkRequest"))->value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
            const SettingsFile dat(SysDatPath);
            if (m_masterCallType == 0) {
                // The list pane's height, only while it is in its normal size state.
                if (const QList<int> sizes = m_splitter->sizes(); PaneSizeState() == 0 && sizes.size() == 3)
                    dat.write(QStringLiteral("Panel-1"), QStringLiteral("Height"),
                              QString::number(sizes[2] * (TwipsPerPixel > 0 ? TwipsPerPixel : 15)));
                dat.write(QStringLiteral("Panel-1"), QStringLiteral("Pin"),
                          ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }
            dat.write(QStringLiteral("Thumbnail"), QStringLiteral("State"),
                      QString::number(ctl<VbCheckBox>(QStringLiteral("chkButtonImage"))->value()));
            const QList<QPair<const char16_t*, QString>> units = {
                {u"Reikin", UnitReikin},   {u"Sikikin", UnitSikikin}, {u"Hosyou", UnitHosyou},
                {u"Sikibiki", UnitSikibiki}, {u"Chukai", UnitChukai}, {u"Kyaku", UnitKyaku},
                {u"Koukoku", UnitKoukoku}, {u"Kouzyo", UnitKouzyo},   {u"Chusya", UnitChusya},
                {u"Hoken", UnitHoken},     {u"Kikan", UnitKikan},     {u"Torihiki", UnitTorihiki},
                {u"MKoshin", UnitMKoshin}, {u"MFree", UnitMFree},     {u"HikiJ", UnitHikiJ},
                {u"HikiY", UnitHikiY},     {u"HikiM", UnitHikiM},     {u"HikiD", UnitHikiD},
                {u"Chukairyo", VbFormat::Str(UnitChukairyo)}};
            for (const auto& [key, value] : units)
                dat.write(QStringLiteral("Unit"), QString::fromUtf16(key), value);
            dat.write(QStringLiteral("Plan"), QStringLiteral("Delay"), QString::number(PlanDelay));
            dat.write(QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), QString::number(ImageAllFiles));
            if (m_masterCallType == 0)
                fEstSrchEx::DeleteSearchItemsFile(searchItemsFile());
        } catch (const AppError& e) {
            showError(e, {.title = QStringLiteral("物件マスタ"), .procedure = QStringLiteral("fEstMastEx.Form_Unload")});
        }
    }
    CompanionWindowsUnload();
    // The map window of the property goes with the register (unless it refuses, as it
    // does while its map is still loading).
    QWidget* map = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fPAtlasMapsUnloadRequest{}, map);
    wait.release();

    const int callType = m_masterCallType;
    emit Unloaded(m_syubetu, callType);
    if (callType != 0 && m_owner) {
        if (auto* owner = dynamic_cast<IEstStatusOwner*>(m_owner.data()))
            owner->Check_Est_Status();
        m_owner->show();
    }
    m_focusEvents.clear();
    m_sqlBuilder.reset();
    m_gridManager.reset();
    for (cVFCheckGrid** grid : {&ofgSyumoku, &ofgTokusen, &ofgTokusyoku}) {
        delete *grid;
        *grid = nullptr;
    }
    m_roomConverter.reset();
    m_asciiCode.reset();
    m_planRoomDraw.reset();
    GoPanoWorkClear();
    // The next use of the shared image viewer, from any window, gets a new one.
    QWidget* none = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, dImageViewExReleaseRequest{}, none);
    m_masterCallType = 0;
    m_owner = nullptr;
    if (callType == 0 && g_shared == this)
        g_shared = nullptr;
}
