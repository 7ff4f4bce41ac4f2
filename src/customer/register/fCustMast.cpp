// fCustMast: entry (SubLoad, CallInstanceMode), the window's load and close, the
// registration with the window registry, and the small accessors of its views.

#include "customer/register/fCustMast.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/mMail_history.h"

#include <QApplication>
#include <cmath>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/data/cRoomConverter.h"
#include "core/input/cAsciiCode.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_customers.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/PictureKey.h"

namespace {

// The guarded pointer turns null by itself when the shared window is destroyed, so after a close
// sharedInstance(false) returns nullptr and sharedInstance(true) builds a new window. Windows made
// by CallInstanceMode are not stored here.
QPointer<fCustMast> g_shared;
// Not owned: nothing here deletes it, so whoever installs a mail history must keep it alive or set
// nullptr before destroying it.
ICustMailHistory* g_mail = nullptr;

constexpr int kMinWidthPx = 1085;
constexpr int kMinHeightPx = 700;
// The customer register's entry of the window-state table.
constexpr int kWindowEntry = 5;

} // namespace

// Builds the controls, pictures and handlers only. Settings, lists and the customer come in
// Form_Load, which SubLoad and CallInstanceMode call after setting the caller fields that it
// reads.
fCustMast::fCustMast(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fCustMast"));
    // An accepted close deletes the window, so callers that keep a pointer past a close need a
    // guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    m_dbCust = std::make_unique<ldb::DataSource>();
    m_dbCust->setObjectName(QStringLiteral("dbCust"));
    m_asciiCode = std::make_unique<cAsciiCode>();
    m_imgList = std::make_unique<ImageList>();
    for (int i = 1; i <= 4; ++i)
        m_imgList->add(SchedulPicture(i));
    // The schedule pane's show / hide button pictures.
    m_imgList->add(QStringLiteral("SchedulVisibleTrue"), style()->standardIcon(QStyle::SP_TitleBarUnshadeButton).pixmap(16, 16));
    m_imgList->add(QStringLiteral("SchedulVisibleFalse"), style()->standardIcon(QStyle::SP_TitleBarShadeButton).pixmap(16, 16));
    buildLayout();
    WindowFrame::setLeastOuterSize(this, kMinWidthPx, kMinHeightPx);  // the window with its frame
    wireHandlers();
    wireWishHandlers();
    wireCheckHandlers();
    wireRegisterHandlers();
    wireBirthHandlers();
    wireDeleteHandlers();
    wirePrintHandlers();
    wireSideHandlers();
    wirePaneHandlers();
    wireCalendarHandlers();
    wireSelectorHandlers();
    wireMoveInYearHandlers();
    wireFieldHandlers();
}

// The grid is a child widget and is destroyed by the QWidget base after the members, m_dbCust
// among them. Detaching it here keeps it from holding a source that is already gone, also when the
// window is deleted without a closeEvent, as CallInstanceMode does after a failed load.
fCustMast::~fCustMast() {
    if (m_vsCust != nullptr)
        m_vsCust->setDataSource(nullptr);
}

void fCustMast::setMailHistory(ICustMailHistory* mail) { g_mail = mail; }

ICustMailHistory* fCustMast::mailHistory() { return g_mail; }

// A window created here is neither loaded nor shown yet; SubLoad does both. Without create the
// result is nullptr while no shared window exists.
fCustMast* fCustMast::sharedInstance(bool create) {
    if (g_shared.isNull() && create)
        g_shared = new fCustMast;
    return g_shared.data();
}

// ---------------------------------------------------------------- entry

