// fStpCustSet: the window, its opening and closing, the save, close and go-to-scenario
// flows and the scenario information panel with the running toggle.

#include "stepmail/custset/fStpCustSet.h"
#include "ui/WindowFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "stepmail/custset/fStpCustSetRequest.h"
#include "stepmail/scenarios/ScenarioLists.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Reads up to the terminating zero, so it is meant for u"" literals such as the column keys below.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

// Rounds up, so a distance or minimum size is never a fraction of a pixel short: at 15 twips per
// pixel 300 gives 20, and 100 gives 7 (114 / 15), not 6.
int pixels(int twips) { return (twips + TwipsPerPixel - 1) / TwipsPerPixel; }

const QString kSaveTitle = QStringLiteral("配信リスト保存");

// The keys must include 選択: its index is looked up right after the columns are set up, and that
// column becomes the check box column. Both lists of the window, the rule links and the customers,
// come through here.
void setupGrid(FlexGrid* g, const QStringList& keys) {
    ScenarioLists::SetupColumns(*g, keys);
    g->setColDataType(g->ColIndex(QStringLiteral("選択")), FlexGrid::DTBoolean);
    g->setSelectionMode(FlexGrid::SelByRow);
}

} // namespace

void fStpCustSet::registerWindow() {
    WindowRegistry::registerFactory<fStpCustSetRequest>(
        [](const FeatureRequest& from, const fStpCustSetRequest& r) -> QWidget* {
            // scenarioId and OwnerHandle must be set before Form_Load, which reads the data for
            // that id and shows the window. A request without an owner falls back to the menu it
            // came from. The window deletes itself on closing, so whoever receives the pointer
            // must not use it after that.
            auto* w = new fStpCustSet;
            w->scenarioId = r.scenarioId;
            w->OwnerHandle = r.OwnerHandle != nullptr ? r.OwnerHandle : from.menu;
            w->Form_Load();
            return w;
        });
}

