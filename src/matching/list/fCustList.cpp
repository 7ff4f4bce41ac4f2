// fCustList: the window, its opening, closing, reload and timers.

#include "matching/list/fCustList.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_customers.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "matching/list/fCustLstViewRequest.h"
#include "core/shellkt/CustomerWindows.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/ScreenTwips.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WindowRegistry.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"

namespace {

QPointer<fCustList> s_instance;

template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

struct ColumnDef {
    const char16_t* key;
    const char16_t* caption;
    int width;
    bool hidden;
};

} // namespace

fCustList* fCustList::sharedInstance(bool create) {
    if (!s_instance && create) {
        s_instance = new fCustList;
        // A new window object: the list no longer reflects anything.
        gblnCustListReload = true;
    }
    return s_instance.data();
}

void fCustList::registerWindow() {
    WindowRegistry::registerFactory<fCustListRequest>(
        [](const FeatureRequest& from, const fCustListRequest& r) -> QWidget* {
            fCustList* w = sharedInstance(true);
            w->SubLoad(from.menu, r.FromSearch);
            return w;
        });
}

fCustList::fCustList() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("fCustList"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildUi();
}

fCustList::~fCustList() {
    if (m_loaded)
        Form_Unload();
}

void fCustList::buildUi() {
    setWindowTitle(QStringLiteral("顧客マッチングリスト"));
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_pbReLoad = named(new QPushButton(QStringLiteral(" 更新"), this), QStringLiteral("pbReLoad"));
    m_pbSend = named(new QPushButton(QStringLiteral(" 自動帯送信"), this), QStringLiteral("pbSend"));
    m_rbnSendSetting = named(new QToolButton(this), QStringLiteral("rbnSendSetting"));
    m_rbnSendSetting->setText(QStringLiteral("送信設定"));
    m_rbnSendSetting->setCheckable(true);
    m_pbPreview = named(new QPushButton(QStringLiteral(" プレビュー "), this), QStringLiteral("pbPreview"));
    m_pbPrint = named(new QPushButton(QStringLiteral(" 印刷実行"), this), QStringLiteral("pbPrint"));
    m_pbBack = named(new QPushButton(QStringLiteral("閉じる"), this), QStringLiteral("pbBack"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_pbReLoad, m_pbSend, m_rbnSendSetting})
        bar->addWidget(w);
    // the gap that puts pbPreview at its design left (PlacePrintButtons); pbPrint stands
    // 60 twips right of it
    m_printGap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    bar->addSpacerItem(m_printGap);
    auto* print = new QHBoxLayout;
    print->setSpacing(twipsToPixels(60));
    print->addWidget(m_pbPreview);
    print->addWidget(m_pbPrint);
    bar->addLayout(print);
    m_bar = bar;
    bar->addStretch();
    bar->addWidget(m_pbBack);
    root->addLayout(bar);

    auto* options = new QHBoxLayout;
    m_chkLinkCustMatch = named(new QCheckBox(QStringLiteral("チェックを付けると顧客マッチング画面へ移動します"), this),
                               QStringLiteral("chkLinkCustMatch"));
    m_ssView = named(new QLabel(this), QStringLiteral("ssView"));
    auto* frmEmail = named(new QGroupBox(QStringLiteral("Emailフィルタ"), this), QStringLiteral("frmEmail"));
    auto* emailBox = new QHBoxLayout(frmEmail);
    emailBox->setContentsMargins(4, 0, 4, 0);
    m_opEmail[0] = named(new QRadioButton(QStringLiteral("全て"), frmEmail), QStringLiteral("opEmail(0)"));
    m_opEmail[1] = named(new QRadioButton(QStringLiteral("Email入力済み＋許可顧客のみ"), frmEmail), QStringLiteral("opEmail(1)"));
    m_opEmail[0]->setChecked(true);
    emailBox->addWidget(m_opEmail[0]);
    emailBox->addWidget(m_opEmail[1]);
    m_combKibo = named(new QComboBox(this), QStringLiteral("CombKibo"));
    for (int i = 1; i <= 10; ++i)
        m_combKibo->addItem(QStringLiteral("第%1希望まで表示").arg(i));
    m_rbnColumn[0] = named(new QToolButton(this), QStringLiteral("rbnColumn(0)"));
    m_rbnColumn[0]->setText(QStringLiteral("氏名"));
    m_rbnColumn[1] = named(new QToolButton(this), QStringLiteral("rbnColumn(1)"));
    m_rbnColumn[1]->setText(QStringLiteral("会社学校"));
    m_rbnColumn[0]->setToolTip(QStringLiteral("氏名とフリガナを一覧に表示します"));
    m_rbnColumn[1]->setToolTip(QStringLiteral("勤務先と部署名を一覧に表示します"));
    for (QToolButton* b : m_rbnColumn)
        b->setCheckable(true);
    m_rbnSelect = named(new QToolButton(this), QStringLiteral("rbnSelect"));
    m_rbnSelect->setText(QStringLiteral("全選択"));
    m_rbnSelect->setCheckable(true);
    m_txCustCnt = named(new QLabel(this), QStringLiteral("TxCustCnt"));
    auto* labKibo = named(new QLabel(QStringLiteral("表示希望条件列"), this), QStringLiteral("labKibo"));
    auto* labColumn = named(new QLabel(QStringLiteral("表示列"), this), QStringLiteral("labColumn"));
    // Two rows, so no caption is cut at the least width: the selection, the move to the
    // matching window and the mail filter; then the shown wishes and columns and the count.
    for (QWidget* w : std::initializer_list<QWidget*>{m_rbnSelect, m_chkLinkCustMatch, frmEmail})
        options->addWidget(w);
    options->addStretch();
    root->addLayout(options);
    auto* shown = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{labKibo, m_combKibo, labColumn, m_rbnColumn[0], m_rbnColumn[1],
                                                      m_txCustCnt})
        shown->addWidget(w);
    shown->addStretch();
    root->addLayout(shown);
    root->addWidget(m_ssView);

    buildGrid();
    // the list fills the window's width: the rows above keep the margins at the sides
    const QMargins sides = root->contentsMargins();
    root->setContentsMargins(0, sides.top(), 0, sides.bottom());
    for (QLayout* row : std::initializer_list<QLayout*>{bar, options, shown})
        row->setContentsMargins(sides.left(), 0, sides.right(), 0);
    // pbBack keeps 120 twips from the right edge
    bar->setContentsMargins(sides.left(), 0, twipsToPixels(120), 0);
    m_ssView->setContentsMargins(sides.left(), 0, sides.right(), 0);
    root->addWidget(m_vsList, 1);
    // the window's code writes nothing to its status bar
    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    root->addWidget(status);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ssView, frmEmail, m_txCustCnt, status})
        w->installEventFilter(this);
    buildMenus();
    buildSendPanel();

    m_tmrSenderlock = named(new QTimer(this), QStringLiteral("tmrSenderlock"));
    m_tmrSenderlock->setInterval(1000);
    m_tmrReLoad = named(new QTimer(this), QStringLiteral("tmrReLoad"));
    m_tmrReLoad->setInterval(100);
    m_flashTimer = new QTimer(this);
    m_flashTimer->setInterval(500);
    connect(m_tmrSenderlock, &QTimer::timeout, this, &fCustList::SenderLockTick);
    connect(m_tmrReLoad, &QTimer::timeout, this, &fCustList::ReLoadTick);
    connect(m_flashTimer, &QTimer::timeout, this, [this] {
        m_flashOn = !m_flashOn;
        m_pbReLoad->setStyleSheet(m_flashOn ? QStringLiteral("background-color: #ffff80;") : QString());
    });

    connect(m_pbBack, &QPushButton::clicked, this, &fCustList::pbBack_Click);
    connect(m_pbReLoad, &QPushButton::clicked, this, &fCustList::pbReLoad_Click);
    connect(m_pbSend, &QPushButton::clicked, this, &fCustList::pbSend_Click);
    connect(m_pbPreview, &QPushButton::clicked, this, [this] { PrintList(true); });
    connect(m_pbPrint, &QPushButton::clicked, this, [this] { PrintList(false); });
    connect(m_chkLinkCustMatch, &QCheckBox::toggled, this, [this](bool on) {
        releaseSendSetting();
        m_ssView->setText(on ? QStringLiteral("↓顧客番号欄をダブルクリックして顧客マッチング画面へ")
                             : QStringLiteral("↓顧客番号欄をダブルクリックして顧客カルテ画面へ"));
    });
    for (int i = 0; i < 2; ++i)
        connect(m_opEmail[std::size_t(i)], &QRadioButton::clicked, this, [this, i] {
            releaseSendSetting();
            opEmail_Click(i);
        });
    connect(m_vsList, &FlexGrid::DblClick, this, [this] { OpenAt(m_vsList->MouseRow(), m_vsList->MouseCol()); });
    connect(m_vsList, &FlexGrid::Click, this, &fCustList::releaseSendSetting);
    connect(m_vsList, &FlexGrid::MouseUp, this, [this](int button, int shift, int, int) { VsList_MouseUp(button, shift); });
    connect(m_vsList, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int, int, int, bool& cancel) { VsList_BeforeMouseDown(button, cancel); });
    connect(m_vsList, &FlexGrid::MouseMove, this, [this] { VsList_MouseMove(); });
    connect(m_rbnSelect, &QToolButton::toggled, this, &fCustList::rbnSelect_Click);
    for (int i = 0; i < 2; ++i)
        connect(m_rbnColumn[std::size_t(i)], &QToolButton::toggled, this, [this, i] {
            releaseSendSetting();
            rbnColumn_Click(i);
        });
    connect(m_combKibo, &QComboBox::activated, this, [this](int k) {
        releaseSendSetting();
        ShowWishColumns(k);
    });
    connect(m_vsList, &FlexGrid::BeforeSort, this, &fCustList::VsList_BeforeSort);
    // Column moves: "選択" stays, nothing lands on positions 0 and 1; the scroll
    // position is kept.
    connect(m_vsList, &FlexGrid::BeforeMoveColumn, this, [this](int c, int& position, bool& cancel) {
        m_keptLeftCol = m_vsList->LeftCol();
        if (c == col(QStringLiteral("選択")) || position <= 1) {
            position = c;
            cancel = true;
        }
    });
    connect(m_vsList, &FlexGrid::AfterMoveColumn, this, [this](int, int&) {
        m_vsList->setLeftCol(m_keptLeftCol > 0 ? m_keptLeftCol : 1);
    });
    // Column 0 and the two fixed rows keep their size; one customer row sizes them all.
    connect(m_vsList, &FlexGrid::BeforeUserResize, this, [](int row, int c, bool& cancel) {
        if (c <= 0 && row < 2)
            cancel = true;
    });
    connect(m_vsList, &FlexGrid::AfterUserResize, this, [this](int row, int) {
        if (row < 0)
            return;
        const int h = m_vsList->RowHeight(row);
        m_vsList->setRedraw(0);
        for (int r = 2; r < m_vsList->Rows(); ++r)
            m_vsList->setRowHeight(r, h);
        m_vsList->setRedraw(2);
    });
}

