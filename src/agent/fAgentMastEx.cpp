// fAgentMastEx: entry (sub_load and its three modes), load, close and unload, the
// caller's notification and the registration with the window registry.

#include "agent/fAgentMastEx.h"
#include "agent/fAgentSrch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "agent/GyosyaListState.h"
#include "property/register/IAgentStatusOwner.h"
#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/input/cAsciiCode.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/IEstSrch.h"
#include "ui/FormIcon.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/cGridManager.h"
#include "ui/WaitPointer.h"

namespace {

QPointer<fAgentMastEx> g_shared;

// Entry 10 of the window-state table.
constexpr int kWindowEntry = 10;

} // namespace

fAgentMastEx::fAgentMastEx(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fAgentMastEx"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    wireHandlers();
    wireRecordHandlers();
    wireListHandlers();
    wireTelListHandlers();
    wireBukkenHandlers();
    wireBukkenGridHandlers();
    wireInputHandlers();
    wireMailDocHandlers();
}

fAgentMastEx::~fAgentMastEx() = default;

fAgentMastEx* fAgentMastEx::sharedInstance(bool create) {
    if (g_shared.isNull() && create)
        g_shared = new fAgentMastEx;
    return g_shared.data();
}

fAgentMastEx* fAgentMastEx::open(const fAgentMastExRequest& r) {
    fAgentMastEx* w = nullptr;
    if (r.Mode == 0) {
        w = sharedInstance(false);
        if (w != nullptr && w->m_loaded) {
            w->show();
            w->raise();
            w->activateWindow();
            return w;
        }
        w = sharedInstance(true);
    } else {
        w = new fAgentMastEx;
    }
    QPointer<fAgentMastEx> guard(w);
    w->setNotOwnerPass(r.NotOwnerPass);
    w->sub_load(r.Caller, r.Mode, r.GyosyaNo, r.GyosyaName);
    if (guard.isNull() || guard->m_unloaded)
        return nullptr;
    return w;
}

void fAgentMastEx::registerWindow() {
    WindowRegistry::registerFactory<fAgentMastExRequest>(
        [](const FeatureRequest& from, const fAgentMastExRequest& r) -> QWidget* {
            fAgentMastExRequest request = r;
            if (request.Caller.isNull())
                request.Caller = from.menu;
            return fAgentMastEx::open(request);
        });
}

