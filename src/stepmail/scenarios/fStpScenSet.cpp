// fStpScenSet: the window, its opening by mode, and the save and close flows.

#include "stepmail/scenarios/fStpScenSet.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/input/cTabOrder.h"
#include "core/log/mDebug.h"
#include "core/os/mWin32Api.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Builds the scenario window, opens it for the mode in screenMode and runs its save, close and
// delivery-list commands. The registry factory copies the request into the public members and
// calls Form_Load, which fills the lists, reads the work tables and shows the window. The commands
// ask their questions, save through saveSequence where wanted and leave through unload, whose code
// closeEvent hands to the owner. A question answered with cancel, a failed check or a failed save
// ends the command with the window still open. Ribbon groups change through pressRibbon, which
// reports each release and press to the group's handler.
int pixels(int twips) { return (twips + TwipsPerPixel - 1) / TwipsPerPixel; }

const QString kTitle = QStringLiteral("シナリオ保存");

} // namespace

void fStpScenSet::registerWindow() {
    WindowRegistry::registerFactory<fStpScenSetRequest>(
        [](const FeatureRequest& from, const fStpScenSetRequest& r) -> QWidget* {
            auto* w = new fStpScenSet;
            // The members must be set before Form_Load, which copies the mode and the scenario id
            // into m_data and selects the category. A request without an owner falls back to the
            // menu it came from.
            w->screenMode = r.screenMode;
            w->OwnerHandle = r.OwnerHandle != nullptr ? r.OwnerHandle : from.menu;
            w->scenarioId = r.scenarioId;
            w->categoryId = r.categoryId;
            w->Form_Load();
            return w;
        });
}

fStpScenSet::fStpScenSet(QWidget* parent) : QWidget(parent, Qt::Window), m_tabs(std::make_unique<cTabOrder>()) {
    setObjectName(QStringLiteral("fStpScenSet"));
    // The window deletes itself after an accepted close, so an owner must not keep using the
    // pointer it gets in ReturnScenarioSet.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    pbSetCustomer = new QPushButton(QStringLiteral("　　　配信リスト設定画面へ"), this);
    pbSetCustomer->setObjectName(QStringLiteral("pbSetCustomer"));
    pbSetCustomer->setToolTip(QStringLiteral("配信リスト設定画面へ移動します。"));
    labInformation = new QLabel(QStringLiteral("シナリオ配信対象を決定後、シナリオステップを設定してください"), this);
    labInformation->setObjectName(QStringLiteral("labInformation"));
    pbSave = new QPushButton(QStringLiteral(" 保存"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setToolTip(QStringLiteral("シナリオデータを保存します。"));
    pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setToolTip(QStringLiteral("画面を閉じます。"));
    // The three buttons at their designed sizes; 保存 stands 240 twips left of 閉じる.
    pbSetCustomer->setFixedSize(2535 / TwipsPerPixel, 615 / TwipsPerPixel);
    pbSave->setFixedSize(1455 / TwipsPerPixel, 615 / TwipsPerPixel);
    pbClose->setFixedSize(1515 / TwipsPerPixel, 615 / TwipsPerPixel);
    top->addWidget(pbSetCustomer);
    top->addWidget(labInformation, 1);
    auto* saveClose = new QHBoxLayout;
    saveClose->setContentsMargins(0, 0, 0, 0);
    saveClose->setSpacing(240 / TwipsPerPixel);
    saveClose->addWidget(pbSave);
    saveClose->addWidget(pbClose);
    top->addLayout(saveClose);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    frScenario = new QGroupBox(QStringLiteral("シナリオの設定"), this);
    frScenario->setObjectName(QStringLiteral("frScenario"));
    buildHeader(frScenario);
    frStep = new QGroupBox(QStringLiteral("シナリオステップの設定"), this);
    frStep->setObjectName(QStringLiteral("frStep"));
    buildSteps(frStep);
    // The settings frame keeps its designed width; the step frame takes the rest.
    frScenario->setFixedWidth(6825 / TwipsPerPixel);
    body->addWidget(frScenario);
    body->addWidget(frStep, 1);
    root->addLayout(body, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const auto panel = [this](const char* key) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(key));
        StatusBar1->addWidget(l);
        return l;
    };
    pnStepCount = panel("STEPCOUNT");
    pnStepInterval = panel("STEPINTERVAL");
    for (const char* key : {"SCENARIO", "STEP", "TEMPLATE", "EDITSTEP"})
        m_debugPanels << panel(key);
    root->addWidget(StatusBar1);

    connect(pbSave, &QPushButton::clicked, this, &fStpScenSet::pbSave_Click);
    connect(pbClose, &QPushButton::clicked, this, &fStpScenSet::pbClose_Click);
    connect(pbSetCustomer, &QPushButton::clicked, this, &fStpScenSet::pbSetCustomer_Click);
    // The least size is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, pixels(kMinWidthTwips), pixels(kMinHeightTwips));
}

fStpScenSet::~fStpScenSet() = default;

// ---- opening

void fStpScenSet::Form_Load() {
    m_returnCode = 0;
    m_unloaded = false;
    // m_data gets its own copy of mode and id; saveSequence later copies the id back from it.
    m_data.screenMode = screenMode;
    m_data.scenarioId = scenarioId;
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("シナリオ設定 - ステップメール")));
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    QFont big = pnFlag->font();
    big.setPointSize(14);
    pnFlag->setFont(big);
    for (QLabel* l : std::as_const(m_debugPanels))
        l->setVisible(mDebug::IsDebugMode());
    SetTabOrder();
    // InitScreen has to fill the category and account lists before RefreshScenario selects entries
    // by ID, as a search in an empty list gives -1.
    InitScreen();
    for (VbComboBox* c : {cobCategory, cobMailAccount, cobSpanUnit})
        mWin32Api::SetComboDropHeight(c, 16, this);
    m_data.ReadStepmailData(scenarioId);
    RefreshScenario();
    RefreshStepReported();
    // The first step ribbon has to be down before a target is pressed by the user: rbnTarget_Click
    // enables the step panel only while that ribbon is checked. For a new scenario this is what
    // undoes the SetStepEditEnabled(false, false) that follows.
    pressRibbon(rbnStepEdit, 0);
    if (screenMode == 1)
        SetStepEditEnabled(false, false);
    else if (screenMode == 0)
        SetViewOnly();
    show();
    SysLib::RestoreWindowPos(this, kWindowEntry, pixels(kMinWidthTwips), pixels(kMinHeightTwips));
    // The drop-down list becomes at least half as wide again as its box, 300 pixels for a box of
    // 200, to leave room for name and address. The width is read after the window was shown and
    // placed.
    cobMailAccount->view()->setMinimumWidth(cobMailAccount->width() * 3 / 2);
}