void fCustList::buildGrid() {
    m_vsList = new FlexGrid(QStringLiteral("VsList"), this);
    static const ColumnDef fixed[] = {
        {u"選択", u"選択", 900, false},         {u"顧客番号", u"顧客番号", 900, false},
        {u"顧客コード", u"顧客コード", 1620, false}, {u"氏名", u"氏名", 1800, false},
        {u"氏名フリガナ", u"フリガナ", 1320, false}, {u"会社_学校名", u"会社_学校名", 1320, false},
        {u"部署名", u"部署名", 1320, false},       {u"担当者", u"担当者", 1200, false},
        {u"ランク", u"ランク", 1200, false}};
    QList<ColumnDef> cols(std::begin(fixed), std::end(fixed));
    static const char16_t* const wishes[] = {u"第1希望", u"第2希望", u"第3希望", u"第4希望", u"第5希望",
                                             u"第6希望", u"第7希望", u"第8希望", u"第9希望", u"第10希望"};
    static const char16_t* const notices[] = {u"成約済未送信", u"部屋止未送信", u"商談中未送信", u"賃料変更未送信"};
    static const char16_t* const dates[] = {u"最終メール送信日", u"最終帯送信日", u"最終図面送信日", u"最終原紙送信日",
                                            u"最終間取送信日", u"最終写真送信日", u"最終地図送信日", u"最終FAX送信日"};
    for (const char16_t* k : wishes)
        cols.append({k, k, 855, false});
    for (int i = 0; i < 4; ++i)
        cols.append({notices[i], notices[i], i == 3 ? 1425 : 1305, false});
    for (const char16_t* k : dates)
        cols.append({k, k, 1500, false});
    static const char16_t* const numbers[] = {u"第1希望数", u"第2希望数", u"第3希望数", u"第4希望数", u"第5希望数",
                                              u"第6希望数", u"第7希望数", u"第8希望数", u"第9希望数", u"第10希望数",
                                              u"成約済未送信数", u"部屋止未送信数", u"商談中未送信数", u"賃料変更未送信数"};
    for (const char16_t* k : numbers)
        cols.append({k, k, 900, true});
    cols.append({u"Email", u"Email", 900, true});
    cols.append({u"メモ", u"メモ", 900, true});

    // Drawing is off while the columns are set up: the scroll geometry is brought up
    // to date once at the end instead of after every column.
    m_vsList->setRedraw(0);
    m_vsList->setCols(int(cols.size()) + 1);
    m_vsList->setFixedRows(2);
    m_vsList->setRows(2);
    m_vsList->setColWidth(0, 450);
    for (int i = 0; i < cols.size(); ++i) {
        const int c = i + 1;
        const QString key = QString::fromUtf16(cols[i].key);
        m_vsList->setColKey(c, key);
        m_vsList->setTextMatrix(0, c, QString::fromUtf16(cols[i].caption));
        m_vsList->setColWidth(c, cols[i].width);
        m_vsList->setColHidden(c, cols[i].hidden);
    }
    m_vsList->setColDataType(col(QStringLiteral("選択")), FlexGrid::DTBoolean);
    // the down arrow over the captions from column 1 on while the list has a customer row
    m_vsList->setSortPointer(true, 1, true);
    m_vsList->setFrozenCols(2);
    m_vsList->setExplorerBar(FlexGrid::ExSortMove);
    m_vsList->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_vsList->setRedraw(1);
}