fStpCustSet::fStpCustSet(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fStpCustSet"));
    setAttribute(Qt::WA_DeleteOnClose);
    mStepmailHelper::LoadStatusPictures(ImageList1);
    // The widgets are created by the build functions called below, and the connections at the end
    // use members those functions set (rbnFlag, SSActiveTabs1), so the connections have to stay
    // after them.
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->setSpacing(pixels(300));  // the registration frame ends 300 twips before the scenario frame
    top->addWidget(buildRegistration(), 1);
    top->addWidget(buildScenarioInfo());
    root->addLayout(top);
    root->addWidget(buildList(), 1);
    root->addSpacing(pixels(180));  // the list stops 180 twips above the status bar

    auto* bottom = new QHBoxLayout;
    pbSetScenario = new QPushButton(QStringLiteral("　　　シナリオ設定画面へ"), this);
    pbSetScenario->setObjectName(QStringLiteral("pbSetScenario"));
    pbSetScenario->setToolTip(QStringLiteral("シナリオ設定画面へ移動します。"));
    labInformation = new QLabel(QStringLiteral("顧客番号を入力するか、顧客検索で顧客を選択してリストに追加してください"), this);
    labInformation->setObjectName(QStringLiteral("labInformation"));
    pbSave = new QPushButton(QStringLiteral(" 保存"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    bottom->addWidget(pbSetScenario);
    bottom->addWidget(labInformation, 1);
    bottom->addWidget(pbSave);
    bottom->setSpacing(pixels(120));
    // The layout's own spacing of 120 twips already separates the two buttons, so the spacer adds
    // only the remainder: at 15 twips per pixel 8 + 8 = 16 pixels, which is 240 twips.
    bottom->addSpacing(pixels(240) - pixels(120));  // 保存 stands 240 twips left of 閉じる
    bottom->addWidget(pbClose);
    bottom->setContentsMargins(0, 0, pixels(180), 0);  // 閉じる ends 180 twips from the right edge
    // Inserted at index 0, so this row of buttons stands at the top of the window, above the
    // registration and scenario frames, although it is built after them.
    root->insertLayout(0, bottom);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    pnCount = new QLabel(this);
    pnCount->setObjectName(QStringLiteral("COUNT"));
    pnAlert = new QLabel(this);
    pnAlert->setObjectName(QStringLiteral("ALERT"));
    pnAlertPicture = new QLabel(this);
    pnAlertPicture->setObjectName(QStringLiteral("ALERTPicture"));
    StatusBar1->addWidget(pnCount);
    StatusBar1->addWidget(pnAlertPicture);
    StatusBar1->addWidget(pnAlert);
    root->addWidget(StatusBar1);
    buildLookup();
    connectRelateList();

    connect(pbSave, &QPushButton::clicked, this, &fStpCustSet::pbSave_Click);
    connect(pbClose, &QPushButton::clicked, this, &fStpCustSet::pbClose_Click);
    connect(pbSetScenario, &QPushButton::clicked, this, &fStpCustSet::pbSetScenario_Click);
    // Uses clicked and not toggled: clicked comes from the user only, while setChecked from code
    // would also emit toggled. That is why setFlag calls rbnFlag_Click itself.
    connect(rbnFlag, &QPushButton::clicked, this, [this](bool v) { rbnFlag_Click(v); });
    // Connected only now because adding the first page to a QTabWidget already emits
    // currentChanged, and at that moment labInformation, which the handler writes to, did not
    // exist yet.
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, &fStpCustSet::SSActiveTabs1_Click);
    WindowFrame::setLeastOuterSize(this, pixels(kMinWidthTwips), pixels(kMinHeightTwips));  // the window with its frame
}

QWidget* fStpCustSet::buildRegistration() {
    auto* frame = new QGroupBox(QStringLiteral("顧客配信リスト登録"), this);
    frame->setObjectName(QStringLiteral("frListRegist"));
    auto* v = new QVBoxLayout(frame);
    SSActiveTabs1 = new QTabWidget(frame);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));

    auto* manual = new QWidget;
    auto* g = new QGridLayout(manual);
    // Adds a caption in column 0 and its box in column 1 of the given row, and returns the box so
    // that the caller can keep it in a member.
    const auto box = [&](const char* name, const QString& caption, int row) {
        g->addWidget(new QLabel(caption, manual), row, 0);
        auto* b = new VbTextBox(QString::fromLatin1(name), manual);
        g->addWidget(b, row, 1);
        return b;
    };
    txtCustomerNo = box("txtCustomerNo", QStringLiteral("顧客番号"), 0);
    txtCustomerName = box("txtCustomerName", QStringLiteral("氏名で検索"), 1);
    // The code box stands beside the name box: the lookup list opens below both, its
    // name column under the name box and its code column under the code box.
    g->addWidget(new QLabel(QStringLiteral("顧客コードで検索"), manual), 1, 2);
    txtCustomerCode = new VbTextBox(QStringLiteral("txtCustomerCode"), manual);
    g->addWidget(txtCustomerCode, 1, 3);
    pbSelect = new QPushButton(QStringLiteral("  顧客検索から追加"), manual);
    pbSelect->setObjectName(QStringLiteral("pbSelect"));
    pbAppend = new QPushButton(QStringLiteral("  リストに追加"), manual);
    pbAppend->setObjectName(QStringLiteral("pbAppend"));
    g->addWidget(pbSelect, 0, 4);
    g->addWidget(pbAppend, 1, 4);
    SSActiveTabs1->addTab(manual, QStringLiteral("手動登録"));

    auto* links = new QWidget;
    auto* h = new QHBoxLayout(links);
    fgRelateList = new FlexGrid(QStringLiteral("fgRelateList"), links);
    setupGrid(fgRelateList, {S(u"選択"), S(u"配信開始時期"), S(u"ルール名"), S(u"メモ"), S(u"固定条件"), S(u"指定時間"),
                             S(u"ルールシナリオID"), S(u"ルールNo"), S(u"シナリオID")});
    // The cell holds 0 or 1 and the list shows the wording that belongs to it, so code that reads
    // the column has to expect the number and not the text.
    fgRelateList->setColComboList(fgRelateList->ColIndex(S(u"配信開始時期")), S(u"#0;ｽｹｼﾞｭｰﾙ通知時|#1;ルール適用時"));
    for (const char16_t* k : {u"ルールシナリオID", u"ルールNo", u"シナリオID"})
        fgRelateList->setColHidden(fgRelateList->ColIndex(S(k)), true);
    h->addWidget(fgRelateList, 1);
    auto* buttons = new QVBoxLayout;
    pbRelateSel = new QPushButton(QStringLiteral("選択"), links);
    pbRelateSel->setObjectName(QStringLiteral("pbRelateSel"));
    pbRelateDel = new QPushButton(QStringLiteral("解除"), links);
    pbRelateDel->setObjectName(QStringLiteral("pbRelateDel"));
    buttons->addWidget(pbRelateSel);
    buttons->addWidget(pbRelateDel);
    buttons->addStretch(1);
    h->addLayout(buttons);
    h->setContentsMargins(h->contentsMargins().left(), h->contentsMargins().top(), pixels(120),
                          h->contentsMargins().bottom());  // 選択 and 解除 120 twips from the page edge
    SSActiveTabs1->addTab(links, QStringLiteral("スケジュールルール連動"));
    v->addWidget(SSActiveTabs1);

    // Placed under the tab widget and not on a page, so it stays visible on both tabs. Its state
    // is part of the change test and of the save, next to the running toggle.
    chkDuplicate = new QCheckBox(QStringLiteral("以前に配信しても終了していれば顧客の重複を許可する"), frame);
    chkDuplicate->setObjectName(QStringLiteral("chkDuplicate"));
    v->addWidget(chkDuplicate);

    connect(pbAppend, &QPushButton::clicked, this, &fStpCustSet::pbAppend_Click);
    connect(pbSelect, &QPushButton::clicked, this, &fStpCustSet::pbSelect_Click);
    // Enter (key 13) in the number box does the same as the add button, so numbers can be entered
    // one after another from the keyboard.
    connect(txtCustomerNo, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == 13)
            pbAppend_Click();
    });
    return frame;
}