void fStpScenSet::SetTabOrder() {
    m_tabs->setTargetForm(this);
    m_tabs->DisableTabs();
    m_tabs->AddTabs({cobCategory, pbCategory, txtName, cobMailAccount, pbMailAccount, txtMemo, txtSpan, cobSpanUnit,
                     txtTime, txtDocPc, pbDocPcSel, pbDocPcDel, txtDocMobile, pbDocMobileSel, pbDocMobileDel});
}

void fStpScenSet::InitScreen() {
    pbSetCustomer->setVisible(screenMode != 1);
    ReadDataCategory();
    // An unknown categoryId gives index -1, which leaves no category selected. RefreshScenario
    // replaces this choice when a scenario row was loaded.
    cobCategory->setListIndex(FindItemDataIndex(cobCategory, categoryId));
    ReadDataMailAccount();
    // setFlag shows the stopped state without asking the question a click would ask.
    setFlag(false);
    // RefreshScenario enables the switch again after it has loaded a row.
    rbnFlag->setEnabled(false);
    pressRibbon(rbnTarget, -1);
    txtName->setText(QString());
    txtMemo->setPlainText(QString());
    // Both buttons wait for a target; rbnTarget_Click enables them.
    pbStepCopy->setEnabled(false);
    pbStepDelete->setEnabled(false);
}

// Runs after the data is loaded and before show(). Hiding the buttons instead of disabling them
// matters, because RefreshScenario enables rbnFlag and rbnTarget_Click enables the copy and delete
// buttons; a widget hidden explicitly stays hidden when its parent is shown.
void fStpScenSet::SetViewOnly() {
    for (QWidget* w : std::initializer_list<QWidget*>{pbSetCustomer, labInformation, pbSave, rbnFlag, pbCategory,
                                                      pbMailAccount, pbStepCopy, pbStepDelete, frStepEdit})
        w->hide();
    cobCategory->setLocked(true);
    cobMailAccount->setLocked(true);
    txtName->setLocked(true);
    txtMemo->setReadOnly(true);
    for (QPushButton* b : std::as_const(rbnTarget))
        b->setEnabled(false);
}

// ---- ribbons

void fStpScenSet::pressRibbon(const QList<QPushButton*>& group, int index) {
    // Looks for a pressed button other than the wanted one. The click handler of the target
    // ribbons takes back the button's own check mark first, so the group is seen here as it was
    // before the click.
    int released = -1;
    for (int i = 0; i < group.size(); ++i)
        if (i != index && group[i]->isChecked())
            released = i;
    // QList compares by content, here button pointers, so the group is recognised by the buttons
    // it holds.
    const auto report = [&](int i, bool value) {
        if (group == rbnTarget)
            rbnTarget_Click(i, value);
        else if (group == rbnStepEdit)
            rbnStepEdit_Click(i, value);
    };
    if (released >= 0) {
        group[released]->setChecked(false);
        // Cleared just before the report, so that only a refusal made by this release counts.
        // Example: button 0 is down and 1 is wanted. Button 0 reports false; if its handler
        // refuses, 1 is unchecked, 0 is checked and reports true, and 1 is never reported as
        // pressed.
        m_ribbonRefused = false;
        report(released, false);
        if (m_ribbonRefused) {
            // The refused ribbon is selected again, and that selection is reported like
            // any other: its handler gives it back its pressed colour and its mode.
            m_ribbonRefused = false;
            if (index >= 0 && index < group.size())
                group[index]->setChecked(false);
            group[released]->setChecked(true);
            report(released, true);
            return;
        }
    }
    if (index >= 0 && index < group.size()) {
        // setChecked does not emit clicked, so the click handlers are not entered again and report
        // is what tells the group's handler.
        group[index]->setChecked(true);
        report(index, true);
    }
}