int fCustList::col(const QString& key) const {
    return m_vsList->ColIndex(key);
}

bool fCustList::openDatabases(const std::function<void()>& between) {
    // The work tables are TEMP tables of this handle: an open handle is kept, so they
    // keep the last run's rows.
    const bool fresh = !m_mainDb.isOpen();
    if (fresh)
        mShellKt::OpenMainDatabase(m_mainDb);
    ldb::SchemaRegistry& r = ldb::SchemaRegistry::instance();
    for (const QString& t : {QStringLiteral("一括マッチングリスト"), QStringLiteral("抽出物件束"), QStringLiteral("抽出物件リスト"),
                             QStringLiteral("マッチング物件リスト")}) {
        r.ensureTemp(m_mainDb, t);
        if (between)
            between();
    }
    return fresh;
}

void fCustList::SubLoad(QWidget* caller, bool fromSearch) {
    Q_UNUSED(caller);
    // The window may just have been built, and a list run may follow: a turn of the
    // loop (no user input) in between.
    if (fromSearch)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A handle closed meanwhile (the close box) took the work tables with it: a list
    // shown is built again, so that its properties are there for the band send.
    const auto turn = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    if (openDatabases(fromSearch ? std::function<void()>(turn) : std::function<void()>()) && m_loaded
        && m_vsList->Rows() > 2)
        gblnCustListReload = true;
    const QString newSort = CustListQuery.SortItem.isEmpty()
                                ? QString()
                                : SysLib::FilterExistingFields(CustListQuery.SortItem, false);
    if ((newSort != m_sortItem && !newSort.isEmpty()) || CustListQuery.SortMode != m_sortMode
        || CustListQuery.Sql != m_usingSql)
        gblnCustListReload = true;
    m_sortItem = newSort;
    m_sortMode = CustListQuery.SortMode;
    m_usingSql = CustListQuery.Sql;
    const bool rebuild = fromSearch && gblnCustListReload;
    if (!m_loaded)
        Form_Load();
    if (rebuild) {
        gblnCustListReload = false;
        ListMakeStart(m_usingSql, m_sortItem, m_sortMode, false);
        // The list is whole: a turn before the option goes over its rows, and another
        // before the window is shown and first drawn.
        turn();
    }
    // The remembered option is checked and applied: the shown rows always follow it.
    m_opEmail[std::size_t(m_emailFilter)]->setChecked(true);
    opEmail_Click(m_emailFilter);
    if (rebuild)
        turn();
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
    if (!m_tagCustNo.isEmpty()) {
        const int row = m_vsList->FindRow(m_tagCustNo, 2, col(QStringLiteral("顧客番号")));
        if (row >= 2)
            m_vsList->setRow(row);
    }
}