void fAgentMastEx::wireHandlers() {
    // The tab switch: a change of the selected tab, or a Click on the selected one (a left
    // press and release on it, see eventFilter).
    connect(m_tabGyosya, &QTabBar::currentChanged, this, [this](int) {
        if (m_loaded)
            tabGyosya_Click();
    });
    m_tabGyosya->installEventFilter(this);
    auto ribbons = [this](const QString& name, int count, void (fAgentMastEx::*click)(int, bool)) {
        for (int i = 0; i < count; ++i)
            connect(ctl<QAbstractButton>(name, i), &QAbstractButton::toggled, this,
                    [this, i, click](bool value) { (this->*click)(i, value); });
    };
    ribbons(QStringLiteral("RbnInpMode"), 2, &fAgentMastEx::RbnInpMode_Click);
    ribbons(QStringLiteral("rbnSelect"), 2, &fAgentMastEx::rbnSelect_Click);
    ribbons(QStringLiteral("rbnChange"), 3, &fAgentMastEx::rbnChange_Click);
    for (int i = 0; i < 3; ++i) {
        connect(ctl<QAbstractButton>(QStringLiteral("optGyoMail"), i), &QAbstractButton::toggled, this,
                [this, i](bool on) {
                    if (on)
                        optGyoMail_Click(i);
                });
        connect(ctl<QAbstractButton>(QStringLiteral("pbSizeButton"), i), &QAbstractButton::clicked, this,
                [this, i] { pbSizeButton_Click(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(ctl<QAbstractButton>(QStringLiteral("pbYubinSrch"), i), &QAbstractButton::clicked, this,
                [this, i] { pbYubinSrch_Click(i); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbClose")), &QAbstractButton::clicked, this, [this] { pbClose_Click(); });
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { SplitterResizeCompleted(); });
    auto* gyosyaNo = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    connect(gyosyaNo, &VbTextBox::GotFocus, this, [this] { txtGyosyaNo_GotFocus(); });
    connect(gyosyaNo, &VbTextBox::Change, this, [this] { txtGyosyaNo_Change(); });
    // Enter moves the focus along the Enter order.
    // (the number box looks up, the postcode boxes search, the memo box has its own move)
    static const QStringList ownEnter{u"txtGyosyaNo"_qs, u"txtYubin(0)"_qs, u"txtYubin(1)"_qs, u"txtMemo"_qs};
    for (VbTextBox* t : findChildren<VbTextBox*>())
        if (!ownEnter.contains(t->objectName()))
            connect(t, &VbTextBox::KeyDown, this, [this, t](int& k, int& s) { m_tabOrder.EnterFocus(t, k, s); });
    for (VbComboBox* c : findChildren<VbComboBox*>())
        connect(c, &VbComboBox::KeyDown, this, [this, c](int& k, int& s) { m_tabOrder.EnterFocus(c, k, s); });
    statusBar()->installEventFilter(this);
}

// ---- entry ----

void fAgentMastEx::sub_load(QWidget* caller, int mode, const QString& gyosyaNo, const QString& gyosyaName) {
    m_caller = caller;
    if (mode >= 0 && mode <= 2)
        OpenMode = qint16(mode);
    if (!gyosyaNo.isEmpty())
        CallerGyosyaNo = gyosyaNo;
    if (!gyosyaName.isEmpty())
        CallerGyosyaName = gyosyaName;
    switch (OpenMode) {
    case 1:
        ShowForPropertyAgent();
        break;
    case 2:
        ShowAgentView();
        break;
    default:
        ShowRegister();
        break;
    }
}

void fAgentMastEx::ShowRegister() {
    QCoreApplication::processEvents();
    Form_Load();
}

void fAgentMastEx::ShowForPropertyAgent() {
    QPointer<fAgentMastEx> self(this);
    Form_Load();
    if (self.isNull() || m_unloaded)
        return;
    if (!CallerGyosyaName.isEmpty())
        setWindowTitle(CallerGyosyaName);
    QCoreApplication::processEvents();
    if (self.isNull() || m_unloaded)
        return;
    show();
    // Data1 moves on to the caller's agent, or to its end.
    qint32 number = 0;
    const bool valid = CallerNumber(number);
    try {
        ldb::Recordset rs = m_data[0]->recordset();
        if (rs.isOpen())
            while (!rs.eof() && !(valid && rs[u"業者No"].value().toLongLong() == number))
                rs.moveNext();
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.sub_load")});
    }
}

void fAgentMastEx::ShowAgentView() {
    QPointer<fAgentMastEx> self(this);
    Form_Load();
    if (self.isNull() || m_unloaded)
        return;
    if (!CallerGyosyaName.isEmpty())
        setWindowTitle(CallerGyosyaName);
    show();
}

// ---- load ----

void fAgentMastEx::Form_Load() {
    if (m_loaded)
        return;
    cStopWatch watch;
    watch.Start();
    SetFaxButtons();
    mShellKt::LoadMasterData();
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    FormIcon::set(*this);
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("業者マスタ")));

    SetTabOrder();
    m_asciiCode = std::make_unique<cAsciiCode>();

    auto* mailType = ctl<VbComboBox>(QStringLiteral("cmbMailType"));
    mailType->clear();
    mailType->addItem(QStringLiteral("TEXT形式"));
    mailType->addItem(QStringLiteral("HTML形式"));
    mailType->setListIndex(0);
    ctl<QAbstractButton>(QStringLiteral("optGyoMail"), 1)->setChecked(true);

    BukkenNoCaption = ConfigSetting.BCodeMode != 0 ? QStringLiteral("物件コード") : QStringLiteral("物件番号");
    for (ldb::DataSource* d : m_data)
        mShellKt::ConnectDataControl(*d);
    GyosyaSortItems.clear();
    GyosyaSortOrder.clear();
    m_sqlBuilder = std::make_unique<cSQLEstBuilder>();
    m_sqlBuilder->setClassPattern(0);
    m_sqlBuilder->setSyubetu(3);
    m_gridManager = NewPropertyGridManager();

    InitInputCombos();
    ClearGrids(3);
    SetOptionalButtons();
    m_loaded = true;

    QPointer<fAgentMastEx> self(this);
    if (OpenMode == 1 || OpenMode == 2) {
        auto* no = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
        if (no->text().isEmpty())
            no->setText(CallerGyosyaNo);
        ctl<QAbstractButton>(QStringLiteral("rbnChange"), 0)->setChecked(true);
        ShowCallerGyosya();
        if (self.isNull())
            return;
        if (m_closeAtStart) {
            closeAtStart();
            return;
        }
        ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 0)->setChecked(true);
        show();
        ArrangeMailPane();
    } else {
        SelectTab(1);
        ctl<QAbstractButton>(QStringLiteral("rbnChange"), 0)->setChecked(true);
        QCoreApplication::processEvents();
        if (self.isNull() || m_unloaded)
            return;
        show();
        ArrangeMailPane();
        ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 0)->setChecked(true);
        ctl<QWidget>(QStringLiteral("txtGyosyaName"))->setFocus();
    }
    if (selectedViewTab() != u"MAIL")
        setStatusPanelText(1, GetGyosyaSummaryText());
    SetInputPageRibbons();
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("fAgentMastEx.Form_Load: ") + QString::number(watch.ElapsedMilliseconds()) +
                      QStringLiteral("ms"));
}

void fAgentMastEx::closeAtStart() {
    if (!m_unloaded)
        Form_Unload();
    close();
}

// ---- close and unload ----

void fAgentMastEx::closeEvent(QCloseEvent* e) {
    if (!m_unloaded)
        Form_Unload();
    e->accept();
}

void fAgentMastEx::Form_Unload() {
    m_unloaded = true;
    WaitPointer wait;
    if (m_loaded) {
        try {
            SaveGyosyaGridLayout();
        } catch (const AppError& e) {
            showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.Form_Unload")});
        }
        SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
        IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
        if (OpenMode == 0)
            fAgentSrch::unloadLoaded();
        IEstSrch::closeLoaded();
    }
    m_asciiCode.reset();
    m_gridManager.reset();
    m_sqlBuilder.reset();
    wait.release();

    const int mode = OpenMode;
    emit Unloaded(mode);
    if (mode != 0 && m_caller) {
        QPointer<QWidget> caller = m_caller;
        if (auto* owner = dynamic_cast<IAgentStatusOwner*>(caller.data())) {
            try {
                owner->Check_Agent_Status();
            } catch (const AppError&) {
                // The caller's refresh is its own affair: its errors are ignored here.
            }
        }
        if (caller)
            caller->show();
    }
    m_caller = nullptr;
    if (mode == 0 && g_shared == this)
        g_shared = nullptr;
}
