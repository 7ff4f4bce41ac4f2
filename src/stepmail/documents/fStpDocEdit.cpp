// fStpDocEdit: controls, opening and closing, title, category and target fields, the
// input check, the change test and saving.

#include "stepmail/documents/fStpDocEdit.h"
#include "platform/controls/InputText.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/input/cTabOrder.h"
#include "core/log/cLogger2.h"
#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_windows.h"
#include "fixedkey/IFixedKeyText.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "stepmail/documents/IDocumentEditOwner.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kCaption = QStringLiteral("原稿編集 - ステップメール - ");
const QString kNoTitle = QStringLiteral("（タイトル未設定）");
const QString kCheckCaption = QStringLiteral("入力チェック");
const QString kSaveCaption = QStringLiteral("原稿保存");
constexpr unsigned int kPressedColor = 0xFFFFD0;  // &HFFFFD0

// Whole pixels covering the twips (a minimum size is never undercut by rounding).
int pixels(int twips) { return (twips + TwipsPerPixel - 1) / TwipsPerPixel; }

// The numeric value of a text as a 32-bit number (its leading number, else 0).
std::int32_t number(const QString& text) {
    const double v = VbConvert::Val(text);
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return std::int32_t(v);
}

} // namespace

fStpDocEdit::fStpDocEdit(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fStpDocEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    connectHandlers();
}

fStpDocEdit::~fStpDocEdit() = default;

void fStpDocEdit::createControls() {
    auto* root = new QVBoxLayout(this);

    auto* frTop = new QGroupBox(QStringLiteral("原稿の設定"), this);
    frTop->setObjectName(QStringLiteral("frDocument(0)"));
    auto* top = new QGridLayout(frTop);
    top->addWidget(new QLabel(QStringLiteral("タイトル*"), frTop), 0, 0);
    m_txtTitle = new VbTextBox(QStringLiteral("txtTitle"), frTop);
    top->addWidget(m_txtTitle, 0, 1, 1, 4);
    top->addWidget(new QLabel(QStringLiteral("区分"), frTop), 1, 0);
    m_cobCategory = new VbComboBox(QStringLiteral("cobCategory"), frTop);
    m_cobCategory->setMinimumWidth(200);
    top->addWidget(m_cobCategory, 1, 1);
    m_pbCategory = new QPushButton(QStringLiteral(" 区分設定"), frTop);
    m_pbCategory->setObjectName(QStringLiteral("pbCategory"));
    m_pbCategory->setToolTip(QStringLiteral("原稿区分を設定します。"));
    top->addWidget(m_pbCategory, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("メール対象*"), frTop), 2, 0);
    auto* targets = new QHBoxLayout;
    m_targetGroup = new QButtonGroup(this);
    const QString captions[2] = {QStringLiteral("PC用"), QStringLiteral("携帯用")};
    for (int i = 0; i < 2; ++i) {
        m_rbnTarget[i] = new QToolButton(frTop);
        m_rbnTarget[i]->setObjectName(QStringLiteral("rbnTarget(%1)").arg(i));
        m_rbnTarget[i]->setText(captions[i]);
        m_rbnTarget[i]->setCheckable(true);
        m_rbnTarget[i]->setMinimumWidth(80);
        m_targetGroup->addButton(m_rbnTarget[i], i);
        targets->addWidget(m_rbnTarget[i]);
    }
    targets->addStretch(1);
    top->addLayout(targets, 2, 1);
    m_labMessage = new QLabel(QStringLiteral("配信原稿として使用中のため対象は変更できません"), frTop);
    m_labMessage->setObjectName(QStringLiteral("labMessage"));
    m_labMessage->setStyleSheet(QStringLiteral("color: red;"));
    m_labMessage->hide();
    top->addWidget(m_labMessage, 2, 2, 1, 3);
    top->setColumnStretch(4, 1);
    // The commands stand at the window's right edge beside the document frame, so that
    // the content frame below reaches down to the status bar.
    auto* head = new QHBoxLayout;
    head->addWidget(frTop, 1);
    auto* buttons = new QHBoxLayout;
    head->addLayout(buttons);
    head->setAlignment(buttons, Qt::AlignBottom);
    root->addLayout(head);

    auto* frBottom = new QGroupBox(QStringLiteral("配信内容の設定"), this);
    frBottom->setObjectName(QStringLiteral("frDocument(1)"));
    auto* bottom = new QVBoxLayout(frBottom);
    // The tab control: 120 twips from the frame's left, right and bottom edges, 240 from its top.
    const auto px = [](int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; };
    bottom->setContentsMargins(px(120), px(240), px(120), px(120));
    auto* tabs = new QTabWidget(frBottom);
    tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    // No tab stop, but a click on the tab takes the focus, as every tab control's does.
    tabs->tabBar()->setFocusPolicy(Qt::ClickFocus);
    tabs->addTab(createTextPage(), QStringLiteral("本文"));
    bottom->addWidget(tabs);
    root->addWidget(frBottom, 1);
    root->addSpacing(px(120)); // the content frame ends 120 twips above the status bar
    // pbClose keeps 180 twips to the window's right edge.
    {
        const QMargins m = root->contentsMargins();
        root->setContentsMargins(m.left(), m.top(), px(180), 0);
    }

    m_pbSave = new QPushButton(QStringLiteral(" 保存"), this);
    m_pbSave->setObjectName(QStringLiteral("pbSave"));
    m_pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    m_pbClose->setObjectName(QStringLiteral("pbClose"));
    buttons->addWidget(m_pbSave);
    buttons->addSpacing(px(240));
    buttons->addWidget(m_pbClose);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_cursorPanel = new QLabel(m_statusBar);
    m_cursorPanel->setObjectName(QStringLiteral("CURSOR"));
    m_statusBar->addWidget(m_cursorPanel, 1);
    root->addWidget(m_statusBar);

    m_fgDocumentTbl = new FlexGrid(QStringLiteral("fgDocumentTbl"), this);
    m_fgDocumentTbl->hide();
    // The columns of Q_原稿 and Action, so that a row exists to store into even when
    // the document could not be read.
    const QStringList columns = {QStringLiteral("原稿ID"),     QStringLiteral("タイトル"),   QStringLiteral("区分ID"),
                                 QStringLiteral("区分名"),     QStringLiteral("メール対象"), QStringLiteral("メール形式"),
                                 QStringLiteral("件名テキスト"), QStringLiteral("本文テキスト"), QStringLiteral("原稿表示順"),
                                 QStringLiteral("分割番号"),   QStringLiteral("Action")};
    m_fgDocumentTbl->setRows(1);
    m_fgDocumentTbl->setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        m_fgDocumentTbl->setColKey(c, columns[c]);
        m_fgDocumentTbl->setTextMatrix(0, c, columns[c]);
    }

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);

    WindowFrame::setLeastOuterSize(this, pixels(kMinWidthTwips), pixels(kMinHeightTwips));  // the window with its frame
}