void fCustMast::SubLoad(QWidget* caller, CallerKind kind, const QString& strCustNo) {
    // Every step goes on after an error of the one before.
    // A caller stands as 2 (any window), never 1, the mark of a called instance.
    pCallFormhWnd = caller != nullptr ? 2 : 0;
    // OtherCaller falls through both branches, so a window opened earlier from the menu or the
    // list keeps its CallFormType and with it its behaviour on closing.
    if (kind == MainMenuCaller) {
        CallFormType = MainMenuCaller;
    } else if (kind == CustListCaller) {
        CallFormType = CustListCaller;
        CallCustNo = strCustNo;
    }
    // Set before the event loop runs, so that handlers started by queued events already see the
    // window as loading.
    pLoadFlg = true;
    QApplication::processEvents();
    try {
        // Form_Load sets m_loaded as its first step, so it runs once per window: a second SubLoad
        // on an open window just brings it to the front, and a load that failed is not tried
        // again.
        if (!m_loaded)
            Form_Load();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.SubLoad")});
    }
    // A window already on screen stays where the user put it.
    if (!isVisible())
        SysLib::KeepOnScreen(this);
    show();
    raise();
    activateWindow();
    // Form_Load clears the flag at its own end, but it may have been skipped or have thrown, so it
    // is cleared here too.
    pLoadFlg = false;
    if (CallFormType == CustListCaller) {
        // The window is already shown at this point; an error while looking for the row is dropped
        // and leaves the window open.
        try {
            ldb::Recordset rs = m_dbCust->recordset();
            bool ok = false;
            // The numbers are compared as integers, so " 00012 " matches customer 12. A text that
            // is no number skips the search.
            const qlonglong want = CallCustNo.trimmed().toLongLong(&ok);
            if (ok && rs.isSet())
                while (!rs.eof() && rs[u"顧客番号"].toLong() != want)
                    rs.moveNext();
        } catch (const std::exception&) {
        }
    }
}

fCustMast* fCustMast::CallInstanceMode(const QString& strCustNo, const QString& strCustName) {
    // Form_Load lets queued events run, and one of them may destroy the window. The guarded
    // pointer makes that visible in the check after the load.
    QPointer<fCustMast> w = new fCustMast;
    w->CallCustNo = strCustNo;
    // Must be set before Form_Load, which asks calledInstance() to hide frmAppear, to pass on
    // errors and to choose the closing button's text.
    w->pCallFormhWnd = 1;
    w->pLoadFlg = true;
    try {
        w->Form_Load();
    } catch (const std::exception& e) {
        // A window that could not load is never shown half-filled.
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.CallInstanceMode")});
        // Deleted directly instead of closed, so closeEvent and Form_Unload do not run and the
        // half-loaded window writes no position or settings.
        delete w.data();
        return nullptr;
    }
    if (!w)
        return nullptr;
    // the caller's caption takes the place of the window's own, followed by the login suffix
    if (!strCustName.isEmpty())
        w->setWindowTitle(mShellKt::GetFormCaption(strCustName, false));
    SysLib::KeepOnScreen(w);
    w->show();
    w->pLoadFlg = false;
    return w;
}

// ---------------------------------------------------------------- load

