// fSignMast: the window, its layout and lifecycle, the group choice, new and edit, copy
// and paste, the search and the list's mouse behaviour.

#include "mail/templates/fSignMast.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "platform/controls/InputText.h"
#include "platform/controls/TabKeys.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/input/cRichTextSet.h"
#include "core/input/cTabOrder.h"
#include "core/input/mImm32API.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/fMailToolsRequests.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// The hook lives in a function-local static, so it is built on first use and does not depend on
// the order in which static objects start. setShowHook replaces it, and showModal tests it for
// being empty before calling it.
std::function<void(fSignMast&)>& showHook() {
    static std::function<void(fSignMast&)> hook;
    return hook;
}

// Form_Load restores the window position under this entry and finishClose saves under it, so both
// must go on using the same number.
constexpr int kWindowEntry = 9;
constexpr int kImeHiragana = 25;  // native, full-width, romaji
const QString kPanelSection = QStringLiteral("Panel-9");
// The tag value for "yes". It marks the save button while there are unsaved edits, and whichever
// of the subject and body boxes had the focus last. An empty tag means "no".
const QString kMark = QStringLiteral("1");

// Takes a colour written as 0xRRGGBB and hands its three parts to bgr in red, green, blue order.
// hex(0x80FFFF) becomes bgr(128, 255, 255). The red part is not masked, so the argument must stay
// within 24 bits.
unsigned hex(unsigned rgb) { return VbControl::bgr(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

QPushButton* button(QWidget* parent, const QString& name, const QString& text, bool checkable = false) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in a text field
    // would then press one. Enter in the search box and in the number box has its own meaning
    // here.
    b->setAutoDefault(false);
    b->setCheckable(checkable);
    b->setAutoFillBackground(true);
    return b;
}

// Integer division, so the result is rounded down: at 15 twips per pixel px(2174) is 144 and
// px(120) is 8. A TwipsPerPixel of zero or less falls back to 15, which also avoids a division by
// zero.
int px(int twips) { return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }

} // namespace

// The QPointer turns null when the window is destroyed, for instance together with a parent it was
// given in showModal, and the next call then builds a new one. Otherwise the same object is shown
// again with its old state, which is why Form_Load has to reset it.
fSignMast& fSignMast::instance() {
    static QPointer<fSignMast> s_instance;
    if (!s_instance)
        s_instance = new fSignMast();
    return *s_instance;
}

void fSignMast::setShowHook(std::function<void(fSignMast&)> hook) { showHook() = std::move(hook); }

void fSignMast::registerWindow() {
    WindowRegistry::registerFactory<fSignMastRequest>([](const FeatureRequest& from, const fSignMastRequest& r) -> QWidget* {
        fSignMast& w = instance();
        // Mode must be set before SubLoad, because the Form_Load it runs decides by Mode which
        // commands are shown. A modal request returns null since the run is already over when
        // SubLoad comes back.
        w.Mode = r.Mode;
        w.SubLoad(from.menu, r.Modal);
        return r.Modal ? nullptr : &w;
    });
}

fSignMast::fSignMast() : QDialog(nullptr) {
    setObjectName(QStringLiteral("fSignMast"));
    setWindowTitle(QStringLiteral("ひな形、署名設定"));
    // The tab order object and the widgets come first: wire connects to widgets that buildLayout
    // creates, and its focus callback uses m_tabOrder. Moving wire ahead of buildLayout would
    // connect null pointers.
    m_tabOrder = std::make_unique<cTabOrder>();
    buildLayout();
    wire();
    buildCsvCommand();
    wireColumns();
    buildKeyPane();
    resize(px(12900), px(10575));
    WindowFrame::setLeastOuterSize(this, px(12900), px(10500));  // the window with its frame
}