void fStpDocEdit::connectHandlers() {
    connect(m_txtTitle, &VbTextBox::Change, this, &fStpDocEdit::txtTitle_Change);
    connect(m_pbSave, &QPushButton::clicked, this, &fStpDocEdit::pbSave_Click);
    connect(m_pbClose, &QPushButton::clicked, this, &fStpDocEdit::pbClose_Click);
    connect(m_pbCategory, &QPushButton::clicked, this, &fStpDocEdit::pbCategory_Click);
    connect(m_targetGroup, &QButtonGroup::idClicked, this, &fStpDocEdit::rbnTarget_Click);
    connect(m_rtxtSubject, &QTextEdit::textChanged, this, &fStpDocEdit::rtxtSubject_Change);
    connect(m_rtxtBody, &QTextEdit::textChanged, this, &fStpDocEdit::rtxtBody_Change);
    connect(m_timer, &QTimer::timeout, this, &fStpDocEdit::Timer1_Timer);
    for (QAction* tool : m_toolBar->actions())
        if (!tool->isSeparator())
            connect(tool, &QAction::triggered, this, [this, tool] { ToolClick(tool->objectName()); });
    m_rtxtSubject->installEventFilter(this);
    m_rtxtBody->installEventFilter(this);
    // Leaving the body gives the order back (a box or another window is no leaving).
    InputText::followFocus(m_rtxtBody, {}, [this] {
        if (!m_unloaded)
            SetTabOrder();
    });
    m_rtxtBody->viewport()->installEventFilter(this);
}

// ---- opening

void fStpDocEdit::Show() {
    Form_Load();
    show();
    raise();
    activateWindow();
    SysLib::RestoreWindowPos(this, kWindowEntry, pixels(kMinWidthTwips), pixels(kMinHeightTwips));
}