void fCustMast::Form_Load() {
    // Set first, not last: it marks the load as started, and resizeEvent also tests it.
    m_loaded = true;
    // The number is appended to table names (顧客マスタ and n) and selects the settings files, so the
    // whole load works on one data set.
    const QString n = StoreTables::SelectNumber();
    if (calledInstance())
        ctl<QWidget>(QStringLiteral("frmAppear"))->hide();
    for (cCustMatch& w : HopeMatch)
        w = cCustMatch{};
    CopyHope = cCustMatch{};

    m_rooms = std::make_unique<cRoomConverter>();
    m_rooms->setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    m_rooms->setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    mShellKt::ConnectDataControl(*m_dbCust);

    const SettingsFile dat(SettingsPaths::sysDatFile(n));
    ofgSyumoku = new cVFCheckGrid(this);
    ofgTokusen = new cVFCheckGrid(this);
    ofgTokusyoku = new cVFCheckGrid(this);
    ofgCustmer = new cVFCheckGrid(this);
    const std::pair<cVFCheckGrid*, const char16_t*> lists[] = {
        {ofgSyumoku, u"fgSyumoku"}, {ofgTokusen, u"fgTokusen"}, {ofgTokusyoku, u"fgTokusyoku"}, {ofgCustmer, u"fgCustmer"}};
    for (const auto& [list, grid] : lists) {
        list->setSourceVSFlexGridL(ctl<FlexGrid>(QString::fromUtf16(grid)));
        // ofgCustmer's 200 codes match the length of LoadedJokyoCode, whose cleared value is 200
        // zeros; the two lengths have to change together.
        list->setCodeCount(list == ofgSyumoku ? QStringLiteral("2") : QStringLiteral("200"));
        if (list != ofgSyumoku)
            list->setCheckColor(0x0000FF);
    }
    ofgCustmer->setColumnCount(dat.readInteger(QStringLiteral("CheckCols-5"), QStringLiteral("Custmer"), 0));
    connectCheckLists();
    SetControlEvents();
    SetTabOrder();
    // A database that cannot be read leaves the lists empty; the window still opens.
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ofgCustmer->Reset();
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 接客状況マスタ ORDER BY 表示順番 ASC"),
                                             ldb::RecordsetKind::Snapshot);
        int key = 0;
        while (!rs.eof()) {
            // The key is the row's position in display order, not a stored number: the third row
            // by 表示順番 gets "3".
            ofgCustmer->CheckItems()->Add(QString::number(++key), rs[u"状況名称"].text());
            rs.moveNext();
        }
        rs.close();
        ofgCustmer->Refresh();
        fillLists();
        SysLib::FillActionLegend(*ctl<FlexGrid>(QStringLiteral("VsIconHelp")), *m_imgList);
        mShellKt::CloseObjects(db);
        setStatusPanelText(1, SetCustMemberCount());
    } catch (const std::exception& e) {
        // A called instance that cannot read its lists is not shown at all.
        if (calledInstance())
            throw;
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.Form_Load")});
    }
    SetInputLimits();
    mShellKt::WaitSeconds(0.01f);   // queued events run; pLoadFlg keeps the input handlers still
    {
        auto* kind = ctl<VbComboBox>(QStringLiteral("cmbSyubetu"));
        // With signals blocked, the direct call below is what runs the handler. It runs even when
        // index 0 was already current, a case in which the box would report no change.
        kind->blockSignals(true);
        kind->setCurrentIndex(0);
        kind->blockSignals(false);
        cmbSyubetu_Click();
    }

    SetToolTips();
    setWindowTitle(mShellKt::GetFormCaption(windowTitle(), false));
    SysLib::RestoreWindowPos(this, kWindowEntry, 1000, 700);
    // The line and station labels take the office's words; without bus routes the
    // access inputs of the wish give way.
    ctl<QLabel>(QStringLiteral("lab沿線"))->setText(ConfigSetting.TrainNm);
    ctl<QLabel>(QStringLiteral("lab駅名"))->setText(ConfigSetting.StationNm);
    if (ConfigSetting.WalkMode == 1)
        for (const char* name : {"Labバス", "cobBus", "cmbType", "cmbWalkDisctance", "labType"})
            ctl<QWidget>(QString::fromUtf8(name))->hide();
    m_vsCust->setRowHeight(0, 300);  // the customer list's header row
    // The mail history tab and the mail client's start button belong to the built-in mail client.
    const bool builtInMailer = ConfigSetting.OutlookMode == 2;
    ctl<QWidget>(QStringLiteral("pbReceveMail"))->setVisible(builtInMailer);
    // The tab is found by its key and not by its position, so tabs can be reordered without
    // touching this.
    for (int i = 0; i < m_ssattb->count(); ++i)
        if (m_ssattb->tabBar()->tabData(i).toString() == u"MAIL")
            m_ssattb->setTabVisible(i, builtInMailer);
    const bool codeShown = ConfigSetting.CCodeMode == 1;
    ctl<QWidget>(QStringLiteral("txtCustCode"))->setVisible(codeShown);
    ctl<QWidget>(QStringLiteral("lblCustCode"))->setVisible(codeShown);

    DeletePassword = dat.readInteger(QStringLiteral("MessagePut"), QStringLiteral("DeletePassword"), 1);
    // Opened from the customer list, the window keeps the sort order already in CustListQuery
    // instead of replacing it with the stored one.
    if (CallFormType != CustListCaller) {
        const SettingsFile cfg(SettingsPaths::sysCfgFile(n));
        CustListQuery.SortItem = cfg.readText(QStringLiteral("Option"), QStringLiteral("CustSortItem"),
                                              QStringLiteral("氏名フリガナ,顧客番号"));
        CustListQuery.SortMode = cfg.readText(QStringLiteral("Option"), QStringLiteral("CustSortMode"), QStringLiteral("ASC"));
    }
    ctl<QToolButton>(QStringLiteral("rbnSizeLock"))
        ->setChecked(dat.readInteger(QStringLiteral("Panel-5"), QStringLiteral("Pin"), 0) == 1);
    // The height is in twips and lives as text in the button's Tag. resizeEvent updates it there
    // and Form_Unload writes it back under the same settings key.
    const int height = dat.readLong(QStringLiteral("Panel-5"), QStringLiteral("Height"), 7480);
    ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)->setProperty("Tag", QString::number(height));

    ctl<QToolButton>(QStringLiteral("ssSelectMail"), 0)->setChecked(true);
    ctl<QToolButton>(QStringLiteral("ssSelect"), 2)->setChecked(true);

    // Opened from the main menu, the window starts with every customer of kind 0 and in new mode.
    // The search items left from an earlier session are removed, as they are again on closing.
    if (CallFormType == MainMenuCaller && !calledInstance()) {
        CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ") + n + QStringLiteral(" WHERE 顧客種別=0");
        RefreshCustList();
        ConfimTodaySchedul();
        pressRibbon(0);
        QFile::remove(AppEnv::nativePath(searchItemsFile()));
        selectViewTab(QStringLiteral("LIST"));
    }
    if (calledInstance() || CallFormType == CustListCaller) {
        // A fresh input first: a number that loads nothing leaves what a new
        // customer's input holds, so the edit mode set below finds nothing changed.
        ClearInputs();
        auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        no->setText(CallCustNo);
        // Redrawing stays off until the row position is settled, so the list does not visibly
        // jump. Each switch-off needs the matching setRedraw(1) below.
        m_vsCust->setRedraw(0);
        mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), CallCustNo, 1);
        // KnoRecSrch is called for what it loads; it returns false in every case, so the stored
        // list position is restored whether or not the customer was found.
        if (!KnoRecSrch(CallCustNo, QString()))
            mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 1);
        m_vsCust->setRedraw(1);
        // The mode is set before the ribbon is pressed, so the ribbon's handler already finds edit
        // mode in place.
        intEditMode = 1;
        pressRibbon(1);
        if (calledInstance()) {
            // Replaces the customer count written to the same panel earlier in the load with this
            // customer's schedule count.
            setStatusPanelText(1, SysLib::GetScheduleCountText(no->text()));
            mShellKt::WaitSeconds(0.01f);
            m_ssattb->setTabEnabled(0, false);
            selectViewTab(QStringLiteral("SCHEDUL"));
            auto* close = ctl<QPushButton>(QStringLiteral("pbClose"));
            close->setText(QStringLiteral(" 閉じる"));
            PictureKey::set(close, QStringLiteral("CLOSE"));
        }
    }
    pLoadFlg = false;
}

