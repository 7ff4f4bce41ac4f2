// The website basic settings window: the shell, its registered steps, the load, OK,
// Cancel and the way back to the output window.
#include "webui/settings/fInfoHp.h"

#include <QApplication>
#include <exception>
#include <functional>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/FlatLook.h"
#include "ui/grid/cGridManager.h"
#include "platform/dialogs/MessageService.h"
#include "ui/WindowRegistry.h"
#include "webui/HpWindowRequests.h"
#include "webui/IHpOutputWindow.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"

namespace {

// The client area the window opens with.
constexpr int kClientWidthTwips = 12975;
constexpr int kClientHeightTwips = 9495;

const QString kCaption = QStringLiteral("ホームページ基本設定");

// One list serves all windows, which is why each step gets its window as an argument. As a static
// inside the function it is built at the first call, so a step can be added at any point of the
// program's start.
QList<fInfoHp::Step>& steps() {
    static QList<fInfoHp::Step> list;
    return list;
}

} // namespace

void fInfoHp::addStep(Step step) {
    for (Step& s : steps())
        if (s.name == step.name) {
            // Replacing in place keeps the step's position, so registering a name again does not
            // alter the order in which steps run.
            s = std::move(step);
            return;
        }
    steps().append(std::move(step));
}

void fInfoHp::removeStep(const QString& name) {
    steps().removeIf([&](const Step& s) { return s.name == name; });
}

// Called by registerWindow and again by each constructor. The names are distinct, so the second
// call puts the same six steps back in their places and adds no duplicates.
void fInfoHp::registerParts() {
    // The lists, grids and pictures of the window, in the order of the load and of OK.
    addStep({.name = QStringLiteral("featured"),
             .fill = [](fInfoHp& w) {
                 ldb::Database db;
                 mShellKt::OpenMainDatabase(db);
                 w.LoadFeaturedDisplayGrid(db);
             },
             .save = [](fInfoHp& w, ldb::Database& db) { w.SaveFeaturedDisplay(db); },
             .afterCommit = [](fInfoHp&) {
                 // Runs after the commit, so the new connection reads the rows just stored, and
                 // ConfigSetting holds them before the settings files are written.
                 ldb::Database db;
                 mShellKt::OpenMainDatabase(db);
                 mShellKt::LoadTokusenMaster(db, ConfigSetting);
             }});
    // There is no save here because a transaction cannot take back published files; they wait
    // until the rows are committed.
    addStep({.name = QStringLiteral("icons"),
             .fill = [](fInfoHp& w) { w.LoadIconImages(); },
             .afterCommit = [](fInfoHp& w) { w.SaveIconImages(); }});
    addStep({.name = QStringLiteral("stations"),
             .fill = [](fInfoHp& w) {
                 ldb::Database db;
                 mShellKt::OpenMainDatabase(db);
                 w.LoadStationTables(db);
                 w.CombMode->setCurrentIndex(0);
                 w.CobEnsen->setCurrentIndex(0);
                 // Called directly because a combo box reports no index change when it already
                 // stands at 0, and the grid would then stay unfilled.
                 w.ShowLineStations(w.ShownLineOrder());
             },
             .save = [](fInfoHp& w, ldb::Database& db) {
                 // With no rows loaded, save is not called and the result is false. The answer is
                 // kept in the window because afterCommit, which needs it, runs later.
                 w.m_stationsChanged = !w.m_stations.rows().isEmpty() && w.m_stations.save(db);
             },
             .afterCommit = [](fInfoHp& w) {
                 // Only a flag that really changed asks for a full output.
                 if (w.m_stationsChanged)
                     HpOutput::LayoutChanged = true;
             }});
    addStep({.name = QStringLiteral("kinds"), .fill = [](fInfoHp& w) { w.LoadKindDisplayGrid(); }});
    addStep({.name = QStringLiteral("search"),
             .fill = [](fInfoHp& w) {
                 ldb::Database db;
                 mShellKt::OpenMainDatabase(db);
                 w.LoadSearchPageGrids(db);
             },
             .save = [](fInfoHp& w, ldb::Database& db) { w.SaveSearchPages(db); }});
    addStep({.name = QStringLiteral("areas"),
             .fill = [](fInfoHp& w) {
                 // Uses the window's own connection, not a local one as the other steps do; it
                 // must be open before the grid is loaded from it and is closed in the destructor.
                 w.OpenWindowDatabase();
                 w.LoadAreaDisplayGrid(w.m_windowDb);
             },
             .save = [](fInfoHp& w, ldb::Database& db) { w.SaveAreaDisplay(db); },
             .cancel = [](fInfoHp& w) {
                 // The error is shown here so that it does not leave closeEvent: the remaining
                 // steps still get their cancel, and the window still closes.
                 try {
                     w.RestoreAreaMaster();
                 } catch (const std::exception& e) {
                     showError(e, {.title = QStringLiteral("エラー情報"), .parent = &w});
                 }
             }});
}