QWidget* fStpCustSet::buildScenarioInfo() {
    auto* frame = new QGroupBox(QStringLiteral("シナリオ情報"), this);
    frame->setObjectName(QStringLiteral("frScenarioInfo"));
    auto* g = new QGridLayout(frame);
    // The captions given here are what remains on screen when no scenario row was loaded, because
    // RefreshScenario then returns without touching the panel.
    pnFlag = new QLabel(QStringLiteral("非稼働"), frame);
    pnFlag->setObjectName(QStringLiteral("pnFlag"));
    pnFlag->setAlignment(Qt::AlignCenter);
    pnFlag->setFrameShape(QFrame::Panel);
    rbnFlag = new QPushButton(QStringLiteral("稼働中にする"), frame);
    rbnFlag->setObjectName(QStringLiteral("rbnFlag"));
    // A checkable button has already changed its state when clicked arrives, so rbnFlag_Click
    // receives the new state and has to put the old one back if the change is refused.
    rbnFlag->setCheckable(true);
    const auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, frame);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    labScenarioName = label("labScenarioName", QStringLiteral("シナリオ名:"));
    labTarget = label("labTarget", QStringLiteral("シナリオ配信対象：両方"));
    labStepNo = label("labStepNo", QStringLiteral("配信ステップ数"));
    labStepInterval = label("labStepInterval", QStringLiteral("配信期間（およそ）"));
    g->addWidget(pnFlag, 0, 0);
    g->addWidget(rbnFlag, 0, 1);
    g->addWidget(labScenarioName, 1, 0, 1, 2);
    g->addWidget(labTarget, 2, 0, 1, 2);
    g->addWidget(labStepNo, 3, 0, 1, 2);
    g->addWidget(labStepInterval, 4, 0, 1, 2);
    return frame;
}