// ---------------------------------------------------------------- close

bool fCustMast::Form_Unload() {
    // A second close passes straight through: no second question, no second write of the settings,
    // no second Unloaded.
    if (m_unloaded)
        return true;
    const auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    // Called instances are show-only, so closing one asks nothing.
    if (!calledInstance()) {
        const bool newRibbon = ctl<QToolButton>(QStringLiteral("ssRibon"), 0)->isChecked();
        // The number box's tag is non-empty while a customer is loaded. An empty tag matters in
        // new mode alone, where typed input could be lost.
        if (!no->tag().isEmpty() || newRibbon) {
            // Compared with what the inputs remembered when they were filled or cleared, not
            // with today: a new record left open past midnight has nothing to ask. Without a
            // loaded customer the situation codes compare with the cleared ones, as the list
            // does before it loads another customer.
            if (no->tag().isEmpty())
                LoadedJokyoCode = QString(200, u'0');
            if (!ConfirmDiscardChanges(no->tag(), false))
                return false;
        }
    }
    SysLib::SaveWindowPos(this, kWindowEntry);
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    // A setting that cannot be written is reported, but the window still closes. The writes after
    // the failing one are skipped.
    try {
        const QString n = StoreTables::SelectNumber();
        // by the columns' keys, so the free-item columns (headed with their names) keep theirs
        if (property("Tag").toString() == u"1")
            mVSFlex::SaveGridLayout(QStringLiteral("Cust"), *m_vsCust, QStringLiteral("C"), false);
        if (auto* mails = ctl<FlexGrid>(QStringLiteral("VsMailList")); !mails->property("Tag").toString().isEmpty())
            mMail::SaveGridColumnWidth(QStringLiteral("Cust-Mail"), *mails, QStringLiteral("ML"));
        const SettingsFile dat(SettingsPaths::sysDatFile(n));
        dat.write(QStringLiteral("Panel-5"), QStringLiteral("Pin"),
                  ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        dat.write(QStringLiteral("Panel-5"), QStringLiteral("Height"),
                  ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)->property("Tag").toString());
        const SettingsFile cfg(SettingsPaths::sysCfgFile(n));
        cfg.write(QStringLiteral("Option"), QStringLiteral("CustSortItem"), CustListQuery.SortItem);
        cfg.write(QStringLiteral("Option"), QStringLiteral("CustSortMode"), CustListQuery.SortMode);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.Form_Unload")});
    }
    m_timPicUp->stop();
    m_registerBlink->stop();
    // A called instance leaves the shared state alone: it neither reopens the customer list nor
    // removes the search items, whatever its CallFormType.
    if (!calledInstance()) {
        if (CallFormType == CustListCaller) {
            QWidget* list = nullptr;
            WindowRegistry::open(QStringLiteral("fCustList"), FeatureRequest{.menu = this}, list);
        } else if (CallFormType == MainMenuCaller) {
            QFile::remove(AppEnv::nativePath(searchItemsFile()));
        }
    }
    // Set before the signal, so a receiver that closes the window again gets through the check at
    // the top.
    m_unloaded = true;
    emit Unloaded();
    return true;
}