void fInfoHp::registerWindow() {
    registerParts();
    WindowRegistry::registerFactory<fInfoHpRequest>([](const FeatureRequest& from, const fInfoHpRequest&) -> QWidget* {
        auto* w = new fInfoHp(from.menu);
        w->Form_Load();
        return w;
    });
}

// The owner is held in a QPointer and is not the Qt parent, so this window neither hides nor dies
// with it. The pointer turns null when the owner is deleted, hence the tests before each use.
fInfoHp::fInfoHp(QWidget* owner) : QWidget(nullptr, Qt::Window), m_owner(owner) {
    setObjectName(QStringLiteral("fInfoHp"));
    setAttribute(Qt::WA_DeleteOnClose);
    registerParts();
    m_builder = std::make_unique<cSQLEstBuilder>();
    m_builder->setClassPattern(0);
    m_gridManager = NewPropertyGridManager();
    m_tabOrder = new cTabOrder;
    auto* layout = new QVBoxLayout(this);
    ssSys = new QTabWidget(this);
    ssSys->setObjectName(QStringLiteral("ssSys"));
    layout->addWidget(ssSys);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    pbOK = new QPushButton(QStringLiteral(" 保存"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbCan = new QPushButton(QStringLiteral("閉じる"), this);
    pbCan->setObjectName(QStringLiteral("pbCan"));
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCan);
    layout->addLayout(buttons);
    // Has to come before the connects below, since btnIdSetting is null until the controls are
    // built.
    buildControls();
    connect(pbOK, &QPushButton::clicked, this, &fInfoHp::pbOK_Click);
    connect(pbCan, &QPushButton::clicked, this, &fInfoHp::pbCan_Click);
    connect(btnIdSetting, &QPushButton::clicked, this, &fInfoHp::btnIdSetting_Click);
    connectBlockIdFilters();
    connectRules();
    connectIcons();
}

// Shows the owner here too, for a window destroyed without a close event. The tab order object is
// a plain pointer owned by this window.
fInfoHp::~fInfoHp() {
    m_loaded = false;
    CloseWindowDatabase();
    delete m_tabOrder;
    if (m_owner)
        m_owner->show();
}

void fInfoHp::showLoadError(const std::exception& e) {
    showError(e, {.title = QStringLiteral("エラー情報"), .parent = this});
}

// Fills the window in a fixed order, with m_loaded false until the very end so that Loaded reports
// a finished window only. The settings and each step have their own try block, so a part that
// fails shows its error and the parts after it are still filled.
void fInfoHp::Form_Load() {
    m_loaded = false;
    SetUpComboBoxes();
    try {
        LoadSettingsToControls();
    } catch (const std::exception& e) {
        showLoadError(e);
    }
    // The rules start from the values in the controls, so they follow the settings load; they are
    // applied even when that load failed.
    applyLoadedRules();
    SetTabOrder();
    for (const Step& s : std::as_const(steps())) {
        if (!s.fill)
            continue;
        try {
            s.fill(*this);
        } catch (const std::exception& e) {
            showLoadError(e);
        }
    }
    FlatLook::apply(*this);
    setWindowTitle(mShellKt::GetFormCaption(kCaption, false));
    resize(kClientWidthTwips / TwipsPerPixel, kClientHeightTwips / TwipsPerPixel);
    SysLib::CentreOnScreen(this);
    show();
    m_loaded = true;
}

// The area and line lists open with the Down key; every list drops 16 lines.
void fInfoHp::SetUpComboBoxes() {
    for (QComboBox* c : {cboArea, CobEnsen})
        if (auto* list = qobject_cast<VbComboBox*>(c))
            list->setExtendedUI(true);
    VbComboBox::setUpComboBoxes(*this, 16, false);
}

void fInfoHp::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    m_tabOrder->SetOrderByName({QStringLiteral("txtFileName"),     QStringLiteral("txtFileNameS"),    QStringLiteral("TxTokuName"),
                                QStringLiteral("txtSrchName"),     QStringLiteral("TxAreaName"),      QStringLiteral("txtSrchGrName"),
                                QStringLiteral("txtGoogleAPIKey"), QStringLiteral("TxPhoto"),         QStringLiteral("TxMovie"),
                                QStringLiteral("txtMember"),       QStringLiteral("txtPayChange"),    QStringLiteral("TxMadori"),
                                QStringLiteral("TxAreaNo"),        QStringLiteral("TxAreaNm"),        QStringLiteral("TxHpTitle"),
                                QStringLiteral("TxKeyWords"),      QStringLiteral("chkMeyasuLink"),   QStringLiteral("txtAppearMeyasu"),
                                QStringLiteral("txtMeyasuLink"),   QStringLiteral("TxPhTitle(0)"),    QStringLiteral("TxPhTitle(1)"),
                                QStringLiteral("txPhPageCutCnt"),  QStringLiteral("txtPhPictureSize"), QStringLiteral("txtPhLink"),
                                QStringLiteral("txtDomain"),       QStringLiteral("txtOptionMastFolder"), QStringLiteral("txtPay"),
                                QStringLiteral("txtID"),           QStringLiteral("txtPassWord")});
}