QWidget* fStpCustSet::buildList() {
    auto* frame = new QGroupBox(QStringLiteral("顧客配信リスト"), this);
    frame->setObjectName(QStringLiteral("frList"));
    auto* v = new QVBoxLayout(frame);
    auto* commands = new QHBoxLayout;
    // Each call also appends the button to the command row, so the order of the calls below is the
    // order on screen.
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, frame);
        b->setObjectName(QString::fromLatin1(name));
        commands->addWidget(b);
        return b;
    };
    pbStop = button("pbStop", QStringLiteral("配信を停止"));
    rbnSelect = button("rbnSelect", QStringLiteral("全選択"));
    rbnSelect->setCheckable(true);
    pbRemove = button("pbRemove", QStringLiteral("リストから除外"));
    pbStart = button("pbStart", QStringLiteral("配信を再開"));
    commands->addStretch(1);
    v->addLayout(commands);
    v->setContentsMargins(v->contentsMargins().left(), v->contentsMargins().top(), v->contentsMargins().right(),
                          pixels(180));  // the list stops 180 twips above the frame's bottom
    fgCustomerList = new FlexGrid(QStringLiteral("fgCustomerList"), frame);
    const QStringList keys = {S(u"選択"),       S(u"登録方法"),     S(u"顧客種別"), S(u"顧客番号"),  S(u"顧客コード"),
                              S(u"氏名"),       S(u"ランク"),       S(u"担当者"),   S(u"性別"),      S(u"年齢"),
                              S(u"生年月日"),   S(u"開始日時"),     S(u"配信期間"), S(u"進捗"),      S(u"状況"),
                              S(u"PC送信可"),   S(u"携帯送信可"),   S(u"配信開始日時"), S(u"配信終了日時"),
                              S(u"未配信数"),   S(u"配信済数"),     S(u"顧客リストID")};
    setupGrid(fgCustomerList, keys);
    for (const char16_t* k : {u"PC送信可", u"携帯送信可"}) {
        const int c = fgCustomerList->ColIndex(S(k));
        fgCustomerList->setColDataType(c, FlexGrid::DTBoolean);
        fgCustomerList->setColFormat(c, QStringLiteral("○;×"));
        fgCustomerList->setColAlignment(c, 4);
    }
    // Exactly one of 顧客番号 and 顧客コード is visible, depending on the configured mode. The number
    // column exists even when hidden, and the double click below reads the customer from it.
    const bool codeMode = ConfigSetting.CCodeMode != 0;
    fgCustomerList->setColHidden(fgCustomerList->ColIndex(S(u"顧客番号")), codeMode);
    fgCustomerList->setColHidden(fgCustomerList->ColIndex(S(u"顧客コード")), !codeMode);
    // These columns are carried for the code and not for the user. 顧客リストID is the key by which
    // CustSetData::FindCustomerRow locates a delivery row, so the column must not be dropped even
    // though it is never seen.
    for (const char16_t* k : {u"配信開始日時", u"配信終了日時", u"未配信数", u"配信済数", u"顧客リストID"})
        fgCustomerList->setColHidden(fgCustomerList->ColIndex(S(k)), true);
    v->addWidget(fgCustomerList, 1);

    connect(pbStop, &QPushButton::clicked, this, &fStpCustSet::pbStop_Click);
    connect(pbStart, &QPushButton::clicked, this, &fStpCustSet::pbStart_Click);
    connect(pbRemove, &QPushButton::clicked, this, &fStpCustSet::pbRemove_Click);
    connect(rbnSelect, &QPushButton::clicked, this, [this](bool v) { rbnSelect_Click(v); });
    // A release over a 選択 cell: a plain left click on the current row's cell flips it
    // (mStepmailHelper::ToggleClickedCheck); the toggle follows whatever the button.
    connect(fgCustomerList, &FlexGrid::MouseUp, this, [this](int button, int shift, int, int) {
        const int col = fgCustomerList->ColIndex(S(u"選択"));
        // Clicks on the heading (row 0) or in another column leave both the checks and the
        // select-all toggle as they are.
        if (fgCustomerList->MouseRow() < 1 || fgCustomerList->MouseCol() != col)
            return;
        mStepmailHelper::ToggleClickedCheck(*fgCustomerList, col, button, shift);
        setSelectToggle();
    });
    // The check column's menu; a right press elsewhere is dropped before the grid acts.
    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // Creates a menu entry whose action calls checkRows. The two flags are captured by value
    // because the lambda runs long after this call has returned: all chooses between every row and
    // the selected ones, checked is the state to set.
    const auto entry = [this](const char* name, const QString& caption, bool all, bool checked) {
        QAction* a = mnuPopup->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, all, checked] { checkRows(all, checked); });
        return a;
    };
    mnuSelChecking = entry("mnuPopup_SelChecking", QStringLiteral("選択した行をチェックする"), false, true);
    mnuSelUnchecking = entry("mnuPopup_SelUnchecking", QStringLiteral("選択した行のチェックを外す"), false, false);
    mnuSpace = mnuPopup->addSeparator();
    mnuSpace->setObjectName(QStringLiteral("mnuPopup_Space"));
    entry("mnuPopup_AllChecking", QStringLiteral("全ての行をチェックする"), true, true);
    entry("mnuPopup_AllUnchecking", QStringLiteral("全ての行のチェックを外す"), true, false);
    // A right press on a data row's 選択 cell is the grid's first (the current cell moves
    // to it, a selection without that row becomes that row); the menu then asks which
    // rows are selected. A right press anywhere else is dropped before the grid acts.
    connect(fgCustomerList, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        if (button != 2)
            return;
        const bool onCheck = fgCustomerList->MouseRow() >= 1 &&
                             fgCustomerList->MouseCol() == fgCustomerList->ColIndex(S(u"選択"));
        if (!onCheck) {
            cancel = true;
            return;
        }
        // Posted to the event loop and not called directly, because this signal arrives before the
        // grid has handled the press; SelectedRows would still describe the old selection. With
        // this window as context the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { ShowCheckMenu(fgCustomerList->SelectedRows().size() > 1, -1, -1); });
    });
    connect(fgCustomerList, &FlexGrid::DblClick, this, [this] {
        const int row = fgCustomerList->Row();
        // Ignores a double click while the list is being refilled, on the heading, or when there
        // is no current data row.
        if (m_refreshing || fgCustomerList->MouseRow() < 1 || row < 1)
            return;
        QWidget* viewer = nullptr;
        // A customer viewer that is already loaded is closed first, so that the new one opens for
        // the row just clicked. This happens before the number is tested: a row whose number is
        // empty or not numeric (toLongLong gives 0) closes the old viewer and opens none.
        if (mShellKt::FindLoadedForm(QStringLiteral("fCustDisp"), viewer) && viewer)
            viewer->close();
        const qint64 custNo = fgCustomerList->TextMatrix(row, fgCustomerList->ColIndex(S(u"顧客番号"))).toLongLong();
        if (custNo > 0)
            WindowRegistry::open(FeatureRequest{.menu = this},
                                 fCustDispRequest{.CustNo = QString::number(custNo), .Owner = this}, viewer);
    });
    return frame;
}