void fCustList::Form_Load() {
    setWindowTitle(mShellKt::GetFormCaption(QStringLiteral("顧客マッチングリスト"), false));
    SysLib::RestoreWindowPos(this, kWindowEntry, 910, 600);
    // a smaller window springs back to 910 x 600 pixels, frame included
    WindowFrame::setLeastOuterSize(this, 910, 600);
    if (ConfigSetting.CCodeMode == 0)
        m_vsList->setColHidden(col(QStringLiteral("顧客コード")), true);
    VbComboBox::setUpComboBoxes(*this, 16, false);
    const bool ownMailer = ConfigSetting.OutlookMode == 2;
    m_pbSend->setVisible(ownMailer);
    m_rbnSendSetting->setVisible(ownMailer);
    try {
        const SettingsFile dat(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
        m_chkLinkCustMatch->setChecked(dat.readInteger(QStringLiteral("CustListCheck"), QStringLiteral("Check"), 0) != 0);
        m_rbnColumn[0]->setChecked(dat.readInteger(QStringLiteral("CustListCheck"), QStringLiteral("rbnColumn-0"), 1) != 0);
        m_rbnColumn[1]->setChecked(dat.readInteger(QStringLiteral("CustListCheck"), QStringLiteral("rbnColumn-1"), 0) != 0);
    } catch (const std::exception&) {
        // an unreadable value keeps the defaults of the controls
    }
    m_ssView->setText(m_chkLinkCustMatch->isChecked() ? QStringLiteral("↓顧客番号欄をダブルクリックして顧客マッチング画面へ")
                                                     : QStringLiteral("↓顧客番号欄をダブルクリックして顧客カルテ画面へ"));
    m_combKibo->setCurrentIndex(4);
    ShowWishColumns(4);
    m_loaded = true;
    gblnCustListReload = false;
    SenderLockTick();
    m_tmrReLoad->start();
}

void fCustList::Form_Unload() {
    m_tmrSenderlock->stop();
    m_tmrReLoad->stop();
    m_flashTimer->stop();
    unloadSteps();
    m_loaded = false;
}

void fCustList::unloadSteps() {
    SysLib::SaveWindowPos(this, kWindowEntry);
    try {
        const SettingsFile dat(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
        dat.write(QStringLiteral("CustListCheck"), QStringLiteral("Check"), m_chkLinkCustMatch->isChecked() ? u"1"_qs : u"0"_qs);
        dat.write(QStringLiteral("CustListCheck"), QStringLiteral("rbnColumn-0"), m_rbnColumn[0]->isChecked() ? u"1"_qs : u"0"_qs);
        dat.write(QStringLiteral("CustListCheck"), QStringLiteral("rbnColumn-1"), m_rbnColumn[1]->isChecked() ? u"1"_qs : u"0"_qs);
    } catch (const std::exception&) {
        // the options are kept only when the file can be written
    }
    mShellKt::CloseObjects(m_mainDb);
}

void fCustList::mousePressEvent(QMouseEvent* e) {
    m_windowClicks.isClick(this, e);
    QWidget::mousePressEvent(e);
}

void fCustList::mouseReleaseEvent(QMouseEvent* e) {
    // A click that reached the window from a child that takes none: the background
    // releases the send setting, the send-setting panel itself (its captions, frames,
    // empty tab pages) and the option row's caption labels do not.
    if (m_windowClicks.isClick(this, e)) {
        QWidget* at = childAt(e->position().toPoint());
        const auto inside = [at](QWidget* w) { return w != nullptr && at != nullptr && (at == w || w->isAncestorOf(at)); };
        const bool kept = inside(findChild<QWidget*>(QStringLiteral("SSPanel1"))) ||
                          inside(findChild<QWidget*>(QStringLiteral("labKibo"))) ||
                          inside(findChild<QWidget*>(QStringLiteral("labColumn")));
        if (!kept)
            releaseSendSetting();
    }
    QWidget::mouseReleaseEvent(e);
}

bool fCustList::eventFilter(QObject* watched, QEvent* e) {
    if (m_partClicks.isClick(watched, e))
        releaseSendSetting();
    return QWidget::eventFilter(watched, e);
}

void fCustList::releaseSendSetting() {
    m_rbnSendSetting->setChecked(false);
}

void fCustList::pbBack_Click() {
    releaseSendSetting();
    SysLib::SaveWindowPos(this, kWindowEntry);
    SaveColPosition_CL();
    CustListQuery.SortItem = m_sortItem;
    CustListQuery.SortMode = m_sortMode;
    CustListQuery.Sql = m_usingSql;
    WaitPointer wait;
    QWidget* search = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fCustSrchRequest{.Owner = this}, search);
    wait.release();
    hide();
}

void fCustList::closeEvent(QCloseEvent* e) {
    if (e->spontaneous()) {
        // The close box: as "閉じる", then the unload's saves; the window stays loaded
        // with its database closed.
        e->ignore();
        pbBack_Click();
        unloadSteps();
        return;
    }
    // Closed by program code (the customer search handing back to the main menu): the
    // window is unloaded and the next opening starts a new one.
    e->accept();
    if (m_loaded)
        Form_Unload();
    if (s_instance == this)
        s_instance = nullptr;
    deleteLater();
}

void fCustList::pbReLoad_Click() {
    releaseSendSetting();
    QCoreApplication::processEvents();
    if (SysLib::IsCtrlKeyDown())
        gblnCustListReload = true;
    if (!gblnCustListReload) {
        MsgBox::show(QStringLiteral("更新の必要はありません"), MsgBox::vbInformation, QStringLiteral("更新"), this);
        return;
    }
    gblnCustListReload = false;
    const int top = m_vsList->TopRow();
    if (m_vsList->Row() >= 2)
        m_tagCustNo = m_vsList->TextMatrix(m_vsList->Row(), col(QStringLiteral("顧客番号")));
    if (!m_mainDb.isOpen())
        openDatabases();
    ListMakeStart(CustListQuery.Sql, CustListQuery.SortItem, CustListQuery.SortMode, true);
    if (top >= 2 && top < m_vsList->Rows())
        m_vsList->setTopRow(top);
    if (!m_tagCustNo.isEmpty()) {
        const int row = m_vsList->FindRow(m_tagCustNo, 2, col(QStringLiteral("顧客番号")));
        if (row >= 2)
            m_vsList->setRow(row);
    }
}

void fCustList::PrintList(bool preview) {
    releaseSendSetting();
    if (CountCheckedRows() == 0) {
        MsgBox::show(QStringLiteral("顧客データを選択してください。"), MsgBox::vbExclamation, QStringLiteral("リスト印刷"), this);
        return;
    }
    m_pbPreview->setEnabled(false);
    m_pbPrint->setEnabled(false);
    QWidget* view = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fCustLstViewRequest{.List = m_vsList, .Preview = preview}, view);
    m_pbPreview->setEnabled(true);
    m_pbPrint->setEnabled(true);
}