void fStpDocEdit::Form_Load() {
    if (m_loaded)
        return;
    m_loaded = true;
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    InitControls();
    SetTabOrder();
    ReadStepmailData(documentId);
    RefreshDocument();
    m_timer->start();
}

void fStpDocEdit::InitControls() {
    prepareTextBoxes();
    try {
        ReadDataCategory();
    } catch (const AppError& e) {
        // The categories read so far stay; the window opens all the same.
        reportError(e, QStringLiteral("InitControls"));
    }
    m_cobCategory->setListIndex(FindCategoryIndex(m_cobCategory, categoryId));
    setTargetButtons(0);
    m_rbnTarget[0]->setEnabled(!DocumentUsing);
    m_rbnTarget[1]->setEnabled(!DocumentUsing);
    setTargetButtons(DocumentTarget);
    m_labMessage->setVisible(screenMode == 2 && DocumentUsing);
    m_txtTitle->setText(screenMode == 1 ? DocumentTitle : QString());
    txtTitle_Change();
    clearTextBoxes();
}

void fStpDocEdit::SetTabOrder() {
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->ControlTabs(false);
    m_tabOrder->AddTabs({m_txtTitle, m_rtxtSubject, m_rtxtBody, m_cobCategory, m_pbCategory});
}

int fStpDocEdit::FindCategoryIndex(VbComboBox* combo, std::int32_t id) {
    if (!combo)
        return -1;
    for (int i = 0; i < combo->listCount(); ++i)
        if (combo->itemData(i) == id)
            return i;
    return -1;
}

void fStpDocEdit::RefreshDocument() {
    if (!HasDocumentRow())
        return;
    m_cobCategory->setListIndex(FindCategoryIndex(m_cobCategory, number(DocumentValue(QStringLiteral("区分ID")))));
    const int target = number(DocumentValue(QStringLiteral("メール対象")));
    if (target == 1 || target == 2)
        setTargetButtons(target);
    m_txtTitle->setText(VbString::Trim(DocumentValue(QStringLiteral("タイトル"))));
    setBoxText(m_rtxtSubject, VbString::Trim(DocumentValue(QStringLiteral("件名テキスト"))));
    setBoxText(m_rtxtBody, VbString::Trim(DocumentValue(QStringLiteral("本文テキスト"))));
}

// ---- title, target, category

void fStpDocEdit::txtTitle_Change() {
    if (m_inTitleChange)
        return;
    m_inTitleChange = true;
    QString text = m_txtTitle->text();
    if (text.contains(u'\r') || text.contains(u'\n')) {
        const int caret = m_txtTitle->cursorPosition();
        const QString before = text.left(caret);
        const int removed = int(before.count(u'\r') + before.count(u'\n'));
        text.remove(u'\r');
        text.remove(u'\n');
        m_txtTitle->setText(text);
        m_txtTitle->setCursorPosition(caret - removed);
    }
    setWindowTitle(kCaption + (text.isEmpty() ? kNoTitle : text));
    m_inTitleChange = false;
}

int fStpDocEdit::TargetCode() const {
    if (m_rbnTarget[0]->isChecked())
        return 1;
    if (m_rbnTarget[1]->isChecked())
        return 2;
    return 0;
}

void fStpDocEdit::setTargetButtons(int code) {
    // The group lets one button at most be pressed; releasing both needs it open.
    m_targetGroup->setExclusive(false);
    m_rbnTarget[0]->setChecked(code == 1);
    m_rbnTarget[1]->setChecked(code == 2);
    m_targetGroup->setExclusive(true);
    paintTargetButtons();
}

void fStpDocEdit::paintTargetButtons() {
    for (QToolButton* b : m_rbnTarget) {
        if (b->isChecked())
            VbControl::setBackColor(b, kPressedColor);
        else
            b->setPalette(QApplication::palette(b));
    }
}

void fStpDocEdit::rbnTarget_Click(int) { paintTargetButtons(); }

void fStpDocEdit::pbCategory_Click() {
    closeTools(false);
    const int index = m_cobCategory->listIndex();
    const std::int32_t remembered = index >= 0 ? m_cobCategory->itemData(index) : 0;
    if (!fStpCategory::ShowDlg(this))
        return;
    setUpdatesEnabled(false);
    try {
        ReadDataCategory();
    } catch (const AppError& e) {
        reportError(e, QStringLiteral("pbCategory_Click"));
    }
    m_cobCategory->setListIndex(FindCategoryIndex(m_cobCategory, remembered));
    setUpdatesEnabled(true);
}