void fStpScenSet::showRibbonColour(QPushButton* button, bool pressed) {
    // An empty style sheet gives the button its normal look back.
    button->setStyleSheet(pressed ? QStringLiteral("background-color: rgb(208, 255, 255);") : QString());
}

int fStpScenSet::targetCode() const {
    for (int i = 0; i < rbnTarget.size(); ++i)
        if (rbnTarget[i]->isChecked())
            return i + 1;
    return 0;
}

// Anything but a pressed first ribbon counts as edit mode, also a group with no ribbon down.
int fStpScenSet::stepMode() const { return rbnStepEdit[0]->isChecked() ? 0 : 1; }

// ---- save and close

bool fStpScenSet::askStepQuestion() {
    // True means the save may go on: nothing was pending, the step was applied, or the user chose
    // No and the panel's input stays out of the save. Cancel, the default button, and a failed
    // document check return false.
    if (!IsEditStepChanged(stepMode(), false))
        return true;
    const QString text = stepMode() == 0 ? QStringLiteral("ステップ内容が登録されてません。登録しますか？")
                                         : QStringLiteral("ステップ内容が変更されています。更新しますか？");
    const int answer =
        MsgBox::show(text, MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3, kTitle, this);
    if (answer == MsgBox::vbCancel)
        return false;
    if (answer == MsgBox::vbYes) {
        if (!CheckStepDocument())
            return false;
        pbStepApply_Click();
    }
    return true;
}

bool fStpScenSet::saveSequence() {
    // The step question comes first because applying the panel changes the work tables that
    // WriteStepmailData then writes.
    if (!askStepQuestion())
        return false;
    StoreScenarioInput();
    m_data.running = rbnFlag->isChecked();
    m_data.name = txtName->text();
    const bool saved = m_data.WriteStepmailData();
    // A new scenario gets its id in m_data; the owner reads it from this member during the
    // call-back.
    scenarioId = m_data.scenarioId;
    return saved;
}

void fStpScenSet::pbSave_Click() {
    // Checked before the question, so the user is not asked to confirm input that cannot be saved.
    if (!CheckInput())
        return;
    if (MsgBox::show(QStringLiteral("シナリオデータを保存します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this) != MsgBox::vbYes)
        return;
    if (!saveSequence())
        return;
    unload(1);
}

void fStpScenSet::pbClose_Click() {
    if (screenMode == 0) {
        unload(0);
        return;
    }
    // Stays 0 when nothing changed or the user answers No, and becomes 1 only after a successful
    // save.
    int code = 0;
    if (IsScenarioChanged() || IsEditStepChanged(stepMode(), true)) {
        const int answer = MsgBox::show(QStringLiteral("シナリオデータが変更されています。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3, kTitle,
                                        this);
        if (answer == MsgBox::vbCancel)
            return;
        if (answer == MsgBox::vbYes) {
            // CheckInput runs only on this path, so incomplete input can still be dropped with No.
            if (!CheckInput() || !saveSequence())
                return;
            code = 1;
        }
    }
    unload(code);
}

void fStpScenSet::pbSetCustomer_Click() {
    if (IsScenarioChanged() || IsEditStepChanged(stepMode(), true)) {
        const int answer = MsgBox::show(QStringLiteral("シナリオデータが変更されています。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3, kTitle,
                                        this);
        if (answer == MsgBox::vbCancel)
            return;
        if (answer == MsgBox::vbYes && (!CheckInput() || !saveSequence()))
            return;
    }
    // Code 2 is returned after a save, after No and when nothing had changed, so it does not tell
    // the owner whether data was written.
    unload(2);
}

void fStpScenSet::unload(int code) {
    // Set before close(), since closeEvent runs inside that call and passes the code on. A close
    // that does not come through here reports the 0 set by Form_Load.
    m_returnCode = code;
    close();
}

// Accepts each close but stores the position and calls the owner only for the first one, guarded
// by m_unloaded. OwnerHandle is a QPointer and turns null when the owner is destroyed; the cast
// then gives null, as it does for an owner without IScenarioSetOwner, and nobody is called.
void fStpScenSet::closeEvent(QCloseEvent* e) {
    e->accept();
    if (m_unloaded)
        return;
    m_unloaded = true;
    SysLib::SaveWindowPos(this, kWindowEntry);
    hide();
    // The owner reads scenarioId from this window inside the call.
    if (auto* owner = dynamic_cast<IScenarioSetOwner*>(OwnerHandle.data()))
        owner->ReturnScenarioSet(this, m_returnCode);
}