// ---- opening and closing

void fStpCustSet::Form_Load() {
    m_returnCode = 0;
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("配信リスト設定 - ステップメール")));
    // Set before the label's font is copied, so that the larger copy for pnFlag starts from the
    // window's font.
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    QFont big = pnFlag->font();
    big.setPointSize(14);
    pnFlag->setFont(big);
    // CustListQuery is shared beyond this window, so its value is remembered here and put back in
    // closeEvent. Whatever changes it while this window is open does not last past the closing.
    m_savedQuery = CustListQuery;
    // The tables have to be filled before the three refreshes, which display them. The result is
    // not used: after a failed load the window still opens, and the refreshes work with what the
    // tables hold.
    m_data.ReadStepmailData(scenarioId);
    RefreshScenario();
    RefreshCustomer();
    RefreshRelate();
    show();
    // The position is kept under the same entry that closeEvent saves to, and the minimum size is
    // the one the constructor sets.
    SysLib::RestoreWindowPos(this, kWindowEntry, pixels(kMinWidthTwips), pixels(kMinHeightTwips));
}

void fStpCustSet::closeEvent(QCloseEvent* e) {
    e->accept();
    // Everything below runs once per window. A further close event, for example one caused by the
    // owner while it handles ReturnScenarioSet, is accepted and does nothing more, so the owner is
    // told a single time.
    if (m_unloaded)
        return;
    m_unloaded = true;
    SysLib::SaveWindowPos(this, kWindowEntry);
    CustListQuery = m_savedQuery;
    QWidget* viewer = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fCustDisp"), viewer) && viewer)
        viewer->close();
    // The shared customer search, never the one the mail window keeps for itself.
    if (QWidget* search = ICustSrchDialog::loadedShared())
        search->close();
    // Hidden before the owner is called, so that a window the owner opens or raises in response
    // does not appear next to this one.
    hide();
    // The cast gives null both when there is no owner any more and when the owner is a widget
    // without this interface; in either case the window closes without reporting. The code handed
    // over is 0 unless unload set another one.
    if (auto* owner = dynamic_cast<IScenarioSetOwner*>(OwnerHandle.data()))
        owner->ReturnScenarioSet(this, m_returnCode);
}