void fCustMast::closeEvent(QCloseEvent* e) {
    // The order matters: while QueryUnload refuses, Form_Unload is not reached, so nothing is
    // asked, saved or stopped. Either refusal leaves the window open.
    if (QueryUnload() || !Form_Unload()) {
        e->ignore();
        return;
    }
    // The grid lets go of the source before the source is closed. The destructor repeats the
    // detaching for windows deleted without a close.
    if (m_vsCust != nullptr)
        m_vsCust->setDataSource(nullptr);
    m_dbCust->close();
    e->accept();
}

void fCustMast::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The normal split follows the window while the split is normal, and when maximised.
    if (m_splitter == nullptr || !m_loaded || !m_splitRestored)
        return;
    // An empty Tag on frmMinMaxButton stands for the normal split.
    const bool normalSplit = ctl<QWidget>(QStringLiteral("frmMinMaxButton"))->property("Tag").toString().isEmpty();
    if (m_inputGivesWay && normalSplit) {
        // The normal split was lowered for a low window: it follows the window back up.
        QList<int> sizes = m_splitter->sizes();
        // Entries 1 and 2 are the Input and View panes, and value() gives 0 for a missing one.
        // Entry 0 keeps its size; the two panes share what is left.
        const int total = sizes.value(1) + sizes.value(2);
        const int twips = int(std::lround(VbControl::tag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)).toDouble()));
        if (total > 0 && sizes.size() == 3) {
            // The remembered twips become pixels: at 15 twips a pixel, 7480 asks for 498.
            // normalInputHeight may return less on a low window, and the View pane takes the rest
            // of total, never below 0.
            sizes[1] = normalInputHeight(twips / std::max<int>(1, TwipsPerPixel), total);
            sizes[2] = std::max(0, total - sizes[1]);
            m_splitter->setSizes(sizes);
        }
        // Returns without touching the Tag; otherwise the lowered height would replace the one the
        // user chose.
        return;
    }
    if ((windowState() == Qt::WindowNoState && normalSplit) || isMaximized())
        ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)
            ->setProperty("Tag", QString::number(m_splitter->sizes().value(1) * TwipsPerPixel));
}