// Runs in stages: checks, question, transaction, work after the commit, settings files, log and
// close. Up to the commit an error restores the old state; from then on the new values stay in
// memory, because the rows already hold them.
void fInfoHp::pbOK_Click() {
    // True means stop here, while a step's validate stops OK with false.
    if (ValidateOutputNames())
        return;
    for (const Step& s : std::as_const(steps()))
        if (s.validate && !s.validate(*this))
            return;
    if (MsgBox::show(QStringLiteral("設定したシステムデータを保存しますか？") + QString(10, u' '), MsgBox::vbOKCancel | MsgBox::vbQuestion,
                     QStringLiteral("ホームページ設定"), this)
        != MsgBox::vbOK)
        return;
    // Copied before SaveControlsToSettings overwrites the two globals, so that the catch block
    // below has something to restore.
    const HpGeneralSettingType hpBefore = HpGeneralSetting;
    const ConfigSettingType configBefore = ConfigSetting;
    {
        WaitPointer wait;
        try {
            SaveControlsToSettings();
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            // Declared after db and so destroyed before it: when a saver throws, the transaction
            // ends while its connection still exists, and both are gone before the catch block
            // restores the settings.
            ldb::Transaction tx(db);
            for (const Step& s : std::as_const(steps()))
                if (s.save)
                    s.save(*this, db);
            tx.commit();
        } catch (const std::exception& e) {
            // Nothing was stored: memory goes back with the rows.
            HpGeneralSetting = hpBefore;
            ConfigSetting = configBefore;
            // Override cursors form a stack. One is taken off so that the box appears with the
            // normal pointer, and one is put back so that the count is right when wait ends.
            QApplication::restoreOverrideCursor();
            showError(e, {.title = QStringLiteral("エラー情報"), .parent = this});
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return;
        }
        // The rows are stored: the settings files are written in any case, so that memory,
        // rows and files agree; a step after the commit that fails on the way is told
        // afterwards, saying that the settings were saved.
        std::exception_ptr failure;
        // Keeps the first failure and lets the remaining steps run. If "featured" throws, for
        // example, "stations" can still ask for the full output.
        const auto attempt = [&failure](const std::function<void()>& f) {
            try {
                f();
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        };
        for (const Step& s : std::as_const(steps()))
            if (s.afterCommit)
                attempt([&] { s.afterCommit(*this); });
        // A settings file that refuses its keys is not saved (error 75): no record of a
        // save, no refresh, and the window stays open for 保存 again.
        std::exception_ptr refused;
        // Each file has its own try block, so the second is attempted even when the first is
        // refused; the first error is the one shown.
        for (const auto& save : {&SysFile::SaveHomepage, &SysFile::SaveConfig}) {
            try {
                save();
            } catch (...) {
                if (!refused)
                    refused = std::current_exception();
            }
        }
        // Looked at before failure, and it returns: when both are set, the file error is the one
        // shown. Memory is not put back, since the rows are already committed.
        if (refused) {
            try {
                std::rethrow_exception(refused);
            } catch (const std::exception& e) {
                QApplication::restoreOverrideCursor();
                showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fInfoHp.pbOK_Click"),
                              .parent = this});
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
            return;
        }
        // Tells the failure but does not return, so the log entry, the refresh and the close below
        // still follow.
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                QApplication::restoreOverrideCursor();
                showError(e, {.title = QStringLiteral("エラー情報"),
                              .details = QStringLiteral("設定は保存されましたが、保存後の処理の一部を完了できませんでした。"),
                              .parent = this});
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
        }
        mLogData::Write(QStringLiteral("保存"), QStringLiteral("ＨＰアップロード"), QStringLiteral("ホームページ基本設定"));
        // The cast gives null for a missing owner or one of another class, and the refresh is then
        // skipped.
        if (auto* owner = dynamic_cast<IHpOutputWindow*>(m_owner.data()))
            owner->Form_Disp();
    }
    // Set before close, which calls closeEvent at once; otherwise a spontaneous flag or Cancel
    // would be the sole things deciding there whether the steps are undone.
    m_saved = true;
    close();
}

void fInfoHp::pbCan_Click() {
    m_userClose = true;
    close();
    // The window still exists at this point, because WA_DeleteOnClose deletes it later from the
    // event loop.
    m_userClose = false;
}

// A close from the window system is spontaneous, but close called from code is not, so Cancel
// marks itself through m_userClose. After a successful OK m_saved keeps the cancel steps from
// running.
void fInfoHp::closeEvent(QCloseEvent* event) {
    // Cancel and the close box: the steps put back what they changed at once. A close
    // made by the program (OK, the program's end) leaves them as they are.
    if (!m_saved && (m_userClose || event->spontaneous())) {
        WaitPointer wait;
        for (const Step& s : std::as_const(steps()))
            if (s.cancel)
                s.cancel(*this);
    }
    m_loaded = false;
    // Accepted in every case: no step can keep the window open from here.
    event->accept();
    if (m_owner)
        m_owner->show();
}