// ---- checks and saving

bool fStpDocEdit::CheckInput() {
    if (VbString::Trim(m_txtTitle->text()).isEmpty()) {
        MsgBox::show(QStringLiteral("タイトルが未入力です。"), MsgBox::vbExclamation | MsgBox::vbOKOnly, kCheckCaption, this);
        return false;
    }
    if (TargetCode() == 0) {
        MsgBox::show(QStringLiteral("メール対象を選択してください。"), MsgBox::vbExclamation | MsgBox::vbOKOnly,
                     kCheckCaption, this);
        return false;
    }
    if (!VbString::Trim(m_rtxtSubject->toPlainText()).isEmpty() && !VbString::Trim(m_rtxtBody->toPlainText()).isEmpty())
        return true;
    const int answer = MsgBox::show(QStringLiteral("件名または本文が未入力です。\r\n"
                                                   "この内容でメールの文面として使用される可能性がありますがよろしいですか？"),
                                    MsgBox::vbExclamation | MsgBox::vbYesNo | MsgBox::vbDefaultButton2, kCheckCaption,
                                    this);
    return answer == MsgBox::vbYes;
}

bool fStpDocEdit::IsChanged() {
    auto trimmedBox = [](QTextEdit* box) {
        QString t = box->toPlainText();
        t.replace(u'\n', QStringLiteral("\r\n"));
        return VbString::Trim(t);
    };
    const QString title = VbString::Trim(m_txtTitle->text());
    const QString subject = trimmedBox(m_rtxtSubject);
    const QString body = trimmedBox(m_rtxtBody);
    if (screenMode == 1)
        return !title.isEmpty() || !subject.isEmpty() || !body.isEmpty();
    if (screenMode != 2)
        return false;
    // A stored document that could not be loaded counts as changed; its save ends
    // with the not-found message.
    if (!HasDocumentRow())
        return true;
    const int index = m_cobCategory->listIndex();
    if (index >= 0 && m_cobCategory->itemData(index) != number(DocumentValue(QStringLiteral("区分ID"))))
        return true;
    if (TargetCode() != number(DocumentValue(QStringLiteral("メール対象"))))
        return true;
    return title != DocumentValue(QStringLiteral("タイトル")) || subject != DocumentValue(QStringLiteral("件名テキスト"))
        || body != DocumentValue(QStringLiteral("本文テキスト"));
}

void fStpDocEdit::pbSave_Click() {
    if (!CheckInput())
        return;
    if (MsgBox::show(QStringLiteral("原稿データを保存します。よろしいですか？"),
                     MsgBox::vbQuestion | MsgBox::vbYesNo | MsgBox::vbDefaultButton2, kSaveCaption, this)
        != MsgBox::vbYes)
        return;
    StoreInput();
    if (!WriteStepmailData())
        return;
    m_returnCode = 1;
    close();
}

void fStpDocEdit::pbClose_Click() {
    if (!IsChanged()) {
        m_returnCode = 0;
        close();
        return;
    }
    const int answer = MsgBox::show(QStringLiteral("原稿データが変更されています。保存しますか？"),
                                    MsgBox::vbQuestion | MsgBox::vbYesNoCancel | MsgBox::vbDefaultButton3,
                                    kSaveCaption, this);
    if (answer == MsgBox::vbYes) {
        if (!CheckInput())
            return;
        StoreInput();
        if (!WriteStepmailData())
            return;
        m_returnCode = 1;
        close();
    } else if (answer == MsgBox::vbNo) {
        m_returnCode = 0;
        close();
    }
}

// ---- closing

void fStpDocEdit::closeEvent(QCloseEvent* event) {
    if (!m_unloaded)
        Form_Unload();
    event->accept();
}

void fStpDocEdit::Form_Unload() {
    m_unloaded = true;
    m_timer->stop();
    SysLib::SaveWindowPos(this, kWindowEntry);
    closeTools(true);
    m_fixedKey.reset();
    if (auto* owner = dynamic_cast<IDocumentEditOwner*>(OwnerHandle.data()))
        owner->ReturnDocumentEdit(this, m_returnCode);
}

void fStpDocEdit::reportError(const AppError& e, const QString& procedure, const QString& caption, Blocked blocked,
                              QWidget* parent) {
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    if (e.number() == 3050 && blocked == Blocked::Quiet)
        return;
    showError(e, {.title = caption, .lineBreak = QStringLiteral("\r\n"), .parent = parent});
}