void fSignMast::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_frmCommand = new QWidget(this);
    m_frmCommand->setObjectName(QStringLiteral("frmCommand"));
    auto* commands = new QHBoxLayout(m_frmCommand);
    commands->setContentsMargins(0, 0, 0, 0);
    m_ribbon[0] = button(m_frmCommand, QStringLiteral("ssRibon(0)"), QStringLiteral(" 新規"), true);
    m_ribbon[1] = button(m_frmCommand, QStringLiteral("ssRibon(1)"), QStringLiteral(" 編集"), true);
    m_pbSave = button(m_frmCommand, QStringLiteral("pbSave"), QStringLiteral("　登録"));
    m_pbDelete = button(m_frmCommand, QStringLiteral("pbDelete"), QStringLiteral("　削除"));
    for (QWidget* w : {static_cast<QWidget*>(m_ribbon[0]), static_cast<QWidget*>(m_ribbon[1]), static_cast<QWidget*>(m_pbSave),
                       static_cast<QWidget*>(m_pbDelete)})
        commands->addWidget(w);
    top->addWidget(m_frmCommand);
    m_pbSelect = button(this, QStringLiteral("pbSelect"), QStringLiteral("　選択"));
    top->addWidget(m_pbSelect);
    top->addStretch();
    m_pbClose = button(this, QStringLiteral("pbClose"), QStringLiteral(" 閉じる"));
    top->addWidget(m_pbClose);
    layout->addLayout(top);

    m_splitter2 = new QSplitter(Qt::Vertical, this);
    m_splitter2->setObjectName(QStringLiteral("SSSplitter2"));
    auto* paneA = new QWidget;
    paneA->setObjectName(QStringLiteral("Pane A"));
    auto* a = new QVBoxLayout(paneA);
    auto* choices = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("文字列検索"));
    m_txtSearch = new VbTextBox(QStringLiteral("txtSearch"), nullptr);
    m_txtSearch->setPlaceholderText(QStringLiteral("探したい文字列を入力してEnterキー"));
    choices->addWidget(searchLabel);
    choices->addWidget(m_txtSearch, 1);
    auto* mailType = new QGroupBox(QStringLiteral("メール文章形式"));
    mailType->setObjectName(QStringLiteral("fraMailType"));
    m_fraMailType = mailType;
    auto* mt = new QHBoxLayout(mailType);
    m_ssrType[0] = button(mailType, QStringLiteral("SSRType(0)"), QStringLiteral(" ひな形"), true);
    m_ssrType[1] = button(mailType, QStringLiteral("SSRType(1)"), QStringLiteral(" 署名"), true);
    mt->addWidget(m_ssrType[0]);
    mt->addWidget(m_ssrType[1]);
    auto* sendType = new QGroupBox(QStringLiteral("メール送信方法"));
    sendType->setObjectName(QStringLiteral("fraSendType"));
    auto* st = new QHBoxLayout(sendType);
    m_ssrMode[0] = button(sendType, QStringLiteral("SSRMode(0)"), QStringLiteral(" PC用"), true);
    m_ssrMode[1] = button(sendType, QStringLiteral("SSRMode(1)"), QStringLiteral(" 携帯用"), true);
    st->addWidget(m_ssrMode[0]);
    st->addWidget(m_ssrMode[1]);
    choices->addWidget(mailType);
    choices->addWidget(sendType);
    a->addLayout(choices);

    m_splitter3 = new QSplitter(Qt::Horizontal);
    m_splitter3->setObjectName(QStringLiteral("SSSplitter3"));
    auto* mailMode = new QGroupBox(QStringLiteral("メール動作"));
    mailMode->setObjectName(QStringLiteral("fraMailMode"));
    auto* mm = new QVBoxLayout(mailMode);
    // The list fills the frame's width (the frame is its border) and ends 120 twips
    // above its bottom.
    mm->setContentsMargins(0, 2, 0, px(120));
    m_listAction = new QListWidget;
    m_listAction->setObjectName(QStringLiteral("ListAction"));
    // The design's small font (9 points), so that every action kind shows whole in the
    // pane's 2174 twips whatever the desktop's own font.
    QFont actionFont(QStringLiteral("ＭＳ Ｐゴシック"));
    actionFont.setPointSize(9);
    m_listAction->setFont(actionFont);
    m_listAction->setFrameShape(QFrame::NoFrame);
    mm->addWidget(m_listAction);
    m_splitter3->addWidget(mailMode);
    auto* listPane = new QWidget;
    auto* lp = new QVBoxLayout(listPane);
    lp->setContentsMargins(0, 0, 0, 0);
    m_list = new FlexGrid(QStringLiteral("VsList"));
    m_list->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
    // Row 0 holds the headings, so one row is an empty list. Data rows start at 1, and the row
    // checks and entryCount in this class rely on that.
    m_list->setRows(1);
    m_list->setCols(8);
    // The position in this table is the column index and the widths are in twips. Other code finds
    // columns by key through ColIndex, so the headings may change but the keys may not. The hidden
    // ID column carries the record id that a double click and 選択 read back.
    const struct {
        const char16_t* key;
        const char16_t* head;
        int width;
        bool hidden;
    } columns[] = {{u"番号", u"", 600, false},         {u"ID", u"ID", 600, true},     {u"順番", u"順番", 600, true},
                   {u"タイトル", u"タイトル", 2400, false}, {u"件名", u"件名", 2400, false}, {u"内容", u"内容", 3600, false},
                   {u"既定", u"既定", 600, false},       {u"動作", u"動作", 600, true}};
    for (int c = 0; c < 8; ++c) {
        m_list->setColKey(c, QString::fromUtf16(columns[c].key));
        m_list->setTextMatrix(0, c, QString::fromUtf16(columns[c].head));
        m_list->setColWidth(c, columns[c].width);
        m_list->setColHidden(c, columns[c].hidden);
    }
    m_list->setEditable(0);
    m_list->setSelectionMode(FlexGrid::SelByRow);
    lp->addWidget(m_list, 1);
    m_fraUpDown = new QWidget;
    m_fraUpDown->setObjectName(QStringLiteral("fraUpDown"));
    auto* ud = new QHBoxLayout(m_fraUpDown);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->addStretch();
    m_pbSignUp = button(m_fraUpDown, QStringLiteral("pbSignUp"), QStringLiteral("▲"));
    m_pbSignDown = button(m_fraUpDown, QStringLiteral("pbSignDown"), QStringLiteral("▼"));
    ud->addWidget(m_pbSignUp);
    ud->addWidget(m_pbSignDown);
    lp->addWidget(m_fraUpDown);
    m_splitter3->addWidget(listPane);
    m_splitter3->setStretchFactor(1, 1);
    a->addWidget(m_splitter3, 1);
    m_splitter2->addWidget(paneA);

    auto* main = new QGroupBox(QStringLiteral("設定"));
    main->setObjectName(QStringLiteral("frmMain"));
    auto* m = new QVBoxLayout(main);
    m_frmNormal = new QWidget;
    m_frmNormal->setObjectName(QStringLiteral("frmNormal"));
    auto* n = new QHBoxLayout(m_frmNormal);
    n->setContentsMargins(0, 0, 0, 0);
    n->addWidget(new QLabel(QStringLiteral("番号")));
    m_txtNo = new VbTextBox(QStringLiteral("txtNo"), nullptr);
    m_txtNo->setMaximumWidth(90);
    n->addWidget(m_txtNo);
    n->addWidget(new QLabel(QStringLiteral("タイトル")));
    m_txtTitle = new VbTextBox(QStringLiteral("txtTitle"), nullptr);
    n->addWidget(m_txtTitle, 1);
    m_chkRegulation = new VbCheckBox(QStringLiteral("chkRegulation"), QStringLiteral("既定で使用"), nullptr);
    n->addWidget(m_chkRegulation);
    m->addWidget(m_frmNormal);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("frmBody"));
    auto* b = new QVBoxLayout(body);
    b->setContentsMargins(0, 0, 0, 0);
    auto* subjectRow = new QHBoxLayout;
    auto* kenmei = new QLabel(QStringLiteral("件名"));
    kenmei->setObjectName(QStringLiteral("lblKenmei"));
    m_lblKenmei = kenmei;
    m_rtbSubject = new QTextEdit;
    m_rtbSubject->setObjectName(QStringLiteral("rtbSubject"));
    // Pasted text loses its formatting on the way in. Copying and selecting both read these boxes
    // with toPlainText, so formatting would be lost there anyway.
    m_rtbSubject->setAcceptRichText(false);
    m_rtbSubject->setMaximumHeight(48);
    subjectRow->addWidget(kenmei);
    subjectRow->addWidget(m_rtbSubject, 1);
    b->addLayout(subjectRow);
    auto* typeLabel = new QLabel(QStringLiteral("内容"));
    typeLabel->setObjectName(QStringLiteral("lblType"));
    b->addWidget(typeLabel);
    m_rtbBody = new QTextEdit;
    m_rtbBody->setObjectName(QStringLiteral("rtbBody"));
    m_rtbBody->setAcceptRichText(false);
    b->addWidget(m_rtbBody, 1);
    // Tab leaves the subject for the body; in the body it is typed as text.
    TabKeys::setKeepsTab(m_rtbBody);
    for (QTextEdit* t : {m_rtbSubject, m_rtbBody})
        t->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch();
    m_pbCopy = button(body, QStringLiteral("pbCopy"), QStringLiteral(" ひな形・署名コピー"));
    m_pbPaint = button(body, QStringLiteral("pbPaint"), QStringLiteral(" ひな形・署名貼付け"));
    copyRow->addWidget(m_pbCopy);
    copyRow->addWidget(m_pbPaint);
    b->addLayout(copyRow);
    m->addWidget(body, 1);
    m_splitter2->addWidget(main);
    layout->addWidget(m_splitter2, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(status);

    m_ribbon[0]->setToolTip(QStringLiteral("新規のひな形/署名を作成します。"));
    m_ribbon[1]->setToolTip(QStringLiteral("ひな形/署名を編集します。"));
    m_pbSave->setToolTip(QStringLiteral("ひな形/署名を登録します。"));
    m_pbSelect->setToolTip(QStringLiteral("選択のひな形/署名を呼び出します。"));
    m_pbClose->setToolTip(QStringLiteral("この画面を終了します。"));
    m_pbCopy->setToolTip(QStringLiteral("現在の件名、本文の状態をコピーします。"));
    m_pbPaint->setToolTip(QStringLiteral("コピーした状態の件名、本文を貼り付けします。"));
}