void fStpCustSet::unload(int code) {
    // Stored before close(), which runs closeEvent synchronously, and that is where the code is
    // passed on. The codes used are 0 for closed without saving, 1 for saved and 2 for going on to
    // the scenario settings.
    m_returnCode = code;
    close();
}

// ---- scenario panel

void fStpCustSet::RefreshScenario() {
    // Without a scenario row the designed captions stay and the controls keep their initial state.
    if (!m_data.hasScenario())
        return;
    const HiddenGrid& t = m_data.fgScenarioTbl;
    // A value outside 1 to 3 leaves nothing after the colon.
    const qint64 target = t.number(1, S(u"配信対象"));
    labTarget->setText(QStringLiteral("シナリオ配信対象：") + (target == 1   ? QStringLiteral("PCのみ配信")
                                                               : target == 2 ? QStringLiteral("携帯のみ配信")
                                                               : target == 3 ? QStringLiteral("PC、携帯両方に配信")
                                                                             : QString()));
    labScenarioName->setText(QStringLiteral("シナリオ名:") + t.value(1, S(u"シナリオ名")).toString());
    // Together with chkDuplicate below, this brings the controls in line with the loaded row.
    // IsListChanged compares them with that row, so a freshly opened window does not count as
    // changed.
    setFlag(t.value(1, S(u"シナリオ配信フラグ")).toBool());
    rbnFlag->setEnabled(true);
    labStepNo->setText(QStringLiteral("配信ステップ数：%1 ステップ").arg(t.number(1, S(u"カウント"))));
    labStepInterval->setText(QStringLiteral("配信期間(最短)：%1 日間").arg(mStepmailHelper::GetShortestDeliveryDays(m_data.fgStepTmpl)));
    chkDuplicate->setChecked(t.value(1, S(u"重複登録")).toBool());
}

// Sets the button and repaints the panel without asking anything. setChecked does not emit
// clicked, hence the explicit call, and m_suppress makes that call stop after painting. Without
// the flag, refusing a question would raise the next one. The flag can simply be cleared at the
// end, because a suppressed run returns before it could reach setFlag again.
void fStpCustSet::setFlag(bool value) {
    m_suppress = true;
    rbnFlag->setChecked(value);
    rbnFlag_Click(value);
    m_suppress = false;
}