QString fCustMast::searchItemsFile() const {
    // The Windows user name is put in front of the file name, so each user has a separate file:
    // user "abc" gets "abcCustSrchItems.ini".
    return SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("CustSrchItems.ini"));
}

// ---------------------------------------------------------------- views

QString fCustMast::HopeTabPicture(int tab) const {
    // Tabs count from 1 here and from 0 in the tab bar, so tab 1 reads entry 0. A number out of
    // range gives an empty key.
    if (tab < 1 || tab > m_ssHope->count())
        return QString();
    return m_ssHope->tabData(tab - 1).toString();
}

QString fCustMast::selectedViewTab() const {
    return m_ssattb->tabBar()->tabData(m_ssattb->currentIndex()).toString();
}

void fCustMast::selectViewTab(const QString& key) {
    for (int i = 0; i < m_ssattb->count(); ++i)
        if (m_ssattb->tabBar()->tabData(i).toString() == key) {
            // Setting the index that is already current emits no change signal, so the handler is
            // called directly to give the tab its refresh. An unknown key leaves the selection as
            // it is.
            if (m_ssattb->currentIndex() == i)
                ssattb_Click(i);
            else
                m_ssattb->setCurrentIndex(i);
            return;
        }
}

QString fCustMast::statusPanelText(int panel) const {
    return panel == 1 ? m_panel1->text() : panel == 2 ? m_panel2->text() : QString();
}

void fCustMast::setStatusPanelText(int panel, const QString& text) {
    // Panels other than 1 and 2 are ignored here, and statusPanelText returns an empty text for
    // them.
    if (panel == 1)
        m_panel1->setText(text);
    else if (panel == 2)
        m_panel2->setText(text);
}

QString fCustMast::registerPicture() const {
    return ctl<QWidget>(QStringLiteral("pbToroku"))->property("PictureKey").toString();
}

bool fCustMast::registerBlinking() const { return m_registerBlink->isActive(); }

int fCustMast::registerBlinkPeriod() const { return m_registerBlink->isActive() ? m_registerBlink->interval() : 0; }

void fCustMast::setRegisterPicture(const QString& key) {
    auto* button = ctl<QPushButton>(QStringLiteral("pbToroku"));
    // The key is kept as a property because an icon cannot be asked for its name; registerPicture
    // reads it back. Keys other than "COPY" show the save icon.
    button->setProperty("PictureKey", key);
    button->setIcon(style()->standardIcon(key == u"COPY" ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogSaveButton));
}

void fCustMast::setRegisterBlink(bool blink) {
    auto* button = ctl<QPushButton>(QStringLiteral("pbToroku"));
    if (blink) {
        m_registerBlink->setInterval(500);
        m_registerBlink->start();
    } else {
        // The timer may stop in either half of a blink, so the phase and the flat look are reset
        // to leave the button in its normal state.
        m_registerBlink->stop();
        m_blinkOn = false;
        button->setFlat(false);
    }
}