void fSignMast::wire() {
    // A click on a ribbon already pressed changes nothing: the editor keeps its mode, the
    // list and the editor with its unsaved edits stay as they are. A ribbon released
    // this way is pressed again.
    const auto onPress = [this](QPushButton* ribbon, std::function<void()> chosen) {
        connect(ribbon, &QPushButton::clicked, this, [ribbon, chosen = std::move(chosen)](bool checked) {
            if (!checked) {
                const QSignalBlocker quiet(ribbon);
                ribbon->setChecked(true);
                return;
            }
            chosen();
        });
    };
    for (int i = 0; i < 2; ++i) {
        onPress(m_ribbon[i], [this, i] { ribbonClicked(i); });
        onPress(m_ssrType[i], [this, i] { typeChosen(i, true); });
        onPress(m_ssrMode[i], [this, i] { phModeChosen(i); });
    }
    // Unlike clicked, this signal is also sent when code changes the row or clears the list.
    // actionChosen therefore checks m_buildingActions and m_loading before it acts.
    connect(m_listAction, &QListWidget::currentRowChanged, this, [this] { actionChosen(); });
    connect(m_pbSave, &QPushButton::clicked, this, &fSignMast::pbSave_Click);
    connect(m_pbDelete, &QPushButton::clicked, this, &fSignMast::pbDelete_Click);
    connect(m_pbSignUp, &QPushButton::clicked, this, &fSignMast::pbSignUp_Click);
    connect(m_pbSignDown, &QPushButton::clicked, this, &fSignMast::pbSignDown_Click);
    connect(m_pbSelect, &QPushButton::clicked, this, &fSignMast::pbSelect_Click);
    // m_closing tells closeEvent that the close came from this button and not from the close box.
    // closeEvent resets it, so a close that the user then stops leaves no stale mark behind.
    connect(m_pbClose, &QPushButton::clicked, this, [this] {
        m_regulationLocked = false;
        m_closing = true;
        close();
    });
    // The copy is kept in two members and not on the clipboard. ClearEditor leaves them alone, so
    // a text can be copied in one group and pasted after switching to another.
    connect(m_pbCopy, &QPushButton::clicked, this, [this] {
        m_copySubject = m_rtbSubject->toPlainText();
        m_copyBody = m_rtbBody->toPlainText();
        m_pbPaint->setEnabled(true);
    });
    // Both boxes are replaced as a whole. setPlainText emits textChanged while m_loading is off,
    // so a paste counts as an unsaved edit just like typing.
    connect(m_pbPaint, &QPushButton::clicked, this, [this] {
        m_rtbSubject->setPlainText(m_copySubject);
        m_rtbBody->setPlainText(m_copyBody);
    });
    // m_loading is set while code fills or empties the fields. Without this test, clearing the
    // editor would itself raise the unsaved mark and bring up the discard question at the next
    // choice.
    connect(m_txtTitle, &VbTextBox::Change, this, [this] {
        if (!m_loading)
            setUnsaved(true);
    });
    for (QTextEdit* t : {m_rtbSubject, m_rtbBody})
        connect(t, &QTextEdit::textChanged, this, [this] {
            if (!m_loading)
                setUnsaved(true);
        });
    // The box is ticked again only if three things hold: it has just been cleared, the edit ribbon
    // is down and m_regulationLocked is set. In new mode the tick can be changed freely. Signals
    // are blocked while it is restored, so that this handler does not run for its own change.
    connect(m_chkRegulation, &VbCheckBox::Click, this, [this] {
        if (m_chkRegulation->value() != 0 || !m_ribbon[1]->isChecked() || !m_regulationLocked)
            return;
        MsgBox::show(QStringLiteral("「既定で設定」のチェックを直接外す事は出来ません\r\n\r\n既定で設定したい署名、ひな形の\r\n"
                                    "「既定で使用」のチェックを入れれば自動的に前に設定されていたチェックは外れます。"),
                     MsgBox::vbCritical, QStringLiteral("既定で設定されたひな形、署名のチェックは外せません。"), this);
        const QSignalBlocker quiet(m_chkRegulation);
        m_chkRegulation->setChecked(true);
    });
    // Lets through the digits and the codes 8, 9 and 13 (backspace, tab and Enter); any other key
    // becomes 0. The number handler below can thus convert the text with toInt without checking
    // for letters.
    connect(m_txtNo, &VbTextBox::KeyPress, this, [](int& key) {
        if (!((key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13))
            key = 0;
    });
    connect(m_txtNo, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == 13) && !m_txtNo->text().isEmpty()) {
            // Here the record is asked for by number, with the id reset to -1. ListDoubleClicked
            // does the opposite and sets the id while passing -1 as the number. An id left over
            // from the previous record would blur the two kinds of request.
            m_currentId = -1;
            ReadData(kind(), m_txtNo->text().toInt(), action(), mobile());
            if (m_txtNo->isEnabled())
                m_txtNo->setFocus();
        }
    });
    // Enter searches forward, and Enter with a modifier such as Shift searches backward. The key
    // is set to 0 once it has been used.
    connect(m_txtSearch, &VbTextBox::KeyDown, this, [this](int& key, int& shift) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13) {
            SearchList(shift != 0);
            key = 0;
        }
    });
    connect(m_list, &FlexGrid::DblClick, this, [this] {
        // Row 0 is the headings and column 0 the 番号 column, so a double click on either opens
        // nothing.
        if (m_list->MouseRow() >= 1 && m_list->MouseCol() >= 1)
            ListDoubleClicked(m_list->Row());
    });
    m_rtbSubject->installEventFilter(this);
    m_rtbBody->installEventFilter(this);
    // Leaving the body gives the order back (a box or another window is no leaving).
    InputText::followFocus(m_rtbBody, {}, [this] { SetTabOrder(); });
}