void fCustList::SenderLockTick() {
    m_tmrSenderlock->stop();
    const cSenderChecker& sender = cSenderChecker::instance();
    bool busy = sender.FileExists(0) && sender.FileArraival(0);
    if (!busy) {
        const cEachSenderChecker& each = cEachSenderChecker::instance();
        busy = each.FileExists() && each.FileArraival();
    }
    m_pbSend->setEnabled(!busy);
    m_rbnSendSetting->setEnabled(!busy);
    if (busy) {
        m_senderLocked = true;
    } else if (m_senderLocked) {
        gblnCustListReload = true;
        m_senderLocked = false;
    }
    if (m_loaded)
        m_tmrSenderlock->start();
}

void fCustList::ReLoadTick() {
    m_tmrReLoad->stop();
    if (!m_flashing && gblnCustListReload) {
        m_flashing = true;
        m_flashTimer->start();
    } else if (!gblnCustListReload && m_flashing) {
        m_flashing = false;
        m_flashTimer->stop();
        m_flashOn = false;
        m_pbReLoad->setStyleSheet(QString());
    }
    if (m_loaded)
        m_tmrReLoad->start();
}

void fCustList::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    PlacePrintButtons();
}

void fCustList::PlacePrintButtons() {
    // pbPreview at Left 6960 twips beside the send buttons, at 4800 when they are hidden
    const int left = twipsToPixels(m_pbSend->isHidden() ? 4800 : 6960);
    for (int pass = 0; pass < 2 && layout(); ++pass) {
        layout()->activate();
        const int shift = left - m_pbPreview->mapTo(this, QPoint(0, 0)).x();
        if (shift == 0)
            break;
        m_printGap->changeSize(std::max(0, m_printGap->sizeHint().width() + shift), 0, QSizePolicy::Fixed,
                               QSizePolicy::Minimum);
        m_bar->invalidate();
    }
}