void fStpCustSet::rbnFlag_Click(bool value) {
    // The panel and the button show the new state at once; a refusal puts the old one back.
    const auto show = [this](bool on) {
        rbnFlag->setText(on ? QStringLiteral("非稼働にする") : QStringLiteral("稼働中にする"));
        pnFlag->setText(on ? QStringLiteral("稼働中") : QStringLiteral("非稼働"));
        pnFlag->setStyleSheet(on ? QStringLiteral("background-color: rgb(0, 0, 255); color: white;")
                                 : QStringLiteral("background-color: rgb(240, 0, 0); color: white;"));
    };
    show(value);
    if (m_suppress)
        return;
    const QString title = QStringLiteral("稼働設定");
    // Only switching on needs a mail account; switching off goes straight to the question. Without
    // a scenario row, account number 0 is tested.
    if (value && !mStepmailHelper::IsMailAccount(std::int32_t(
                     m_data.hasScenario() ? m_data.fgScenarioTbl.number(1, S(u"アカウントNo")) : 0))) {
        MsgBox::show(QStringLiteral("このシナリオに有効なメールアカウントが設定されていません。\r\n"
                                    "シナリオ設定画面にてメールアカウントを設定してください。"),
                     MsgBox::vbExclamation | MsgBox::vbOKOnly, title, this);
        // This branch is reached only when switching on, so false is the state from before the
        // click.
        setFlag(false);
        return;
    }
    const QString text = value ? QStringLiteral("このシナリオを稼働中にしますか？\r\n\r\n"
                                                "稼働中にすると、このシナリオのステップメール配信を開始します。")
                               : QStringLiteral("このシナリオを非稼働にしますか？\r\n\r\n"
                                                "非稼働にすると、このシナリオのステップメール配信を停止します。");
    // Agreeing writes nothing yet. The button's checked state is itself the pending value, which
    // IsListChanged compares and save() hands to PrepareSaveData, so the scenario changes in the
    // database only with the save.
    if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbQuestion, title, this) != MsgBox::vbYes) {
        setFlag(!value);
        return;
    }
}

// The index is 0 for manual registration and 1 for the rule links. Anything else, such as the -1 a
// tab widget reports when it has no page, clears the text.
void fStpCustSet::SSActiveTabs1_Click(int tab) {
    labInformation->setText(tab == 0 ? QStringLiteral("顧客番号を入力するか、顧客検索で顧客を選択してリストに追加してください。")
                            : tab == 1 ? QStringLiteral("固定条件ルールに該当した顧客を適用した際に配信リストに自動登録します。\r\n"
                                                        "連動させるスケジュールの固定条件ルールを選択してください。")
                                       : QString());
}

// ---- save and close

bool fStpCustSet::IsListChanged() const { return m_data.IsListChanged(rbnFlag->isChecked(), chkDuplicate->isChecked()); }

bool fStpCustSet::save() {
    // A failed save leaves the tables as before the preparation too.
    const HiddenGrid scenario = m_data.fgScenarioTbl, customers = m_data.fgCustomerTbl;
    m_data.PrepareSaveData(rbnFlag->isChecked(), chkDuplicate->isChecked());
    if (m_data.WriteStepmailData())
        return true;
    m_data.fgScenarioTbl = scenario;
    m_data.fgCustomerTbl = customers;
    return false;
}

void fStpCustSet::pbSave_Click() {
    // Asks and saves whether or not anything has changed. The second button, No, is the default,
    // so an accidental Enter does not save.
    if (MsgBox::show(QStringLiteral("配信リストを保存します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kSaveTitle, this) != MsgBox::vbYes)
        return;
    // After a failed save the window stays open with its tables restored, so the user can try
    // again; the failure itself is reported by WriteStepmailData.
    if (save())
        unload(1);
}

void fStpCustSet::pbClose_Click() {
    int code = 0;
    // An unchanged list closes at once with code 0. Otherwise Yes saves and closes with 1, or
    // stays open if the save fails; No drops the changes and closes with 0; Cancel, the default
    // button, returns to the window.
    if (IsListChanged()) {
        const int answer = MsgBox::show(QStringLiteral("配信リストが変更されています。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3,
                                        kSaveTitle, this);
        if (answer == MsgBox::vbCancel)
            return;
        if (answer == MsgBox::vbYes) {
            if (!save())
                return;
            code = 1;
        }
    }
    unload(code);
}

void fStpCustSet::pbSetScenario_Click() {
    if (IsListChanged()) {
        const int answer = MsgBox::show(QStringLiteral("配信リストが変更されています。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3,
                                        kSaveTitle, this);
        if (answer == MsgBox::vbCancel)
            return;
        // save() runs only after Yes, and a failure keeps the window open. No skips it and leaves
        // with the changes dropped.
        if (answer == MsgBox::vbYes && !save())
            return;
    }
    // The owner receives 2 whether the list was saved, discarded or unchanged, so this code alone
    // does not tell it that something was written.
    unload(2);
}