// Exactly one of the two boxes carries the mark after either gains the focus, and it stays when
// the focus moves on to a button or another window. That is how a picked key can find the box it
// belongs to. The event is passed on to the base class, so the boxes still handle their own focus.
bool fSignMast::eventFilter(QObject* watched, QEvent* event) {
    const bool subject = watched == m_rtbSubject;
    if ((subject || watched == m_rtbBody) && event->type() == QEvent::FocusIn) {
        VbControl::setTag(m_rtbSubject, subject ? kMark : QString());
        VbControl::setTag(m_rtbBody, subject ? QString() : kMark);
        // Read-only in selection mode: no input method there.
        if (auto* box = static_cast<QTextEdit*>(watched); !box->isReadOnly())
            mImm32API::SetImeMode(box, kImeHiragana);
        if (!subject) {
            // The body is the only stop while it has the focus.
            m_tabOrder->DisableTabs();
            m_tabOrder->AddTab(m_rtbBody);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Called by Form_Load and again when the body loses the focus, since eventFilter cuts the tab
// stops down to the body alone. The existing stops are dropped before the list is added, so
// repeated calls give the same order.
void fSignMast::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    m_tabOrder->AddTabs({m_txtTitle, m_rtbSubject, m_rtbBody, m_listAction, m_txtSearch});
}

// ---- lifecycle ----

void fSignMast::SubLoad(QWidget* owner, bool modal) {
    m_owner = owner;
    // The owner stays disabled until finishClose enables it again, so every way out of the window
    // has to pass through finishClose. A null owner is allowed and nothing is disabled then.
    if (m_owner)
        m_owner->setEnabled(false);
    // showModal runs Form_Load itself, so this branch must not. The modeless path below loads the
    // window on its own before showing it.
    if (modal) {
        showModal(nullptr);
        return;
    }
    Form_Load();
    show();
    raise();
    activateWindow();
}

// The window is fully loaded before the hook is looked at, so a hook sees the same state a user
// would. It then takes the place of exec and no event loop is started.
void fSignMast::showModal(QWidget* owner) {
    Form_Load();
    if (showHook()) {
        showHook()(*this);
        return;
    }
    // setParent with flags replaces the window flags, so the current ones are passed along with
    // Qt::Dialog; otherwise the window would become a plain child inside the owner. A null owner
    // leaves the parent as it is.
    if (owner != nullptr && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Dialog);
    exec();
}

void fSignMast::Form_Load() {
    m_closing = false;
    // While this is false, ribbonClicked skips the discard question. Edits left over from an
    // earlier showing are thus dropped silently by the ribbonClicked(0) below, which clears the
    // editor and the unsaved mark. It is set again further down, in the master editor only.
    m_masterMark = false;
    m_currentId = -1;
    m_ribbon[0]->setChecked(true);
    ribbonClicked(0);
    m_regulationLocked = false;
    SysLib::RestoreWindowPos(this, kWindowEntry, px(12900), px(10575));
    SetTabOrder();
    VbControl::setTag(m_rtbSubject, QString());
    VbControl::setTag(m_rtbBody, QString());
    Subject.clear();
    Body.clear();
    // Has to follow ribbonClicked(0), whose EnableEditor call can switch the paste button on when
    // an earlier copy still exists.
    m_pbPaint->setEnabled(false);
    const bool select = Mode == 1;
    m_pbSelect->setVisible(select);
    m_frmCommand->setVisible(!select);
    m_frmNormal->setEnabled(!select);
    m_fraMailType->setVisible(!select);
    m_fraUpDown->setVisible(!select);
    findChild<QWidget*>(QStringLiteral("pbCallFixedKeyMast"))->setVisible(!select);
    m_pbCopy->setVisible(!select);
    m_pbPaint->setVisible(!select);
    m_rtbSubject->setReadOnly(select);
    m_rtbBody->setReadOnly(select);
    // Set before typeChosen, because the list is read with mobile(), which is m_phMode + 1. Each
    // showing thus starts with the PC group, value 1.
    m_phMode = 0;
    m_ssrMode[0]->setChecked(true);
    m_ssrMode[1]->setChecked(false); // the one instance may have been left on mobile
    VbControl::setBackColor(m_ssrMode[0], hex(0xFFE8E8));
    VbControl::setBackColor(m_ssrMode[1], hex(0xC0C0FF));
    if (!select)
        m_masterMark = true;
    // SignMode counts from 1 and m_type from 0: 1 gives templates (0) and 2 gives signatures (1).
    // The clamp keeps other values in range, so 0 gives 0 and 5 gives 1. The master editor starts
    // with templates. This call also fills the action list and the record list.
    typeChosen(select ? std::clamp(SignMode - 1, 0, 1) : 0, true);
    cRichTextSet().SetRichTextBox(m_rtbSubject);
    cRichTextSet().SetRichTextBox(m_rtbBody);
    // The user's list layout, also over a group that lists nothing.
    mVSFlex::ReadColumnLayout(QStringLiteral("Sign"), *m_list, QStringLiteral("SI"), true, false);
    // The pane sizes once the window is laid out.
    QTimer::singleShot(0, this, [this] {
        const SettingsReader panels(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
        // The stored height is that of the lower pane, in twips. The default of 5000 is 333 pixels
        // at 15 twips each, so a splitter 600 pixels high gives 267 to the list and 333 to the
        // editor. The upper pane gets at least 1 pixel when the stored height is larger than the
        // window.
        const int height = panels.readLong(kPanelSection, QStringLiteral("Height"), 5000);
        m_splitter2->setSizes({std::max(1, m_splitter2->height() - px(height)), px(height)});
        readPreviewWidth();
    });
}

// Returns false when the user wants to keep the edits, and nothing has been saved or released by
// then. Otherwise the placement, the key pane and the pane height are dealt with while the widgets
// still exist, and the owner is enabled last.
bool fSignMast::finishClose() {
    if (ConfirmDiscardChanges())
        return false;
    SysLib::SaveWindowPos(this, kWindowEntry);
    const SettingsFile panels(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    keysUnload();
    // The pixels are turned back into twips to match what Form_Load reads. Rounding can lose a
    // few: 5000 twips are shown as 333 pixels and saved as 4995.
    if (m_splitter2->sizes().size() == 2)
        panels.write(kPanelSection, QStringLiteral("Height"), QString::number(m_splitter2->sizes()[1] * (TwipsPerPixel > 0 ? TwipsPerPixel : 15)));
    if (m_owner)
        m_owner->setEnabled(true);
    // Clearing the owner means that a second run during the same close has no owner left to
    // enable.
    m_owner = nullptr;
    return true;
}

void fSignMast::closeEvent(QCloseEvent* e) {
    // The close box (not 閉じる or 選択) leaves no choice.
    if (!m_closing)
        Body.clear();
    m_closing = false;
    // Ignoring the event keeps the window open. If the close goes on, QDialog::closeEvent calls
    // reject() for a visible dialog, and finishClose runs a second time. No question appears
    // again, because the first run has left no unsaved mark.
    if (!finishClose()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Esc ends up here without a close event, so the steps of finishClose have to be run from here as
// well. Skipping the base call keeps the dialog open when the user decides to keep the edits.
void fSignMast::reject() {
    Body.clear();
    if (!finishClose())
        return;
    QDialog::reject();
}

// ---- state ----

bool fSignMast::Unsaved() const { return VbControl::tag(m_pbSave) == kMark; }

// The state is held as the tag of the save button and not in a member. Go through this method and
// Unsaved(), so that both sides agree on the value.
void fSignMast::setUnsaved(bool on) { VbControl::setTag(m_pbSave, on ? kMark : QString()); }

// Gives the code that FillActionList stored with the current item. With no current item it falls
// back to -1 for signatures and 1 for templates, so m_type must already be up to date when this is
// called.
qint16 fSignMast::action() const {
    QListWidgetItem* item = m_listAction->currentItem();
    return item ? qint16(item->data(Qt::UserRole).toInt()) : qint16(m_type == 1 ? -1 : 1);
}

QString fSignMast::kindText() const { return m_type == 0 ? QStringLiteral("ひな形") : QStringLiteral("署名"); }
QString fSignMast::mobileText() const { return m_phMode == 0 ? QStringLiteral("PC用") : QStringLiteral("携帯用"); }
QString fSignMast::actionText() const {
    QListWidgetItem* item = m_listAction->currentItem();
    return item ? item->text() : QString();
}

// Can change state as well as ask: if the user goes on, the editor is emptied, the 既定 lock
// released and the unsaved mark removed before false is returned. Callers must therefore ask
// before they set a new id or group, and load their data afterwards. "No" is the default button,
// so a hasty Enter loses nothing.
bool fSignMast::ConfirmDiscardChanges() {
    if (!Unsaved() || Mode == 1)
        return false;
    if (MsgBox::show(QStringLiteral("設定が変更されています。\r\nこのまま操作を続行すると変更した設定は失われます。\r\n\r\n"
                                    "操作を中止する場合は「いいえ」をクリックしてください。"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"), this)
        == MsgBox::vbNo)
        return true;
    m_regulationLocked = false;
    ClearEditor();
    setUnsaved(false);
    return false;
}

void fSignMast::ClearEditor() {
    // The earlier value is put back at the end instead of false, so a call made in the middle of a
    // load does not end that load's protection.
    const bool loading = m_loading;
    m_loading = true;
    m_txtNo->clear();
    m_txtTitle->clear();
    m_rtbSubject->clear();
    m_rtbBody->clear();
    {
        // With the edit ribbon down and the lock set, the Click handler would answer this change
        // with its message and tick the box again.
        const QSignalBlocker quiet(m_chkRegulation);
        m_chkRegulation->setChecked(false);
    }
    keysCleared();
    m_loading = loading;
}

// The texts carry no colour or weight of their own (keys are marked in the layout
// only), so they are black and not bold already; their caret and selection stay, since
// a selected whole text would be replaced by the next picked key.
void fSignMast::EnableEditor(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(m_txtTitle), static_cast<QWidget*>(m_rtbSubject), static_cast<QWidget*>(m_rtbBody)}) {
        w->setEnabled(on);
        VbControl::setBackColor(w, on ? VbControl::bgr(255, 255, 255) : VbControl::bgr(224, 224, 224));
    }
    for (QPushButton* b : {m_pbSave, m_pbDelete, m_pbCopy, m_pbSignUp, m_pbSignDown, m_pbSelect})
        b->setEnabled(on);
    // Pasting needs an enabled editor and something copied; a copied subject or body alone is
    // enough.
    m_pbPaint->setEnabled(on && (!m_copySubject.isEmpty() || !m_copyBody.isEmpty()));
    m_chkRegulation->setEnabled(on);
    keysEnable(on);
}

// ---- new and edit ----

void fSignMast::ribbonClicked(int index) {
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker quiet(m_ribbon[i]);
        m_ribbon[i]->setChecked(i == index);
        VbControl::setBackColor(m_ribbon[i], i == index ? hex(0x80FFFF) : hex(0xFCFA9C));
    }
    m_regulationLocked = false;
    // The ribbons have already been switched at this point, so if the user keeps the edits they
    // must be switched back. With only two ribbons the previous one is simply the one that is not
    // index.
    if (m_masterMark && ConfirmDiscardChanges()) {
        // Kept: the other ribbon comes back pressed, the editor as it is.
        for (int i = 0; i < 2; ++i) {
            const QSignalBlocker quiet(m_ribbon[i]);
            m_ribbon[i]->setChecked(i != index);
            VbControl::setBackColor(m_ribbon[i], i != index ? hex(0x80FFFF) : hex(0xFCFA9C));
        }
        return;
    }
    if (index == 0) {
        m_currentId = -1;
        ClearEditor();
        // EnableEditor also turns on the delete button, so the lines after it can switch that off
        // again: a new entry has no record to delete. The number box is not covered by
        // EnableEditor and is closed here separately.
        EnableEditor(true);
        m_txtNo->setEnabled(false);
        VbControl::setBackColor(m_txtNo, VbControl::bgr(224, 224, 224));
        VbControl::setTag(m_txtNo, QString());
        setUnsaved(false);
        m_pbDelete->setEnabled(false);
        m_regulationLocked = false;
        m_txtTitle->setFocus();
        return;
    }
    // With a number present, the editor's content is taken over for editing and only the number
    // box is closed. With none, which is also the case after edits were discarded above, the
    // editor is locked and the number box opened, so that the user can type a number and press
    // Enter.
    if (!m_txtNo->text().isEmpty()) {
        m_txtNo->setEnabled(false);
        VbControl::setBackColor(m_txtNo, VbControl::bgr(224, 224, 224));
    } else {
        ClearEditor();
        EnableEditor(false);
        m_txtNo->setEnabled(true);
        VbControl::setBackColor(m_txtNo, VbControl::bgr(255, 255, 255));
        m_txtNo->setFocus();
    }
    setUnsaved(false);
    // Set last, because the lock is released at the top of this method and by
    // ConfirmDiscardChanges. From here on the tick of a default entry cannot be removed directly.
    m_regulationLocked = true;
}

// ---- the group choice ----

void fSignMast::refreshForChoice() { RefreshDataList(kind(), action(), mobile(), 0); }

void fSignMast::typeChosen(int index, bool fromRibbon) {
    Q_UNUSED(fromRibbon);
    const int previous = m_type;
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker quiet(m_ssrType[i]);
        m_ssrType[i]->setChecked(i == index);
        VbControl::setBackColor(m_ssrType[i], i == index ? hex(0xCFFEFB) : hex(0xFFC0FF));
    }
    // The question is asked only for a real change, so the call from Form_Load with the same type
    // goes straight through. m_type is still the old one here, so stopping only needs the ribbons
    // and their colours put back.
    if (index != previous && ConfirmDiscardChanges()) {
        for (int i = 0; i < 2; ++i) {
            const QSignalBlocker quiet(m_ssrType[i]);
            m_ssrType[i]->setChecked(i == previous);
            VbControl::setBackColor(m_ssrType[i], i == previous ? hex(0xCFFEFB) : hex(0xFFC0FF));
        }
        return;
    }
    // The order matters: kind() reads m_type and action() reads the current item of the action
    // list. Both must be renewed before the list is refreshed, or the records of the old group
    // would be asked for. Choosing signatures, for example, makes kind() 2.
    m_type = index;
    FillActionList(index == 1);
    // The action pane: 2174 twips wide and locked for templates, none for signatures.
    QWidget* actionPane = m_splitter3->widget(0);
    actionPane->setVisible(index == 0);
    actionPane->setFixedWidth(index == 0 ? px(2174) : 0);
    m_splitter3->setHandleWidth(index == 0 ? 8 : 0);
    // Choosing templates for a mail lists the new-mail templates of both address types;
    // signatures (動作 -1) keep their own group.
    if (Mode == 1 && index == 0)
        RefreshDataList(kind(), 0, -1, 0);
    else
        refreshForChoice();
    const bool templates = index == 0;
    m_lblKenmei->setVisible(templates);
    m_rtbSubject->setVisible(templates);
    // Signatures have no subject, so the label, the box and the list column go together. The
    // column is looked up by key and not by a fixed index.
    m_list->setColHidden(m_list->ColIndex(QStringLiteral("件名")), !templates);
    keysActionChanged();
    m_txtTitle->setFocus();
}

void fSignMast::phModeChosen(int index) {
    const int previous = m_phMode;
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker quiet(m_ssrMode[i]);
        m_ssrMode[i]->setChecked(i == index);
        VbControl::setBackColor(m_ssrMode[i], i == index ? hex(0xFFE8E8) : hex(0xC0C0FF));
    }
    if (index != previous && ConfirmDiscardChanges()) {
        for (int i = 0; i < 2; ++i) {
            const QSignalBlocker quiet(m_ssrMode[i]);
            m_ssrMode[i]->setChecked(i == previous);
            VbControl::setBackColor(m_ssrMode[i], i == previous ? hex(0xFFE8E8) : hex(0xC0C0FF));
        }
        return;
    }
    // Assigned only once the question is settled, because mobile() is derived from it. With index
    // 1 the refresh below asks for group 2, the mobile one.
    m_phMode = index;
    RefreshDataList(kind(), action(), mobile(), 0);
    m_txtTitle->setFocus();
}

// The signal arrives after the row has already moved, so m_actionRow remembers the last accepted
// row to return to. The return is made with signals blocked; otherwise it would start this method
// again.
void fSignMast::actionChosen() {
    if (m_buildingActions || m_loading)
        return;
    const int previous = m_actionRow;
    if (m_listAction->currentRow() != previous && ConfirmDiscardChanges()) {
        const QSignalBlocker quiet(m_listAction);
        m_listAction->setCurrentRow(previous);
        return;
    }
    m_actionRow = m_listAction->currentRow();
    RefreshDataList(kind(), action(), mobile(), 0);
    keysActionChanged();
    m_txtTitle->setFocus();
}

void fSignMast::FillActionList(bool signatures) {
    // clear() and setCurrentRow() both send currentRowChanged. The flag keeps actionChosen from
    // asking questions or reloading against a half-built list; the caller refreshes once the list
    // is complete.
    m_buildingActions = true;
    m_listAction->clear();
    for (const SignRecords::ActionKind& k : SignRecords::ActionKinds(signatures, ConfigSetting.OutlookMode == 2)) {
        auto* item = new QListWidgetItem(k.text, m_listAction);
        item->setData(Qt::UserRole, int(k.code));
    }
    m_listAction->setCurrentRow(0);
    m_actionRow = 0;
    m_buildingActions = false;
}

// ---- list behaviour ----

int fSignMast::entryCount() const { return m_list->Rows() - 1; }

// Takes a 0-based entry and adds 1 for the heading row: with three grid rows, entries 0 and 1
// select rows 1 and 2. Any other index is ignored and the selection stays.
void fSignMast::selectEntry(int index) {
    if (index >= 0 && index + 1 < m_list->Rows())
        m_list->Select(index + 1, 1);
}

void fSignMast::ListDoubleClicked(int row) {
    if (row < 1 || row >= m_list->Rows() || ConfirmDiscardChanges())
        return;
    // The id is set only after the question, since a user who keeps the edits must also keep the
    // id they belong to.
    m_currentId = m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("ID"))).toInt();
    ReadData(kind(), -1, action(), mobile());
}

void fSignMast::SearchList(bool backward) {
    const int rows = m_list->Rows();
    if (rows <= 1)
        return;
    const QString text = m_txtSearch->text();
    const int current = m_list->Row();
    // The search starts beside the current row and wraps only at its start. With five grid rows
    // and row 2 current, forward looks at 3 and 4, and a miss moves nothing; from row 4 it starts
    // again at 1. Backward from row 1, or from the headings, starts at 4.
    int r = backward ? (current <= 1 || current >= rows ? rows - 1 : current - 1)
                     : (current < 1 || current >= rows - 1 ? 1 : current + 1);
    for (; backward ? r >= 1 : r < rows; backward ? --r : ++r)
        for (int c = 1; c < m_list->Cols(); ++c)
            if (m_list->TextMatrix(r, c).contains(text)) {
                m_list->Select(r, 1);
                m_list->ShowCell(r, 1);
                return;
            }
}

void fSignMast::pbSelect_Click() {
    const int row = m_list->Row();
    if (row < 1 || row >= m_list->Rows())
        return;
    // The record of the current row, also when it was not loaded into the editor.
    const qint32 id = m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("ID"))).toInt();
    // If the editor already holds this record it is not read again. Otherwise it is loaded by id
    // alone, with -1 for number, action and address type, so that Subject and Body below are taken
    // from the selected row.
    if (id != m_currentId) {
        m_currentId = id;
        ReadData(kind(), -1, -1, -1);
    }
    Subject = m_rtbSubject->toPlainText();
    Body = m_rtbBody->toPlainText();
    // accept() sends no close event: the unload steps (placement, pane sizes, key
    // window, owner) run here.
    if (!finishClose())
        return;
    accept();
}
